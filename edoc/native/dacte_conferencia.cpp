#include "edoc/native/dacte_conferencia.h"

namespace {

const char* const kSqlCTe = R"SQL(SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, TO_CHAR(C.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO,
       C.CFOP || ' - ' || C.NATUREZA_OPERACAO NATUREZA, E.NOME_FANTASIA EMITENTE,
       C.REM_NOME, C.DEST_NOME, C.EXP_NOME, C.REC_NOME,
       C.VALOR_TOTAL_CARGA, C.VALOR_PRESTACAO_SERVICO_TOTAL, C.VALOR_RECEBER,
       C.ICMS_CST, C.ICMS_BASE_CALCULO, C.ICMS_ALIQUOTA, C.ICMS_PERCENTUAL_REDUCAO, C.ICMS_VALOR,
       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO
  FROM KORVA_FIS.CTE C JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA
 WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = CASE WHEN :MANUAL = 1 THEN 25 ELSE 5 END)
 ORDER BY C.SERIE, C.NUMERO_DOCUMENTO, C.ID_CTE)SQL";

const char* const kSqlDocumentos = R"SQL(SELECT CASE WHEN TRIM(D.CHAVE_ACESSO) IS NOT NULL
                   THEN 'CHAVE: ' || D.CHAVE_ACESSO || ' NF ' || SUBSTR(D.CHAVE_ACESSO, 26, 9)
                   ELSE D.SERIE || '/' || D.NUMERO_DOCUMENTO END DOCUMENTO,
       CASE WHEN TRIM(D.CHAVE_ACESSO) IS NOT NULL THEN 'NFe' ELSE 'NF' END TIPO
  FROM KORVA_FIS.CTE_DOCUMENTO D
 WHERE D.ID_CTE = :ID_CTE
 ORDER BY D.ID_CTE_DOCUMENTO)SQL";

}  // namespace

TDacteConferencia::TDacteConferencia()
    : ctes(&Q_DacteConferencia, "ppDBDacteConferencia"), documentos(&Q_DocDacte, "ppDBDocDacte"),
      DacteConferencia("DacteConferencia"), ppRCT("ppRCT") {
    Q_DacteConferencia.setSql(QString::fromUtf8(kSqlCTe));
    Q_DocDacte.setSql(QString::fromUtf8(kSqlDocumentos));
    montar(DacteConferencia, "DACTE para Conferência");
    montar(ppRCT, "Conhecimento de Transporte - Emissão Manual");
}

void TDacteConferencia::montar(report::BandReport& relatorio, const QString& titulo) {
    relatorio.pipeline = &ctes;
    relatorio.printIfEmpty = false;

    report::Group& g = relatorio.addGroup("grpCTe", "ID_CTE");
    g.newPage = true;
    report::Band& h = g.header;
    h.height = 70;
    h.addLabel("lblTitulo", 120, 0, 70, 6, titulo);
    h.addDBText("dbEmitente", 0, 0, 110, 6, "EMITENTE");
    h.addDBText("dbNumero", 0, 8, 50, 5, "NUMERO_DOCUMENTO", "'CT-e Nº '0");
    h.addDBText("dbSerie", 50, 8, 30, 5, "SERIE");
    h.addDBText("dbEmissao", 80, 8, 40, 5, "DATA_EMISSAO");
    h.addDBText("dbSituacao", 120, 8, 70, 5, "SITUACAO");
    h.addDBText("dbNatureza", 0, 14, 190, 5, "NATUREZA");
    h.addDBText("dbRemetente", 0, 20, 95, 5, "REM_NOME");
    h.addDBText("dbDestinatario", 95, 20, 95, 5, "DEST_NOME");
    h.addDBText("dbExpedidor", 0, 26, 95, 5, "EXP_NOME");
    h.addDBText("dbRecebedor", 95, 26, 95, 5, "REC_NOME");
    h.addDBText("dbValorCarga", 0, 34, 60, 5, "VALOR_TOTAL_CARGA", "'Carga '#,0.00");
    h.addDBText("dbValorPrestacao", 60, 34, 65, 5, "VALOR_PRESTACAO_SERVICO_TOTAL", "'Prestação '#,0.00");
    h.addDBText("dbValorReceber", 125, 34, 65, 5, "VALOR_RECEBER", "'A receber '#,0.00");
    h.addDBText("dbCst", 0, 42, 20, 5, "ICMS_CST");
    h.addDBText("dbBaseIcms", 20, 42, 50, 5, "ICMS_BASE_CALCULO", "'Base '#,0.00");
    h.addDBText("dbAliquota", 70, 42, 30, 5, "ICMS_ALIQUOTA", "#,0.00'%'");
    h.addDBText("dbReducao", 100, 42, 40, 5, "ICMS_PERCENTUAL_REDUCAO", "'Red. '#,0.00");
    h.addDBText("dbIcms", 140, 42, 50, 5, "ICMS_VALOR", "'ICMS '#,0.00");
    h.addLabel("lblDocumentos", 0, 52, 80, 5, "Documentos originários");
    report::BandReport& docs = h.addSubReport("srDocumentos");
    docs.pipeline = &documentos;
    docs.printIfEmpty = false;
    docs.beforePrint = [this, &relatorio](report::BandReport&) {
        Q_DocDacte.close();
        Q_DocDacte.paramByName("ID_CTE").setValue(relatorio.value("ID_CTE"));
        Q_DocDacte.open();
    };
    docs.detail().height = 5;
    docs.detail().addDBText("dbTipo", 0, 0, 15, 5, "TIPO");
    docs.detail().addDBText("dbDocumento", 15, 0, 175, 5, "DOCUMENTO");
    relatorio.detail().height = 0;
}

TDacteConferencia::~TDacteConferencia() = default;

report::Document TDacteConferencia::gerar(bool manual) {
    Q_DacteConferencia.close();
    Q_DacteConferencia.paramByName("MANUAL").setAsInteger(manual ? 1 : 0);
    Q_DacteConferencia.open();
    return (manual ? ppRCT : DacteConferencia).run();
}
