// The frame every REST operation of the trip-monitoring console follows, and the services they share:
// the token exchange, the checks before an action, the HTTP status check, the progress log, the
// integration log row and the reading of reply fields.
#include <QSet>
#include <QUrl>

#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/net/body.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"

namespace {

// The token is valid this long after it was issued.
constexpr int kValidadeTokenMinutos = 120;
constexpr int kLimiteRetorno = 2000;
constexpr int kTimeoutMs = 30000;

bool vazio(const db::Field& f) { return f.isNull() || f.asString().isEmpty(); }

// The sequences the console draws keys from. A name from anywhere else never reaches the SQL.
const QSet<QString>& sequenciasConhecidas() {
    static const QSet<QString> nomes = {"KORVA_MAT.SQ_INTEGRACAO_LOG", "KORVA_VEN.SQ_PEDIDO_INTEGRACAO",
                                           "KORVA_VEN.SQ_ROMANEIO", "KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR",
                                           "KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO",
                                           "KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON"};
    return nomes;
}

QString palavraOperacao(int operacao) {
    switch (operacao) {
        case 0: return "INCLUSÃO";
        case 1: return "ALTERAÇÃO";
        case 2: return "CONSULTA";
        case 3: return "EXCLUSÃO";
        case 4: return "PATCH";
        default: return {};
    }
}

QString situacaoPorStatus(int status) {
    if (status >= 200 && status <= 299) return "Integração Concluida";
    if (status >= 300 && status <= 414) return "Integração Pendente (Cliente)";
    if (status >= 500 && status <= 511) return "Integração Pendente (Servidor)";
    if (status == 999) return "Integração Pendente (Falha)";
    return "ERRO DESCONHECIDO";
}

// A text with a secret value replaced, for the log.
QString semSegredo(QString texto, const QString& segredo) {
    if (!segredo.isEmpty()) texto.replace(segredo, "***");
    return texto;
}

bool ehRecursoToken(const QString& recurso) { return recurso.compare("Authenticate", Qt::CaseInsensitive) == 0; }

}  // namespace

// --- Frame steps ---

void TF_IntegracaoMonitoramentoViagens::falhaLocal(const QString& recurso, const QString& identificador,
                                                   const QString& linha) {
    vStatusCode = 999;
    vRecurso = recurso;
    vJsonEnvio.clear();
    vIdentificador = identificador;
    exibirLog(linha, corVermelha());
}

bool TF_IntegracaoMonitoramentoViagens::abreRecurso(double idApi, const QString& recurso, const QString& nome,
                                                    bool registraFalta) {
    Q_ParametrosIntegracao->close();
    Q_ParametrosIntegracao->paramByName("NOME_RECURSO").setValue(recurso);
    Q_ParametrosIntegracao->paramByName("ID_INTEGRACAO_API").setValue(idApi);
    Q_ParametrosIntegracao->open();
    if (Q_ParametrosIntegracao->isEmpty() || vazio(Q_ParametrosIntegracao->fieldByName("USUARIO")) ||
        vazio(Q_ParametrosIntegracao->fieldByName("SENHA"))) {
        falhaLocal(nome, "Autenticação Pendente", "Atenção, recurso login não parametrizado no Console de Integração");
        return false;
    }
    if (Q_ParametrosIntegracao->fieldByName("NOME_RECURSO").asString() != recurso.toUpper()) {
        const QString linha = "Atenção, recurso " + recurso + " não parametrizado na API " + QString::number(idApi) +
                              ", verifique no console de Integração.";
        if (!registraFalta) {
            vStatusCode = 999;
            vRecurso = nome;
            vJsonEnvio.clear();
            vIdentificador = "Recurso Pendente";
            throw std::runtime_error(linha.toStdString());
        }
        falhaLocal(nome, "Recurso Pendente", linha);
        return false;
    }
    return true;
}

QString TF_IntegracaoMonitoramentoViagens::recursoCom(const QString& valor) const {
    return Q_ParametrosIntegracao->fieldByName("RECURSO").asString() + QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

QString TF_IntegracaoMonitoramentoViagens::recursoSubstituindo(const QString& marcador, const QString& valor) const {
    QString url = Q_ParametrosIntegracao->fieldByName("RECURSO").asString();
    return url.replace(marcador, QString::fromLatin1(QUrl::toPercentEncoding(valor)));
}

RespostaRest TF_IntegracaoMonitoramentoViagens::enviaRest(net::Method metodo, const QString& endereco,
                                                          const QString& corpo, bool trafegus) {
    restClient->reset();
    restClient->setTimeout(kTimeoutMs);
    restClient->setHeader("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
    restClient->setHeader("Accept-Charset", "UTF-8, *;q=0.8");
    if (basica_) restClient->setBasicAuth(basicUsuario_, basicSenha_);
    if (trafegus)
        restClient->setHeader("X-App-Trafegus", korva::setting("monitoramento/trafegus/aplicacao").toString());
    RespostaRest r;
    try {
        const net::HttpResponse resposta =
            restClient->send(metodo, endereco, net::Body{corpo.toUtf8(), "application/json"});
        r.status = resposta.status;
        r.texto = resposta.text();
    } catch (const net::HttpError& e) {
        if (e.kind() != net::HttpError::Kind::Status) {
            vStatusCode = 0;
            throw std::runtime_error(e.what());
        }
        r.status = e.status();
        r.texto = e.bodyText();
    }
    try {
        net::Json j = net::parseJson(r.texto);
        if (j.is_object()) r.json = std::move(j);
    } catch (const std::exception&) {
        // Not JSON: the operations read it as a reply without fields.
    }
    return r;
}

// --- Shared services ---

bool TF_IntegracaoMonitoramentoViagens::Autenticacao(double AIdAPI, const QString& ARecurso) {
    exibirLog("Executando Autenticação", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "Authenticate")) vErro = true;
    if (vErro) ui::silentAbort();
    const QString usuario = Q_ParametrosIntegracao->fieldByName("USUARIO").asString();
    const QString senha = Q_ParametrosIntegracao->fieldByName("SENHA").asString();
    if (layout_ == "T") {
        basica_ = true;
        basicUsuario_ = usuario;
        basicSenha_ = senha;
        return true;
    }
    if (layout_ == "A") return true;
    basica_ = false;
    bool resultado = true;
    Q_ValidaToken->close();
    Q_ValidaToken->paramByName("NOME_RECURSO").setValue(ARecurso);
    Q_ValidaToken->paramByName("ID_INTEGRACAO_API").setValue(AIdAPI);
    Q_ValidaToken->open();
    const QString guardado = Q_ValidaToken->fieldByName("TOKEN").asString();
    const db::Field& ponteiro = Q_ValidaToken->fieldByName("PONTEIRO");
    // Compared at whole seconds: the stored time is read back from its day fraction.
    const QDateTime agora = relogio().addMSecs(-relogio().time().msec());
    bool valido = false;
    if (!guardado.isEmpty() && !ponteiro.isNull()) {
        QDateTime validade = ponteiro.asDateTime().addSecs(kValidadeTokenMinutos * 60);
        validade = validade.addMSecs(validade.time().msec() >= 500 ? 1000 - validade.time().msec() : -validade.time().msec());
        valido = agora <= validade;
    }
    if (valido) {
        accessToken = guardado;
    } else {
        const QString url = Q_ParametrosIntegracao->fieldByName("RECURSO").asString();
        QString envioLog;
        net::Body corpo;
        if (layout_ == "X") {
            corpo = net::formBody({{"password", senha}, {"username", usuario}, {"grant_type", "password"}});
            envioLog = "{}";
        } else {
            net::Json pedido = net::Json::object();
            pedido["operationCode"] = Q_ParametrosIntegracao->fieldByName("OPERADOR").asString().toStdString();
            pedido["userCode"] = usuario.toStdString();
            pedido["uuid"] = senha.toStdString();
            corpo = net::jsonBody(pedido);
            pedido["uuid"] = "***";
            envioLog = net::jsonText(pedido);
        }
        RespostaRest r;
        QString novo;
        try {
            restClient->reset();
            restClient->setTimeout(kTimeoutMs);
            try {
                const net::HttpResponse resposta = restClient->send(net::Method::Post, url, corpo);
                r.status = resposta.status;
                r.texto = resposta.text();
            } catch (const net::HttpError& e) {
                if (e.kind() != net::HttpError::Kind::Status) throw std::runtime_error(e.what());
                r.status = e.status();
                r.texto = e.bodyText();
            }
            const net::Json j = net::parseJson(r.texto);
            const char* campo = layout_ == "X" ? "access_token" : "token";
            if (!j.is_object() || !j.contains(campo) || !j[campo].is_string() || j[campo].get<std::string>().empty())
                throw std::runtime_error("token");
            novo = QString::fromStdString(j[campo].get<std::string>());
            db::defaultDatabase()->connection().execute(
                "UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = :TOKEN WHERE ID_INTEGRACAO_API = :API",
                {{"TOKEN", novo}, {"API", AIdAPI}});
            accessToken = novo;
            registraLog(ARecurso, 0, "Atualização Token", semSegredo(r.texto, novo), envioLog, romaneioTexto(), r.status,
                        AIdAPI, true);
        } catch (const std::exception&) {
            vStatusCode = r.status;
            vRecurso = "Authenticate";
            vJsonEnvio = envioLog;
            vIdentificador = "Validação Token Pendente";
            exibirLog("Erro ao executar " + semSegredo(r.texto, novo), corVermelha());
            vErro = true;
            resultado = false;
            registraLog(ARecurso, 0, "Atualização Token Falha", semSegredo(r.texto, novo), envioLog, romaneioTexto(), 999,
                        AIdAPI, false);
        }
    }
    restClient->setBearerToken(accessToken);
    return resultado;
}

bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(const QString& AIntegracao, double AIdAPI) {
    Q_UNUSED(AIdAPI);
    Q_ValidaStatusRomaneio->close();
    Q_ValidaStatusRomaneio->paramByName("CODIGO_EMPRESA").setValue(vCodigoEmpresa);
    Q_ValidaStatusRomaneio->paramByName("SEQUENCIAL_ROMANEIO").setValue(vSequencialRomaneio);
    Q_ValidaStatusRomaneio->open();
    const QString status = Q_ValidaStatusRomaneio->fieldByName("STATUS_MONITORAMENTO").asString();
    const QString romaneio = romaneioTexto();
    bool resultado = true;
    auto falha = [&](const QString& recurso, const QString& identificador, const QString& linha, bool comRecurso = true) {
        vStatusCode = 999;
        if (comRecurso) vRecurso = recurso;
        vJsonEnvio.clear();
        vIdentificador = identificador;
        exibirLog(linha, corVermelha());
        vErro = true;
        resultado = false;
    };
    const QString semApi =
        "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
        "Comerciais, aba Sistema Monitoramento";
    const bool P = AIntegracao == "P", T = AIntegracao == "T", X = AIntegracao == "X", A = AIntegracao == "A";
    const bool envia = actionButton == "Envia", resolve = actionButton == "Resolve", cancela = actionButton == "Cancela";
    auto semValor = [this](const char* coluna) { return vazio(Q_Parametros->fieldByName(coluna)); };
    if (P) {
        if (semValor("ID_API_CARGA_PATHFIND"))
            falha("Parametrização", "API não encontrada", semApi);
        else if (status != "3" && cancela)
            falha("Validação Romaneio ", "Viagem não liberada", "Atenção viagem não liberada!");
    }
    if (X && semValor("ID_API_RAVEX")) falha("Parametrização", "API não encontrada", semApi);
    if (T) {
        if (semValor("ID_API_CARGA_TRAFEGUS"))
            falha("Parametrização", "API não encontrada", semApi);
        else if (semValor("CODIGO_PGR_PADRAO"))
            falha("Parametrização", "Código PGR Padrão não encontrada",
                  "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. "
                  "Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento");
        if (status == "1" && envia)
            falha("Validação Romaneio Trafegus", romaneio, "Atenção Viagem Agendada, utilize a opção resolve!");
        if (status == "3" && cancela) falha("Validação Romaneio Trafegus", romaneio, "Atenção, Viagem Cancelada");
    }
    const QString validacao = P ? "Validação Romaneio Pathfind" : "Validação Romaneio Trafegus";
    if ((P || T || A) && status == "0" && resolve)
        falha(validacao, romaneio, "Atenção, viagem não enviada, utilize o botão Envia", !A);
    if ((P || T) && status == "3" && (envia || resolve))
        falha(validacao, romaneio, P ? "Viagem Liberada" : "Atenção Viagem Cancelada");
    if ((P || T) && status == "2" && envia)
        falha(validacao, romaneio, P ? "Viagem em Liberação, utilize a opção Resolve" : "Atenção Viagem Enviada!");
    if (P) {
        Q_ValidaRotaIdRomaneio->close();
        Q_ValidaRotaIdRomaneio->paramByName("SEQUENCIAL_ROMANEIO").setValue(vSequencialRomaneio);
        Q_ValidaRotaIdRomaneio->open();
        if (!Q_ValidaRotaIdRomaneio->isEmpty())
            falha("Validação Romaneio", "Pedido sem id de monitoramento",
                  "Atenção, pedido " + Q_ValidaRotaIdRomaneio->fieldByName("SEQUENCIAL_PEDIDO").asString() +
                      " não possui id de monitoramento informado ");
        if (resultado) {
            Q_ValidaRotaMonitoramentoPOI->close();
            Q_ValidaRotaMonitoramentoPOI->paramByName("SEQUENCIAL_ROMANEIO").setValue(vSequencialRomaneio);
            Q_ValidaRotaMonitoramentoPOI->open();
            if (Q_ValidaRotaMonitoramentoPOI->isEmpty())
                falha("Validação Romaneio", "Pedido sem poi de monitoramento",
                      "Atenção, pedido  não possui poi de monitoramento informado ");
        }
    }
    return resultado;
}

void TF_IntegracaoMonitoramentoViagens::verificarStatusHTTP(int status) {
    if (status == 404 || status == 400) throw std::runtime_error("Falha de Comunicação, verifique a URL no Cadastro de API");
    if (status == 403) throw std::runtime_error("Falha de Comunicação, verifique as regras de Acesso a Internet");
    if (status == 401) throw std::runtime_error("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    if (status >= 400 && status <= 499) throw std::runtime_error("Falha de Comunicação");
}

double TF_IntegracaoMonitoramentoViagens::Sequence(const QString& ANome_Sequence) {
    const QString nome = ANome_Sequence.trimmed();
    const QString erro = "Sequence " + nome + " não existe!";
    if (!sequenciasConhecidas().contains(nome.toUpper())) throw std::runtime_error(erro.toStdString());
    try {
        return db::defaultDatabase()->connection().scalar("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL").toDouble();
    } catch (const std::exception&) {
        throw std::runtime_error(erro.toStdString());
    }
}

void TF_IntegracaoMonitoramentoViagens::exibirLog(const QString& texto, const QColor& cor) {
    if (exibirNoConsoleDocumentos(texto, cor)) return;
    memoRetorno->addLine(texto, cor);
    memoRetorno->addLine(QString(), corPreta());
}

// --- The integration log ---

void TF_IntegracaoMonitoramentoViagens::gravarLogIntegracao(const QString& recurso, int operacao,
                                                            const QString& identificador, const QString& retorno,
                                                            const QString& envio, const QString& chave, int status,
                                                            double idApi) {
    // The token resource's pointer tells when its token was issued: only the issue moves it.
    registraLog(recurso, operacao, identificador, retorno, envio, chave, status, idApi, !ehRecursoToken(recurso));
}

void TF_IntegracaoMonitoramentoViagens::registraLog(const QString& recurso, int operacao, const QString& identificador,
                                                    const QString& retorno, const QString& envio, const QString& chave,
                                                    int status, double idApi, bool movePonteiro) {
    Q_ParametrosIntegracao->close();
    Q_ParametrosIntegracao->paramByName("NOME_RECURSO").setValue(recurso);
    Q_ParametrosIntegracao->paramByName("ID_INTEGRACAO_API").setValue(idApi);
    Q_ParametrosIntegracao->open();
    if (Q_ParametrosIntegracao->isEmpty()) return;
    const QVariant idRecurso = Q_ParametrosIntegracao->fieldByName("ID_INTEGRACAO_RECURSO").value();
    const QString palavra = palavraOperacao(operacao);
    db::Connection& c = db::defaultDatabase()->connection();
    c.execute("INSERT INTO KORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,\n"
              "       IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO)\n"
              "VALUES (:ID, :RECURSO, SYSDATE, :IDENTIFICADOR, :CHAVE, :SITUACAO, :ENVIO, :RETORNO, :MENSAGEM, :RESOLVE)",
              {{"ID", Sequence("korva_mat.sq_integracao_log")},
               {"RECURSO", idRecurso},
               {"IDENTIFICADOR", identificador.isEmpty() ? palavra : identificador + " " + palavra},
               {"CHAVE", chave},
               {"SITUACAO", situacaoPorStatus(status)},
               {"ENVIO", envio},
               {"RETORNO", retorno.left(kLimiteRetorno)},
               {"MENSAGEM", layout_ == "T" ? vMsgRetorno : retorno.left(kLimiteRetorno)},
               {"RESOLVE", status >= 200 && status <= 299 ? 0 : 1}});
    if (movePonteiro && recurso != "obterRotas")
        c.execute("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = SYSDATE WHERE ID_INTEGRACAO_RECURSO = :ID",
                  {{"ID", idRecurso}});
}

namespace {

// The pairs of an object in order: an object's value is searched at once, an array through its first
// element, which must be an object (an empty array or one of plain values ends the whole search empty);
// any other pair counts when its name matches and its value is not empty.
struct BuscaJson {
    const QString& nome;
    bool falhou = false;

    QString em(const net::Json& objeto) {
        for (auto it = objeto.begin(); it != objeto.end() && !falhou; ++it) {
            const net::Json& v = it.value();
            QString achado;
            if (v.is_object()) {
                achado = em(v);
            } else if (v.is_array()) {
                if (v.empty() || !v.front().is_object()) falhou = true;
                else achado = em(v.front());
            } else if (QString::fromStdString(it.key()).trimmed().compare(nome, Qt::CaseInsensitive) == 0) {
                achado = net::jsonValueText(v);
            }
            if (falhou) return {};
            if (!achado.isEmpty()) return achado;
        }
        return {};
    }
};

}  // namespace

QString TF_IntegracaoMonitoramentoViagens::getCamposJsonString(const QString& json, const QString& nome) {
    QString ascii = json;
    for (QChar& c : ascii)
        if (c.unicode() > 127) c = QLatin1Char('?');
    try {
        const net::Json j = net::parseJson(ascii.toLatin1());
        if (!j.is_object()) return {};
        const QString procurado = nome.trimmed();
        return BuscaJson{procurado}.em(j);
    } catch (const std::exception&) {
        return {};
    }
}
