#include "edoc/control/edoc_mensagem_boleto.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/controls.h"
#include "platform/ui/modal.h"

TF_eDoc_MensagemBoleto::TF_eDoc_MensagemBoleto(QWidget* owner)
    : ui::Form(owner, QStringLiteral("F_eDoc_MensagemBoleto")) {
    setCaption(QStringLiteral("Alerta"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    lblMensagem = new ui::Label(
        this, QStringLiteral("lblMensagem"),
        QStringLiteral("As notas selecionadas possuem Boletos Pendentes. \n"
                       "Deseja Imprimir Boletos Prontos, Gerar e Imprimir Boletos Pendentes?\n"
                       "\n"
                       " Sim = Imprime Boletos Prontos, Gera e Imprime Boletos Pendentes\n"
                       " Não = Imprime Boletos Prontos e Gera Boletos Pendentes Posteriormente\n"
                       " Cancela = Cancela Operação. Não Gera e Não Imprime."));
    lblMensagem->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblMensagem, 1);
    pnlBotoes = new ui::Panel(this, QStringLiteral("pnlBotoes"));
    layout->addWidget(pnlBotoes);
    auto* botoes = new QHBoxLayout(pnlBotoes);
    btnSim = new ui::Button(pnlBotoes, QStringLiteral("btnSim"), QStringLiteral("Sim"));
    btnSim->setToolTip(QStringLiteral(
        "Imprimir Boletos já gerados anteriormente, executar automaticamente o processo do "
        "botão \"Gerar Boleto\" e Imprimir Boletos Pendentes (se o processo for bem sucedido)"));
    btnNao = new ui::Button(pnlBotoes, QStringLiteral("btnNao"), QStringLiteral("Não"));
    btnNao->setToolTip(QStringLiteral("Imprimir Boletos Prontos"));
    btnCancela = new ui::Button(pnlBotoes, QStringLiteral("btnCancela"), QStringLiteral("Cancela"));
    btnCancela->setToolTip(
        QStringLiteral("Cancelar a Operação. Não Gerar e Não Imprimir boletos. Fechar tela"));
    for (ui::Button* b : {btnSim, btnNao, btnCancela}) botoes->addWidget(b);
    btnSim->onClick = [this](QObject*) { btnSimClick(); };
    btnNao->onClick = [this](QObject*) { btnNaoClick(); };
    btnCancela->onClick = [this](QObject*) { btnCancelaClick(); };
    closeOnEscape = false;
    // No close box: closing by any other way is refused.
    onCloseQuery = [this](ui::Form&, bool& podeFechar) { podeFechar = RespostaTela != 0; };
}

void TF_eDoc_MensagemBoleto::btnSimClick() {
    RespostaTela = ui::mrYes;
    setModalResult(ui::mrYes);  // closes a modal run
    if (!inModalRun()) closeForm();
}

void TF_eDoc_MensagemBoleto::btnNaoClick() {
    RespostaTela = ui::mrNo;
    setModalResult(ui::mrNo);  // closes a modal run
    if (!inModalRun()) closeForm();
}

void TF_eDoc_MensagemBoleto::btnCancelaClick() {
    RespostaTela = ui::mrCancel;
    setModalResult(ui::mrCancel);  // closes a modal run
    if (!inModalRun()) closeForm();
}
