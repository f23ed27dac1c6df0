#include "cattle/orders/monitoramento_api.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include "framework/rotinas.h"
#include "platform/db/connection.h"
#include "platform/db/settings.h"
#include "platform/net/http_client.h"
#include "platform/ui/prompter.h"

namespace {

const QString kExecutada = "Executada", kFalhaExecucao = "Falha na Execução", kFalha = "Falha";
const QString kSucesso = "Operação realizada com sucesso!";

QString texto(const net::Json& j, const char* membro) {
    if (!j.is_object()) return {};
    auto it = j.find(membro);
    return it == j.end() ? QString() : net::jsonValueText(*it);
}

bool verdadeiro(const net::Json& j, const char* membro) {
    if (!j.is_object()) return false;
    auto it = j.find(membro);
    if (it == j.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    const QString t = net::jsonValueText(*it).toLower();
    return t == "true" || t == "1";
}

net::Json leJson(const QString& t) {
    try {
        return net::parseJson(t);
    } catch (const std::exception&) {
        return net::Json();
    }
}

// The request as the log keeps it: the password of an authentication never shows.
QString mascarado(const QString& corpo) {
    net::Json j = leJson(corpo);
    if (!j.is_object()) return corpo;
    for (auto& [nome, valor] : j.items())
        if (QString::fromStdString(nome).compare("senha", Qt::CaseInsensitive) == 0 ||
            QString::fromStdString(nome).compare("X-Token", Qt::CaseInsensitive) == 0)
            valor = "***";
    return net::jsonText(j);
}

QString jsonErro(const QString& mensagem) {
    net::Json j;
    j["Erro"] = mensagem.toStdString();
    return net::jsonText(j);
}

class Falha : public std::runtime_error {
public:
    explicit Falha(const QString& t) : std::runtime_error(t.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

}  // namespace

tNicePlanetAPI::tNicePlanetAPI(db::Connection& dataBase) : FDataBase(dataBase) { carregarConfiguracao(0); }

QDateTime tNicePlanetAPI::converterDataHora(const QString& t) {
    const QString s = t.trimmed();
    if (s.isEmpty()) return {};
    const QDateTime completa = QDateTime::fromString(s.left(19), "yyyy-MM-dd HH:mm:ss");
    if (completa.isValid()) return completa;
    // A date sent without its time is that day at midnight.
    const QDate dia = QDate::fromString(s.left(10), "yyyy-MM-dd");
    return dia.isValid() && s.size() == 10 ? QDateTime(dia, QTime(0, 0)) : QDateTime();
}

QString tNicePlanetAPI::descricaoSolicitacao(const QString& c) {
    if (c.isEmpty() || c == "0") return "Em Aberto";
    if (c == "1") return "Em Análise";
    if (c == "2") return "Respondida";
    if (c == "3") return "Dados Insuficientes";
    return {};
}

QString tNicePlanetAPI::descricaoMonitoramento(const QString& c) {
    if (c == "0") return "Em Aberto";
    if (c == "1") return "Liberado";
    if (c == "2") return "Alerta";
    if (c == "3") return "Bloqueado";
    return {};
}

void tNicePlanetAPI::carregarConfiguracao(double id) {
    const db::ResultSet rs =
        id != 0 ? FDataBase.select("SELECT URL, USUARIO, SENHA, DOMINIO FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :I",
                                   {{"I", id}})
                : FDataBase.select("SELECT URL, USUARIO, SENHA, DOMINIO FROM KORVA_MAT.INTEGRACAO_API WHERE NOME = 'SMGEO'", {});
    if (rs.rows.isEmpty()) return;
    FHost = rs.rows[0][0].toString();
    const int segundo = FHost.indexOf(':', FHost.indexOf(':') + 1);
    FPorta = segundo >= 0 ? FHost.mid(segundo + 1) : QString();
    FUsuario = rs.rows[0][1].toString();
    FSenha = rs.rows[0][2].toString();
    FDominio = rs.rows[0][3].toString();
}

bool tNicePlanetAPI::buscarRecurso(const QString& nome) {
    const db::ResultSet rs = FDataBase.select(
        "SELECT R.ID_INTEGRACAO_RECURSO, R.STORED_PROCEDURE, AP.ID_INTEGRACAO_API FROM KORVA_MAT.INTEGRACAO_RECURSO R, "
        "KORVA_MAT.INTEGRACAO_API A, KORVA_MAT.INTEGRACAO_API AP WHERE A.ID_INTEGRACAO_API = "
        "(SELECT MIN(NICEPLANET_ID_API) FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO) "
        "AND AP.ID_INTEGRACAO_API = NVL(A.ID_INTEGRACAO_API_PRINCIPAL, A.ID_INTEGRACAO_API) "
        "AND R.ID_INTEGRACAO_API = AP.ID_INTEGRACAO_API AND TRIM(UPPER(R.NOME_RECURSO)) = TRIM(UPPER(:N))",
        {{"N", nome}});
    if (rs.rows.isEmpty()) {
        FServico.clear();
        if (FDataBase.scalar("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_API WHERE UPPER(NOME) = 'SMGEO'").toInt() > 0)
            throw Falha("Recurso " + nome + " não parametrizado na ArdenoAPI! Por farvor verifique");
        return false;
    }
    carregarConfiguracao(rs.rows[0][2].toDouble());
    FServicoIdRecurso = rs.rows[0][0].toInt();
    FServico = rs.rows[0][1].toString();
    FServicoHost = FHost + FServico;
    return true;
}

namespace {
net::HttpClient& prepara(net::HttpClient& http, const QString& token) {
    net::TlsSettings tls;
    tls.caBundlePath = korva::setting("net/caBundle", QString()).toString();
    http.setTls(tls);
    http.setConnectTimeout(30000);
    http.setTimeout(60000);
    if (!token.isEmpty()) http.setHeader("X-Token", token);
    return http;
}
QString erroComoJson(const QString& mensagem) {
    net::Json j;
    j["status"] = "error";
    j["message"] = mensagem.toStdString();
    return net::jsonText(j);
}
}  // namespace

QString tNicePlanetAPI::executarRequisicao(const QString& endereco, const QString& corpo, tMetodo metodo, const QString& token) {
    try {
        net::HttpClient http;
        prepara(http, token);
        http.setHeader("Content-Type", "application/json");
        net::Body body{corpo.toUtf8(), "application/json"};
        const net::Method m = metodo == tMetodo::GET ? net::Method::Get : metodo == tMetodo::PUT ? net::Method::Put : net::Method::Post;
        return QString::fromUtf8(http.send(m, endereco, metodo == tMetodo::GET ? net::Body{} : body).body);
    } catch (const std::exception& e) {
        return erroComoJson(QString::fromUtf8(e.what()));
    }
}

QString tNicePlanetAPI::executarRequisicaoMultipart(const QString& endereco, const QString& corpo, const QString& arquivo,
                                                   const QString& token) {
    try {
        const net::Json j = leJson(corpo);
        if (!j.is_object()) throw Falha("JSON de Envio está vazio.");
        net::FieldList campos;
        for (const auto& [nome, valor] : j.items())
            if (QString::fromStdString(nome).compare("file", Qt::CaseInsensitive) != 0)
                campos.append({QString::fromStdString(nome), net::jsonValueText(valor)});
        QFile f(arquivo);
        net::HttpClient http;
        prepara(http, token);
        net::Body body;
        if (!arquivo.isEmpty() && f.open(QIODevice::ReadOnly))
            body = net::multipartBody(campos, QFileInfo(arquivo).fileName(), f.readAll(),
                                      QMimeDatabase().mimeTypeForFile(arquivo).name().toUtf8());
        else
            body = net::multipartBody(campos);  // a file that cannot be read is left out
        return QString::fromUtf8(http.send(net::Method::Post, endereco, body).body);
    } catch (const std::exception& e) {
        return erroComoJson(QString::fromUtf8(e.what()));
    }
}

void tNicePlanetAPI::gravarLog(const QString& chave, const QString& identificador, const TResultado& e) {
    if (FServicoIdRecurso == 0) return;
    FDataBase.execute("INSERT INTO KORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR, "
                      "CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO) VALUES "
                      "(KORVA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :R, SYSDATE, SUBSTR(:I, 1, 200), SUBSTR(:C, 1, 100), :S, :E, :T, :M, 0)",
                      {{"R", FServicoIdRecurso},
                       {"I", identificador},
                       {"C", chave},
                       {"S", e.situacaoIntegracao},
                       {"E", mascarado(e.jsonEnvio)},
                       {"T", mascarado(e.jsonRetorno)},
                       {"M", e.mensagemRetorno}});
}

TAutenticacaoMonitoramento tNicePlanetAPI::autenticacao(const QString& chave, const QString& prefixo) {
    TAutenticacaoMonitoramento a;
    buscarRecurso("autenticacao");
    net::Json pedido;
    pedido["email"] = FUsuario.toStdString();
    pedido["senha"] = FSenha.toStdString();
    pedido["dominio"] = FDominio.toStdString();
    const QString envio = net::jsonText(pedido);
    const QString retorno = executarRequisicao(FServicoHost, envio, tMetodo::POST, {});
    const net::Json r = leJson(retorno);
    if (!r.is_object()) throw Falha("Resposta inválida da autenticação: " + retorno.left(200));
    TResultado log;
    log.jsonEnvio = envio;
    log.jsonRetorno = retorno;
    if (r.contains("X-Token")) {
        a.status = "Autenticado";
        a.token = texto(r, "X-Token");
        log.situacaoIntegracao = kExecutada;
    } else {
        a.smessage = texto(r, "message");
        log.situacaoIntegracao = kFalhaExecucao;
        log.mensagemRetorno = a.smessage;
    }
    a.jsonEnviado = mascarado(envio);
    a.jsonRetorno = mascarado(retorno);
    gravarLog(prefixo + " " + chave, prefixo + " - " + chave, log);
    return a;
}

TPecuarista tNicePlanetAPI::listarPecuarista(const QString& cpf, const QString& ordem) {
    TPecuarista p;
    if (cpf.isEmpty()) {
        p.status = "CPF não Informado";
        return p;
    }
    const TAutenticacaoMonitoramento a = autenticacao(ordem, "OC");
    if (a.token.isEmpty()) {
        p.status = a.smessage;
        return p;
    }
    buscarRecurso("pecuarista");
    net::Json pedido;
    pedido["cpf"] = cpf.toStdString();
    TResultado log;
    log.jsonEnvio = net::jsonText(pedido);
    log.jsonRetorno = executarRequisicao(FServicoHost, log.jsonEnvio, tMetodo::POST, a.token);
    const net::Json r = leJson(log.jsonRetorno);
    if (log.jsonRetorno.trimmed().compare("FALSE", Qt::CaseInsensitive) == 0) {
        log.situacaoIntegracao = kFalhaExecucao;
        log.mensagemRetorno = "Pecuarista não localizado!";
    } else if (r.is_array() && !r.empty()) {
        p.idPecuarista = texto(r[0], "id");
        p.status = texto(r[0], "status");
        log.situacaoIntegracao = kExecutada;
    } else {
        p.status = "Listar Pecuarista - " + texto(r, "message") + " - CPF: " + cpf;
        log.situacaoIntegracao = kFalhaExecucao;
        log.mensagemRetorno = p.status;
    }
    gravarLog("OC " + ordem, "Ordem Compra Gado - " + ordem, log);
    return p;
}

TPropriedade tNicePlanetAPI::listarPropriedade(const QString& car, const QString& ordem, const QString& tokenDado) {
    TPropriedade p;
    QString token = tokenDado;
    if (token.isEmpty()) {
        const TAutenticacaoMonitoramento a = autenticacao(ordem, "OC");
        if (a.token.isEmpty()) {
            p.status = a.smessage;
            return p;
        }
        token = a.token;
    }
    buscarRecurso("propriedade");
    net::Json pedido;
    pedido["car"] = car.toStdString();
    p.jsonEnvio = net::jsonText(pedido);
    p.jsonRetorno = executarRequisicao(FServicoHost, p.jsonEnvio, tMetodo::POST, token);
    if (p.jsonRetorno.trimmed().compare("FALSE", Qt::CaseInsensitive) == 0)
        throw Falha("Propriedade não encontrada para o car " + car + "! Por forvor verifique");
    const net::Json r = leJson(p.jsonRetorno);
    if (r.is_array() && !r.empty()) {
        p.idPropriedade = texto(r[0], "id");
        p.status = texto(r[0], "status");
    }
    TResultado log;
    log.jsonEnvio = p.jsonEnvio;
    log.jsonRetorno = p.jsonRetorno;
    log.situacaoIntegracao = kExecutada;
    gravarLog("OC " + ordem, "Ordem Compra Gado - " + ordem, log);
    const QString cpf = FDataBase
                            .scalar("SELECT MAX(CASE WHEN LENGTH(NVL(P.CPF_CNPJ, E.CPF_CNPJ)) > 14 THEN KORVA.FORMATA_CNPJ(KORVA.SO_NUMERO(NVL(P.CPF_CNPJ, "
                                    "E.CPF_CNPJ))) ELSE KORVA.FORMATA_CPF(NVL(P.CPF_CNPJ, E.CPF_CNPJ)) END) FROM "
                                    "KORVA_PEC.PROPRIEDADE_RURAL R, KORVA_PEC.PECUARISTA P, "
                                    "KORVA_VEN.ENTIDADE E, KORVA_PEC.ORDEM_COMPRA_GADO O WHERE R.NUMERO_CAR = :C "
                                    "AND P.ID_ENTIDADE = R.ID_ENTIDADE AND E.ID_ENTIDADE = R.ID_ENTIDADE "
                                    "AND O.ID_ORDEM_COMPRA_GADO = :O AND O.ID_ENTIDADE_PROPRIETARIO = R.ID_ENTIDADE",
                                    {{"C", car}, {"O", ordem}})
                            .toString();
    p.pecuarista = listarPecuarista(cpf, ordem);
    if (p.pecuarista.idPecuarista.isEmpty() && !p.idPropriedade.isEmpty()) {
        buscarRecurso("vinculos");
        FServicoHost += "/" + p.idPropriedade;
        TResultado v;
        v.jsonEnvio = "/" + p.idPropriedade;
        v.jsonRetorno = executarRequisicao(FServicoHost, {}, tMetodo::GET, token);
        const net::Json l = leJson(v.jsonRetorno);
        if (l.is_array())
            for (const auto& e : l)
                if (texto(e, "propriedade") == p.idPropriedade) {
                    p.pecuarista.idPecuarista = texto(e, "pecuarista");
                    break;
                }
        v.situacaoIntegracao = v.jsonRetorno.isEmpty() ? kFalhaExecucao : kExecutada;
        gravarLog("OC " + ordem, "Ordem Compra Gado - " + ordem, v);
    }
    return p;
}

TPecuarista tNicePlanetAPI::listarPecuaristaOffline(const QString& ordem, const QString& propriedade) {
    TPecuarista p;
    p.idPecuarista = FDataBase
                         .scalar("SELECT COALESCE((SELECT MAX(P.ID_INTEGRACAO) FROM KORVA_PEC.PECUARISTA P, KORVA_PEC.ORDEM_COMPRA_GADO O "
                                 " WHERE O.ID_ORDEM_COMPRA_GADO = :O AND P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO), "
                                 "(SELECT MAX(P.ID_INTEGRACAO) FROM KORVA_PEC.PECUARISTA P, KORVA_PEC.PROPRIEDADE_RURAL R "
                                 " WHERE R.ID_PROPRIEDADE_RURAL = :R AND P.ID_ENTIDADE = R.ID_ENTIDADE)) FROM DUAL",
                                 {{"O", ordem}, {"R", propriedade}})
                         .toString();
    if (p.idPecuarista.isEmpty()) p.status = "Pecuarista não encontrado para este domínio!";
    return p;
}

TPropriedade tNicePlanetAPI::listarPropriedadeOffline(const QString& ordem, const QString& propriedade) {
    // Only the local codes are read: no online look-up with an empty CAR. The farm asked about comes first,
    // so that a request for the receiving farm is filed under that farm and not under the order's own.
    TPropriedade p;
    const db::ResultSet rs = FDataBase.select(
        "SELECT R.CODIGO_FAZENDA_INTEGRACAO, R.ID_INTEGRACAO_VINCULO FROM KORVA_PEC.PROPRIEDADE_RURAL R WHERE "
        "R.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL AND (R.ID_PROPRIEDADE_RURAL = (SELECT ID_PROPRIEDADE_RURAL FROM "
        "KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O) OR R.ID_PROPRIEDADE_RURAL = :R) "
        "ORDER BY CASE WHEN R.ID_PROPRIEDADE_RURAL = :R THEN 0 ELSE 1 END",
        {{"O", ordem}, {"R", propriedade}});
    if (rs.rows.isEmpty()) {
        p.status = "Propriedade Rural não encontrado para este domínio!";
    } else {
        p.idPropriedade = rs.rows[0][0].toString();
        p.idVinculo = rs.rows[0][1].toString();
    }
    p.pecuarista = listarPecuaristaOffline(ordem, propriedade);
    return p;
}

TMonitoramento tNicePlanetAPI::obterMonitoramento(const QString& car, const QString& unidade, const QString& ordem,
                                                  const QString& idSolicitacao, bool exibirMensagem, const QString& prioridade,
                                                  const QString& observacao, const QString& propriedade) {
    TMonitoramento m;
    TResultado log;
    const bool nova = idSolicitacao.isEmpty();
    try {
        if (car.trimmed().isEmpty()) throw Falha("Monitoramento Propriedade Rural - CAR não Informado");
        const TAutenticacaoMonitoramento a = autenticacao(ordem, "OC");
        if (a.token.isEmpty()) {
            log.jsonEnvio = a.jsonEnviado;
            log.jsonRetorno = a.jsonRetorno;
            throw Falha(a.smessage);
        }
        if (nova) {
            const TPropriedade p = listarPropriedadeOffline(ordem, propriedade);
            if (p.idPropriedade.isEmpty()) throw Falha(p.status);
            if (p.pecuarista.idPecuarista.isEmpty()) throw Falha("Vínculo não localizado para a propriedade CAR " + car);
            buscarRecurso("solicitacao");
            net::Json pedido;
            pedido["pecuarista"] = p.pecuarista.idPecuarista.toStdString();
            pedido["propriedade"] = p.idPropriedade.toStdString();
            pedido["unidade_origem"] = unidade.toStdString();
            pedido["prioridade"] = prioridade.toStdString();
            pedido["observacoes"] = observacao.toStdString();
            log.jsonEnvio = net::jsonText(pedido);
            log.jsonRetorno = executarRequisicao(FServicoHost, log.jsonEnvio, tMetodo::POST, a.token);
            const net::Json r = leJson(log.jsonRetorno);
            if (!r.is_object()) throw Falha("Resposta inválida do serviço de monitoramento.");
            if (verdadeiro(r, "error") || texto(r, "status") == "error") {
                const auto dados = r.find("dados");
                if (dados == r.end() || !dados->is_array() || dados->empty()) {
                    m.smessage = texto(r, "message");
                    throw Falha(m.smessage);
                }
                const net::Json& d = (*dados)[0];
                m.status_solicitacao = texto(d, "status_solicitacao");
                m.idSolicitacao = texto(d, "idSolicitacao");
                m.data_solicitacao = converterDataHora(texto(d, "dataSolicitacao"));
                m.data_conclusao = converterDataHora(texto(d, "dataConclusao"));
                m.status_servico = texto(r, "status");
            } else {
                m.status_solicitacao = texto(r, "status_solicitacao");
                m.idSolicitacao = texto(r, "insert_id");
                m.data_solicitacao = converterDataHora(texto(r, "data_solicitacao"));
                m.data_conclusao = converterDataHora(texto(r, "data_conclusao"));
                m.status_servico = texto(r, "status");
            }
        } else {
            buscarRecurso("solicitacao_consulta");
            const QString consulta = executarRequisicao(FServicoHost + "/" + idSolicitacao, {}, tMetodo::GET, a.token);
            const net::Json c = leJson(consulta);
            if (c.is_object() && texto(c, "status") == "error") throw Falha(texto(c, "message"));
            if (c.is_array() && !c.empty()) {
                m.status_servico = texto(c[0], "status");
                m.status_solicitacao = texto(c[0], "status_solicitacao");
                m.parecer = texto(c[0], "parecer");
                m.data_conclusao = converterDataHora(texto(c[0], "data_conclusao"));
            }
            m.idSolicitacao = idSolicitacao;
            TResultado lc;
            lc.jsonEnvio = "idSolicitacao: " + idSolicitacao;
            lc.jsonRetorno = consulta;
            lc.mensagemRetorno = kSucesso;
            lc.situacaoIntegracao = kExecutada;
            gravarLog("idSolicitacao: " + idSolicitacao, "Ordem Compra Gado - " + ordem, lc);

            buscarRecurso("monitoramento");
            log.jsonEnvio = "idSolicitacao: " + idSolicitacao;
            log.jsonRetorno = executarRequisicao(FServicoHost + "/" + idSolicitacao, {}, tMetodo::GET, a.token);
            const net::Json l = leJson(log.jsonRetorno);
            if (l.is_object() && texto(l, "status") == "error") throw Falha(texto(l, "message"));
            if (!l.is_array() || l.empty()) {
                m.status_monitoramento = "0";
                if (m.status_solicitacao == "3" && !m.parecer.isEmpty()) throw Falha(m.parecer);
                throw Falha("Monitoramento não localizado!");
            }
            const net::Json& e = l[0];
            m.status_monitoramento = texto(e, "situacao");
            m.monitoramento = texto(e, "id");
            m.bioma = texto(e, "biomas");
            m.latitude = texto(e, "latitude");
            m.longitude = texto(e, "longitude");
            m.coordenadas_alteradas = texto(e, "coordenadas_alteradas");
            m.tipo_monitoramento = texto(e, "tipo_monitoramento");
            m.data_monitoramento = converterDataHora(texto(e, "data_monitoramento"));
            m.analista = texto(e, "analista");
            m.anotacoes = texto(e, "anotacoes");
            m.status = texto(e, "status");
            m.latitudeDecimal = texto(e, "latitudeDecimal");
            m.longitudeDecimal = texto(e, "longitudeDecimal");
            m.id_smba = texto(e, "id_smba");
            m.nao_teve_comercializacao = texto(e, "nao_teve_comercializacao");
            m.data_cadastro_partida = converterDataHora(texto(e, "data_cadastro_partida"));
            m.user_alteracao_partida = texto(e, "user_alteracao_partida");
            m.blockChainHash = texto(e, "blockChainHash");
            m.analise_cartografica_complemento = texto(e, "analise_cartografica_complemento");
            m.analise_cartografica_parecer = texto(e, "analise_cartografica_parecer");
            m.pdf = texto(e, "PDF").remove('\\');
            if (e.is_object() && e.contains("parecer")) m.parecer = texto(e, "parecer");
            m.status_monitoramento_descricao = descricaoMonitoramento(m.status_monitoramento);
        }
        if (m.status_solicitacao.isEmpty()) m.status_solicitacao = "0";
        m.status_solicitacao_descricao = descricaoSolicitacao(m.status_solicitacao);
        log.situacaoIntegracao = kExecutada;
        log.mensagemRetorno = kSucesso;
        if (exibirMensagem) ui::showMessage(kSucesso, ui::MessageKind::Information);
    } catch (const std::exception& e) {
        const QString erro = QString::fromUtf8(e.what());
        m.status_servico = erro;
        m.status_monitoramento = "0";
        m.smessage = erro;
        if (nova) m.status_solicitacao = "3";
        m.status_solicitacao_descricao = descricaoSolicitacao(m.status_solicitacao);
        log.situacaoIntegracao = kFalha;
        log.mensagemRetorno = erro;
        if (exibirMensagem) ui::showMessage(erro, ui::MessageKind::Warning);
    }
    gravarLog(m.idSolicitacao.isEmpty() ? "OC " + ordem : "idSolicitacao: " + idSolicitacao, "Ordem Compra Gado - " + ordem, log);
    return m;
}

struct tNicePlanetAPI::Operacao {
    const char* prefixo;
    const char* recurso;
    tMetodo metodo;
    bool multipart;
    bool altera;
    const char* campoId;  // member of "dados" or of the reply holding the id
    const char* rotulo;
    bool cortaResposta = false;  // the reply is read up to its last "}"
    // The reply's "dados" names an existing record (read instead of the first level, also under "error");
    // notes and guides read only the first level, so an error there is always a failure.
    bool leDados = true;
};

tNicePlanetAPI::ResultadoOperacao tNicePlanetAPI::operacao(const Operacao& op, const QString& id, const QString& jsonEnvio,
                                                           const QString& arquivo, QString& jsonRetorno) {
    ResultadoOperacao r;
    TResultado log;
    log.jsonEnvio = jsonEnvio;
    jsonRetorno.clear();
    try {
        if (jsonEnvio.trimmed().isEmpty()) throw Falha("JSON de Envio está vazio.");
        if (op.altera) r.id = id;
        const TAutenticacaoMonitoramento a = autenticacao(id, op.prefixo);
        if (a.token.isEmpty()) {
            log.jsonEnvio = a.jsonEnviado;
            jsonRetorno = a.jsonRetorno;
            throw Falha(a.smessage);
        }
        if (!id.isEmpty()) {
            buscarRecurso(op.recurso);
            jsonRetorno = op.multipart ? executarRequisicaoMultipart(FServicoHost, jsonEnvio, arquivo, a.token)
                                       : executarRequisicao(FServicoHost, jsonEnvio, op.metodo, a.token);
            const net::Json j = leJson(op.cortaResposta ? jsonRetorno.left(jsonRetorno.lastIndexOf('}') + 1) : jsonRetorno);
            if (!j.is_object()) throw Falha("Resposta inválida do serviço.");
            const auto dados = j.find("dados");
            const bool temDados = op.leDados && dados != j.end() && dados->is_array() && !dados->empty();
            const bool erro = verdadeiro(j, "error") || texto(j, "status") == "error";
            if (erro && !(temDados && !op.altera && !op.multipart)) throw Falha(texto(j, "message"));
            if (!op.altera) {
                const net::Json& base = temDados ? (*dados)[0] : j;
                r.id = temDados && !op.multipart ? texto(base, op.campoId) : texto(base, "insert_id");
                r.status = texto(base, "status");
                r.url = texto(base, "url").remove('\\');
            }
        }
        log.situacaoIntegracao = kExecutada;
        log.mensagemRetorno = kSucesso;
    } catch (const std::exception& e) {
        const QString erro = QString::fromUtf8(e.what());
        r.id.clear();
        r.status = erro;
        log.situacaoIntegracao = kFalha;
        log.mensagemRetorno = erro;
        if (jsonRetorno.isEmpty()) jsonRetorno = jsonErro(erro);
    }
    log.jsonRetorno = jsonRetorno;
    gravarLog(QString(op.prefixo) + " " + id, QString(op.rotulo) + " - " + id, log);
    return r;
}

TPecuarista tNicePlanetAPI::inserirPecuarista(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r =
        operacao({"PEC", "pecuarista_novo", tMetodo::POST, false, false, "id", "Pecuarista"}, id, jsonEnvio, {}, jsonRetorno);
    return {r.id, r.status};
}

TPecuarista tNicePlanetAPI::alterarPecuarista(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r =
        operacao({"PEC", "pecuarista_editar", tMetodo::PUT, false, true, "id", "Pecuarista"}, id, jsonEnvio, {}, jsonRetorno);
    return {r.id, r.status};
}

TArquivo tNicePlanetAPI::inserirArquivoPecuarista(const QString& id, const QString& jsonEnvio, const QString& arquivo,
                                                  QString& jsonRetorno) {
    const ResultadoOperacao r = operacao({"APC", "pecuarista_files_novo", tMetodo::POST, true, false, "insert_id", "Arquivo Pecuarista"},
                                         id, jsonEnvio, arquivo, jsonRetorno);
    return {r.id, r.url, r.status};
}

TArquivo tNicePlanetAPI::inserirArquivoPropriedade(const QString& id, const QString& jsonEnvio, const QString& arquivo,
                                                   QString& jsonRetorno) {
    const ResultadoOperacao r = operacao(
        {"APR", "propriedade_files_novo", tMetodo::POST, true, false, "insert_id", "Arquivo Propriedade"}, id, jsonEnvio, arquivo,
        jsonRetorno);
    return {r.id, r.url, r.status};
}

TArquivo tNicePlanetAPI::alterarArquivoPecuarista(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r = operacao({"APC", "pecuarista_files_editar", tMetodo::PUT, false, true, "id", "Arquivo Pecuarista"}, id,
                                         jsonEnvio, {}, jsonRetorno);
    return {r.id, r.url, r.status};
}

TArquivo tNicePlanetAPI::alterarArquivoPropriedade(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r = operacao(
        {"APR", "propriedade_files_editar", tMetodo::PUT, false, true, "id", "Arquivo Proprietario"}, id, jsonEnvio, {}, jsonRetorno);
    return {r.id, r.url, r.status};
}

TPropriedade tNicePlanetAPI::inserirPropriedade(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r = operacao({"PRO", "propriedade_nova", tMetodo::POST, false, false, "idPropriedade", "Propriedade"}, id,
                                         jsonEnvio, {}, jsonRetorno);
    TPropriedade p;
    p.idPropriedade = r.id;
    p.status = r.status;
    return p;
}

TPropriedade tNicePlanetAPI::alterarPropriedade(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r =
        operacao({"PRO", "propriedade_editar", tMetodo::PUT, false, true, "id", "Propriedade"}, id, jsonEnvio, {}, jsonRetorno);
    TPropriedade p;
    p.idPropriedade = r.id;
    p.status = r.status;
    return p;
}

TVinculo tNicePlanetAPI::inserirVinculo(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r =
        operacao({"VCL", "vinculo_novo", tMetodo::POST, false, false, "id", "Vinculo"}, id, jsonEnvio, {}, jsonRetorno);
    return {r.id, r.status};
}

TVinculo tNicePlanetAPI::alterarVinculo(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r =
        operacao({"VCL", "vinculo_editar", tMetodo::PUT, false, true, "id", "Vinculo"}, id, jsonEnvio, {}, jsonRetorno);
    return {r.id, r.status};
}

TNFe tNicePlanetAPI::inserirNFe(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r =
        operacao({"NFe", "nfe_nova", tMetodo::POST, false, false, "insert_id", "NFe", true, false}, id, jsonEnvio, {}, jsonRetorno);
    return {r.id, r.status};
}

TNFe tNicePlanetAPI::alterarNFe(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r =
        operacao({"NFe", "nfe_editar", tMetodo::PUT, false, true, "id", "NFe", true, false}, id, jsonEnvio, {}, jsonRetorno);
    return {r.id, r.status};
}

TGTA tNicePlanetAPI::inserirGTA(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    const ResultadoOperacao r =
        operacao({"GTA", "gta_nova", tMetodo::POST, false, false, "insert_id", "GTA", true, false}, id, jsonEnvio, {}, jsonRetorno);
    return {r.id, r.status};
}
