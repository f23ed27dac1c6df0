#pragma once
// "Detalhes Recebimento Título": one work row of a write-off: gross or net value, the additions and discounts
// with their ledger accounts, the remark. With "Bruto" the net value follows the others; with "Líquido" the
// gross value does. The company's parameters say which amounts and accounts the user may change.
#include "framework/detail_grid2.h"

class QRadioButton;
namespace ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Banco_Detalhe() override;

    int Tag = 0;  // 1: the user confirmed
    // Changing a settled write-off row: gross, net, additions and discounts stay as they are.
    bool somenteContas = false;
    ui::DBText *DBText_Titulo = nullptr, *DBText_Vencimento = nullptr, *DBText_Valor = nullptr,
               *DBText_Aberto = nullptr;
    ui::DBDateEdit* MovrenDBDateTimeEdit1 = nullptr;
    QRadioButton *Radio_Bruto = nullptr, *Radio_Liquido = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit6 = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr,
               *DBEdit10 = nullptr, *DBEdit11 = nullptr, *DBEdit12 = nullptr, *DBEdit13 = nullptr, *DBEdit14 = nullptr;
    ui::Label *Label_CA1 = nullptr, *Label_CA2 = nullptr, *Label_CD1 = nullptr, *Label_CD2 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    ui::SpeedButton *b_ca1 = nullptr, *b_ca2 = nullptr, *b_cd1 = nullptr, *b_cd2 = nullptr;

    void FormShow() override;
    void Recalcula();
    void DescricaoConta(ui::DBEdit* conta, ui::Label* rotulo);
    void B_GravaClick() override;
    // "Sair": the typed value is taken and the figures recomputed before the window closes unconfirmed.
    void SairClick();
    // The ledger-account look-up of an account field (the company's accounts or those of a company it is a
    // branch of).
    void PesquisaConta(ui::DBEdit* conta, ui::Label* rotulo);

private:
    int empresaLocal() const;
};

extern TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe;
