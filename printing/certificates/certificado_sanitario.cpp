/*
 * Sends a certificate request to a replaceable callback kept in a function-local static; while
 * that callback is empty, the modal dispatcher window is opened instead.
 */
#include "printing/certificates/certificado_sanitario.h"

#include "framework/korva.h"
#include "platform/db/query.h"
#include "printing/certificates/rel_nota_avulsa_certificado.h"

namespace {

TDespachanteCertificado& atual() {
    static TDespachanteCertificado despachante;
    return despachante;
}

// The dispatcher window for the row's outgoing note, shown modally and released.
void mostraDespachante(db::Query& selecao) {
    const double sequencial = selecao.fieldByName("SEQUENCIAL_NOTA").asFloat();
    const double nota =
        BuscaValor("KORVA_MAT.NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", {}, sequencial).toDouble();
    F_Rel_Nota_Avulsa_Certificado_Inspecao = new TF_Rel_Nota_Avulsa_Certificado_Inspecao(
        nullptr, sequencial, nota, selecao.fieldByName("CODIGO_EMPRESA").asFloat());
    // The destructor deletes the window however the function is left, also when showModal()
    // throws.
    struct Libera {
        ~Libera() { delete F_Rel_Nota_Avulsa_Certificado_Inspecao; }
    } libera;
    F_Rel_Nota_Avulsa_Certificado_Inspecao->showModal();
}

}  // namespace

// A set callback replaces the window altogether, and an empty one brings it back.
void DefineDespachanteCertificado(TDespachanteCertificado despachante) { atual() = std::move(despachante); }

// The query must already stand on the wanted row, as nothing here moves it.
void imprimirCertificadoInspecao(db::Query& Q_NFeSelecionada) {
    if (atual())
        atual()(Q_NFeSelecionada);
    else
        mostraDespachante(Q_NFeSelecionada);
}
