#pragma once
// The frame of the newer windows: as TF_Global_Form, with a separator panel on the tool bar.
#include "framework/global_form.h"

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr, const QString& name = "F_Global_Form5");

    ui::Panel* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ToolBarBase* ToolBar1 = nullptr;
    ui::Panel* Panel_Separator_1 = nullptr;
    QVBoxLayout* corpo = nullptr;
};
