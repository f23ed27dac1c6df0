/*
 * Fills a band report from stored template text in either of two formats. An object tree is
 * recognised first and goes to a reader that walks its nodes; other text has to parse as JSON and
 * is read by two functions that call each other for nested sub-reports. Both paths set up the
 * page, resolve pipeline names through the caller's lookup and add elements to bands, with lengths
 * in millimetres. An unknown element kind or pipeline name raises TemplateError in both. The
 * report is filled while the text is read, so a throw can leave it partly built.
 */
#include "platform/report/report_template.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHash>
#include <QJsonObject>

#include "platform/report/object_tree.h"

namespace report {

namespace {

// A missing or empty name is allowed and gives null. A name that is given has to resolve: an empty
// lookup function counts the same as a name the lookup does not know, and both throw.
DataPipeline* pipelineNamed(const QJsonObject& o, const PipelineLookup& pipelines) {
    const QString nome = o.value("pipeline").toString();
    if (nome.isEmpty()) return nullptr;
    DataPipeline* p = pipelines ? pipelines(nome) : nullptr;
    if (!p) throw TemplateError(QString("Pipeline \"%1\" do modelo não existe.").arg(nome).toStdString());
    return p;
}

// Picks the band's add function by kind, then applies what the kinds have in common (pipeline,
// font, alignment) to the element that came back. A new kind needs a branch that sets el, because
// the code below the chain dereferences it.
void loadElement(Band& band, const QJsonObject& e, const PipelineLookup& pipelines, int index) {
    const QString kind = e.value("kind").toString();
    // An unnamed element is called by its kind and its 1-based place in the band, so a label in
    // third place becomes "label3". The count restarts in each band, so two bands can produce the
    // same default name.
    const QString name = e.value("name").toString(QString("%1%2").arg(kind).arg(index));
    const double l = e.value("left").toDouble(), t = e.value("top").toDouble(), w = e.value("width").toDouble(),
                 h = e.value("height").toDouble(5);
    const QString text = e.value("text").toString(), field = e.value("field").toString(),
                  format = e.value("format").toString();
    Element* el = nullptr;
    if (kind == "label")
        el = &band.addLabel(name, l, t, w, h, text);
    else if (kind == "field")
        el = &band.addDBText(name, l, t, w, h, field, format);
    else if (kind == "memo") {
        // A memo with a field reads its text from the data, and its "text" value is then ignored.
        el = field.isEmpty() ? &band.addMemo(name, l, t, w, h, text) : &band.addDBMemo(name, l, t, w, h, field);
        el->wordWrap = true;
    } else if (kind == "line")
        el = &band.addLine(name, l, t, w, e.value("height").toDouble(0));
    else if (kind == "box")
        el = &band.addShape(name, l, t, w, h);
    else if (kind == "barcode")
        el = &band.addBarCode(name, l, t, w, h, field, e.value("symbology").toString("Code128"));
    else if (kind == "sum")
        el = &band.addSum(name, l, t, w, h, field, format);
    else if (kind == "page")
        el = &band.addSysData(name, l, t, w, h, SysVar::PageNumber, text);
    else
        throw TemplateError(QString("Elemento \"%1\" de tipo desconhecido: %2").arg(name, kind).toStdString());
    el->pipeline = pipelineNamed(e, pipelines);
    const QJsonObject f = e.value("font").toObject();
    // Family and size are replaced only when the template gives them; bold and italic are written
    // either way, so leaving them out means false.
    if (f.contains("family")) el->font.family = f.value("family").toString();
    if (f.contains("size")) el->font.sizePt = f.value("size").toDouble();
    el->font.bold = f.value("bold").toBool();
    el->font.italic = f.value("italic").toBool();
    const QString align = e.value("align").toString();
    // An absent or unknown alignment becomes left.
    el->align = align == "right" ? Align::Right : align == "center" ? Align::Center : Align::Left;
}

// Declared ahead because a band can hold sub-reports, which in turn hold bands: loadBand and
// loadBands call each other.
void loadBands(BandReport& r, const QJsonObject& bands, const PipelineLookup& pipelines);

void loadBand(Band& band, const QJsonObject& b, const PipelineLookup& pipelines) {
    // The band's present height is the default, so a template without "height" keeps it.
    band.height = b.value("height").toDouble(band.height);
    const QJsonArray elements = b.value("elements").toArray();
    for (int i = 0; i < elements.size(); ++i) loadElement(band, elements[i].toObject(), pipelines, i + 1);
    for (const QJsonValue& v : b.value("subReports").toArray()) {
        const QJsonObject s = v.toObject();
        BandReport& sub = band.addSubReport(s.value("name").toString());
        sub.pipeline = pipelineNamed(s, pipelines);
        // The sub-report's bands go through the same path as the main report's, so nesting can go
        // as deep as the template does.
        loadBands(sub, s.value("bands").toObject(), pipelines);
    }
}

void loadBands(BandReport& r, const QJsonObject& bands, const PipelineLookup& pipelines) {
    // Pairs each JSON key with the BandReport accessor for that band. The accessor is called only
    // for a key the template has, and keys outside this table are ignored.
    const std::pair<const char*, Band& (BandReport::*)()> tipos[] = {
        {"title", &BandReport::title},     {"pageHeader", &BandReport::pageHeader},
        {"columnHeader", &BandReport::columnHeader}, {"detail", &BandReport::detail},
        {"summary", &BandReport::summary}, {"pageFooter", &BandReport::pageFooter}};
    for (const auto& [nome, banda] : tipos)
        if (bands.contains(nome)) loadBand((r.*banda)(), bands.value(nome).toObject(), pipelines);
}

// --- The report designer's text format -----------------------------------------------------------------
//
// Layouts kept from the earlier designer are an object tree (object_tree.h): the report, its bands, and in
// each band its elements, placed in thousandths of a millimetre (mmLeft, mmTop, mmWidth, mmHeight) or in the
// report's units. They are read into the same band report as ours; the stored text is left as it is.

class DesignerReader {
  public:
    explicit DesignerReader(const PipelineLookup& pipelines) : pipelines_(pipelines) {}

    // The unit has to be known before the bands are read, since length() multiplies by it wherever
    // a value is not stored in thousandths.
    void report(BandReport& r, const ObjectNode& node) {
        unidade_ = unitOf(node.text(QStringLiteral("Units"), QStringLiteral("utMillimeters")));
        const double largura = node.number(QStringLiteral("PrinterSetup.mmPaperWidth"));
        const double altura = node.number(QStringLiteral("PrinterSetup.mmPaperHeight"));
        // The stored size is in thousandths, so 210000 becomes 210 mm. A size that is not above
        // zero keeps the report's own paper.
        if (largura > 0) r.page.paper.widthMm = largura / 1000.0;
        if (altura > 0) r.page.paper.heightMm = altura / 1000.0;
        const bool deitado =
            node.text(QStringLiteral("PrinterSetup.Orientation")).compare("poLandscape", Qt::CaseInsensitive) == 0;
        if (deitado) {
            // A landscape sheet stored as 297000 by 210000 is first read as 297 by 210 mm, then
            // swapped to 210 by 297 with the orientation carrying the turn. A size that is already
            // upright is not swapped.
            r.page.orientation = Orientation::Landscape;
            // The designer stores the sheet as printed; the paper is given upright.
            if (r.page.paper.widthMm > r.page.paper.heightMm) std::swap(r.page.paper.widthMm, r.page.paper.heightMm);
        }
        // The default of -1 tells a missing margin from one stored as 0: a zero margin is applied,
        // a missing one leaves the report's value.
        const auto margem = [&](const char* nome, double& destino) {
            const double m = node.number(QString::fromLatin1(nome), -1);
            if (m >= 0) destino = m / 1000.0;
        };
        margem("PrinterSetup.mmMarginLeft", r.page.margins.left);
        margem("PrinterSetup.mmMarginTop", r.page.margins.top);
        margem("PrinterSetup.mmMarginRight", r.page.margins.right);
        margem("PrinterSetup.mmMarginBottom", r.page.margins.bottom);
        r.pipeline = pipelineOf(node);
        bands(r, node);
    }

  private:
    // Serves both the main report and the child report of a sub-report. Classes are matched by
    // exact name, and groups are added in the order in which they stand in the tree.
    void bands(BandReport& r, const ObjectNode& node) {
        for (const ObjectNode& filho : node.children) {
            const QString c = filho.className;
            Band* banda = nullptr;
            if (c == QLatin1String("TppTitleBand")) banda = &r.title();
            else if (c == QLatin1String("TppHeaderBand")) banda = &r.pageHeader();
            else if (c == QLatin1String("TppColumnHeaderBand")) banda = &r.columnHeader();
            else if (c == QLatin1String("TppDetailBand")) banda = &r.detail();
            else if (c == QLatin1String("TppSummaryBand")) banda = &r.summary();
            else if (c == QLatin1String("TppFooterBand")) banda = &r.pageFooter();
            if (banda) {
                band(*banda, filho);
            } else if (c == QLatin1String("TppGroup")) {
                group(r, filho);
            }
            // Anything else at this level (design layers, parameters, code modules) does not print.
        }
    }

    // A group without BreakName is refused before anything is added to the report.
    void group(BandReport& r, const ObjectNode& node) {
        const QString campo = node.text(QStringLiteral("BreakName"));
        if (campo.isEmpty())
            throw TemplateError(QString("Grupo \"%1\" do modelo sem o campo que o quebra.").arg(node.name).toStdString());
        Group& g = r.addGroup(node.name, campo);
        g.newPage = node.flag(QStringLiteral("NewPage"), false);
        g.reprintHeader = node.flag(QStringLiteral("ReprintOnSubsequentPage"), false);
        // Header and footer bands are read like the report's own bands; other children of the
        // group are passed over.
        for (const ObjectNode& filho : node.children) {
            if (filho.className == QLatin1String("TppGroupHeaderBand")) band(g.header, filho);
            else if (filho.className == QLatin1String("TppGroupFooterBand")) band(g.footer, filho);
        }
    }

    // Sets the band's own properties, then its elements. The first-page and last-page flags are
    // read only for page headers and footers; other bands keep the values they had.
    void band(Band& b, const ObjectNode& node) {
        b.height = length(node, QStringLiteral("Height"), b.height);
        b.visible = node.flag(QStringLiteral("Visible"), true);
        if (b.type() == BandType::PageHeader || b.type() == BandType::PageFooter) {
            b.printOnFirstPage = node.flag(QStringLiteral("PrintOnFirstPage"), true);
            b.printOnLastPage = node.flag(QStringLiteral("PrintOnLastPage"), true);
        }
        elements(b, node, 0, 0);
    }

    // dx and dy are the position of the enclosing region within the band, and 0 for elements that
    // stand directly in it.
    void elements(Band& b, const ObjectNode& node, double dx, double dy) {
        for (const ObjectNode& e : node.children) element(b, e, dx, dy);
    }

    // Works in two steps: the class name decides which element is added and sets what is special
    // to it, then the shared properties are applied through el. A branch that adds no single
    // element has to return before the second step, where el would be null.
    void element(Band& b, const ObjectNode& e, double dx, double dy) {
        const QString c = e.className;
        // Positions inside a region are relative to it. An element at 5 mm in a region at 10 mm
        // lands at 15 mm, and nested regions add up the same way.
        const double l = dx + length(e, QStringLiteral("Left"), 0), t = dy + length(e, QStringLiteral("Top"), 0),
                     w = length(e, QStringLiteral("Width"), 0), h = length(e, QStringLiteral("Height"), 5);
        const QString campo = e.text(QStringLiteral("DataField"));
        const QString formato = e.text(QStringLiteral("DisplayFormat"));
        Element* el = nullptr;
        if (c == QLatin1String("TppLabel")) {
            el = &b.addLabel(e.name, l, t, w, h, e.text(QStringLiteral("Caption")));
        } else if (c == QLatin1String("TppDBText")) {
            el = &b.addDBText(e.name, l, t, w, h, campo, formato);
        } else if (c == QLatin1String("TppMemo")) {
            el = &b.addMemo(e.name, l, t, w, h, e.text(QStringLiteral("Lines.Strings")));
            el->wordWrap = true;
        } else if (c == QLatin1String("TppDBMemo") || c == QLatin1String("TppDBRichText")) {
            el = &b.addDBMemo(e.name, l, t, w, h, campo);
            el->wordWrap = true;
        } else if (c == QLatin1String("TppLine")) {
            el = &line(b, e, l, t, w, h);
        } else if (c == QLatin1String("TppShape")) {
            el = &b.addShape(e.name, l, t, w, h);
            el->penWidthMm = penWidth(e);
            el->penColor = color(e.text(QStringLiteral("Pen.Color")), Qt::black);
            // The shape is filled only when a brush colour is stored and the style is not bsClear;
            // a missing style counts as filled. A colour that cannot be read gives an invalid
            // QColor.
            if (e.text(QStringLiteral("Brush.Style")).compare("bsClear", Qt::CaseInsensitive) != 0 &&
                e.property(QStringLiteral("Brush.Color")))
                el->fill = color(e.text(QStringLiteral("Brush.Color")), QColor());
        } else if (c == QLatin1String("TppImage")) {
            el = &b.addImage(e.name, l, t, w, h, picture(e));
            // Stretch is read here with true as the default for pictures. The shared step below
            // reads the same property again for memos, with false as the default.
            el->stretchImage = e.flag(QStringLiteral("Stretch"), true);
        } else if (c == QLatin1String("TppDBImage")) {
            el = &b.addDBImage(e.name, l, t, w, h, campo);
        } else if (c == QLatin1String("TppSystemVariable")) {
            el = &b.addSysData(e.name, l, t, w, h, sysVar(e), e.text(QStringLiteral("Caption")));
            el->displayFormat = formato;
        } else if (c == QLatin1String("TppDBCalc")) {
            el = &b.addSum(e.name, l, t, w, h, campo, formato);
            // Any other calculation type leaves the element as addSum made it.
            if (e.text(QStringLiteral("DBCalcType")).compare("dcCount", Qt::CaseInsensitive) == 0)
                el->calc = Element::Calc::Count;
            el->resetGroup = e.text(QStringLiteral("ResetGroup"));
        } else if (c == QLatin1String("TppDBBarCode")) {
            QString tipo = e.text(QStringLiteral("BarCodeType"), QStringLiteral("bcCode128"));
            // Dropping the "bc" prefix turns "bcCode128" into "Code128", the spelling the JSON
            // format uses. A name without the prefix is passed on unchanged.
            if (tipo.startsWith(QLatin1String("bc"))) tipo = tipo.mid(2);
            el = &b.addBarCode(e.name, l, t, w, h, campo, tipo);
            el->showBarCodeText = e.flag(QStringLiteral("PrintHumanReadable"), false);
        } else if (c == QLatin1String("TppDBCheckBox")) {
            // The check box takes a single size, the larger of the two sides: a 4 by 6 mm box is
            // added with 6.
            el = &b.addCheckBox(e.name, l, t, std::max(w, h), campo);
        } else if (c == QLatin1String("TppRegion")) {
            // A region only groups its elements; they keep their place on the page.
            elements(b, e, l, t);
            return;
        } else if (c == QLatin1String("TppSubReport")) {
            subReport(b, e);
            return;
        } else {
            // Both values go into one arg call, so a "%2" inside an element's name is not taken
            // for a placeholder. Unlike unknown classes beside the bands, an unknown class inside
            // a band stops the load.
            throw TemplateError(
                QString("Elemento \"%1\" de tipo desconhecido: %2").arg(e.name, c).toStdString());
        }
        // The element gets a pipeline of its own only when the template names one. A property that
        // is present but empty also ends as null.
        el->pipeline = e.property(QStringLiteral("DataPipeline")) || e.property(QStringLiteral("DataPipelineName"))
                           ? pipelineOf(e)
                           : nullptr;
        el->visible = e.flag(QStringLiteral("Visible"), true);
        // Applied only when stored, so that the memos keep the wrapping turned on above.
        if (e.property(QStringLiteral("WordWrap"))) el->wordWrap = e.flag(QStringLiteral("WordWrap"), el->wordWrap);
        // Only memos take this flag; for a picture the same property has already been read as
        // stretchImage.
        el->stretch = e.flag(QStringLiteral("Stretch"), false) &&
                      (el->kind() == Element::Kind::Memo || el->kind() == Element::Kind::DBMemo);
        font(*el, e);
        // TextAlignment is the fallback when Alignment is missing. The side is found as a part of
        // the value, so "taRightJustify" gives right; a value with neither word gives left.
        const QString alinhamento = e.text(QStringLiteral("Alignment"), e.text(QStringLiteral("TextAlignment")));
        el->align = alinhamento.contains(QLatin1String("Right"), Qt::CaseInsensitive)    ? Align::Right
                    : alinhamento.contains(QLatin1String("Center"), Qt::CaseInsensitive) ? Align::Center
                                                                                          : Align::Left;
        // Elements count as transparent unless the template says otherwise, so a stored Color
        // alone sets no background.
        if (!e.flag(QStringLiteral("Transparent"), true) && e.property(QStringLiteral("Color")))
            el->background = color(e.text(QStringLiteral("Color")), QColor());
    }

    // A line lies on one side of its box: the top or bottom edge (horizontal), the left or right (vertical).
    Element& line(Band& b, const ObjectNode& e, double l, double t, double w, double h) {
        // With a box at left 10, top 20, width 50 and height 5, lpBottom draws from (10, 25) with
        // width 50 and lpRight from (60, 20) with height 5. An unknown side is treated as the top
        // edge.
        const QString lado = e.text(QStringLiteral("Position"), QStringLiteral("lpTop"));
        Element* el = nullptr;
        if (lado.compare("lpLeft", Qt::CaseInsensitive) == 0)
            el = &b.addLine(e.name, l, t, 0, h);
        else if (lado.compare("lpRight", Qt::CaseInsensitive) == 0)
            el = &b.addLine(e.name, l + w, t, 0, h);
        else if (lado.compare("lpBottom", Qt::CaseInsensitive) == 0)
            el = &b.addLine(e.name, l, t + h, w, 0);
        else
            el = &b.addLine(e.name, l, t, w, 0);
        el->penWidthMm = penWidth(e);
        el->penColor = color(e.text(QStringLiteral("Pen.Color")), Qt::black);
        return *el;
    }

    // The sub-report's own pipeline wins; that of a child report is used only when none has been
    // found yet. All child reports found here add their bands to the same sub-report.
    void subReport(Band& b, const ObjectNode& e) {
        BandReport& sub = b.addSubReport(e.name);
        sub.pipeline = pipelineOf(e);
        sub.visible = e.flag(QStringLiteral("Visible"), true);
        sub.newPage = e.flag(QStringLiteral("NewPage"), false);
        for (const ObjectNode& filho : e.children)
            if (filho.className == QLatin1String("TppChildReport")) {
                if (!sub.pipeline) sub.pipeline = pipelineOf(filho);
                bands(sub, filho);
            }
    }

    // DataPipelineName is tried before DataPipeline. As in the JSON format, no name gives null and
    // an unknown name throws.
    DataPipeline* pipelineOf(const ObjectNode& node) const {
        QString nome = node.text(QStringLiteral("DataPipelineName"));
        if (nome.isEmpty()) nome = node.text(QStringLiteral("DataPipeline"));
        if (nome.isEmpty()) return nullptr;
        DataPipeline* p = pipelines_ ? pipelines_(nome) : nullptr;
        if (!p) throw TemplateError(QString("Pipeline \"%1\" do modelo não existe.").arg(nome).toStdString());
        return p;
    }

    // Millimetres from the stored thousandths (mmLeft) or else from the report's units (Left).
    double length(const ObjectNode& node, const QString& nome, double fallback) const {
        if (const ObjectValue* v = node.property("mm" + nome); v && v->kind == ObjectValue::Kind::Number)
            return v->number / 1000.0;
        if (const ObjectValue* v = node.property(nome); v && v->kind == ObjectValue::Kind::Number)
            return v->number * unidade_;
        return fallback;
    }

    // Gives the millimetres in one unit; screen pixels count as 96 to the inch and printer pixels
    // as 300. Unknown units are read as millimetres.
    static double unitOf(const QString& u) {
        if (u.compare("utInches", Qt::CaseInsensitive) == 0) return 25.4;
        if (u.compare("utScreenPixels", Qt::CaseInsensitive) == 0) return 25.4 / 96.0;
        if (u.compare("utPrinterPixels", Qt::CaseInsensitive) == 0) return 25.4 / 300.0;
        if (u.compare("utMMThousandths", Qt::CaseInsensitive) == 0) return 0.001;
        return 1.0;  // utMillimeters
    }

    // The pen's width in points (Weight) or pixels (Pen.Width), as millimetres.
    static double penWidth(const ObjectNode& e) {
        // A Weight of 1 point gives about 0.35 mm, a Pen.Width of 1 pixel about 0.26 mm. Weight
        // wins when both are above zero; with neither, the pen is 0.2 mm wide.
        if (const double peso = e.number(QStringLiteral("Weight"), 0); peso > 0) return peso * 25.4 / 72.0;
        if (const double px = e.number(QStringLiteral("Pen.Width"), 0); px > 0) return px * 25.4 / 96.0;
        return 0.2;
    }

    // Tries the known names first, in any letter case, then a number, in hexadecimal after "$" and
    // otherwise in decimal. Unknown names and negative numbers give the fallback.
    static QColor color(const QString& nome, const QColor& fallback) {
        static const QHash<QString, QColor> nomes = {
            {"clblack", Qt::black},   {"clwhite", Qt::white},         {"clred", Qt::red},
            {"clblue", Qt::blue},     {"clnavy", QColor(0, 0, 128)}, {"clgray", QColor(128, 128, 128)},
            {"clsilver", QColor(192, 192, 192)}, {"clgreen", QColor(0, 128, 0)},   {"clmaroon", QColor(128, 0, 0)},
            {"clwindowtext", Qt::black}, {"clwindow", Qt::white}, {"clbtnface", QColor(240, 240, 240)}};
        if (nome.isEmpty()) return fallback;
        if (const auto c = nomes.find(nome.toLower()); c != nomes.end()) return *c;
        bool ok = false;
        const qlonglong bgr = nome.startsWith(u'$') ? nome.mid(1).toLongLong(&ok, 16) : nome.toLongLong(&ok);
        // The designer writes colours as $00BBGGRR.
        if (ok && bgr >= 0) return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
        return fallback;
    }

    // Family and size stay as they are when missing or not above zero. The styles and the colour
    // are written each time, so a missing style turns it off and a missing colour gives black.
    static void font(Element& el, const ObjectNode& e) {
        if (e.property(QStringLiteral("Font.Name"))) el.font.family = e.text(QStringLiteral("Font.Name"));
        if (const double t = e.number(QStringLiteral("Font.Size"), 0); t > 0) el.font.sizePt = t;
        const QStringList estilo = e.set(QStringLiteral("Font.Style"));
        el.font.bold = estilo.contains(QLatin1String("fsBold"), Qt::CaseInsensitive);
        el.font.italic = estilo.contains(QLatin1String("fsItalic"), Qt::CaseInsensitive);
        el.font.underline = estilo.contains(QLatin1String("fsUnderline"), Qt::CaseInsensitive);
        el.font.color = color(e.text(QStringLiteral("Font.Color")), Qt::black);
    }

    // A missing or unrecognised variable type prints the page number.
    static SysVar sysVar(const ObjectNode& e) {
        const QString v = e.text(QStringLiteral("VarType"), QStringLiteral("vtPageNo")).toLower();
        if (v == QLatin1String("vtpagecount")) return SysVar::PageCount;
        if (v == QLatin1String("vtpagenodesc") || v == QLatin1String("vtpagesetdesc")) return SysVar::PageNofM;
        if (v == QLatin1String("vtdate") || v == QLatin1String("vtprintdate")) return SysVar::Date;
        if (v == QLatin1String("vttime") || v == QLatin1String("vtprinttime")) return SysVar::Time;
        if (v == QLatin1String("vtdatetime") || v == QLatin1String("vtprintdatetime")) return SysVar::DateTime;
        if (v == QLatin1String("vtdetailcount")) return SysVar::DetailCount;
        return SysVar::PageNumber;
    }

    // The picture's stored bytes start with the name of its graphic class; the image follows.
    static QImage picture(const ObjectNode& e) {
        const ObjectValue* v = e.property(QStringLiteral("Picture.Data"));
        if (!v || v->data.isEmpty()) return {};
        QImage imagem;
        for (const QByteArray& assinatura :
             {QByteArray("\xFF\xD8\xFF"), QByteArray("\x89PNG"), QByteArray("BM"), QByteArray("GIF8")}) {
            // The signature is searched for anywhere in the data, because the length of the
            // leading name varies. A chance match inside other bytes fails to load, and the next
            // signature is tried.
            const qsizetype onde = v->data.indexOf(assinatura);
            if (onde >= 0 && imagem.loadFromData(v->data.mid(onde))) return imagem;
        }
        throw TemplateError(QString("Imagem \"%1\" do modelo em formato desconhecido.").arg(e.name).toStdString());
    }

    // Held by reference, so the lookup has to outlive the reader; loadTemplate uses the reader
    // only within one statement.
    const PipelineLookup& pipelines_;
    // Millimetres in one report unit, set by report() before length() is used.
    double unidade_ = 1.0;
};

}  // namespace

void loadTemplate(BandReport& report, const QString& text, const PipelineLookup& pipelines) {
    if (looksLikeObjectTree(text)) {
        ObjectNode raiz;
        try {
            raiz = parseObjectTree(text);
        } catch (const ObjectTreeError& e) {
            // Callers then have a single exception type to handle for an unreadable template,
            // whichever format it was in.
            throw TemplateError(e.what());
        }
        DesignerReader(pipelines).report(report, raiz);
        return;
    }
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &erro);
    // Valid JSON is not enough: the root has to be an object that carries the expected format
    // name, so unrelated JSON is refused before the report is touched.
    if (erro.error != QJsonParseError::NoError || !doc.isObject() ||
        doc.object().value("format").toString() != "korva-report")
        throw TemplateError(
            "O modelo não está no formato de relatório desta instalação e não pode ser impresso aqui.");
    const QJsonObject o = doc.object();
    const QJsonObject page = o.value("page").toObject();
    if (page.contains("width")) report.page.paper.widthMm = page.value("width").toDouble();
    if (page.contains("height")) report.page.paper.heightMm = page.value("height").toDouble();
    if (page.value("landscape").toBool()) report.page.orientation = Orientation::Landscape;
    if (page.contains("margins")) {
        // One number sets all four margins; without it the report keeps its own.
        const double m = page.value("margins").toDouble();
        report.page.margins = {m, m, m, m};
    }
    report.pipeline = pipelineNamed(o, pipelines);
    loadBands(report, o.value("bands").toObject(), pipelines);
}

}  // namespace report
