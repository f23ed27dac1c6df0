-- The Supplier Pay credit platform: the order's transaction there, the customer analysed by it (credit
-- analysis form 2) with the kind of analysis, the note's cancellation at the platform and the receivables
-- it authorised.
ALTER TABLE KORVA_VEN.PEDIDO ADD IF NOT EXISTS SUPPLIER_CODIGO_TRANSACAO VARCHAR2(60);
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD IF NOT EXISTS SUPPLIER_PAY_DATA_CANCELADA DATE;
ALTER TABLE KORVA_FIN.CLIENTE ADD IF NOT EXISTS FORMA_ANALISE_CREDITO NUMBER(2);
ALTER TABLE KORVA_FIN.CLIENTE ADD IF NOT EXISTS ID_TIPO_ANALISE_CREDITO NUMBER(10);
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD IF NOT EXISTS SUPPLIER_CODIGO_AUTORIZACAO VARCHAR2(60);

-- Kinds of credit analysis. SUPPLIER_ENVIO_NFE_FSDA 1: notes issued in FS-DA contingency are billed at
-- Supplier Pay while still in processing.
CREATE TABLE IF NOT EXISTS KORVA_VEN.TIPO_ANALISE_CREDITO (
    ID_TIPO_ANALISE_CREDITO  NUMBER(10) PRIMARY KEY,
    DESCRICAO                VARCHAR2(60),
    SUPPLIER_ENVIO_NFE_FSDA  NUMBER(1) DEFAULT 0
);

-- Every request made to Supplier Pay for a note: OPERACAO is the package operation (REVALIDAR_PRE_AUTORIZACAO,
-- ENVIAR_FATURAMENTO, SOLICITAR_BOLETOS, CANCELAR_FATURAMENTO), CODIGO_TRANSACAO the order's transaction.
CREATE TABLE KORVA_VEN.SUPPLIER_PAY_SOLICITACAO (
    ID_SUPPLIER_PAY_SOLICITACAO  NUMBER(12) PRIMARY KEY,
    ID_NOTA_FISCAL               NUMBER(12) NOT NULL,
    OPERACAO                     VARCHAR2(30) NOT NULL,
    CODIGO_TRANSACAO             VARCHAR2(60),
    VALOR                        NUMBER,
    DATA                         DATE,
    USUARIO                      VARCHAR2(30)
);

CREATE SEQUENCE KORVA_VEN.SQ_SUPPLIER_PAY_SOLICITACAO START WITH 1 INCREMENT BY 1;

-- EFD item types (the SPED's 00 goods for resale, 04 finished product, ...), and the material's type: a
-- load's item filled from another product's stock is reclassified only when its product's material has one.
CREATE TABLE IF NOT EXISTS KORVA_FIS.TIPO_ITEM_EFD (
    ID_TIPO_ITEM_EFD  NUMBER(10) PRIMARY KEY,
    CODIGO            VARCHAR2(2),
    DESCRICAO         VARCHAR2(60)
);
ALTER TABLE KORVA_MAT.MATERIAL ADD IF NOT EXISTS ID_TIPO_ITEM_EFD NUMBER(10);
