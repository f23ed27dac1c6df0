/*
 * Draws the header and footer lines on the base bands and requests the logo from two hooks;
 * carregaLogotipo's tag turns requests after the first attempt into no-ops.
 */
#include "framework/relatorio_default5.h"

TF_Relatorio_Default5::TF_Relatorio_Default5() {
    Report.printIfEmpty = true;
    QRShape2 = &QRBand2->addLine(QStringLiteral("QRShape2"), 0, 19, larguraBanda());
    ShapeRodape = &QRBand4->addLine(QStringLiteral("ShapeRodape"), 0, 0.5, larguraBanda());
    Report.beforePrint = [this](report::BandReport&) { QuickRepBeforePrint(); };
    QRBand2->beforePrint = [this](report::Band&) { QRBand2BeforePrint(); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint() { carregaLogotipo(); }
void TF_Relatorio_Default5::QRBand2BeforePrint() { carregaLogotipo(); }
