#pragma once
// The newer read-only inquiry window: the single window's close button, then a search button and buttons
// for details, printing and a chart that derived windows bind; its grids order by a clicked column title.
#include "framework/form5.h"
#include "platform/ui/prompter.h"

namespace ui {
class DBGrid;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr, const QString& name = "F_Consult_Form5");

    QWidget* ToolButton1 = nullptr;  // divider after B_Sair
    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* b_detalhe = nullptr;
    ui::SpeedButton* b_imprime = nullptr;
    ui::SpeedButton* b_grafico = nullptr;
    ui::PrinterChoice PrintDialog1;

    // Lets the focused editor post its text; a derived window runs its inquiry after calling it.
    virtual void B_LocalizaClick();
    // Orders the grid's query by the clicked column, appending the "/* Clausula WHERE */" line when the
    // SQL has no "/* Clausula ORDER BY */" line.
    void CliqueTitulo(ui::DBGrid& grid, int column);
};

// The tool-bar divider of the inquiry windows.
QWidget* CriaDivisorBarra(ToolBarBase* bar, const QString& name);
