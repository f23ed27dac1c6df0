-- KORVA_VEN: sales orders and their card payments through the checkout service.

-- Sales orders; SEQUENCIAL_ROMANEIO is the load (romaneio) that ships the order.
CREATE TABLE KORVA_VEN.PEDIDO (
    SEQUENCIAL_PEDIDO     NUMBER(10) PRIMARY KEY,
    NUMERO_PEDIDO         NUMBER(10) NOT NULL,
    CODIGO_EMPRESA        NUMBER(5),
    SEQUENCIAL_ROMANEIO   NUMBER(10),
    ID_ESPECIE_COBRANCA   NUMBER(10),
    DATA_EMISSAO          DATE,
    DATA_ENTREGA          DATE,
    SITUACAO              VARCHAR2(2),
    PERC_PRE_AUTORIZACAO  NUMBER,
    ID_LINK               VARCHAR2(100),
    URL_LINK              VARCHAR2(500),
    ORDER_NUMBER_LINK     VARCHAR2(100),
    CARTAO_SITUACAO       VARCHAR2(1),
    DATA_ALTERACAO        DATE
);

-- Items of a sales order. EXPEDIDO 1: shipped (0 or empty: not); EMBALAGEM 'L': packed by weight. SEQ_CONTA_CORRENTE_ENTRADA:
-- the stock entry (KORVA_VEN.CONTA_CORRENTE_PRODUTO) made when the item was filled from another product's stock.
CREATE TABLE KORVA_VEN.ITEM_PEDIDO (
    SEQUENCIAL_ITEM_PEDIDO      NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO           NUMBER(10) NOT NULL,
    SEQUENCIAL_PRODUTO          NUMBER(10),
    SEQ_CONTA_CORRENTE_ENTRADA  NUMBER(12),
    UNIDADE                     VARCHAR2(6),
    EMBALAGEM                   VARCHAR2(1),
    EXPEDIDO                    NUMBER(1) DEFAULT 0,
    QUANTIDADE                  NUMBER,
    QUANTIDADE_EXPEDIDA         NUMBER,
    QUANTIDADE_PESO             NUMBER,
    PESO_MEDIO_ESTOQUE          NUMBER,
    VALOR_UNITARIO              NUMBER
);

-- Every step of an order's card payment.
CREATE TABLE KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (
    ID_HISTORICO_TRANSACAO_CARTAO  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO              NUMBER(10) NOT NULL,
    OPERACAO                       VARCHAR2(1),
    DATA                           DATE,
    DATA_EVENTO                    DATE,
    VIGENCIA_AUTORIZACAO           DATE,
    VALOR                          NUMBER,
    STATUS                         NUMBER(2),
    BANDEIRA                       VARCHAR2(30),
    CODIGO_AUTORIZACAO             VARCHAR2(30),
    LINK_PREAUTORIZACAO            VARCHAR2(500)
);

CREATE SEQUENCE KORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO START WITH 1 INCREMENT BY 1;

-- Payment links waiting to be sent to the customer (filled by PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO).
CREATE TABLE KORVA_VEN.NOTIFICACAO_LINK_PGTO (
    SEQUENCIAL_PEDIDO  NUMBER(10) NOT NULL,
    URL_LINK           VARCHAR2(500),
    DATA               DATE,
    ENVIADO            VARCHAR2(1) DEFAULT 'N'
);


