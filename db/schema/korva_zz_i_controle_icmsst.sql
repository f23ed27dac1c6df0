-- Retained ICMS-ST an outgoing note used of an incoming note's material; undoing the note's billing gives
-- the units back.
CREATE TABLE IF NOT EXISTS KORVA_VEN.CONTROLE_ICMSST_RETIDO (
    ID_CONTROLE_ICMSST_RETIDO  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA      NUMBER(12),
    SEQUENCIAL_NOTA_ENTRADA    NUMBER(12),
    CODIGO_MATERIAL            NUMBER(10),
    UNIDADES_UTILIZADAS        NUMBER(15,4),
    UNIDADES_DISPONIVEIS       NUMBER(15,4)
);
