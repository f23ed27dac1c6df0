#pragma once
// The sanitary-certificate printing of an authorised note, as the e-document console asks for it: the
// certificate dispatcher ("Parâmetros de Impressão do Certificado / Guia") is shown modally for the note at
// the current row of the console's selected notes (its outgoing note and company). A test may set a
// dispatcher of its own in its place.
#include <functional>

namespace db {
class Query;
}

using TDespachanteCertificado = std::function<void(db::Query& Q_NFeSelecionada)>;

void DefineDespachanteCertificado(TDespachanteCertificado despachante);
// Runs the dispatcher for the selection's current note (SEQUENCIAL_NOTA, CODIGO_EMPRESA).
void imprimirCertificadoInspecao(db::Query& Q_NFeSelecionada);
