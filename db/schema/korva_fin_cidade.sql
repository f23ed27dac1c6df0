-- KORVA_FIN: cities and postal codes. The postal-code lookup adds the codes it resolves (and their city
-- when missing); the NF-e queries take the IBGE city code of a postal code from here.
CREATE TABLE KORVA_FIN.CIDADE (
    ID_CIDADE              NUMBER(10) PRIMARY KEY,
    CODIGO                 NUMBER(10),
    DESCRICAO              VARCHAR2(100) NOT NULL,
    UF                     VARCHAR2(2) NOT NULL,
    CODIGO_MUNICIPIO_IBGE  NUMBER(7)
);

CREATE SEQUENCE KORVA_FIN.SQ_CIDADE START WITH 1000 INCREMENT BY 1;

CREATE TABLE KORVA_FIN.CEP (
    CEP            VARCHAR2(9) PRIMARY KEY,
    LOGRADOURO     VARCHAR2(200),
    CODIGO_CIDADE  NUMBER(10),
    BAIRRO         VARCHAR2(100)
);

-- Countries: BACEN code for the NF-e (-1 when none).
CREATE TABLE KORVA_FIN.PAIS (
    CODIGO_PAIS   NUMBER(5) PRIMARY KEY,
    NOME          VARCHAR2(100),
    CODIGO_BACEN  NUMBER(5)
);
