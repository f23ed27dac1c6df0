#pragma once
// The choice of delivery and shipping prints for the selected notes, and whether to preview or print them;
// the console produces them after the window closes with OK.
#include "framework/print_form5.h"

namespace ui {
class CheckBox;
}

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc_Impressao_Comprovantes(QWidget* owner = nullptr);

    ui::CheckBox* cbxComprovanteEntrega = nullptr;
    ui::CheckBox* cbxRelacaoCanhotos = nullptr;
    ui::CheckBox* cbxControleCanhoto = nullptr;
    ui::CheckBox* cbxRomaneioExpedicao = nullptr;
    bool vVisualiza = false;

    void FormShow();
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
};
