#pragma once
// Connection to the card-payment checkout REST API: sends one request to a service of the API row
// (found by its id) with basic or bearer authentication and logs the exchange in
// KORVA_MAT.INTEGRACAO_LOG. Created for one operation; its statements run on the connectors' own
// connection, which commits each one at once.
#include <QString>

#include "platform/db/database.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"

enum class TAutenticacao { BASIC, OAUTH2 };

class TArdenoCheckoutConn {
public:
    // database: the module's "Data_Base" (the default one when null).
    explicit TArdenoCheckoutConn(db::Database* database = nullptr);
    ~TArdenoCheckoutConn();
    TArdenoCheckoutConn(const TArdenoCheckoutConn&) = delete;
    TArdenoCheckoutConn& operator=(const TArdenoCheckoutConn&) = delete;

    bool RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso);
    // Raises when AIdAPI is not an integer.
    QString RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso);
    // "OK", or the text of the error object. Never raises an ordinary error.
    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                        const QString& ARecurso, const QString& Aid_integracao, const net::Json& AJson,
                        const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
                        const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                        bool ADataVigente);
    static net::Json RetornaJsonErro(const QString& AMensagem);
    static int RetornaCodigoOperacao(const QString& ALetra);
    qint64 ProximoValorSequencia(const QString& ANomeSequencia);
    // Never raises: a failed log does not change the request's outcome.
    void GravaLogIntegracao(const QString& AIdAPI, const QString& ARecurso, const QString& ARetorno,
                            const QString& AJsonEnvio, const QString& AChave, int AStatusCode,
                            int ACodigoOperacao);
    static QString RetornaJsonPagamentoExpirado();

    // The connection's statements (all commit at once).
    void execute(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values = {});
    db::ResultSet select(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values = {});
    // Several statements as one unit, committed together.
    void bloco(const std::function<void(db::Connection&)>& work);

    net::HttpClient& RESTClient() { return RESTClient_; }
    db::Database& database() { return database_; }

private:
    db::Database& database_;
    net::HttpClient RESTClient_;
};

// The id of an API row from its text; raises "'<text>' is not a valid integer value" otherwise.
qint64 idIntegracaoApi(const QString& AIdAPI);
