-- The NF-e text of the component console: livestock transit guides, the drawback of an exported item's
-- container product and the monophasic IBS/CBS of an item.

-- A company that writes the livestock transit guide into its notes, and whether its guides are typed per
-- slaughter lot (1) or per cattle receipt (0).
ALTER TABLE KORVA_PEC.PARAMETROS ADD IF NOT EXISTS ENVIA_GTA_XML NUMBER(1);
ALTER TABLE KORVA_PEC.PARAMETROS ADD IF NOT EXISTS CADASTRAR_GTA_LOTE_ABATE NUMBER(1);

-- A fiscal classification of live animals: a note carrying it travels with a transit guide.
ALTER TABLE KORVA_FIS.CLASSIFICACAO_FISCAL ADD IF NOT EXISTS ANIMAL_VIVO NUMBER(1);

-- The livestock transit guides of a purchase order's cattle: each tied to the receipt it came with, or to
-- the slaughter lot it was typed for.
CREATE TABLE IF NOT EXISTS KORVA_PEC.GTA (
    ID_GTA               NUMBER(12) PRIMARY KEY,
    ID_RECEBIMENTO_GADO  NUMBER(12),
    ID_LOTE_ABATE        NUMBER(12),
    UF                   VARCHAR2(2),
    SERIE                VARCHAR2(9),
    NUMERO_GTA           VARCHAR2(20)
);

-- The guide typed on a note itself (outgoing or incoming).
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD IF NOT EXISTS GTA_UF VARCHAR2(2);
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD IF NOT EXISTS GTA_SERIE VARCHAR2(9);
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD IF NOT EXISTS GTA_NUMERO NUMBER(10);
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD IF NOT EXISTS GTA_UF VARCHAR2(2);
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD IF NOT EXISTS GTA_SERIE VARCHAR2(9);
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD IF NOT EXISTS GTA_NUMERO NUMBER(10);

-- The order item an outgoing note's item ships.
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD IF NOT EXISTS SEQUENCIAL_ITEM_PEDIDO NUMBER(12);

-- The products an export order item loads into containers, with the drawback act they are exported under
-- and, for goods bought for export, the export registration, the purchase note's key and the quantity.
CREATE TABLE IF NOT EXISTS KORVA_VEN.PRODUTO_CONTAINER (
    ID_PRODUTO_CONTAINER    NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ITEM_PEDIDO  NUMBER(12) NOT NULL,
    NUMERO_CONTAINER        VARCHAR2(20),
    NUMERO_DRAWNBACK        VARCHAR2(20),
    NUMERO_RE               VARCHAR2(12),
    CHAVE_ACESSO_ENTRADA    VARCHAR2(44),
    QUANTIDADE              NUMBER
);

-- An item taxed once at the source (IBS/CBS situation 620): the quantity taxed, the ad rem rates and the
-- values, as texts in the layout's format like the item's other tax columns.
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD IF NOT EXISTS QTD_BC_MONO VARCHAR2(20);
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD IF NOT EXISTS ADREM_IBS VARCHAR2(10);
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD IF NOT EXISTS ADREM_CBS VARCHAR2(10);
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD IF NOT EXISTS VALOR_IBS_MONO VARCHAR2(20);
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD IF NOT EXISTS VALOR_CBS_MONO VARCHAR2(20);
