-- KORVA: notifications written for the mail service outside the system, which sends the rows whose
-- ENVIADO is 0 with their attachments and records the sending.

-- Notification processes (1: financial, 2: purchasing, ...) and their default sender.
CREATE TABLE KORVA.PROCESSO_NOTIFICACAO (
    ID_PROCESSO_NOTIFICACAO  NUMBER(10) PRIMARY KEY,
    DESCRICAO                VARCHAR2(100),
    REMETENTE_DEFAULT        VARCHAR2(200)
);

-- Prepared subjects and messages per process.
CREATE TABLE KORVA.AUTO_TEXTO (
    ID_AUTO_TEXTO            NUMBER(10) PRIMARY KEY,
    ID_PROCESSO_NOTIFICACAO  NUMBER(10) NOT NULL,
    ASSUNTO                  VARCHAR2(200),
    MENSAGEM                 VARCHAR2(4000)
);

-- One row per message. TIPO 'E': e-mail; TABELA/CHAVE: the row the message concerns. REMETENTE may be
-- empty: a failure notice whose company names no template has no sender, and is kept all the same.
CREATE TABLE KORVA.NOTIFICACAO (
    ID_NOTIFICACAO           NUMBER(12) PRIMARY KEY,
    ID_PROCESSO_NOTIFICACAO  NUMBER(10),
    DATA_CRIACAO             DATE NOT NULL,
    USUARIO_CRIACAO          VARCHAR2(30),
    TIPO                     VARCHAR2(1) NOT NULL,
    REMETENTE                VARCHAR2(200),
    DESTINATARIO             VARCHAR2(2000) NOT NULL,
    ASSUNTO                  VARCHAR2(400),
    MENSAGEM                 CLOB,
    ENVIADO                  NUMBER(1) DEFAULT 0 NOT NULL,
    TABELA                   VARCHAR2(100),
    CHAVE                    VARCHAR2(100),
    CODIGO_EMPRESA           NUMBER(5)
);

-- Attached files, whole.
CREATE TABLE KORVA.NOTIFICACAO_ANEXO (
    ID_NOTIFICACAO_ANEXO  NUMBER(12) PRIMARY KEY,
    ID_NOTIFICACAO        NUMBER(12) NOT NULL REFERENCES "KORVA.NOTIFICACAO" (ID_NOTIFICACAO),
    ANEXO                 BLOB NOT NULL,
    NOME_ARQUIVO          VARCHAR2(260) NOT NULL
);

CREATE SEQUENCE KORVA.SQ_NOTIFICACAO START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE KORVA.SQ_NOTIFICACAO_ANEXO START WITH 1 INCREMENT BY 1;
