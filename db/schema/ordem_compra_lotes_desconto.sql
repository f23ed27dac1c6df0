-- The discount of a weighing class: 'P' a percentage, otherwise a value in the company's currency that the
-- lot page shows in the currency of the order's index; the currency symbol of an index.
ALTER TABLE KORVA_PEC.CLASSIFICACAO_PESAGEM ADD IF NOT EXISTS TIPO_DESCONTO VARCHAR2(1);
ALTER TABLE KORVA_PEC.CLASSIFICACAO_PESAGEM ADD IF NOT EXISTS DESCONTO NUMBER;
ALTER TABLE KORVA_FIN.INDICE ADD IF NOT EXISTS SIMBOLO VARCHAR2(5);
