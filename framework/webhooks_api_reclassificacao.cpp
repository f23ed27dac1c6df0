#include "framework/webhooks_api_reclassificacao.h"

#include <stdexcept>

#include "framework/dataset_json.h"
#include "framework/webhooks_api_conn.h"

namespace {

const QString kApi = QStringLiteral("ArdenoWebhooks");
const QString kDocumento = QStringLiteral("Reclassificacao");

// One row: the company, the document's date and its number with the prefix of its kind.
//  OP  a production order of reclassification (operation 'C') that produced lots;
//  NF  an incoming note whose received products (the products of its materials) have a composition with
//      a product whose material is on the same note;
//  FAT the orders of a load with an item filled from another product's stock (an entry stock account)
//      and shipped boxes; the latest order emission is the load's date;
//  EP  a production order whose product has a composition and that has deboning weighings.
const char* const kSqlDocumento =
    "SELECT T.CODIGO_EMPRESA, T.DATA_CRIACAO AS DATA, 'OP' || T.ID_TABELA_PCP AS DOCUMENTO\n"
    "  FROM KORVA_PCP.TABELA_PCP T\n"
    " WHERE :tipo = 'OP' AND T.ID_TABELA_PCP = :id_reclassificacao AND T.OPERACAO = 'C'\n"
    "   AND EXISTS (SELECT 1 FROM KORVA_PCP.LOTE_ENTRADA L WHERE L.ID_TABELA_PCP = T.ID_TABELA_PCP)\n"
    "UNION ALL\n"
    "SELECT N.CODIGO_EMPRESA, N.DATA_ENTRADA, 'NE' || N.SEQUENCIAL_NOTA_ENTRADA\n"
    "  FROM KORVA_MAT.NOTA_ENTRADA N\n"
    " WHERE :tipo = 'NF' AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1\n"
    "                 FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_VEN.PRODUTO PR, KORVA_VEN.COMPOSICAO C,\n"
    "                      KORVA_VEN.PRODUTO PC, KORVA_MAT.ITEM_ENTRADA IC\n"
    "                WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "                  AND PR.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
    "                  AND C.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
    "                  AND PC.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO\n"
    "                  AND IC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "                  AND IC.CODIGO_MATERIAL = PC.CODIGO_MATERIAL)\n"
    "UNION ALL\n"
    "SELECT P.CODIGO_EMPRESA, MAX(P.DATA_EMISSAO), 'ROM' || P.SEQUENCIAL_ROMANEIO\n"
    "  FROM KORVA_VEN.PEDIDO P\n"
    " WHERE :tipo = 'FAT' AND P.SEQUENCIAL_ROMANEIO = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1\n"
    "                 FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.CONTA_CORRENTE_PRODUTO CC,\n"
    "                      KORVA_VEN.ITEM_PEDIDO_LOTE IPL\n"
    "                WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "                  AND CC.SEQUENCIAL_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA\n"
    "                  AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)\n"
    " GROUP BY P.CODIGO_EMPRESA, P.SEQUENCIAL_ROMANEIO\n"
    "UNION ALL\n"
    "SELECT T.CODIGO_EMPRESA, T.DATA_CRIACAO, 'EP' || T.ID_TABELA_PCP\n"
    "  FROM KORVA_PCP.TABELA_PCP T\n"
    " WHERE :tipo = 'EP' AND T.ID_TABELA_PCP = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1 FROM KORVA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO)\n"
    "   AND EXISTS (SELECT 1 FROM KORVA_PEC.PESAGEM_DESOSSA W WHERE W.ID_TABELA_PCP = T.ID_TABELA_PCP)";

// One row per pair of origin and destination product (never the same product) in one warehouse:
//  OP  the order's product into the products of its lots (lots counted, weight summed);
//  NF  each received product into its components whose material is on the same note (weight summed;
//      quantity the composition's, else the item's quantity for a product counted by shipped boxes,
//      else 1);
//  FAT the products of the boxes shipped into the product of their order item, for items filled from
//      another product's stock (boxes counted, weight summed);
//  EP  the weighed products that compose the order's product into that product (weighings counted,
//      weight summed).
const char* const kSqlItens =
    "SELECT PO.CODIGO_PRODUTO AS CODIGO_PRODUTO_ORIGEM, T.CODIGO_ALMOXARIFADO AS "
    "CODIGO_ALMOXARIFADO_ORIGEM,\n"
    "       ' ' AS ID_ENDERECO_ORIGEM, PD.CODIGO_PRODUTO AS CODIGO_PRODUTO_DESTINO,\n"
    "       T.CODIGO_ALMOXARIFADO AS CODIGO_ALMOXARIFADO_DESTINO, ' ' AS ID_ENDERECO_DESTINO,\n"
    "       COUNT(*) AS QUANTIDADE, SUM(L.PESO) AS PESO\n"
    "  FROM KORVA_PCP.TABELA_PCP T, KORVA_PCP.LOTE_ENTRADA L, KORVA_VEN.PRODUTO PO, KORVA_VEN.PRODUTO PD\n"
    " WHERE :tipo = 'OP' AND T.ID_TABELA_PCP = :id_reclassificacao AND T.OPERACAO = 'C'\n"
    "   AND L.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "   AND PO.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO AND PD.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "   AND PO.SEQUENCIAL_PRODUTO <> PD.SEQUENCIAL_PRODUTO\n"
    " GROUP BY PO.CODIGO_PRODUTO, T.CODIGO_ALMOXARIFADO, PD.CODIGO_PRODUTO\n"
    "UNION ALL\n"
    "SELECT PO.CODIGO_PRODUTO, I.CODIGO_ALMOXARIFADO, ' ', PD.CODIGO_PRODUTO, I.CODIGO_ALMOXARIFADO, ' ',\n"
    "       SUM(NVL(C.QUANTIDADE,\n"
    "               CASE WHEN NVL(PO.APURACAO_QUANTIDADE_EXPEDIDA, 0) > 0 THEN I.QUANTIDADE ELSE 1 END)),\n"
    "       SUM(I.PESO)\n"
    "  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_VEN.PRODUTO PO, KORVA_VEN.COMPOSICAO C, KORVA_VEN.PRODUTO PD\n"
    " WHERE :tipo = 'NF' AND I.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao\n"
    "   AND PO.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
    "   AND C.SEQUENCIAL_PRODUTO = PO.SEQUENCIAL_PRODUTO AND PD.SEQUENCIAL_PRODUTO = "
    "C.SEQUENCIAL_PRODUTO_FILHO\n"
    "   AND PO.SEQUENCIAL_PRODUTO <> PD.SEQUENCIAL_PRODUTO\n"
    "   AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA IC\n"
    "                WHERE IC.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
    "                  AND IC.CODIGO_MATERIAL = PD.CODIGO_MATERIAL)\n"
    " GROUP BY PO.CODIGO_PRODUTO, I.CODIGO_ALMOXARIFADO, PD.CODIGO_PRODUTO\n"
    "UNION ALL\n"
    "SELECT PO.CODIGO_PRODUTO, IPL.CODIGO_ALMOXARIFADO, ' ', PD.CODIGO_PRODUTO, IPL.CODIGO_ALMOXARIFADO, ' "
    "',\n"
    "       COUNT(*), SUM(IPL.PESO)\n"
    "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.CONTA_CORRENTE_PRODUTO CC,\n"
    "       KORVA_VEN.ITEM_PEDIDO_LOTE IPL, KORVA_VEN.PRODUTO PO, KORVA_VEN.PRODUTO PD\n"
    " WHERE :tipo = 'FAT' AND P.SEQUENCIAL_ROMANEIO = :id_reclassificacao\n"
    "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "   AND CC.SEQUENCIAL_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA\n"
    "   AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
    "   AND PO.SEQUENCIAL_PRODUTO = IPL.SEQUENCIAL_PRODUTO AND PD.SEQUENCIAL_PRODUTO = "
    "IP.SEQUENCIAL_PRODUTO\n"
    "   AND PO.SEQUENCIAL_PRODUTO <> PD.SEQUENCIAL_PRODUTO\n"
    " GROUP BY PO.CODIGO_PRODUTO, IPL.CODIGO_ALMOXARIFADO, PD.CODIGO_PRODUTO\n"
    "UNION ALL\n"
    "SELECT PO.CODIGO_PRODUTO, T.CODIGO_ALMOXARIFADO, ' ', PD.CODIGO_PRODUTO, T.CODIGO_ALMOXARIFADO, ' ',\n"
    "       COUNT(*), SUM(W.PESO)\n"
    "  FROM KORVA_PCP.TABELA_PCP T, KORVA_PEC.PESAGEM_DESOSSA W, KORVA_VEN.COMPOSICAO C,\n"
    "       KORVA_VEN.PRODUTO PO, KORVA_VEN.PRODUTO PD\n"
    " WHERE :tipo = 'EP' AND T.ID_TABELA_PCP = :id_reclassificacao\n"
    "   AND W.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "   AND C.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO AND C.SEQUENCIAL_PRODUTO_FILHO = "
    "W.SEQUENCIAL_PRODUTO\n"
    "   AND PO.SEQUENCIAL_PRODUTO = W.SEQUENCIAL_PRODUTO AND PD.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
    "   AND PO.SEQUENCIAL_PRODUTO <> PD.SEQUENCIAL_PRODUTO\n"
    " GROUP BY PO.CODIGO_PRODUTO, T.CODIGO_ALMOXARIFADO, PD.CODIGO_PRODUTO\n"
    " ORDER BY CODIGO_PRODUTO_ORIGEM, CODIGO_PRODUTO_DESTINO";

qint64 comoNumero(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

void abre(db::Query& query, qint64 id, const QString& tipo) {
    query.close();
    query.paramByName("id_reclassificacao").setAsInteger(id);
    query.paramByName("tipo").setAsString(tipo);
    query.open();
}

}  // namespace

TReclassificacao::TReclassificacao(db::Database* database)
    : database_(database ? *database : *db::defaultDatabase()),
      QReclassificacao(&database_),
      TItemReclassificacao(&database_) {
    QReclassificacao.objectName = QStringLiteral("TReclassificacao");
    QReclassificacao.setSql(kSqlDocumento);
    TItemReclassificacao.objectName = QStringLiteral("TItemReclassificacao");
    TItemReclassificacao.setSql(kSqlItens);
}

QString TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                               const QString& ATipoReclassificacao,
                                               const QString& AJsonRetorno) {
    try {
        TConexao conexao(&database_);
        if (!conexao.RecursoHabilitado(kApi, kDocumento)) return QStringLiteral("OK");

        const qint64 id = comoNumero(AId_Reclassificacao);
        abre(QReclassificacao, id, ATipoReclassificacao);
        if (QReclassificacao.isEmpty()) return QStringLiteral("OK");
        abre(TItemReclassificacao, id, ATipoReclassificacao);
        if (TItemReclassificacao.isEmpty())
            return QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ") +
                   AId_Reclassificacao;

        // The date travels as a date and time whatever branch it comes from: the load's date is an
        // aggregate, which has no declared type.
        QReclassificacao.fieldByName("DATA").setDataType(db::FieldType::DateTime);

        net::Json dados = *dataset_json::rowObject(QReclassificacao);
        dados["itens"] = *dataset_json::rowArray(TItemReclassificacao);
        return conexao.EnviaDocumento(kApi, kDocumento, AOperacao, QString::number(id), std::move(dados),
                                      AJsonRetorno);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}
