#pragma once
// The export of the notes ticked in the incoming-notes list (listed under KORVA.CLAUSULA_IN key 25): the
// file type (XML or PDF) and the target folder are asked here and the e-document control writes the files.
#include "framework/form5.h"

namespace ui {
class Edit;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_ExportarDocumentos : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExportarDocumentos(QWidget* owner = nullptr);

    ui::RadioGroup* rgTipoArquivo = nullptr;
    ui::Edit* edtCaminho = nullptr;
    ui::SpeedButton *btnPesquisa = nullptr, *btnExportar = nullptr;
    int vQtdRegistros = 0;
    int vCodigoEmpresa = 0;
    QString vCaminhoRTM;

    // Keeps the three values and shows the window modally.
    void pCarregarParametros(int pQtdRegistros, int pCodigoEmpresa, const QString& pCaminhoRTM);
    void FormShow() override;
    void btnPesquisaClick();
    void btnExportarClick();
};
