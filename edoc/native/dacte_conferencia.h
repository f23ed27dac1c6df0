#pragma once
// The DACTE conference report: a CT-e that the manager or the components cannot print yet (typed, in
// processing, rejected) shown for checking, one page per CT-e listed under key 5 of the id list, in the
// layout of the auxiliary document: the issuer, the CT-e's identification and access key, its parties
// (sender, recipient, shipper, receiver and the taker), cargo and insurance, the service components, the
// ICMS, the documents it carries ("CHAVE: <key> NF <number>" for an NF-e, series/number and issuer for any
// other), the observations and the road modal (vehicles by kind and wheel set, toll vouchers and drivers). A
// manually issued freight bill (of a manual category, never transmitted) is listed under key 25 and printed
// in the same layout titled "CT", without key, with the tariff column (`ppRCT`). Both consoles preview through it.
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TDacteConferencia {
  public:
    TDacteConferencia();
    ~TDacteConferencia();

    // The CT-e under key 5 (MANUAL 0) or 25 (MANUAL 1), one row per line of drivers and toll vouchers.
    db::Query Q_DacteConferencia;
    db::Query Q_DocDacte;            // documents of a CT-e (parameter ID_CTE)
    db::Query Q_ServicoDacte;        // service components of a CT-e and its tariff (parameter ID_CTE)
    db::Query Q_DacteTransportador;  // vehicles of a CT-e (parameter ID_CTE)
    report::QueryPipeline ctes;
    report::QueryPipeline documentos;
    report::QueryPipeline servicos;
    report::QueryPipeline transportadores;
    report::BandReport DacteConferencia;
    report::BandReport ppRCT;

    // The report of the CT-e under key 5, or of the manual bills under key 25; no pages when it is empty.
    report::Document gerar(bool manual = false);

  private:
    void montar(report::BandReport& relatorio, bool manual);
    int contadorPagina_ = 0;
};
