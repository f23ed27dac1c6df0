#pragma once
// Romaneio Abate: the page slaughter list of a lot with one line per slaughtered animal, the weight and yield
// summary (farm, plant scale, carcass), the quality occurrences, the lot's priced carcass groups and the
// negotiation with its Funrural and Fundesa deductions, shown in the module's preview.
#include <memory>

#include "framework/print_form5.h"

namespace db {
class Query;
}
namespace report {
class BandReport;
class QueryPipeline;
}  // namespace report

class TF_OrdemCompraDetalheRomaneioAbate : public TF_Print_Form5 {
    Q_OBJECT
  public:
    explicit TF_OrdemCompraDetalheRomaneioAbate(QWidget* owner = nullptr);
    ~TF_OrdemCompraDetalheRomaneioAbate() override;

    std::unique_ptr<db::Query> QRelatorio, Q_Ocorrencias, Q_ResumoAbate, Q_Negociacao;
    std::unique_ptr<report::BandReport> ppReport;

    // Re-opens the queries for the lot and previews the report.
    void visualizarRomaneio(double id_lote_abate);
    // The queries opened for the lot and the report laid out (what the preview shows).
    void abreConsultas(double id_lote_abate);

  private:
    void montaRelatorio();
    std::unique_ptr<report::QueryPipeline> pRelatorio_, pOcorrencias_, pResumo_, pNegociacao_;
};
