-- Defaults a stand-alone note item takes from its product: the material's default warehouse and the IPI
-- situation of the fiscal classification.
ALTER TABLE KORVA_MAT.MATERIAL ADD IF NOT EXISTS CODIGO_ALMOXARIFADO NUMBER(10);
ALTER TABLE KORVA_FIS.CLASSIFICACAO_FISCAL ADD IF NOT EXISTS CODIGO_SITUACAO_IPI VARCHAR2(3);
