#pragma once
// "Detalhes Instrução" of the collection instructions window: the complement and the observation of an
// instruction being added, the complement checked against the instruction's complement type.
#include "framework/filter.h"

namespace ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
}  // namespace ui

class TF_Instrucao_Titulo;

class TF_Instrucao_Titulo_Detalhe : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Instrucao_Titulo_Detalhe(TF_Instrucao_Titulo* janela);

    ui::DBEdit* DBE_Complemento = nullptr;
    ui::DBDateEdit* DBE_Data = nullptr;
    ui::DBMemo* DBM_Observacao = nullptr;

    void FormShow();
    void B_OKClick() override;

  private:
    TF_Instrucao_Titulo* janela_;
};
