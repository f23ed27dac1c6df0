#pragma once
// The conference report of service notes the manager cannot print yet: for each note listed under key 5
// of the id list, the issuer block (with its registrations, e-mail, service activity and operation), the
// taker, the service lines, the instalments, the withheld federal taxes, the ISS, the total in words and
// the approximate taxes.
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TRelatorioConferenciaNFSe {
  public:
    TRelatorioConferenciaNFSe();
    ~TRelatorioConferenciaNFSe();

    db::Query Q_DanfeConferenciaNFSe;    // one row per note under key 5
    db::Query Q_DanfeConferenciaItem;    // a note's lines (parameter ID_NOTA_FISCAL)
    db::Query Q_DanfeConferenciaFatura;  // a note's instalments above 0 (parameter ID_NOTA_FISCAL)
    report::QueryPipeline notas;
    report::QueryPipeline itens;
    report::QueryPipeline faturas;
    report::BandReport RelatorioNFSe;

    // The report of the notes under key 5; no pages when there are none. The query stays open, so the
    // caller can read the first note's situation.
    report::Document gerar();

  private:
    // The company logo goes into the report's image the first time the report prints; the flag plays
    // the image's "filled" mark, and a failed load leaves the image empty.
    void RelatorioNFSeBeforePrint();
    // A note's lines or instalments, for the note being printed.
    void reabrirPorNota(db::Query& q);
    bool logoCarregado_ = false;
};
