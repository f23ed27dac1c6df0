/*
 * Asks for a format and a path and hands the export to F_Print_Form5, which lives from FormCreate
 * to FormDestroy. Whoever opens the dialog sets ppRelatorio for PDF or Q_Registro for the
 * spreadsheet before the user saves; both are borrowed and are not deleted here. The inherited
 * search button does the saving.
 */
#include "framework/relatorio_exportar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/print_form5.h"
#include "platform/ui/controls.h"

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner)
    : TF_Consult_Form5(owner, QStringLiteral("F_RelatorioExportar")) {
    setCaption(QStringLiteral("Exportar"));
    B_Localiza->setCaption(QStringLiteral("&Salvar"));
    B_Localiza->setHint(QStringLiteral("Salvar"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    auto* campos = new QFormLayout();
    cxComboFormaExportar = new ui::ComboBox(this, QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->setItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    campos->addRow(QStringLiteral("Formato"), cxComboFormaExportar);
    auto* linhaCaminho = new QHBoxLayout();
    caminho = new ui::Edit(this, QStringLiteral("caminho"));
    b_arquivo = new ui::SpeedButton(this, QStringLiteral("b_arquivo"), QStringLiteral("..."));
    linhaCaminho->addWidget(caminho);
    linhaCaminho->addWidget(b_arquivo);
    campos->addRow(QStringLiteral("Caminho"), linhaCaminho);
    corpo->addLayout(campos);
    corpo->addStretch();

    SaveDialog1.defaultExtension = QStringLiteral("xlsx");

    b_arquivo->onClick = [this](QObject*) { b_arquivoClick(); };
    finishCreate();
}

// Called from this destructor because, once a base destructor runs, virtual calls no longer reach
// the overrides of this class.
TF_RelatorioExportar::~TF_RelatorioExportar() { runDestroy(); }

void TF_RelatorioExportar::FormCreate() {
    TF_Consult_Form5::FormCreate();
    F_Print_Form5 = new TF_Print_Form5();
}

void TF_RelatorioExportar::FormDestroy() {
    TF_Consult_Form5::FormDestroy();
    delete F_Print_Form5;
    F_Print_Form5 = nullptr;
}

void TF_RelatorioExportar::FormShow() {
    TF_Consult_Form5::FormShow();
    // Each showing starts again from Excel, while the path typed earlier is left alone.
    cxComboFormaExportar->setText(QStringLiteral("Excel"));
}

void TF_RelatorioExportar::b_arquivoClick() {
    const QString arquivo = ui::saveFileName(SaveDialog1);
    // An empty name means no file was chosen, so the path already in the box is kept.
    if (!arquivo.isEmpty()) caminho->setText(arquivo);
}

void TF_RelatorioExportar::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    if (caminho->text().isEmpty()) {
        ui::showMessage(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                        ui::MessageKind::Information);
        caminho->setFocus();
        return;
    }
    // Any text other than exactly "PDF" goes to the spreadsheet branch. Each branch checks just
    // the source it needs, so a missing report does not stop a spreadsheet export.
    if (cxComboFormaExportar->text() == QLatin1String("PDF")) {
        if (!ppRelatorio) throw std::runtime_error("Nenhum relatório para exportar");
        // The suffix always goes on, also after a name that already has an extension.
        F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    } else {
        if (!Q_Registro) throw std::runtime_error("Nenhum registro para exportar");
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    }
}
