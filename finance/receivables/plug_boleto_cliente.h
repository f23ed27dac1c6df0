#pragma once
// The client of the outside bank-slip service (HTTP + JSON). The address and the software house's
// credentials come from the deployment settings, read at each run:
//   plugBoleto/url       base address of the service's API ("https://host/api/v1")
//   plugBoleto/cnpjSh    the software house's CNPJ (header "cnpj-sh")
//   plugBoleto/tokenSh   the software house's token (header "token-sh"; a secret, never logged or shown)
//   plugBoleto/timeout   milliseconds per request (60000 when not set)
// Every request also names the beneficiary company by its CNPJ (header "cnpj-cedente").
//
// Inclusion: POST <url>/boletos/lote with a JSON array of one slip; the answer
//   {"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":..,"situacao":..}],
//                                  "_falha":[{"_mensagem":..,"_erro":{"erros":{field: reason}}}]}}
// gives the slip's integration id (kept in KORVA_FIN.TITULO_RECEBER.ID_INTEGRACAO_PLUGBOLETO) or the
// reasons it was refused. A receivable that already has an integration id is not included again.
// Consultation: GET <url>/boletos?idintegracao=<id> answers {"_dados":[{"situacao":..,"motivo":..}]};
// a ready slip's PDF comes from GET <url>/boletos/impressao/<id> and is stored as the receivable's
// latest slip (KORVA_FIN.TITULO_RECEBER_BOLETO), where the slip window finds it.
#include "finance/receivables/plug_boleto.h"

namespace finance::receivables {

class ClientePlugBoleto : public ServicoPlugBoleto {
  public:
    void incluirBoletos(db::Query& parametros, const QString& observacao, const LogPlugBoleto& log) override;
    void consultarBoletos(db::Query& solicitacao, const QString& origem, const QString& rotulo,
                          const LogPlugBoleto& log) override;
};

}  // namespace finance::receivables
