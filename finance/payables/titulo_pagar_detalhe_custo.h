#pragma once
// One cost line of a payable: commitment (or ledger account under the unified chart), cost object,
// remark and value, on the detail window's cost data set.
#include "framework/detail_grid2.h"

namespace ui {
class DBEdit;
class DBMemo;
class DBText;
class GroupBox;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe);
    int plano_contas_unificado = 0;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit3 = nullptr, *DBEdit2 = nullptr;
    ui::DBText *DBText1 = nullptr, *DBText2 = nullptr, *DBText12 = nullptr, *DBText13 = nullptr;
    ui::GroupBox* GroupBox1 = nullptr;  // "Destino": commitment, object, account and remark
    ui::Label* Label3 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    ui::Label* L_Conta_Contabil = nullptr;
    ui::SpeedButton *b_empenho = nullptr, *b_objeto = nullptr, *btn_historico = nullptr;
    ui::Panel* Panelhistorico = nullptr;
    ui::DBEdit* DBEdit4 = nullptr;
    ui::DBText* DBText4 = nullptr;
    void FormShow() override;
    void B_GravaClick() override;
    // In return mode the line is saved here and closing asks before saving; the totals are reopened.
    void FormClose();
    // Lookups of the commitments (accounts), cost objects and accounting histories the line may take.
    void b_empenhoClick();
    void b_objetoClick();
    void btn_historicoClick();
    void DBEdit4Exit();
    // The typed commitment (an account under the unified chart) and cost object must be usable here.
    void DBEdit3Exit();
    void DBEdit2Exit();
    // Under the unified chart the account decides the object: its only object is taken, an account
    // without cost centres takes none.
    void verifica_conta_contabil(const QVariant& codigo_empenho);

private:
    bool modoDevolucao() const;
    void gravaDevolucao();
    TF_Titulo_Pagar_Detalhe* detalhe_;
};

extern TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;
