#pragma once
// The client of the outside bank-slip service (HTTPS + JSON under /api/v1). Addresses and the software
// house's credentials are deployment settings, read at each call:
//   plugBoleto/baseProducao, plugBoleto/baseHomologacao               the service ("https://host[:port]")
//   plugBoleto/baseImpressaoProducao, plugBoleto/baseImpressaoHomologacao  where printed slips are fetched
//   plugBoleto/cnpjSh, plugBoleto/tokenSh   headers "cnpj-sh" and "token-sh" (the token is a secret: never
//                                           logged, shown or stored)
//   plugBoleto/cnpjCedentePadrao            header "cnpj-cedente" when the titles carry no CNPJ column
//   plugBoleto/timeout                      milliseconds per request (60000 when not set)
// A title goes to the production service exactly when its column CONTA_HOMOLOGADA is 1.
//
// Every call writes one row per title into the service log (KORVA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG)
// with what was sent and answered. The title's integration id (KORVA_FIN.TITULO_RECEBER.ID_INTEGRACAO_PLUGBOLETO)
// mirrors its slip at the service: set by an include, cleared when the service no longer knows it or when a
// failed slip is discarded; a title with a live id is never included again.
#include "finance/receivables/plug_boleto.h"
#include "platform/net/json.h"

namespace finance::receivables {

class ClientePlugBoleto : public ServicoPlugBoleto {
  public:
    // The consoles' calls, results to their log.
    void incluirBoletos(db::Query& parametros, const std::function<QString()>& observacao,
                        const LogPlugBoleto& log) override;
    void consultarBoletos(db::Query& solicitacao, const QString& origem, const QString& rotulo,
                          const LogPlugBoleto& log) override;

    // Includes every title of `titulos` (SqlParametrosPlugBoleto's columns) without a live slip. The bank's
    // remark comes from `observacao` (column OBSERVACAO_BOLETO), reopened for each title with its BANCO and
    // SEQUENCIAL_CONTA_CORRENTE parameters from the title's row. With a log the results go there; without
    // one the failures are raised together after the last title.
    void incluirBoletosPlugBoleto(db::Query& titulos, db::Query* observacao, const LogPlugBoleto* log);
    // For every title with an integration id: the print requested, its PDF downloaded and stored as a slip
    // file. Origin "GESTAO_VENDAS" stores ORIGEM 'A', "FINANCEIRO" 'M' (each with the justification); label
    // "E-DOC" replaces the title's earlier slip files, "TITULOS_RECEBER" adds to them, any other stores nothing.
    void consultarBoletosPlugBoleto(db::Query& titulos, const QString& origem, const LogPlugBoleto* log,
                                    const QString& justificativa, const QString& rotulo);
    // One merged PDF of every slip of `titulos`, printed (action "Print") or opened ("Open"), saved in
    // `pasta` (the temporary folder when empty) as ARDENOPlugBoleto.pdf.
    void imprimirBoletosPlugBoleto(db::Query& titulos, const QString& acao, const QString& pasta,
                                   const LogPlugBoleto* log);
    // The slip of that id discarded at the service and the id cleared on every title holding it.
    void descartarBoletoPlugBoleto(db::Query& titulos, const QString& id);

  private:
    void incluir(db::Query& titulos, const std::function<QString()>& observacao, const LogPlugBoleto* log);
};

// The raw JSON of the slips of every row of `titulos`, one array, message lines included (for the log and
// the tests: what an include sends, title by title).
net::Json montarJsonBoletos(db::Query& titulos, const std::function<QString()>& observacao);

}  // namespace finance::receivables
