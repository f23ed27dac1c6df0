-- The outgoing note behind a receivable, as the bank-slip preconditions read it (its e-document row is in
-- korva_nfe.sql).

CREATE TABLE IF NOT EXISTS KORVA_MAT.NOTA_SAIDA (
    SEQUENCIAL_NOTA_SAIDA  NUMBER(12) PRIMARY KEY,
    NUMERO_NOTA            NUMBER(9),
    ID_NOTA_FISCAL         NUMBER(12)
);
