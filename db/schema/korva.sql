-- KORVA: the base schema (session hand-over, configuration, id lists, audit log, users and rights).

-- Rows the host leaves for a module: parameters of its session ("*BDE*" rows) and other values.
CREATE TABLE KORVA.KORVA_SESSION (
    NAME     VARCHAR2(100) NOT NULL,
    C_VALUE  VARCHAR2(4000),
    N_VALUE  NUMBER,
    D_VALUE  DATE
);

-- The installation's configuration: one row, one column per setting.
CREATE TABLE KORVA.CONFIG_KORVA (
    ID                              NUMBER(1) DEFAULT 1 PRIMARY KEY CHECK (ID = 1),
    APROVACAO_PAGAMENTO             VARCHAR2(1),
    CALCULO_FATURAMENTO             VARCHAR2(1),
    CALCULO_MORA                    VARCHAR2(1),
    CALCULO_MULTA                   VARCHAR2(1),
    CODIGO_PAIS_EMPRESA             NUMBER(5),
    DEDUZ_ADIANTAMENTO_NOTA_GADO    VARCHAR2(1),
    DATA_SISTEMA_CUSTO_NE           VARCHAR2(1),
    DOCUMENTO_NOTA_ENTRADA          VARCHAR2(1),
    EMPENHO_A_PRAZO                 NUMBER,
    EMPENHO_A_VISTA                 NUMBER,
    EXPORTACAO_FRETE                VARCHAR2(1),
    FILTRA_AGENTE_TITULO_RECEBER    VARCHAR2(1),
    GERAR_ITEM_ENTRADA              VARCHAR2(1),
    GRUPO_EMPENHO                   NUMBER,
    IMPRIME_RECIBO_PAGAR            VARCHAR2(1),
    INICIO_REFORMA_TRIBUTARIA       VARCHAR2(10),
    INICIO_VIGOR_REF_TRIBUTARIA     VARCHAR2(10),
    LAYOUT_ROMANEIO_ORDEM_COMPRA    VARCHAR2(100),
    LIMITE_ITENS_PEDIDO             NUMBER,
    METODO_PIS_COFINS               VARCHAR2(1),
    MOEDA_ESTRANGEIRA1              NUMBER,
    MOEDA_NACIONAL                  NUMBER,
    RECUPERA_IPI                    VARCHAR2(1),
    RECIBO_TITULO_PAGAR             VARCHAR2(100),
    UTILIZA_ORDEM_RECEBIMENTO       VARCHAR2(1),
    UTILIZA_RASTREABILIDADE         VARCHAR2(1),
    UTILIZA_TABELA_PRECO            VARCHAR2(1),
    UTILIZA_OBJETO_CUSTO_ENTRADA    VARCHAR2(1),
    VALOR_LIQUIDO_TOTAL_NOTA        VARCHAR2(1),
    VISUALIZA_NUMERO_COMPLEMENTO    VARCHAR2(1),
    ATIVA_LOG_AUDITORIA             NUMBER(1),
    CODIGO_COOPERATIVA              NUMBER,
    COMPRA_GRADE                    VARCHAR2(1),
    CONTA_CORRENTE_TITULO_RECEBER   NUMBER,
    CONTROLA_FORMULARIO             VARCHAR2(1),
    CONTROLA_LUCRO_PERDA            VARCHAR2(1),
    EMITENTE_DEFAULT                NUMBER,
    FATURAMENTO_MANUAL              VARCHAR2(1),
    FORMA_FATURAMENTO               VARCHAR2(1),
    GERA_DOC_SEQUENCIAL_BANCARIO    VARCHAR2(1),
    GERA_FATURAMENTO_ORDEM_COMPRA   VARCHAR2(1),
    GERAR_TITULO_FRETE_CTRC         VARCHAR2(1),
    IMPRIME_CERTIFICADO_INSPECAO    VARCHAR2(100),
    IMPRIME_CTRC                    VARCHAR2(100),
    IMPRIME_DUPLICATA               VARCHAR2(100),
    IMPRIME_GUIA_TRANSITO           VARCHAR2(100),
    IMPRIME_NOTA_ENTRADA            VARCHAR2(100),
    IMPRIME_NOTA_ENTRADA_GADO       VARCHAR2(100),
    IMPRIME_NOTA_SAIDA              VARCHAR2(100),
    IMPRIME_NOTA_SAIDA_AVULSA       VARCHAR2(100),
    IMPRIME_NOTA_SERVICO_GADO       VARCHAR2(100),
    INSERE_TITULO_AUTOMATICO_NF     VARCHAR2(1),
    INTEGRACAO_ROZU                 VARCHAR2(1),
    LAYOUT_PESAGEM_CARCACA          VARCHAR2(100),
    PLANO_CONTAS_UNIFICADO          VARCHAR2(1),
    TABELA_PAUTA                    VARCHAR2(1),
    UTILIZA_ACADEMICO               VARCHAR2(1),
    UTILIZA_EMPRESA_LOCAL           VARCHAR2(1),
    UTILIZA_LEITOR_CHEQUE           VARCHAR2(1),
    UTILIZA_MATERIAL_FORNECEDOR     VARCHAR2(1),
    UTILIZA_REPLICACAO_DADOS        VARCHAR2(1),
    VALIDAR_CNPJ_CPF                VARCHAR2(1),
    VALOR_UNITARIO_TABELA_PRECO     VARCHAR2(1)
);

-- Installation parameters by name (the database's own name among them).
CREATE TABLE KORVA.PARAMETERS (
    NAME   VARCHAR2(100) NOT NULL,
    VALUE  VARCHAR2(4000)
);

-- Audit log (kept in the log file: written on a connection of its own).
CREATE TABLE KORVA.LOG_KORVA (
    USUARIO     VARCHAR2(30),
    DATA        DATE,
    FORM        VARCHAR2(100),
    ACTION      VARCHAR2(20),
    OBSERVACAO  VARCHAR2(4000)
);

-- Database users (Oracle's ALL_USERS).
CREATE TABLE ALL_USERS (
    USERNAME  VARCHAR2(30) PRIMARY KEY,
    USER_ID   NUMBER(10) NOT NULL UNIQUE,
    CREATED   DATE
);

-- Users' denials: 1 where the user may not insert, update or delete.
CREATE TABLE KORVA.USUARIO_PERMISSAO (
    USUARIO    VARCHAR2(30) PRIMARY KEY,
    NO_INSERT  NUMBER(1),
    NO_UPDATE  NUMBER(1),
    NO_DELETE  NUMBER(1)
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
    ORDEM     NUMBER NOT NULL,
    PADRAO    VARCHAR2(400) NOT NULL,
    MENSAGEM  VARCHAR2(4000) NOT NULL
);
