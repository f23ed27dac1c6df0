-- KORVA_FIS and neighbours: what the note windows read while they tax an item. Tax situations, natures of
-- operation and their ST/DIEF operations, fiscal classifications, products and materials with their fuel
-- data, monophasic fuel taxation, states and their regions, customers' states, the taxpayer-registry
-- switches of the sales parameters, and the consumption-tax reform (IBS/CBS): its situations, its tax
-- classifications with their reductions, the rates by period and place and the rules that give an item
-- its classification and deferral.

-- ICMS (and other) tax situations. TRIBUTACAO_MONOFASICA 1: a situation of monophasic fuel taxation;
-- DIFERIMENTO 1: the situation allows a deferral percentage.
CREATE TABLE KORVA_FIS.SITUACAO_TRIBUTARIA (
    CODIGO_SITUACAO_TRIBUTARIA  VARCHAR2(3) PRIMARY KEY,
    DESCRICAO                   VARCHAR2(200),
    TRIBUTACAO_MONOFASICA       NUMBER(1),
    DIFERIMENTO                 NUMBER(1)
);

-- Natures of operation by kind ('DE' entries, 'DS' exits, ...): the ST/DIEF operation with and without
-- tax substitution.
CREATE TABLE KORVA_MAT.NATUREZA_OPERACAO (
    CODIGO_NATUREZA_OPERACAO  NUMBER(10) NOT NULL,
    TIPO_NATUREZA             VARCHAR2(2) NOT NULL,
    DESCRICAO                 VARCHAR2(200),
    OPERACAO_ST_DIEF          VARCHAR2(10),
    OPERACAO_ST_DIEF_SEM      VARCHAR2(10),
    PRIMARY KEY (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA)
);

CREATE TABLE KORVA_FIS.CLASSIFICACAO_FISCAL (
    ID_CLASSIFICACAO_FISCAL  NUMBER(10) PRIMARY KEY,
    CODIGO_NCM               VARCHAR2(10),
    DESCRICAO                VARCHAR2(200),
    UNIDADE_TRIBUTAVEL       VARCHAR2(6)
);

-- Materials. TIPO 'P': a material sold as a product (its fuel data are the product's).
CREATE TABLE KORVA_MAT.MATERIAL (
    CODIGO_MATERIAL     NUMBER(10) PRIMARY KEY,
    DESCRICAO           VARCHAR2(200),
    TIPO                VARCHAR2(1),
    UNIDADE_MEDIDA      VARCHAR2(6),
    CODIGO_PRODUTO_ANP  VARCHAR2(9),
    INDICE_MISTURA      NUMBER
);

-- Products of the sales side; a product made of a material in a unit of measure (UNIDADE_PESO: the unit its
-- weight is given in, when not that one). APURACAO_QUANTIDADE_EXPEDIDA above 0: the product is counted by the
-- boxes shipped.
CREATE TABLE KORVA_VEN.PRODUTO (
    SEQUENCIAL_PRODUTO       NUMBER(10) PRIMARY KEY,
    CODIGO_PRODUTO           VARCHAR2(20) NOT NULL,
    DESCRICAO                VARCHAR2(200),
    CODIGO_MATERIAL          NUMBER(10),
    UNIDADE_MEDIDA           VARCHAR2(6),
    ID_CLASSIFICACAO_FISCAL  NUMBER(10),
    CODIGO_PRODUTO_ANP       VARCHAR2(9),
    INDICE_MISTURA           NUMBER,
    APURACAO_QUANTIDADE_EXPEDIDA  NUMBER(2),
    UNIDADE_PESO             VARCHAR2(6),
    PESO_LIQUIDO             NUMBER
);

-- Ad-rem ICMS of monophasic fuels by ANP product code and validity (a missing bound is open).
CREATE TABLE KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (
    ID_COMBUSTIVEL_TRIB  NUMBER(10) PRIMARY KEY,
    CODIGO_PRODUTO_ANP   VARCHAR2(9) NOT NULL,
    ADREM_ICMS           NUMBER,
    INICIO_VIGENCIA      DATE,
    FIM_VIGENCIA         DATE
);

-- Customers. CONTRIBUINTE_ICMS 'N': not an ICMS taxpayer (buys for its own use).
CREATE TABLE IF NOT EXISTS KORVA_FIN.CLIENTE (
    CODIGO_CLIENTE     NUMBER(10) PRIMARY KEY,
    NOME               VARCHAR2(100),
    UF                 VARCHAR2(2),
    CONTRIBUINTE_ICMS  VARCHAR2(1),
    ID_ENTIDADE        NUMBER(10)
);

CREATE TABLE KORVA_MAT.ESTADO (
    UF                VARCHAR2(2) PRIMARY KEY,
    NOME              VARCHAR2(60),
    CODIGO_REGIAO_UF  VARCHAR2(2)
);

-- Sales parameters per company: when the tax authority's taxpayer registry is consulted (1 = yes).
CREATE TABLE IF NOT EXISTS KORVA_VEN.PARAMETROS (
    CODIGO_EMPRESA                  NUMBER(5) PRIMARY KEY,
    CONSULTAR_SEFAZ_CADASTRO        NUMBER(1),
    CONSULTAR_SEFAZ_PEDIDO          NUMBER(1),
    CONSULTAR_SEFAZ_ROMANEIO        NUMBER(1),
    CONSULTAR_SEFAZ_EXPEDICAO       NUMBER(1),
    CONSULTAR_SEFAZ_FAT_SAIDA       NUMBER(1),
    CONSULTAR_SEFAZ_OC_ORIGINACAO   NUMBER(1),
    CONSULTAR_SEFAZ_FAT_ORIGINACAO  NUMBER(1)
);

-- Consumption-tax reform. IBS/CBS tax situations (the e-invoice's CST of IBS/CBS).
CREATE TABLE KORVA_FIS.SITUACAO_TRIBUTARIA_IBSCBS (
    CODIGO_SIT_TRIBUTARIA_IBSCBS  NUMBER(3) PRIMARY KEY,
    DESCRICAO                     VARCHAR2(200) NOT NULL,
    APLICACAO                     NUMBER(1),
    TRIBUTACAO_MONOFASICA         NUMBER(1)
);

-- Tax classifications (cClassTrib) with the rate reductions (percent of the rate) they grant.
CREATE TABLE KORVA_FIS.CCLASSTRIB (
    ID_CCLASSTRIB                 NUMBER(10) PRIMARY KEY,
    CCLASS_TRIB                   VARCHAR2(6) NOT NULL,
    NOME_CCLASS_TRIB              VARCHAR2(300),
    CODIGO_SIT_TRIBUTARIA_IBSCBS  NUMBER(3) NOT NULL,
    PERC_REDUCAO_IBS              NUMBER DEFAULT 0,
    PERC_REDUCAO_CBS              NUMBER DEFAULT 0
);

-- Rates (percent) by period; UF and ID_CIDADE empty apply everywhere, the most specific row wins.
CREATE TABLE KORVA_FIS.ALIQUOTA_IBS_CBS (
    ID_ALIQUOTA_IBS_CBS  NUMBER(10) PRIMARY KEY,
    INICIO_VIGENCIA      DATE NOT NULL,
    FIM_VIGENCIA         DATE,
    UF                   VARCHAR2(2),
    ID_CIDADE            NUMBER(10),
    ALIQUOTA_IBS_UF      NUMBER NOT NULL,
    ALIQUOTA_IBS_MUN     NUMBER NOT NULL,
    ALIQUOTA_CBS         NUMBER NOT NULL
);

-- Which classification and deferral (percent of the tax) an item takes. Empty criteria match any item;
-- the most specific rule in force wins (classification, then activity, state, document model, return).
CREATE TABLE KORVA_FIS.REGRA_IBS_CBS (
    ID_REGRA_IBS_CBS          NUMBER(10) PRIMARY KEY,
    INICIO_VIGENCIA           DATE NOT NULL,
    FIM_VIGENCIA              DATE,
    ID_CLASSIFICACAO_FISCAL   NUMBER(10),
    ID_CNAE                   NUMBER(10),
    UF_DESTINO                VARCHAR2(2),
    MODELO_DOCUMENTO          VARCHAR2(2),
    ITEM_DEVOLUCAO            NUMBER(1),
    ID_CCLASSTRIB             NUMBER(10) NOT NULL,
    PERC_DIFERIMENTO_IBS_UF   NUMBER DEFAULT 0,
    PERC_DIFERIMENTO_IBS_MUN  NUMBER DEFAULT 0,
    PERC_DIFERIMENTO_CBS      NUMBER DEFAULT 0
);
