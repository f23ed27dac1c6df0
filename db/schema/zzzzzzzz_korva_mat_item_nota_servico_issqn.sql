-- The ISSQN value of a stand-alone note item, one of the values its IBS/CBS are computed on.
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD IF NOT EXISTS VALOR_ISSQN_NFE NUMBER;
