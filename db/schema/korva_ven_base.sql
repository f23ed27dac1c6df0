-- KORVA_VEN: entities (customers, suppliers, ranchers, carriers, the employees' own records) and their
-- e-mail addresses by kind.

-- IGNORAR_CONSULTA_SEFAZ 1: the entity is left out of the tax authority's registry consultations;
-- ATIVA 0: switched off.
CREATE TABLE IF NOT EXISTS KORVA_VEN.ENTIDADE (
    ID_ENTIDADE             NUMBER(10) PRIMARY KEY,
    CODIGO_ENTIDADE         NUMBER(10),
    NOME                    VARCHAR2(150),
    RAZAO_SOCIAL            VARCHAR2(150),
    ATIVA                   NUMBER(1) DEFAULT 1,
    IGNORAR_CONSULTA_SEFAZ  NUMBER(1) DEFAULT 0
);

-- TIPO_MAIL: FI financial, FA billing, CO commercial, EX export, PE personal, CP purchasing (others: file
-- transfer); a missing kind counts as PE.
CREATE TABLE KORVA_VEN.ENTIDADE_EMAIL (
    ID_ENTIDADE_EMAIL  NUMBER(12) PRIMARY KEY,
    ID_ENTIDADE        NUMBER(10) NOT NULL,
    TIPO_MAIL          VARCHAR2(2),
    EMAIL              VARCHAR2(200) NOT NULL
);

CREATE SEQUENCE KORVA_VEN.SQ_ENTIDADE_EMAIL START WITH 1000 INCREMENT BY 1;
