-- KORVA_MAT: materials; here the integration web API configuration and its exchange log.

-- One row per outside API: where it lives and with which credentials it is reached.
CREATE TABLE KORVA_MAT.INTEGRACAO_API (
    ID_INTEGRACAO_API  NUMBER(10) PRIMARY KEY,
    NOME               VARCHAR2(100) NOT NULL,
    URL                VARCHAR2(500),
    USUARIO            VARCHAR2(200),
    SENHA              VARCHAR2(200),
    TOKEN              VARCHAR2(4000),
    VALIDADE_TOKEN     DATE
);

-- One row per operation of an API. STORED_PROCEDURE is the service path of a web resource, or the
-- procedure the ERP hook runs; PONTEIRO_INTEGRACAO and ULTIMA_MENSAGEM tell the last exchange.
CREATE TABLE KORVA_MAT.INTEGRACAO_RECURSO (
    ID_INTEGRACAO_RECURSO  NUMBER(10) PRIMARY KEY,
    ID_INTEGRACAO_API      NUMBER(10) NOT NULL,
    NOME_RECURSO           VARCHAR2(100) NOT NULL,
    STORED_PROCEDURE       VARCHAR2(500),
    FREQUENCIA             NUMBER,
    ID_JOB                 NUMBER,
    RESOLVE_AUTOMATICO     NUMBER(1),
    PONTEIRO_INTEGRACAO    DATE,
    ULTIMA_MENSAGEM        VARCHAR2(200)
);

-- One row per exchange (kept in the log file: written on the connectors' own connection, it survives
-- the module's rollback).
CREATE TABLE KORVA_MAT.INTEGRACAO_LOG (
    ID_INTEGRACAO_LOG      NUMBER(12) PRIMARY KEY,
    ID_INTEGRACAO_RECURSO  NUMBER(10) NOT NULL,
    TIMESTAMP_LOG          DATE,
    IDENTIFICADOR          VARCHAR2(200),
    CHAVE                  VARCHAR2(100),
    SITUACAO               VARCHAR2(100),
    JSON_ENVIO             CLOB,
    JSON_RETORNO           CLOB,
    MENSAGEM_RETORNO       CLOB,
    RESOLVE_INTEGRACAO     NUMBER(1),
    ID_RESOLVE_INTEGRACAO  NUMBER(12)
);

CREATE SEQUENCE KORVA_MAT.SQ_INTEGRACAO_LOG START WITH 1 INCREMENT BY 1;
