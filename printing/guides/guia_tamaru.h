#pragma once
// The Tamaru plants' transit guides (Tamaru, Tamaru_Para) on RDprint2: one procedure, per-plant cells.
class TF_CertificadoInspecao;

namespace guia {

void imprimeGuiaTamaru(TF_CertificadoInspecao& j, bool para);

}  // namespace guia
