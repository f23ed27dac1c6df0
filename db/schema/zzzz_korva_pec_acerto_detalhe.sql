-- The settlement detail window: whether the company settles a return through an occurrence.
ALTER TABLE KORVA_MAT.PARAMETRO_MATERIAIS ADD IF NOT EXISTS GERAR_OCORRENCIA NUMBER(1);
