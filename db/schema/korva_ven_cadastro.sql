-- KORVA_VEN: the master data the windows check before using it: entities (customers, suppliers, ranchers,
-- advisors) and order categories, each switched on or off by ATIVA (0: off).


CREATE TABLE IF NOT EXISTS KORVA_VEN.CATEGORIA_PEDIDO (
    SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) PRIMARY KEY,
    DESCRICAO                    VARCHAR2(100),
    ATIVA                        NUMBER(1) DEFAULT 1
);
