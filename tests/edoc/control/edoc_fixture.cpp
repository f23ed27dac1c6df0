/*
 * Writes a one-page PDF at the given path showing the first 60 characters of the text.
 */
#include "tests/edoc/control/edoc_fixture.h"

#include <QPainter>
#include <QPdfWriter>

namespace korva::test {

void ServicoFiscalDuplo::escrevePdf(const QString& caminho, const QString& texto) {
    QPdfWriter pdf(caminho);
    QPainter p(&pdf);
    p.drawText(200, 200, texto.left(60));
}

}  // namespace korva::test
