#include "platform/report/report_template.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace report {

namespace {

DataPipeline* pipelineNamed(const QJsonObject& o, const PipelineLookup& pipelines) {
    const QString nome = o.value("pipeline").toString();
    if (nome.isEmpty()) return nullptr;
    DataPipeline* p = pipelines ? pipelines(nome) : nullptr;
    if (!p) throw TemplateError(QString("Pipeline \"%1\" do modelo não existe.").arg(nome).toStdString());
    return p;
}

void loadElement(Band& band, const QJsonObject& e, const PipelineLookup& pipelines, int index) {
    const QString kind = e.value("kind").toString();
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
    if (f.contains("family")) el->font.family = f.value("family").toString();
    if (f.contains("size")) el->font.sizePt = f.value("size").toDouble();
    el->font.bold = f.value("bold").toBool();
    el->font.italic = f.value("italic").toBool();
    const QString align = e.value("align").toString();
    el->align = align == "right" ? Align::Right : align == "center" ? Align::Center : Align::Left;
}

void loadBands(BandReport& r, const QJsonObject& bands, const PipelineLookup& pipelines);

void loadBand(Band& band, const QJsonObject& b, const PipelineLookup& pipelines) {
    band.height = b.value("height").toDouble(band.height);
    const QJsonArray elements = b.value("elements").toArray();
    for (int i = 0; i < elements.size(); ++i) loadElement(band, elements[i].toObject(), pipelines, i + 1);
    for (const QJsonValue& v : b.value("subReports").toArray()) {
        const QJsonObject s = v.toObject();
        BandReport& sub = band.addSubReport(s.value("name").toString());
        sub.pipeline = pipelineNamed(s, pipelines);
        loadBands(sub, s.value("bands").toObject(), pipelines);
    }
}

void loadBands(BandReport& r, const QJsonObject& bands, const PipelineLookup& pipelines) {
    const std::pair<const char*, Band& (BandReport::*)()> tipos[] = {
        {"title", &BandReport::title},     {"pageHeader", &BandReport::pageHeader},
        {"columnHeader", &BandReport::columnHeader}, {"detail", &BandReport::detail},
        {"summary", &BandReport::summary}, {"pageFooter", &BandReport::pageFooter}};
    for (const auto& [nome, banda] : tipos)
        if (bands.contains(nome)) loadBand((r.*banda)(), bands.value(nome).toObject(), pipelines);
}

}  // namespace

void loadTemplate(BandReport& report, const QString& text, const PipelineLookup& pipelines) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &erro);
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
        const double m = page.value("margins").toDouble();
        report.page.margins = {m, m, m, m};
    }
    report.pipeline = pipelineNamed(o, pipelines);
    loadBands(report, o.value("bands").toObject(), pipelines);
}

}  // namespace report
