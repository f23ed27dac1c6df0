-- KORVA_PCP: production planning. Production orders and the lots they produce, as the product
-- reclassification sent to the integration web API reads them.

-- Production orders. OPERACAO 'C': an order of reclassification, which turns its product
-- (SEQUENCIAL_PRODUTO) into the products of its lots; the order works in one warehouse.
CREATE TABLE IF NOT EXISTS KORVA_PCP.TABELA_PCP (
    ID_TABELA_PCP        NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA       NUMBER(5),
    SEQUENCIAL_PRODUTO   NUMBER(10),
    CODIGO_ALMOXARIFADO  NUMBER(10),
    OPERACAO             VARCHAR2(1),
    DATA_CRIACAO         DATE
);

-- Lots (boxes) produced by an order, each of one product and weight.
CREATE TABLE IF NOT EXISTS KORVA_PCP.LOTE_ENTRADA (
    ID_LOTE_ENTRADA     NUMBER(12) PRIMARY KEY,
    ID_TABELA_PCP       NUMBER(12),
    SEQUENCIAL_PRODUTO  NUMBER(10),
    PESO                NUMBER
);
