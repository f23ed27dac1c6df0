/*
 * Lays out the printed forms of a CT-e (DACTE) and an MDF-e (DAMDFE) from their XML. Parts first
 * cuts out the groups and checks the key; header then draws the top block that both forms share,
 * and the two public functions place the remaining cells at fixed positions on a single page of
 * 210 by 297. Missing optional groups become empty byte arrays and their fields empty texts, so
 * only a missing main group or an invalid key stops a form, with std::runtime_error. Form and Page
 * write to the same page, so cells and free items can be mixed.
 */
#include "platform/fiscal/dacte.h"

#include <QRegularExpression>
#include <stdexcept>

#include "platform/fiscal/access_key.h"
#include "platform/fiscal/form_parts.h"

namespace fiscal {

namespace {

using namespace form;

// The document, its key (from the Id), protocol and the groups the forms read.
struct Parts {
    // inf is not empty once the constructor has finished; prot is empty for a document without a
    // protocol and supl for one without the supplement that carries the QR code.
    QByteArray inf, prot, supl;
    QString key;
    // The parameters inf, prot and supl are tag names and hide the members of the same names,
    // hence the this-> in the body.
    Parts(const QByteArray& xml, const char* doc, const char* inf, const char* prot, const char* supl,
          const char* missing) {
        // value(0) on an empty list gives an empty QByteArray, so a missing document element ends
        // in the emptiness test below and not in an access out of range.
        const QByteArray d = elementsOf(xml, doc).value(0);
        this->inf = elementsOf(d, inf).value(0);
        if (this->inf.isEmpty()) throw std::runtime_error(missing);
        static const QRegularExpression id(QStringLiteral("Id=\"[A-Za-z]+(\\d{44})\""));
        // Only the opening tag is searched, so the Id of a nested element cannot be taken for the
        // key. The letters before the digits ("CTe", "MDFe") are skipped; without a match the
        // capture is empty and the check below refuses it.
        key = id.match(QString::fromUtf8(this->inf.left(this->inf.indexOf('>') + 1))).captured(1);
        if (!isValidAccessKey(key))
            throw std::runtime_error(std::string(missing) + " (chave de acesso inválida)");
        // Searched in the whole XML because the protocol stands beside the document inside the
        // authorised wrapper, not within it. The supplement is a child of the document and is
        // searched there.
        this->prot = elementsOf(xml, prot).value(0);
        this->supl = elementsOf(d, supl).value(0);
    }
};

// Emitter, the form's title, model/series/number and the key (grouped and as Code 128).
void header(Form& f, Page& page, const QByteArray& inf, const QString& key, const QByteArray& prot,
            const QImage& logo, const QString& title, const QString& subtitle, const QString& number,
            double keyWidth) {
    const QByteArray emitter = elementsOf(inf, "emit").value(0);
    const QByteArray ender = elementsOf(emitter, "enderEmit").value(0);
    const QByteArray ide = elementsOf(inf, "ide").value(0);
    // The arg call with many values replaces the places in one pass, so a "%1" inside a name or an
    // address is not filled in again. CNPJ and CPF are joined because an emitter has one or the
    // other, and the missing one adds nothing.
    emitterBlock(page, QRectF(5, 5, 95, 34), logo, txt(emitter, "xNome"),
                 QStringLiteral("%1, %2 %3\n%4 - %5/%6 CEP %7\nCNPJ %8  IE %9")
                     .arg(txt(ender, "xLgr"), txt(ender, "nro"), txt(ender, "xCpl"), txt(ender, "xBairro"),
                          txt(ender, "xMun"), txt(ender, "UF"), txt(ender, "CEP"),
                          formatDocument(txt(emitter, "CNPJ") + txt(emitter, "CPF")), txt(emitter, "IE")));
    page.add(Item::makeBox(QRectF(100, 5, 105, 34), 0.2));
    page.add(Item::makeText(QRectF(101, 6, 103, 7), title, font(13, true), Align::Center));
    Item sub = Item::makeText(QRectF(101, 13, 103, 5), subtitle, font(7), Align::Center);
    sub.wordWrap = true;
    page.add(sub);
    f.cell(100, 19, 20, 8, QStringLiteral("MODELO"), txt(ide, "mod"), Align::Center);
    f.cell(120, 19, 20, 8, QStringLiteral("SÉRIE"), txt(ide, "serie"), Align::Center);
    f.cell(140, 19, 25, 8, QStringLiteral("NÚMERO"), number, Align::Center, 8, true);
    f.cell(165, 19, 40, 8, QStringLiteral("EMISSÃO"), dateTime(txt(ide, "dhEmi")));
    // Without a protocol the cell says so in words, so a form of an unauthorised document cannot
    // pass for an authorised one.
    f.cell(100, 27, 105, 12, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
           prot.isEmpty() ? QStringLiteral("Documento sem protocolo de autorização")
                          : QStringLiteral("%1  %2").arg(txt(prot, "nProt"), dateTime(txt(prot, "dhRecbto"))),
           Align::Center, 8, true);
    // The box runs from 40 to 62 and holds the bar code above the grouped digits. keyWidth is 200
    // for the full width; with 160 the box ends at 165, where the DAMDFE starts its QR code box.
    page.add(Item::makeBox(QRectF(5, 40, keyWidth, 22), 0.2));
    // The bars encode the 44 bare digits and are set in by 4 on each side, which keeps them clear
    // of the frame; the spaces of the grouped key appear only in the printed text.
    page.add(Item::makeBarCode(QRectF(9, 41.5, keyWidth - 8, 10), QStringLiteral("Code128"), key));
    f.cell(5, 53, keyWidth, 9, QStringLiteral("CHAVE DE ACESSO"), groupedAccessKey(key), Align::Center, 9,
           true);
}

void homologationMark(Page& page, const QByteArray& ide) {
    // tpAmb 2 is the test environment. Any other value, or none, leaves the page without the mark.
    if (txt(ide, "tpAmb") != QLatin1String("2")) return;
    Item mark =
        Item::makeText(QRectF(5, 150, 200, 12), QStringLiteral("SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO"),
                       font(16, true), Align::Center);
    mark.font.color = QColor(180, 180, 180);
    page.add(mark);
}

// The tag of the address group differs for each party (enderReme, enderDest and so on), so the
// caller names it. An absent party keeps its captioned frame but gets no text; otherwise the
// pattern's bare commas and slashes would be printed.
void party(Form& f, double x, double y, const QString& caption, const QByteArray& p, const char* address) {
    const QByteArray ender = elementsOf(p, address).value(0);
    f.cell(x, y, 100, 16, caption,
           p.isEmpty()
               ? QString()
               : QStringLiteral("%1\n%2  IE %3\n%4, %5 - %6/%7")
                     .arg(txt(p, "xNome"), formatDocument(txt(p, "CNPJ") + txt(p, "CPF")), txt(p, "IE"),
                          txt(ender, "xLgr"), txt(ender, "nro"), txt(ender, "xMun"), txt(ender, "UF")),
           Align::Left, 7);
}

}  // namespace

// Accepts the bare CTe as well as the cteProc, the protocol being optional. Long lists do not add
// a page: each has one cell of fixed size.
report::Document dacteDocument(const QByteArray& xml, const QImage& logo) {
    const Parts p(xml, "CTe", "infCte", "protCTe", "infCTeSupl", "XML sem CT-e para o DACTE");
    const QByteArray ide = elementsOf(p.inf, "ide").value(0);
    report::Document doc;
    doc.title = QStringLiteral("DACTE %1").arg(p.key);
    Page& page = doc.addPage(210, 297);
    Form f{page};
    header(f, page, p.inf, p.key, p.prot, logo, QStringLiteral("DACTE"),
           QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"), txt(ide, "nCT"),
           200);
    // Indexed by tpEmis, so the order matters and must agree with the codes CTeComponent::tpEmis
    // returns: 1, 3, 4, 5, 7 and 8. The codes 0, 2 and 6 have no text here and leave the cell
    // blank.
    static const char* const kModes[] = {"", "NORMAL", "",      "REGIME ESPECIAL NFF", "EPEC", "FS-DA",
                                         "", "SVC-RS", "SVC-SP"};
    // toInt gives 0 for a missing or non-numeric text, which falls on the blank first entry. The
    // range test below guards the array against other codes.
    const int tpEmis = txt(ide, "tpEmis").toInt();
    f.cell(5, 63, 50, 8, QStringLiteral("MODAL"),
           txt(ide, "modal") == QLatin1String("01") ? QStringLiteral("RODOVIÁRIO") : txt(ide, "modal"));
    f.cell(55, 63, 50, 8, QStringLiteral("FORMA DE EMISSÃO"),
           tpEmis >= 0 && tpEmis <= 8 ? QString::fromLatin1(kModes[tpEmis]) : QString());
    f.cell(105, 63, 100, 8, QStringLiteral("CFOP - NATUREZA DA PRESTAÇÃO"),
           txt(ide, "CFOP") + QStringLiteral(" - ") + txt(ide, "natOp"));
    f.cell(5, 71, 100, 8, QStringLiteral("INÍCIO DA PRESTAÇÃO"),
           txt(ide, "xMunIni") + QStringLiteral(" - ") + txt(ide, "UFIni"));
    f.cell(105, 71, 100, 8, QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
           txt(ide, "xMunFim") + QStringLiteral(" - ") + txt(ide, "UFFim"));
    party(f, 5, 80, QStringLiteral("REMETENTE"), elementsOf(p.inf, "rem").value(0), "enderReme");
    party(f, 105, 80, QStringLiteral("DESTINATÁRIO"), elementsOf(p.inf, "dest").value(0), "enderDest");
    party(f, 5, 96, QStringLiteral("EXPEDIDOR"), elementsOf(p.inf, "exped").value(0), "enderExped");
    party(f, 105, 96, QStringLiteral("RECEBEDOR"), elementsOf(p.inf, "receb").value(0), "enderReceb");
    // Indexed by the code in toma, 0 to 4. Converted with fromUtf8, unlike kModes, because of the
    // accented letter in DESTINATÁRIO.
    static const char* const kTaker[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATÁRIO", "OUTROS"};
    // The taker's code stands in toma3 when the taker is one of the four parties and in toma4 when
    // it is somebody else. A document has just one of the two groups, so joining them reads
    // whichever is there.
    const int toma =
        txt(elementsOf(ide, "toma3").value(0) + elementsOf(ide, "toma4").value(0), "toma").toInt();
    f.cell(5, 112, 200, 8, QStringLiteral("TOMADOR DO SERVIÇO"),
           toma >= 0 && toma <= 4 ? QString::fromUtf8(kTaker[toma]) : QString());
    const QByteArray carga = elementsOf(p.inf, "infCarga").value(0);
    f.cell(5, 121, 80, 8, QStringLiteral("PRODUTO PREDOMINANTE"), txt(carga, "proPred"));
    f.cell(85, 121, 40, 8, QStringLiteral("VALOR TOTAL DA CARGA"), money(txt(carga, "vCarga")), Align::Right);
    QStringList quantities;
    // Each measure becomes "type: quantity" with the quantity as written in the XML, such as
    // "CAIXAS: 40.0000", and the measures are joined by semicolons.
    for (const QByteArray& q : elementsOf(carga, "infQ"))
        quantities << txt(q, "tpMed") + QStringLiteral(": ") + txt(q, "qCarga");
    f.cell(125, 121, 80, 8, QStringLiteral("QUANTIDADES"), quantities.join(QStringLiteral("; ")), Align::Left,
           7);
    f.title(5, 130, 100, QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO"));
    const QByteArray prest = elementsOf(p.inf, "vPrest").value(0);
    double x = 5;
    for (const QByteArray& comp : elementsOf(prest, "Comp")) {
        // Cells are drawn at 5, 45, 85 and 125; the next position, 165, ends the loop, so at most
        // four components are shown. The total below is read from vTPrest and not summed here, so
        // it does not depend on how many were drawn.
        if (x > 150) break;
        f.cell(x, 133.5, 40, 8, txt(comp, "xNome"), money(txt(comp, "vComp")), Align::Right);
        x += 40;
    }
    f.cell(5, 141.5, 100, 8, QStringLiteral("VALOR TOTAL DO SERVIÇO"), money(txt(prest, "vTPrest")),
           Align::Right, 8, true);
    f.cell(105, 141.5, 100, 8, QStringLiteral("VALOR A RECEBER"), money(txt(prest, "vRec")), Align::Right, 8,
           true);
    // Takes the outer ICMS group and not the variant inside it (ICMS00 and the like), so the same
    // four cells serve whichever variant the document carries.
    const QByteArray icms = elementsOf(p.inf, "ICMS").value(0);
    f.cell(5, 150, 40, 8, QStringLiteral("CST"), txt(icms, "CST"));
    f.cell(45, 150, 55, 8, QStringLiteral("BASE DE CÁLCULO"), money(txt(icms, "vBC")), Align::Right);
    f.cell(100, 150, 50, 8, QStringLiteral("ALÍQUOTA ICMS"), txt(icms, "pICMS"), Align::Right);
    f.cell(150, 150, 55, 8, QStringLiteral("VALOR DO ICMS"), money(txt(icms, "vICMS")), Align::Right);
    f.title(5, 159, 100, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"));
    // One list gathers the three ways a CT-e names its cargo documents: electronic invoices by
    // key, paper invoices by number and series, and other documents by description. A line break
    // separates the entries in the cell.
    QStringList documents;
    for (const QByteArray& nfe : elementsOf(p.inf, "infNFe"))
        documents << QStringLiteral("NF-e ") + groupedAccessKey(txt(nfe, "chave"));
    for (const QByteArray& nf : elementsOf(p.inf, "infNF"))
        documents << QStringLiteral("NF %1/%2").arg(txt(nf, "nDoc"), txt(nf, "serie"));
    for (const QByteArray& o : elementsOf(p.inf, "infOutros"))
        documents << txt(o, "descOutros") + QLatin1Char(' ') + txt(o, "nDoc");
    f.cell(5, 162.5, 200, 30, QString(), documents.join(QLatin1Char('\n')), Align::Left, 7);
    const QByteArray rodo = elementsOf(p.inf, "rodo").value(0);
    f.cell(5, 193, 60, 8, QStringLiteral("RNTRC DA EMPRESA"), txt(rodo, "RNTRC"));
    QStringList remarks;
    // The trailing underscore is needed: compl is a reserved word in C++, the alternative spelling
    // of the operator ~.
    const QByteArray compl_ = elementsOf(p.inf, "compl").value(0);
    if (!txt(compl_, "xObs").isEmpty()) remarks << txt(compl_, "xObs");
    // Read by a pattern because the caption is an attribute, xCampo, while the text is in a child
    // element. It matches only when the tags follow each other without white space.
    static const QRegularExpression obs(
        QStringLiteral("<ObsCont xCampo=\"([^\"]*)\"><xTexto>([^<]*)</xTexto></ObsCont>"));
    for (auto it = obs.globalMatch(QString::fromUtf8(compl_)); it.hasNext();) {
        const auto m = it.next();
        remarks << m.captured(1) + QStringLiteral(": ") + m.captured(2);
    }
    // The contingency line needs both a mode other than normal and a justification in the
    // document; dhCont gives the time it began.
    if (tpEmis != 1 && !txt(ide, "xJust").isEmpty())
        remarks << QStringLiteral("Contingência desde %1: %2")
                       .arg(dateTime(txt(ide, "dhCont")), txt(ide, "xJust"));
    f.cell(65, 193, 140, 30, QStringLiteral("OBSERVAÇÕES"), remarks.join(QLatin1Char('\n')), Align::Left, 7);
    const QString qr = txt(p.supl, "qrCodCTe");
    // A CT-e without the supplement or without the address gets no QR code, and the area stays
    // empty.
    if (!qr.isEmpty()) page.add(Item::makeBarCode(QRectF(5, 225, 35, 35), QStringLiteral("QR"), qr));
    homologationMark(page, ide);
    return doc;
}

// Follows the same steps as dacteDocument under the MDF-e's tag names, and fails in the same two
// cases: no infMDFe or an invalid key.
report::Document damdfeDocument(const QByteArray& xml, const QImage& logo) {
    const Parts p(xml, "MDFe", "infMDFe", "protMDFe", "infMDFeSupl", "XML sem MDF-e para o DAMDFE");
    const QByteArray ide = elementsOf(p.inf, "ide").value(0);
    report::Document doc;
    doc.title = QStringLiteral("DAMDFE %1").arg(p.key);
    Page& page = doc.addPage(210, 297);
    Form f{page};
    header(f, page, p.inf, p.key, p.prot, logo, QStringLiteral("DAMDFE"),
           QStringLiteral("Documento Auxiliar do Manifesto Eletrônico de Documentos Fiscais"),
           txt(ide, "nMDF"), 160);
    // The QR code of the consultation, beside the key.
    const QString qr = txt(p.supl, "qrCodMDFe");
    // The frame is drawn even without a QR code, so the top block keeps its outline: it spans 165
    // to 205, from the end of the key box to the right edge of the other cells.
    page.add(Item::makeBox(QRectF(165, 40, 40, 22), 0.2));
    if (!qr.isEmpty()) page.add(Item::makeBarCode(QRectF(174, 41, 20, 20), QStringLiteral("QR"), qr));
    // The MDF-e writes the road modal as "1", where the CT-e writes "01", so the two comparisons
    // cannot be shared.
    f.cell(5, 63, 40, 8, QStringLiteral("MODAL"),
           txt(ide, "modal") == QLatin1String("1") ? QStringLiteral("RODOVIÁRIO") : txt(ide, "modal"));
    // Only "2" counts as contingency; any other value, and a missing one, prints as normal.
    f.cell(
        45, 63, 40, 8, QStringLiteral("FORMA DE EMISSÃO"),
        txt(ide, "tpEmis") == QLatin1String("2") ? QStringLiteral("CONTINGÊNCIA") : QStringLiteral("NORMAL"));
    f.cell(85, 63, 30, 8, QStringLiteral("UF CARREGAMENTO"), txt(ide, "UFIni"), Align::Center);
    f.cell(115, 63, 30, 8, QStringLiteral("UF DESCARREGAMENTO"), txt(ide, "UFFim"), Align::Center);
    // Holds the states passed on the way, in the order of the XML, such as "MG > GO". The loading
    // and unloading states have cells of their own and are not added here.
    QStringList route;
    for (const QByteArray& per : elementsOf(ide, "infPercurso")) route << txt(per, "UFPer");
    f.cell(145, 63, 60, 8, QStringLiteral("PERCURSO"), route.join(QStringLiteral(" > ")), Align::Center);
    const QByteArray tot = elementsOf(p.inf, "tot").value(0);
    f.cell(5, 72, 40, 8, QStringLiteral("QTDE. CT-e"), txt(tot, "qCTe"), Align::Right);
    f.cell(45, 72, 40, 8, QStringLiteral("QTDE. NF-e"), txt(tot, "qNFe"), Align::Right);
    // The unit follows from the code cUnid: "01" prints KG and anything else TON. The number
    // itself is not converted.
    f.cell(85, 72, 60, 8, QStringLiteral("PESO TOTAL"),
           txt(tot, "qCarga") +
               (txt(tot, "cUnid") == QLatin1String("01") ? QStringLiteral(" KG") : QStringLiteral(" TON")),
           Align::Right);
    f.cell(145, 72, 60, 8, QStringLiteral("VALOR TOTAL DA CARGA"), money(txt(tot, "vCarga")), Align::Right, 8,
           true);
    const QByteArray rodo = elementsOf(p.inf, "rodo").value(0);
    f.title(5, 81, 100, QStringLiteral("MODAL RODOVIÁRIO DE CARGA"));
    // The towing vehicle comes first, then the trailers. Each line takes the RNTRC of the
    // vehicle's owner (prop) when it has one, else the one in infANTT, so a vehicle without an
    // owner group shows the carrier's registration.
    QStringList vehicles;
    for (const char* group : {"veicTracao", "veicReboque"})
        for (const QByteArray& v : elementsOf(rodo, group))
            vehicles << QStringLiteral("%1  RNTRC %2")
                            .arg(txt(v, "placa"), txt(elementsOf(v, "prop").value(0), "RNTRC").isEmpty()
                                                      ? txt(elementsOf(rodo, "infANTT").value(0), "RNTRC")
                                                      : txt(elementsOf(v, "prop").value(0), "RNTRC"));
    f.cell(5, 84.5, 100, 28, QStringLiteral("VEÍCULOS (PLACA / RNTRC)"), vehicles.join(QLatin1Char('\n')),
           Align::Left, 8);
    QStringList drivers;
    for (const QByteArray& d : elementsOf(rodo, "condutor"))
        drivers << formatDocument(txt(d, "CPF")) + QStringLiteral("  ") + txt(d, "xNome");
    f.cell(105, 84.5, 100, 28, QStringLiteral("CONDUTORES (CPF / NOME)"), drivers.join(QLatin1Char('\n')),
           Align::Left, 8);
    QStringList loading, documents;
    for (const QByteArray& m : elementsOf(ide, "infMunCarrega")) loading << txt(m, "xMunCarrega");
    // Documents are looked up inside each city's own group, not in the whole manifest, so they are
    // listed under the city where they are unloaded. The two leading spaces set them off from the
    // city's line.
    for (const QByteArray& m : elementsOf(p.inf, "infMunDescarga")) {
        documents << QStringLiteral("Descarregamento em %1").arg(txt(m, "xMunDescarga"));
        for (const QByteArray& c : elementsOf(m, "infCTe"))
            documents << QStringLiteral("  CT-e ") + groupedAccessKey(txt(c, "chCTe"));
        for (const QByteArray& n : elementsOf(m, "infNFe"))
            documents << QStringLiteral("  NF-e ") + groupedAccessKey(txt(n, "chNFe"));
    }
    f.cell(5, 113, 200, 8, QStringLiteral("MUNICÍPIOS DE CARREGAMENTO"), loading.join(QStringLiteral(", ")));
    f.cell(5, 121, 200, 60, QStringLiteral("DOCUMENTOS VINCULADOS"), documents.join(QLatin1Char('\n')),
           Align::Left, 7);
    const QByteArray adic = elementsOf(p.inf, "infAdic").value(0);
    f.cell(5, 182, 200, 25, QStringLiteral("OBSERVAÇÕES"), txt(adic, "infCpl"), Align::Left, 7);
    // Called last, once the cells are placed, as in dacteDocument; it reads tpAmb from the same
    // ide group.
    homologationMark(page, ide);
    return doc;
}

}  // namespace fiscal
