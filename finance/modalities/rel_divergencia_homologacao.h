#pragma once
// The report of the divergences between the homologated slip settings and the current ones, as the latest
// seal check of each account and charging species left them.
#include "platform/report/document.h"

class TF_Rel_DivergenciaHomologacao {
  public:
    // The report's pages, one line per divergence.
    report::Document Documento();
    // Shows the report in the preview window.
    void Pr_ImprimeDivergenciaHomologacao();
};
