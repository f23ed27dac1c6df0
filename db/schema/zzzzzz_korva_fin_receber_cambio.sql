-- Foreign-currency receivables settled through exchange contracts. Each movement converts part of a contract
-- at its rate and settles the title's invoice write-offs; the write-off history sums the movements of a title
-- that has invoice write-offs.
CREATE TABLE IF NOT EXISTS KORVA_FIN.MOVIMENTO_CONTRATO_CAMBIO (
    ID_MOVIMENTO_CONTRATO_CAMBIO  NUMBER(12) PRIMARY KEY,
    ID_CONTRATO_CAMBIO            NUMBER(12),
    SEQUENCIAL_TITULO_RECEBER     NUMBER(12),
    DATA                          DATE,
    VALOR                         NUMBER(15,2),
    TAXA_CONVERSAO                NUMBER(15,6)
);
CREATE SEQUENCE KORVA_FIN.SQ_MOVIMENTO_CONTRATO_CAMBIO START WITH 1 INCREMENT BY 1;

-- The financial product a bank bordero was negotiated under.
ALTER TABLE KORVA_FIN.BORDERO ADD IF NOT EXISTS ID_PRODUTO_FINANCEIRO NUMBER(10);
