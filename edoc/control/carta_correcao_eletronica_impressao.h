#pragma once
// The print window of a correction letter sent through the document manager: on one of the manager's
// printers (the user's preference chosen first) or, without the manager's printing, on this
// workstation's default printer from the PDF the manager renders.
#include "framework/form5.h"

namespace ui {
class CheckBox;
class ComboBox;
class GroupBox;
}  // namespace ui

class TF_CartaCorrecaoEletronicaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CartaCorrecaoEletronicaImpressao(QWidget* owner = nullptr);

    ui::SpeedButton* B_Print = nullptr;
    ui::GroupBox* GroupBoxGerenciador = nullptr;
    ui::CheckBox* CheckUtilizaImpressaoEdoc = nullptr;
    ui::ComboBox* ComboBoxImpressoras = nullptr;
    int vEmpresa = 0;

    void FormShow() override;
    void CheckUtilizaImpressaoEdocClick();
    void B_PrintClick();
    // The printer chosen: the selected entry when the box is ticked and it is not the first; else empty.
    QString impressoraEscolhida() const;
};
