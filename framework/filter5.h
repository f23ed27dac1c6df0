#pragma once
// The newer parameter dialog: asks for a few values and answers through the modal result.
#include "framework/filter.h"

class TFilter5 : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* owner = nullptr, const QString& name = "Filter5");
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* ToolBar1 = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;  // OK
    ui::SpeedButton* SpeedButton1 = nullptr;  // Cancela
    QVBoxLayout* Corpo = nullptr;

    void SpeedButton2Click();
    void SpeedButton1Click();
};
