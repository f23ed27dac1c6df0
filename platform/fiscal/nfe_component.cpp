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
#include "platform/fiscal/tx2_converter.h"
#include "platform/fiscal/xml_text.h"
#include "platform/net/smtp_client.h"
#include "platform/report/jpeg.h"
#include "platform/report/render.h"

namespace fiscal {

namespace {

const QByteArray kNs = "http://www.portalfiscal.inf.br/nfe";
const QByteArray kVerAplic = "Korva 1.0";
const QByteArray kCondUso =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja "
    "relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, "
    "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

int ufCode(const QString& uf) {
    static const QHash<QString, int> codes = {
        {QStringLiteral("RO"), 11}, {QStringLiteral("AC"), 12}, {QStringLiteral("AM"), 13}, {QStringLiteral("RR"), 14},
        {QStringLiteral("PA"), 15}, {QStringLiteral("AP"), 16}, {QStringLiteral("TO"), 17}, {QStringLiteral("MA"), 21},
        {QStringLiteral("PI"), 22}, {QStringLiteral("CE"), 23}, {QStringLiteral("RN"), 24}, {QStringLiteral("PB"), 25},
        {QStringLiteral("PE"), 26}, {QStringLiteral("AL"), 27}, {QStringLiteral("SE"), 28}, {QStringLiteral("BA"), 29},
        {QStringLiteral("MG"), 31}, {QStringLiteral("ES"), 32}, {QStringLiteral("RJ"), 33}, {QStringLiteral("SP"), 35},
        {QStringLiteral("PR"), 41}, {QStringLiteral("SC"), 42}, {QStringLiteral("RS"), 43}, {QStringLiteral("MS"), 50},
        {QStringLiteral("MT"), 51}, {QStringLiteral("GO"), 52}, {QStringLiteral("DF"), 53},
    };
    return codes.value(uf.trimmed().toUpper(), 0);
}

QByteArray esc(const QString& text) { return xmlEscape(text).toUtf8(); }

QString digitsOnly(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isDigit()) out += c;
    return out;
}

// "yyyy-mm-ddThh:nn:ss" plus the zone ("-03:00") unless the text has one.
QByteArray eventTime(const QString& dataHora, const QString& fuso) {
    static const QRegularExpression hasZone(QStringLiteral("[+-]\\d\\d:\\d\\d$"));
    QString t = dataHora.trimmed();
    if (t.isEmpty()) t = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!hasZone.match(t).hasMatch()) t += fuso.trimmed().isEmpty() ? QStringLiteral("-03:00") : fuso.trimmed();
    return t.toUtf8();
}

}  // namespace

struct NFeComponent::Impl {
    QString kind;
    std::optional<NFeConfig> config;
    int ambiente = 2;
    QString signerPath;
    QString signerPassword;
    std::unique_ptr<Signer> signer;
    QHash<QString, QByteArray> notes;  // key → the signed note as sent
};

NFeComponent::NFeComponent(const QString& kind) : d(std::make_unique<Impl>()) { d->kind = kind; }
NFeComponent::~NFeComponent() = default;

void NFeComponent::LoadConfig(const QString& path) {
    try {
        d->config = NFeConfig::load(path);
    } catch (const std::runtime_error& e) {
        throw ComponentError(e.what());
    }
    d->ambiente = d->config->ambiente;
    if (DiretorioXmlDestinatario.isEmpty()) DiretorioXmlDestinatario = d->config->recipientDir;
}

const NFeConfig& NFeComponent::config() const {
    if (!d->config) throw ComponentError("Componente sem configuração: chame LoadConfig");
    return *d->config;
}

QString NFeComponent::Ambiente() const { return d->ambiente == 1 ? QStringLiteral("Produção") : QStringLiteral("Homologação"); }
void NFeComponent::setAmbiente(const QString& name) {
    d->ambiente = name.startsWith(QLatin1Char('P'), Qt::CaseInsensitive) || name == QLatin1String("1") ? 1 : 2;
}
int NFeComponent::tpAmb() const { return d->ambiente; }
QString NFeComponent::DiretorioTemplates() const { return d->config ? d->config->templatesDir : QString(); }

namespace {

// What every operation needs: the certificate, the schemas, the service addresses.
struct Context {
    NFeComponent& c;
    NFeComponent::Impl& d;

    QString schemaDir() const {
        const QString dir = d.config ? d.config->schemaDir : QString();
        return dir.isEmpty() ? QStringLiteral(KORVA_FISCAL_SCHEMAS) : dir;
    }
    QString schema(const char* relative) const { return schemaDir() + QLatin1Char('/') + QLatin1String(relative); }

    Signer& signer() {
        if (c.CaminhoCertificado.isEmpty()) throw ComponentError("Certificado digital não informado");
        if (!d.signer || d.signerPath != c.CaminhoCertificado || d.signerPassword != c.SenhaCertificado) {
            try {
                d.signer = std::make_unique<Signer>(c.CaminhoCertificado, c.SenhaCertificado);
            } catch (const SignatureError& e) {
                d.signer.reset();
                throw ComponentError(e.what());
            }
            d.signerPath = c.CaminhoCertificado;
            d.signerPassword = c.SenhaCertificado;
        }
        return *d.signer;
    }

    QString authoriser() const {
        switch (c.ModoOperacao) {
            case Modo::moSVCAN: return QStringLiteral("SVC-AN");
            case Modo::moSVCRS: return QStringLiteral("SVC-RS");
            default: return c.UF.trimmed().toUpper();
        }
    }

    QString cUF() const {
        const int code = ufCode(c.UF);
        if (!code) throw ComponentError(("UF do emitente inválida: " + c.UF).toStdString());
        return QString::number(code);
    }

    QString exception(const char* errorClass, const QString& text) const {
        return QStringLiteral("EXCEPTION") + c.Delimitador + QLatin1String(errorClass) + c.Delimitador + text;
    }

    // Validates the message (when a schema is given), posts it, and returns the answer's text, or
    // the EXCEPTION form for a refusal of ours or a SOAP fault. A failure to reach the service raises.
    QString call(const QString& authoriserName, const QString& service, const QByteArray& message, const char* xsd) {
        if (xsd) {
            try {
                validateXml(message, schema(xsd));
            } catch (const ValidationError& e) {
                return exception("EValidacaoSchema", QString::fromUtf8(e.what()));
            }
        }
        const NFeConfig& cfg = c.config();
        const QString url = cfg.url(d.kind, authoriserName, d.ambiente, service);
        if (url.isEmpty())
            return exception("EConfiguracao", QStringLiteral("Endereço do serviço %1 de %2 (%3, ambiente %4) não configurado")
                                                  .arg(service, d.kind, authoriserName).arg(d.ambiente));
        net::TlsSettings tls;
        tls.caBundlePath = cfg.caFile;
        tls.clientCertPath = c.CaminhoCertificado;
        tls.clientKeyPassword = c.SenhaCertificado;
        tls.certType = QStringLiteral("P12");
        try {
            SefazClient client(tls, cfg.timeoutMs);
            return QString::fromUtf8(client.call(url, service, message));
        } catch (const SefazFault& e) {
            return exception("ESoapFault", QString::fromUtf8(e.what()));
        } catch (const SefazTransportError& e) {
            throw TransportFailure(e.what());
        }
    }

    void writeRecipientFile(const QString& key, const char* suffix, const QByteArray& xml) const {
        // Only a key of 44 digits names a file: text from an answer never picks the folder.
        static const QRegularExpression digits44(QStringLiteral("^\\d{44}$"));
        if (c.DiretorioXmlDestinatario.isEmpty() || !digits44.match(key).hasMatch()) return;
        QDir().mkpath(c.DiretorioXmlDestinatario);
        QFile f(QDir(c.DiretorioXmlDestinatario).filePath(key + QLatin1String(suffix)));
        if (!f.open(QIODevice::WriteOnly)) throw ComponentError(("Não foi possível gravar " + f.fileName()).toStdString());
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml);
    }

    // Every authorised or denied protocol of an answer whose note we sent becomes "<key>-nfe.xml".
    void storeProtocols(const QString& answer) {
        for (const QByteArray& prot : elementsOf(answer.toUtf8(), "protNFe")) {
            const int cStat = firstText(prot, "cStat").toInt();
            const QString key = QString::fromLatin1(firstText(prot, "chNFe"));
            if ((cStat != 100 && cStat != 150 && cStat != 110) || !d.notes.contains(key)) continue;
            writeRecipientFile(key, "-nfe.xml",
                               "<nfeProc xmlns=\"" + kNs + "\" versao=\"4.00\">" + d.notes.value(key) + prot + "</nfeProc>");
        }
    }

    QByteArray event(const QString& key, const QString& tpEvento, int seq, const QByteArray& cOrgao, const QByteArray& when,
                     const QByteArray& detail) const {
        const QString id = QStringLiteral("ID%1%2%3").arg(tpEvento, key).arg(seq, 2, 10, QLatin1Char('0'));
        const QString doc = digitsOnly(c.CNPJ);
        const QByteArray author = doc.size() == 11 ? "<CPF>" + doc.toLatin1() + "</CPF>" : "<CNPJ>" + doc.toLatin1() + "</CNPJ>";
        return "<evento xmlns=\"" + kNs + "\" versao=\"1.00\"><infEvento Id=\"" + id.toLatin1() + "\"><cOrgao>" + cOrgao +
               "</cOrgao><tpAmb>" + QByteArray::number(d.ambiente) + "</tpAmb>" + author + "<chNFe>" + key.toLatin1() +
               "</chNFe><dhEvento>" + when + "</dhEvento><tpEvento>" + tpEvento.toLatin1() + "</tpEvento><nSeqEvento>" +
               QByteArray::number(seq) + "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">" + detail +
               "</detEvento></infEvento></evento>";
    }

    static QByteArray envEvento(const QString& lote, const QByteArray& signedEvent) {
        const QString idLote = digitsOnly(lote).isEmpty() ? QStringLiteral("1") : digitsOnly(lote);
        return "<envEvento xmlns=\"" + kNs + "\" versao=\"1.00\"><idLote>" + idLote.toLatin1() + "</idLote>" + signedEvent +
               "</envEvento>";
    }

    // Signs and sends an event; a registered one (135/136/155) is written as "<key><suffix>".
    QString sendEvent(const QString& key, const QByteArray& unsignedEvent, const QString& lote, const char* xsd,
                      const QString& authoriserName, const char* suffix) {
        const QByteArray signedEvent = signer().sign(unsignedEvent, QStringLiteral("infEvento"));
        const QString answer = call(authoriserName, QStringLiteral("NFeRecepcaoEvento4"), envEvento(lote, signedEvent), xsd);
        const QByteArray ret = elementsOf(answer.toUtf8(), "retEvento").value(0);
        const int cStat = firstText(ret, "cStat").toInt();
        if (suffix && (cStat == 135 || cStat == 136 || cStat == 155))
            writeRecipientFile(key, suffix, "<procEventoNFe xmlns=\"" + kNs + "\" versao=\"1.00\">" + signedEvent + ret +
                                                "</procEventoNFe>");
        return answer;
    }
};

}  // namespace

QDateTime NFeComponent::VencimentoCertificado() const {
    Context ctx{const_cast<NFeComponent&>(*this), *d};
    return ctx.signer().expiry();
}

QString NFeComponent::ConverterLoteParaXml(const QString& tx2, TipoDataSet, bool, VersaoLayout) {
    Context ctx{*this, *d};
    try {
        QByteArray out;
        for (const NFeXml& note : convertTx2(tx2, ctx.schemaDir())) out += note.xml;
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
    signedXml = signedXml.mid(open.size(), signedXml.size() - open.size() - 7);
    return QString::fromUtf8(signedXml);
}

namespace {

QString sendBatch(Context& ctx, const QString& lote, const QString& signedXml, bool synchronous) {
    const QList<QByteArray> notes = elementsOf(signedXml.toUtf8(), "NFe");
    if (notes.isEmpty()) return ctx.exception("EValidacaoSchema", QStringLiteral("Lote sem NF-e"));
    for (const QByteArray& note : notes) ctx.d.notes.insert(noteKeyOf(note), note);
    const QString idLote = digitsOnly(lote).isEmpty() ? QStringLiteral("1") : digitsOnly(lote);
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
    return sendBatch(ctx, lote, signedXml, false);
}

QString NFeComponent::ConsultarRecibo(const QString& recibo) {
    Context ctx{*this, *d};
    const QByteArray message = "<consReciNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>" + QByteArray::number(d->ambiente) +
                               "</tpAmb><nRec>" + esc(recibo.trimmed()) + "</nRec></consReciNFe>";
    const QString answer = ctx.call(ctx.authoriser(), QStringLiteral("NFeRetAutorizacao4"), message, "nfe-v4_0/consReciNFe_v4.00.xsd");
    ctx.storeProtocols(answer);
    return answer;
}

QString NFeComponent::ConsultarNF(const QString& chave) {
    Context ctx{*this, *d};
    const QString key = chave.trimmed();
    const QByteArray message = "<consSitNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>" + QByteArray::number(d->ambiente) +
                               "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + esc(key) + "</chNFe></consSitNFe>";
    const QString answer = ctx.call(ctx.authoriser(), QStringLiteral("NFeConsultaProtocolo4"), message, "nfe-v4_0/consSitNFe_v4.00.xsd");
    ctx.storeProtocols(answer);
    for (QByteArray proc : elementsOf(answer.toUtf8(), "procEventoNFe"))
        if (firstText(proc, "tpEvento") == "110111" && !proc.contains("xmlns"))
            ctx.writeRecipientFile(key, "-caneve.xml", proc.replace("<procEventoNFe ", "<procEventoNFe xmlns=\"" + kNs + "\" "));
    return answer;
}

QString NFeComponent::StatusDoServico() {
    Context ctx{*this, *d};
    const QByteArray message = "<consStatServ xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>" + QByteArray::number(d->ambiente) +
                               "</tpAmb><cUF>" + ctx.cUF().toLatin1() + "</cUF><xServ>STATUS</xServ></consStatServ>";
    const QString authoriserName = ModoOperacao == Modo::moEPEC ? QStringLiteral("AN") : ctx.authoriser();
    return ctx.call(authoriserName, QStringLiteral("NFeStatusServico4"), message, "nfe-v4_0/consStatServ_v4.00.xsd");
}

QString NFeComponent::MontarEPEC(const QString&, const QString& signedXml, const QString& fuso, const QString& dataHora) {
    Context ctx{*this, *d};
    const QByteArray note = elementsOf(signedXml.toUtf8(), "NFe").value(0);
    const QString key = noteKeyOf(note);
    if (key.isEmpty()) throw ComponentError("EPEC: NF-e sem chave de acesso");
    const QByteArray dest = elementsOf(note, "dest").value(0);
    const QByteArray total = elementsOf(note, "ICMSTot").value(0);
    QByteArray destDoc = firstText(dest, "CNPJ").isEmpty() ? "<CPF>" + firstText(dest, "CPF") + "</CPF>" : "<CNPJ>" + firstText(dest, "CNPJ") + "</CNPJ>";
    QByteArray destXml = "<dest><UF>" + firstText(elementsOf(dest, "enderDest").value(0), "UF") + "</UF>" + destDoc;
    if (!firstText(dest, "IE").isEmpty()) destXml += "<IE>" + firstText(dest, "IE") + "</IE>";
    destXml += "<vNF>" + firstText(total, "vNF") + "</vNF><vICMS>" + firstText(total, "vICMS") + "</vICMS><vST>" +
               firstText(total, "vST") + "</vST></dest>";
    const QByteArray emitter = elementsOf(note, "emit").value(0);
    const QByteArray detail = "<descEvento>EPEC</descEvento><cOrgaoAutor>" + ctx.cUF().toLatin1() +
                              "</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>" + kVerAplic + "</verAplic><dhEmi>" +
                              firstText(note, "dhEmi") + "</dhEmi><tpNF>" + firstText(note, "tpNF") + "</tpNF><IE>" +
                              firstText(emitter, "IE") + "</IE>" + destXml;
    return QString::fromUtf8(ctx.event(key, QStringLiteral("110140"), 1, "91", eventTime(dataHora, fuso), detail));
}

QString NFeComponent::AssinarEPEC(const QString& evento) {
    Context ctx{*this, *d};
    return QString::fromUtf8(ctx.signer().sign(evento.toUtf8(), QStringLiteral("infEvento")));
}

QString NFeComponent::EnviarEPEC(const QString& signedEvent) {
    Context ctx{*this, *d};
    return ctx.call(QStringLiteral("AN"), QStringLiteral("NFeRecepcaoEvento4"), Context::envEvento(QStringLiteral("1"), signedEvent.toUtf8()),
                    "nfe_evento_generico-v1_0/envEvento_v1.00.xsd");
}

QString NFeComponent::CancelarNFeEvento(const QString& chave, const QString& protocolo, const QString& justificativa,
                                        const QString& dataHora, int sequencia, const QString& fuso, const QString& lote) {
    Context ctx{*this, *d};
    const QString key = chave.trimmed();
    const QByteArray detail = "<descEvento>Cancelamento</descEvento><nProt>" + esc(protocolo.trimmed()) + "</nProt><xJust>" +
                              esc(justificativa.simplified()) + "</xJust>";
    const QByteArray ev = ctx.event(key, QStringLiteral("110111"), sequencia, key.left(2).toLatin1(), eventTime(dataHora, fuso), detail);
    return ctx.sendEvent(key, ev, lote, "nfe_evento_cancel-v1_0/envEventoCancNFe_v1.00.xsd", ctx.authoriser(), "-caneve.xml");
}

QString NFeComponent::EnviarCCe(const QString& chave, const QString& texto, const QString& fuso, int sequencia,
                                const QString& lote, const QString& orgao, const QString& dhEvento) {
    Context ctx{*this, *d};
    const QString key = chave.trimmed();
    const QByteArray cOrgao = orgao.trimmed().isEmpty() ? key.left(2).toLatin1() : orgao.trimmed().toLatin1();
    const QByteArray detail = "<descEvento>Carta de Correcao</descEvento><xCorrecao>" + esc(texto.simplified()) +
                              "</xCorrecao><xCondUso>" + kCondUso + "</xCondUso>";
    const QByteArray ev = ctx.event(key, QStringLiteral("110110"), sequencia, cOrgao, eventTime(dhEvento, fuso), detail);
    return ctx.sendEvent(key, ev, lote, "nfe_evento_cce-v1_0/envCCe_v1.00.xsd", ctx.authoriser(), "-cce.xml");
}

QString NFeComponent::InutilizarNF(const QString&, int ano, const QString& cnpj, const QString& modelo, const QString& serie,
                                   const QString& numeroInicial, const QString& numeroFinal, const QString& justificativa) {
    Context ctx{*this, *d};
    const QString cUF = ctx.cUF();
    const QString year = QString::number(ano % 100).rightJustified(2, QLatin1Char('0'));
    const QString doc = digitsOnly(cnpj.isEmpty() ? CNPJ : cnpj);
    const QString id = QStringLiteral("ID") + cUF + year + doc.rightJustified(14, QLatin1Char('0')) + modelo.trimmed() +
                       serie.trimmed().rightJustified(3, QLatin1Char('0')) +
                       numeroInicial.trimmed().rightJustified(9, QLatin1Char('0')) +
                       numeroFinal.trimmed().rightJustified(9, QLatin1Char('0'));
    const QByteArray message = "<inutNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><infInut Id=\"" + id.toLatin1() + "\"><tpAmb>" +
                               QByteArray::number(d->ambiente) + "</tpAmb><xServ>INUTILIZAR</xServ><cUF>" + cUF.toLatin1() +
                               "</cUF><ano>" + year.toLatin1() + "</ano><CNPJ>" + doc.toLatin1() + "</CNPJ><mod>" +
                               esc(modelo.trimmed()) + "</mod><serie>" + esc(QString::number(serie.toInt())) + "</serie><nNFIni>" +
                               esc(QString::number(numeroInicial.toLongLong())) + "</nNFIni><nNFFin>" +
                               esc(QString::number(numeroFinal.toLongLong())) + "</nNFFin><xJust>" +
                               esc(justificativa.simplified()) + "</xJust></infInut></inutNFe>";
    const QByteArray signedMessage = ctx.signer().sign(message, QStringLiteral("infInut"));
    return ctx.call(ctx.authoriser(), QStringLiteral("NFeInutilizacao4"), signedMessage, "nfe-v4_0/inutNFe_v4.00.xsd");
}

QString NFeComponent::ConsultarCadastro(const QString& documento, const QString& tipo, const QString& uf) {
    Context ctx{*this, *d};
    const QString kindTag = tipo.trimmed().toUpper() == QLatin1String("CPF") ? QStringLiteral("CPF")
                            : tipo.trimmed().toUpper() == QLatin1String("IE") ? QStringLiteral("IE")
                                                                              : QStringLiteral("CNPJ");
    const QString value = kindTag == QLatin1String("IE") ? documento.trimmed() : digitsOnly(documento);
    const QByteArray message = "<ConsCad xmlns=\"" + kNs + "\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ><UF>" +
                               esc(uf.trimmed().toUpper()) + "</UF><" + kindTag.toLatin1() + ">" + esc(value) + "</" +
                               kindTag.toLatin1() + "></infCons></ConsCad>";
    // The registry's layout is not among the published schemas kept here: sent as built.
    return ctx.call(uf.trimmed().toUpper(), QStringLiteral("CadConsultaCadastro4"), message, nullptr);
}

namespace {

QImage logoOf(const QString& path) {
    if (path.trimmed().isEmpty()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("Logotipo não encontrado: " + path).toStdString());
    return report::loadImage(f.readAll());
}

// A printed form to a PDF file; any failure becomes the component's error with `failure` after the cause.
QString exportForm(const std::function<report::Document()>& build, const QString& file, const char* failure) {
    try {
        if (file.trimmed().isEmpty()) throw std::runtime_error("Arquivo de destino não informado.");
        QDir().mkpath(QFileInfo(file).absolutePath());
        report::renderPdf(build(), file);
        return file;
    } catch (const ComponentError&) {
        throw;
    } catch (const std::exception& e) {
        throw ComponentError((QString::fromUtf8(e.what()) + QLatin1String(failure)).toStdString());
    }
}

void printForm(const report::Document& doc, const QString& printer, int copies) {
    report::PrintOptions options;
    options.printerName = printer.trimmed();
    options.copies = std::max(1, copies);
    options.documentName = doc.title;
    report::printDocument(doc, options);
}

QStringList addresses(const QString& list) {
    QStringList out;
    for (const QString& a : list.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty()) out << a.trimmed();
    return out;
}

}  // namespace

QString NFeComponent::ExportarDanfe(const QString&, const QString& xml, const QString&, const QString& arquivo) {
    const QString logo = DanfeSettings.LogotipoEmitente;
    return exportForm([&] { return danfeDocument(xml.toUtf8(), logoOf(logo)); }, arquivo, " Falha ao obter a DANFE da NFe!");
}

void NFeComponent::ImprimirDanfe(const QString&, const QString& xml, const QString&, const QString& impressora) {
    printForm(danfeDocument(xml.toUtf8(), logoOf(DanfeSettings.LogotipoEmitente)), impressora, 1);
}

QString NFeComponent::ExportarDanfce(const QString&, const QString& xml, const QString&, int, const QString& arquivo) {
    const QString logo = DanfceSettings.LogotipoEmitente;
    return exportForm([&] { return danfceDocument(xml.toUtf8(), logoOf(logo)); }, arquivo, " Falha ao obter o DANFCE da NFC-e!");
}

void NFeComponent::ImprimirDanfce(const QString&, const QString& xml, const QString&, const QString& impressora) {
    printForm(danfceDocument(xml.toUtf8(), logoOf(DanfceSettings.LogotipoEmitente)), impressora, 1);
}

QString NFeComponent::ExportarCCe(const QString& xmlCCe) { return ExportarCCe(xmlCCe, QString()); }

QString NFeComponent::ExportarCCe(const QString& xmlCCe, const QString& arquivoPdf) {
    const QString key = QString::fromUtf8(firstText(xmlCCe.toUtf8(), "chNFe"));
    if (!isValidAccessKey(key)) throw ComponentError("Carta de Correção sem chave de acesso válida");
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
    EnviarNotaDestinatarioAnexos(QStringList{pdf, xml}, destinatarios);
}

void NFeComponent::EnviarNotaDestinatarioAnexos(const QStringList& anexos, const QString& destinatarios) {
    if (!EmailSettings.UseTLS) throw ComponentError("O envio de e-mail exige TLS (UseTLS)");
    net::SmtpSettings smtp;
    smtp.host = EmailSettings.ServidorSmtp.trimmed();
    smtp.port = EmailSettings.Porta;
    smtp.security = EmailSettings.Porta == 465 ? net::SmtpSettings::Security::ImplicitTls : net::SmtpSettings::Security::StartTls;
    if (EmailSettings.Autenticacao) {
        smtp.user = EmailSettings.Usuario;
        smtp.password = EmailSettings.Senha;
    }
    smtp.caBundlePath = d->config ? d->config->mailCaFile : QString();
    smtp.timeoutMs = EmailSettings.TimeOut > 0 ? EmailSettings.TimeOut : 60000;
    smtp.attempts = EmailSettings.QtdeTentativas > 0 ? EmailSettings.QtdeTentativas : 2;

    net::MailMessage m;
    m.from = EmailSettings.EmailRemetente;
    m.to = addresses(destinatarios.trimmed().isEmpty() ? EmailSettings.EmailDestinatario : destinatarios);
    m.cc = addresses(EmailSettings.CC);
    m.bcc = addresses(EmailSettings.CCo);
    m.subject = EmailSettings.Assunto;
    m.body = EmailSettings.Mensagem;
    for (const QString& path : anexos) {
        if (path.trimmed().isEmpty()) continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw ComponentError(("Anexo não encontrado: " + path).toStdString());
        const QByteArray type = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? "application/pdf"
                                : path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? "application/xml"
                                                                                             : "application/octet-stream";
        m.attachments.append({QFileInfo(path).fileName(), f.readAll(), type});
    }
    try {
        net::SmtpClient(smtp).send(m);
    } catch (const net::SmtpError& e) {
        throw ComponentError(e.what());
    }
}

}  // namespace fiscal
