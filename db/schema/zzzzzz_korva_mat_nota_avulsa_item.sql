-- Defaults a stand-alone note item takes from its product: the material's default warehouse and the IPI
-- situation of the fiscal classification.
ALTER TABLE KORVA_MAT.MATERIAL ADD IF NOT EXISTS CODIGO_ALMOXARIFADO NUMBER(10);
ALTER TABLE KORVA_FIS.CLASSIFICACAO_FISCAL ADD IF NOT EXISTS CODIGO_SITUACAO_IPI VARCHAR2(3);
-- What a complementary note's item copies from the item of the invoice it complements besides the NF-e's
-- own columns: the value-added-tax clause and the destination's reduced internal rate.
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD IF NOT EXISTS IVA_INCISO VARCHAR2(10);
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD IF NOT EXISTS ALIQ_INT_REDUCAO_DEST_DIFAL NUMBER;
