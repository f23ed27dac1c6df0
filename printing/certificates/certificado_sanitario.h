#pragma once
// The sanitary-certificate printing of an authorised note, as the e-document console asks for it: the
// certificate dispatcher is shown for the note at the current row of the console's selected notes, and
// reads that row's CIDADE and NOME_EMPRESA when the company prints its data on the certificate. The
// dispatcher's layouts belong to the certificate printing; until it is built here, the application (or a
// test) sets the one in use.
#include <functional>

namespace db {
class Query;
}

using TDespachanteCertificado = std::function<void(db::Query& Q_NFeSelecionada)>;

void DefineDespachanteCertificado(TDespachanteCertificado despachante);
// Runs the dispatcher for the selection's current note; raises "Impressão de certificados não configurada"
// when none is set.
void imprimirCertificadoInspecao(db::Query& Q_NFeSelecionada);
