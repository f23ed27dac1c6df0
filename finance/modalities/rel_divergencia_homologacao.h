#pragma once
// The report of the divergences between the homologated slip settings and the current ones, as the latest
// seal check of each account and charging species left them: Letter paper, the company's logo, the
// account's data in the header, one line per changed setting (long values wrap), the user, the issue time
// and the page in the footer.
#include <QImage>
#include <optional>

#include "platform/report/document.h"

class TF_Rel_DivergenciaHomologacao {
  public:
    // Every stored divergence.
    TF_Rel_DivergenciaHomologacao() = default;
    // Only those of one account and charging species: the check of a pair rewrites its own rows alone, so
    // rows other pairs left behind are not this check's result.
    TF_Rel_DivergenciaHomologacao(double conta, double especie) : conta_(conta), especie_(especie) {}
    // The report's pages, one line per divergence.
    report::Document Documento();
    // Shows the report in the preview window.
    void Pr_ImprimeDivergenciaHomologacao();

  private:
    std::optional<double> conta_, especie_;
    // The logo is read once per report window; none (or an unreadable one) prints without it.
    bool logoLido_ = false;
    std::optional<QImage> logo_;
};
