/*
 * Asks for the file type and target folder, then hands the export to the e-document control. The
 * caller enters through pCarregarParametros, which keeps the record count, company and report path
 * for the Export button to pass on together with the choices made on screen.
 */
#include "notes/incoming/exportar_documentos.h"

#include <QStandardPaths>
#include <QVBoxLayout>

#include "edoc/control/exportar_documentos.h"
#include "framework/global_form.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_ExportarDocumentos::TF_ExportarDocumentos(QWidget* owner) : TF_Single_Form5(owner, "F_ExportarDocumentos") {
    setCaption(QString());
    btnExportar = ToolBar1->adicionaBotao("btnExportar", "&Exportar", "Exportar os documentos");
    btnExportar->onClick = [this](QObject*) { btnExportarClick(); };
    rgTipoArquivo = new ui::RadioGroup(this, "rgTipoArquivo", "Tipo de Arquivo");
    rgTipoArquivo->setItems({"XML", "PDF"});
    rgTipoArquivo->setColumns(2);
    rgTipoArquivo->setItemIndex(0);
    corpo->addWidget(rgTipoArquivo);
    auto* linha = ui::addRow(corpo);
    edtCaminho = ui::labelled(linha, "Pasta", new ui::Edit(this, "edtCaminho"), 1);
    btnPesquisa = new ui::SpeedButton(this, "btnPesquisa", "...", "Pasta");
    linha->addWidget(btnPesquisa);
    btnPesquisa->onClick = [this](QObject*) { btnPesquisaClick(); };
    finishCreate();
}

void TF_ExportarDocumentos::pCarregarParametros(int pQtdRegistros, int pCodigoEmpresa, const QString& pCaminhoRTM) {
    // The values are stored before showModal because that call returns only after the window
    // closes, and the Export button needs them while it is open.
    vQtdRegistros = pQtdRegistros;
    vCodigoEmpresa = pCodigoEmpresa;
    vCaminhoRTM = pCaminhoRTM;
    showModal();
}

void TF_ExportarDocumentos::FormShow() {
    TF_Single_Form5::FormShow();
    if (edtCaminho->isEnabled() && edtCaminho->isVisible()) edtCaminho->setFocus();
}

void TF_ExportarDocumentos::btnPesquisaClick() {
    const QString pasta =
        ui::selectFolder("Pasta", QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // An empty result means no folder was chosen, and the path already in the edit is kept.
    if (!pasta.isEmpty()) edtCaminho->setText(pasta);
}

void TF_ExportarDocumentos::btnExportarClick() {
    // The radio index is passed as it stands, 0 for XML and 1 for PDF, so the order of the items
    // is part of the contract with the export routine.
    exportarDocumentos(1, rgTipoArquivo->itemIndex(), vCodigoEmpresa, vQtdRegistros, edtCaminho->text(), vCaminhoRTM);
}
