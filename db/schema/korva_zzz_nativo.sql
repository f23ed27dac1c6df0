-- The batch receipt of an NF-e sent by the component console (resolve by receipt).
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD NUMERO_RECIBO VARCHAR2(20);
