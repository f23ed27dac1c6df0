/*
 * Lays out the XML of a note or of a correction letter as pages of boxes, texts and bar codes,
 * with positions in millimetres from the top left corner. The two note forms start from NoteParts,
 * which cuts the groups out of the XML once and refuses input that holds no note. The A4 form then
 * spreads the items over its sheets and calls header on each of them, while the receipt is one
 * page whose height follows the item count. The correction letter reads its event directly and
 * fills a single A4 page. Nothing is kept between calls, so the returned document carries the
 * whole result.
 */
#include "platform/fiscal/danfe.h"

#include <QDateTime>
#include <QLocale>
#include <stdexcept>

#include "platform/fiscal/access_key.h"
#include "platform/fiscal/form_parts.h"
#include "platform/fiscal/xml_text.h"

namespace fiscal {

namespace {

using namespace form;

// Draws the part that every A4 sheet repeats, from the receipt stub at y = 5 down to the row that
// ends at y = 65. danfeDocument starts its own content at y = 66, so a row added here means moving
// that start as well. sheet counts from 1 and is printed together with sheets as the folio.
void header(Page& page, const QByteArray& infNFe, const QString& key, const QByteArray& prot, const QImage& logo, int sheet,
            int sheets) {
    Form f{page};
    // Each lookup is made inside the group cut out just before it, because names such as xNome,
    // CNPJ and IE occur in several groups of a note. value(0) gives an empty array when the group
    // is absent.
    const QByteArray emitter = elementsOf(infNFe, "emit").value(0);
    const QByteArray ide = elementsOf(infNFe, "ide").value(0);
    const QByteArray ender = elementsOf(emitter, "enderEmit").value(0);
    // Receipt stub.
    f.cell(5, 5, 160, 10, QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS CONSTANTES DA NOTA FISCAL INDICADA AO LADO").arg(txt(emitter, "xNome")),
           QStringLiteral("DATA DE RECEBIMENTO / IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), Align::Left, 6.0);
    // Passing both texts to one arg call fills the placeholders in a single pass, so a percent
    // sign inside a value is not taken for another placeholder.
    f.cell(165, 5, 40, 10, QStringLiteral("NF-e"), QStringLiteral("Nº %1  Série %2").arg(txt(ide, "nNF"), txt(ide, "serie")),
           Align::Center, 8.0, true);
    // Emitter, DANFE title, key.
    emitterBlock(page, QRectF(5, 17, 80, 32), logo, txt(emitter, "xNome"),
                 QStringLiteral("%1, %2 %3\n%4 - %5/%6 CEP %7\nFone %8")
                     .arg(txt(ender, "xLgr"), txt(ender, "nro"), txt(ender, "xCpl"), txt(ender, "xBairro"), txt(ender, "xMun"),
                          txt(ender, "UF"), txt(ender, "CEP"), txt(ender, "fone")));
    page.add(Item::makeBox(QRectF(85, 17, 34, 32), 0.2));
    page.add(Item::makeText(QRectF(86, 18, 32, 6), QStringLiteral("DANFE"), font(13, true), Align::Center));
    Item sub = Item::makeText(QRectF(86, 24, 32, 8), QStringLiteral("Documento Auxiliar da Nota Fiscal Eletrônica"), font(6), Align::Center);
    sub.wordWrap = true;
    page.add(sub);
    page.add(Item::makeText(QRectF(86, 32, 24, 8), QStringLiteral("0 - ENTRADA\n1 - SAÍDA"), font(6.5)));
    // The small box holds the digit of tpNF, which the legend to its left explains: 0 for entry, 1
    // for exit.
    page.add(Item::makeBox(QRectF(108, 33, 7, 6), 0.2));
    page.add(Item::makeText(QRectF(108, 33, 7, 6), txt(ide, "tpNF"), font(10, true), Align::Center));
    // The first arg call fills %1 and %2; each later one fills the lowest placeholder left, so
    // sheet goes to %3 and sheets to %4. Swapping the last two calls would print "FOLHA 3/1" for
    // the first of three sheets.
    page.add(Item::makeText(QRectF(86, 40, 32, 8),
                            QStringLiteral("Nº %1\nSÉRIE %2  FOLHA %3/%4").arg(txt(ide, "nNF"), txt(ide, "serie")).arg(sheet).arg(sheets),
                            font(7, true), Align::Center));
    page.add(Item::makeBox(QRectF(119, 17, 86, 32), 0.2));
    // The bar code takes the key without separators; the grouping in fours is only for the
    // readable cell below it.
    Item bars = Item::makeBarCode(QRectF(123, 18.5, 78, 11), QStringLiteral("Code128"), key);
    page.add(bars);
    f.cell(119, 31, 86, 8, QStringLiteral("CHAVE DE ACESSO"), groupedAccessKey(key), Align::Center, 8.5, true);
    Item consult = Item::makeText(QRectF(120, 40, 84, 8),
                                  QStringLiteral("Consulta de autenticidade no portal nacional da NF-e www.nfe.fazenda.gov.br/portal "
                                                 "ou no site da Sefaz Autorizadora"),
                                  font(6.5), Align::Center);
    consult.wordWrap = true;
    page.add(consult);
    f.cell(5, 49, 114, 8, QStringLiteral("NATUREZA DA OPERAÇÃO"), txt(ide, "natOp"));
    // A bare NFe has no infProt group, so the form is still drawn and says that the note has no
    // authorisation protocol.
    const QString protocol = prot.isEmpty() ? QStringLiteral("NF-e sem protocolo de autorização")
                                            : QStringLiteral("%1 - %2").arg(txt(prot, "nProt"), dateTime(txt(prot, "dhRecbto")));
    f.cell(119, 49, 86, 8, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocol, Align::Center);
    f.cell(5, 57, 67, 8, QStringLiteral("INSCRIÇÃO ESTADUAL"), txt(emitter, "IE"));
    f.cell(72, 57, 66, 8, QStringLiteral("INSC. ESTADUAL DO SUBST. TRIB."), txt(emitter, "IEST"));
    // A party carries either a CNPJ or a CPF, so joining the two texts yields whichever one is
    // present.
    f.cell(138, 57, 67, 8, QStringLiteral("CNPJ / CPF"), formatDocument(txt(emitter, "CNPJ") + txt(emitter, "CPF")));
}

// The groups of a note that the printed forms read.
struct NoteParts {
    QByteArray infNFe, prot, ide, emitter, dest, tot, supl;
    QString key;
    QList<QByteArray> items;

    // Throws std::runtime_error with the text in missing when the XML has no infNFe or yields no
    // key, so code that holds a NoteParts can rely on both. The other groups may be empty. The
    // three initialisers read only xml, not each other, and so do not depend on the order of the
    // fields.
    NoteParts(const QByteArray& xml, const char* missing)
        : infNFe(elementsOf(xml, "infNFe").value(0)), prot(elementsOf(xml, "infProt").value(0)), key(noteKeyOf(xml)) {
        if (infNFe.isEmpty() || key.isEmpty()) throw std::runtime_error(missing);
        ide = elementsOf(infNFe, "ide").value(0);
        emitter = elementsOf(infNFe, "emit").value(0);
        dest = elementsOf(infNFe, "dest").value(0);
        tot = elementsOf(infNFe, "ICMSTot").value(0);
        // Taken from the whole XML, as infNFeSupl is a sibling of infNFe in the NFC-e layout and
        // not a child of it. The protocol is looked up in the same way because it belongs to the
        // envelope around the note.
        supl = elementsOf(xml, "infNFeSupl").value(0);
        // Document order is kept, and it is the order in which the items are printed.
        items = elementsOf(infNFe, "det");
    }
};

}  // namespace

// Sheet 1 holds recipient, taxes, carrier and up to 26 items; further sheets hold items under the
// same header, and the last sheet adds the additional data. The references below point into n,
// which lives until the function returns.
report::Document danfeDocument(const QByteArray& xml, const QImage& logo) {
    const NoteParts n(xml, "XML sem NF-e para a DANFE");
    const QByteArray& infNFe = n.infNFe;
    const QString& key = n.key;
    const QByteArray& prot = n.prot;
    const QByteArray& ide = n.ide;
    const QByteArray& dest = n.dest;
    const QByteArray enderDest = elementsOf(dest, "enderDest").value(0);
    const QByteArray& tot = n.tot;
    const QByteArray transp = elementsOf(infNFe, "transp").value(0);
    const QList<QByteArray>& items = n.items;

    // Rows are 4 mm high. On sheet 1 the first row starts at y = 154, so 26 rows end at 154 + 104
    // = 258, just above the additional data at 262. Making a block above the table taller means
    // lowering this number.
    constexpr int kFirstPageRows = 26;
    constexpr int kOtherPageRows = 52;
    // Rounds the items beyond the first sheet up to whole sheets. For 27 items that is 1 + (1 +
    // 51) / 52 = 2, for 78 it is 1 + 103 / 52 = 2, and for 79 it is 1 + 104 / 52 = 3. A note
    // without items still gets one sheet.
    const int sheets = items.size() <= kFirstPageRows ? 1 : 1 + (int(items.size()) - kFirstPageRows + kOtherPageRows - 1) / kOtherPageRows;

    report::Document doc;
    doc.title = QStringLiteral("DANFE %1").arg(key);
    // Index of the next item to print. It lives outside the sheet loop so that each sheet
    // continues where the one before it stopped.
    int next = 0;
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        Page& page = doc.addPage(210, 297);
        Form f{page};
        header(page, infNFe, key, prot, logo, sheet, sheets);
        // Running top edge of the next block. Each block advances it by its own height, so
        // inserting a row shifts everything below it on the sheet except the parts placed at fixed
        // heights.
        double y = 66;
        if (sheet == 1) {
            f.title(5, y, 100, QStringLiteral("DESTINATÁRIO / REMETENTE"));
            y += 3.5;
            f.cell(5, y, 125, 8, QStringLiteral("NOME / RAZÃO SOCIAL"), txt(dest, "xNome"));
            // A foreign recipient is identified by idEstrangeiro in place of CNPJ or CPF; again
            // only one of the three is filled.
            f.cell(130, y, 45, 8, QStringLiteral("CNPJ / CPF"), formatDocument(txt(dest, "CNPJ") + txt(dest, "CPF") + txt(dest, "idEstrangeiro")));
            // Only the first ten characters are kept, since the box is for the date without the
            // time.
            f.cell(175, y, 30, 8, QStringLiteral("DATA DA EMISSÃO"), dateTime(txt(ide, "dhEmi")).left(10));
            y += 8;
            f.cell(5, y, 95, 8, QStringLiteral("ENDEREÇO"), QStringLiteral("%1, %2").arg(txt(enderDest, "xLgr"), txt(enderDest, "nro")));
            f.cell(100, y, 45, 8, QStringLiteral("BAIRRO / DISTRITO"), txt(enderDest, "xBairro"));
            f.cell(145, y, 30, 8, QStringLiteral("CEP"), txt(enderDest, "CEP"));
            f.cell(175, y, 30, 8, QStringLiteral("DATA DA SAÍDA/ENTRADA"), dateTime(txt(ide, "dhSaiEnt")).left(10));
            y += 8;
            f.cell(5, y, 80, 8, QStringLiteral("MUNICÍPIO"), txt(enderDest, "xMun"));
            f.cell(85, y, 15, 8, QStringLiteral("UF"), txt(enderDest, "UF"));
            f.cell(100, y, 45, 8, QStringLiteral("FONE / FAX"), txt(enderDest, "fone"));
            f.cell(145, y, 60, 8, QStringLiteral("INSCRIÇÃO ESTADUAL"), txt(dest, "IE"));
            y += 10;
            f.title(5, y, 100, QStringLiteral("CÁLCULO DO IMPOSTO"));
            y += 3.5;
            // Caption and ICMSTot tag of each small total box, in printing order. The captions
            // contain accented letters as UTF-8 bytes, hence the fromUtf8 where they are drawn.
            const struct {
                const char* caption;
                const char* tag;
            } totals[] = {{"BASE DE CÁLC. DO ICMS", "vBC"}, {"VALOR DO ICMS", "vICMS"}, {"BASE DE CÁLC. ICMS S.T.", "vBCST"},
                          {"VALOR DO ICMS SUBST.", "vST"}, {"V. TOTAL PRODUTOS", "vProd"}, {"VALOR DO FRETE", "vFrete"},
                          {"VALOR DO SEGURO", "vSeg"},      {"DESCONTO", "vDesc"},        {"OUTRAS DESPESAS", "vOutro"},
                          {"VALOR TOTAL IPI", "vIPI"}};
            // Lays the ten boxes out in two rows of five, each 40 mm wide. For i = 7 the column is
            // 2 and the row is 1, so DESCONTO lands at x = 85, y + 8. The bound and the divisor
            // must follow the table when it changes.
            for (int i = 0; i < 10; ++i)
                f.cell(5 + (i % 5) * 40, y + (i / 5) * 8, 40, 8, QString::fromUtf8(totals[i].caption),
                       money(txt(tot, totals[i].tag)), Align::Right);
            // The note total sits in a third row at y + 16, beside the approximate taxes; three
            // rows of 8 plus a gap of 2 give the step of 26 below.
            f.cell(165, y + 16, 40, 8, QStringLiteral("V. TOTAL DA NOTA"), money(txt(tot, "vNF")), Align::Right, 9, true);
            f.cell(5, y + 16, 160, 8, QStringLiteral("V. APROX. TRIBUTOS"), money(txt(tot, "vTotTrib")), Align::Left);
            y += 26;
            f.title(5, y, 120, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
            y += 3.5;
            const QByteArray carrier = elementsOf(transp, "transporta").value(0);
            // Only the first vol group is printed, even when the note lists several.
            const QByteArray vol = elementsOf(transp, "vol").value(0);
            // The position in the table is the modFrete code itself, so the entries must stay in
            // this order. A code outside 0 to 4, such as 9, prints as no freight.
            static const char* const freight[] = {"0-Emitente", "1-Destinatário", "2-Terceiros", "3-Próprio Rem.", "4-Próprio Dest."};
            const int mod = txt(transp, "modFrete").toInt();
            f.cell(5, y, 95, 8, QStringLiteral("NOME / RAZÃO SOCIAL"), txt(carrier, "xNome"));
            f.cell(100, y, 35, 8, QStringLiteral("FRETE POR CONTA"),
                   mod >= 0 && mod < 5 ? QString::fromUtf8(freight[mod]) : QStringLiteral("9-Sem Frete"));
            f.cell(135, y, 70, 8, QStringLiteral("CNPJ / CPF"), formatDocument(txt(carrier, "CNPJ") + txt(carrier, "CPF")));
            y += 8;
            f.cell(5, y, 40, 8, QStringLiteral("QUANTIDADE"), txt(vol, "qVol"));
            f.cell(45, y, 60, 8, QStringLiteral("ESPÉCIE"), txt(vol, "esp"));
            f.cell(105, y, 50, 8, QStringLiteral("PESO BRUTO"), txt(vol, "pesoB"), Align::Right);
            f.cell(155, y, 50, 8, QStringLiteral("PESO LÍQUIDO"), txt(vol, "pesoL"), Align::Right);
            y += 10;
        }
        f.title(5, y, 120, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));
        y += 3.5;
        // Captions and widths of the item table. The values array in the row loop runs parallel to
        // it, so a new column needs an entry in both, at the same position, and a new bound in the
        // loop that draws the cells.
        const struct {
            const char* caption;
            double width;
        } columns[] = {{"CÓDIGO", 16}, {"DESCRIÇÃO", 52}, {"NCM/SH", 13}, {"CST", 8},   {"CFOP", 9},     {"UN", 8},
                       {"QUANT.", 14}, {"V.UNIT.", 15},  {"V.TOTAL", 15}, {"BC ICMS", 15}, {"V.ICMS", 12}, {"V.IPI", 11},
                       {"%ICMS", 8}};
        double x = 5;
        for (const auto& c : columns) {
            page.add(Item::makeBox(QRectF(x, y, c.width, 4), 0.2));
            page.add(Item::makeText(QRectF(x + 0.4, y + 0.5, c.width - 0.8, 3.2), QString::fromUtf8(c.caption), font(5.5, true), Align::Center));
            x += c.width;
        }
        y += 4;
        const int rows = sheet == 1 ? kFirstPageRows : kOtherPageRows;
        // Stops at the row limit of the sheet or at the last item, whichever comes first, and
        // moves next along with the row.
        for (int r = 0; r < rows && next < items.size(); ++r, ++next) {
            const QByteArray& det = items[next];
            const QByteArray icms = elementsOf(det, "ICMS").value(0);
            // Issuers under Simples Nacional send CSOSN in place of CST, and it is printed alone.
            // Otherwise the origin digit goes in front: orig 0 with CST 60 prints as 060.
            const QString cst = txt(icms, "CST").isEmpty() ? txt(icms, "CSOSN") : txt(icms, "orig") + txt(icms, "CST");
            const QString values[] = {txt(det, "cProd"), txt(det, "xProd"), txt(det, "NCM"), cst, txt(det, "CFOP"),
                                      txt(det, "uCom"), txt(det, "qCom"), money(txt(det, "vUnCom")), money(txt(det, "vProd")),
                                      money(txt(icms, "vBC")), money(txt(icms, "vICMS")),
                                      money(txt(elementsOf(det, "IPI").value(0), "vIPI")), txt(icms, "pICMS")};
            x = 5;
            // From index 6, the quantity, the cells are right aligned so that the figures line up;
            // the texts before it are left aligned. x advances by the same widths as in the
            // caption row, which keeps both in step.
            for (int c = 0; c < 13; ++c) {
                page.add(Item::makeText(QRectF(x + 0.4, y + 0.4, columns[c].width - 0.8, 3.4), values[c], font(6),
                                        c >= 6 ? Align::Right : Align::Left));
                x += columns[c].width;
            }
            page.add(Item::makeLine(QPointF(5, y + 4), QPointF(205, y + 4), 0.1));
            y += 4;
        }
        // Placed at a fixed height near the foot of the last sheet, whatever the number of rows
        // above it. With a single sheet this is also the first one.
        if (sheet == sheets) {
            const QByteArray infAdic = elementsOf(infNFe, "infAdic").value(0);
            f.title(5, 262, 120, QStringLiteral("DADOS ADICIONAIS"));
            f.cell(5, 265.5, 130, 26, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), txt(infAdic, "infCpl"), Align::Left, 7);
            f.cell(135, 265.5, 70, 26, QStringLiteral("RESERVADO AO FISCO"), txt(infAdic, "infAdFisco"), Align::Left, 7);
        }
        // Inside the sheet loop, so that each page of a note issued in the test environment (tpAmb
        // 2) is marked as having no fiscal value, not just the first.
        if (txt(ide, "tpAmb") == QLatin1String("2")) {
            Item mark = Item::makeText(QRectF(5, 150, 200, 12), QStringLiteral("SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO"),
                                       font(16, true), Align::Center);
            mark.font.color = QColor(180, 180, 180);
            page.add(mark);
        }
    }
    return doc;
}

// Builds one receipt page from top to bottom. The calls to line run in printing order, because
// each of them moves y down for the next.
report::Document danfceDocument(const QByteArray& xml, const QImage& logo) {
    const NoteParts n(xml, "XML sem NFC-e para o DANFCE");
    const QString& key = n.key;
    const QByteArray &supl = n.supl, &prot = n.prot, &ide = n.ide, &emitter = n.emitter, &dest = n.dest, &tot = n.tot;
    const QList<QByteArray>& items = n.items;

    const double width = 80;
    // Each item line takes 4 mm, the same step as in the item loop below, so 10 items give 190 mm.
    // The fixed 150 covers everything else: with logo, protocol, QR code and test notice the other
    // parts use 117.5 mm. Raise it when adding lines.
    const double height = 150 + 4.0 * items.size();
    report::Document doc;
    doc.title = QStringLiteral("DANFCE %1").arg(key);
    Page& page = doc.addPage(width, height);
    double y = 3;
    // Writes one text across the paper, 3 mm in from both edges, and moves y down by h. The step
    // does not depend on how far the text wraps, so a text meant to take two lines must pass a
    // larger h, as the access key does with 7.
    const auto line = [&](const QString& text, double size = 7, bool bold = false, Align align = Align::Center, double h = 3.5) {
        Item item = Item::makeText(QRectF(3, y, width - 6, h), text, font(size, bold), align);
        item.wordWrap = true;
        page.add(item);
        y += h;
    };
    if (!logo.isNull()) {
        page.add(Item::makeImage(QRectF(30, y, 20, 12), logo, false));
        y += 13;
    }
    line(txt(emitter, "xNome"), 8, true);
    line(QStringLiteral("CNPJ: %1  IE: %2").arg(formatDocument(txt(emitter, "CNPJ")), txt(emitter, "IE")));
    line(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), 7, true, Align::Center, 7);
    page.add(Item::makeLine(QPointF(3, y), QPointF(width - 3, y), 0.1));
    y += 1;
    for (const QByteArray& det : items)
        line(QStringLiteral("%1 %2  %3 %4 x %5 = %6")
                 .arg(txt(det, "cProd"), txt(det, "xProd"), txt(det, "qCom"), txt(det, "uCom"), money(txt(det, "vUnCom")),
                      money(txt(det, "vProd"))),
             6.5, false, Align::Left, 4);
    page.add(Item::makeLine(QPointF(3, y), QPointF(width - 3, y), 0.1));
    y += 1;
    line(QStringLiteral("Qtde. total de itens: %1").arg(items.size()), 7, false, Align::Left);
    line(QStringLiteral("Valor a pagar R$ %1").arg(money(txt(tot, "vNF"))), 8, true, Align::Left);
    line(QStringLiteral("Consulte pela Chave de Acesso em"), 7, true);
    line(txt(supl, "urlChave"), 6.5);
    line(groupedAccessKey(key), 7, true, Align::Center, 7);
    // A consumer may buy without being identified, in which case the note has no dest group and
    // the receipt says so.
    line(dest.isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")
                        : QStringLiteral("CONSUMIDOR: %1 %2").arg(formatDocument(txt(dest, "CNPJ") + txt(dest, "CPF")), txt(dest, "xNome")),
         7);
    line(QStringLiteral("NFC-e nº %1 Série %2 %3").arg(txt(ide, "nNF"), txt(ide, "serie"), dateTime(txt(ide, "dhEmi"))), 7, true);
    if (!prot.isEmpty()) line(QStringLiteral("Protocolo de autorização: %1 %2").arg(txt(prot, "nProt"), dateTime(txt(prot, "dhRecbto"))), 6.5);
    const QString qr = txt(supl, "qrCode");
    // The QR text comes ready made in infNFeSupl and is printed as it stands. Without it no space
    // is used. The square of 45 mm starts at 17.5, which centres it on the 80 mm paper, and the
    // step of 47 leaves 1 mm above and below.
    if (!qr.isEmpty()) {
        page.add(Item::makeBarCode(QRectF(17.5, y + 1, 45, 45), QStringLiteral("QR"), qr));
        y += 47;
    }
    if (txt(ide, "tpAmb") == QLatin1String("2")) line(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 7, true, Align::Center, 7);
    return doc;
}

// Fills one A4 page from a correction letter event. Unlike the note forms it needs no NoteParts,
// as the event carries only the key of the note and not the note.
report::Document cceDocument(const QByteArray& xml, const QImage& logo) {
    // In a procEventoNFe both the event sent and its answer hold an infEvento. The event comes
    // first, so value(0) picks the one with the correction text.
    const QByteArray inf = elementsOf(xml, "infEvento").value(0);
    // Events of another type, and XML without any event, where the type reads as empty, are
    // refused here before anything is drawn.
    if (firstText(inf, "tpEvento") != "110110") throw std::runtime_error("XML sem Carta de Correção");
    const QString key = txt(inf, "chNFe");
    const QByteArray ret = elementsOf(xml, "retEvento").value(0);
    report::Document doc;
    doc.title = QStringLiteral("CC-e %1").arg(key);
    Page& page = doc.addPage(210, 297);
    Form f{page};
    if (!logo.isNull()) page.add(Item::makeImage(QRectF(5, 5, 25, 20), logo, false));
    page.add(Item::makeText(QRectF(35, 6, 170, 8), QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), font(14, true), Align::Center));
    page.add(Item::makeBarCode(QRectF(50, 16, 110, 12), QStringLiteral("Code128"), key));
    f.cell(5, 30, 200, 9, QStringLiteral("CHAVE DE ACESSO DA NF-e"), groupedAccessKey(key), Align::Center, 10, true);
    f.cell(5, 39, 60, 9, QStringLiteral("CNPJ / CPF DO EMITENTE"), formatDocument(txt(inf, "CNPJ") + txt(inf, "CPF")));
    f.cell(65, 39, 50, 9, QStringLiteral("DATA DO EVENTO"), dateTime(txt(inf, "dhEvento")));
    f.cell(115, 39, 30, 9, QStringLiteral("SEQUÊNCIA"), txt(inf, "nSeqEvento"), Align::Center);
    // An event without its retEvento has not brought an answer along, so the protocol cell stays
    // blank.
    f.cell(145, 39, 60, 9, QStringLiteral("PROTOCOLO DO EVENTO"),
           ret.isEmpty() ? QString() : QStringLiteral("%1 %2").arg(txt(ret, "nProt"), dateTime(txt(ret, "dhRegEvento"))));
    f.cell(5, 50, 200, 80, QStringLiteral("CORREÇÃO"), txt(inf, "xCorrecao"), Align::Left, 10);
    f.cell(5, 132, 200, 30, QStringLiteral("CONDIÇÕES DE USO"), txt(inf, "xCondUso"), Align::Left, 7);
    return doc;
}

}  // namespace fiscal
