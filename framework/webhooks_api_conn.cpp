#include "framework/webhooks_api_conn.h"

#include <QDateTime>
#include <QRegularExpression>
#include <stdexcept>

#include "platform/db/dates.h"
#include "platform/db/settings.h"

namespace integracao {

net::Json RetornaJsonErro(const QString& message) {
    net::Json erro = net::Json::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = message.toStdString();
    return erro;
}

int RetornaCodigoOperacao(const QString& letter) {
    switch (letter.isEmpty() ? 0 : letter.at(0).unicode()) {
        case 'I': return 0;
        case 'U': return 1;
        case 'G': return 2;
        case 'D': return 3;
        default: return 4;
    }
}

QString palavraOperacao(int code) {
    switch (code) {
        case 0: return QStringLiteral("INCLUSÃO");
        case 1: return QStringLiteral("ALTERAÇÃO");
        case 2: return QStringLiteral("CONSULTA");
        case 3: return QStringLiteral("EXCLUSÃO");
        default: return QStringLiteral("PATCH");
    }
}

SituacaoLog situacaoPorStatus(int statusCode) {
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (statusCode >= 200 && statusCode <= 299) return {"Integração Concluida", "Integração OK", 0};
    if (statusCode >= 300 && statusCode <= 414) return {"Integração Pendente (Cliente)", pendencias, 1};
    if (statusCode >= 500 && statusCode <= 511) return {"Integração Pendente (Servidor)", pendencias, 1};
    if (statusCode == 10061) return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    return {"ERRO DESCONHECIDO", pendencias, 1};
}

qint64 proximoValorSequencia(db::Connection& conn, const QString& name) {
    const QString nome = name.trimmed();
    // The name is placed in the statement's text, so only a plain (schema-qualified) name is accepted.
    static const QRegularExpression identifier(R"(^[A-Za-z][A-Za-z0-9_$#]*(\.[A-Za-z][A-Za-z0-9_$#]*)?$)");
    try {
        if (!identifier.match(nome).hasMatch()) throw std::runtime_error("invalid sequence name");
        const QVariant v = conn.scalar("SELECT " + nome + ".NEXTVAL FROM DUAL");
        if (v.isNull()) throw std::runtime_error("no value");
        return v.toLongLong();
    } catch (const std::exception&) {
        throw std::runtime_error(QString("Sequence %1 não existe!").arg(nome).toStdString());
    }
}

void naConexaoPropria(db::Database& database, const std::function<void(db::Connection&)>& work) {
    database.autonomous(work);
}

net::TlsSettings tlsServicos() {
    net::TlsSettings tls;
    tls.caBundlePath = korva::setting(QStringLiteral("net/caBundle"), QString()).toString();
    return tls;
}

}  // namespace integracao

namespace {

const QString kUrlNaoInformado = QStringLiteral("URL API não informado.");
const QString kForaDoPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Ardeno ERP! Campos esperados: status e message, por favor "
    "verifique!");

// Resources of an API whose name contains the given one and that has an address.
const char* const kRecursosDaApi =
    "FROM KORVA_MAT.INTEGRACAO_RECURSO R, KORVA_MAT.INTEGRACAO_API A "
    "WHERE A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API AND A.URL IS NOT NULL "
    "AND INSTR(UPPER(A.NOME), UPPER(:NOME_API)) > 0 ";

}  // namespace

TConexao::TConexao(db::Database* database)
    : database_(database ? *database : *db::defaultDatabase()) {}

TConexao::~TConexao() = default;

bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    const QVariant n = database_.connection().scalar(
        QString("SELECT COUNT(*) %1 AND UPPER(R.NOME_RECURSO) = UPPER(:NOME_RECURSO)").arg(kRecursosDaApi),
        {{"NOME_API", ANomeApi}, {"NOME_RECURSO", ANomeRecurso}});
    return n.toLongLong() > 0;
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    const db::ResultSet rs = database_.connection().select(
        QString("SELECT R.STORED_PROCEDURE %1 AND UPPER(R.NOME_RECURSO) = UPPER(:NOME_RECURSO) "
                "ORDER BY R.ID_INTEGRACAO_RECURSO")
            .arg(kRecursosDaApi),
        {{"NOME_API", ANomeApi}, {"NOME_RECURSO", ANomeRecurso}});
    if (rs.rows.isEmpty()) return ANomeRecurso;
    return rs.rows.first().first().toString();
}

QString TConexao::RetornaOperacao(const QString& AOperacao) {
    if (AOperacao.startsWith('D')) return QStringLiteral("delete");
    if (AOperacao.startsWith('I')) return QStringLiteral("insert");
    return QStringLiteral("update");
}

QString TConexao::EnviaDocumento(const QString& ANomeApi, const QString& ADocumento, const QString& AOperacao,
                                 const QString& Aid_integracao, net::Json ADados, const QString& AJsonRetorno) {
    net::Json envelope = net::Json::object();
    envelope["documento"] = ADocumento.toStdString();
    envelope["operacao"] = RetornaOperacao(AOperacao).toStdString();
    envelope["id_integracao"] = net::jsonNumber(Aid_integracao);
    envelope["dados"] = std::move(ADados);
    const QString servico = RetornaNomeServico(ANomeApi, ADocumento);
    int status = 0;
    return RequestJson(ANomeApi, "I", servico, Aid_integracao, envelope, status, AOperacao, AJsonRetorno);
}

QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico) {
    const db::ResultSet rs = database_.connection().select(
        QString("SELECT R.NOME_RECURSO %1 AND UPPER(R.STORED_PROCEDURE) = UPPER(:SERVICO) "
                "ORDER BY R.ID_INTEGRACAO_RECURSO")
            .arg(kRecursosDaApi),
        {{"NOME_API", ANomeApi}, {"SERVICO", AServico}});
    if (rs.rows.isEmpty()) return AServico;
    return rs.rows.first().first().toString();
}

// Taken on the connector's own connection: a value handed out stays used even when the caller's
// transaction rolls back, so a later log row never gets the key of one that survived.
qint64 TConexao::ProximoValorSequencia(const QString& ANomeSequencia) {
    qint64 valor = 0;
    integracao::naConexaoPropria(database_, [&](db::Connection& c) {
        valor = integracao::proximoValorSequencia(c, ANomeSequencia);
    });
    return valor;
}

void TConexao::GravaLogIntegracao(const QString& AServico, int ACodigoOperacao, const QString& AMensagemErro,
                                  const QString& ANomeApi, const QString& ARetorno, const QString& AJsonEnvio,
                                  const QString& AChave, int AStatusCode) {
    const QString identificador = integracao::palavraOperacao(ACodigoOperacao);
    const integracao::SituacaoLog situacao = integracao::situacaoPorStatus(AStatusCode);
    // Bodies and messages are stored as exchanged but for the values of secret-named members: the documents'
    // own numbers (a CNPJ can pass a card checksum) stay readable.
    const QString retorno = net::secretsForLog(ARetorno);
    const QString jsonEnvio = net::secretsForLog(AJsonEnvio);
    const QString mensagem = AMensagemErro.isEmpty() ? retorno : net::secretsForLog(AMensagemErro);
    const QString nomeRecurso = RetornaNomeRecurso(ANomeApi, AServico);

    integracao::naConexaoPropria(database_, [&](db::Connection& c) {
        const db::ResultSet recurso = c.select(
            "SELECT ID_INTEGRACAO_RECURSO FROM KORVA_MAT.INTEGRACAO_RECURSO "
            "WHERE UPPER(NOME_RECURSO) = UPPER(:NOME_RECURSO) "
            "AND INSTR(UPPER(STORED_PROCEDURE), UPPER(:SERVICO)) > 0 ORDER BY ID_INTEGRACAO_RECURSO",
            {{"NOME_RECURSO", nomeRecurso}, {"SERVICO", AServico}});
        if (recurso.rows.isEmpty()) return;
        const QVariant idRecurso = recurso.rows.first().first();
        const qint64 idLog = integracao::proximoValorSequencia(c, "korva_mat.sq_integracao_log");

        // At most the latest exchange of a document and operation stays pending.
        c.execute(
            "UPDATE KORVA_MAT.INTEGRACAO_LOG SET ID_RESOLVE_INTEGRACAO = :ID_LOG, RESOLVE_INTEGRACAO = 0 "
            "WHERE ID_INTEGRACAO_RECURSO = :ID_RECURSO AND ID_INTEGRACAO_LOG < :ID_LOG "
            "AND IDENTIFICADOR = :IDENTIFICADOR AND CHAVE = :CHAVE AND RESOLVE_INTEGRACAO = 1",
            {{"ID_LOG", idLog}, {"ID_RECURSO", idRecurso}, {"IDENTIFICADOR", identificador}, {"CHAVE", AChave}});
        const bool fechouPendente = c.changes() > 0;

        c.execute(
            "INSERT INTO KORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, "
            "IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO) "
            "VALUES (:ID_LOG, :ID_RECURSO, :AGORA, :IDENTIFICADOR, :CHAVE, :SITUACAO, :JSON_ENVIO, :JSON_RETORNO, "
            ":MENSAGEM_RETORNO, :RESOLVE)",
            {{"ID_LOG", idLog},
             {"ID_RECURSO", idRecurso},
             {"AGORA", db::serverNow()},
             {"IDENTIFICADOR", identificador},
             {"CHAVE", AChave},
             {"SITUACAO", situacao.situacao},
             {"JSON_ENVIO", jsonEnvio},
             {"JSON_RETORNO", retorno},
             {"MENSAGEM_RETORNO", mensagem},
             {"RESOLVE", situacao.resolve}});

        if (!fechouPendente)
            c.execute(
                "UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :AGORA, "
                "ULTIMA_MENSAGEM = :ULTIMA_MENSAGEM WHERE ID_INTEGRACAO_RECURSO = :ID_RECURSO",
                {{"AGORA", db::serverNow()},
                 {"ULTIMA_MENSAGEM", situacao.ultimaMensagem},
                 {"ID_RECURSO", idRecurso}});
    });
}

QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const net::Json& AJson, int& AStatusCode,
                              const QString& AMetodoLog, const QString& AJsonRetorno) {
    const net::Body corpo = net::jsonBody(AJson);
    const QString jsonEnvio = net::jsonText(AJson);
    const int verbo = RetornaCodigoOperacao(AOperacao);
    const int codigoLog = RetornaCodigoOperacao(AMetodoLog);

    // The API row, read on the connector's own connection.
    db::ResultSet api;
    integracao::naConexaoPropria(database_, [&](db::Connection& c) {
        api = c.select("SELECT URL, TRIM(USUARIO) AS USUARIO, TRIM(SENHA) AS SENHA FROM KORVA_MAT.INTEGRACAO_API "
                       "WHERE UPPER(NOME) = UPPER(:NOME)",
                       {{"NOME", ANomeApi}});
    });
    QString url = api.rows.isEmpty() ? QString() : api.rows.first().at(0).toString();
    if (url.isEmpty()) return net::jsonText(RetornaJsonErro(kUrlNaoInformado));
    if (url.endsWith('/')) url.chop(1);

    QString retornoGuardado;  // a reply out of pattern, which stands for the result of the failure
    try {
        idHTTP_.reset();
        idHTTP_.setHeader("Content-Type", "application/json");
        idHTTP_.setHeader("Content-Encoding", "UTF-8");
        idHTTP_.setHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
        idHTTP_.setHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
        idHTTP_.setBasicAuth(api.rows.first().at(1).toString(), api.rows.first().at(2).toString());
        idHTTP_.setTls(integracao::tlsServicos());
        const QString endereco = url + "/" + AServico;

        QString retorno;
        try {
            net::HttpResponse resposta;
            bool enviado = true;
            switch (verbo) {
                case 0: resposta = idHTTP_.post(endereco, corpo); break;
                case 1: resposta = idHTTP_.put(endereco, corpo); break;
                case 3: resposta = idHTTP_.del(endereco, corpo); break;
                default: enviado = false;  // no verb of this connector: nothing is sent
            }
            if (enviado) {
                AStatusCode = resposta.status;
                retorno = resposta.text();
            }
        } catch (const net::HttpError& e) {
            if (e.kind() != net::HttpError::Kind::Status) throw;
            AStatusCode = e.status();
            const QString textoErro = e.bodyText();
            const QString resultado = e.status() == 403 && textoErro.trimmed().isEmpty()
                                          ? net::jsonText(RetornaJsonErro("403 : Permissão negada"))
                                          : textoErro;
            GravaLogIntegracao(AServico, codigoLog, QString(), ANomeApi, QString(), jsonEnvio, Aid_integracao,
                               AStatusCode);
            return resultado;
        }

        const int mensagem = retorno.indexOf(QStringLiteral("\"mensagem\""));
        if (mensagem >= 0) retorno.replace(mensagem, 10, QStringLiteral("\"message\""));
        if (!retorno.contains("status") || !retorno.contains("message")) {
            retornoGuardado = retorno;
            throw std::runtime_error(kForaDoPadrao.toStdString());
        }

        GravaLogIntegracao(AServico, codigoLog, QString(), ANomeApi, retorno, jsonEnvio, Aid_integracao,
                           AStatusCode);

        if (AJsonRetorno != "N") return retorno;
        const net::Json resposta = net::parseJson(retorno);
        if (!resposta.is_object() || !resposta.contains("status")) return retorno;
        const QString status = net::jsonValueText(resposta["status"]);
        if (status != "OK") {
            const QString texto = resposta.contains("message") ? net::jsonValueText(resposta["message"]) : QString();
            throw std::runtime_error(texto.toStdString());
        }
        return status;
    } catch (const std::exception& e) {
        const QString mensagem = QString::fromUtf8(e.what());
        const auto* http = dynamic_cast<const net::HttpError*>(&e);
        const int statusLog = http && http->connectionRefused() ? 10061 : 404;
        const bool guardado = !retornoGuardado.isEmpty();
        const QString resultado = guardado ? retornoGuardado : net::jsonText(RetornaJsonErro(mensagem));
        try {
            GravaLogIntegracao(AServico, codigoLog, guardado ? mensagem : QString(), ANomeApi, resultado, jsonEnvio,
                               Aid_integracao, statusLog);
        } catch (const std::exception&) {
            // The failure being reported matters more than its log row.
        }
        throw std::runtime_error(mensagem.toStdString());
    }
}
