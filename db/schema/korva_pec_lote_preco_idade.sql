-- The age range of a lot's price line, for companies that settle by the animals' age.
ALTER TABLE KORVA_PEC.LOTE_ABATE_PRECO ADD IF NOT EXISTS ID_IDADE_GADO NUMBER(10);
