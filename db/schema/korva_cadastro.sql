-- KORVA: answers of the taxpayer registry, kept a day per CNPJ and state.
CREATE TABLE KORVA.CACHE_CADASTRO (
    CNPJ  VARCHAR2(20) NOT NULL,
    UF    VARCHAR2(2) NOT NULL,
    XML   VARCHAR2(4000),
    DATA  DATE DEFAULT (SYSDATE)
);
