#pragma once
// The documents window of a freight (contract, declaration, freight letter, fuelling) as its user works it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "edoc/control/edoc_impressao_documentos.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/support/user_hands.h"

namespace korva::test {

// Leaves only `documento` ticked (the kinds the freight has no document of are greyed) and previews it.
inline void visualizarSo(TF_eDocImpressaoDocumentos& janela, ui::CheckBox* documento) {
    for (auto* c : {janela.chkContrato, janela.chkDeclaracao, janela.chkCartaFrete, janela.chkAbastecimento})
        if (c != documento && c->isEnabled()) tick(c, false);
    EXPECT_TRUE(tick(documento, true));
    press(janela.B_Visualiza);
}

// The text of each page of a document as its PDF gives it, each on one line.
inline QStringList paginasDoPdf(const report::Document& documento) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("documento.pdf");
    report::renderPdf(documento, pdf);
    QStringList paginas = samples::pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    for (QString& p : paginas) p = p.simplified();
    paginas.removeAll(QString());
    return paginas;
}

}  // namespace korva::test
