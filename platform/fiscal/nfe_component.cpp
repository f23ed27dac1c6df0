/*
 * Builds, signs and sends the NF-e messages, and turns the answers into files for the recipient.
 * Each operation creates a short-lived Context over the component, composes its XML by hand, and
 * calls the service through the base class, with a schema where one is available. The usual path
 * is ConverterLoteParaXml, AssinarNota, then EnviarNF or EnviarNFSincrono; after EnviarNF,
 * ConsultarRecibo fetches the result. Sent notes are remembered by access key, so that a protocol
 * arriving in a later answer can still be joined to its note. Most operations return the service's
 * raw answer, and the caller must read cStat from it.
 */
#include "platform/fiscal/nfe_component.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <functional>
#include <optional>

#include "platform/fiscal/access_key.h"
#include "platform/fiscal/danfe.h"
#include "platform/fiscal/nfe_config.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/sefaz_client.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/transport_services.h"
#include "platform/fiscal/tx2_converter.h"
#include "platform/fiscal/xml_text.h"
#include "platform/net/smtp_client.h"
#include "platform/report/jpeg.h"
#include "platform/report/render.h"

namespace fiscal {

namespace {

const QByteArray kNs = "http://www.portalfiscal.inf.br/nfe";
const QByteArray kVerAplic = "Korva 1.0";
// The schema of the correction letter lists this text as a fixed value, in this unaccented
// spelling. Changing a single character makes the event invalid. It contains no markup characters,
// so it is inserted without escaping.
const QByteArray kCondUso =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja "
    "relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, "
    "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

QByteArray esc(const QString& text) { return xmlEscape(text).toUtf8(); }

}  // namespace

// Filled by sendBatch and read by storeProtocols. It lives in memory with the component: the
// instance that sent a note is the one that can later write its authorised file, and a new
// instance starts empty.
struct NFeComponent::Impl {
    QHash<QString, QByteArray> notes;  // key → the signed note as sent
};

NFeComponent::NFeComponent(const QString& kind) : DfeComponent(kind), d(std::make_unique<Impl>()) {
    VersaoManual = QStringLiteral("4.00");
}
NFeComponent::~NFeComponent() = default;

namespace {

// What every operation needs: the certificate, the schemas, the service addresses.
struct Context {
    // Both are borrowed references, so a Context must not outlive the operation that created it.
    NFeComponent& c;
    NFeComponent::Impl& d;

    Signer& signer() { return c.signer(); }

    // Only the two SVC modes replace the state's own service. EPEC falls into the default branch,
    // so operations that must reach the national service in that mode name "AN" themselves.
    QString authoriser() const {
        switch (c.ModoOperacao) {
            case Modo::moSVCAN: return QStringLiteral("SVC-AN");
            case Modo::moSVCRS: return QStringLiteral("SVC-RS");
            default: return c.UF.trimmed().toUpper();
        }
    }

    QString cUF() const { return c.cUF(); }
    QString exception(const char* errorClass, const QString& text) const { return c.exception(errorClass, text); }
    QString call(const QString& authoriserName, const QString& service, const QByteArray& message, const char* xsd) {
        return c.call(authoriserName, service, message, xsd);
    }
    void writeRecipientFile(const QString& key, const char* suffix, const QByteArray& xml) const {
        c.writeKeyFile(c.DiretorioXmlDestinatario, key, suffix, xml);
    }

    // Every authorised or denied protocol of an answer whose note we sent becomes "<key>-nfe.xml".
    void storeProtocols(const QString& answer) {
        // Works for the answers to sending, receipt and consultation alike, because it looks for
        // protNFe wherever it appears. An answer without one leaves the loop empty and writes
        // nothing.
        for (const QByteArray& prot : elementsOf(answer.toUtf8(), "protNFe")) {
            const int cStat = firstText(prot, "cStat").toInt();
            const QString key = QString::fromLatin1(firstText(prot, "chNFe"));
            // 100 is authorised, 150 authorised after the deadline and 110 denied. A missing cStat
            // reads as 0 and is skipped. The key must also be known, because the file needs the
            // signed note itself and the protocol carries only its key and digest.
            if ((cStat != 100 && cStat != 150 && cStat != 110) || !d.notes.contains(key)) continue;
            // The note goes in exactly as it was sent. Rebuilding or reformatting it here would
            // break its signature.
            writeRecipientFile(key, "-nfe.xml",
                               "<nfeProc xmlns=\"" + kNs + "\" versao=\"4.00\">" + d.notes.value(key) + prot + "</nfeProc>");
        }
    }

    QByteArray event(const QString& key, const QString& tpEvento, int seq, const QByteArray& cOrgao, const QByteArray& when,
                     const QByteArray& detail) const {
        // The Id is "ID", the event type, the key and the sequence in two digits: type 110111 with
        // sequence 1 gives "ID110111", the 44 digits, then "01", 54 characters in all. nSeqEvento
        // below carries the same number without padding. The signature refers to this Id, so it
        // must be final before signing.
        const QString id = QStringLiteral("ID%1%2%3").arg(tpEvento, key).arg(seq, 2, 10, QLatin1Char('0'));
        const QString doc = digitsOnly(c.CNPJ);
        // The author is the component's own CNPJ setting, not a value from the note. Eleven digits
        // mark a person and select the CPF element; other lengths go out as CNPJ.
        const QByteArray author = doc.size() == 11 ? "<CPF>" + doc.toLatin1() + "</CPF>" : "<CNPJ>" + doc.toLatin1() + "</CNPJ>";
        // The children follow the sequence the event schema demands. The caller's detail must
        // therefore begin with descEvento and already be escaped, since it is inserted as it
        // stands.
        return "<evento xmlns=\"" + kNs + "\" versao=\"1.00\"><infEvento Id=\"" + id.toLatin1() + "\"><cOrgao>" + cOrgao +
               "</cOrgao><tpAmb>" + QByteArray::number(c.tpAmb()) + "</tpAmb>" + author + "<chNFe>" + key.toLatin1() +
               "</chNFe><dhEvento>" + when + "</dhEvento><tpEvento>" + tpEvento.toLatin1() + "</tpEvento><nSeqEvento>" +
               QByteArray::number(seq) + "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">" + detail +
               "</detEvento></infEvento></evento>";
    }

    static QByteArray envEvento(const QString& lote, const QByteArray& signedEvent) {
        // The batch number must be numeric: "L-15" becomes "15", and text without digits becomes
        // "1".
        const QString idLote = digitsOnly(lote).isEmpty() ? QStringLiteral("1") : digitsOnly(lote);
        return "<envEvento xmlns=\"" + kNs + "\" versao=\"1.00\"><idLote>" + idLote.toLatin1() + "</idLote>" + signedEvent +
               "</envEvento>";
    }

    // Signs and sends an event; a registered one (135/136/155) is written as "<key><suffix>".
    QString sendEvent(const QString& key, const QByteArray& unsignedEvent, const QString& lote, const char* xsd,
                      const QString& authoriserName, const char* suffix) {
        // Signing comes before wrapping. The signature covers infEvento, and the envelope is then
        // put around the finished bytes without touching them.
        const QByteArray signedEvent = signer().sign(unsignedEvent, QStringLiteral("infEvento"));
        const QString answer = call(authoriserName, QStringLiteral("NFeRecepcaoEvento4"), envEvento(lote, signedEvent), xsd);
        // value(0) yields an empty array when the answer has no retEvento, for example after a
        // refused batch. cStat is then 0, no file is written, and the caller still gets the
        // answer.
        const QByteArray ret = elementsOf(answer.toUtf8(), "retEvento").value(0);
        const int cStat = firstText(ret, "cStat").toInt();
        // The status read is that of the event itself, not of the batch, whose own cStat sits
        // outside retEvento. A null suffix turns the file off.
        if (suffix && (cStat == 135 || cStat == 136 || cStat == 155))
            writeRecipientFile(key, suffix, "<procEventoNFe xmlns=\"" + kNs + "\" versao=\"1.00\">" + signedEvent + ret +
                                                "</procEventoNFe>");
        return answer;
    }
};

}  // namespace

QString NFeComponent::ConverterLoteParaXml(const QString& tx2, TipoDataSet, bool, VersaoLayout) {
    try {
        QByteArray out;
        // The notes are joined side by side with no root element around them. AssinarNota and the
        // sending methods expect this same shape. The data set, flag and layout arguments don't
        // influence the conversion.
        for (const NFeXml& note : convertTx2(tx2, schemaDir())) out += note.xml;
        return QString::fromUtf8(out);
    } catch (const Tx2Error& e) {
        throw ComponentError(e.what());
    }
}

QString NFeComponent::AssinarNota(const QString& xml) {
    Context ctx{*this, *d};
    // A batch is several notes side by side: signed inside one wrapper, given back without it.
    const QByteArray open = "<lote>";
    QByteArray signedXml = ctx.signer().sign(open + xml.toUtf8() + "</lote>", QStringLiteral("infNFe"));
    // Removes 6 characters at the front and the 7 of "</lote>" at the end: from 113 signed
    // characters, 100 remain, starting at position 6. This relies on the signer returning the
    // wrapper first, with no XML declaration or line break before or after it.
    signedXml = signedXml.mid(open.size(), signedXml.size() - open.size() - 7);
    return QString::fromUtf8(signedXml);
}

namespace {

QString sendBatch(Context& ctx, const QString& lote, const QString& signedXml, bool synchronous) {
    const QList<QByteArray> notes = elementsOf(signedXml.toUtf8(), "NFe");
    // This is reported through the returned text, like a service failure, and not thrown, so
    // callers must inspect the answer here too.
    if (notes.isEmpty()) return ctx.exception("EValidacaoSchema", QStringLiteral("Lote sem NF-e"));
    // Remembered before the call, so storeProtocols can find the notes afterwards. If the
    // connection fails after the service has received the batch, ConsultarNF on the same instance
    // can still write the authorised file. Sending a key again replaces the earlier note.
    for (const QByteArray& note : notes) ctx.d.notes.insert(noteKeyOf(note), note);
    const QString idLote = digitsOnly(lote).isEmpty() ? QStringLiteral("1") : digitsOnly(lote);
    // The signed text is embedded unchanged, since parsing and rewriting it could alter the bytes
    // the signatures cover. indSinc 1 asks for the result in this answer; 0 lets the service reply
    // with a receipt number.
    const QByteArray message = "<enviNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><idLote>" + idLote.toLatin1() +
                               "</idLote><indSinc>" + (synchronous ? "1" : "0") + "</indSinc>" + signedXml.toUtf8() +
                               "</enviNFe>";
    const QString answer = ctx.call(ctx.authoriser(), QStringLiteral("NFeAutorizacao4"), message, "nfe-v4_0/enviNFe_v4.00.xsd");
    ctx.storeProtocols(answer);
    return answer;
}

}  // namespace

QString NFeComponent::EnviarNFSincrono(const QString& lote, const QString& signedXml) {
    Context ctx{*this, *d};
    return sendBatch(ctx, lote, signedXml, true);
}

QString NFeComponent::EnviarNF(const QString& lote, const QString& signedXml) {
    Context ctx{*this, *d};
    // The answer normally holds a receipt (nRec), which must be passed to ConsultarRecibo to learn
    // the outcome of the notes.
    return sendBatch(ctx, lote, signedXml, false);
}

QString NFeComponent::ConsultarRecibo(const QString& recibo) {
    Context ctx{*this, *d};
    const QByteArray message = "<consReciNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>" + QByteArray::number(tpAmb()) +
                               "</tpAmb><nRec>" + esc(recibo.trimmed()) + "</nRec></consReciNFe>";
    const QString answer = ctx.call(ctx.authoriser(), QStringLiteral("NFeRetAutorizacao4"), message, "nfe-v4_0/consReciNFe_v4.00.xsd");
    // For batches sent with EnviarNF, this is normally where the authorised files get written. It
    // needs the same component instance that sent them.
    ctx.storeProtocols(answer);
    return answer;
}

QString NFeComponent::ConsultarNF(const QString& chave) {
    Context ctx{*this, *d};
    const QString key = chave.trimmed();
    const QByteArray message = "<consSitNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>" + QByteArray::number(tpAmb()) +
                               "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + esc(key) + "</chNFe></consSitNFe>";
    const QString answer = ctx.call(ctx.authoriser(), QStringLiteral("NFeConsultaProtocolo4"), message, "nfe-v4_0/consSitNFe_v4.00.xsd");
    // Recovers the authorised file when the answer to the original sending was lost, provided this
    // instance still remembers the note.
    ctx.storeProtocols(answer);
    for (QByteArray proc : elementsOf(answer.toUtf8(), "procEventoNFe"))
        if (firstText(proc, "tpEvento") == "110111" && !proc.contains("xmlns"))
            ctx.writeRecipientFile(key, "-caneve.xml", proc.replace("<procEventoNFe ", "<procEventoNFe xmlns=\"" + kNs + "\" "));
    return answer;
}

QString NFeComponent::StatusDoServico() {
    Context ctx{*this, *d};
    const QByteArray message = "<consStatServ xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>" + QByteArray::number(tpAmb()) +
                               "</tpAmb><cUF>" + ctx.cUF().toLatin1() + "</cUF><xServ>STATUS</xServ></consStatServ>";
    // In EPEC mode the state's service is presumed out of reach and the events go to "AN", so the
    // status asked for is that service's. Other modes ask the authoriser that would receive the
    // notes.
    const QString authoriserName = ModoOperacao == Modo::moEPEC ? QStringLiteral("AN") : ctx.authoriser();
    return ctx.call(authoriserName, QStringLiteral("NFeStatusServico4"), message, "nfe-v4_0/consStatServ_v4.00.xsd");
}

// Condenses a signed note into the event that registers it in advance. The result is unsigned and
// must pass through AssinarEPEC and then EnviarEPEC. Only the first NFe of the text is used, and
// the batch argument is ignored.
QString NFeComponent::MontarEPEC(const QString&, const QString& signedXml, const QString& fuso, const QString& dataHora) {
    Context ctx{*this, *d};
    const QByteArray note = elementsOf(signedXml.toUtf8(), "NFe").value(0);
    const QString key = noteKeyOf(note);
    if (key.isEmpty()) throw ComponentError("EPEC: NF-e sem chave de acesso");
    // Narrowing to dest matters because firstText takes the first match: on the whole note, CNPJ
    // and IE would come from the emitter, which stands earlier in the layout.
    const QByteArray dest = elementsOf(note, "dest").value(0);
    // vICMS also appears in each taxed item, so the totals are read from ICMSTot alone. Otherwise
    // the first item's tax would be reported as the note's.
    const QByteArray total = elementsOf(note, "ICMSTot").value(0);
    QByteArray destDoc = firstText(dest, "CNPJ").isEmpty() ? "<CPF>" + firstText(dest, "CPF") + "</CPF>" : "<CNPJ>" + firstText(dest, "CNPJ") + "</CNPJ>";
    QByteArray destXml = "<dest><UF>" + firstText(elementsOf(dest, "enderDest").value(0), "UF") + "</UF>" + destDoc;
    // The registration is optional in the event and is left out when the recipient has none, as an
    // empty element would not pass the schema.
    if (!firstText(dest, "IE").isEmpty()) destXml += "<IE>" + firstText(dest, "IE") + "</IE>";
    destXml += "<vNF>" + firstText(total, "vNF") + "</vNF><vICMS>" + firstText(total, "vICMS") + "</vICMS><vST>" +
               firstText(total, "vST") + "</vST></dest>";
    const QByteArray emitter = elementsOf(note, "emit").value(0);
    const QByteArray detail = "<descEvento>EPEC</descEvento><cOrgaoAutor>" + ctx.cUF().toLatin1() +
                              "</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>" + kVerAplic + "</verAplic><dhEmi>" +
                              firstText(note, "dhEmi") + "</dhEmi><tpNF>" + firstText(note, "tpNF") + "</tpNF><IE>" +
                              firstText(emitter, "IE") + "</IE>" + destXml;
    // The sequence is fixed at 1. The organ written here goes with the "AN" address used by
    // EnviarEPEC, so change the two together.
    return QString::fromUtf8(ctx.event(key, QStringLiteral("110140"), 1, "91", eventTime(dataHora, fuso), detail));
}

QString NFeComponent::AssinarEPEC(const QString& evento) {
    Context ctx{*this, *d};
    return QString::fromUtf8(ctx.signer().sign(evento.toUtf8(), QStringLiteral("infEvento")));
}

QString NFeComponent::EnviarEPEC(const QString& signedEvent) {
    Context ctx{*this, *d};
    // Bypasses sendEvent because the event arrives already signed, and signing it again would add
    // a second signature. No recipient file is written on this path, so the caller keeps the
    // answer.
    return ctx.call(QStringLiteral("AN"), QStringLiteral("NFeRecepcaoEvento4"), Context::envEvento(QStringLiteral("1"), signedEvent.toUtf8()),
                    "nfe_evento_generico-v1_0/envEvento_v1.00.xsd");
}

QString NFeComponent::CancelarNFeEvento(const QString& chave, const QString& protocolo, const QString& justificativa,
                                        const QString& dataHora, int sequencia, const QString& fuso, const QString& lote) {
    Context ctx{*this, *d};
    const QString key = chave.trimmed();
    const QByteArray detail = transport::cancellationDetail(protocolo, justificativa);
    // The first two digits of an access key are the issuer's state code, and they become cOrgao: a
    // key starting with "35" gives 35. The key is trimmed first, since a leading space would shift
    // those digits.
    const QByteArray ev = ctx.event(key, QStringLiteral("110111"), sequencia, key.left(2).toLatin1(), eventTime(dataHora, fuso), detail);
    // Goes to the authoriser of the current mode, so in an SVC mode the cancellation is sent to
    // that contingency service and not to the state's.
    return ctx.sendEvent(key, ev, lote, "nfe_evento_cancel-v1_0/envEventoCancNFe_v1.00.xsd", ctx.authoriser(), "-caneve.xml");
}

QString NFeComponent::EnviarCCe(const QString& chave, const QString& texto, const QString& fuso, int sequencia,
                                const QString& lote, const QString& orgao, const QString& dhEvento) {
    Context ctx{*this, *d};
    const QString key = chave.trimmed();
    // A blank organ falls back to the state code at the start of the key, as in the cancellation.
    const QByteArray cOrgao = orgao.trimmed().isEmpty() ? key.left(2).toLatin1() : orgao.trimmed().toLatin1();
    // simplified() turns line breaks and runs of blanks into single spaces and trims the ends.
    // Text typed over several lines would otherwise be refused by the schema's text pattern.
    const QByteArray detail = "<descEvento>Carta de Correcao</descEvento><xCorrecao>" + esc(texto.simplified()) +
                              "</xCorrecao><xCondUso>" + kCondUso + "</xCondUso>";
    const QByteArray ev = ctx.event(key, QStringLiteral("110110"), sequencia, cOrgao, eventTime(dhEvento, fuso), detail);
    return ctx.sendEvent(key, ev, lote, "nfe_evento_cce-v1_0/envCCe_v1.00.xsd", ctx.authoriser(), "-cce.xml");
}

QString NFeComponent::InutilizarNF(const QString&, int ano, const QString& cnpj, const QString& modelo, const QString& serie,
                                   const QString& numeroInicial, const QString& numeroFinal, const QString& justificativa) {
    Context ctx{*this, *d};
    const QString cUF = ctx.cUF();
    // Accepts the year in two or four digits: 2024 and 24 both give "24", and 2005 gives "05".
    const QString year = QString::number(ano % 100).rightJustified(2, QLatin1Char('0'));
    // The fallback applies to an empty argument only; a string of blanks is not empty and leaves
    // no digits.
    const QString doc = digitsOnly(cnpj.isEmpty() ? CNPJ : cnpj);
    // The Id has fixed widths, so its parts are padded with zeros: state 2, year 2, CNPJ 14, model
    // 2, series 3 and two numbers of 9 make 43 characters with "ID". Series "1" and first number
    // "10" enter as "001" and "000000010".
    const QString id = QStringLiteral("ID") + cUF + year + doc.rightJustified(14, QLatin1Char('0')) + modelo.trimmed() +
                       serie.trimmed().rightJustified(3, QLatin1Char('0')) +
                       numeroInicial.trimmed().rightJustified(9, QLatin1Char('0')) +
                       numeroFinal.trimmed().rightJustified(9, QLatin1Char('0'));
    // The elements carry the same values without leading zeros, as the schema requires: series
    // "001" is written as 1. Converting to a number does this, and text that isn't numeric becomes
    // 0.
    const QByteArray message = "<inutNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><infInut Id=\"" + id.toLatin1() + "\"><tpAmb>" +
                               QByteArray::number(tpAmb()) + "</tpAmb><xServ>INUTILIZAR</xServ><cUF>" + cUF.toLatin1() +
                               "</cUF><ano>" + year.toLatin1() + "</ano><CNPJ>" + doc.toLatin1() + "</CNPJ><mod>" +
                               esc(modelo.trimmed()) + "</mod><serie>" + esc(QString::number(serie.toInt())) + "</serie><nNFIni>" +
                               esc(QString::number(numeroInicial.toLongLong())) + "</nNFIni><nNFFin>" +
                               esc(QString::number(numeroFinal.toLongLong())) + "</nNFFin><xJust>" +
                               esc(justificativa.simplified()) + "</xJust></infInut></inutNFe>";
    // Here the signed element is itself the message; unlike notes and events, it gets no batch
    // envelope around it.
    const QByteArray signedMessage = ctx.signer().sign(message, QStringLiteral("infInut"));
    return ctx.call(ctx.authoriser(), QStringLiteral("NFeInutilizacao4"), signedMessage, "nfe-v4_0/inutNFe_v4.00.xsd");
}

QString NFeComponent::ConsultarCadastro(const QString& documento, const QString& tipo, const QString& uf) {
    Context ctx{*this, *d};
    // Unknown or blank types are treated as CNPJ. The comparison ignores case and surrounding
    // blanks.
    const QString kindTag = tipo.trimmed().toUpper() == QLatin1String("CPF") ? QStringLiteral("CPF")
                            : tipo.trimmed().toUpper() == QLatin1String("IE") ? QStringLiteral("IE")
                                                                              : QStringLiteral("CNPJ");
    // A state registration is only trimmed, since some states use letters in it. CPF and CNPJ are
    // reduced to digits, so masked input works.
    const QString value = kindTag == QLatin1String("IE") ? documento.trimmed() : digitsOnly(documento);
    const QByteArray message = "<ConsCad xmlns=\"" + kNs + "\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ><UF>" +
                               esc(uf.trimmed().toUpper()) + "</UF><" + kindTag.toLatin1() + ">" + esc(value) + "</" +
                               kindTag.toLatin1() + "></infCons></ConsCad>";
    // The registry's layout is not among the published schemas kept here: sent as built.
    return ctx.call(uf.trimmed().toUpper(), QStringLiteral("CadConsultaCadastro4"), message, nullptr);
}

QString NFeComponent::ConsultarDistribuicaoDFeChave(const QString& orgaoAutor, const QString& cnpj, const QString& chave) {
    Context ctx{*this, *d};
    // The key may be given in printed groups, since blanks and punctuation are removed. Documents
    // come back compressed in docZip elements, whose content DescompactarXMLZip unpacks.
    const QByteArray message = "<distDFeInt xmlns=\"" + kNs + "\" versao=\"1.01\"><tpAmb>" + QByteArray::number(tpAmb()) +
                               "</tpAmb><cUFAutor>" + esc(orgaoAutor.trimmed()) + "</cUFAutor><CNPJ>" +
                               esc(digitsOnly(cnpj)) + "</CNPJ><consChNFe><chNFe>" + esc(digitsOnly(chave)) +
                               "</chNFe></consChNFe></distDFeInt>";
    // The distribution layout is not among the published schemas kept here: sent as built.
    return ctx.call(QStringLiteral("AN"), QStringLiteral("NFeDistribuicaoDFe"), message, nullptr);
}

QString NFeComponent::DescompactarXMLZip(const QString& docZip) {
    try {
        // Base64 is plain ASCII, so Latin-1 loses nothing on the way in; the unpacked XML is read
        // as UTF-8.
        return QString::fromUtf8(gunzipBase64(docZip.trimmed().toLatin1()));
    } catch (const std::runtime_error& e) {
        throw ComponentError((QStringLiteral("Documento compactado inválido: ") + QString::fromUtf8(e.what())).toStdString());
    }
}

QString NFeComponent::ExportarDanfe(const QString&, const QString& xml, const QString&, const QString& arquivo) {
    const QString logo = DanfeSettings.LogotipoEmitente;
    // Building the document inside the callback lets exportForm handle parsing and drawing errors
    // as well as those of writing the file.
    return exportForm([&] { return danfeDocument(xml.toUtf8(), logoOf(logo)); }, arquivo, " Falha ao obter a DANFE da NFe!");
}

void NFeComponent::ImprimirDanfe(const QString&, const QString& xml, const QString&, const QString& impressora) {
    // Built outside any callback: an error here reaches the caller without the explanatory text
    // used when exporting.
    printForm(danfeDocument(xml.toUtf8(), logoOf(DanfeSettings.LogotipoEmitente)), impressora, 1);
}

void NFeComponent::VisualizarDanfe(const QString& xml) {
    const report::Document doc = danfeDocument(xml.toUtf8(), logoOf(DanfeSettings.LogotipoEmitente));
    report::OutputOptions screen;
    screen.device = report::Device::Screen;
    report::output(doc, screen);
}

QString NFeComponent::ExportarDanfce(const QString&, const QString& xml, const QString&, int, const QString& arquivo) {
    const QString logo = DanfceSettings.LogotipoEmitente;
    // Uses the logo from DanfceSettings, which is separate from DanfeSettings, so a logo set for
    // the DANFE does not appear on the consumer note.
    return exportForm([&] { return danfceDocument(xml.toUtf8(), logoOf(logo)); }, arquivo, " Falha ao obter o DANFCE da NFC-e!");
}

void NFeComponent::ImprimirDanfce(const QString&, const QString& xml, const QString&, const QString& impressora) {
    printForm(danfceDocument(xml.toUtf8(), logoOf(DanfceSettings.LogotipoEmitente)), impressora, 1);
}

QString NFeComponent::ExportarCCe(const QString& xmlCCe) { return ExportarCCe(xmlCCe, QString()); }

QString NFeComponent::ExportarCCe(const QString& xmlCCe, const QString& arquivoPdf) {
    const QString key = QString::fromUtf8(firstText(xmlCCe.toUtf8(), "chNFe"));
    // Checked before anything is drawn, because the key becomes the file name below. A text
    // without chNFe gives an empty key and stops here.
    if (!isValidAccessKey(key)) throw ComponentError("Carta de Correção sem chave de acesso válida");
    // Without a path, the file is "<key>.pdf" in the temporary folder. Successive letters for one
    // note therefore share the same path.
    const QString file =
        arquivoPdf.trimmed().isEmpty() ? QDir(QDir::tempPath()).filePath(key + QStringLiteral(".pdf")) : arquivoPdf;
    const QString logo = DanfeSettings.LogotipoEmitente;
    return exportForm([&] { return cceDocument(xmlCCe.toUtf8(), logoOf(logo)); }, file, " Falha ao obter a Carta de Correção!");
}

void NFeComponent::ImprimirCCe(const QString& xmlCCe, int) {
    // The letter is shown from its PDF in the temporary folder (<key>.pdf), which the caller opens.
    ExportarCCe(xmlCCe);
}

void NFeComponent::EnviarNotaDestinatarioAnexos(const QString& pdf, const QString& xml, const QString& destinatarios) {
    // Building the QStringList explicitly selects the list overload below, with the PDF attached
    // before the XML.
    EnviarNotaDestinatarioAnexos(QStringList{pdf, xml}, destinatarios);
}

void NFeComponent::EnviarNotaDestinatarioAnexos(const QStringList& anexos, const QString& destinatarios) {
    sendMail(anexos, destinatarios);
}

}  // namespace fiscal
