#pragma once
// The fuelling orders of the trips of the selected CT-e (ids under KORVA.CLAUSULA_IN key 5): one half-A4
// page per order, handed to the driver at the station and signed by him, the emitter and the manager.
// Printed on A4 stock two orders share a sheet; the order on the upper half carries the line it is cut on.
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TAbastecimentoViagem {
  public:
    TAbastecimentoViagem();

    // The orders still to be used: of CT-e of categories not typed by hand, neither cancelled nor already
    // accounted for by the station's incoming note; in order number.
    db::Query Q_CTE_Viagem_Abastecimento;
    report::QueryPipeline ppDBViagemAbastecimento;
    report::BandReport ppRViagemAbastecimento;

    // Reopens the orders; false when there is none.
    bool abrir();
    report::Document gerar();

    void ppRViagemAbastecimentoBeforePrint();
    void ppDetailBand12BeforePrint();

  private:
    void montarRelatorio();
    bool logotipoCarregado_ = false;
};
