#include "framework/ardeno_checkout_api_conn.h"

#include <QDateTime>
#include <stdexcept>

#include "framework/webhooks_api_conn.h"
#include "platform/db/dates.h"

namespace {
const QString kUrlNaoInformado = QStringLiteral("URL API não informado.");

// Local time written as ISO 8601 with milliseconds and the suffix Z, as the service's readers expect.
QString agoraComoUtc() { return db::serverNow().toString("yyyy-MM-ddTHH:mm:ss.zzz") + "Z"; }
}  // namespace

qint64 idIntegracaoApi(const QString& AIdAPI) {
    bool ok = false;
    const qint64 id = AIdAPI.trimmed().toLongLong(&ok);
    if (!ok) throw std::runtime_error(QString("'%1' is not a valid integer value").arg(AIdAPI).toStdString());
    return id;
}

TArdenoCheckoutConn::TArdenoCheckoutConn(db::Database* database)
    : database_(database ? *database : *db::defaultDatabase()) {
    // The amount texts of the orders are formatted under the session's national-language settings.
    execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
}

TArdenoCheckoutConn::~TArdenoCheckoutConn() = default;

void TArdenoCheckoutConn::execute(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values) {
    integracao::naConexaoPropria(database_, [&](db::Connection& c) { c.execute(sql, values); });
}

db::ResultSet TArdenoCheckoutConn::select(const QString& sql,
                                          std::initializer_list<std::pair<QString, QVariant>> values) {
    db::ResultSet rs;
    integracao::naConexaoPropria(database_, [&](db::Connection& c) { rs = c.select(sql, values); });
    return rs;
}

void TArdenoCheckoutConn::bloco(const std::function<void(db::Connection&)>& work) {
    integracao::naConexaoPropria(database_, [&](db::Connection& c) {
        c.begin();
        try {
            work(c);
            c.commit();
        } catch (...) {
            c.rollback();
            throw;
        }
    });
}

bool TArdenoCheckoutConn::RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso) {
    bool ok = false;
    const qint64 id = AIdAPI.trimmed().toLongLong(&ok);
    if (!ok) return false;
    const db::ResultSet rs = select(
        "SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_RECURSO R, KORVA_MAT.INTEGRACAO_API A "
        "WHERE A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API AND A.ID_INTEGRACAO_API = :ID_API "
        "AND UPPER(R.NOME_RECURSO) = UPPER(:NOME_RECURSO) AND A.URL IS NOT NULL",
        {{"ID_API", id}, {"NOME_RECURSO", ANomeRecurso}});
    return rs.rows.value(0).value(0).toLongLong() > 0;
}

QString TArdenoCheckoutConn::RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso) {
    const db::ResultSet rs = select(
        "SELECT STORED_PROCEDURE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = :ID_API "
        "AND UPPER(NOME_RECURSO) = UPPER(:NOME_RECURSO) ORDER BY ID_INTEGRACAO_RECURSO",
        {{"ID_API", idIntegracaoApi(AIdAPI)}, {"NOME_RECURSO", ANomeRecurso}});
    if (rs.rows.isEmpty()) return ANomeRecurso;
    return rs.rows.first().first().toString();
}

net::Json TArdenoCheckoutConn::RetornaJsonErro(const QString& AMensagem) {
    return integracao::RetornaJsonErro(AMensagem);
}

int TArdenoCheckoutConn::RetornaCodigoOperacao(const QString& ALetra) {
    return integracao::RetornaCodigoOperacao(ALetra);
}

qint64 TArdenoCheckoutConn::ProximoValorSequencia(const QString& ANomeSequencia) {
    qint64 valor = 0;
    integracao::naConexaoPropria(database_, [&](db::Connection& c) {
        valor = integracao::proximoValorSequencia(c, ANomeSequencia);
    });
    return valor;
}

void TArdenoCheckoutConn::GravaLogIntegracao(const QString& AIdAPI, const QString& ARecurso, const QString& ARetorno,
                                             const QString& AJsonEnvio, const QString& AChave, int AStatusCode,
                                             int ACodigoOperacao) {
    try {
        if (ARecurso.isEmpty()) return;
        const db::ResultSet recurso = select(
            "SELECT ID_INTEGRACAO_RECURSO FROM KORVA_MAT.INTEGRACAO_RECURSO "
            "WHERE UPPER(NOME_RECURSO) = UPPER(:NOME_RECURSO) AND ID_INTEGRACAO_API = :ID_API "
            "ORDER BY ID_INTEGRACAO_RECURSO",
            {{"NOME_RECURSO", ARecurso}, {"ID_API", idIntegracaoApi(AIdAPI)}});
        if (recurso.rows.isEmpty()) return;
        const QVariant idRecurso = recurso.rows.first().first();
        const integracao::SituacaoLog situacao = integracao::situacaoPorStatus(AStatusCode);
        const qint64 idLog = ProximoValorSequencia("korva_mat.sq_integracao_log");
        execute("INSERT INTO KORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, "
                "IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO) "
                "VALUES (:ID_LOG, :ID_RECURSO, :AGORA, :IDENTIFICADOR, :CHAVE, :SITUACAO, :RESOLVE)",
                {{"ID_LOG", idLog},
                 {"ID_RECURSO", idRecurso},
                 {"AGORA", db::serverNow()},
                 {"IDENTIFICADOR", integracao::palavraOperacao(ACodigoOperacao)},
                 {"CHAVE", AChave},
                 {"SITUACAO", situacao.situacao},
                 {"RESOLVE", situacao.resolve}});
        execute("UPDATE KORVA_MAT.INTEGRACAO_LOG SET JSON_ENVIO = :JSON_ENVIO, JSON_RETORNO = :RETORNO, "
                "MENSAGEM_RETORNO = :RETORNO WHERE ID_INTEGRACAO_LOG = :ID_LOG",
                // Stored as a log shows them: secrets and card numbers masked.
                {{"JSON_ENVIO", net::textForLog(AJsonEnvio)}, {"RETORNO", net::textForLog(ARetorno)}, {"ID_LOG", idLog}});
        execute("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :AGORA, ULTIMA_MENSAGEM = :ULTIMA "
                "WHERE ID_INTEGRACAO_RECURSO = :ID_RECURSO",
                {{"AGORA", db::serverNow()}, {"ULTIMA", situacao.ultimaMensagem},
                 {"ID_RECURSO", idRecurso}});
    } catch (const std::exception&) {
        // A failed log never changes the outcome of the request it records.
    }
}

QString TArdenoCheckoutConn::RetornaJsonPagamentoExpirado() {
    const std::string agora = agoraComoUtc().toStdString();
    net::Json pagamento = net::Json::object();
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = agora;
    pagamento["status"] = "EXPIRED";
    net::Json pedido = net::Json::object();
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = agora;
    pedido["payment"] = pagamento;
    net::Json retorno = net::Json::object();
    retorno["$id"] = "1";
    retorno["productId"] = "";
    retorno["createdDate"] = agora;
    retorno["orders"] = net::Json::array({pedido});
    return net::jsonText(retorno);
}

QString TArdenoCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                                         const QString& ARecurso, const QString& Aid_integracao,
                                         const net::Json& AJson, const QString& AParametro, int& AStatusCode,
                                         QString& AJsonRetorno, const QString& AMetodoLog,
                                         TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente) {
    AJsonRetorno.clear();
    const int verbo = RetornaCodigoOperacao(AOperacao);
    const int codigoLog = RetornaCodigoOperacao(AMetodoLog);
    const QString jsonEnvio = net::jsonText(AJson);
    QString respostaRecebida;
    try {
        const db::ResultSet api = select(
            "SELECT URL, TRIM(USUARIO) AS USUARIO, TRIM(SENHA) AS SENHA, TRIM(TOKEN) AS TOKEN "
            "FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID_API",
            {{"ID_API", idIntegracaoApi(AIdAPI)}});
        QString url = api.rows.isEmpty() ? QString() : api.rows.first().at(0).toString();
        if (url.isEmpty()) {
            AStatusCode = 500;
            AJsonRetorno = net::jsonText(RetornaJsonErro(kUrlNaoInformado));
            throw std::runtime_error(kUrlNaoInformado.toStdString());
        }
        if (url.endsWith('/')) url.chop(1);
        const QVector<QVariant>& linha = api.rows.first();

        RESTClient_.reset();
        RESTClient_.setBearerToken(QString());
        RESTClient_.setBaseUrl(url);
        RESTClient_.setTls(integracao::tlsServicos());
        RESTClient_.setFollowRedirects(true);
        if (AAutenticacao == TAutenticacao::BASIC)
            RESTClient_.setBasicAuth(linha.at(1).toString(), linha.at(2).toString());
        else
            RESTClient_.setBearerToken(linha.at(3).toString());

        const QString caminho = AParametro.isEmpty() ? AServico : AServico + "/" + AParametro;
        static const net::Method metodos[] = {net::Method::Post, net::Method::Put, net::Method::Get,
                                              net::Method::Delete, net::Method::Patch};
        const net::Method metodo = metodos[verbo];
        const bool comCorpo = metodo == net::Method::Post || metodo == net::Method::Put || metodo == net::Method::Patch;
        try {
            const net::HttpResponse resposta =
                RESTClient_.send(metodo, url + "/" + caminho, comCorpo ? net::jsonBody(AJson) : net::Body{});
            AStatusCode = resposta.status;
            respostaRecebida = resposta.text();
            AJsonRetorno = respostaRecebida;
        } catch (const net::HttpError& e) {
            if (e.kind() != net::HttpError::Kind::Status) throw std::runtime_error("Erro ao executar ");
            AStatusCode = e.status();
            respostaRecebida = e.bodyText();
            AJsonRetorno = respostaRecebida;
            // A payment query of a link whose validity has passed finds nothing: the payment expired.
            if (!(AVerificaVigencia && respostaRecebida.isEmpty() && e.status() == 404 && !ADataVigente))
                throw std::runtime_error(("Erro ao executar " + net::secretsForLog(respostaRecebida)).toStdString());
            AJsonRetorno = RetornaJsonPagamentoExpirado();
        }
        GravaLogIntegracao(AIdAPI, ARecurso, respostaRecebida, jsonEnvio, Aid_integracao, AStatusCode, codigoLog);
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        const QString resultado = net::jsonText(RetornaJsonErro(QString::fromUtf8(e.what())));
        GravaLogIntegracao(AIdAPI, ARecurso, resultado, jsonEnvio, Aid_integracao, AStatusCode, codigoLog);
        return resultado;
    }
}
