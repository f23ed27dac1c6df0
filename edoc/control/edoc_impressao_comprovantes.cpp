#include "edoc/control/edoc_impressao_comprovantes.h"

#include <QVBoxLayout>

#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(QWidget* owner)
    : TF_Print_Form5(owner, "F_eDoc_Impressao_Comprovantes") {
    setCaption("Impressão Comprovantes");
    B_Imprime->setCaption("Im&prime");
    cbxComprovanteEntrega = new ui::CheckBox(this, "cbxComprovanteEntrega", "Comprovante de Entrega");
    cbxRelacaoCanhotos = new ui::CheckBox(this, "cbxRelacaoCanhotos", "Relação de Canhotos");
    cbxControleCanhoto = new ui::CheckBox(this, "cbxControleCanhoto", "Controle de Canhotos");
    cbxRomaneioExpedicao = new ui::CheckBox(this, "cbxRomaneioExpedicao", "Romaneio por Expedição");
    // The two receipts printed from here are asked for unless the user unticks them.
    cbxComprovanteEntrega->setChecked(true);
    cbxRelacaoCanhotos->setChecked(true);
    auto* corpo = static_cast<QVBoxLayout*>(layout());
    for (auto* c : {cbxComprovanteEntrega, cbxRelacaoCanhotos, cbxControleCanhoto, cbxRomaneioExpedicao})
        corpo->insertWidget(corpo->count() - 1, c);
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

void TF_eDoc_Impressao_Comprovantes::FormShow() {
    TF_Print_Form5::FormShow();
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(QObject*) {
    if (!cbxComprovanteEntrega->isChecked() && !cbxRelacaoCanhotos->isChecked() && !cbxControleCanhoto->isChecked() &&
        !cbxRomaneioExpedicao->isChecked()) {
        ui::showMessage("Não foi selecionado uma opção para impressão!", ui::MessageKind::Warning);
        return;
    }
    vVisualiza = true;
    setModalResult(ui::mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(QObject*) {
    if (!cbxComprovanteEntrega->isChecked() && !cbxRelacaoCanhotos->isChecked()) {
        ui::showMessage("Não foi selecionado uma opção para impressão!", ui::MessageKind::Warning);
        return;
    }
    vVisualiza = false;
    setModalResult(ui::mrOk);
}
