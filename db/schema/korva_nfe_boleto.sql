-- The outgoing note behind a receivable and its e-document row, as the bank-slip preconditions read them.

CREATE TABLE IF NOT EXISTS KORVA_MAT.NOTA_SAIDA (
    SEQUENCIAL_NOTA_SAIDA  NUMBER(12) PRIMARY KEY,
    NUMERO_NOTA            NUMBER(9),
    ID_NOTA_FISCAL         NUMBER(12)
);

CREATE TABLE IF NOT EXISTS KORVA_NFE.NOTA_FISCAL (
    ID_NOTA_FISCAL  NUMBER(12) PRIMARY KEY,
    CHAVE_ACESSO    VARCHAR2(44),
    SITUACAO        VARCHAR2(1),
    FORMA_EMISSAO   NUMBER(1)
);
