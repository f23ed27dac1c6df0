#include "edoc/control/carta_correcao_eletronica_detalhe.h"

#include <QVBoxLayout>

#include "edoc/control/carta_correcao_eletronica.h"
#include "edoc/control/carta_correcao_eletronica_componente.h"
#include "edoc/control/controle_tipo_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

TF_CartaCorrecaoEletronicaDetalhe* F_CartaCorrecaoEletronicaDetalhe = nullptr;

TF_CartaCorrecaoEletronicaDetalhe::TF_CartaCorrecaoEletronicaDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner, "F_CartaCorrecaoEletronicaDetalhe") {
    setCaption("Carta de Correcao Eletrônica Detalhe");
    B_Novo->setVisible(false);
    B_Grava->setCaption("&OK");
    Corpo->addWidget(new ui::Label(this, "lblTextoCorrecao", "Texto da Correção"));
    cxMemoTextoCorrecao = new ui::Memo(this, "cxMemoTextoCorrecao");
    cxMemoTextoCorrecao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Corpo->addWidget(cxMemoTextoCorrecao, 1);
    Corpo->addWidget(new ui::Label(this, "lblProgresso", "Progresso da Operação"));
    logProgresso = new ui::LogView(this, "logProgresso");
    Corpo->addWidget(logProgresso, 1);
    finishCreate();
}

TF_CartaCorrecaoEletronicaDetalhe::~TF_CartaCorrecaoEletronicaDetalhe() {
    if (F_CartaCorrecaoEletronicaDetalhe == this) F_CartaCorrecaoEletronicaDetalhe = nullptr;
}

void TF_CartaCorrecaoEletronicaDetalhe::habilitarControles(bool habilitar) {
    B_Grava->setEnabled(habilitar);
    B_Sair->setEnabled(habilitar);
    cxMemoTextoCorrecao->setEnabled(habilitar);
}

void TF_CartaCorrecaoEletronicaDetalhe::limparFormulario() {
    cxMemoTextoCorrecao->clear();
    logProgresso->clearLog();
}

void TF_CartaCorrecaoEletronicaDetalhe::exibirLog(const QString& texto, const QColor& cor) {
    if (cor == QColor(Qt::red)) logProgresso->addError(texto);
    else if (cor == QColor(Qt::darkGreen) || cor == QColor(Qt::green)) logProgresso->addConfirmation(texto);
    else logProgresso->addProgress(texto);
    if (isVisible()) logProgresso->setFocus();
}

void TF_CartaCorrecaoEletronicaDetalhe::B_GravaClick() {
    TF_CartaCorrecaoEletronicaBase* janela = nullptr;
    if (buscarMensageiro(vEmpresa) == "M") {
        F_CartaCorrecaoEletronica->enviarCCE(this);
        janela = F_CartaCorrecaoEletronica;
    } else {
        F_CartaCorrecaoEletronicaComponente->enviarCCE(this);
        janela = F_CartaCorrecaoEletronicaComponente;
    }
    if (janela->getcStat() != "135") return;
    if (janela->getcStatusEmail())
        ui::showMessage("Carta de Correção enviada com sucesso! ", ui::MessageKind::Information);
    else
        ui::showMessage("Carta de Correção enviada com sucesso! \rATENÇÃO: Ocorreu um erro de envio de e-mail do xml ao "
                        "destinatário. Por favor execute o reenvio de e-mail manualmente na tela anterior.",
                        ui::MessageKind::Warning);
    closeForm();
}
