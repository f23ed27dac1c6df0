-- The batch receipt of an NF-e sent by the component console (resolve by receipt).
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD NUMERO_RECIBO VARCHAR2(20);

-- Billing dates opened and closed per company ('A' open, 'F' closed, 'P' pending).
CREATE TABLE IF NOT EXISTS KORVA_FIS.CONTROLE_DATA_FATURAMENTO (
    DATA_FATURAMENTO  DATE,
    CODIGO_EMPRESA    NUMBER(5),
    SITUACAO          VARCHAR2(1)
);

-- The cancellation of a CT-e recorded by the component console (its date, justification, user and event XML
-- are the CT-e table's own).
ALTER TABLE KORVA_FIS.CTE ADD NUMERO_PROTOCOLO_CANCELAMENTO VARCHAR2(20);
