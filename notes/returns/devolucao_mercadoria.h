#pragma once
// "Devolução de Produtos": the return of a printed invoiced note. The user picks the note (which brings
// its company, order and client), removes the items that do not come back, chooses the kind of return,
// partial or integral, and whether it is a weight break, and starts the return wizard, which reads this
// window's state and writes the return id and its flags back.
#include <QString>

#include "framework/form.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class CheckBox;
class ComboBox;
class DBGrid;
class Label;
class NumericEdit;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_DevolucaoMercadoria : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoMercadoria(QWidget* owner = nullptr);
    ~TF_DevolucaoMercadoria() override;

    // The kinds of return, in the order the wizard reads their index.
    static QStringList tiposDevolucao();

    ui::NumericEdit* Edit_Nota = nullptr;  // returned note (SEQUENCIAL_NOTA_SAIDA of a printed note)
    ui::SpeedButton* B_Nota = nullptr;
    ui::Label* Lb_Nota = nullptr;
    ui::NumericEdit *Edit_Empresa = nullptr, *Edit_Pedido = nullptr, *Edit_Cliente = nullptr,
                    *Edit_ClientePagar = nullptr;
    ui::CheckBox* CB_PedidoAgrupado = nullptr;
    ui::ComboBox* CB_TipoDevolucao = nullptr;
    ui::RadioGroup* RG_ParcialIntegral = nullptr;  // 0 "Parcial", 1 "Integral"
    ui::CheckBox* CB_QuebraPeso = nullptr;
    ui::Label* Lb_ValorDevolucao = nullptr;

    // The work list: the note's items that come back.
    db::Query* Q_Itens = nullptr;
    db::UpdateSql* UPD_Itens = nullptr;
    db::DataSource* DS_Itens = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton* B_RemoveItem = nullptr;
    ui::SpeedButton* B_Devolucao = nullptr;

    // The company's financial parameters (instruction codes).
    db::Query* Q_Parametros = nullptr;
    // Open receivables of an order (parameter SEQUENCIAL_PEDIDO), for the instruction window.
    QString sqlTitulos;

    // Written by the wizard.
    double id_devolucao_pedido = 0;
    int concluido = 0;
    int assistente_executando = 0;
    // Carrier, plate and seal of the load list of the return's new order.
    double sequencialTransportadora = 0;
    QString placaVeiculo, numeroLacre;

    int tipoDevolucao() const;
    int parcialIntegral() const;
    bool quebraPeso() const;
    double empresa() const;
    double pedido() const;
    double nota() const;
    int pedidoAgrupado() const;
    double cliente() const;
    double clientePagar() const;
    double valorDevolucao() const;

    // Loads a printed invoiced note: its company, order, client and items.
    void CarregaNota(double sequencialNotaSaida);
    void Edit_NotaExit();
    void B_NotaClick();
    void B_RemoveItemClick();
    void B_DevolucaoClick();
    void FormShow() override;
    void atualizaValor();
};

extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;

void RegistraJanelasDevolucao();
