#include "printing/certificates/certificado_sanitario.h"

#include <stdexcept>

namespace {

TDespachanteCertificado& atual() {
    static TDespachanteCertificado despachante;
    return despachante;
}

}  // namespace

void DefineDespachanteCertificado(TDespachanteCertificado despachante) { atual() = std::move(despachante); }

void imprimirCertificadoInspecao(db::Query& Q_NFeSelecionada) {
    if (!atual()) throw std::runtime_error("Impressão de certificados não configurada");
    atual()(Q_NFeSelecionada);
}
