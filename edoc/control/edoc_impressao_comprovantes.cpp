#include "edoc/control/edoc_impressao_comprovantes.h"

#include <QVBoxLayout>

#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(QWidget* owner)
    : TF_Print_Form5(owner, "F_eDoc_Impressao_Comprovantes") {
    setCaption("Impressão Comprovantes");
    B_Imprime->setCaption("Im&prime");
    chkComprovanteEntrega = new ui::CheckBox(this, "chkComprovanteEntrega", "Comprovante de Entrega");
    chkRelacaoCanhotos = new ui::CheckBox(this, "chkRelacaoCanhotos", "Relação de Canhotos");
    chkControleCanhotos = new ui::CheckBox(this, "chkControleCanhotos", "Controle de Canhotos");
    chkRomaneioExpedicao = new ui::CheckBox(this, "chkRomaneioExpedicao", "Romaneio por Expedição");
    auto* corpo = static_cast<QVBoxLayout*>(layout());
    for (auto* c : {chkComprovanteEntrega, chkRelacaoCanhotos, chkControleCanhotos, chkRomaneioExpedicao})
        corpo->insertWidget(corpo->count() - 1, c);
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

void TF_eDoc_Impressao_Comprovantes::FormShow() {
    TF_Print_Form5::FormShow();
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(QObject*) {
    if (!chkComprovanteEntrega->isChecked() && !chkRelacaoCanhotos->isChecked() && !chkControleCanhotos->isChecked() &&
        !chkRomaneioExpedicao->isChecked()) {
        ui::showMessage("Não foi selecionado uma opção para impressão!", ui::MessageKind::Warning);
        return;
    }
    vVisualiza = true;
    setModalResult(ui::mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(QObject*) {
    if (!chkComprovanteEntrega->isChecked() && !chkRelacaoCanhotos->isChecked()) {
        ui::showMessage("Não foi selecionado uma opção para impressão!", ui::MessageKind::Warning);
        return;
    }
    vVisualiza = false;
    setModalResult(ui::mrOk);
}
