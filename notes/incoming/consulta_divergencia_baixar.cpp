/*
 * Collects a justification text and closes with OK only when something was entered. The text stays
 * in the memo, where the caller reads it after a modal result of mrOk; cancelling, by button or by
 * Esc, gives mrCancel.
 */
#include "notes/incoming/consulta_divergencia_baixar.h"

#include <QVBoxLayout>

#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_Consulta_Divergencia_Baixar::TF_Consulta_Divergencia_Baixar(QWidget* owner)
    : TFilter(owner, "F_Consulta_Divergencia_Baixar") {
    setCaption("Informe uma Justificativa...");
    Memo1 = new ui::Memo(this, "Memo1");
    Memo1->setMaxLength(kTamanhoJustificativa);
    Corpo->addWidget(Memo1, 1);
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    // The menu item is hidden and serves only to carry the Esc shortcut.
    Cancela1 = PopupMenu1->addItem("Cancela1", "&Cancela", ui::textToShortCut("Esc"));
    Cancela1->setVisible(false);
    Cancela1->onClick = [this](QObject*) { B_CancelaClick(); };
    setPopupMenu(PopupMenu1);
    finishCreate();
}

void TF_Consulta_Divergencia_Baixar::B_OKClick() {
    if (Memo1->text().isEmpty()) {
        ui::showMessage(QString::fromUtf8("Justificativa inválida !"), ui::MessageKind::Error);
        Memo1->setFocus();
        // Leaves the handler, so the mrOk below is not reached and the dialog stays open.
        ui::silentAbort();
    }
    setModalResult(ui::mrOk);
}

void TF_Consulta_Divergencia_Baixar::B_CancelaClick() { setModalResult(ui::mrCancel); }
