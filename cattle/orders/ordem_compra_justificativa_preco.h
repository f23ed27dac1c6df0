#pragma once
// Justifique Negociação Acima da Tabela de Preços: the buyer's reason for prices above the price table.
#include "platform/ui/form.h"

namespace ui {
class Button;
class Memo;
}  // namespace ui

class TF_OrdemCompraJustificativaPreco : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_OrdemCompraJustificativaPreco(QWidget* owner = nullptr);
    ui::Memo* MemoJustificativa;
    ui::Button *btnConfirmar, *btnCancelar;
};
