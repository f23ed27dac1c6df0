#include "edoc/control/mensagem_nosso_numero.h"

#include <QLayout>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_MensagemNossoNumero")) {
    setCaption(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    B_Sair->setText(QStringLiteral("&Ok"));
    auto* corpo = new QWidget(this);
    auto* l = new QVBoxLayout(corpo);
    lblMensagem = new ui::Label(corpo, QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    l->addWidget(lblMensagem, 1);
    Label1 = new ui::Label(
        corpo, QStringLiteral("Label1"),
        QStringLiteral("Observação: Caso não deseje visualizar esta mensagem até que se atualize \n"
                       "a Faixa de números válidos, acesse o cadastro de Contas Correntes \n"
                       "e desmarque a opção de \"Exibir aviso de término da faixa\"."));
    Label1->setAlignment(Qt::AlignCenter);
    l->addWidget(Label1);
    if (layout()) layout()->addWidget(corpo);
}
