#pragma once
// The export dialog: the user picks the format (spreadsheet or PDF) and the file, and saves; the dialog
// stays open for another export.
#include "platform/ui/form.h"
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

class TF_RelatorioExportar : public ui::Form {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);
    ~TF_RelatorioExportar() override;

    ui::ComboBox* cxComboFormaExportar = nullptr;  // "Excel", "PDF"
    ui::Edit* caminho = nullptr;
    ui::SpeedButton* b_arquivo = nullptr;
    ui::FileDialogOptions SaveDialog1;
    ui::SpeedButton* B_Localiza = nullptr;  // "&Salvar"
    ui::SpeedButton* b_detalhe = nullptr;
    ui::SpeedButton* b_imprime = nullptr;
    ui::SpeedButton* B_Sair = nullptr;

    db::Query* Q_Registro = nullptr;
    report::BandReport* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void b_arquivoClick();
    void B_LocalizaClick();
};

extern TF_RelatorioExportar* F_RelatorioExportar;
