-- KORVA: the base schema: session hand-over, configuration, id lists, error messages, audit log, users and rights.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Rows the host leaves for a module: parameters of its session ("*BDE*" rows) and other values.
CREATE TABLE KORVA.KORVA_SESSION (
    NAME    VARCHAR2(100) NOT NULL,
    C_VALUE VARCHAR2(4000),
    N_VALUE NUMBER,
    D_VALUE DATE
);

-- The installation's configuration: one row, one column per setting.
CREATE TABLE KORVA.CONFIG_KORVA (
    ID                            NUMBER(1) DEFAULT 1 PRIMARY KEY CHECK (ID = 1),
    APROVACAO_PAGAMENTO           VARCHAR2(1),
    CALCULO_FATURAMENTO           VARCHAR2(1),
    CALCULO_MORA                  VARCHAR2(1),
    CALCULO_MULTA                 VARCHAR2(1),
    CODIGO_PAIS_EMPRESA           NUMBER(5),
    DEDUZ_ADIANTAMENTO_NOTA_GADO  VARCHAR2(1),
    DATA_SISTEMA_CUSTO_NE         VARCHAR2(1),
    DOCUMENTO_NOTA_ENTRADA        VARCHAR2(1),
    EMPENHO_A_PRAZO               NUMBER,
    EMPENHO_A_VISTA               NUMBER,
    EXPORTACAO_FRETE              VARCHAR2(1),
    FILTRA_AGENTE_TITULO_RECEBER  VARCHAR2(1),
    GERAR_ITEM_ENTRADA            VARCHAR2(1),
    GRUPO_EMPENHO                 NUMBER,
    IMPRIME_RECIBO_PAGAR          VARCHAR2(10),
    INICIO_REFORMA_TRIBUTARIA     VARCHAR2(10),
    INICIO_VIGOR_REF_TRIBUTARIA   VARCHAR2(10),
    LAYOUT_ROMANEIO_ORDEM_COMPRA  VARCHAR2(100),
    LIMITE_ITENS_PEDIDO           NUMBER,
    METODO_PIS_COFINS             VARCHAR2(10),
    MOEDA_ESTRANGEIRA1            NUMBER,
    MOEDA_NACIONAL                NUMBER,
    RECUPERA_IPI                  VARCHAR2(1),
    RECIBO_TITULO_PAGAR           VARCHAR2(100),
    UTILIZA_ORDEM_RECEBIMENTO     VARCHAR2(1),
    UTILIZA_RASTREABILIDADE       VARCHAR2(1),
    UTILIZA_TABELA_PRECO          VARCHAR2(1),
    UTILIZA_OBJETO_CUSTO_ENTRADA  VARCHAR2(1),
    VALOR_LIQUIDO_TOTAL_NOTA      VARCHAR2(1),
    VISUALIZA_NUMERO_COMPLEMENTO  VARCHAR2(1),
    ATIVA_LOG_AUDITORIA           NUMBER(1),
    CODIGO_COOPERATIVA            NUMBER,
    COMPRA_GRADE                  VARCHAR2(1),
    CONTA_CORRENTE_TITULO_RECEBER NUMBER,
    CONTROLA_FORMULARIO           VARCHAR2(1),
    CONTROLA_LUCRO_PERDA          VARCHAR2(1),
    EMITENTE_DEFAULT              NUMBER,
    FATURAMENTO_MANUAL            VARCHAR2(1),
    FORMA_FATURAMENTO             VARCHAR2(1),
    GERA_DOC_SEQUENCIAL_BANCARIO  VARCHAR2(1),
    GERA_FATURAMENTO_ORDEM_COMPRA VARCHAR2(1),
    GERAR_TITULO_FRETE_CTRC       VARCHAR2(1),
    IMPRIME_CERTIFICADO_INSPECAO  VARCHAR2(100),
    IMPRIME_CTRC                  VARCHAR2(100),
    IMPRIME_DUPLICATA             VARCHAR2(100),
    IMPRIME_GUIA_TRANSITO         VARCHAR2(100),
    IMPRIME_NOTA_ENTRADA          VARCHAR2(100),
    IMPRIME_NOTA_ENTRADA_GADO     VARCHAR2(100),
    IMPRIME_NOTA_SAIDA            VARCHAR2(100),
    IMPRIME_NOTA_SAIDA_AVULSA     VARCHAR2(100),
    IMPRIME_NOTA_SERVICO_GADO     VARCHAR2(100),
    INSERE_TITULO_AUTOMATICO_NF   VARCHAR2(1),
    INTEGRACAO_ROZU               VARCHAR2(1),
    LAYOUT_PESAGEM_CARCACA        VARCHAR2(100),
    PLANO_CONTAS_UNIFICADO        VARCHAR2(1),
    TABELA_PAUTA                  VARCHAR2(1),
    UTILIZA_ACADEMICO             VARCHAR2(1),
    UTILIZA_EMPRESA_LOCAL         VARCHAR2(1),
    UTILIZA_LEITOR_CHEQUE         VARCHAR2(1),
    UTILIZA_MATERIAL_FORNECEDOR   VARCHAR2(1),
    UTILIZA_REPLICACAO_DADOS      VARCHAR2(1),
    VALIDAR_CNPJ_CPF              VARCHAR2(1),
    VALOR_UNITARIO_TABELA_PRECO   VARCHAR2(1),
    CODIGO_FUNCAO_MOTORISTA       NUMBER(5),
    -- The second foreign currency offered on purchase orders.
    MOEDA_ESTRANGEIRA2            NUMBER,
    -- Edit masks of a payee's tax number by person type.
    MASCARA_CNPJ                  VARCHAR2(30),
    MASCARA_CPF                   VARCHAR2(30),
    PASTA_ARQUIVO_FRETE           VARCHAR2(400),
    UTILIZA_EMITENTE_TITULO       NUMBER(1),
    CONTA_MOEDA_INTERNACIONAL     NUMBER(1),
    -- Export categories: indirect export (incoming notes referenced) and batch formation (remittances).
    UTILIZA_EXPORTACAO            NUMBER(1),
    INICIO_IMPOSTO_ENTRADA_AUTO   VARCHAR2(20),
    ATIVA_NOTA_ENTRADA_UNIFICADA  NUMBER,
    CONTROLA_NUMERACAO_PEDIDO     NUMBER(1),
    CONDICAO_PAGAMENTO_VISTA      NUMBER(10)
);

-- Installation parameters by name (the database's own name among them).
CREATE TABLE KORVA.PARAMETERS (
    NAME  VARCHAR2(100) NOT NULL,
    VALUE VARCHAR2(4000)
);

-- Audit log (kept in the log file: written on a connection of its own).
CREATE TABLE KORVA.LOG_KORVA (
    USUARIO    VARCHAR2(30),
    DATA       DATE,
    FORM       VARCHAR2(100),
    ACTION     VARCHAR2(20),
    OBSERVACAO VARCHAR2(4000)
);

-- Database users (Oracle's ALL_USERS).
CREATE TABLE ALL_USERS (
    USERNAME VARCHAR2(30) PRIMARY KEY,
    USER_ID  NUMBER(10) NOT NULL UNIQUE,
    CREATED  DATE
);

-- Users' denials: 1 where the user may not insert, update or delete.
CREATE TABLE KORVA.USUARIO_PERMISSAO (
    USUARIO   VARCHAR2(30) PRIMARY KEY,
    NO_INSERT NUMBER(1),
    NO_UPDATE NUMBER(1),
    NO_DELETE NUMBER(1)
);

-- Rights by action and window ("print" on a report window, ...). A user with no row for a window and
-- action may perform it unless the window's row for the user says 'N'.
CREATE TABLE KORVA.PERMISSAO_ACESSO (
    USUARIO    VARCHAR2(30) NOT NULL,
    FORMULARIO VARCHAR2(100) NOT NULL,
    ACAO       VARCHAR2(30) NOT NULL,
    PERMITIDO  VARCHAR2(1) DEFAULT 'S' NOT NULL,
    PRIMARY KEY (USUARIO, FORMULARIO, ACAO)
);

-- User messages for database errors: the first rule (by ORDEM) whose LIKE pattern matches the error.
CREATE TABLE KORVA.ERRO_MENSAGEM (
    ORDEM    NUMBER NOT NULL,
    PADRAO   VARCHAR2(400) NOT NULL,
    MENSAGEM VARCHAR2(4000) NOT NULL
);

-- KORVA: answers of the taxpayer registry, kept a day per CNPJ and state.
CREATE TABLE KORVA.CACHE_CADASTRO (
    CNPJ VARCHAR2(20) NOT NULL,
    UF   VARCHAR2(2) NOT NULL,
    XML  VARCHAR2(4000),
    DATA DATE DEFAULT (SYSDATE)
);

-- Notification processes (1: financial, 2: purchasing, ...) and their default sender.
CREATE TABLE KORVA.PROCESSO_NOTIFICACAO (
    ID_PROCESSO_NOTIFICACAO NUMBER(10) PRIMARY KEY,
    DESCRICAO               VARCHAR2(100),
    REMETENTE_DEFAULT       VARCHAR2(200)
);

-- Prepared subjects and messages per process.
CREATE TABLE KORVA.AUTO_TEXTO (
    ID_AUTO_TEXTO           NUMBER(10) PRIMARY KEY,
    ID_PROCESSO_NOTIFICACAO NUMBER(10) NOT NULL,
    ASSUNTO                 VARCHAR2(200),
    MENSAGEM                VARCHAR2(4000)
);

-- One row per message. TIPO 'E': e-mail; TABELA/CHAVE: the row the message concerns. REMETENTE may be
-- empty: a failure notice whose company names no template has no sender, and is kept all the same.
CREATE TABLE KORVA.NOTIFICACAO (
    ID_NOTIFICACAO          NUMBER(12) PRIMARY KEY,
    ID_PROCESSO_NOTIFICACAO NUMBER(10),
    DATA_CRIACAO            DATE NOT NULL,
    USUARIO_CRIACAO         VARCHAR2(30),
    TIPO                    VARCHAR2(1) NOT NULL,
    REMETENTE               VARCHAR2(200),
    DESTINATARIO            VARCHAR2(2000) NOT NULL,
    ASSUNTO                 VARCHAR2(400),
    MENSAGEM                CLOB,
    ENVIADO                 NUMBER(1) DEFAULT 0 NOT NULL,
    TABELA                  VARCHAR2(100),
    CHAVE                   VARCHAR2(100),
    CODIGO_EMPRESA          NUMBER(5)
);

-- Attached files, whole.
CREATE TABLE KORVA.NOTIFICACAO_ANEXO (
    ID_NOTIFICACAO_ANEXO NUMBER(12) PRIMARY KEY,
    ID_NOTIFICACAO       NUMBER(12) NOT NULL REFERENCES "KORVA.NOTIFICACAO" (ID_NOTIFICACAO),
    ANEXO                BLOB NOT NULL,
    NOME_ARQUIVO         VARCHAR2(260) NOT NULL
);

-- The companies a user may work in.
CREATE TABLE KORVA.EMPRESAS_PERMITIDAS (
    USUARIO        VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA NUMBER(5) NOT NULL
);

-- A user's preferences: whether e-documents are printed and on which printer.
CREATE TABLE KORVA.USUARIO_PREFERENCIAS (
    ID_USUARIO_PREFERENCIAS NUMBER(10) PRIMARY KEY,
    ID_ENTIDADE             NUMBER(10) NOT NULL UNIQUE,
    UTILIZA_IMPRESSAO_EDOC  NUMBER(1) DEFAULT 0,
    IMPRESSORA              VARCHAR2(200)
);

-- Groups of word-processing document models.
CREATE TABLE KORVA.GRUPO_DOCUMENTO (
    ID_GRUPO_DOCUMENTO NUMBER(10) PRIMARY KEY,
    DESCRICAO          VARCHAR2(100)
);

-- The folders of a document group.
CREATE TABLE KORVA.GRUPO_DOCUMENTO_PASTA (
    ID_GRUPO_DOCUMENTO_PASTA NUMBER(10) PRIMARY KEY,
    ID_GRUPO_DOCUMENTO       NUMBER(10) NOT NULL,
    DESCRICAO                VARCHAR2(100)
);

-- The users who may use a document group.
CREATE TABLE KORVA.GRUPO_DOCUMENTO_USUARIO (
    ID_GRUPO_DOCUMENTO NUMBER(10) NOT NULL,
    USUARIO            VARCHAR2(30) NOT NULL
);

-- Word-processing document models (file, kind, folder) filled from the database.
CREATE TABLE KORVA.MODELO_DOCUMENTO (
    ID_MODELO_DOCUMENTO      NUMBER(10) PRIMARY KEY,
    NOME_ARQUIVO             VARCHAR2(200),
    MODELO                   BLOB,
    TIPO                     VARCHAR2(1),
    DESCRICAO                VARCHAR2(200),
    ID_GRUPO_DOCUMENTO_PASTA NUMBER(10)
);

-- The queries that fill a document model, each under its master query.
CREATE TABLE KORVA.MODELO_DOCUMENTO_QUERY (
    ID_MODELO_DOCUMENTO_QUERY NUMBER(10) PRIMARY KEY,
    ID_MODELO_DOCUMENTO       NUMBER(10) NOT NULL,
    NOME                      VARCHAR2(60),
    COMANDO_SQL               VARCHAR2(4000),
    PESQUISA                  NUMBER(1) DEFAULT 0,
    ID_QUERY_MASTER           NUMBER(10)
);

-- A user's permission per company.
CREATE TABLE KORVA.PERMISSAO_EMPRESA (
    USUARIO        VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA NUMBER(5) NOT NULL,
    PERMISSAO      NUMBER(1)
);

-- Password hashes of database users for the second-user confirmation (salted PBKDF2-HMAC-SHA256).
CREATE TABLE KORVA.USUARIO_SENHA (
    USERNAME  VARCHAR2(30) PRIMARY KEY,
    SALT      VARCHAR2(64) NOT NULL,
    ITERACOES NUMBER(10) NOT NULL,
    HASH      VARCHAR2(128) NOT NULL
);

-- KORVA: the parameters of a registered document model (controls of "Impressão de Documentos" and the
-- values of its statements' parameters); TIPO "Caracter", "Numérico", "Data" or "Lista de Valores".
CREATE TABLE KORVA.MODELO_DOCUMENTO_PARAMETRO (
    ID_MODELO_DOCUMENTO       NUMBER(10) NOT NULL,
    NOME                      VARCHAR2(60) NOT NULL,
    LABEL                     VARCHAR2(60),
    TIPO                      VARCHAR2(30),
    VALOR_DEFAULT             VARCHAR2(200),
    TAMANHO                   NUMBER(5),
    ORDEM                     NUMBER(5),
    PESQUISA_DESCRICAO        NUMBER(1) DEFAULT 0,
    PARAMETRO_INTERNO         NUMBER(1) DEFAULT 0,
    ID_MODELO_DOCUMENTO_QUERY NUMBER(10)
);

-- The plant's units; DBLINK names the database link to a unit's own database.
CREATE TABLE KORVA.UNIDADE (
    CODIGO_EMPRESA NUMBER(5) PRIMARY KEY,
    DESCRICAO      VARCHAR2(100),
    DBLINK         VARCHAR2(30)
);

-- Sequences.

CREATE SEQUENCE KORVA.SQ_NOTIFICACAO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA.SQ_NOTIFICACAO_ANEXO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA.SQ_USUARIO_PREFERENCIAS START WITH 1 INCREMENT BY 1;

-- Indexes.

-- A user's companies: the company check of every list, for each listed row.
CREATE INDEX KORVA.IX_EMPRESAS_PERMITIDAS_USUARIO ON KORVA.EMPRESAS_PERMITIDAS (USUARIO, CODIGO_EMPRESA);

-- Rows the schema starts with.

-- KORVA: the user messages of the common engine errors (rules read by korva.pkg_erro.mensagem_erro).
INSERT INTO KORVA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM)
VALUES (10, '%UNIQUE constraint failed%', 'Registro já cadastrado. Verifique os dados informados.');

INSERT INTO KORVA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM)
VALUES (20, '%NOT NULL constraint failed%', 'Campo obrigatório não informado.');

INSERT INTO KORVA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM)
VALUES (30, '%FOREIGN KEY constraint failed%', 'Registro relacionado a outros cadastros. Operação não permitida.');

INSERT INTO KORVA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM)
VALUES (40, '%database is locked%', 'Registro em uso por outro usuário. Tente novamente em instantes.');

INSERT INTO KORVA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM)
VALUES (50, '%CHECK constraint failed%', 'Valor inválido para o campo.');
