#pragma once
// A bank's statement texts mapped to the system's credit and debit history codes: the row editor and the
// handlers of the rows.
#include "framework/detail_grid2.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class DBText;
class SpeedButton;
}  // namespace ui

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Banco_Detalhe_Extrato_Bancario(QWidget* owner, db::DataSource* ds);
    ui::DBRadioGroup* rgFormaBusca = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr;
    ui::SpeedButton *b_banco = nullptr, *b_bancoDeb = nullptr;
    ui::DBCheckBox* ckAtualizaExtrato = nullptr;
    void FormShow() override;
    void B_NovoClick() override;
    // The typed history exists and its movement species is credit ('C') or debit ('D').
    void HistoricoExit(bool credito);
    void PesquisaHistorico(bool credito);

  private:
    db::DataSource* ds_;
};

// New-row values and the required description of a bank's statement rows.
void InstalaEventosHistConcBanco(db::Query& q, const std::function<double()>& codigoBanco);
