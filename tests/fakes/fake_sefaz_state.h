/*
 * Builds the fragments of an answer as byte strings and holds the data that outlives a single
 * call. Text goes through escaping or the table of reasons, becomes part of a result such as a
 * protocol, and that result is then wrapped in a SOAP envelope. The checks on incoming documents
 * turn the validator's and the signer's exceptions into a plain yes or no, so a caller can choose
 * a status code. Issuing a protocol is not a pure formatting step: it advances a shared counter
 * and records the key as it builds the XML.
 */
#pragma once
// The fake tax authority's state and the pieces of its answers, shared by the NF-e services
// (fake_sefaz.cpp) and the CT-e and MDF-e services (fake_sefaz_transport.cpp).
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "tests/fakes/fake_sefaz.h"

namespace fakes::sefaz {

inline const QByteArray kNs = "http://www.portalfiscal.inf.br/nfe";
inline const QByteArray kVerAplic = "FAKE-SEFAZ-1.0";

// The clock is moved back three hours while the value stays in UTC, and the offset is appended as
// text, so the result does not depend on the machine's time zone: 12:00:00 UTC gives
// 09:00:00-03:00, the same instant.
inline QByteArray now() {
    const QDateTime t = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() + "-03:00";
}

inline QByteArray esc(const QString& text) {
    QString out = text;
    // The ampersand must go first; replaced last, it would turn an already produced &lt; into
    // &amp;lt;. Quotes are left alone, so the result fits element content but not an attribute
    // value.
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out.toUtf8();
}

inline QByteArray motivo(int cStat) {
    static const QHash<int, const char*> texts = {
        {100, "Autorizado o uso da NF-e"},
        {101, "Cancelamento de NF-e homologado"},
        {102, "Inutilização de número homologado"},
        {103, "Lote recebido com sucesso"},
        {104, "Lote processado"},
        {105, "Lote em processamento"},
        {107, "Serviço em Operação"},
        {108, "Serviço Paralisado Momentaneamente (curto prazo)"},
        {109, "Serviço Paralisado sem Previsão"},
        {110, "Uso Denegado"},
        {111, "Consulta cadastro com uma ocorrência"},
        {112, "Consulta cadastro com mais de uma ocorrência"},
        {124, "EPEC recebido pelo Sistema de Registro de Eventos"},
        {132, "Encerramento de MDF-e homologado"},
        {128, "Lote de Evento Processado"},
        {135, "Evento registrado e vinculado a NF-e"},
        {150, "Autorizado o uso da NF-e, autorização fora de prazo"},
        {204, "Rejeição: Duplicidade de NF-e"},
        {215, "Rejeição: Falha no schema XML"},
        {217, "Rejeição: NF-e não consta na base de dados da SEFAZ"},
        {225, "Rejeição: Falha no Schema XML do lote de NFe"},
        {253, "Rejeição: Digito Verificador da chave de acesso composta inválida"},
        {259, "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"},
        {297, "Rejeição: Assinatura difere do calculado"},
        {468, "Rejeição: NF-e com Tipo Emissão = 4, sem EPEC correspondente"},
        {494, "Rejeição: Chave de Acesso inexistente"},
        {573, "Rejeição: Duplicidade de Evento"},
    };
    // A code outside the table still gets a non-empty reason, so a test may script any number.
    return texts.value(cStat, "Rejeição: motivo de teste");
}

// family: "nfe", "cte" or "mdfe"; the answer goes in <family>ResultMsg of the service's namespace.
inline QByteArray soapAnswer(const QByteArray& service, const QByteArray& result,
                             const QByteArray& family = "nfe") {
    // The result is inserted as markup, unescaped. An element in it without its own xmlns inherits
    // the service's namespace from the wrapper, not that of the fiscal document.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><" +
           family + "ResultMsg xmlns=\"http://www.portalfiscal.inf.br/" + family + "/wsdl/" + service +
           "\">" + result + "</" + family + "ResultMsg></soap:Body></soap:Envelope>";
}

// The text is inserted as it comes, so a caller with reserved characters must pass it through esc
// first.
inline QByteArray soapFault(const QByteArray& text) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
           "<soap:Text xml:lang=\"pt-BR\">" +
           text + "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
}

}  // namespace fakes::sefaz

namespace fakes {

using namespace sefaz;

// FakeSefaz owns this through a unique_ptr to a type its own header leaves incomplete, so the file
// that defines its destructor needs this definition. It has no lock of its own; access from the
// server thread and from a test must be serialised outside.
struct FakeSefaz::State {
    QString schemaDir;
    QString caPem;
    int status = 107;
    int processingRounds = 0;
    int rejectCode = 0;
    QString rejectText;
    bool late = false;
    int epecAnswer = 124;
    int consultationCode = 0;  // answered once by the next CT-e or MDF-e consultation, 0 for none
    bool fault = false;
    QHash<QString, FakeSefaz::Distribuicao> distribution;  // key → answer of the distribution by key
    qint64 protocol = 0;
    qint64 receipt = 0;
    // The rounds are counted per receipt, so several batches can be pending independently.
    struct Receipt {
        QList<QByteArray> protocols;
        int roundsLeft = 0;
        QByteArray cUF;
    };
    QHash<QByteArray, Receipt> receipts;
    QHash<QString, QByteArray> authorised;     // key → protNFe
    QHash<QString, QList<QByteArray>> events;  // key → procEventoNFe
    struct Taxpayer {
        QString cnpj, uf, name, ie;
    };
    QList<Taxpayer> taxpayers;
    QList<SefazRequest> requests;
    QList<QPair<QByteArray, QString>> answers;

    QString schema(const char* relative) const {
        return schemaDir + QLatin1Char('/') + QLatin1String(relative);
    }
    // Fifteen characters: a 1, the state code padded to two and a counter padded to twelve. The
    // first call with 35 gives 135000000000001; the counter is shared by all states, so a
    // following call with 41 ends in 2.
    QByteArray nextProtocol(const QByteArray& cUF) {
        return "1" + cUF.rightJustified(2, '0') + QByteArray::number(++protocol).rightJustified(12, '0');
    }
    // Only a validation error means false; another exception type passes through to the caller.
    bool validates(const QByteArray& xml, const char* xsd) const {
        try {
            fiscal::validateXml(xml, schema(xsd));
            return true;
        } catch (const fiscal::ValidationError&) {
            return false;
        }
    }
    // The signatures verify, chain to the test authority and carry the certificate of the connection.
    bool signedByPeer(const QByteArray& xml, const QByteArray& peerCert) const {
        try {
            // The comparison is byte for byte, so peerCert must be DER too, and one differing
            // signer is enough to refuse the document.
            for (const auto& v : fiscal::verifySignatures(xml, caPem))
                if (v.certificateDer != peerCert) return false;
            return true;
        } catch (const fiscal::SignatureError&) {
            return false;
        }
    }
    QByteArray protNFe(const QByteArray& key, int cStat, const QByteArray& cUF, const QString& text = {}) {
        // A denial (110) is numbered and stored like an authorisation, so presence in the
        // authorised map means a protocol was issued, not that use was granted. A rejection such
        // as 204 gets no nProt and leaves the map and the counter untouched.
        const bool withProtocol = cStat == 100 || cStat == 150 || cStat == 110;
        QByteArray p = "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>" + kVerAplic +
                       "</verAplic><chNFe>" + key + "</chNFe><dhRecbto>" + now() + "</dhRecbto>";
        if (withProtocol) p += "<nProt>" + nextProtocol(cUF) + "</nProt>";
        p += "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" +
             (text.isEmpty() ? motivo(cStat) : esc(text)) + "</xMotivo></infProt></protNFe>";
        // Inserting replaces an earlier protocol for the same key, so a duplicate has to be
        // detected before this call.
        if (withProtocol) authorised.insert(QString::fromLatin1(key), p);
        return p;
    }
};

}  // namespace fakes
