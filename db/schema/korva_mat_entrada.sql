-- KORVA_MAT: incoming notes and their items, as the product reclassification sent to the integration
-- web API reads them.

CREATE TABLE IF NOT EXISTS KORVA_MAT.NOTA_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA  NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA           NUMBER(5),
    DATA_ENTRADA             DATE
);

-- Items of a note: a material received into a warehouse. The product received is the product of that
-- material (KORVA_VEN.PRODUTO.CODIGO_MATERIAL).
CREATE TABLE IF NOT EXISTS KORVA_MAT.ITEM_ENTRADA (
    SEQUENCIAL_ITEM_ENTRADA  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA  NUMBER(12) NOT NULL,
    CODIGO_MATERIAL          NUMBER(10),
    CODIGO_ALMOXARIFADO      NUMBER(10),
    QUANTIDADE               NUMBER,
    PESO                     NUMBER
);
