-- Delivery receipts: the payment receipt at the receipt's foot (1 = printed), the items' weight and volumes
-- as the receipt shows them, and the traceability of the meat an order carried (slaughter sequence and
-- date per product).
ALTER TABLE KORVA_VEN.PARAMETROS ADD IF NOT EXISTS IMPRIME_RECIBO_PGTO_ENTREGA NUMBER(1);
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD IF NOT EXISTS PESO NUMBER;
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD IF NOT EXISTS VOLUMES NUMBER;
CREATE TABLE IF NOT EXISTS KORVA_VEN.PEDIDO_RASTREABILIDADE (
    SEQUENCIAL_PEDIDO   NUMBER(10) NOT NULL,
    ESPECIE             VARCHAR2(30),
    SEQUENCIAL_ABATE    NUMBER(10),
    DATA_ABATE          DATE,
    QUANTIDADE          NUMBER,
    PRODUTO             VARCHAR2(120),
    PESO                NUMBER,
    VALOR_UNITARIO      NUMBER
);
