-- KORVA_AGR: agronomy: agronomists, crops, rural properties and prescriptions.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Agricultural properties a note may be addressed to (companies whose activity is "AGRI").
CREATE TABLE KORVA_AGR.PROPRIEDADE_AGRICOLA (
    ID_PROPRIEDADE_AGRICOLA NUMBER(10) PRIMARY KEY,
    DESCRICAO               VARCHAR2(100),
    INSCRICAO_ESTADUAL      VARCHAR2(20),
    ENDERECO                VARCHAR2(100),
    COMPLEMENTO             VARCHAR2(60),
    CEP                     VARCHAR2(9),
    TELEFONE                VARCHAR2(20),
    CIDADE                  VARCHAR2(60),
    UF                      VARCHAR2(2)
);

-- Agronomic prescriptions: agronomists, their responsibility records, crops and the prescriptions issued.
CREATE TABLE KORVA_AGR.AGRONOMO (
    ID_AGRONOMO NUMBER(10) PRIMARY KEY,
    NOME        VARCHAR2(100),
    CPF         VARCHAR2(14),
    CREA        VARCHAR2(20),
    VISTO       VARCHAR2(20),
    ENDERECO    VARCHAR2(100),
    BAIRRO      VARCHAR2(60),
    CIDADE      VARCHAR2(60),
    UF          VARCHAR2(2)
);

-- The technical responsibility notes (ART) of an agronomist.
CREATE TABLE KORVA_AGR.AGRONOMO_ART (
    ID_AGRONOMO_ART NUMBER(10) PRIMARY KEY,
    ID_AGRONOMO     NUMBER(10) NOT NULL,
    NUMERO_ART      NUMBER(12),
    ENCERRADO       NUMBER(1)
);

-- Crops.
CREATE TABLE KORVA_AGR.CULTURA (
    ID_CULTURA NUMBER(10) PRIMARY KEY,
    DESCRICAO  VARCHAR2(60)
);

-- What a product's label prescribes for a crop.
CREATE TABLE KORVA_AGR.PRODUTO_CULTURA (
    SEQUENCIAL_PRODUTO     NUMBER(10) NOT NULL,
    ID_CULTURA             NUMBER(10) NOT NULL,
    DIAGNOSTICO            VARCHAR2(100),
    NOME_COMERCIAL         VARCHAR2(100),
    DOSE                   NUMBER,
    UNIDADE_DOSE           VARCHAR2(10),
    UNIDADE_AREA           VARCHAR2(10),
    DESCRICAO_UNIDADE_AREA VARCHAR2(30),
    NUMERO_APLICACOES      NUMBER(3),
    FORMULACAO             VARCHAR2(60),
    MODALIDADE_APLICACAO   VARCHAR2(60),
    CONCENTRACAO           VARCHAR2(60),
    EPOCA_APLICACAO        VARCHAR2(60),
    INTERVALO_SEGURANCA    VARCHAR2(60),
    MANEJO                 VARCHAR2(4000),
    RECOMENDACAO           VARCHAR2(4000)
);

-- Agronomic prescriptions issued for an outgoing note's item.
CREATE TABLE KORVA_AGR.EMISSAO_RECEITUARIO (
    ID_EMISSAO_RECEITUARIO NUMBER(12) PRIMARY KEY,
    NUMERO_RECEITA         NUMBER(10),
    ID_AGRONOMO            NUMBER(10),
    NUMERO_ART             NUMBER(12),
    SEQUENCIAL_NOTA_SAIDA  NUMBER(12),
    ID_ITEM_SAIDA_PRODUTO  NUMBER(12),
    ID_CULTURA             NUMBER(10),
    DATA_EMISSAO           DATE
);

-- Sequences.

CREATE SEQUENCE KORVA_AGR.SQ_EMISSAO_RECEITUARIO START WITH 1 INCREMENT BY 1;
