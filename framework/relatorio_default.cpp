/*
 * Lays out A4 reports with a logo and title in the page header and the emission time and page
 * number in the footer, then adds list columns at run time. ColunasDaGrade turns a grid's model
 * into column descriptions, and criaColunas turns those that have a width into a title and a data
 * element, side by side in millimetres. The constructor must have made the footer elements first,
 * because criaColunas moves them when the page turns landscape. The logo waits until printing
 * starts, when a beforePrint hook calls carregaLogotipo.
 */
#include "framework/relatorio_default.h"

#include <algorithm>

#include "framework/korva.h"
#include "platform/db/query.h"
#include "framework/preview.h"
#include "platform/ui/query_model.h"

namespace {

// The footer's emission and page items move this far when the page turns landscape (328 screen pixels,
// the width the landscape sheet gains).
const double kDeslocamentoPaisagem = PixelsParaMm(328);

report::FontSpec fonte(double pt, bool negrito = false) {
    report::FontSpec f;
    f.sizePt = pt;
    f.bold = negrito;
    return f;
}

report::Align alinhamento(Qt::Alignment a) {
    if (a & Qt::AlignRight) return report::Align::Right;
    if (a & Qt::AlignHCenter) return report::Align::Center;
    return report::Align::Left;
}

// A column without an alignment of its own shows its field as the grid does: numbers right-justified.
report::Align alinhamentoDoCampo(db::Query* dados, int campo) {
    if (!dados || campo < 0) return report::Align::Left;
    const db::FieldType t = dados->field(campo).dataType();
    return t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Currency
               ? report::Align::Right
               : report::Align::Left;
}

}  // namespace

QList<ColunaListagem> ColunasDaGrade(const ui::QueryModel& modelo) {
    QList<ColunaListagem> colunas;
    db::Query* dados = modelo.query();
    for (int i = 0; i < modelo.columnCount(); ++i) {
        ColunaListagem c;
        c.titulo = modelo.columnCaption(i);
        const int campo = modelo.fieldIndex(i);
        // The model can show more columns than it has definitions for; those beyond columns() take
        // the branch below and keep the defaults of 64 pixels, visible, with a left title.
        if (i < modelo.columns().size()) {
            const ui::GridColumn& g = modelo.columns()[i];
            c.campo = g.fieldName;
            c.larguraPx = g.width;
            // A hidden column stays in the list with visivel false. criaColunas decides by the
            // width alone, so leaving such a column out is up to its caller.
            c.visivel = g.visible && g.width > 0;
            c.alinhamentoTitulo = alinhamento(g.alignment);
            // With no alignment set, the title stays left while the data follows the field's type,
            // so a numeric column gets a left title over right-justified values.
            c.alinhamentoDado = g.alignment ? c.alinhamentoTitulo : alinhamentoDoCampo(dados, campo);
            c.caixa = g.checkBox;
        } else if (dados && campo >= 0) {
            c.campo = dados->field(campo).fieldName();  // a column the grid made for a field of its own
            c.alinhamentoDado = alinhamentoDoCampo(dados, campo);
        }
        colunas << c;
    }
    return colunas;
}

RelatorioPadrao::RelatorioPadrao() : Report(QStringLiteral("QuickRep")) {
    Report.page.paper = report::PaperSize::a4();
    Report.page.orientation = report::Orientation::Portrait;
    const double largura = larguraBanda();

    QRBand2 = &Report.pageHeader();
    QRBand2->height = 20;
    QRImage1 = &QRBand2->addImage(QStringLiteral("QRImage1"), 0, 1, 40, 17);
    QRImage1->stretchImage = true;
    QRLabel1 = &QRBand2->addLabel(QStringLiteral("QRLabel1"), 45, 6, largura - 45, 8,
                                  QStringLiteral("Título do Relatório"));
    QRLabel1->align = report::Align::Right;
    QRLabel1->font = fonte(14, true);

    QRBand4 = &Report.pageFooter();
    QRBand4->height = 8;
    QRLabel4 = &QRBand4->addLabel(QStringLiteral("QRLabel4"), 0, 1.5, 60, 5, QStringLiteral("Korva ERP"));
    QRLabel5 = &QRBand4->addLabel(QStringLiteral("QRLabel5"), 100, 1.5, 16, 5, QStringLiteral("Emissão:"));
    QRSysData1 = &QRBand4->addSysData(QStringLiteral("QRSysData1"), 116, 1.5, 38, 5, report::SysVar::DateTime);
    QRLabel6 = &QRBand4->addLabel(QStringLiteral("QRLabel6"), 160, 1.5, 15, 5, QStringLiteral("Página:"));
    QRSysData2 = &QRBand4->addSysData(QStringLiteral("QRSysData2"), 175, 1.5, largura - 175, 5,
                                      report::SysVar::PageNumber);
    QRSysData2->align = report::Align::Right;
    for (report::Element* e : {QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2}) e->font = fonte(8);
}

void RelatorioPadrao::setDataSet(db::Query* query) {
    pipeline_.setQuery(query);
    // Report keeps the address of a member, which holds only while this object stays where it is;
    // that is why the class cannot be copied.
    Report.pipeline = query ? &pipeline_ : nullptr;
}

double RelatorioPadrao::larguraBanda() const {
    return Report.page.pageWidthMm() - Report.page.margins.left - Report.page.margins.right;
}

void RelatorioPadrao::Preview() { VisualizaRelatorio(Report); }

void RelatorioPadrao::carregaLogotipo() {
    if (!QRImage1->visible || QRImage1Tag != 0) return;
    // Set before the attempt, so a failed load is not tried again on later pages. A hidden picture
    // returns earlier and leaves the tag at 0, so it can still load once shown.
    QRImage1Tag = 1;
    try {
        const std::optional<QImage> logo = LogotipoEmpresa();
        QRImage1->image = logo ? *logo : QImage();
    } catch (...) {
        // A logo that cannot be read leaves the picture as it was.
    }
}

void RelatorioPadrao::criaColunas(db::Query* dados, const QList<ColunaListagem>& colunas, report::Band& cabecalho,
                                  report::Band& detalhe) {
    if (!dados) return;
    setDataSet(dados);
    report::FontSpec negrito = fonte(8, true);
    report::FontSpec normal = fonte(8);
    // A new printable goes to the right of those already on the band.
    double inicio = 0;
    for (const auto& e : cabecalho.elements())
        if (e->visible) inicio = std::max(inicio, e->left + e->width);
    double total = 0;
    for (const ColunaListagem& coluna : colunas) total += PixelsParaMm(std::max(0, coluna.larguraPx));
    // The orientation test makes the turn and the footer shift happen once, even when a second
    // call adds more columns.
    if (inicio + total > larguraBanda() && Report.page.orientation == report::Orientation::Portrait) {
        Report.page.orientation = report::Orientation::Landscape;
        for (report::Element* e : {QRLabel5, QRSysData1, QRLabel6, QRSysData2}) e->left += kDeslocamentoPaisagem;
    }
    // larguraBanda is asked again because the page may just have turned. If the band is 270 mm and
    // 300 mm of columns start at 0, escala is 0.9 and each width shrinks by a tenth.
    const double escala = total > 0 && inicio + total > larguraBanda() ? (larguraBanda() - inicio) / total : 1.0;
    double esquerda = inicio;
    for (const ColunaListagem& coluna : colunas) {
        if (coluna.larguraPx <= 0) continue;  // a column of no width shows nothing, on the screen or here
        const double largura = PixelsParaMm(coluna.larguraPx) * escala;
        // The texts keep a gap before the next column, so that neighbouring titles and values never meet.
        const double texto = std::max(0.0, largura - std::min(1.5, largura / 4));
        // Counted across calls, so element names stay distinct when columns are added in several
        // rounds.
        ++colunasCriadas_;
        report::Element& titulo = cabecalho.addLabel(QStringLiteral("QRLabelColuna%1").arg(colunasCriadas_),
                                                     esquerda, 0.5, texto, 5, coluna.titulo);
        titulo.font = negrito;
        titulo.align = coluna.alinhamentoTitulo;
        const QString nome = QStringLiteral("QRDBTextColuna%1").arg(colunasCriadas_);
        if (coluna.caixa) {
            detalhe.addCheckBox(nome, esquerda + std::max(0.0, (texto - 3) / 2), 0.75, 3, coluna.campo);
        } else {
            // A format given with the column wins; otherwise the field's own is used if the query
            // has that field.
            const db::Field* f = coluna.campo.isEmpty() ? nullptr : dados->findField(coluna.campo);
            report::Element& dado = detalhe.addDBText(nome, esquerda, 0, texto, 4.5, coluna.campo,
                                                      coluna.formato.isEmpty() && f ? f->displayFormat() : coluna.formato);
            dado.font = normal;
            dado.align = coluna.alinhamentoDado;
        }
        esquerda += largura;
    }
}

TF_Relatorio_Default::TF_Relatorio_Default() {
    Report.printIfEmpty = false;  // an empty data set prints nothing
    QRShape1 = &QRBand2->addLine(QStringLiteral("QRShape1"), 0, 19, larguraBanda());
    QRShape2 = &QRBand4->addLine(QStringLiteral("QRShape2"), 0, 0.5, larguraBanda());
    Report.beforePrint = [this](report::BandReport&) { F_Relatorio_DefaultBeforePrint(); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint() { carregaLogotipo(); }
