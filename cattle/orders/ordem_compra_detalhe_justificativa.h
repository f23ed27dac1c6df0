#pragma once
// Justificativa: the reason a lot price line's unit price was changed, chosen from the reclassification
// reasons and written on the line.
#include "platform/ui/form.h"

namespace ui {
class Button;
class ComboBox;
class Label;
}  // namespace ui

class TF_OrdemCompraDetalheJustificativa : public ui::Form {
    Q_OBJECT
public:
    TF_OrdemCompraDetalheJustificativa(QWidget* owner, double idLoteAbatePreco);
    ui::Label* Label1;
    ui::ComboBox* cbMotivo;
    ui::Button *B_Ok, *B_Cancela;

    void carregaMotivos();
    void B_OkClick();

private:
    double idLoteAbatePreco_;
};
