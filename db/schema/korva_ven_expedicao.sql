-- KORVA_VEN: order items with the boxes shipped for them, product stock accounts and product
-- compositions, as the product reclassification sent to the integration web API reads them.

-- Boxes shipped for an order item: each keeps its own product, weight and warehouse.
CREATE TABLE IF NOT EXISTS KORVA_VEN.ITEM_PEDIDO_LOTE (
    ID_ITEM_PEDIDO_LOTE     NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ITEM_PEDIDO  NUMBER(12) NOT NULL,
    SEQUENCIAL_PRODUTO      NUMBER(10),
    PESO                    NUMBER,
    CODIGO_ALMOXARIFADO     NUMBER(10)
);

-- Product stock movements.
CREATE TABLE IF NOT EXISTS KORVA_VEN.CONTA_CORRENTE_PRODUTO (
    SEQUENCIAL_CONTA_CORRENTE  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PRODUTO         NUMBER(10)
);

-- Compositions: a product (SEQUENCIAL_PRODUTO) made of QUANTIDADE of another (SEQUENCIAL_PRODUTO_FILHO).
CREATE TABLE IF NOT EXISTS KORVA_VEN.COMPOSICAO (
    SEQUENCIAL_PRODUTO        NUMBER(10) NOT NULL,
    SEQUENCIAL_PRODUTO_FILHO  NUMBER(10) NOT NULL,
    QUANTIDADE                NUMBER,
    PRIMARY KEY (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO)
);
