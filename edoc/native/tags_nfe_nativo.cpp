#include "edoc/native/tags_nfe_nativo.h"

#include "edoc/manager/tags_nfe.h"
#include "edoc/manager/tx2.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <memory>
#include <string>

namespace edoc::native {

// 4.x layout: the shipping state and place as UFSaidaPais/xLocExporta; 3.x: UFEmbarq/xLocEmbarq.
const char* const Q_TagsNFeExportacaoNativo = R"SQL(SELECT CASE WHEN X.LAYOUT_3 = 1 THEN X.UF_EMBARQUE END UFEmbarq_ZA02,
       CASE WHEN X.LAYOUT_3 = 0 THEN X.UF_EMBARQUE END UFSaidaPais_ZA02,
       CASE WHEN X.LAYOUT_3 = 1 THEN X.LOCAL_EMBARQUE END xLocEmbarq_ZA03,
       CASE WHEN X.LAYOUT_3 = 0 THEN X.LOCAL_EMBARQUE END xLocExporta_ZA03,
       X.ID_NOTA_FISCAL -- key
  FROM (SELECT CE.ID_NOTA_FISCAL, CE.UF_EMBARQUE, CE.LOCAL_EMBARQUE,
               CASE WHEN SUBSTR(NVL(P.VERSAO_XML, '4.00'), 1, 1) = '3' THEN 1 ELSE 0 END LAYOUT_3
          FROM KORVA_NFE.VW_COMERCIO_EXTERIOR2 CE
          JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = CE.ID_NOTA_FISCAL
          LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
         WHERE CE.ID_NOTA_FISCAL = :id_nota) X)SQL";

// An electronic producer note is referenced by its key; a paper one by its fields (model 6 as "04").
const char* const Q_TagsNFeRefNotasProdutorNativo = R"SQL(SELECT
       CASE WHEN V.CHAVE_ACESSO IS NULL THEN V.CODIGO_UF END cUF_BA11,
       CASE WHEN V.CHAVE_ACESSO IS NULL THEN V.ANO_MES END AAMM_BA12,
       CASE WHEN V.CHAVE_ACESSO IS NULL AND LENGTH(V.CNPJ_CPF) = 14 THEN V.CNPJ_CPF END CNPJ_BA13,
       CASE WHEN V.CHAVE_ACESSO IS NULL AND LENGTH(V.CNPJ_CPF) < 14 THEN V.CNPJ_CPF END CPF_BA14,
       CASE WHEN V.CHAVE_ACESSO IS NULL THEN NVL(TRIM(V.INSCRICAO_ESTADUAL), 'ISENTO') END IE_BA15,
       CASE WHEN V.CHAVE_ACESSO IS NULL THEN
            CASE WHEN NVL(V.MODELO, 6) = 6 THEN '04' ELSE LPAD(TO_CHAR(V.MODELO), 2, '0') END END mod_BA16,
       CASE WHEN V.CHAVE_ACESSO IS NULL THEN TO_CHAR(TO_NUMBER(NVL(TRIM(V.SERIE), '0'))) END serie_BA17,
       CASE WHEN V.CHAVE_ACESSO IS NULL THEN TO_CHAR(TO_NUMBER(KORVA.SO_NUMERO(V.NUMERO))) END nNF_BA18,
       V.CHAVE_ACESSO REFNFE_BA02,
       V.ID_NOTA_FISCAL_PRODUTOR -- key
  FROM KORVA_NFE.VW_NOTA_FISCAL_PRODUTOR2 V
 WHERE V.ID_NOTA_FISCAL = :id_nota
 ORDER BY V.ANO_MES, V.ID_NOTA_FISCAL_PRODUTOR)SQL";

#define KORVA_SOMA(coluna) "TO_CHAR(NVL(SUM(TO_NUMBER(NVL(TRIM(I." coluna "), '0'))), 0), 'FM999999999999990.00')"

// The government purchase only for a customer with an entity kind; the reform totals always (all their
// fields are required), vNFTot the note's value with IBS and CBS.
const char* const Q_TagsNFeReformaCabecalho = R"SQL(SELECT
       CASE WHEN NVL(C.TIPO_ENTE_GOVERNAMENTAL, 0) > 0 THEN TO_CHAR(C.TIPO_ENTE_GOVERNAMENTAL) END tpEnteGov_B32,
       CASE WHEN NVL(C.TIPO_ENTE_GOVERNAMENTAL, 0) > 0 THEN TO_CHAR(NVL(C.PERC_REDUTOR_ENTE_GOV, 0), 'FM990.0000') END pRedutor_B33,
       CASE WHEN NVL(C.TIPO_ENTE_GOVERNAMENTAL, 0) > 0 THEN TO_CHAR(NVL(C.TIPO_OPERACAO_ENTE_GOV, 1)) END tpOperGov_B34,
       T.vBCIBSCBS_W35, T.vDif_W38, T.vDevTrib_W39, T.vIBSUF_W41, T.vDif_W43, T.vDevTrib_W44, T.vIBSMun_W46,
       T.vIBS_W47, '0.00' vCredPres_W48, '0.00' vCredPresCondSus_W49, T.vDif_W53, T.vDevTrib_W54, T.vCBS_W56,
       '0.00' vCredPres_W56a, '0.00' vCredPresCondSus_W56b,
       TO_CHAR(TO_NUMBER(NVL(TRIM(NF.VALOR_NOTA), '0')) + TO_NUMBER(T.vIBS_W47) + TO_NUMBER(T.vCBS_W56),
               'FM999999999999990.00') vNFTot_W60,
       NF.ID_NOTA_FISCAL -- key
  FROM KORVA_NFE.NOTA_FISCAL NF
  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE,
       (SELECT )SQL" KORVA_SOMA("BASE_CALCULO_IBS_CBS") R"SQL( vBCIBSCBS_W35,
               )SQL" KORVA_SOMA("VALOR_DIF_IBS_UF") R"SQL( vDif_W38,
               )SQL" KORVA_SOMA("VALOR_DEV_IBS_UF") R"SQL( vDevTrib_W39,
               )SQL" KORVA_SOMA("VALOR_IBS_UF_ITEM") R"SQL( vIBSUF_W41,
               )SQL" KORVA_SOMA("VALOR_DIF_IBS_MUN") R"SQL( vDif_W43,
               )SQL" KORVA_SOMA("VALOR_DEV_IBS_MUN") R"SQL( vDevTrib_W44,
               )SQL" KORVA_SOMA("VALOR_IBS_MUN_ITEM") R"SQL( vIBSMun_W46,
               TO_CHAR(NVL(SUM(TO_NUMBER(NVL(TRIM(I.VALOR_IBS_UF_ITEM), '0')) + TO_NUMBER(NVL(TRIM(I.VALOR_IBS_MUN_ITEM), '0'))), 0),
                       'FM999999999999990.00') vIBS_W47,
               )SQL" KORVA_SOMA("VALOR_DIF_CBS") R"SQL( vDif_W53,
               )SQL" KORVA_SOMA("VALOR_DEV_CBS") R"SQL( vDevTrib_W54,
               )SQL" KORVA_SOMA("VALOR_CBS_ITEM") R"SQL( vCBS_W56
          FROM KORVA_NFE.ITEM_NOTA I
         WHERE I.ID_NOTA_FISCAL = :id_nota AND TRIM(I.CST_IBS_CBS) IS NOT NULL) T
 WHERE NF.ID_NOTA_FISCAL = :id_nota
   AND EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I2
                WHERE I2.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND TRIM(I2.CST_IBS_CBS) IS NOT NULL))SQL";

#undef KORVA_SOMA

// vItem: the item's share of the note's total with IBS and CBS, as the note's vNFTot counts them.
#define KORVA_VITEM                                                                                            \
    "TO_CHAR(TO_NUMBER(NVL(TRIM(I.VALOR_TOTAL), '0')) - TO_NUMBER(NVL(TRIM(I.VALOR_DESCONTO), '0'))"             \
    " + TO_NUMBER(NVL(TRIM(I.VALOR_FRETE), '0')) + TO_NUMBER(NVL(TRIM(I.VALOR_SEGURO), '0'))"                    \
    " + TO_NUMBER(NVL(TRIM(I.VALOR_OUTROS), '0')) + TO_NUMBER(NVL(TRIM(I.VALOR_IPI), '0'))"                      \
    " + TO_NUMBER(NVL(TRIM(I.VALOR_ICMS_ST), '0')) + TO_NUMBER(NVL(TRIM(I.VALOR_FCP_ST), '0'))"                  \
    " + TO_NUMBER(NVL(TRIM(I.VALOR_IBS_UF_ITEM), '0')) + TO_NUMBER(NVL(TRIM(I.VALOR_IBS_MUN_ITEM), '0'))"        \
    " + TO_NUMBER(NVL(TRIM(I.VALOR_CBS_ITEM), '0')),"                                                            \
    " 'FM999999999999990.00') vItem_VB01"

// Items without a reform situation write nothing, nor do monophasic ones (situation 620, below): the
// layout takes either the ordinary group or the monophasic one. The deferral, returned-tax and reduction
// subgroups only with a value above 0.
const char* const Q_TagsNFeItemReforma = R"SQL(SELECT TRIM(I.CST_IBS_CBS) CST_UB13,
       TRIM(I.CCLASSTRIB_IBS_CBS) cClassTrib_UB14,
       NVL(TRIM(I.BASE_CALCULO_IBS_CBS), '0.00') vBC_UB16,
       NVL(TRIM(I.ALIQ_IBS_UF), '0.0000') pIBSUF_UB18,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_DIF_IBS_UF), '0')) > 0 THEN TRIM(I.PERC_DIF_IBS_UF) END pDif_UB22,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_DIF_IBS_UF), '0')) > 0 THEN NVL(TRIM(I.VALOR_DIF_IBS_UF), '0.00') END vDif_UB23,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.VALOR_DEV_IBS_UF), '0')) > 0 THEN TRIM(I.VALOR_DEV_IBS_UF) END vDevTrib_UB25,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_RED_IBS_UF), '0')) > 0 THEN TRIM(I.PERC_RED_IBS_UF) END pRedAliq_UB27,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_RED_IBS_UF), '0')) > 0 THEN NVL(TRIM(I.ALIQ_EFET_IBS_UF), '0.0000') END pAliqEfet_UB28,
       NVL(TRIM(I.VALOR_IBS_UF_ITEM), '0.00') vIBSUF_UB35,
       NVL(TRIM(I.ALIQ_IBS_MUN), '0.0000') pIBSMun_UB37,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_DIF_IBS_MUN), '0')) > 0 THEN TRIM(I.PERC_DIF_IBS_MUN) END pDif_UB41,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_DIF_IBS_MUN), '0')) > 0 THEN NVL(TRIM(I.VALOR_DIF_IBS_MUN), '0.00') END vDif_UB42,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.VALOR_DEV_IBS_MUN), '0')) > 0 THEN TRIM(I.VALOR_DEV_IBS_MUN) END vDevTrib_UB44,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_RED_IBS_MUN), '0')) > 0 THEN TRIM(I.PERC_RED_IBS_MUN) END pRedAliq_UB46,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_RED_IBS_MUN), '0')) > 0 THEN NVL(TRIM(I.ALIQ_EFET_IBS_MUN), '0.0000') END pAliqEfet_UB47,
       NVL(TRIM(I.VALOR_IBS_MUN_ITEM), '0.00') vIBSMun_UB54,
       TO_CHAR(TO_NUMBER(NVL(TRIM(I.VALOR_IBS_UF_ITEM), '0')) + TO_NUMBER(NVL(TRIM(I.VALOR_IBS_MUN_ITEM), '0')),
               'FM999999999999990.00') vIBS_UB54a,
       NVL(TRIM(I.ALIQ_CBS), '0.0000') pCBS_UB56,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_DIF_CBS), '0')) > 0 THEN TRIM(I.PERC_DIF_CBS) END pDif_UB60,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_DIF_CBS), '0')) > 0 THEN NVL(TRIM(I.VALOR_DIF_CBS), '0.00') END vDif_UB61,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.VALOR_DEV_CBS), '0')) > 0 THEN TRIM(I.VALOR_DEV_CBS) END vDevTrib_UB63,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_RED_CBS), '0')) > 0 THEN TRIM(I.PERC_RED_CBS) END pRedAliq_UB65,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.PERC_RED_CBS), '0')) > 0 THEN NVL(TRIM(I.ALIQ_EFET_CBS), '0.0000') END pAliqEfet_UB66,
       NVL(TRIM(I.VALOR_CBS_ITEM), '0.00') vCBS_UB67,
       )SQL" KORVA_VITEM R"SQL(,
       I.ID_ITEM_NOTA -- key
  FROM KORVA_NFE.ITEM_NOTA I
 WHERE I.ID_ITEM_NOTA = :id_item_nota AND TRIM(I.CST_IBS_CBS) IS NOT NULL AND TRIM(I.CST_IBS_CBS) <> '620')SQL";

// A monophasic item (situation 620): the layout's monophasic group, its standard subgroup (quantity taxed,
// the ad rem rates and the values) when a quantity is taxed, and the item's monophasic IBS and CBS totals,
// which the layout requires. No retention, earlier retention or deferral subgroup is kept for an item.
const char* const Q_TagsNFeItemReformaMonofasica = R"SQL(SELECT TRIM(I.CST_IBS_CBS) CST_UB13,
       TRIM(I.CCLASSTRIB_IBS_CBS) cClassTrib_UB14,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.QTD_BC_MONO), '0')) > 0 THEN TRIM(I.QTD_BC_MONO) END qBCMono_UB85,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.QTD_BC_MONO), '0')) > 0 THEN NVL(TRIM(I.ADREM_IBS), '0.0000') END adRemIBS_UB86,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.QTD_BC_MONO), '0')) > 0 THEN NVL(TRIM(I.ADREM_CBS), '0.0000') END adRemCBS_UB87,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.QTD_BC_MONO), '0')) > 0 THEN NVL(TRIM(I.VALOR_IBS_MONO), '0.00') END vIBSMono_UB88,
       CASE WHEN TO_NUMBER(NVL(TRIM(I.QTD_BC_MONO), '0')) > 0 THEN NVL(TRIM(I.VALOR_CBS_MONO), '0.00') END vCBSMono_UB89,
       NVL(TRIM(I.VALOR_IBS_MONO), '0.00') vTotIBSMonoItem_UB107,
       NVL(TRIM(I.VALOR_CBS_MONO), '0.00') vTotCBSMonoItem_UB108,
       )SQL" KORVA_VITEM R"SQL(,
       I.ID_ITEM_NOTA -- key
  FROM KORVA_NFE.ITEM_NOTA I
 WHERE I.ID_ITEM_NOTA = :id_item_nota AND TRIM(I.CST_IBS_CBS) = '620')SQL";

#undef KORVA_VITEM

// The note the item's note returns (the first with a key) and the item number of the same product there.
const char* const Q_TagsNFeItemDfeRef = R"SQL(SELECT D.CHAVE_ACESSO chaveAcesso_VC02,
       TO_CHAR(KORVA_NFE.PKG_ITEM_NOTA.NITEMNFE(D.ID_NOTA_FISCAL_REFERENCIADA, I.CODIGO_PRODUTO)) nItem_VC03,
       D.ID_NOTA_FISCAL_DEVOLUCAO -- key
  FROM KORVA_NFE.ITEM_NOTA I
  JOIN KORVA_NFE.NOTA_FISCAL_DEVOLUCAO D ON D.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
 WHERE I.ID_ITEM_NOTA = :id_item_nota AND TRIM(D.CHAVE_ACESSO) IS NOT NULL
 ORDER BY D.ID_NOTA_FISCAL_DEVOLUCAO)SQL";

// The livestock transit guide of a note of a company that writes it: the guides of the settlement the note
// belongs to (its settlement note or a complement, incoming; its return notes, either way), of the order's
// receipts or of the settlement's slaughter lots as the company types them, when the settlement note carries
// live cattle; else the guide typed on the note itself when it carries live animals. The layout takes one
// guide: the first of the settlement's, then the note's own; a guide without its state or number is left out.
const char* const Q_NFeTagsGTANativo = R"SQL(SELECT '1' tpGuia_ZF05,
       G.UF UFGuia_ZF06,
       G.SERIE serieGuia_ZF07,
       G.NUMERO nGuia_ZF08,
       G.ID_NOTA_FISCAL -- key
  FROM (SELECT 1 ORDEM, X.ID_GTA ORDEM_GUIA, UPPER(TRIM(X.UF)) UF, TRIM(X.SERIE) SERIE,
               KORVA.SO_NUMERO(X.NUMERO_GTA) NUMERO, NF.ID_NOTA_FISCAL
          FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_PEC.PARAMETROS PP, KORVA_PEC.ACERTO A, KORVA_PEC.GTA X
         WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
           AND PP.CODIGO_EMPRESA = NF.CODIGO_EMPRESA AND NVL(PP.ENVIA_GTA_XML, 0) = 1
           AND LENGTH(KORVA.SO_NUMERO(X.NUMERO_GTA)) > 0 AND TRIM(X.UF) IS NOT NULL
           AND ((NF.TIPO_DOCUMENTO = 0
                 AND (NF.SEQUENCIAL_NOTA IN (A.SEQUENCIAL_NOTA_COMPLEMENTO, A.SEQ_NOTA_ENTRADA_DEVOLUCAO)
                      OR EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_NOTA_FISCAL AN
                                  WHERE AN.ID_ACERTO = A.ID_ACERTO AND AN.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA)))
                OR (NF.TIPO_DOCUMENTO = 1 AND A.SEQ_NOTA_SAIDA_DEVOLUCAO = NF.SEQUENCIAL_NOTA))
           AND EXISTS (SELECT 1
                         FROM KORVA_PEC.ACERTO_NOTA_FISCAL AF
                         JOIN KORVA_PEC.NOTA_ENTRADA_ESPECIE E ON E.SEQUENCIAL_NOTA_ENTRADA = AF.SEQUENCIAL_NOTA_ENTRADA
                         JOIN KORVA_PEC.ESPECIE ES ON ES.ID_ESPECIE = E.ID_ESPECIE
                         JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.CODIGO_NCM = KORVA.SO_NUMERO(ES.NCM)
                        WHERE AF.ID_ACERTO = A.ID_ACERTO AND NVL(AF.TIPO_NOTA, 'F') = 'F' AND NVL(CF.ANIMAL_VIVO, 0) = 1)
           AND ((NVL(PP.CADASTRAR_GTA_LOTE_ABATE, 0) = 1
                 AND X.ID_LOTE_ABATE IN (SELECT AL.ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO))
                OR (NVL(PP.CADASTRAR_GTA_LOTE_ABATE, 0) = 0
                    AND X.ID_RECEBIMENTO_GADO IN (SELECT R.ID_RECEBIMENTO_GADO FROM KORVA_PEC.RECEBIMENTO_GADO R
                                                   WHERE R.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO)))
        UNION ALL
        SELECT 2, 0, UPPER(TRIM(N.GTA_UF)), TRIM(N.GTA_SERIE), TO_CHAR(N.GTA_NUMERO), NF.ID_NOTA_FISCAL
          FROM KORVA_NFE.NOTA_FISCAL NF
          JOIN KORVA_PEC.PARAMETROS PP ON PP.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
          JOIN (SELECT S.ID_NOTA_FISCAL, S.GTA_UF, S.GTA_SERIE, S.GTA_NUMERO, 1 TIPO FROM KORVA_MAT.NOTA_SAIDA S
                UNION ALL
                SELECT E.ID_NOTA_FISCAL, E.GTA_UF, E.GTA_SERIE, E.GTA_NUMERO, 0 TIPO FROM KORVA_MAT.NOTA_ENTRADA E) N
            ON N.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND N.TIPO = NF.TIPO_DOCUMENTO
         WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND NVL(PP.ENVIA_GTA_XML, 0) = 1
           AND NVL(N.GTA_NUMERO, 0) <> 0 AND TRIM(N.GTA_UF) IS NOT NULL
           AND EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I
                         JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.CODIGO_NCM = KORVA.SO_NUMERO(I.NCM)
                        WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND NVL(CF.ANIMAL_VIVO, 0) = 1)) G
 ORDER BY G.ORDEM, G.ORDEM_GUIA)SQL";

// The drawback act an outgoing item is exported under: that of the container products its order item was
// loaded into (the first), with the export registration, the purchase note's key and the quantity when the
// goods were bought for export (the three together, as the layout's indirect export takes them).
const char* const Q_TagsNFeItemExportacaoNativo = R"SQL(SELECT TRIM(C.NUMERO_DRAWNBACK) nDraw_I51,
       CASE WHEN C.INDIRETA = 1 THEN SUBSTR(KORVA.SO_NUMERO(C.NUMERO_RE), 1, 12) END nRE_I53,
       CASE WHEN C.INDIRETA = 1 THEN TRIM(C.CHAVE_ACESSO_ENTRADA) END chNFe_I54,
       CASE WHEN C.INDIRETA = 1 THEN TO_CHAR(C.QUANTIDADE, 'FM99999999990.0000') END qExport_I55,
       C.ID_ITEM_NOTA -- key
  FROM (SELECT I.ID_ITEM_NOTA, PC.ID_PRODUTO_CONTAINER, PC.NUMERO_DRAWNBACK, PC.NUMERO_RE, PC.CHAVE_ACESSO_ENTRADA,
               PC.QUANTIDADE,
               CASE WHEN TRIM(PC.NUMERO_RE) IS NOT NULL AND TRIM(PC.CHAVE_ACESSO_ENTRADA) IS NOT NULL
                         AND NVL(PC.QUANTIDADE, 0) > 0 THEN 1 ELSE 0 END INDIRETA
          FROM KORVA_NFE.ITEM_NOTA I
          JOIN KORVA_MAT.ITEM_NOTA_SERVICO S ON S.SEQUENCIAL_ITEM_NOTA_SERVICO = I.ID_ITEM_ORIGEM
          JOIN KORVA_VEN.PRODUTO_CONTAINER PC ON PC.SEQUENCIAL_ITEM_PEDIDO = S.SEQUENCIAL_ITEM_PEDIDO
         WHERE I.ID_ITEM_NOTA = :id_item_nota) C
 WHERE TRIM(C.NUMERO_DRAWNBACK) IS NOT NULL OR C.INDIRETA = 1
 ORDER BY C.ID_PRODUTO_CONTAINER)SQL";

int reformaTributariaAtiva(double idNota) {
    try {
        return db::defaultDatabase()
            ->connection()
            .scalar("SELECT KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO.REFORMA_TRIBUTARIA_ATIVA(NF.DATA_EMISSAO) "
                    "TRIBUTARIA_ATIVA FROM KORVA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :ID",
                    {{"ID", idNota}})
            .toInt();
    } catch (const std::exception&) {
        return 0;
    }
}

namespace {

// The first row's fields straight into the current block.
void adicionarPrimeiraLinha(QStringList& linhas, const char* sql, const QString& parametro, const QVariant& valor) {
    db::Query q;
    q.setSql(QString::fromUtf8(sql));
    q.paramByName(parametro).setValue(valor);
    q.open();
    if (!q.eof()) edoc::manager::adicionarCamposTX2(linhas, q);
}

}  // namespace

void adicionarReformaCabecalho(QStringList& linhas, double idNota, int reforma) {
    if (reforma != 1) return;
    adicionarPrimeiraLinha(linhas, Q_TagsNFeReformaCabecalho, "id_nota", idNota);
}

void adicionarReformaItem(QStringList& linhas, const QVariant& idItem, int reforma) {
    if (reforma != 1) return;
    adicionarPrimeiraLinha(linhas, Q_TagsNFeItemReforma, "id_item_nota", idItem);
    adicionarPrimeiraLinha(linhas, Q_TagsNFeItemReformaMonofasica, "id_item_nota", idItem);
}

void adicionarGTA(QStringList& linhas, double idNota) {
    adicionarPrimeiraLinha(linhas, Q_NFeTagsGTANativo, "ID_NOTA_FISCAL", idNota);
}

void adicionarExportacaoItem(QStringList& linhas, const QVariant& idItem) {
    adicionarPrimeiraLinha(linhas, Q_TagsNFeItemExportacaoNativo, "id_item_nota", idItem);
}

// The shared remarks and, for an export note (outgoing, with an item of CFOP 7xxx), "RCDC": 'N' when an
// item's product is a by-product (classified 'SUB'), else 'S'.
const char* obsContNativo() {
    static const std::string sql = std::string("SELECT O.XCAMPO_Z05, O.XTEXTO_Z06, O.ID_NOTA FROM (") +
                                   edoc::manager::tags::Q_ObsCont + R"SQL() O
UNION ALL
SELECT 'RCDC',
       CASE WHEN EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I
                           JOIN KORVA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO
                          WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND TRIM(P.CLASSIFICACAO) = 'SUB')
            THEN 'N' ELSE 'S' END,
       NF.ID_NOTA_FISCAL
  FROM KORVA_NFE.NOTA_FISCAL NF
 WHERE NF.ID_NOTA_FISCAL = :id_nota AND NF.TIPO_DOCUMENTO = 1
   AND EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND I.CFOP LIKE '7%'))SQL";
    return sql.c_str();
}

void prepararContextoNFe(edoc::manager::ContextoNFe& contexto) {
    contexto.sqlExportacao = Q_TagsNFeExportacaoNativo;
    contexto.sqlRefNotasProdutor = Q_TagsNFeRefNotasProdutorNativo;
    contexto.sqlObsCont = obsContNativo();
    contexto.obsContEmGrupos = true;
    contexto.creditoPresumidoPorParametro = true;
    contexto.diAposOrigemCombustivel = true;
    contexto.referenciasAposItens = true;
    // Read once per note with its header, then used by each of its items.
    auto reforma = std::make_shared<int>(0);
    contexto.cabecalhoAdicional = [reforma](QStringList& linhas, double idNota) {
        adicionarGTA(linhas, idNota);
        *reforma = reformaTributariaAtiva(idNota);
        adicionarReformaCabecalho(linhas, idNota, *reforma);
    };
    contexto.itemAdicional = [reforma](QStringList& linhas, const QVariant& idItem) {
        // The returned note's item, whether or not the reform is in force.
        adicionarPrimeiraLinha(linhas, Q_TagsNFeItemDfeRef, "id_item_nota", idItem);
        adicionarExportacaoItem(linhas, idItem);
        adicionarReformaItem(linhas, idItem, *reforma);
    };
}

}  // namespace edoc::native
