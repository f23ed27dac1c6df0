#pragma once
// The newer base report: as the default one, but it prints its pages also for an empty data set and
// loads the logo before each page header too.
#include "framework/relatorio_default.h"

class TF_Relatorio_Default5 : public RelatorioPadrao {
public:
    TF_Relatorio_Default5();
    report::Element* QRShape2 = nullptr;     // header line
    report::Element* ShapeRodape = nullptr;  // footer line
    void QuickRepBeforePrint();
    void QRBand2BeforePrint();
};
