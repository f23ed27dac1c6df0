#include "framework/filter5.h"

#include "platform/ui/controls.h"

TFilter5::TFilter5(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setCaption("Filter5");
    Corpo = MontaBarraDialogo(this, Panel_ToolBar, ToolBar1, SpeedButton2, "SpeedButton2", SpeedButton1, "SpeedButton1");
    enterKey = ui::EnterKey::NextControlExceptGrids;
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
}

void TFilter5::SpeedButton2Click() {
    setActiveControl(nullptr);
    setModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click() {
    setActiveControl(nullptr);
    setModalResult(ui::mrCancel);
}
