#pragma once
// The older read-only inquiry window: the single window's close button, then buttons for a legend, a
// chart, details and printing that derived windows bind. It has no operations of its own.
#include "framework/form.h"
#include "platform/ui/prompter.h"

class TF_Consult_Form : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consult_Form(QWidget* owner = nullptr, const QString& name = "F_Consult_Form");

    QWidget* ToolButton1 = nullptr;  // divider after B_Sair
    ui::SpeedButton* b_legenda = nullptr;
    ui::SpeedButton* b_grafico = nullptr;
    ui::SpeedButton* b_detalhe = nullptr;
    ui::SpeedButton* b_imprime = nullptr;
    ui::PrinterChoice PrintDialog1;
};
