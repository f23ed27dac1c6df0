#pragma once
// Posts a product reclassification to the integration web API (document "Reclassificacao"): the
// document row and, under "itens", one row per pair of origin and destination product with the
// quantity and weight moved. The kind of document (`tipo`) says where the reclassification comes from:
// "OP" a reclassification production order, "NF" an incoming note, "FAT" the orders of a shipped load,
// "EP" a production order of a composed product with its deboning weighings.
#include <QString>

#include "platform/db/query.h"

class TReclassificacao {
    db::Database& database_;

  public:
    // database: the module's "Data_Base" (the default one when null).
    explicit TReclassificacao(db::Database* database = nullptr);

    // Returns "OK" (also when the resource is not enabled or no document has that id), the
    // connector's result, or the text of the error that stopped the send; never raises.
    QString Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                 const QString& ATipoReclassificacao, const QString& AJsonRetorno);

    // The document (codigo_empresa, data, documento) and its items, both by `id_reclassificacao`
    // (number) and `tipo` (text).
    db::Query QReclassificacao;
    db::Query TItemReclassificacao;
};
