#pragma once
// Faturamento de Entrada: the billing module's main window. Lists the cattle purchase orders of one
// company that are ready for settlement, with purchase and settlement totals, colours each order by the
// state of its settlement notes and opens the settlement document of the selected order. Its current
// row and company are the context of every settlement window.
#include <QKeyCombination>

#include "framework/entry_grid5.h"

namespace db {
class Query;
class DataSource;
}  // namespace db

namespace ui {
class CheckBox;
class DBLookupComboBox;
class Label;
class MenuItem;
}  // namespace ui

class TF_FaturamentoPesquisa;
class TF_FaturamentoEntradaAtalhos;

class TF_FaturamentoEntrada : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_FaturamentoEntrada(QWidget* owner = nullptr);
    ~TF_FaturamentoEntrada() override;

    QString form;
    ui::CheckBox* CheckBox1;  // "Visualizar Todos"
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::MenuItem* Atalhos1;
    ui::Label *lblTotalOrdem, *lblBois, *lblVacas, *lblValorCompra, *lblValorAcerto;
    db::Query *Q_Empresa, *Q_Parametros, *Q_ParametrosMateriais, *Q_TotalOrdemCompra, *Q_TotalGeral;
    db::DataSource *DS_Empresa, *DSTotalOrdemCompra, *DS_TotalGeral;
    // The stored texts the search rebuilds the live ones from.
    QString MainTableOld, Q_TotalOrdemCompraOld, Q_TotalGeralOld;
    TF_FaturamentoPesquisa* F_FaturamentoPesquisa = nullptr;
    TF_FaturamentoEntradaAtalhos* F_FaturamentoEntradaAtalhos = nullptr;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void DBLookupComboBox1CloseUp();
    void MainTableAfterOpen() override;
    void MainTableAfterScroll();
    void B_AlteraClick() override;
    void B_PrintClick() override;
    void B_Pesquisa_PrincipalClick();
    void Atalhos1Click();
    // Colour of the current list row (invalid: black, "Pendente").
    QColor corLinha() const;

    // Context read by the settlement windows.
    QVariant ordemCampo(const QString& campo) const;
    double ordemAtual() const;
    double empresaAtual() const;
    QVariant parametroMateriais(const QString& campo) const;
    QKeyCombination atalhoFuncao() const;
    void abreParametros();

    // The carcass classification query window of the weighing windows.
    static std::function<void(TF_FaturamentoEntrada&)> AbreCarcacas;
};

extern TF_FaturamentoEntrada* F_FaturamentoEntrada;

// Registers the billing windows and replaces the order windows' ports to them (idempotent).
void RegistraJanelasFaturamento();
