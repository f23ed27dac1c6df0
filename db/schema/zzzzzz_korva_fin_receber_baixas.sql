-- Receivable write-offs the title's history reads beside the bank, cheque and invoice write-offs.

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

-- Invoice write-offs waiting in the approval workflow (SITUACAO 'P' pending); once approved they are written as
-- invoice write-offs of the title.
CREATE TABLE IF NOT EXISTS KORVA_GER.RECEBIMENTO_FATURA_WF (
    SEQUENCIAL_TITULO_RECEBER   NUMBER(12),
    DATA                        DATE,
    USUARIO                     VARCHAR2(30),
    DATA_CRIACAO                DATE,
    CODIGO_TIPO_BAIXA           NUMBER(5),
    VALOR_BRUTO                 NUMBER(15,2),
    ACRESCIMO1                  NUMBER(15,2),
    ACRESCIMO2                  NUMBER(15,2),
    DESCONTO1                   NUMBER(15,2),
    DESCONTO2                   NUMBER(15,2),
    VALOR_LIQUIDO               NUMBER(15,2),
    VALOR_COTACAO               NUMBER(15,4),
    NUMERO_COMPROVANTE_RETENCAO VARCHAR2(50),
    DATA_PAGAMENTO              DATE,
    NUMERO_FATURA               VARCHAR2(30),
    OBSERVACAO                  VARCHAR2(4000),
    SITUACAO                    VARCHAR2(1)
);
