#pragma once
// The outside bank-slip service as the e-document consoles use it: include the receivables of a slip run
// (each keeps the integration id the service gives it) and consult the slips it generated. The service's
// HTTP client (plug_boleto_cliente.h) is the one in use unless a caller (or a test) sets another.
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/query.h"

namespace finance::receivables {

// A log line of the slip run: `erro` lines go in red, the others (the slips included) in green.
using LogPlugBoleto = std::function<void(const QString& texto, bool erro)>;

class ServicoPlugBoleto {
  public:
    virtual ~ServicoPlugBoleto() = default;
    // The receivables of `parametros` (the slip data: SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO_BANCO,
    // CODIGO_BANCO, SEQ_CONTA_CORRENTE_DEFAULT, ID_INTEGRACAO_PLUGBOLETO), each with the bank's remark that
    // `observacao` gives for the current row of `parametros` (its bank and account may differ title by title).
    virtual void incluirBoletos(db::Query& parametros, const std::function<QString()>& observacao,
                                const LogPlugBoleto& log) = 0;
    // The slips of the receivables of `solicitacao` (SEQUENCIAL_TITULO_RECEBER, VALOR,
    // ID_INTEGRACAO_PLUGBOLETO, CNPJ) fetched and stored for printing.
    virtual void consultarBoletos(db::Query& solicitacao, const QString& origem, const QString& rotulo,
                                  const LogPlugBoleto& log) = 0;
};

void DefineServicoPlugBoleto(std::shared_ptr<ServicoPlugBoleto> servico);
// The service in use: the one set, else the HTTP client configured from the settings.
ServicoPlugBoleto* servicoPlugBoleto();

}  // namespace finance::receivables
