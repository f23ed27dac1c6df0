#pragma once
// "Detalhes Instrução" of the title editor: the record editor of one row of the editor's instruction list.
// A new row takes the instruction, its complement and observation; on an existing one only the observation
// may change. The list's rules (defaults, checks, writing) belong to the editor's instructions tab.
#include "framework/detail_grid2.h"

namespace db {
class DataSource;
}
namespace ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Instrucao(TF_Titulo_Receber_Novo_Detalhe* editor);

    ui::DBDateEdit* DBE_Data = nullptr;
    ui::DBEdit* DBE_Codigo = nullptr;
    ui::SpeedButton* b_instrucao = nullptr;
    ui::DBText* DBT_Descricao = nullptr;
    ui::DBEdit* DBE_Complemento = nullptr;
    ui::DBMemo* DBM_Observacao = nullptr;

    void FormShow() override;
    void Novo() override;
    void CodigoExit();
    void b_instrucaoClick();

  private:
    TF_Titulo_Receber_Novo_Detalhe* editor_;
};
