-- Products sent in boxes: how many units a box holds, and the product's bar codes by standard ('13', '14')
-- registered per company.
ALTER TABLE KORVA_VEN.PRODUTO ADD IF NOT EXISTS QUANTIDADE_EMBALAGEM NUMBER(12,4);
CREATE TABLE IF NOT EXISTS KORVA_VEN.PRODUTO_EAN (
    SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL,
    CODIGO_EMPRESA      NUMBER(10) NOT NULL,
    PADRAO              VARCHAR2(2) NOT NULL,
    CODIGO_EAN          VARCHAR2(14) NOT NULL
);
