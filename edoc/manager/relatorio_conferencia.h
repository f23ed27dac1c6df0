#pragma once
// The conference report that stands in for the auxiliary document of notes the manager cannot print yet
// (typed, processing, cancelled or denied in normal form): the notes listed under key 5 of the id list, one
// group per note with its issuer, recipient, items, totals, carrier and instalments.
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TRelatorioConferencia {
  public:
    TRelatorioConferencia();
    ~TRelatorioConferencia();

    db::Query Q_DanfeConferencia;        // the notes under key 5 with their items, one row per item
    db::Query Q_DanfeConferenciaFatura;  // instalments of a note (parameter ID_NOTA_FISCAL)
    report::QueryPipeline notas;
    report::QueryPipeline faturas;
    report::BandReport Relatorio;

    // The report of the notes under key 5, each note titled by its own situation: "Documento" "para"
    // "Conferência", or "Documento" " " "Cancelado" for a cancelled note; no pages when key 5 is empty.
    report::Document gerar();
};
