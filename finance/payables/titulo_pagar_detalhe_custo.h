#pragma once
// One cost line of a payable: commitment (or ledger account under the unified chart), cost object,
// remark and value, on the detail window's cost data set.
#include "framework/detail_grid2.h"

namespace ui {
class DBEdit;
class DBMemo;
class DBText;
class Label;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe);
    int plano_contas_unificado = 0;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit3 = nullptr, *DBEdit2 = nullptr;
    ui::DBText *DBText1 = nullptr, *DBText2 = nullptr, *DBText12 = nullptr, *DBText13 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    ui::Label* L_Conta_Contabil = nullptr;
    void FormShow() override;
    void B_GravaClick() override;
    // The typed commitment (an account under the unified chart) and cost object must be usable here.
    void DBEdit3Exit();
    void DBEdit2Exit();
    // Under the unified chart the account decides the object: its only object is taken, an account
    // without cost centres takes none.
    void verifica_conta_contabil(const QVariant& codigo_empenho);

private:
    TF_Titulo_Pagar_Detalhe* detalhe_;
};

extern TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;
