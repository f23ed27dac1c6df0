/*
 * Sends freight documents (CT-e) to the insurer's SOAP service for endorsement, or their
 * cancellation event for withdrawal, and stores the answer in the database. averbarSeguroCTe
 * drives the batch: for each id, enviarAverbacao loads the insurer's credentials and XML, posts
 * them through ATMWebSvrPortType and has lerRetornoAverbacao turn the reply text into a
 * TXMLAverbacao. registrarResultado then logs the outcome and, for most answers, calls
 * registrarAverbacaoCTe, which writes it in one transaction. Failures travel as exceptions up to
 * the batch loop. cteAverbacaoPendente finds cancelled documents whose withdrawal is still
 * pending, as ids that the batch accepts.
 */
#include "logistics/integrations/averbacao_seguro.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <stdexcept>

#include "framework/korva.h"
#include "platform/db/settings.h"
#include "platform/net/soap.h"
#include "platform/net/xml_answer.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {

// Serves both as the namespace of the call and as the prefix of its SOAPAction.
const QString kNamespace = QStringLiteral("urn:ATMWebSvr");

// The text of the first child element of that exact name; empty when there is none.
QString filho(xmlNodePtr pai, const char* nome) {
    // A null parent yields an empty text, so callers can pass the result of elemento() straight in
    // and read a missing block as empty fields.
    if (!pai) return {};
    for (xmlNodePtr n = pai->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, BAD_CAST nome) != 0) continue;
        // libxml2 allocates this copy and hands it over in UTF-8: it has to be converted before
        // xmlFree releases it.
        xmlChar* t = xmlNodeGetContent(n);
        const QString texto = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
        if (t) xmlFree(t);
        return texto;
    }
    return {};
}

// First child element of that exact, case-sensitive name, or null. Only direct children are
// searched, not deeper levels. The pointer belongs to the document, so it must not be used after
// the document is freed.
xmlNodePtr elemento(xmlNodePtr pai, const char* nome) {
    if (!pai) return nullptr;
    for (xmlNodePtr n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0) return n;
    return nullptr;
}

}  // namespace

ATMWebSvrPortType::ATMWebSvrPortType(QString endereco, std::shared_ptr<net::SoapTransport> transporte)
    : cliente_(std::make_unique<net::SoapClient>(std::move(endereco), net::SoapStyle::RpcEncoded, "ISO-8859-1",
                                                 std::move(transporte))) {}
ATMWebSvrPortType::~ATMWebSvrPortType() = default;

const QString& ATMWebSvrPortType::endereco() const { return cliente_->address(); }

// Shared path of the operations below. Names and values are paired by position: a name without a
// value is sent as an empty string, and surplus values are ignored, so a shifted list raises no
// error here but puts data under the wrong names.
QString ATMWebSvrPortType::chama(const QString& operacao, const QStringList& nomes, const QStringList& valores) {
    QList<net::SoapElement> parametros;
    for (int i = 0; i < nomes.size(); ++i)
        parametros << net::SoapElement::value({}, nomes[i], i < valores.size() ? valores[i] : QString(), "xsd:string");
    // The SOAPAction carries its own quotes: for averbaCTe20 it is "urn:ATMWebSvr#averbaCTe20",
    // quotes included.
    const net::SoapElement resposta =
        cliente_->call(kNamespace, operacao, "\"" + kNamespace + "#" + operacao + "\"", parametros);
    // The answer has a single part, the reply text; its name is the service's.
    if (resposta.isLeaf()) return resposta.text;
    return resposta.children.first().text;
}

QString ATMWebSvrPortType::averbaCTe(const QString& u, const QString& s, const QString& c, const QString& x) {
    return chama("averbaCTe", {"usuario", "senha", "codatm", "xmlCTe"}, {u, s, c, x});
}
QString ATMWebSvrPortType::averbaCTe20(const QString& u, const QString& s, const QString& c, const QString& x) {
    return chama("averbaCTe20", {"usuario", "senha", "codatm", "xmlCTe"}, {u, s, c, x});
}
QString ATMWebSvrPortType::averbaNFe(const QString& u, const QString& s, const QString& c, const QString& x) {
    return chama("averbaNFe", {"usuario", "senha", "codatm", "xmlNFe"}, {u, s, c, x});
}
QString ATMWebSvrPortType::averbaNFe20(const QString& u, const QString& s, const QString& c, const QString& x) {
    return chama("averbaNFe20", {"usuario", "senha", "codatm", "xmlNFe"}, {u, s, c, x});
}
// The order of this list is the contract of averbaATM: the caller's values have no names and are
// matched by index. Inserting or moving a name shifts the values after it for every caller.
const QStringList& ATMWebSvrPortType::camposAverbaATM() {
    static const QStringList campos{
        "Serie", "Numero", "UFOrigem", "UFDestino", "Urbano", "TipoMercadoria", "ValorMercadoria", "Placa",
        "CodigoLiberacao", "CPFMotorista", "CNPJEmissor", "OCD", "IC", "RI", "TranspProprio", "DataEmissao",
        "TipoDocto", "TipoTransporte", "TipoMovimento", "TaxaRCFDC", "PercursoComplementar",
        "PercursoComplementarTransporte", "PercursoComplementarUFOrigem", "PercursoComplementarUFDestino",
        "RGMotorista", "Ramo", "Filial", "Rastreado", "Escolta", "Observacoes", "ValorContainner", "ValorAcessorios",
        "MeiosProprios", "DataEmbarque", "ValorFrete", "ValorDespesas", "ValorImpostos", "ValorLucrosEsperados",
        "ValorAvarias", "CodigoDaMercadoria", "HoraEmbarque", "CEPOrigem", "CEPDestino", "CNPJDDR", "MercadoriaNova",
        "TipoDeViagem"};
    return campos;
}
// The three credentials come first in both lists, so campos[0] is the fourth value and meets
// "Serie", campos[1] meets "Numero", and so on.
QString ATMWebSvrPortType::averbaATM(const QString& u, const QString& s, const QString& c, const QStringList& campos) {
    return chama("averbaATM", QStringList{"usuario", "senha", "codatm"} + camposAverbaATM(), QStringList{u, s, c} + campos);
}
QString ATMWebSvrPortType::listaErros(const QString& u, const QString& s, const QString& c) {
    return chama("listaErros", {"usuario", "senha", "codatm"}, {u, s, c});
}
QString ATMWebSvrPortType::AddBackMail(const QString& u, const QString& s, const QString& c, const QString& aplicacao,
                                       const QString& assunto, const QString& remetentes, const QString& destinatarios,
                                       const QString& corpo, const QString& chave, const QString& chaveresp) {
    return chama("AddBackMail",
                 {"usuario", "senha", "codatm", "aplicacao", "assunto", "remetentes", "destinatarios", "corpo", "chave",
                  "chaveresp"},
                 {u, s, c, aplicacao, assunto, remetentes, destinatarios, corpo, chave, chaveresp});
}

// The first argument is ignored. A non-blank address is used exactly as given after trimming; only
// the configured base gets the service path appended. Throws when neither is present.
std::unique_ptr<ATMWebSvrPortType> obterServicoATM(bool, const QString& endereco,
                                                   std::shared_ptr<net::SoapTransport> transporte) {
    QString url = endereco.trimmed();
    if (url.isEmpty()) {
        QString base = korva::setting("averbacao/endereco").toString().trimmed();
        if (base.isEmpty())
            throw std::runtime_error("O endereço do serviço de averbação não está configurado (averbacao/endereco).");
        while (base.endsWith('/')) base.chop(1);
        // Trailing slashes were removed above, so a base ending in "/atm", "/atm/" or "/atm//"
        // gives the same "/atm/index.soap".
        url = base + "/index.soap";
    }
    return std::make_unique<ATMWebSvrPortType>(url, std::move(transporte));
}

// Reads what one request needs. Without a matching row the struct comes back as constructed, and
// enviarAverbacao tells that case apart through its retorno.
TEnvioAverbacao carregarDadosAverbacao(double idCte) {
    db::Query q;
    // NVL makes a row with no state count as pending; a plain comparison with null would drop it.
    // Rows already in state 'C' are excluded, so a recorded withdrawal is not sent a second time.
    // If several insurances match, only the first row returned is read.
    q.setSql("SELECT C.ARQUIVO_CTE, C.XML_CANCELAMENTO, G.UTILIZA_WEB_SERVICE, G.CODIGO_ATM, G.USUARIO_WEB_SERVICE,\n"
             "       G.SENHA_WEB_SERVICE\n"
             "  FROM KORVA_FIS.CTE C, KORVA_FIS.CTE_SEGURO S, KORVA_FIS.SEGURADORA G\n"
             " WHERE C.ID_CTE = :ID_CTE AND S.ID_CTE = C.ID_CTE AND G.ID_SEGURADORA = S.ID_SEGURADORA\n"
             "   AND C.TIPO_CTE = 0 AND S.RESPONSAVEL_SEGURO = 4 AND NVL(S.SITUACAO_AVERBACAO, 'P') <> 'C'");
    q.paramByName("ID_CTE").setAsFloat(idCte);
    q.open();
    TEnvioAverbacao e;
    if (q.isEmpty()) return e;
    e.utilizaWebService = q.fieldByName("UTILIZA_WEB_SERVICE").asInteger() == 1;
    e.usuario = q.fieldByName("USUARIO_WEB_SERVICE").asString();
    e.senha = q.fieldByName("SENHA_WEB_SERVICE").asString();
    e.codAtm = q.fieldByName("CODIGO_ATM").asString();
    e.xmlCte = q.fieldByName("ARQUIVO_CTE").asString();
    e.xmlCteCancel = q.fieldByName("XML_CANCELAMENTO").asString();
    // Set only once a row was found: 1 when the insurer takes requests through the web service, 0
    // when it does not.
    e.retorno = e.utilizaWebService ? 1 : 0;
    return e;
}

// Turns the reply text into a result. Throws when the text is not XML or lacks the expected block;
// a refusal by the service is a normal result, not an exception.
TXMLAverbacao lerRetornoAverbacao(const QString& retorno) {
    const QString maiusculo = retorno.toUpper();
    // The kind is chosen by searching an upper-cased copy for the tag, AVERBADO before TESTE;
    // anything else is taken as ERRO. The element itself is then looked up by exact name under the
    // root, so an unrelated XML ends in the "não foi encontrado" exception rather than passing as
    // an error answer.
    const char* tipo = maiusculo.contains("<AVERBADO>") ? "AVERBADO" : maiusculo.contains("<TESTE>") ? "TESTE" : "ERRO";
    TXMLAverbacao r;
    // The raw reply is kept because registrarAverbacaoCTe stores it with the endorsement or the
    // cancellation.
    r.XML = retorno;
    const QByteArray texto = retorno.toUtf8();
    const net::XmlDocument doc = net::readXmlAnswer(texto, "averbacao.xml", "UTF-8");
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz) throw std::runtime_error("Retorno da averbação inválido: o texto recebido não é um XML.");
    xmlNodePtr no = elemento(raiz, tipo);
    if (!no)
        throw std::runtime_error(QString("Retorno da averbação inválido: o elemento %1 não foi encontrado.")
                                     .arg(QString::fromLatin1(tipo))
                                     .toStdString());
    r.NumDoc = filho(no, "NUMDOC");
    r.SerieDoc = filho(no, "SERIEDOC");
    r.FilialDoc = filho(no, "FILIALDOC");
    r.CNPJEmissor = filho(no, "CNPJEMISSOR");
    // Accepts null: without a PROTOCOLO block the three fields stay empty, and
    // registrarAverbacaoCTe then uses the server's clock for the date.
    const auto protocolo = [&r](xmlNodePtr p) {
        r.DataAverbacao = filho(p, "DATA");
        r.HoraAverbacao = filho(p, "HORA");
        r.ProtocoloAverbacao = filho(p, "PROTOCOLONUMERO");
    };
    // Both accepted kinds keep the protocol directly under their own element, while an error keeps
    // it inside ERRODETALHE, hence the two separate reads.
    if (qstrcmp(tipo, "ERRO") != 0) {
        protocolo(elemento(no, "PROTOCOLO"));
        r.tipoRetorno = qstrcmp(tipo, "AVERBADO") == 0 ? TTipoRetorno::trAverbado : TTipoRetorno::trTeste;
        return r;
    }
    xmlNodePtr erro = elemento(no, "ERRODETALHE");
    r.CodigoErro = filho(erro, "CODIGO");
    r.ValorEnviado = filho(erro, "VALORENVIADO");
    r.ValorEsperado = filho(erro, "VALORESPERADO");
    r.Limite = filho(erro, "LIMITE");
    r.DescCompletaErro = filho(erro, "DESCCOMPLETA");
    r.tipoRetorno = TTipoRetorno::trErroAverbacao;
    // A document the service already holds counts as endorsed, under the protocol it was given.
    if (r.CodigoErro == "001") {
        // CodigoErro stays "001" although the type becomes trAverbado. registrarResultado depends
        // on that to recognise this case before it looks at the type.
        protocolo(elemento(erro, "PROTOCOLO"));
        r.tipoRetorno = TTipoRetorno::trAverbado;
    }
    return r;
}

// flag 1 sends the cancellation XML, any other value the CT-e itself. No request is made unless
// the insurer uses the web service.
TXMLAverbacao enviarAverbacao(int flag, double idCte) {
    const TEnvioAverbacao e = carregarDadosAverbacao(idCte);
    if (!e.utilizaWebService) {
        TXMLAverbacao r;
        // -1 stands for no matching insurance row; 0 for an insurer found but not using the
        // service.
        r.tipoRetorno = e.retorno == -1 ? TTipoRetorno::trNaoPossuiSeguradora : TTipoRetorno::trNaoUtilizaWebService;
        return r;
    }
    const std::unique_ptr<ATMWebSvrPortType> servico = obterServicoATM(false);
    // The withdrawal sends the cancellation event through the same operation.
    return lerRetornoAverbacao(servico->averbaCTe20(e.usuario, e.senha, e.codAtm, flag == 1 ? e.xmlCteCancel : e.xmlCte));
}

// Cancelled CT-es that were endorsed earlier and whose insurance row is back to 'P', the state
// registrarAverbacaoCTe leaves after a refusal. The stored endorsement answer is what shows that
// there is something to withdraw.
QList<double> cteAverbacaoPendente() {
    db::Query q;
    // The window counts whole days, since TRUNC drops the time, and ABS applies it in both
    // directions. With NUMERO_DIA_ENVIO = 5, an issue date five days back qualifies and six does
    // not; a null limit counts as 0, today only. EXISTS returns a CT-e once even if several of its
    // insurances match.
    q.setSql("SELECT C.ID_CTE FROM KORVA_FIS.CTE C\n"
             " WHERE C.SITUACAO = 'C'\n"
             "   AND EXISTS (SELECT 1 FROM KORVA_FIS.CTE_SEGURO S, KORVA_FIS.SEGURADORA G\n"
             "                WHERE S.ID_CTE = C.ID_CTE AND S.RESPONSAVEL_SEGURO = 4 AND S.SITUACAO_AVERBACAO = 'P'\n"
             "                  AND S.XML_RETORNO_AVERBACAO IS NOT NULL AND G.ID_SEGURADORA = S.ID_SEGURADORA\n"
             "                  AND NVL(G.BO_ENVIAR_AVERBACAO_PENDENTE, 0) = 1\n"
             "                  AND ABS(TRUNC(C.DATA_EMISSAO) - TRUNC(SYSDATE)) <= NVL(G.NUMERO_DIA_ENVIO, 0))");
    q.open();
    QList<double> ids;
    for (q.first(); !q.eof(); q.next()) ids << q.fieldByName("ID_CTE").asFloat();
    return ids;
}

namespace {

// The answer of one CT-e: recorded and reported on its line.
void registrarResultado(const TXMLAverbacao& r, db::Query& q, bool cancelamento, const QString& operacao, double id,
                        const LogAverbacao& exibirLog) {
    // "Already endorsed" is read as endorsed, but the consoles only log it: its protocol may be missing,
    // and an empty number must not replace the stored one nor reach the manifest's insurance.
    if (r.CodigoErro == "001") {
        exibirLog({}, Qt::red);
        exibirLog("Averbação Seguro. CTe " + r.NumDoc + ". Erro: " + r.CodigoErro + " | " + r.DescCompletaErro,
                  Qt::red);
        return;
    }
    switch (r.tipoRetorno) {
        case TTipoRetorno::trAverbado:
        case TTipoRetorno::trTeste:
            exibirLog({}, Qt::darkGreen);
            // Recorded before the success line is logged: if the database write throws,
            // averbarSeguroCTe reports the error and no success message has appeared.
            registrarAverbacaoCTe(r, cancelamento, id);
            exibirLog("Averbação Seguro. CTe " + r.NumDoc + " " +
                          (r.tipoRetorno == TTipoRetorno::trTeste ? QString("Averbado") : operacao) +
                          " com Sucesso! Protocolo Averbação: " + r.ProtocoloAverbacao,
                      Qt::darkGreen);
            break;
        case TTipoRetorno::trErroAverbacao:
            exibirLog({}, Qt::red);
            registrarAverbacaoCTe(r, cancelamento, id);
            // The number comes from the CT-e's own row, so the line identifies the document even
            // when the error reply carries no NUMDOC.
            exibirLog("Averbação Seguro. CTe " + q.fieldByName("NUMERO_DOCUMENTO").asString() + ". Erro: " +
                          r.CodigoErro + " | " + r.DescCompletaErro,
                      Qt::red);
            break;
        // No insurance, or an insurer without the web service: nothing was sent, so nothing is
        // stored or logged.
        default:
            break;
    }
}

}  // namespace

// Handles the ids in order, each with its own query and its own transaction, so results already
// committed stay when a later CT-e fails. An id with no CT-e is skipped without a message.
void averbarSeguroCTe(const QList<double>& ids, const LogAverbacao& exibirLog) {
    for (double id : ids) {
        db::Query q;
        q.setSql("SELECT SITUACAO, NUMERO_DOCUMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        if (q.isEmpty()) continue;
        // The CT-e's own state decides the direction: 'C' requests the withdrawal, any other state
        // an endorsement.
        const bool cancelamento = q.fieldByName("SITUACAO").asString() == "C";
        const QString operacao = cancelamento ? "Cancelamento Averbação" : "Averbado";
        // A failure of one CT-e (the service, its reply, the recording) is reported on its line and the
        // next CT-e is still endorsed.
        try {
            const TXMLAverbacao r = enviarAverbacao(cancelamento ? 1 : 0, id);
            registrarResultado(r, q, cancelamento, operacao, id, exibirLog);
        } catch (const std::exception& e) {
            exibirLog("Averbação Seguro. CTe " + q.fieldByName("NUMERO_DOCUMENTO").asString() + ". Erro: " +
                          QString::fromUtf8(e.what()),
                      Qt::red);
        }
    }
}

// Writes one answer. A TESTE reply is stored just like a real endorsement. On failure everything
// is rolled back and the exception goes on to the caller.
void registrarAverbacaoCTe(const TXMLAverbacao& r, bool cancelamento, double idCte) {
    const bool aceito = r.tipoRetorno == TTipoRetorno::trAverbado || r.tipoRetorno == TTipoRetorno::trTeste;
    const QString situacao = cancelamento ? "C" : "A";
    // This text must fit the DD/MM/YYYY HH24:MI:SS mask of TO_DATE below, so a change to either
    // side needs the other. The fallback is formatted to the same pattern.
    const QString data = !r.DataAverbacao.trimmed().isEmpty() ? r.DataAverbacao + " " + r.HoraAverbacao
                                                               : DataHoraServidor().toString("dd/MM/yyyy HH:mm:ss");
    db::Database& base = *db::defaultDatabase();
    db::Connection& c = base.connection();
    // The insurance row, the trip order and the manifest change together; a failure between them
    // must not leave the number in only some of these tables.
    base.startTransaction();
    try {
        if (!aceito) {
            // A refused request only marks the rows pending: the number and answer of an earlier endorsement
            // stay, so its withdrawal can still be sent.
            c.execute("UPDATE KORVA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = :ID", {{"ID", idCte}});
        } else if (cancelamento) {
            // The answer goes to its own column, so the XML of the original endorsement is
            // preserved, while NUMERO_AVERBACAO takes the protocol of this reply.
            c.execute("UPDATE KORVA_FIS.CTE_SEGURO SET XML_RETORNO_CANCELAMENTO = :X, NUMERO_AVERBACAO = :N,\n"
                      "       USUARIO_CANCELAMENTO = TRIM(USER), DATA_CANCELAMENTO = TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'),\n"
                      "       SITUACAO_AVERBACAO = :S WHERE ID_CTE = :ID",
                      {{"X", r.XML}, {"N", r.ProtocoloAverbacao}, {"D", data}, {"S", situacao}, {"ID", idCte}});
            // Removes at most one manifest entry, the lowest id whose number equals the protocol
            // in this reply. With no match MIN gives null and nothing is deleted.
            c.execute("DELETE FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO_AVERBACAO = (\n"
                      "  SELECT MIN(A.ID_MDFE_SEGURO_AVERBACAO) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO A,\n"
                      "         KORVA_FIS.MDFE_SEGURO S, KORVA_FIS.MDFE_DOCUMENTO D\n"
                      "   WHERE A.ID_MDFE_SEGURO = S.ID_MDFE_SEGURO AND D.ID_MDFE = S.ID_MDFE AND D.ID_CTE = :ID\n"
                      "     AND A.NUMERO_AVERBACAO = :N)",
                      {{"ID", idCte}, {"N", r.ProtocoloAverbacao}});
        } else {
            c.execute("UPDATE KORVA_FIS.CTE_SEGURO SET ORIGEM_AVERBACAO = 'A', XML_RETORNO_AVERBACAO = :X,\n"
                      "       NUMERO_AVERBACAO = :N, USUARIO_AVERBACAO = TRIM(USER),\n"
                      "       DATA_AVERBACAO = TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_AVERBACAO = :S\n"
                      " WHERE ID_CTE = :ID",
                      {{"X", r.XML}, {"N", r.ProtocoloAverbacao}, {"D", data}, {"S", situacao}, {"ID", idCte}});
            // The trip order's insurance of the same insurer takes the number.
            c.execute("UPDATE KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO SET NUMERO_AVERBACAO = :N\n"
                      " WHERE ID_CTE_VIAGEM_PEDIDO = (SELECT ID_CTE_VIAGEM_PEDIDO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID)\n"
                      "   AND ID_SEGURADORA IN (SELECT ID_SEGURADORA FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = :ID)",
                      {{"N", r.ProtocoloAverbacao}, {"ID", idCte}});
            // The manifests that carry the CT-e and do not list this endorsement yet get it.
            const QVariant seguro = c.scalar(
                "SELECT MIN(S.ID_MDFE_SEGURO) FROM KORVA_FIS.MDFE_SEGURO S, KORVA_FIS.MDFE_DOCUMENTO D\n"
                " WHERE D.ID_MDFE = S.ID_MDFE AND D.ID_CTE = :ID\n"
                "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO A\n"
                "                    WHERE A.ID_MDFE_SEGURO = S.ID_MDFE_SEGURO AND A.NUMERO_AVERBACAO = :N)",
                {{"ID", idCte}, {"N", r.ProtocoloAverbacao}});
            // MIN always returns a row, null when no manifest insurance qualifies, so null means
            // there is nothing to insert. Otherwise one entry is added per call. The NOT EXISTS
            // test keeps a repeated answer from listing the same number twice under one insurance.
            if (!seguro.isNull())
                c.execute("INSERT INTO KORVA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO,\n"
                          "       NUMERO_AVERBACAO) VALUES (KORVA_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, :S, :N)",
                          {{"S", seguro}, {"N", r.ProtocoloAverbacao}});
        }
        base.commit();
    } catch (...) {
        // The check avoids a rollback when the transaction has already ended. Rethrowing lets
        // averbarSeguroCTe log the failure and move on to the next CT-e.
        if (base.inTransaction()) base.rollback();
        throw;
    }
}
