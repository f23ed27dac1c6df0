#include "edoc/manager/cliente_manager.h"

#include "edoc/records/sat.h"

#include <QFile>
#include <QUrl>

#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/net/body.h"
#include "platform/net/url_encode.h"
#include "platform/ui/prompter.h"

namespace edoc::manager {

namespace {

const QString kPrefixo = QStringLiteral("/ManagerAPIWeb/");

// The company's NF-e parameters with the company and the financial parameters.
const char* const kSqlParametros =
    R"SQL(SELECT P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_PROTOCOLO, P.EDOC_GRUPO, P.EDOC_USUARIO,
       P.EDOC_SENHA, P.EDOC_DELIMITADOR, P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA,
       KORVA.SO_NUMERO(E.CGC) CNPJ, P.IMPRESSORAS_EDOC, P.VERSAO_CTE_MODAL,
       CASE WHEN E.UF IN ('AC', 'AL', 'AP', 'DF', 'ES', 'MG', 'PB', 'RJ', 'RN', 'RO', 'RR', 'RS', 'SC', 'SE', 'SP', 'TO')
            THEN 'SVC-AN' ELSE 'SVC-RS' END SVC,
       NVL(P.QTD_DIAS_NOTIFICACAO, 50) QTD_DIAS_NOTIFICACAO, E.CIDADE,
       NVL(F.ENVIAR_EMAIL_BOLETO, 0) ENVIAR_EMAIL_BOLETO, P.CODIGO_EMPRESA,
       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) IDENTIFICACAO_AMBIENTE_NFE,
       P.ID_CSRT_RESP_TECNICO, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH_RESP_TECNICO,
       NVL(P.ATIVA_CONTROLE_EPEC, 0) ATIVA_CONTROLE_EPEC, NVL(P.CONTROLE_EPEC_INTERVALO, 0) CONTROLE_EPEC_INTERVALO
  FROM KORVA_NFE.PARAMETROS P
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  LEFT JOIN KORVA_FIN.PARAMETROS F ON F.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

QString texto(db::Query& q, const char* campo) {
    db::Field& f = q.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString();
}

bool semQuebra(const QString& valor) { return !valor.contains(u'\r') && !valor.contains(u'\n'); }

}  // namespace

ErroManager::ErroManager(const QString& classe, const QString& texto)
    : std::runtime_error((classe + " " + texto).toStdString()), classe_(classe), texto_(texto) {}

ClienteManager::ClienteManager() : http_(std::make_unique<net::HttpClient>()) {}
ClienteManager::~ClienteManager() = default;

ParametrosManager ClienteManager::lerParametros(const QVariant& codigoEmpresa) {
    std::optional<ParametrosManager> p = buscarParametros(codigoEmpresa);
    if (!p)
        throw std::runtime_error("Parâmetros da NF-e não cadastrados para a empresa " +
                                 codigoEmpresa.toString().toStdString());
    return *p;
}

std::optional<ParametrosManager> ClienteManager::buscarParametros(const QVariant& codigoEmpresa) {
    db::Query q;
    q.setSql(QString::fromUtf8(kSqlParametros));
    q.paramByName("CODIGO_EMPRESA").setValue(codigoEmpresa);
    q.open();
    if (q.eof()) return std::nullopt;
    ParametrosManager p;
    p.codigoEmpresa = q.fieldByName("CODIGO_EMPRESA").value();
    p.host = texto(q, "EDOC_HOST");
    p.porta = q.fieldByName("EDOC_PORTA").value();
    p.protocolo = texto(q, "EDOC_PROTOCOLO");
    p.grupo = texto(q, "EDOC_GRUPO");
    p.usuario = texto(q, "EDOC_USUARIO");
    p.senha = texto(q, "EDOC_SENHA");
    p.delimitador = texto(q, "EDOC_DELIMITADOR");
    p.serieScan = texto(q, "EDOC_SERIE_SCAN");
    p.motivosContingencia = texto(q, "EDOC_MOTIVOS_CONTINGENCIA");
    p.cnpj = texto(q, "CNPJ");
    p.impressorasEdoc = texto(q, "IMPRESSORAS_EDOC");
    p.versaoCteModal = texto(q, "VERSAO_CTE_MODAL");
    p.svc = texto(q, "SVC");
    p.qtdDiasNotificacao = int(q.fieldByName("QTD_DIAS_NOTIFICACAO").asInteger());
    p.cidade = texto(q, "CIDADE");
    p.enviarEmailBoleto = int(q.fieldByName("ENVIAR_EMAIL_BOLETO").asInteger());
    p.identificacaoAmbienteNfe = int(q.fieldByName("IDENTIFICACAO_AMBIENTE_NFE").asInteger());
    p.idCsrtRespTecnico = texto(q, "ID_CSRT_RESP_TECNICO");
    p.enviaHashRespTecnico = int(q.fieldByName("ENVIA_HASH_RESP_TECNICO").asInteger());
    p.ativaControleEpec = int(q.fieldByName("ATIVA_CONTROLE_EPEC").asInteger());
    p.controleEpecIntervalo = int(q.fieldByName("CONTROLE_EPEC_INTERVALO").asInteger());
    return p;
}

void ClienteManager::limpar() {
    serverUrl_.clear();
    http_->reset();
}

void ClienteManager::configurar(const ParametrosManager& p, const QVariant& cnpj, bool exigeDelimitador) {
    try {
        const struct {
            const QString& valor;
            const char* mensagem;
        } obrigatorios[] = {
            {p.host, "Atenção! Host não configurado!"},
            {p.porta.isNull() ? QString() : p.porta.toString(), "Atenção! Porta não configurada!"},
            {p.grupo, "Atenção! Grupo não configurado!"},
            {p.usuario, "Atenção! Usuario não configurado!"},
            {p.senha, "Atenção! Senha não configurada!"},
            {p.delimitador, "Atenção! Delimitador não configurado!"},
        };
        for (const auto& o : obrigatorios)
            if (o.valor.isEmpty() && (exigeDelimitador || &o != &obrigatorios[5])) throw std::runtime_error(o.mensagem);
        const QString cnpjCookie = cnpj.isNull() || !cnpj.isValid() ? p.cnpj : cnpj.toString();
        // A line break in a setting would end the Cookie header early and start another one.
        for (const QString& v :
             {p.host, p.porta.toString(), p.grupo, p.usuario, p.senha, p.delimitador, cnpjCookie})
            if (!semQuebra(v))
                throw std::runtime_error("Atenção! Parâmetro do eDoc com quebra de linha não é permitido!");
        const QString protocolo = p.protocolo.trimmed().toLower() == "https" ? "https" : "http";
        limpar();
        http_->setHeaders({{"Accept", "*/*"},
                           {"Content-Encoding", "UFT-8"},
                           {"Content-Language", "pt-br"},
                           {"Content-Type", "text/html"}});
        http_->setCookieLine("ManagerAPIWeb=cnpj=" + cnpjCookie + "&grupo=" + p.grupo +
                             "&usuario=" + p.usuario + "&senha=" + p.senha + ";");
        parametros_ = p;
        delimitador_ = p.delimitador;
        serverUrl_ = protocolo + "://" + p.host.trimmed() + ":" + p.porta.toString().trimmed();
    } catch (...) {
        limpar();
        throw;
    }
}

void ClienteManager::configurar(const QString& host, const QVariant& porta, const QString& cnpj,
                                const QString& grupo, const QString& usuario, const QString& senha,
                                const QString& delimitador) {
    ParametrosManager p;
    p.host = host.trimmed();
    for (const char* esquema : {"http://", "https://"})
        if (p.host.startsWith(QLatin1String(esquema), Qt::CaseInsensitive)) {
            p.protocolo = QString::fromLatin1(esquema).chopped(3);
            p.host = p.host.mid(int(qstrlen(esquema)));
        }
    p.porta = porta;
    p.cnpj = cnpj;
    p.grupo = grupo;
    p.usuario = usuario;
    p.senha = senha;
    p.delimitador = delimitador;
    configurar(p);
}

void ClienteManager::configurarConexaoManager(const QVariant& codigoEmpresa, const QVariant& cnpj,
                                              const QString& tituloJanela) {
    try {
        configurar(lerParametros(codigoEmpresa), cnpj);
    } catch (const std::exception& e) {
        limpar();
        ui::prompter().message(
            ui::MessageKind::Error, tituloJanela,
            "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r" +
                QString::fromUtf8(e.what()));
    }
}

QString ClienteManager::url(const QString& caminho, const QString& consulta) const {
    if (serverUrl_.isEmpty())
        throw std::runtime_error("Atenção! Conexão com o Zerorad oVor não configurada!");
    QString u = serverUrl_ + kPrefixo + caminho;
    // The fixed query texts carry blanks ("handle desc"); a URL carries them escaped.
    if (!consulta.isEmpty()) u += "?" + QString(consulta).replace(u' ', QStringLiteral("%20"));
    return u;
}

QString ClienteManager::valor(const QString& texto) { return net::managerEncode(texto); }

QString ClienteManager::get(const QString& caminho, const QString& consulta) {
    return http_->get(url(caminho, consulta)).text();
}

QString ClienteManager::postCampos(const QString& caminho, const QList<QPair<QString, QString>>& campos) {
    QStringList pares;
    for (const auto& [nome, v] : campos) pares << nome + "=" + valor(v);
    return http_->post(url(caminho), {pares.join("&").toUtf8(), "application/x-www-form-urlencoded"}).text();
}

QString ClienteManager::postFormulario(const QString& caminho, const QList<QPair<QString, QString>>& campos) {
    return http_->post(url(caminho), net::formBody(campos)).text();
}

QString ClienteManager::postTexto(const QString& caminho, const QString& texto) {
    return http_->post(url(caminho), {texto.toUtf8(), "application/x-www-form-urlencoded"}).text();
}

QString ClienteManager::postLinha(const QString& caminho, const QString& linha,
                                  const QList<QPair<QString, QString>>& campos) {
    QStringList pares{linha};
    for (const auto& [nome, v] : campos) pares << nome + "=" + valor(v);
    return http_->post(url(caminho), {pares.join("&").toUtf8(), "application/x-www-form-urlencoded"}).text();
}

QString ClienteManager::postListaCodificada(const QString& caminho,
                                            const QList<QPair<QString, QString>>& campos) {
    QStringList linhas;
    for (const auto& [nome, v] : campos) linhas << nome + "=" + v;
    return http_
        ->post(url(caminho), {valor(linhas.join("\r\n")).toUtf8(), "application/x-www-form-urlencoded"})
        .text();
}

QString ClienteManager::postLote(const QString& caminho, const QStringList& tx2) {
    const QString texto = tx2.join("\r\n") + "\r\n";
    return http_
        ->post(url(caminho), {("arquivo=" + valor(texto)).toUtf8(), "application/x-www-form-urlencoded"})
        .text();
}

QStringList ClienteManager::campos(const QString& linha) const {
    return delimitador_.isEmpty() ? QStringList{linha} : linha.split(delimitador_);
}

void ClienteManager::validaException(const QString& retorno) const {
    if (!validaExceptionSemRetornarExcecao(retorno)) return;
    const int primeiro = delimitador_.isEmpty() ? -1 : retorno.indexOf(delimitador_);
    if (primeiro < 0) throw ErroManager(QString(), retorno);
    const QString resto = retorno.mid(primeiro + delimitador_.size());
    const int segundo = resto.indexOf(delimitador_);
    if (segundo < 0) throw ErroManager(resto, QString());
    throw ErroManager(resto.left(segundo), resto.mid(segundo + delimitador_.size()));
}

bool ClienteManager::validaExceptionSemRetornarExcecao(const QString& retorno) {
    return retorno.toUpper().contains("EXCEPTION");
}

void ClienteManager::situacaoPorDescricao(const QString& linha, TRetornoManager& r, double idDocumento,
                                          AbaDocumento aba) const {
    try {
        r.id_documento = idDocumento;
        const bool linhaEpec = linha.contains(" EPEC ");
        const QStringList c = campos(linha);
        if (c.size() < 12)
            throw std::runtime_error("Retorno com " + std::to_string(c.size()) +
                                     " campos, esperados ao menos 12: " + linha.left(200).toStdString());
        r.protocolo = c[0];
        r.chaveAcesso = c[1];
        r.digitoChaveAcesso = r.chaveAcesso.right(1);
        r.formaEmissao = r.chaveAcesso.mid(34, 1);
        r.modeloDocumento = r.chaveAcesso.mid(20, 2);
        r.EPEC = r.modeloDocumento == "55" && (linhaEpec || r.formaEmissao == "4");
        r.codigoRetorno = c[2];
        r.descricaoRetorno = c[3];
        r.situacao = c[4];
        r.eMailEnviado = c[5];
        r.destinatariosEmail = c[6];
        r.dataCancelamento = c[7];
        r.dataAutorizacao = c[8];
        r.numero_documento = c[9];
        r.serie_documento = c[10];
        r.protocoloCancelamento = c[11];
        if (aba == AbaDocumento::MDFe) {
            r.dataEncerramento = c.value(12);
            r.protocoloEncerramento = c.size() > 13 ? c.mid(13).join(delimitador_) : QString();
        } else if (c.size() > 12) {
            const QString resto = c.mid(12).join(delimitador_);
            if (!resto.trimmed().isEmpty()) r.xmlDestinatario = limparXmlDestinatario(resto, aba);
        }

        const QString sit = r.situacao.toUpper();
        const QString motivo = r.descricaoRetorno.toUpper();
        const bool autorizado = motivo.contains("AUTORIZADO");
        if (sit == "ENCERRADA")
            r.situacao = "E";
        else if (sit == "AUTORIZADA")
            r.situacao = "A";
        else if (sit == "CANCELADA")
            r.situacao = "C";
        else if (sit == "DENEGADA")
            r.situacao = "G";
        else if ((sit == "REJEITADA" || sit == "INUTILIZADA") && !autorizado && !r.EPEC)
            r.situacao = "D";
        else if ((sit == "REJEITADA" || sit == "RECEBIDA") && (autorizado || r.EPEC))
            r.situacao = "P";

        QStringList emProcessamento{"INDEVIDO", "EXISTE CT-E JA AUTORIZADO", "LOTE EM PROCESSAMENTO",
                                    "DUPLICIDADE"};
        if (aba == AbaDocumento::MDFe) emProcessamento << "POSTERIOR A DATA/HORA";
        for (const QString& m : emProcessamento) {
            if (motivo.contains(m)) {
                r.situacao = "P";
                break;
            }
        }

        if (!r.situacao.isEmpty()) {
            if (aba == AbaDocumento::NFSe) {
                r.descricaoSituacao = r.situacao;
            } else {
                db::Query q;
                q.setSql(
                    "SELECT SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(:SITUACAO), 1, 100) DESCRICAO FROM DUAL");
                q.paramByName("SITUACAO").setValue(r.situacao);
                q.open();
                r.descricaoSituacao = q.fieldByName("DESCRICAO").asString();
            }
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Atenção! O Zerorad oVor encontrou problemas com este documento! Verifique! \r" +
             QString::fromUtf8(e.what()))
                .toStdString());
    }
}

void ClienteManager::consultarNFePorChave(const QString& chave, TRetornoManager& retorno,
                                          double idDocumento) {
    const QString resposta =
        get("nfe/consulta",
            "limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,"
            "dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=" +
                valor(chave));
    situacaoPorDescricao(resposta.trimmed(), retorno, idDocumento);
}

QString ClienteManager::limparXmlDestinatario(const QString& xml, AbaDocumento aba) {
    const QString resto = xml.mid(9);
    const QString fim = aba == AbaDocumento::CTe ? "</cteProc>" : "</nfeProc>";
    const int pos = resto.indexOf(fim);
    if (pos < 0) return resto.left(9);
    return resto.left(pos + fim.size());
}

QString ClienteManager::consultarXmlCancelamentoDestinatario(const QString& chave) {
    try {
        const QString resposta = get(
            "nfe/consulta", "limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=" + valor(chave));
        validaException(resposta);
        const QString resto = resposta.mid(9);
        const QString fim = "</procCancNFe>";
        const int pos = resto.indexOf(fim);
        return pos < 0 ? resto : resto.left(pos + fim.size());
    } catch (const std::exception&) {
        return {};
    }
}

// A reply of three fields (protocol, code, text): the protocol goes where the caller says, the text takes
// the rest of the reply.
void ClienteManager::lerProtocoloCodigoTexto(const QString& retorno, QString& protocolo,
                                             TRetornoManager& out) const {
    const QStringList c = campos(retorno);
    protocolo = c.value(0);
    out.codigoRetorno = c.value(1);
    out.descricaoRetorno = c.size() > 2 ? c.mid(2).join(delimitador_) : QString();
    out.retorno_completo = retorno;
}

void ClienteManager::lerRetornoCancelamento(const QString& retorno, TRetornoManager& out) const {
    lerProtocoloCodigoTexto(retorno, out.protocoloCancelamento, out);
}

void ClienteManager::lerRetornoInutilizacaoManager(const QString& retorno, TRetornoManager& out) const {
    lerProtocoloCodigoTexto(retorno, out.protocolo, out);
}

// Code 102 is the tax authority's "voiding of number range accepted": a success, so it is not refused.
void ClienteManager::validarRetornoInutilizacao(const QString& retorno) const {
    const QStringList c = campos(retorno);
    if (inutilizacaoRecusada(retorno))
        throw std::runtime_error((c.size() > 2 ? c.mid(2).join(delimitador_) : QString()).toStdString());
}

bool ClienteManager::inutilizacaoRecusada(const QString& retorno) {
    return retorno.contains("EXCEPTION") || TF_SAT::ReplaceCaracteres(retorno).toUpper().contains("REJEICAO");
}

QString ClienteManager::consultarNumeracaoAutomatica(const QString& tipo) {
    static const QMap<QString, QString> caminhos = {
        {"NFCE", "nfce"}, {"NFE", "nfe"}, {"MDFE", "mdfe"}, {"CTE", "cte"}};
    const QString caminho = caminhos.value(tipo.trimmed().toUpper());
    if (caminho.isEmpty()) return {};
    return lerConfiguracao(get(caminho + "/modo", "GetConfig=1")).value("NumeroAutomatico");
}

QByteArray ClienteManager::baixarArquivo(const QString& endereco) {
    const QUrl url(endereco.trimmed());
    const QUrl servidor(serverUrl_);
    if (!url.isValid() || url.host() != servidor.host() || url.port() != servidor.port() ||
        url.scheme() != servidor.scheme())
        throw std::runtime_error(
            ("Endereço de download fora do Zerorad oVor: " + endereco.left(200)).toStdString());
    return http_->get(url.toString()).body;
}

void ClienteManager::baixarPdf(const QString& endereco, const QString& arquivo) {
    const QByteArray corpo = baixarArquivo(endereco);
    if (!corpo.startsWith("%PDF-"))
        throw std::runtime_error(
            ("O Zerorad oVor não devolveu um PDF: " + QString::fromUtf8(corpo.left(200))).toStdString());
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(corpo) != corpo.size())
        throw std::runtime_error(("Não foi possível gravar o arquivo " + arquivo).toStdString());
}

QMap<QString, QString> ClienteManager::lerConfiguracao(const QString& retorno) {
    QMap<QString, QString> valores;
    for (QString linha : retorno.split('\n')) {
        linha = linha.trimmed();
        const int igual = linha.indexOf('=');
        if (igual > 0) valores.insert(linha.left(igual).trimmed(), linha.mid(igual + 1).trimmed());
    }
    return valores;
}

void lerRetornoDocumento(const RegistrarRetorno& registrar, const ClienteManager& manager, AbaDocumento aba,
                         const std::function<void(TRetornoManager&)>& consulta, int id, const QString& chave,
                         TRetornoManager& r, bool consultar, const QString& modo, const QString& linha) {
    if (registrar) {
        registrar(id, chave, r, consultar, modo, linha);
        return;
    }
    r = TRetornoManager();
    if (consultar)
        consulta(r);
    else
        manager.situacaoPorDescricao(linha, r, id, aba);
}

}  // namespace edoc::manager
