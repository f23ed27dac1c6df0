// The coupon's TX2 document text: header, totals, items, payments with the intermediary, printer and e-mail
// lines. The queries' column aliases are the field names of the NF-e 4.00 layout (model 65 for an NFC-e:
// consumer always final, buyer present, no addressee unless the consumer is identified).
#include <QDateTime>
#include <QTextEdit>

#include "edoc/manager/servico_nfce.h"
#include "edoc/manager/tx2.h"
#include "framework/conexao_firedac.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/net/http_client.h"
#include "platform/ui/guard.h"

namespace {

// Header: groups A (version, id), B (identification), C (emitter), E (addressee), Z (additional
// information) and ZD (technical responsible). Phones: digits left-filled to 12, without the first.
const char* const kSqlTagsNFCe =
    "SELECT CASE WHEN :PTIPO_ENVIO = 'NFE' THEN :PVERSAO_XML_NFE ELSE :PVERSAO_XML END VERSAO_A02,\n"
    "       :PTIPO_ENVIO || C.CHAVE_ACESSO ID_A03,\n"
    "       SUBSTR(C.CHAVE_ACESSO, 1, 2) CUF_B02,\n"
    "       LPAD(NVL(TO_CHAR(C.SENHA_CHAVE_ACESSO), TO_CHAR(C.ID_CUPOM)), 8, '0') CNF_B03,\n"
    "       :PNATOP NATOP_B04,\n"
    // The payment indicator exists up to layout 3.10 only (the document's own layout): a coupon is paid at
    // the counter, so in cash (0).
    "       CASE WHEN CASE WHEN :PTIPO_ENVIO = 'NFE' THEN :PVERSAO_XML_NFE ELSE :PVERSAO_XML END = '3.10'\n"
    "            THEN '0' END INDPAG_B05,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFE' THEN '55' ELSE NVL(:MODELO_DOC, '65') END MOD_B06,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFE' THEN VE.SERIE ELSE C.SERIE END SERIE_B07,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFE' THEN C.NUMERO_DOCUMENTO ELSE TO_CHAR(C.NUMERO_CUPOM) END "
    "NNF_B08,\n"
    "       KORVA_PDV.FORMAT_DATE_NFCE(C.DATA_EMISSAO) DHEMI_B09,\n"
    "       '1' TPNF_B11, '1' IDDEST_B11A, TO_CHAR(P.CODIGO_MUNICIPIO_IBGE) CMUNFG_B12,\n"
    "       CASE WHEN :PTIPO_ENVIO = 'NFE' THEN '1' ELSE '4' END TPIMP_B21,\n"
    "       TO_CHAR(C.TIPO_EMISSAO_NFCE) TPEMIS_B22, SUBSTR(C.CHAVE_ACESSO, 44, 1) CDV_B23,\n"
    "       TO_CHAR(P.IDENTIFICACAO_AMBIENTE_NFCE) TPAMB_B24, '1' FINNFE_B25, '1' INDFINAL_B25A, '1' "
    "INDPRES_B25B,\n"
    "       :PINDINTERMED indIntermed_b25c,\n"
    "       '0' PROCEMI_B26, 'Korva' VERPROC_B27,\n"
    "       LPAD(KORVA_PDV.SO_NUMERO(E.CGC), 14, '0') CNPJ_C02, E.RAZAO_SOCIAL XNOME_C03, E.NOME_FANTASIA "
    "XFANT_C04,\n"
    "       E.ENDERECO XLGR_C06, NVL(E.NUMERO, 'SN') NRO_C07, E.BAIRRO XBAIRRO_C09,\n"
    "       TO_CHAR(P.CODIGO_MUNICIPIO_IBGE) CMUN_C10, E.CIDADE XMUN_C11, E.UF UF_C12,\n"
    "       REPLACE(E.CEP, '-', '') CEP_C13, '1058' CPAIS_C14, 'BRASIL' XPAIS_C15,\n"
    // A company without a phone writes no phone line.
    "       SUBSTR(SUBSTR(LPAD(KORVA_PDV.SO_NUMERO(E.TELEFONE), 12, '0'), 1, 12), 2) FONE_C16,\n"
    "       KORVA_PDV.SO_NUMERO(E.INSCRICAO_ESTADUAL) IE_C17, TO_CHAR(P.CRT) CRT_C21,\n"
    // The addressee: none for an unidentified consumer ("00000000000" or no CPF); a rural property on the
    // coupon gives its CNPJ in place of the consumer's and its address; a customer of state "EX" gives
    // neither CPF nor CNPJ.
    R"SQL(       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN PR.CNPJ_PROPRIEDADE IS NOT NULL THEN KORVA_PDV.SO_NUMERO(PR.CNPJ_PROPRIEDADE)
            WHEN NVL(CL.UF, NVL(CID.UF, ' ')) = 'EX' THEN NULL
            WHEN LENGTH(C.CPF) = 14 THEN C.CPF END CNPJ_E02,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' OR PR.CNPJ_PROPRIEDADE IS NOT NULL
                 OR NVL(CL.UF, NVL(CID.UF, ' ')) = 'EX' THEN NULL
            WHEN LENGTH(C.CPF) < 14 THEN C.CPF END CPF_E03,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN P.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'
            ELSE NVL(CL.RAZAO_SOCIAL, NVL(CL.NOME, C.NOME_CLIENTE)) END XNOME_E04,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.ENDERECO ELSE CL.ENDERECO END XLGR_E06,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.NUMERO, 'S/N')
            WHEN CL.ENDERECO IS NOT NULL THEN NVL(CL.NUMERO, 'S/N') END NRO_E07,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.BAIRRO ELSE CL.BAIRRO END XBAIRRO_E09,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN TO_CHAR(CIDP.CODIGO_MUNICIPIO_IBGE)
            WHEN CL.ENDERECO IS NOT NULL THEN TO_CHAR(CID.CODIGO_MUNICIPIO_IBGE) END CMUN_E10,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN INITCAP(CIDP.DESCRICAO)
            WHEN CL.ENDERECO IS NOT NULL THEN CID.DESCRICAO END XMUN_E11,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CIDP.UF
            WHEN CL.ENDERECO IS NOT NULL THEN CID.UF END UF_E12,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN REPLACE(PR.CEP, '-', '')
            WHEN CL.ENDERECO IS NOT NULL THEN REPLACE(CL.CEP, '-', '') END CEP_E13,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN KORVA_PDV.SO_NUMERO(NVL(PR.TELEFONE, CL.TELEFONE)) IS NOT NULL
            THEN SUBSTR(SUBSTR(LPAD(KORVA_PDV.SO_NUMERO(NVL(PR.TELEFONE, CL.TELEFONE)), 12, '0'), 1, 12), 2) END FONE_E16,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') = '00000000000' THEN NULL
            WHEN :PTIPO_ENVIO = 'NFE' THEN
                 CASE WHEN CL.TIPO_PESSOA IN ('E', 'F') OR NVL(CL.CONTRIBUINTE_ICMS, 'N') NOT IN ('S', '1') THEN '9'
                      WHEN NVL(UPPER(TRIM(NVL(C.INSCRICAO_ESTADUAL, CL.INSCRICAO_ESTADUAL))), 'ISENTO')
                           IN ('ISENTO', 'ISENTA') THEN '2'
                      ELSE '1' END
            WHEN :PVERSAO_XML = '3.00' THEN NULL ELSE '9' END INDIEDEST_E16A,
       CASE WHEN :PTIPO_ENVIO = 'NFE' AND NVL(TRIM(C.CPF), '00000000000') <> '00000000000'
                 AND NVL(UPPER(TRIM(NVL(C.INSCRICAO_ESTADUAL, CL.INSCRICAO_ESTADUAL))), 'ISENTO') NOT IN ('ISENTO', 'ISENTA')
            THEN KORVA_PDV.SO_NUMERO(NVL(C.INSCRICAO_ESTADUAL, CL.INSCRICAO_ESTADUAL)) END IE_E17,
       CASE WHEN NVL(TRIM(C.CPF), '00000000000') <> '00000000000' THEN CL.SUFRAMA END ISUF_E18,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' AND NVL(:PVERSAO_XML, ' ') <> '3.10' THEN
            (SELECT KORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(X.VALOR_DESONERACAO_BENEFICIO), 0), 2)
               FROM KORVA_PDV.CUPOM_ITEM X WHERE X.ID_CUPOM = C.ID_CUPOM) END VICMSDESON_W04A,
       C.OBSERVACOES INFCPL_Z03,
)SQL"
    "       KORVA_PDV.SO_NUMERO(P.RESP_TEC_CNPJ) CNPJ_ZD02, P.RESP_TEC_CONTATO XCONTATO_ZD04, "
    "P.RESP_TEC_EMAIL EMAIL_ZD05,\n"
    "       KORVA_PDV.SO_NUMERO(P.RESP_TEC_FONE) FONE_ZD06,\n"
    "       C.ID_CUPOM CHAVE\n"
    "  FROM KORVA_PDV.CUPOM C\n"
    "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_PDV.PARAMETROS_VENDA VE ON VE.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  LEFT JOIN KORVA_FIN.CEP CEPC ON CEPC.CEP = CL.CEP\n"
    "  LEFT JOIN KORVA_FIN.CIDADE CID ON CID.ID_CIDADE = CEPC.CODIGO_CIDADE\n"
    "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN KORVA_FIN.CEP CEPP ON CEPP.CEP = PR.CEP\n"
    "  LEFT JOIN KORVA_FIN.CIDADE CIDP ON CIDP.ID_CIDADE = CEPP.CODIGO_CIDADE\n"
    " WHERE C.ID_CUPOM = :P_ID_CUPOM";

// Totals (group W) and the transport mode (X02: 9, no transport). The note's value adds ICMS ST and, for a
// coupon issued as NF-e, IPI to the goods less discounts plus additions.
const char* const kSqlTotais = R"SQL(SELECT KORVA_PDV.FORMAT_VALOR_NFCE(CASE WHEN :PEXISTECST900 = 0 AND MAX(P.CRT) = 1 THEN 0
            ELSE SUM(CASE WHEN SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('00', '10', '20', '90')
                          AND I.CST_ICMS NOT IN ('101','102','201','202','500','900')
                     THEN I.QUANTIDADE * I.VALOR_UNITARIO ELSE 0 END) END, 2) VBC_W03,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(CASE WHEN SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('00', '10', '20', '90')
                          AND I.CST_ICMS NOT IN ('101','102','201','202','500','900')
                     THEN ROUND(I.QUANTIDADE * I.VALOR_UNITARIO * NVL(I.ALIQUOTA_ICMS, 0) / 100, 2) ELSE 0 END), 2) VICMS_W04,
       KORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(I.VALOR_DESONERACAO_BENEFICIO), 0), 2) vICMSDeson_W04a,
       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN NULL ELSE '0.00' END VFCP_W04H,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(NVL(I.BASE_ICMS_ST, 0)), 2) VBCST_W05,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(NVL(I.VALOR_ICMS_ST, 0)), 2) VST_W06,
       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN NULL ELSE '0.00' END VFCPST_W06A,
       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN NULL ELSE '0.00' END VFCPSTRET_W06B,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(I.QUANTIDADE * I.VALOR_UNITARIO), 2) VPROD_W07,
       '0.00' VFRETE_W08, '0.00' VSEG_W09,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(NVL(I.VALOR_DESCONTO, 0)), 2) VDESC_W10, '0.00' VII_W11,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(CASE WHEN NVL(C.TIPO_NOTA, 'NFCE') <> 'NFCE' THEN NVL(I.VALOR_IPI, 0) ELSE 0 END), 2) VIPI_W12,
       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN NULL ELSE '0.00' END VIPIDEVOL_W12A,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(NVL(I.VALOR_PIS, 0)), 2) VPIS_W13,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(NVL(I.VALOR_COFINS, 0)), 2) VCOFINS_W14,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(NVL(I.VALOR_ACRESCIMO, 0)), 2) VOUTRO_W15,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(I.QUANTIDADE * I.VALOR_UNITARIO - NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_ICMS_ST, 0)
                                       + NVL(I.VALOR_ACRESCIMO, 0)
                                       + CASE WHEN NVL(C.TIPO_NOTA, 'NFCE') <> 'NFCE' THEN NVL(I.VALOR_IPI, 0) ELSE 0 END), 2) VNF_W16,
       KORVA_PDV.FORMAT_VALOR_NFCE(SUM(CASE WHEN NVL(I.VALOR_TRIBUTOS_APROX, 0) > 0 THEN I.VALOR_TRIBUTOS_APROX
                                            ELSE NVL(I.VALOR_TRIBUTOS, 0) END), 2) VTOTTRIB_W16A,
       '9' MODFRETE_X02,
       MAX(I.ID_CUPOM) CHAVE
  FROM KORVA_PDV.CUPOM_ITEM I
  JOIN KORVA_PDV.CUPOM C ON C.ID_CUPOM = I.ID_CUPOM
  LEFT JOIN KORVA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
 WHERE I.ID_CUPOM = :P_ID_CUPOM)SQL";

// Items (groups H to Q): the layout by the version's first character ("3": blank bar code, no benefit code);
// ICMS by CST (normal regime: the code's last two digits; simple regime: the CSOSN), values only for the
// taxed CSTs, ST for the CSTs that carry it, the exemption for the exempting CSTs; IPI only on a coupon
// issued as NF-e; PIS and COFINS by their CSTs. The internal bar code once technical note 2020.005 applies.
const char* const kSqlItens = R"SQL(SELECT ROW_NUMBER() OVER (ORDER BY I.ID_CUPOM_ITEM) NITEM_H02,
       I.CODIGO_PRODUTO CPROD_I02,
       CASE WHEN SUBSTR(CASE WHEN C.TIPO_NOTA = 'NFE' THEN P.VERSAO_XML ELSE P.VERSAO_XML_NFCE END, 1, 1) = '3' THEN ' '
            ELSE NVL(I.CODIGO_BARRAS, 'SEM GTIN') END CEAN_I03,
       CASE WHEN KORVA_PDV.DATAVIGENCIANOTATECNICA('2020.005', :EMPRESA, :MODELO_DOC, 1, :AMBIENTE) <= SYSDATE
            THEN I.CODIGO_BARRAS_INTERNO END cBarra_I03a,
       CASE WHEN P.IDENTIFICACAO_AMBIENTE_NFCE = 2 AND NVL(I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM) =
                 (SELECT MIN(NVL(X.SEQUENCIAL_INS, X.ID_CUPOM_ITEM)) FROM KORVA_PDV.CUPOM_ITEM X WHERE X.ID_CUPOM = I.ID_CUPOM)
            THEN 'NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' ELSE I.DESCRICAO END XPROD_I04,
       CASE WHEN TRIM(I.NCM) = '99' THEN '99' ELSE LPAD(KORVA_PDV.SO_NUMERO(I.NCM), 8, '0') END NCM_I05,
       CASE WHEN I.CEST IS NOT NULL THEN LPAD(KORVA_PDV.SO_NUMERO(I.CEST), 7, '0') END CEST_I05c,
       CASE WHEN SUBSTR(CASE WHEN C.TIPO_NOTA = 'NFE' THEN P.VERSAO_XML ELSE P.VERSAO_XML_NFCE END, 1, 1) <> '3'
            THEN I.CODIGO_BENEFICIO_ICMS END cBenef_I05f,
       I.CFOP CFOP_I08, I.UNIDADE UCOM_I09, KORVA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) QCOM_I10,
       KORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_UNITARIO, 2) VUNCOM_I10A,
       KORVA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE * I.VALOR_UNITARIO, 2) VPROD_I11,
       CASE WHEN SUBSTR(CASE WHEN C.TIPO_NOTA = 'NFE' THEN P.VERSAO_XML ELSE P.VERSAO_XML_NFCE END, 1, 1) = '3' THEN ' '
            ELSE NVL(I.CODIGO_BARRAS, 'SEM GTIN') END CEANTRIB_I12,
       CASE WHEN SUBSTR(CASE WHEN C.TIPO_NOTA = 'NFE' THEN P.VERSAO_XML ELSE P.VERSAO_XML_NFCE END, 1, 1) <> '3'
                 AND KORVA_PDV.DATAVIGENCIANOTATECNICA('2020.005', :EMPRESA, :MODELO_DOC, 1, :AMBIENTE) <= SYSDATE
            THEN I.CODIGO_BARRAS_INTERNO END cBarraTrib_I71,
       I.UNIDADE UTRIB_I13, KORVA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) QTRIB_I14,
       KORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_UNITARIO, 2) VUNTRIB_I14A,
       CASE WHEN NVL(I.VALOR_DESCONTO, 0) <> 0 THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_DESCONTO, 2) END VDESC_I17,
       CASE WHEN NVL(I.VALOR_ACRESCIMO, 0) <> 0 THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_ACRESCIMO, 2) END VOUTRO_I17A,
       '1' INDTOT_I17B,
       KORVA_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(I.VALOR_TRIBUTOS_APROX, 0) > 0 THEN I.VALOR_TRIBUTOS_APROX
                                        ELSE NVL(I.VALOR_TRIBUTOS, 0) END, 2) VTOTTRIB_M02,
       DECODE(NVL(I.ORIGEM, '0'), '9', '0', NVL(I.ORIGEM, '0')) ORIG_N11,
       CASE WHEN I.CST_ICMS NOT IN ('101','102','201','202','500','900') THEN SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) END CST_N12,
       CASE WHEN I.CST_ICMS IN ('101','102','201','202','500','900') THEN I.CST_ICMS END CSOSN_N12A,
       CASE WHEN SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('00','10','20','90')
                 AND I.CST_ICMS NOT IN ('101','102','201','202','500','900') THEN '3' END MODBC_N13,
       CASE WHEN SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('00','10','20','90')
                 AND I.CST_ICMS NOT IN ('101','102','201','202','500','900')
            THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE * I.VALOR_UNITARIO, 2) END VBC_N15,
       CASE WHEN SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('00','10','20','90')
                 AND I.CST_ICMS NOT IN ('101','102','201','202','500','900')
            THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.ALIQUOTA_ICMS, 2) END PICMS_N16,
       CASE WHEN SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('00','10','20','90')
                 AND I.CST_ICMS NOT IN ('101','102','201','202','500','900')
            THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE * I.VALOR_UNITARIO * NVL(I.ALIQUOTA_ICMS, 0) / 100, 2) END VICMS_N17,
       CASE WHEN I.VALOR_ICMS_ST IS NOT NULL AND (I.CST_ICMS IN ('201','202','900')
                 OR (SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('10','30','70','90')
                     AND I.CST_ICMS NOT IN ('101','102','500'))) THEN '4' END MODBCST_N18,
       CASE WHEN I.VALOR_ICMS_ST IS NOT NULL AND (I.CST_ICMS IN ('201','202','900')
                 OR (SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('10','30','70','90')
                     AND I.CST_ICMS NOT IN ('101','102','500')))
            THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.BASE_ICMS_ST, 0), 2) END VBCST_N21,
       CASE WHEN I.VALOR_ICMS_ST IS NOT NULL AND (I.CST_ICMS IN ('201','202','900')
                 OR (SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('10','30','70','90')
                     AND I.CST_ICMS NOT IN ('101','102','500')))
            THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.ALIQUOTA_ICMS_ST, 0), 2) END PICMSST_N22,
       CASE WHEN I.VALOR_ICMS_ST IS NOT NULL AND (I.CST_ICMS IN ('201','202','900')
                 OR (SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('10','30','70','90')
                     AND I.CST_ICMS NOT IN ('101','102','500')))
            THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_ICMS_ST, 2) END VICMSST_N23,
       CASE WHEN SUBSTR(CASE WHEN C.TIPO_NOTA = 'NFE' THEN P.VERSAO_XML ELSE P.VERSAO_XML_NFCE END, 1, 1) <> '3'
                 AND NVL(I.VALOR_DESONERACAO_BENEFICIO, 0) > 0
                 AND SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('20','30','40','41','50','70','90')
                 AND I.CST_ICMS NOT IN ('101','102','201','202','500','900')
            THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_DESONERACAO_BENEFICIO, 2) END vICMSDeson_N28a,
       CASE WHEN SUBSTR(CASE WHEN C.TIPO_NOTA = 'NFE' THEN P.VERSAO_XML ELSE P.VERSAO_XML_NFCE END, 1, 1) <> '3'
                 AND NVL(I.VALOR_DESONERACAO_BENEFICIO, 0) > 0
                 AND SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2) IN ('20','30','40','41','50','70','90')
                 AND I.CST_ICMS NOT IN ('101','102','201','202','500','900')
            THEN NVL(I.MOTIVO_DESONERACAO, '9') END MOTDESICMS_N28,
       CASE WHEN NVL(C.TIPO_NOTA, 'NFCE') <> 'NFCE' AND I.CST_IPI IS NOT NULL THEN '999' END CENQ_O06,
       CASE WHEN NVL(C.TIPO_NOTA, 'NFCE') <> 'NFCE' THEN I.CST_IPI END CST_O09,
       CASE WHEN NVL(C.TIPO_NOTA, 'NFCE') <> 'NFCE' AND I.CST_IPI IN ('00','49','50','99')
            THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE * I.VALOR_UNITARIO, 2) END VBC_O10,
       CASE WHEN NVL(C.TIPO_NOTA, 'NFCE') <> 'NFCE' AND I.CST_IPI IN ('00','49','50','99')
            THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.ALIQUOTA_IPI, 0), 4) END PIPI_O13,
       CASE WHEN NVL(C.TIPO_NOTA, 'NFCE') <> 'NFCE' AND I.CST_IPI IN ('00','49','50','99')
            THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_IPI, 0), 2) END VIPI_O14,
       I.CST_PIS CST_Q06,
       CASE WHEN I.CST_PIS IN ('01','02') THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.BASE_PIS, I.QUANTIDADE * I.VALOR_UNITARIO), 2) END VBC_Q07,
       CASE WHEN I.CST_PIS IN ('01','02') THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.ALIQUOTA_PIS, 0), 4) END PPIS_Q08,
       CASE WHEN I.CST_PIS IN ('01','02') THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_PIS, 0), 2) END VPIS_Q09,
       I.CST_COFINS CST_S06,
       CASE WHEN I.CST_COFINS IN ('01','02') THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.BASE_COFINS, I.QUANTIDADE * I.VALOR_UNITARIO), 2) END VBC_S07,
       CASE WHEN I.CST_COFINS IN ('01','02') THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.ALIQUOTA_COFINS, 0), 4) END PCOFINS_S08,
       CASE WHEN I.CST_COFINS IN ('01','02') THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_COFINS, 0), 2) END VCOFINS_S11,
       I.ID_CUPOM_ITEM CHAVE
  FROM KORVA_PDV.CUPOM_ITEM I
  JOIN KORVA_PDV.CUPOM C ON C.ID_CUPOM = I.ID_CUPOM
  LEFT JOIN KORVA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
 WHERE I.ID_CUPOM = :P_ID_CUPOM
 ORDER BY I.ID_CUPOM_ITEM)SQL";

// Payments (group YA): TEF card receipts first, then the manual ones. Cash (01) carries the change: the
// amount handed over is the receipt plus the change. Card data for TEF receipts and manual card receipts
// (payment type 3); the brand by the first matching pattern of the layout's card-brand codes.
const char* const kSqlParteNFCe =
    "SELECT KORVA_PDV.RETORNA_FORMA_PGTO_NFCE(R.CODIGO_FORMA_PAGAMENTO) tPag_YA02,\n"
    // Other means (99) are described once version 1.20 applies: the coupon's text, else the payment form's.
    "       CASE WHEN KORVA_PDV.RETORNA_FORMA_PGTO_NFCE(R.CODIGO_FORMA_PAGAMENTO) = '99'\n"
    "                 AND KORVA_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOC, 1.20, :AMBIENTE) <= SYSDATE\n"
    "            THEN NVL(C.DESC_MEIO_PAGAMENTO_SEFAZ, NVL(F.DESC_MEIO_PAGAMENTO_SEFAZ, F.DESCRICAO)) END xPag_YA02a,\n"
    "       KORVA_PDV.FORMAT_VALOR_NFCE(R.VALOR + CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) <> '3'\n"
    "            AND KORVA_PDV.RETORNA_FORMA_PGTO_NFCE(R.CODIGO_FORMA_PAGAMENTO) = '01' THEN "
    "NVL(C.VALOR_TROCO, 0)\n"
    "            ELSE 0 END, 2) vPag_YA03,\n"
    "       CASE WHEN R.ORIGEM = 'T' THEN '1'\n"
    "            WHEN KORVA_PDV.RETORNA_FORMA_PGTO_NFCE(R.CODIGO_FORMA_PAGAMENTO) IN ('03', '04') THEN '2' "
    "END "
    "tpIntegra_YA04a,\n"
    // The payment's CNPJ once version 1.10 applies: the intermediary's when the indicator went; else, for
    // card receipts, the card operator's entity, else the entity of the highest operator of the receipt's
    // network whose description holds the administrator's name, else the network's own entity.
    R"SQL(       CASE WHEN KORVA_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOC, 1.10, :AMBIENTE) > SYSDATE THEN NULL
            WHEN :ENVIOU_B25C = '1' THEN KORVA_PDV.SO_NUMERO(:CNPJ_INTERMED)
            WHEN R.ORIGEM = 'T' OR R.TIPO_PAGAMENTO = 3 THEN
                 COALESCE(KORVA_PDV.SO_NUMERO(EOP.CPF_CNPJ), KORVA_PDV.SO_NUMERO(OP.CNPJ),
                          (SELECT KORVA_PDV.SO_NUMERO(E.CPF_CNPJ) FROM KORVA_VEN.ENTIDADE E
                            WHERE E.ID_ENTIDADE = (SELECT MAX(O2.ID_ENTIDADE) FROM KORVA_PDV.OPERADORA_CARTAO O2
                                                    WHERE O2.ID_REDE_CARTAO = R.ID_REDE_CARTAO
                                                      AND UPPER(O2.DESCRICAO) LIKE '%' || UPPER(R.NOME_ADMINISTRADORA) || '%')),
                          (SELECT KORVA_PDV.SO_NUMERO(E.CPF_CNPJ) FROM KORVA_PDV.REDE_CARTAO RC, KORVA_VEN.ENTIDADE E
                            WHERE RC.ID_REDE_CARTAO = R.ID_REDE_CARTAO AND E.ID_ENTIDADE = RC.ID_ENTIDADE)) END CNPJ_YA05,
)SQL"
    "       CASE WHEN R.ORIGEM = 'T' OR R.TIPO_PAGAMENTO = 3 THEN\n"
    "            CASE WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%VISA%' THEN '01'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%MASTERCARD%' THEN '02'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%AMERICAN%EXPRESS%' THEN "
    "'03'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%SOROCRED%' THEN '04'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%DINERS%CLUB%' THEN '05'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%ELO%' THEN '06'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%HIPERCARD%' THEN '07'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%AURA%' THEN '08'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%CABAL%' THEN '09'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%ALELO%' THEN '10'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%BANES CARD%' THEN '11'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%CALCARD%' THEN '12'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%CREDZ%' THEN '13'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%DISCOVER%' THEN '14'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%GOODCARD%' THEN '15'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%GREENCARD%' THEN '16'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%HIPER%' THEN '17'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%JCB%' THEN '18'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%MAIS%' THEN '19'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%MAXVAN%' THEN '20'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%POLICARD%' THEN '21'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%REDECOMPRAS%' THEN '22'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%SODEXO%' THEN '23'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%VALECARD%' THEN '24'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%VEROCHEQUE%' THEN '25'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%VR%' THEN '26'\n"
    "                 WHEN UPPER(NVL(OP.DESCRICAO, R.NOME_ADMINISTRADORA)) LIKE '%TICKET%' THEN '27'\n"
    "                 ELSE '99' END END tBand_YA06,\n"
    "       CASE WHEN R.ORIGEM = 'T' OR R.TIPO_PAGAMENTO = 3 THEN R.PROTOCOLO_AUTORIZACAO END cAut_YA07,\n"
    "       CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) <> '3'\n"
    "                 AND KORVA_PDV.RETORNA_FORMA_PGTO_NFCE(R.CODIGO_FORMA_PAGAMENTO) = '01'\n"
    "            THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(C.VALOR_TROCO, 0), 2) END vTroco_YA09,\n"
    "       R.ID_CUPOM ID_CUPOM\n"
    "  FROM KORVA_PDV.CUPOM_RECEBIMENTO R\n"
    "  JOIN KORVA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM\n"
    "  LEFT JOIN KORVA_PDV.OPERADORA_CARTAO OP ON OP.ID_OPERADORA_CARTAO = R.ID_OPERADORA_CARTAO\n"
    "  LEFT JOIN KORVA_VEN.ENTIDADE EOP ON EOP.ID_ENTIDADE = OP.ID_ENTIDADE\n"
    "  LEFT JOIN KORVA_PDV.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = R.CODIGO_FORMA_PAGAMENTO\n"
    " WHERE R.ID_CUPOM = :P_ID_CUPOM\n"
    "   AND (NVL(R.ORIGEM, 'M') = 'M'\n"
    "        OR (R.ORIGEM = 'T'\n"
    "            AND EXISTS (SELECT 1 FROM KORVA_PDV.CUPOM_TEF T WHERE T.ID_CUPOM_RECEBIMENTO = "
    "R.ID_CUPOM_RECEBIMENTO\n"
    "                           AND T.TIPO_OPERACAO = 'CRT')\n"
    "            AND NOT EXISTS (SELECT 1 FROM KORVA_PDV.CUPOM_TEF T WHERE T.ID_CUPOM_RECEBIMENTO = "
    "R.ID_CUPOM_RECEBIMENTO\n"
    "                           AND T.TIPO_OPERACAO = 'CNC')))\n"
    " ORDER BY CASE WHEN R.ORIGEM = 'T' THEN 0 ELSE 1 END, R.ID_CUPOM_RECEBIMENTO";

}  // namespace

QString TServicoNFCe::textoAmbiente() {
    QString texto = ambiente;
    if (texto.isEmpty()) {
        try {
            // A refused request answers an exception, not an environment.
            const QString retorno = httpGet(ServerURL + "/ManagerAPIWeb/nfce/status");
            if (!retorno.toUpper().contains("EXCEPTION")) texto = ValidarStatusNFCe(retorno).Ambiente;
        } catch (const std::exception&) {
            texto.clear();
        }
    }
    return texto.isEmpty() ? QStringLiteral("P") : texto;
}

void TServicoNFCe::gerarTX2NFCe(TNFCe& nfce, QTextEdit* mmFita) {
    if (!Q_Parametros_NFCe_DBE->active())
        throw std::runtime_error(
            "Os parâmetros do ponto de venda não foram carregados (setarParametrosEDocNFCe).");
    const double id = nfce.id_NFCe;
    const bool ehNFCe = nfce.TipoEnvio == TTipoEnvioNFCe::teNFCE;
    const QString versaoNFCe = parametros().fieldByName("VERSAO_XML_NFCE").asString();
    const QString versaoNFe = parametros().fieldByName("VERSAO_XML").asString();
    const QString ambienteTexto = textoAmbiente();
    const QString letra = letraAmbiente(ambienteTexto);
    auto& c = banco().connection();
    const QVariant empresa =
        c.scalar("SELECT CODIGO_EMPRESA FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID", {{"ID", id}});
    const QString modelo =
        c.scalar(
             "SELECT M.CODIGO FROM KORVA_PDV.MODELO_DOCUMENTO_EFD M, KORVA_PDV.CUPOM C\n"
             " WHERE C.ID_CUPOM = :ID AND M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD",
             {{"ID", id}})
            .toString();
    auto texto = std::make_unique<QStringList>();
    *texto << "INCLUIR";
    const bool cst900 =
        !c.scalar("SELECT MAX(ID_CUPOM) FROM KORVA_PDV.CUPOM_ITEM WHERE ID_CUPOM = :ID AND CST_ICMS = '900'",
                  {{"ID", id}})
             .isNull();

    // Intermediary indicator (technical note 2020.006): version 1.10 in force gives it for the presence
    // indicators 1, 2, 3, 4 and 9; a coupon is always bought in person (1).
    const QVariant categoria = c.scalar(
        "SELECT NVL(K.UTILIZA_INTERMEDIADOR, 0) FROM KORVA_PDV.CATEGORIA_PEDIDO K, KORVA_PDV.CUPOM C\n"
        " WHERE C.ID_CUPOM = :ID AND K.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO",
        {{"ID", id}});
    const QDateTime agora = db::fromJulian(c.scalar("SELECT SYSDATE FROM DUAL").toDouble());
    const QString modeloNota = modelo.isEmpty() ? QStringLiteral("65") : modelo;
    const bool v110 = agora >= vigenciaNotaTecnica("2020.006", empresa, modeloNota, 1.10, letra);
    const QVariant indIntermed = v110 ? QVariant(categoria.isNull() ? 0 : categoria.toInt()) : QVariant();

    db::Query tags(&banco());
    tags.setSql(kSqlTagsNFCe);
    tags.paramByName("PTIPO_ENVIO").setValue(ehNFCe ? "NFCE" : "NFE");
    tags.paramByName("P_ID_CUPOM").setValue(id);
    tags.paramByName("PVERSAO_XML_NFE").setValue(versaoNFe);
    tags.paramByName("PVERSAO_XML").setValue(versaoNFCe);
    tags.paramByName("MODELO_DOC").setValue(modelo.isEmpty() ? QVariant() : QVariant(modelo));
    // Nature of the operation: code and name of the items' exit operation with the largest summed value.
    QString natureza;
    {
        db::Query nat(&banco());
        nat.setSql(
            "SELECT I.CFOP, MAX(NVL(N.NOME, N.DESCRICAO)) NOME, SUM(I.QUANTIDADE * I.VALOR_UNITARIO) TOTAL\n"
            "  FROM KORVA_PDV.CUPOM_ITEM I\n"
            "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = I.CFOP\n"
            "                                         AND N.TIPO_NATUREZA IN ('DS', 'FS', 'S')\n"
            " WHERE I.ID_CUPOM = :ID\n"
            " GROUP BY I.CFOP ORDER BY 3 DESC, 1");
        nat.paramByName("ID").setValue(id);
        nat.open();
        if (!nat.isEmpty()) {
            const QString nome = nat.fieldByName("NOME").asString().trimmed();
            natureza = nat.fieldByName("CFOP").asString();
            if (!nome.isEmpty()) natureza += " - " + nome;
            natureza = natureza.left(60);
        }
    }
    tags.paramByName("PNATOP").setValue(natureza.isEmpty() ? QVariant() : QVariant(natureza));
    tags.paramByName("PINDINTERMED")
        .setValue(indIntermed.isNull() ? QVariant() : QVariant(indIntermed.toString()));
    tags.open();
    if (!tags.isEmpty()) edoc::manager::adicionarCamposTX2(*texto, tags);

    db::Query totais(&banco());
    totais.setSql(kSqlTotais);
    totais.paramByName("PEXISTECST900").setValue(cst900 ? 1 : 0);
    totais.paramByName("P_ID_CUPOM").setValue(id);
    totais.paramByName("PVERSAO_XML_NFE").setValue(versaoNFe);
    totais.open();
    if (!totais.isEmpty() && !totais.field(totais.fieldCount() - 1).isNull())
        edoc::manager::adicionarCamposTX2(*texto, totais);

    gerarItensNFCe(*texto, id, letra, empresa, modelo);
    if (ehNFCe || (versaoNFe == "4.00" && nfce.TipoEnvio == TTipoEnvioNFCe::TeNFE))
        gerarPagamentosNFCe(*texto, mmFita, id, ambienteTexto, empresa, modeloNota);

    const QString impressora = parametros().fieldByName("NFCE_IMPRESSORA").asString();
    if (parametros().fieldByName("FORMA_IMPRESSAO").asString() == "E" && ehNFCe && !impressora.isEmpty())
        *texto << "Impressora=" + impressora;
    gerarEmailNFCe(*texto, nfce.TipoEnvio, id);
    *texto << "SALVAR";
    if (versaoNFe == "3.10")
        *texto << "ValorTroco=" + c.scalar(
                                       "SELECT KORVA_PDV.FORMAT_VALOR_NFCE(NVL(VALOR_TROCO, 0), 2) FROM "
                                       "KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID",
                                       {{"ID", id}})
                                      .toString();
    nfce.NFCe = std::move(*texto);
}

void TServicoNFCe::gerarItensNFCe(QStringList& texto, double idCupom, const QString& letra,
                                  const QVariant& empresa, const QString& modelo) {
    db::Query itens(&banco());
    itens.setSql(kSqlItens);
    itens.paramByName("P_ID_CUPOM").setValue(idCupom);
    itens.paramByName("EMPRESA").setValue(empresa);
    itens.paramByName("MODELO_DOC").setValue(modelo.isEmpty() ? QStringLiteral("65") : modelo);
    itens.paramByName("AMBIENTE").setValue(letra);
    itens.open();
    for (itens.first(); !itens.eof(); itens.next()) {
        texto << "INCLUIRITEM";
        edoc::manager::adicionarCamposTX2(texto, itens);
        texto << "SALVARITEM";
    }
}

void TServicoNFCe::gerarPagamentosNFCe(QStringList& texto, QTextEdit* mmFita, double idCupom,
                                       const QString& ambienteTexto, const QVariant& empresa,
                                       const QString& modelo) {
    const QString letra = letraAmbiente(ambienteTexto);
    auto& c = banco().connection();
    qsizetype linhaIndicador = -1;
    QString enviou = "0";
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i].section('=', 0, 0).compare("indIntermed_B25c", Qt::CaseInsensitive) == 0) {
            linhaIndicador = i;
            bool ok = false;
            if (texto[i].section('=', 1).trimmed().toInt(&ok) == 1 && ok) enviou = "1";
            break;
        }
    const QDateTime d = vigenciaNotaTecnica("2020.006", empresa, modelo, 1, letra);
    const QDateTime agora = db::fromJulian(c.scalar("SELECT SYSDATE FROM DUAL").toDouble());
    if (!(d > QDateTime(QDate(2021, 1, 1), QTime(0, 0)) && agora >= d)) {
        if (linhaIndicador > 0) texto.removeAt(linhaIndicador);
        enviou = "0";
    }
    QVariant cnpjIntermed, perfil;
    {
        db::Query cat(&banco());
        cat.setSql(
            "SELECT K.CNPJ_INTERMEDIADOR, K.IDENTIFICACAO_PERFIL FROM KORVA_PDV.CATEGORIA_PEDIDO K, "
            "KORVA_PDV.CUPOM C\n"
            " WHERE C.ID_CUPOM = :ID AND K.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO");
        cat.paramByName("ID").setValue(idCupom);
        cat.open();
        if (!cat.isEmpty()) {
            cnpjIntermed = cat.field(0).value();
            perfil = cat.field(1).value();
        }
    }
    db::Query parte(&banco());
    parte.setSql(kSqlParteNFCe);
    parte.paramByName("P_ID_CUPOM").setValue(idCupom);
    parte.paramByName("PVERSAO_XML").setValue(parametros().fieldByName("VERSAO_XML_NFCE").asString());
    parte.paramByName("ENVIOU_B25C").setValue(enviou);
    parte.paramByName("CNPJ_INTERMED").setValue(cnpjIntermed);
    parte.paramByName("EMPRESA").setValue(empresa);
    parte.paramByName("MODELO_DOC").setValue(modelo);
    parte.paramByName("AMBIENTE").setValue(letra);
    parte.open();
    if (!parte.isEmpty()) {
        const int codigo = parte.fieldByName("tPag_YA02").asString().toInt();
        if (codigo >= 16 && codigo <= 19 && db::serverNow() < d) {
            log(mmFita,
                "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do "
                "dia " +
                    d.toString("dd/MM/yyyy HH:mm:ss") + " para o ambiente de " + ambienteTexto + ".",
                0, Cor::Vermelho);
            ui::silentAbort();
        }
    }
    for (parte.first(); !parte.eof(); parte.next()) {
        texto << "INCLUIRPARTE=YA";
        edoc::manager::adicionarCamposTX2(texto, parte);
        texto << "SALVARPARTE=YA";
    }
    if (enviou == "1") {
        texto << "INCLUIRPARTE=YB";
        if (!cnpjIntermed.isNull())
            texto << "CNPJ_YB02=" + cnpjIntermed.toString().remove(QRegularExpression("\\D"));
        if (!perfil.isNull()) texto << "idCadIntTran_YB03=" + perfil.toString();
        texto << "SALVARPARTE=YB";
    }
}

void TServicoNFCe::gerarEmailNFCe(QStringList& texto, TTipoEnvioNFCe tipo, double idCupom) {
    const QString email =
        banco()
            .connection()
            .scalar("SELECT EMAIL FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID", {{"ID", idCupom}})
            .toString();
    if (email.trimmed().isEmpty()) return;
    texto << "EmailDestinatario=" + email;
    if (tipo == TTipoEnvioNFCe::teNFCE)
        texto << "Assunto= Você recebeu uma NFC-e!"
              << "Texto=Segue em anexo o XML e o PDF da NFC-e";
    else
        texto << "Assunto= Você recebeu uma NF-e!"
              << "Texto=Segue em anexo o XML e o PDF da NF-e";
    texto << "AnexaPDF=1";
}
