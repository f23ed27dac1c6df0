#pragma once
// Posts a closed (or re-opened) settlement to the integration web API (document "AcertoPecuarista"):
// the settlement, its payment-form lines and its fiscal documents with their items.
#include <QString>

#include "platform/db/query.h"

class TAcertoPecuarista {
    db::Database& database_;

  public:
    // database: the module's "Data_Base" (the default one when null).
    explicit TAcertoPecuarista(db::Database* database = nullptr);

    // "OK" when the resource is not enabled; otherwise the connector's result, or the text of the error
    // that stopped the send (a missing settlement, payment form or document sends nothing). Never raises.
    QString Post_AcertoPecuarista(const QString& AId_Acerto, const QString& AOperacao, const QString& AJsonRetorno);

    db::Query TDadosAcerto, TFormaPagamentoAcerto, TDocumentoAcerto, TItemDocumentoAcerto;
};
