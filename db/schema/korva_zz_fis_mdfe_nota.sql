-- KORVA_FIS: the documents a manifest carries, as far as the e-document console reads them to keep a note
-- or CT-e on an open manifest from being cancelled. MODELO_TIPO: 1 CT-e, 2 CT, 3 NF-e, 4 NF.
CREATE TABLE IF NOT EXISTS KORVA_FIS.MDFE_DOCUMENTO (
    ID_MDFE_DOCUMENTO  NUMBER(12) PRIMARY KEY,
    ID_MDFE            NUMBER(12) NOT NULL,
    MODELO_TIPO        NUMBER(1) NOT NULL,
    ID_CTE             NUMBER(12),
    ID_NOTA_FISCAL     NUMBER(12)
);
