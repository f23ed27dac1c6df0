-- IVA retention receipts: the receipt given to a supplier for the IVA retained on a payment, with the
-- invoices (titles) it covers and the retained amounts as they were when the receipt was issued, and the
-- company's parameters printed on it (the rates retained at the 5 % and 10 % IVA bands and the layout the
-- receipt is printed with).
CREATE TABLE IF NOT EXISTS KORVA_FIS.RELACIONAMENTO_RETENCAO_IVA (
    ID_RELACIONAMENTO_RETENCAO_IVA  NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA                  NUMBER(5) NOT NULL,
    NUMERO_COMPROVANTE              VARCHAR2(20) NOT NULL,
    CODIGO_FORNECEDOR               NUMBER(10) NOT NULL,
    DATA_COMPROVANTE                DATE NOT NULL,
    DATA_PAGAMENTO                  DATE,
    CODIGO_INDICE                   NUMBER(5)
);
CREATE SEQUENCE KORVA_FIS.SQ_RELACIONAMENTO_RETENCAO_IVA START WITH 1000 INCREMENT BY 1;

-- One row per invoice of a receipt: its number as printed, its value before IVA, the IVA it includes and
-- the IVA retained at each band.
CREATE TABLE IF NOT EXISTS KORVA_FIS.TITULO_RETENCAO_IVA (
    ID_RELACIONAMENTO_RETENCAO_IVA  NUMBER(12) NOT NULL,
    SEQUENCIA                       NUMBER(5) NOT NULL,
    NUMERO_TITULO                   VARCHAR2(30) NOT NULL,
    VALOR_TRANSACAO                 NUMBER(15,2) DEFAULT 0 NOT NULL,
    IVA_INCLUIDO                    NUMBER(15,2) DEFAULT 0 NOT NULL,
    RETENCAO_5                      NUMBER(15,2) DEFAULT 0 NOT NULL,
    RETENCAO_10                     NUMBER(15,2) DEFAULT 0 NOT NULL,
    PRIMARY KEY (ID_RELACIONAMENTO_RETENCAO_IVA, SEQUENCIA)
);

CREATE TABLE IF NOT EXISTS KORVA_FIS.PARAMETRO_RETENCAO_IVA (
    CODIGO_EMPRESA          NUMBER(5) PRIMARY KEY,
    PERCENTUAL_RETENCAO_5   NUMBER(5,2),
    PERCENTUAL_RETENCAO_10  NUMBER(5,2),
    ID_LAYOUT_COMPROVANTE   NUMBER(10)
);
