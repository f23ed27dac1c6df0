-- KORVA_PEC: whether a cattle purchase order must carry ICMS collection guides, read by the e-document
-- console before a cancellation.
CREATE TABLE IF NOT EXISTS KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (
    CODIGO_EMPRESA               NUMBER(10) PRIMARY KEY,
    INFORMAR_GUIA_RECOLHIMENTO   NUMBER(1)
);

CREATE TABLE IF NOT EXISTS KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (
    ID_ORDEM_COMPRA_GADO  NUMBER(10) NOT NULL,
    NUMERO_GUIA           VARCHAR2(30)
);
