#pragma once
// The delivery receipt the driver brings back signed: per note, blocks of item lines with the note's
// header, receivables and totals, the payment receipt at the page's foot and, at the end, the traceability
// of the meat of the printed orders.
#include <QPair>
#include <QSet>

#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TComprovanteEntrega {
  public:
    TComprovanteEntrega();
    ~TComprovanteEntrega();

    // `Q_ComprovanteQuebra` (the blocks of the notes under key 1 with an outgoing note, with the block's
    // header data), `Q_Comprovante` (a block's item lines), `Q_ComprovanteTitulos`, `Q_ComprovanteTotal`,
    // `Q_ComprovanteRastreabilidade` (the orders under key 13).
    db::Query Q_ComprovanteQuebra, Q_Comprovante, Q_ComprovanteTitulos, Q_ComprovanteTotal,
        Q_ComprovanteRastreabilidade;
    report::QueryPipeline ppQuebra, ppItens, ppTitulos, ppTotal, ppRastreabilidade;
    report::BandReport ppComprovante;
    // IMPRIME_RECIBO_PGTO_ENTREGA of the company's sales parameters.
    int imprimeReciboPgtoEntrega = 0;

    // The receipts of the selected notes (key 1), `linhas` item lines a block; the report's document.
    report::Document gerarComprovante(int linhas);
    // `imprimeComprovante`: to the screen or the printer; false when no selected note has an outgoing note.
    bool imprimeComprovante(int linhas, bool Visualiza);

  private:
    report::BandReport* srItens_ = nullptr;
    report::BandReport* srTitulos_ = nullptr;
    report::Band* rodapeBloco_ = nullptr;  // the block footer under the item lines
    report::BandReport* srRastreabilidade_ = nullptr;
    QSet<QPair<double, int>> vias_;  // the blocks printed in this run
};
