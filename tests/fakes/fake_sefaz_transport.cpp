// The fake tax authority's CT-e 4.00 and MDF-e 3.00 services: synchronous reception of the
// gzip-compressed document, status, consultation and events, each message validated against the
// published schemas and its signature checked as for the NF-e.
#include <utility>
#include <QRegularExpression>

#include "platform/fiscal/access_key.h"
#include "platform/fiscal/xml_text.h"
#include "tests/fakes/fake_sefaz.h"
#include "tests/fakes/fake_sefaz_state.h"

namespace fakes {

using fiscal::elementsOf;
using fiscal::firstText;

namespace {

struct Kind {
    QByteArray family, ns, version, doc, keyTag, label;
    const char *docXsd, *statusXsd, *consultXsd, *eventXsd;
    const char *retDocXsd, *retStatusXsd, *retConsultXsd, *retEventXsd;
    QByteArray prot, retDoc, retStatus, retConsult, retEvent, procEvent;
};

const Kind kCte{"cte",
                "http://www.portalfiscal.inf.br/cte",
                "4.00",
                "CTe",
                "chCTe",
                "CT-e",
                "cte-v4_0/cte_v4.00.xsd",
                "cte-v4_0/consStatServCTe_v4.00.xsd",
                "cte-v4_0/consSitCTe_v4.00.xsd",
                "cte-v4_0/eventoCTe_v4.00.xsd",
                "cte-v4_0/retCTe_v4.00.xsd",
                "cte-v4_0/retConsStatServCTe_v4.00.xsd",
                "cte-v4_0/retConsSitCTe_v4.00.xsd",
                "cte-v4_0/retEventoCTe_v4.00.xsd",
                "protCTe",
                "retCTe",
                "retConsStatServCTe",
                "retConsSitCTe",
                "retEventoCTe",
                "procEventoCTe"};
const Kind kMdfe{"mdfe",
                 "http://www.portalfiscal.inf.br/mdfe",
                 "3.00",
                 "MDFe",
                 "chMDFe",
                 "MDF-e",
                 "mdfe-v3_0/mdfe_v3.00.xsd",
                 "mdfe-v3_0/consStatServMDFe_v3.00.xsd",
                 "mdfe-v3_0/consSitMDFe_v3.00.xsd",
                 "mdfe-v3_0/eventoMDFe_v3.00.xsd",
                 "mdfe-v3_0/retMDFe_v3.00.xsd",
                 "mdfe-v3_0/retConsStatServMDFe_v3.00.xsd",
                 "mdfe-v3_0/retConsSitMDFe_v3.00.xsd",
                 "mdfe-v3_0/retEventoMDFe_v3.00.xsd",
                 "protMDFe",
                 "retMDFe",
                 "retConsStatServMDFe",
                 "retConsSitMDFe",
                 "retEventoMDFe",
                 "procEventoMDFe"};

// The NF-e wording of a reason, told of this kind's document.
QByteArray reason(const Kind& k, int cStat) { return motivo(cStat).replace("NF-e", k.label); }

}  // namespace

QByteArray FakeSefaz::handleTransport(const SefazRequest& r, const QByteArray& peerCert, int* status) {
    State& s = *s_;
    const Kind& k = r.service.startsWith(QLatin1String("CTe")) ? kCte : kMdfe;
    const QByteArray service = r.service.toLatin1();
    const QByteArray& msg = r.message;
    const QByteArray ret = " xmlns=\"" + k.ns + "\" versao=\"" + k.version + "\"";
    const QByteArray common = "<tpAmb>2</tpAmb><verAplic>" + kVerAplic + "</verAplic>";
    const auto answer = [&](const QByteArray& result, const char* xsd) {
        s.answers.append({result, xsd ? s.schema(xsd) : QString()});
        return soapAnswer(service, result, k.family);
    };
    const auto cStatText = [&](int cStat) {
        return "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + reason(k, cStat) + "</xMotivo>";
    };
    const QByteArray headerUF = firstText(r.header, "cUF");

    if (service.endsWith("StatusServicoV4") || service == "MDFeStatusServico") {
        const int cStat = s.validates(msg, k.statusXsd) ? s.status : 215;
        const QByteArray cUF = !firstText(msg, "cUF").isEmpty() ? firstText(msg, "cUF")
                               : headerUF.isEmpty()             ? QByteArray("35")
                                                                : headerUF;
        return answer("<" + k.retStatus + ret + ">" + common + cStatText(cStat) + "<cUF>" + cUF +
                          "</cUF><dhRecbto>" + now() + "</dhRecbto><tMed>1</tMed></" + k.retStatus + ">",
                      k.retStatusXsd);
    }
    if (r.compressed) {
        static const QRegularExpression id(QStringLiteral("Id=\"(?:CTe|MDFe)(\\d{44})\""));
        const QString key = id.match(QString::fromUtf8(msg)).captured(1);
        const QByteArray cUF = key.isEmpty() ? QByteArray("35") : key.left(2).toLatin1();
        int cStat = s.late ? 150 : 100;
        QString text;
        if (!s.validates(msg, k.docXsd))
            cStat = 215;
        else if (!s.signedByPeer(msg, peerCert))
            cStat = 297;
        else if (!fiscal::isValidAccessKey(key) || firstText(msg, "cDV") != key.right(1).toLatin1())
            cStat = 253;
        else if (s.authorised.contains(key))
            cStat = 204;
        else if (s.rejectCode) {
            cStat = s.rejectCode;
            text = s.rejectText;
            s.rejectCode = 0;
        }
        const bool withProtocol = cStat == 100 || cStat == 150 || cStat == 110;
        QByteArray prot;
        if (cStat != 215) {
            prot = "<" + k.prot + " versao=\"" + k.version + "\"><infProt>" + common + "<" + k.keyTag + ">" +
                   key.toLatin1() + "</" + k.keyTag + "><dhRecbto>" + now() + "</dhRecbto>";
            if (withProtocol) prot += "<nProt>" + s.nextProtocol(cUF) + "</nProt>";
            prot += "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" +
                    (text.isEmpty() ? reason(k, cStat) : esc(text)) + "</xMotivo></infProt></" + k.prot + ">";
            if (withProtocol) s.authorised.insert(key, prot);
        }
        return answer("<" + k.retDoc + ret + "><tpAmb>2</tpAmb><cUF>" + cUF + "</cUF><verAplic>" + kVerAplic +
                          "</verAplic>" + cStatText(cStat) + prot + "</" + k.retDoc + ">",
                      k.retDocXsd);
    }
    if (service.startsWith("CTeConsulta") || service == "MDFeConsulta") {
        const QString key = QString::fromLatin1(firstText(msg, k.keyTag.constData()));
        QByteArray inner;
        int cStat = 217;
        if (!s.validates(msg, k.consultXsd))
            cStat = 215;
        else if (s.consultationCode) {
            cStat = std::exchange(s.consultationCode, 0);
        } else if (s.authorised.contains(key)) {
            cStat = 100;
            inner = s.authorised.value(key);
            for (const QByteArray& ev : s.events.value(key)) {
                inner += ev;
                if (ev.contains("<tpEvento>110111</tpEvento>"))
                    cStat = 101;
                else if (ev.contains("<tpEvento>110112</tpEvento>") && cStat == 100)
                    cStat = 132;
            }
        }
        // The events go as the authorities send them, each procEvento holding the event and its
        // answer; the published answer layouts take a single element there (for the CT-e one their
        // own files do not declare), so an answer that carries events is checked against no schema.
        const bool undeclared = inner.contains("<" + k.procEvent);
        return answer("<" + k.retConsult + ret + ">" + common + cStatText(cStat) + "<cUF>" +
                          (key.isEmpty() ? QByteArray("35") : key.left(2).toLatin1()) + "</cUF>" + inner +
                          "</" + k.retConsult + ">",
                      undeclared ? nullptr : k.retConsultXsd);
    }
    if (service.startsWith("CTeRecepcaoEvento") || service == "MDFeRecepcaoEvento") {
        const QByteArray tpEvento = firstText(msg, "tpEvento");
        const QString key = QString::fromLatin1(firstText(msg, k.keyTag.constData()));
        const QByteArray seq = firstText(msg, "nSeqEvento");
        int cStat = 135;
        if (!s.validates(msg, k.eventXsd))
            cStat = 215;
        else if (!s.signedByPeer(msg, peerCert))
            cStat = 297;
        else if (!s.authorised.contains(key))
            cStat = 217;
        else
            for (const QByteArray& ev : s.events.value(key)) {
                // A cancelled document takes no more events; a closed manifest can still be cancelled
                // only if the closing is the event asked again.
                if (ev.contains("<tpEvento>110111</tpEvento>"))
                    cStat = 218;
                else if (firstText(ev, "tpEvento") == tpEvento)
                    cStat = 631;
            }
        const QByteArray xEvento = tpEvento == "110111"   ? "Cancelamento"
                                   : tpEvento == "110112" ? "Encerramento"
                                                          : "Evento";
        QByteArray retEvento =
            "<" + k.retEvent + ret + "><infEvento>" + common + "<cOrgao>" + firstText(msg, "cOrgao") +
            "</cOrgao>" + "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" +
            (cStat == 218   ? "Rejeição: " + k.label + " já está cancelado na base de dados da SEFAZ"
             : cStat == 631 ? QByteArray("Rejeição: Duplicidade de evento")
             : cStat == 217 ? "Rejeição: " + k.label + " não consta na base de dados da SEFAZ"
                            : reason(k, cStat)) +
            "</xMotivo>";
        if (cStat != 215) {
            retEvento += "<" + k.keyTag + ">" + key.toLatin1() + "</" + k.keyTag + "><tpEvento>" + tpEvento +
                         "</tpEvento><xEvento>" + xEvento + "</xEvento><nSeqEvento>" + seq +
                         "</nSeqEvento><dhRegEvento>" + now() + "</dhRegEvento>";
            if (cStat == 135) retEvento += "<nProt>" + s.nextProtocol(key.left(2).toLatin1()) + "</nProt>";
        }
        retEvento += "</infEvento></" + k.retEvent + ">";
        if (cStat == 135) {
            QByteArray stored = retEvento;
            stored.replace(" xmlns=\"" + k.ns + "\"", "");
            QByteArray event = elementsOf(msg, k.doc == "CTe" ? "eventoCTe" : "eventoMDFe").value(0);
            event.replace(" xmlns=\"" + k.ns + "\"", "");
            s.events[key].append("<" + k.procEvent + " versao=\"" + k.version + "\">" + event + stored +
                                 "</" + k.procEvent + ">");
        }
        return answer(retEvento, k.retEventXsd);
    }
    *status = 500;
    return soapFault("Serviço desconhecido");
}

}  // namespace fakes
