-- KORVA_PCP: production: lines, lots, contracts, quartering and the inspection service's slaughter counts.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Production orders. OPERACAO 'C': an order of reclassification, which turns its product
-- (SEQUENCIAL_PRODUTO) into the products of its lots; the order works in one warehouse.
CREATE TABLE KORVA_PCP.TABELA_PCP (
    ID_TABELA_PCP       NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA      NUMBER(5),
    SEQUENCIAL_PRODUTO  NUMBER(10),
    CODIGO_ALMOXARIFADO NUMBER(10),
    OPERACAO            VARCHAR2(1),
    DATA_CRIACAO        DATE,
    ID_ORDEM_PRODUCAO   NUMBER(12),
    ID_FAMILIA_PRODUCAO NUMBER(10)
);

-- Lots (boxes) produced by an order, each of one product and weight.
CREATE TABLE KORVA_PCP.LOTE_ENTRADA (
    ID_LOTE_ENTRADA          NUMBER(12) PRIMARY KEY,
    ID_TABELA_PCP            NUMBER(12),
    SEQUENCIAL_PRODUTO       NUMBER(10),
    PESO                     NUMBER,
    -- The order lots' summary of a trip's item lines: lot dates, tares and the shipped gross weight.
    DATA_PRODUCAO            DATE,
    DATA_VALIDADE            DATE,
    QUANTIDADE               NUMBER,
    TARA_TOTAL               NUMBER,
    ID_ITEM_PEDIDO_LOTE      NUMBER(10),
    CODIGO_SIF               VARCHAR2(20),
    TIPO_DOCUMENTO           VARCHAR2(1),
    NUMERO_DOCUMENTO         NUMBER(10),
    -- Entry batches: the slaughter they come from and the day they left the stock.
    DATA_ABATE               DATE,
    NUMERO_LOTE              VARCHAR2(20),
    ORIGEM                   VARCHAR2(60),
    DATA_MOVIMENTACAO_SAIDA  DATE,
    -- Entry batches by box number; the S.I.F. of the production table item a batch was made under.
    NUMERO_CAIXA             VARCHAR2(30),
    ID_ITEM_TABELA_PCP       NUMBER(12),
    ID_PALLET_EXPEDICAO      NUMBER(12),
    ID_ITEM_RECEPCAO_PRODUTO NUMBER(12)
);

-- Production contracts: number, date, value, state and kind.
CREATE TABLE KORVA_PCP.CONTRATO (
    ID_CONTRATO         NUMBER(12) PRIMARY KEY,
    NUMERO_CONTRATO     VARCHAR2(30),
    DESCRICAO           VARCHAR2(200),
    -- Sales contracts linked to an order as their list shows them: date, value in the contract's currency,
    -- situation (1 awaiting release, 2 in production, 3 suspended, 4 concluded), kind ('I' internal use,
    -- 'E' export), customer and trader.
    DATA_CONTRATO       DATE,
    VALOR               NUMBER,
    SITUACAO_CONTRATO   NUMBER(1),
    TIPO_CONTRATO       VARCHAR2(1),
    CODIGO_INDICE       NUMBER(5),
    ID_ENTIDADE_CLIENTE NUMBER(10),
    ID_ENTIDADE_TRADER  NUMBER(10)
);

-- Production lines and the companies each user may work for.
CREATE TABLE KORVA_PCP.LINHA_PRODUCAO (
    ID_LINHA_PRODUCAO        NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA           NUMBER(5),
    DESCRICAO                VARCHAR2(100),
    ATIVA                    NUMBER(1),
    TIPO_PROCESSO            VARCHAR2(1),
    PESAGEM_ITEM_RECEBIMENTO NUMBER(1),
    UTILIZA_INTEG_API_ARDENO NUMBER(1)
);

-- Slaughter apurations of the inspection service.
CREATE TABLE KORVA_PCP.SIGSIF_APURACAO_ABATE (
    ID_SIGSIF_APURACAO_ABATE NUMBER(10) PRIMARY KEY,
    DATA_ABATE               DATE,
    FECHAMENTO_DATA          DATE,
    SITUACAO                 VARCHAR2(1)
);

-- The slaughter lots of an inspection service's slaughter count.
CREATE TABLE KORVA_PCP.SIGSIF_APURACAO_ABATE_LOTE (
    ID_SIGSIF_APURACAO_ABATE NUMBER(10),
    ID_LOTE_ABATE            NUMBER(10)
);

-- Peripherals of a workstation of a company; the bar-code reader's serial line.
CREATE TABLE KORVA_PCP.PARAMETRO_BALANCA (
    CODIGO_EMPRESA        NUMBER(5) NOT NULL,
    ESTACAO               VARCHAR2(60) NOT NULL,
    PORTA_LEITOR          VARCHAR2(100),
    BITS_SEGUNDOS_LEITOR  NUMBER(7),
    BITS_DADOS_LEITOR     NUMBER(1),
    BITS_PARADA_LEITOR    NUMBER(3,1),
    PARIDADE_LEITOR       VARCHAR2(10),
    CONTROLE_FLUXO_LEITOR VARCHAR2(10),
    TIPO_LEITOR           VARCHAR2(1)
);

-- The inspection numbers of a production table.
CREATE TABLE KORVA_PCP.ITEM_TABELA_PCP (
    ID_ITEM_TABELA_PCP NUMBER(12) PRIMARY KEY,
    ID_TABELA_PCP      NUMBER(12),
    SIF                VARCHAR2(20)
);

-- Production: a lot belongs to a production order and a production family; a lot entry is a box (or a
-- quarter) in stock, received from another unit when it carries the received item.
CREATE TABLE KORVA_PCP.FAMILIA_PRODUCAO (
    ID_FAMILIA_PRODUCAO NUMBER(10) PRIMARY KEY,
    DESCRICAO           VARCHAR2(100)
);

-- Production orders: company, slaughter date and inspection number.
CREATE TABLE KORVA_PCP.ORDEM_PRODUCAO (
    ID_ORDEM_PRODUCAO NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA    NUMBER(5),
    DATA_ABATE        DATE,
    SIF               VARCHAR2(20)
);

-- A carcass quarter (BANDA 1 or 2) of a slaughter record, kept in stock as a lot entry.
CREATE TABLE KORVA_PCP.QUARTEIO (
    ID_QUARTEIO       NUMBER(12) PRIMARY KEY,
    ID_REGISTRO_ABATE NUMBER(12),
    BANDA             NUMBER(1),
    ID_LOTE_ENTRADA   NUMBER(12)
);
