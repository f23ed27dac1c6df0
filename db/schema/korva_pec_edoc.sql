-- KORVA_PEC: the ICMS collection guides of a cattle purchase order, read by the e-document console
-- before a cancellation.
CREATE TABLE IF NOT EXISTS KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (
    ID_ORDEM_COMPRA_GADO  NUMBER(10) NOT NULL,
    NUMERO_GUIA           VARCHAR2(30)
);

-- The early-slaughter incentive map a settlement was entered on (one per settlement).
CREATE TABLE IF NOT EXISTS KORVA_PEC.ACERTO_INCENTIVO_PRECOCE (
    ID_ACERTO     NUMBER(10) PRIMARY KEY,
    NUMERO_MAPA   VARCHAR2(30)
);
