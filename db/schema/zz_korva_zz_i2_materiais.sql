-- Return notes of origin "DE" also get bank slips when the company's materials parameter is 1 (loaded
-- after the materials parameters are created).
ALTER TABLE KORVA_MAT.PARAMETRO_MATERIAIS ADD IF NOT EXISTS DEVOLUCAO_ENTRADA_BOLETO NUMBER(1);
