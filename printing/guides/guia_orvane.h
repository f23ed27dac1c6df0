#pragma once
// The Orvane firm's three guide forms (Orvane, its Ambrosa plant, its Velcaro plant): one procedure, the
// form chosen by the kind of the order's products, the cells per form and kind.
class TF_CertificadoInspecao;

namespace guia {

enum class PlantaOrvane { Orvane, Ambrosa, Velcaro };
void imprimeGuiaOrvane(TF_CertificadoInspecao& j, PlantaOrvane planta);

}  // namespace guia
