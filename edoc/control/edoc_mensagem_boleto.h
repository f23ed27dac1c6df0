#pragma once
// "Alerta": what to do when the notes chosen for slip printing still have slips never generated. No close
// box: the only ways out are its three buttons, whose modal result stays in RespostaTela.
#include "platform/ui/form.h"

namespace ui {
class Button;
class Label;
class Panel;
}  // namespace ui

class TF_eDoc_MensagemBoleto : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_eDoc_MensagemBoleto(QWidget* owner = nullptr);
    ui::Label* lblMensagem = nullptr;
    ui::Panel* pnlBotoes = nullptr;
    ui::Button* btnSim = nullptr;
    ui::Button* btnNao = nullptr;
    ui::Button* btnCancela = nullptr;
    int RespostaTela = 0;

    void btnSimClick();
    void btnNaoClick();
    void btnCancelaClick();
};
