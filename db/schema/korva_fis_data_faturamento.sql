-- KORVA_FIS: the billing dates a company opened or closed ('F' closed, 'P' or empty not opened, any other
-- letter open), read by the e-document console before sending, resolving or cancelling load notes.
CREATE TABLE IF NOT EXISTS KORVA_FIS.CONTROLE_DATA_FATURAMENTO (
    CODIGO_EMPRESA     NUMBER(5) NOT NULL,
    DATA_FATURAMENTO   DATE NOT NULL,
    SITUACAO           VARCHAR2(1)
);
