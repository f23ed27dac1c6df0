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
#include <QString>
#include <functional>
#include <stdexcept>

#include "platform/report/band_report.h"
#include "platform/report/pipeline.h"

namespace report {

// A template that is not in this format (for instance one saved by another report tool).
class TemplateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using PipelineLookup = std::function<DataPipeline*(const QString& name)>;

// Builds the template's bands and elements into `report` (a fresh report). A pipeline name the lookup
// does not know raises TemplateError naming it.
void loadTemplate(BandReport& report, const QString& text, const PipelineLookup& pipelines);

}  // namespace report
