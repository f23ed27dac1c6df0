#pragma once
// Report templates kept as text in the database (note layouts, registered document models): a JSON
// description of a band report that names its data pipelines, so the same template prints over the
// pipelines the caller creates under those names.
//
//   {"format": "korva-report", "page": {"width": 210, "height": 297, "landscape": false, "margins": 6.35},
//    "pipeline": "RBpp_NotaFiscal",
//    "bands": {"title"|"pageHeader"|"columnHeader"|"detail"|"summary"|"pageFooter":
//              {"height": 10, "elements": [...], "subReports": [{"name", "pipeline", "bands": {...}}]}}}
//
// Elements: {"kind": "label"|"field"|"memo"|"line"|"box"|"barcode"|"sum"|"page", "name", "left", "top",
// "width", "height", "text", "field", "pipeline", "format", "font": {"family", "size", "bold", "italic"},
// "align": "left"|"center"|"right"} (millimetres).
//
// Layouts kept in the report designer's text format (an object tree, object_tree.h: a TppReport with its
// bands TppTitleBand, TppHeaderBand, TppColumnHeaderBand, TppDetailBand, TppSummaryBand, TppFooterBand,
// groups TppGroup, and in the bands TppLabel, TppDBText, TppMemo, TppDBMemo, TppLine, TppShape, TppImage,
// TppDBImage, TppSystemVariable, TppDBCalc, TppDBBarCode, TppDBCheckBox, TppRegion, TppSubReport with its
// TppChildReport; data by DataPipeline or DataPipelineName) are read into the same report.
#include <QString>
#include <functional>
#include <stdexcept>

#include "platform/report/band_report.h"
#include "platform/report/pipeline.h"

namespace report {

// A template in neither format, or one that names what this engine cannot print (an element kind, a
// pipeline the caller does not have).
class TemplateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using PipelineLookup = std::function<DataPipeline*(const QString& name)>;

// Builds the template's bands and elements into `report` (a fresh report). A pipeline name the lookup
// does not know raises TemplateError naming it.
void loadTemplate(BandReport& report, const QString& text, const PipelineLookup& pipelines);

}  // namespace report
