/*
 * Builds one JSON document from a purchase order, its payment forms and its items, and sends it
 * through TConexao. Post_OrdemCompraAnimais reports the outcome as text, and
 * enviarOrdemCompraAnimais turns any text but "OK" into an exception for callers that must stop on
 * failure.
 */
#include "cattle/orders/ordem_compra_animais.h"

#include "framework/dataset_json.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "framework/rotinas.h"
#include "framework/webhooks_api_conn.h"
#include "platform/db/database.h"

namespace {
const QString kApi = QStringLiteral("ArdenoWebhooks");
const QString kDocumento = QStringLiteral("OrdemCompraAnimais");

// The left joins keep the order even when its owner or destination is missing. Of several
// monitoring records, the one with the highest id is sent.
const char* kSqlOrdem =
    R"(SELECT O.CODIGO_EMPRESA, TO_CHAR(O.ID_ORDEM_COMPRA_GADO) DOCUMENTO, E.CPF_CNPJ CNPJ,
 O.ID_PROPRIEDADE_RURAL, O.DATA_EMISSAO, O.DATA_EMBARQUE, O.DATA_ABATE, O.TIPO_ABATE, NVL(O.RASTREADO, 0) RASTREADO,
 D.ID_DESTINO_ABATE ID_PROCEDENCIA, O.PESO_MORTO, O.PESAR_BALANCA PESAR_BALANCAO, O.FUNRURAL_LIVRE,
 (SELECT MAX(M.ID_MONITORAMENTO) FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO M
  WHERE M.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) ID_MONITORAMENTO
FROM KORVA_PEC.ORDEM_COMPRA_GADO O LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
 LEFT JOIN KORVA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = O.ID_DESTINO_ABATE
WHERE O.ID_ORDEM_COMPRA_GADO = :ID)";

const char* kSqlForma =
    R"(SELECT CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO CODIGO_ESPECIE_TITULO, DATA DATA_PAGAMENTO,
 PORCENTAGEM FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = :ID ORDER BY DATA, ID_FORMA_PAGAMEN_ORDEM_COMPRA)";

// VALOR_TOTAL is rounded to cents after multiplying: 10 heads at a mean weight of 18.5 and a price
// of 300 give 55500. If one factor is null, the total is null.
const char* kSqlItens =
    R"(SELECT I.ID_RACA, E.CODIGO_MATERIAL_RECEBIMENTO CODIGO_PRODUTO, I.QUANTIDADE, I.PESO_MEDIO MEDIA_PESO,
 I.VALOR_ARROBA VALOR_UNITARIO, ROUND(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE, 2) VALOR_TOTAL
FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
WHERE I.ID_ORDEM_COMPRA_GADO = :ID ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO)";

// Closing first lets the same query object serve another order.
void abre(db::Query& q, qint64 id) {
    q.close();
    q.paramByName("ID").setAsInteger(id);
    q.open();
}
}  // namespace

// database_ is a reference, so the database passed in must outlive this object.
TOrdemCompraAnimais::TOrdemCompraAnimais(db::Database* database)
    : QOrdemCompra(database),
      QFormaPagamento(database),
      QItens(database),
      database_(database ? *database : *db::defaultDatabase()) {
    QOrdemCompra.setSql(kSqlOrdem);
    QFormaPagamento.setSql(kSqlForma);
    QItens.setSql(kSqlItens);
}

QString TOrdemCompraAnimais::Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais,
                                                     const QString& AOperacao, const QString& AJsonRetorno) {
    try {
        TConexao conexao(&database_);
        // A disabled resource counts as success and returns before any query runs.
        if (!conexao.RecursoHabilitado(kApi, kDocumento)) return QStringLiteral("OK");
        bool ok = false;
        const qint64 id = AId_OrdemCompraAnimais.trimmed().toLongLong(&ok);
        // An id that is not a whole number, such as "12a", is looked up as 0 and normally ends in
        // the not-found message below.
        abre(QOrdemCompra, ok ? id : 0);
        if (QOrdemCompra.isEmpty())
            return QStringLiteral("Ordem de Compra Animais não foi encontrada, Verifique.");
        abre(QFormaPagamento, id);
        abre(QItens, id);
        // The date fields are retyped before the rows become JSON, because the conversion below
        // works from the fields as they then stand.
        for (const char* f : {"DATA_EMISSAO", "DATA_EMBARQUE", "DATA_ABATE"})
            QOrdemCompra.fieldByName(f).setDataType(db::FieldType::DateTime);
        QFormaPagamento.fieldByName("DATA_PAGAMENTO").setDataType(db::FieldType::DateTime);
        // The dereference relies on the empty check above. The two lists fall back to an empty
        // array, so both keys are present even without rows.
        net::Json dados = *dataset_json::rowObject(QOrdemCompra);
        dados["forma_pagamento"] = dataset_json::rowArray(QFormaPagamento).value_or(net::Json::array());
        dados["itens"] = dataset_json::rowArray(QItens).value_or(net::Json::array());
        return conexao.EnviaDocumento(kApi, kDocumento, AOperacao, QString::number(id), std::move(dados),
                                      AJsonRetorno);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

void enviarOrdemCompraAnimais(const QString& idOrdem, const QString& operacao) {
    if (!RecursoIntegracaoHabilitado(kApi, kDocumento)) return;
    QString resultado;
    try {
        // Construction sits inside the try as well, so its failures get the same message prefix.
        // The throw below stays outside, or it would be caught here.
        TOrdemCompraAnimais envio;
        resultado = envio.Post_OrdemCompraAnimais(idOrdem, operacao, "N");
    } catch (const std::exception& e) {
        resultado = QString::fromUtf8(e.what());
    }
    if (resultado != "OK")
        throw std::runtime_error(("Erro ao comunicar com o WebHooks \r" + resultado).toStdString());
}
