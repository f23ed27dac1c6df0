#include "edoc/native/tags_nfe_nativo.h"

#include "edoc/manager/tx2.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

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

// Items without a reform situation write nothing; the deferral, returned-tax and reduction subgroups only
// with a value above 0; vItem is the item's share of the note's total with IBS and CBS.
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
       TO_CHAR(TO_NUMBER(NVL(TRIM(I.VALOR_TOTAL), '0')) - TO_NUMBER(NVL(TRIM(I.VALOR_DESCONTO), '0'))
               + TO_NUMBER(NVL(TRIM(I.VALOR_FRETE), '0')) + TO_NUMBER(NVL(TRIM(I.VALOR_SEGURO), '0'))
               + TO_NUMBER(NVL(TRIM(I.VALOR_OUTROS), '0')) + TO_NUMBER(NVL(TRIM(I.VALOR_IPI), '0'))
               + TO_NUMBER(NVL(TRIM(I.VALOR_ICMS_ST), '0')) + TO_NUMBER(NVL(TRIM(I.VALOR_FCP_ST), '0'))
               + TO_NUMBER(NVL(TRIM(I.VALOR_IBS_UF_ITEM), '0')) + TO_NUMBER(NVL(TRIM(I.VALOR_IBS_MUN_ITEM), '0'))
               + TO_NUMBER(NVL(TRIM(I.VALOR_CBS_ITEM), '0')), 'FM999999999999990.00') vItem_VB01,
       I.ID_ITEM_NOTA -- key
  FROM KORVA_NFE.ITEM_NOTA I
 WHERE I.ID_ITEM_NOTA = :id_item_nota AND TRIM(I.CST_IBS_CBS) IS NOT NULL)SQL";

// The note the item's note returns (the first with a key) and the item number of the same product there.
const char* const Q_TagsNFeItemDfeRef = R"SQL(SELECT D.CHAVE_ACESSO chaveAcesso_VC02,
       TO_CHAR(KORVA_NFE.PKG_ITEM_NOTA.NITEMNFE(D.ID_NOTA_FISCAL_REFERENCIADA, I.CODIGO_PRODUTO)) nItem_VC03,
       D.ID_NOTA_FISCAL_DEVOLUCAO -- key
  FROM KORVA_NFE.ITEM_NOTA I
  JOIN KORVA_NFE.NOTA_FISCAL_DEVOLUCAO D ON D.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
 WHERE I.ID_ITEM_NOTA = :id_item_nota AND TRIM(D.CHAVE_ACESSO) IS NOT NULL
 ORDER BY D.ID_NOTA_FISCAL_DEVOLUCAO)SQL";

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
    adicionarPrimeiraLinha(linhas, Q_TagsNFeItemDfeRef, "id_item_nota", idItem);
}

}  // namespace edoc::native
