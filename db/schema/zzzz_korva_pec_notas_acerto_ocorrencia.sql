-- The return occurrence of a natural-person settlement: which occurrence and remark the company uses, and
-- the mark that tells the generated occurrence apart from those typed by the user.
ALTER TABLE KORVA_PEC.PARAMETROS ADD IF NOT EXISTS CODIGO_OCORRENCIA_DEV_PFISICA NUMBER(10);
ALTER TABLE KORVA_PEC.PARAMETROS ADD IF NOT EXISTS OBS_OCORRENCIA_DEV_PFISICA VARCHAR2(400);
ALTER TABLE KORVA_PEC.OCORRENCIA_ACERTO ADD IF NOT EXISTS DEVOLUCAO NUMBER(1) DEFAULT 0;
