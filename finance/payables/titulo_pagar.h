#pragma once
// Payable titles: the list of KORVA_FIN.TITULO_PAGAR and the one data set every payable of the system is
// written through. Windows of other subsystems create the list without showing it, open Q_TituloPagar,
// insert or position a title and show the detail window on it; the defaults, checks and adjustments of
// the title row live on this data set, so they run whoever opens it.
#include <QColor>
#include <QDate>
#include <QPixmap>
#include <functional>

#include "framework/entry_grid2.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace report {
class Document;
}
namespace ui {
struct PrinterChoice;
class CheckBox;
class ComboBox;
class DBGrid;
class DBLookupComboBox;
class Edit;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* owner);
    ~TF_Titulo_Pagar() override;

    // Public fields the openers and the detail windows read and write.
    bool v_atualiza_modalidade = false;
    QString sql_titulo_pagar;
    bool titulo = false;
    bool v_CadastroContrato = false;
    bool vCapitalGiro = false;
    QString v_origem = "O";
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    double v_ValorContrato = 0;

    db::Query* Q_Empresa = nullptr;
    db::DataSource* DS_Empresa = nullptr;
    db::Query* Q_BloqueiaAlteracaoTitulo = nullptr;
    db::Query* Q_TituloPagar = nullptr;
    db::DataSource* DS_TituloPagar = nullptr;
    db::UpdateSql* UpdateSQL1 = nullptr;

    ui::DBLookupComboBox* Combo_Empresa = nullptr;
    ui::CheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    ui::ComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    ui::Edit* Word_Search = nullptr;
    ui::RadioGroup* RG_Caixa = nullptr;  // "&Maiúsculas", "Mi&núsculas", "&Idêntico"
    ui::SpeedButton* B_Pesquisa = nullptr;
    ui::SpeedButton* B_Recibo = nullptr;
    ui::SpeedButton* b_solicitacao = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    // The title's detail, made the first time an action needs it: a list opened to search and read does not
    // build the detail's few hundred controls, nor refresh them at every row it scrolls to.
    TF_Titulo_Pagar_Detalhe* detalhe();
    // The detail when one was made for this list, else null: what a row's scroll or edit refreshes.
    TF_Titulo_Pagar_Detalhe* detalheFeito() const;
    TF_Titulo_Pagar_DataPagamento* dataPagamento() const { return dataPagamento_; }

    void FormShow() override;
    void B_NovoClick() override;
    // The list report of the titles listed.
    void B_PrintClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PesquisaClick();
    void B_ReciboClick(QObject* sender);
    void b_solicitacaoClick();
    void ComboBox1Change();
    void CheckBox2Click();
    void CheckBox4Click();

    // Whether the emission date of the row may be typed: a new hand-typed expense within the days the
    // accounting parameters allow.
    bool habilitarDataEmissao(db::Query& q);

    // Font colour of a title in the grid: red when overdue and open, blue when open, none (invalid) when
    // settled.
    // The PagFor column's icon: a title with an electronic payment awaiting its return, or not.
    static QPixmap IconePagFor(bool aguardandoRetorno);
    static QColor CorTitulo(const QDate& vencimento, bool liquidado, const QDate& hoje);

    // The data-set rules.
    void Q_TituloPagarBeforeOpen(db::Query& q);
    void Q_TituloPagarAfterOpen(db::Query& q);
    void Q_TituloPagarAfterInsert(db::Query& q);
    void Q_TituloPagarAfterEdit(db::Query& q);
    void Q_TituloPagarBeforePost(db::Query& q);
    void Q_TituloPagarAfterPost(db::Query& q);
    void Q_TituloPagarBeforeDelete(db::Query& q);
    void Q_TituloPagarAfterScroll(db::Query& q);

    // How the cheque request reaches the chosen printer (tests record it instead).
    static std::function<void(const report::Document&, const ui::PrinterChoice&)> ImprimeSolicitacao;
    // How receipts asked for by another sender than the "Recibo" button reach the default printer (tests
    // record them instead).
    static std::function<void(const report::Document&)> ImprimeRecibo;

    // The 23 optional criteria of the list's statement.
    static const QStringList& blocosCriterio();

private:
    // The search's parameters from the company chosen and the situation boxes as they stand.
    void parametrosPesquisa();
    int DiasEmissaoTituloAvulso();
    bool ValidaDataEmissao(db::Query& q);
    void AjustaTipoDesconto(db::Query& q);
    void AplicaOperadorPesquisa(db::Query& q, const QString& bloco);
    void opcoesOrigem(db::Query& q);
    bool RestringeTitulosUsuario();
    QVariant favorecidoInicial_;
    TF_Titulo_Pagar_DataPagamento* dataPagamento_ = nullptr;
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;

// Offers the list by its form name ("F_Titulo_Pagar") to the host's window request.
void RegistraJanelasPagar();
