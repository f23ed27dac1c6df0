#pragma once
// The base band reports: every page carries the company's logo, a title, the emission date and time and
// the page number. The list reports build their columns on top of them at run time.
#include <QList>
#include <QString>

#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

namespace db {
class Query;
}
namespace ui {
class QueryModel;
}

// A column of a list report, as a grid shows it.
struct ColunaListagem {
    QString titulo;
    QString campo;
    int larguraPx = 64;  // the grid's width, in screen pixels
    bool visivel = true;
    report::Align alinhamentoTitulo = report::Align::Left;
    report::Align alinhamentoDado = report::Align::Left;
    QString formato;     // the field's display format: the list shows the value as the grid does
    bool caixa = false;  // a check-box column: a ticked box, not its stored value
};

// The columns a grid's model shows, in column order (hidden ones too), with the grid's alignment.
QList<ColunaListagem> ColunasDaGrade(const ui::QueryModel& modelo);

// What the two base reports share: the bands, the logo and the columns built at run time.
class RelatorioPadrao {
public:
    virtual ~RelatorioPadrao() = default;
    RelatorioPadrao(const RelatorioPadrao&) = delete;
    RelatorioPadrao& operator=(const RelatorioPadrao&) = delete;

    report::BandReport Report;
    report::Band* QRBand2 = nullptr;  // page header
    report::Element* QRImage1 = nullptr;
    int QRImage1Tag = 0;  // 1 once the logo was loaded
    report::Element* QRLabel1 = nullptr;
    report::Band* QRBand4 = nullptr;  // page footer
    report::Element* QRLabel4 = nullptr;
    report::Element* QRLabel5 = nullptr;
    report::Element* QRSysData1 = nullptr;
    report::Element* QRLabel6 = nullptr;
    report::Element* QRSysData2 = nullptr;

    // The report's data set (none: the detail prints once, or not at all for the list reports).
    db::Query* dataSet() const { return pipeline_.query(); }
    void setDataSet(db::Query* query);

    // Lays out the pages.
    report::Document Gera() { return Report.run(); }
    // Shows the report in the preview window (modal).
    void Preview();

    // Printable width of the bands at the page's current orientation, in millimetres.
    double larguraBanda() const;

protected:
    RelatorioPadrao();
    // Loads the company's logo into QRImage1 once per report (failures leave the picture as it is).
    void carregaLogotipo();

    // Adds the columns side by side to the column-header and detail bands, each text inside its column
    // with a gap before the next. Columns beyond the page turn it landscape (the footer's emission and page
    // items move along); columns still wider than the landscape sheet are narrowed alike until they fit, so
    // that none is left out. Nothing without a data set.
    void criaColunas(db::Query* dados, const QList<ColunaListagem>& colunas, report::Band& cabecalho,
                     report::Band& detalhe);

private:
    report::QueryPipeline pipeline_;
    int colunasCriadas_ = 0;
};

class TF_Relatorio_Default : public RelatorioPadrao {
public:
    TF_Relatorio_Default();
    report::Element* QRShape1 = nullptr;  // header line
    report::Element* QRShape2 = nullptr;  // footer line
    void F_Relatorio_DefaultBeforePrint();
};

// Grid widths are screen pixels; reports are laid out in millimetres.
inline double PixelsParaMm(double px) { return px * 25.4 / 96.0; }
