#pragma once
// Connector to the integration web API: sends one JSON envelope to a service of an API configured in
// KORVA_MAT.INTEGRACAO_API / INTEGRACAO_RECURSO and writes the exchange to KORVA_MAT.INTEGRACAO_LOG.
// Each send creates its own connector; its log writes go through a connection of its own that commits
// at once, so they survive a rollback of the caller's transaction on the module's session.
#include <QString>
#include <functional>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"

// What the connectors to outside services share: the error object, the operation codes and words, the
// log's status texts and the connection rules.
namespace integracao {

// {"errorCode":"404","status":"Erro","message":<message>}
net::Json RetornaJsonErro(const QString& message);
// "I" 0, "U" 1, "G" 2, "D" 3, anything else 4 (first character).
int RetornaCodigoOperacao(const QString& letter);
// 0 "INCLUSÃO", 1 "ALTERAÇÃO", 2 "CONSULTA", 3 "EXCLUSÃO", else "PATCH".
QString palavraOperacao(int code);

struct SituacaoLog {
    QString situacao;        // the log row's SITUACAO
    QString ultimaMensagem;  // the resource's ULTIMA_MENSAGEM
    int resolve;             // 1 pending, 0 done
};
SituacaoLog situacaoPorStatus(int statusCode);

// The next value of a sequence on the given connection. Any failure (a name that is not a sequence name
// included) raises "Sequence <name> não existe!".
qint64 proximoValorSequencia(db::Connection& conn, const QString& name);

// Runs work on the connectors' own connection: every statement commits at once, and writes to the log
// tables never wait for the module's open transaction.
void naConexaoPropria(db::Database& database, const std::function<void(db::Connection&)>& work);

// TLS settings of the outside services: certificates are always verified, against the CA bundle named
// by the setting "net/caBundle" (the system's store when empty).
net::TlsSettings tlsServicos();

}  // namespace integracao

class TConexao {
public:
    // database: the module's "Data_Base" (the default one when null).
    explicit TConexao(db::Database* database = nullptr);
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    static QString RetornaOperacao(const QString& AOperacao);
    // Sends AJson and returns the outcome: with AJsonRetorno "N" the reply's status ("OK"), else the
    // whole reply; an HTTP error status gives its text. Raises on a reply out of pattern, a status other
    // than "OK" (with "N"), a refused connection and any other failure, after logging it.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const net::Json& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);
    // Sends a document's data in the envelope {"documento", "operacao", "id_integracao", "dados"} to the
    // API's service for the document. Always with the verb of an insert: the document's operation travels
    // in "operacao". Returns and raises as RequestJson.
    QString EnviaDocumento(const QString& ANomeApi, const QString& ADocumento, const QString& AOperacao,
                           const QString& Aid_integracao, net::Json ADados, const QString& AJsonRetorno);
    static net::Json RetornaJsonErro(const QString& AMensagem) { return integracao::RetornaJsonErro(AMensagem); }
    static int RetornaCodigoOperacao(const QString& ALetra) { return integracao::RetornaCodigoOperacao(ALetra); }
    QString RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico);
    qint64 ProximoValorSequencia(const QString& ANomeSequencia);
    void GravaLogIntegracao(const QString& AServico, int ACodigoOperacao, const QString& AMensagemErro,
                            const QString& ANomeApi, const QString& ARetorno, const QString& AJsonEnvio,
                            const QString& AChave, int AStatusCode);

    // The HTTP client of the sends (tests and the wait hook of the windows reach it here).
    net::HttpClient& idHTTP() { return idHTTP_; }

private:
    db::Database& database_;
    net::HttpClient idHTTP_;
};
