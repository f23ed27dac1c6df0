-- KORVA_GER: management: commitments, cost objects, apportionment tables and workflow attachments.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Workflow attachments (purchase orders are base table 8).
CREATE TABLE KORVA_GER.WORKFLOW_ANEXO (
    ID_WORKFLOW_ANEXO NUMBER(12) PRIMARY KEY,
    ID_TABELA_BASE    NUMBER(5),
    CHAVE             NUMBER(12),
    DATA_CRIACAO      DATE,
    USUARIO_CRIACAO   VARCHAR2(30),
    NOME_ANEXO        VARCHAR2(200),
    ANEXO             BLOB
);

-- Commitments and their groups.
CREATE TABLE KORVA_GER.GRUPO_EMPENHO (
    CODIGO_GRUPO_EMPENHO NUMBER(10) PRIMARY KEY,
    DESCRICAO            VARCHAR2(100),
    TIPO                 VARCHAR2(1)
);

-- Commitments, cost objects and distribution tables.
CREATE TABLE KORVA_GER.EMPENHO (
    CODIGO_EMPENHO          NUMBER(10) PRIMARY KEY,
    CODIGO_GRUPO_EMPENHO    NUMBER(10),
    DESCRICAO               VARCHAR2(100),
    ATIVO                   NUMBER(1),
    TIPO_EMPENHO_FINANCEIRO NUMBER(1),
    CODIGO_CONTA_CONTABIL   NUMBER
);

-- Cost objects.
CREATE TABLE KORVA_GER.OBJETO_CUSTO (
    CODIGO_OBJETO_CUSTO NUMBER(10) PRIMARY KEY,
    DESCRICAO           VARCHAR2(100),
    ATIVO               NUMBER(1)
);

-- Cost objects of an employee, and the commitments each cost object may use per company: the advances of
-- a purchase order offer only the commitments of the logged-in employee's cost objects.
CREATE TABLE KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (
    CODIGO_OBJETO_CUSTO NUMBER(10) NOT NULL,
    ID_FUNCIONARIO      NUMBER(10) NOT NULL
);

-- The account of a commitment per company and cost object.
CREATE TABLE KORVA_GER.EMPENHO_CONTA (
    CODIGO_EMPENHO        NUMBER(10) NOT NULL,
    CODIGO_EMPRESA        NUMBER(5) NOT NULL,
    CODIGO_OBJETO_CUSTO   NUMBER(10) NOT NULL,
    CODIGO_CONTA_CONTABIL NUMBER
);

-- Apportionment tables.
CREATE TABLE KORVA_GER.TABELA_RATEIO (
    ID_TABELA_RATEIO NUMBER(10) PRIMARY KEY,
    DESCRICAO        VARCHAR2(100)
);

-- The lines of an apportionment table: commitment, cost object, account and share.
CREATE TABLE KORVA_GER.TABELA_RATEIO_ITEM (
    ID_TABELA_RATEIO      NUMBER(10) NOT NULL,
    CODIGO_EMPENHO        NUMBER(10),
    CODIGO_OBJETO_CUSTO   NUMBER(10),
    CODIGO_CONTA_CONTABIL NUMBER(10),
    PERCENTUAL            NUMBER(7,4),
    ID_TABELA_RATEIO_ITEM NUMBER(10)
);

-- Invoice write-offs waiting in the approval workflow (SITUACAO 'P' pending); once approved they are written as
-- invoice write-offs of the title.
CREATE TABLE KORVA_GER.RECEBIMENTO_FATURA_WF (
    SEQUENCIAL_TITULO_RECEBER   NUMBER(12),
    DATA                        DATE,
    USUARIO                     VARCHAR2(30),
    DATA_CRIACAO                DATE,
    CODIGO_TIPO_BAIXA           NUMBER(5),
    VALOR_BRUTO                 NUMBER(15,2),
    ACRESCIMO1                  NUMBER(15,2),
    ACRESCIMO2                  NUMBER(15,2),
    DESCONTO1                   NUMBER(15,2),
    DESCONTO2                   NUMBER(15,2),
    VALOR_LIQUIDO               NUMBER(15,2),
    VALOR_COTACAO               NUMBER(15,4),
    NUMERO_COMPROVANTE_RETENCAO VARCHAR2(50),
    DATA_PAGAMENTO              DATE,
    NUMERO_FATURA               VARCHAR2(30),
    OBSERVACAO                  VARCHAR2(4000),
    SITUACAO                    VARCHAR2(1)
);

-- Payments of a payable awaiting the workflow's approval.
CREATE TABLE KORVA_GER.PAGAMENTO_FATURA_WF (
    ID_PAGAMENTO_FATURA_WF  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(12),
    DATA                    DATE,
    CODIGO_TIPO_BAIXA       NUMBER(5),
    VALOR                   NUMBER,
    VALOR_LIQUIDO           NUMBER,
    ACRESCIMO1              NUMBER,
    ACRESCIMO2              NUMBER,
    DESCONTO1               NUMBER,
    DESCONTO2               NUMBER,
    USUARIO                 VARCHAR2(30),
    DATA_CRIACAO            DATE,
    OBSERVACAO              VARCHAR2(500),
    SITUACAO                VARCHAR2(1)
);

-- Sequences.

CREATE SEQUENCE KORVA_GER.SQ_WORKFLOW_ANEXO START WITH 1 INCREMENT BY 1;
