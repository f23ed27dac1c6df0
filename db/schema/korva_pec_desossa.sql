-- KORVA_PEC: deboning weighings, as the product reclassification sent to the integration web API
-- reads them.

-- One weighing of a product put into the deboning of a production order (KORVA_PCP.TABELA_PCP).
CREATE TABLE IF NOT EXISTS KORVA_PEC.PESAGEM_DESOSSA (
    ID_PESAGEM_DESOSSA  NUMBER(12) PRIMARY KEY,
    ID_TABELA_PCP       NUMBER(12),
    SEQUENCIAL_PRODUTO  NUMBER(10),
    PESO                NUMBER
);
