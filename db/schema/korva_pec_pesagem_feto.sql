-- KORVA_PEC: foetus weighings of a slaughter lot (gross and tare per animal by its slaughter sequence);
-- a reversed weighing (ESTORNADO = 1) stays for the record and is left out of the settlement report.
CREATE TABLE IF NOT EXISTS KORVA_PEC.PESAGEM_FETO (
    ID_PESAGEM_FETO             NUMBER(12) PRIMARY KEY,
    ID_LOTE_ABATE               NUMBER(12) NOT NULL,
    SEQUENCIA_ABATE             NUMBER(10),
    PESO_BRUTO                  NUMBER(12,3),
    TARA                        NUMBER(12,3),
    ESTORNADO                   NUMBER(1) DEFAULT 0,
    DATA_PESAGEM                DATE
);
