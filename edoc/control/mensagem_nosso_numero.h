#pragma once
// Warns that an account's range of slip numbers has run out or is about to; the caller sets the text.
#include <QVariant>

#include "framework/form5.h"

namespace ui {
class Label;
}

class TF_MensagemNossoNumero : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_MensagemNossoNumero(QWidget* owner = nullptr);
    ui::Label* lblMensagem = nullptr;
    ui::Label* Label1 = nullptr;
    QVariant SeqNumeroConta;
};
