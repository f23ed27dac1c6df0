#include "cattle/settlement/webhooks_api_acerto_pecuarista.h"

#include <stdexcept>

#include "framework/dataset_json.h"
#include "framework/webhooks_api_conn.h"

namespace {

const QString kApi = QStringLiteral("ArdenoWebhooks");
const QString kDocumento = QStringLiteral("AcertoPecuarista");

const char* const kSqlAcerto =
    "SELECT O.CODIGO_EMPRESA AS \"codigo_empresa\", A.ID_ACERTO AS \"id_acerto\", A.DATA AS \"data\",\n"
    "       E.CPF_CNPJ AS \"cnpj\", O.ID_ORDEM_COMPRA_GADO AS \"id_ordem_compra\",\n"
    "       NVL(A.VALOR_LIQUIDO, 0) + NVL(A.ADIANTAMENTO_COMPRA, 0) AS \"valor_total\",\n"
    "       A.ADIANTAMENTO_COMPRA AS \"adiantamento\", A.VALOR_LIQUIDO AS \"saldo\"\n"
    "  FROM KORVA_PEC.ACERTO A, KORVA_PEC.ORDEM_COMPRA_GADO O, KORVA_VEN.ENTIDADE E, KORVA_FIS.EMPRESA EM\n"
    " WHERE A.ID_ACERTO = :id_acerto AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
    "   AND E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO AND EM.CODIGO_EMPRESA = O.CODIGO_EMPRESA";

const char* const kSqlFormas =
    "SELECT CODIGO_FORMA_PAGAMENTO AS \"codigo_forma_pagamento\", SEQUENCIAL_ESPECIE_TITULO AS \"codigo_especie_titulo\",\n"
    "       DATA AS \"data_vencimento\", VALOR AS \"valor\"\n"
    "  FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :id_acerto ORDER BY ID_ACERTO_FORMA_PAGAMENTO";

// The documents of the settlement's notes, kind by source; a document that repeats a producer note of
// the order (number, series and kind) is left out.
const char* const kSqlDocumentos =
    "SELECT D.* FROM (\n"
    "SELECT NF.CODIGO_EMPRESA AS \"codigo_empresa\", 'D' AS \"tipo\", NF.NUMERO_DOCUMENTO AS \"documento\",\n"
    "       NF.ESPECIE AS \"especie\", NF.SERIE AS \"serie\", NF.CNPJ_CPF_DEST AS \"cnpj\", NF.DATA_EMISSAO AS \"data_emissao\",\n"
    "       NF.VALOR_TOTAL AS \"valor\", NF.ID_NOTA_FISCAL AS \"id_nota_fiscal\"\n"
    "  FROM KORVA_PEC.ACERTO A, KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL NF\n"
    " WHERE A.ID_ACERTO = :id_acerto AND S.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO AND NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
    "UNION ALL\n"
    "SELECT NF.CODIGO_EMPRESA, 'D', NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL,\n"
    "       NF.ID_NOTA_FISCAL\n"
    "  FROM KORVA_PEC.ACERTO_NOTA_CANCELADA C, KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL NF\n"
    " WHERE C.ID_ACERTO = :id_acerto AND S.SEQUENCIAL_NOTA_SAIDA = C.SEQUENCIAL_NOTA_SAIDA AND NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
    "UNION ALL\n"
    "SELECT NF.CODIGO_EMPRESA, 'D', NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL,\n"
    "       NF.ID_NOTA_FISCAL\n"
    "  FROM KORVA_PEC.ACERTO A, KORVA_MAT.NOTA_ENTRADA N, KORVA_NFE.NOTA_FISCAL NF\n"
    " WHERE A.ID_ACERTO = :id_acerto AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "UNION ALL\n"
    "SELECT NF.CODIGO_EMPRESA, CASE WHEN INSTR(NF.NATUREZA_OPERACAO, '1901') > 0 OR INSTR(NF.NATUREZA_OPERACAO, '2901') > 0\n"
    "       THEN 'B' ELSE 'N' END, NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL,\n"
    "       NF.ID_NOTA_FISCAL\n"
    "  FROM KORVA_PEC.ACERTO A, KORVA_MAT.NOTA_ENTRADA N, KORVA_NFE.NOTA_FISCAL NF\n"
    " WHERE A.ID_ACERTO = :id_acerto AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_NOTA_FISCAL F WHERE F.ID_ACERTO = A.ID_ACERTO)\n"
    "UNION ALL\n"
    "SELECT NF.CODIGO_EMPRESA, CASE WHEN INSTR(NF.NATUREZA_OPERACAO, '1901') > 0 OR INSTR(NF.NATUREZA_OPERACAO, '2901') > 0\n"
    "       THEN 'B' WHEN NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 1 THEN 'C' ELSE 'N' END, NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE,\n"
    "       NF.CNPJ_CPF_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL\n"
    "  FROM KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_NOTA_FISCAL F, KORVA_MAT.NOTA_ENTRADA N, KORVA_NFE.NOTA_FISCAL NF\n"
    " WHERE A.ID_ACERTO = :id_acerto AND F.ID_ACERTO = A.ID_ACERTO AND N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA\n"
    "   AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "UNION ALL\n"
    "SELECT NF.CODIGO_EMPRESA, CASE WHEN INSTR(NF.NATUREZA_OPERACAO, '1901') > 0 OR INSTR(NF.NATUREZA_OPERACAO, '2901') > 0\n"
    "       THEN 'B' ELSE 'N' END, NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL,\n"
    "       NF.ID_NOTA_FISCAL\n"
    "  FROM KORVA_PEC.ACERTO_NOTA_CANCELADA C, KORVA_MAT.NOTA_ENTRADA N, KORVA_NFE.NOTA_FISCAL NF\n"
    " WHERE C.ID_ACERTO = :id_acerto AND N.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "UNION ALL\n"
    "SELECT NF.CODIGO_EMPRESA, 'C', NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL,\n"
    "       NF.ID_NOTA_FISCAL\n"
    "  FROM KORVA_PEC.ACERTO_NOTA_FISCAL F, KORVA_MAT.NOTA_ENTRADA NV, KORVA_MAT.NOTA_ENTRADA N, KORVA_NFE.NOTA_FISCAL NF\n"
    " WHERE F.ID_ACERTO = :id_acerto AND NV.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA\n"
    "   AND N.CODIGO_EMPRESA = NV.CODIGO_EMPRESA AND N.NOTA_COMPLEMENTO = NV.NOTA_ENTRADA AND N.SERIE_COMPLEMENTO = NV.SERIE\n"
    "   AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    ") D\n"
    " WHERE NOT EXISTS (SELECT 1 FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR P, KORVA_PEC.ACERTO A2 WHERE A2.ID_ACERTO = :id_acerto\n"
    "   AND (P.ID_ORDEM_COMPRA_GADO = A2.ID_ORDEM_COMPRA_GADO OR P.ID_ORDEM_COMPRA_GADO IN (SELECT R.ID_ORDEM_COMPRA_GADO FROM\n"
    "        KORVA_PEC.RECEBIMENTO_GADO R WHERE R.ID_ORDEM_COMPRA_GADO = A2.ID_ORDEM_COMPRA_GADO))\n"
    "   AND TO_CHAR(P.NUMERO_NOTA_FISCAL_PRODUTOR) = TO_CHAR(D.\"documento\") AND NVL(P.SERIE, ' ') = NVL(D.\"serie\", ' ')\n"
    "   AND NVL(P.ESPECIE, ' ') = NVL(D.\"especie\", ' '))";

const char* const kSqlItens =
    "SELECT CASE WHEN SUBSTR(I.CODIGO_PRODUTO, 1, 1) = 'E' THEN (SELECT E.CODIGO_MATERIAL_RECEBIMENTO FROM\n"
    "       KORVA_PEC.ESPECIE_GADO E WHERE E.ID_ESPECIE_GADO = TO_NUMBER(SUBSTR(I.CODIGO_PRODUTO, 2)))\n"
    "       ELSE TO_NUMBER(I.CODIGO_PRODUTO) END AS \"codigo_produto\", I.QUANTIDADE AS \"quantidade\",\n"
    "       I.VALOR_UNITARIO AS \"valor_unitario\", I.VALOR_TOTAL AS \"valor_total\",\n"
    // The document a correction letter belongs to, never its free text read as a key.
    "       NVL(TO_CHAR((SELECT MAX(O.NUMERO_DOCUMENTO) FROM KORVA_NFE.NOTA_FISCAL_CCE C, KORVA_NFE.NOTA_FISCAL O WHERE\n"
    "           C.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL AND O.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL)), '') AS \"nf_origem\",\n"
    "       NVL((SELECT MAX(O.SERIE) FROM KORVA_NFE.NOTA_FISCAL_CCE C, KORVA_NFE.NOTA_FISCAL O WHERE\n"
    "           C.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL AND O.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL), '') AS \"serie_origem\",\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.NOTA_FISCAL_CCE C WHERE C.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL)\n"
    "            THEN I.CODIGO_PRODUTO ELSE '' END AS \"item_origem\"\n"
    "  FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA";

}  // namespace

TAcertoPecuarista::TAcertoPecuarista(db::Database* database)
    : database_(database ? *database : *db::defaultDatabase()),
      TDadosAcerto(&database_),
      TFormaPagamentoAcerto(&database_),
      TDocumentoAcerto(&database_),
      TItemDocumentoAcerto(&database_) {
    TDadosAcerto.objectName = "TDadosAcerto";
    TDadosAcerto.setSql(kSqlAcerto);
    TFormaPagamentoAcerto.objectName = "TFormaPagamentoAcerto";
    TFormaPagamentoAcerto.setSql(kSqlFormas);
    TDocumentoAcerto.objectName = "TDocumentoAcerto";
    TDocumentoAcerto.setSql(kSqlDocumentos);
    TItemDocumentoAcerto.objectName = "TItemDocumentoAcerto";
    TItemDocumentoAcerto.setSql(kSqlItens);
}

QString TAcertoPecuarista::Post_AcertoPecuarista(const QString& AId_Acerto, const QString& AOperacao,
                                                 const QString& AJsonRetorno) {
    try {
        TConexao conexao(&database_);
        if (!conexao.RecursoHabilitado(kApi, kDocumento)) return QStringLiteral("OK");
        const double id = AId_Acerto.trimmed().toDouble();
        auto abre = [&](db::Query& q, const QString& param, const QVariant& v) {
            q.close();
            q.paramByName(param).setValue(v);
            q.open();
        };
        abre(TDadosAcerto, "id_acerto", id);
        if (TDadosAcerto.isEmpty()) throw std::runtime_error("Acerto não localizado, verifique!");
        TDadosAcerto.fieldByName("data").setDataType(db::FieldType::DateTime);
        net::Json dados = *dataset_json::rowObject(TDadosAcerto);
        abre(TFormaPagamentoAcerto, "id_acerto", id);
        if (TFormaPagamentoAcerto.isEmpty()) throw std::runtime_error("Acerto não existe forma de pagamento");
        TFormaPagamentoAcerto.fieldByName("data_vencimento").setDataType(db::FieldType::DateTime);
        dados["forma_pagamento"] = *dataset_json::rowArray(TFormaPagamentoAcerto);
        abre(TDocumentoAcerto, "id_acerto", id);
        if (TDocumentoAcerto.isEmpty()) throw std::runtime_error("Não foi encontrado documento para o acerto informado");
        TDocumentoAcerto.fieldByName("data_emissao").setDataType(db::FieldType::DateTime);
        net::Json documentos = net::Json::array();
        for (TDocumentoAcerto.first(); !TDocumentoAcerto.eof(); TDocumentoAcerto.next()) {
            net::Json documento = *dataset_json::rowObject(TDocumentoAcerto);
            documento.erase("id_nota_fiscal");
            abre(TItemDocumentoAcerto, "id_nota_fiscal", TDocumentoAcerto.fieldByName("id_nota_fiscal").value());
            // Computed columns have no declared type: amounts travel as numbers, the origin as text.
            for (const char* c : {"quantidade", "valor_unitario", "valor_total"})
                TItemDocumentoAcerto.fieldByName(c).setDataType(db::FieldType::Float);
            for (const char* c : {"nf_origem", "serie_origem", "item_origem"})
                TItemDocumentoAcerto.fieldByName(c).setDataType(db::FieldType::String);
            documento["itens"] = TItemDocumentoAcerto.isEmpty() ? net::Json::array() : *dataset_json::rowArray(TItemDocumentoAcerto);
            documentos.push_back(std::move(documento));
        }
        dados["documentos"] = std::move(documentos);
        return conexao.EnviaDocumento(kApi, kDocumento, AOperacao, AId_Acerto.trimmed(), std::move(dados), AJsonRetorno);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}
