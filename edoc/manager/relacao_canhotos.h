#pragma once
// The stub relation the driver takes on the route: per load, one stub per note with the customer, the
// note's number and series, the boxes for the receiver's date and signature, and the access key as a
// Code 128 bar code.
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TRelacaoCanhotos {
  public:
    TRelacaoCanhotos();
    ~TRelacaoCanhotos();

    // `Q_Canhotos`: the notes listed under key 13 of KORVA.CLAUSULA_IN, by load, emission date and number.
    db::Query Q_Canhotos;
    report::QueryPipeline pipeline;
    report::BandReport ppCanhotos;

    // `imprimirRelacaoCanhotos`: lists the notes under key 13 and prints or previews the relation when it
    // has rows; false when there was nothing to print.
    bool imprimirRelacaoCanhotos(const QList<double>& notas, bool visualizar);
};
