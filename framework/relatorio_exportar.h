#pragma once
// The export dialog: the user picks the format (spreadsheet or PDF) and the file, and saves; the dialog
// stays open for another export.
#include "framework/consult_form5.h"
#include "platform/ui/prompter.h"

namespace db {
class Query;
}
namespace report {
class BandReport;
}
namespace ui {
class ComboBox;
class Edit;
class Button;
class SpeedButton;
}  // namespace ui

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);
    ~TF_RelatorioExportar() override;

    ui::ComboBox* cxComboFormaExportar = nullptr;  // "Excel", "PDF"
    ui::Edit* caminho = nullptr;
    ui::SpeedButton* b_arquivo = nullptr;
    ui::FileDialogOptions SaveDialog1;

    db::Query* Q_Registro = nullptr;
    report::BandReport* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormCreate() override;
    void FormDestroy() override;
    void FormShow() override;
    void b_arquivoClick();
    // The inherited search button, shown as "&Salvar".
    void B_LocalizaClick() override;
};

extern TF_RelatorioExportar* F_RelatorioExportar;
