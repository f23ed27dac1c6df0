-- KORVA_PDV: points of sale and their NFC-e.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Validity of the technical notes of the layout: the date from which a version applies, per company, model
-- and environment letter (empty = any).
CREATE TABLE KORVA_PDV.NOTA_TECNICA_VIGENCIA (
    CODIGO_NOTA_TECNICA VARCHAR2(20) NOT NULL,
    CODIGO_EMPRESA      NUMBER(4),
    MODELO_DOCUMENTO    VARCHAR2(2),
    VERSAO              NUMBER(6,2),
    AMBIENTE            VARCHAR2(1),
    DATA_VIGENCIA       DATE NOT NULL
);

-- KORVA_PDV: points of sale, their coupons (items, receipts, card operations) and the SAT settings.
-- Coupon situations: D typing, P processing, A authorised, G denied, C cancelled, B not transmitted, I read only.
CREATE TABLE KORVA_PDV.EMPRESA (
    CODIGO_EMPRESA NUMBER(5) PRIMARY KEY,
    NOME           VARCHAR2(100),
    CGC            VARCHAR2(20)
);

-- A company's point-of-sale parameters: SAT, software house and document manager connection.
CREATE TABLE KORVA_PDV.PARAMETROS (
    CODIGO_EMPRESA              NUMBER(5) PRIMARY KEY,
    SAT_DELIMITADOR             VARCHAR2(5),
    CNPJ_SOFTWARE_HOUSE         VARCHAR2(20),
    -- KORVA_PDV for the NFC-e and CF-e SAT work of the document-manager console: manager connection of the
    -- company, print form and emission type of each point of sale, the coupon's send, log and cancellation
    -- columns, cash closings, the emission-type log and the batch sequences.
    EDOC_USUARIO                VARCHAR2(60),
    EDOC_HOST                   VARCHAR2(100),
    EDOC_PORTA                  VARCHAR2(10),
    EDOC_GRUPO                  VARCHAR2(60),
    EDOC_SENHA                  VARCHAR2(60),
    EDOC_DELIMITADOR            VARCHAR2(5),
    EDOC_SERIE_SCAN             VARCHAR2(5),
    EDOC_MOTIVOS_CONTINGENCIA   VARCHAR2(2000),
    VERSAO_XML_NFCE             VARCHAR2(10),
    VERSAO_XML                  VARCHAR2(10),
    IMPRESSORAS_EDOC            VARCHAR2(2000),
    IDENTIFICACAO_AMBIENTE_NFCE NUMBER(1),
    -- The coupon text: company data of the emitter group, card receipts and the order category's intermediary.
    CRT                         NUMBER(1),
    CODIGO_MUNICIPIO_IBGE       NUMBER(7),
    RESP_TEC_CNPJ               VARCHAR2(20),
    RESP_TEC_CONTATO            VARCHAR2(60),
    RESP_TEC_EMAIL              VARCHAR2(60),
    RESP_TEC_FONE               VARCHAR2(20)
);

-- FORMA_IMPRESSAO "E": the manager prints on NFCE_IMPRESSORA; other values print a PDF here.
CREATE TABLE KORVA_PDV.PDV (
    SEQUENCIAL_PDV            NUMBER(5) PRIMARY KEY,
    CODIGO_EMPRESA            NUMBER(5),
    DESCRICAO                 VARCHAR2(60),
    NFCE_IMPRESSORA           VARCHAR2(100),
    SAT_SERIE                 VARCHAR2(20),
    SAT_PORTA                 VARCHAR2(10),
    SAT_IP                    VARCHAR2(100),
    SAT_VERSAO                VARCHAR2(10),
    SAT_SIGN_AC               VARCHAR2(400),
    FORMA_IMPRESSAO           VARCHAR2(1),
    SERIE_NOTA                VARCHAR2(5),
    CONTINGENCIA_FORMA        VARCHAR2(20),
    TIPO_EMISSAO_CONTINGENCIA NUMBER(1),
    TIPO_EMISSAO              VARCHAR2(2),
    CONTINGENCIA_DATA         DATE,
    CONTINGENCIA_MOTIVO       VARCHAR2(256),
    ATIVO                     NUMBER(1),
    MODO_INTEGRACAO           VARCHAR2(10)
);

-- Payment forms of the point of sale with the tax authority's payment code ("01" cash).
CREATE TABLE KORVA_PDV.FORMA_PAGAMENTO (
    CODIGO_FORMA_PAGAMENTO    NUMBER(5) PRIMARY KEY,
    DESCRICAO                 VARCHAR2(60),
    CODIGO_SEFAZ              VARCHAR2(2),
    ATIVO                     NUMBER(1),
    DESC_MEIO_PAGAMENTO_SEFAZ VARCHAR2(60)
);

-- Point-of-sale coupons: number, key, state, consumer and values.
CREATE TABLE KORVA_PDV.CUPOM (
    ID_CUPOM                      NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PDV                NUMBER(5) NOT NULL,
    CODIGO_EMPRESA                NUMBER(5),
    NUMERO_CUPOM                  NUMBER(9),
    CHAVE_ACESSO                  VARCHAR2(50),
    SITUACAO                      VARCHAR2(1),
    CRIACAO_USER                  VARCHAR2(30),
    TIPO_EMISSAO_NFCE             NUMBER(1),
    CPF                           VARCHAR2(14),
    NOME_CLIENTE                  VARCHAR2(100),
    CODIGO_CLIENTE                NUMBER(10),
    ID_PROPRIEDADE_RURAL          NUMBER(10),
    VALOR_TOTAL                   NUMBER,
    VALOR_DESCONTO                NUMBER,
    VALOR_ACRESCIMO               NUMBER,
    VALOR_TROCO                   NUMBER,
    VALOR_TRIBUTOS                NUMBER,
    VALOR_TRIBUTOS_APROX          NUMBER,
    NUMERO_DOCUMENTO              VARCHAR2(20),
    SERIE_NFE                     VARCHAR2(20),
    DATA_AUTORIZACAO              DATE,
    TXT2                          CLOB,
    SERIE                         VARCHAR2(5),
    ID_TRANSMITIDO                NUMBER(12),
    DATA_EMISSAO                  DATE,
    CRIACAO_DATA                  DATE,
    NUMERO_PROTOCOLO              VARCHAR2(30),
    XML_SEFAZ                     CLOB,
    RETORNO_SEFAZ                 CLOB,
    LOG_OPERACAO_VENDA            CLOB,
    LOG_OPERACAO_ENVIO            VARCHAR2(4000),
    EMAIL                         VARCHAR2(200),
    SITUACAO_CUPOM_IGNORADO       VARCHAR2(1),
    CANCELAMENTO_DATA             DATE,
    CANCELAMENTO_MOTIVO           VARCHAR2(256),
    CANCELAMENTO_USER             VARCHAR2(30),
    CANCELAMENTO_PROTOCOLO        VARCHAR2(30),
    SITUACAO_WS_OFFLINE           VARCHAR2(1),
    RESOLVER_CONTINGENCIA_OFFLINE NUMBER(1),
    OBSERVACOES                   VARCHAR2(2000),
    SEQUENCIAL_CATEGORIA_PEDIDO   NUMBER(10),
    ID_MODELO_DOCUMENTO_EFD       NUMBER(10),
    DATA_VENDA_PRESENCA           NUMBER(1),
    SENHA_CHAVE_ACESSO            NUMBER(8),
    -- What the coupon's document text reads besides the sale itself: the kind a coupon is issued as, the
    -- consumer's state registration, the description of a payment means "99", the card networks and the
    -- operators' entities, and per item the bar codes, the ICMS benefit code and exemption, ICMS ST and IPI.
    TIPO_NOTA                     VARCHAR2(5),
    INSCRICAO_ESTADUAL            VARCHAR2(20),
    DESC_MEIO_PAGAMENTO_SEFAZ     VARCHAR2(60),
    -- The referenced fiscal coupon: the coupon's net value and the document model of a note issued in its place.
    VALOR_LIQUIDO                 NUMBER
);

-- The items of a coupon with their taxes.
CREATE TABLE KORVA_PDV.CUPOM_ITEM (
    ID_CUPOM_ITEM               NUMBER(12) PRIMARY KEY,
    ID_CUPOM                    NUMBER(12) NOT NULL,
    CODIGO_PRODUTO              VARCHAR2(20),
    DESCRICAO                   VARCHAR2(120),
    NCM                         VARCHAR2(10),
    CEST                        VARCHAR2(10),
    CFOP                        VARCHAR2(4),
    UNIDADE                     VARCHAR2(6),
    QUANTIDADE                  NUMBER,
    VALOR_UNITARIO              NUMBER,
    VALOR_DESCONTO              NUMBER,
    VALOR_ACRESCIMO             NUMBER,
    VALOR_TRIBUTOS              NUMBER,
    ORIGEM                      VARCHAR2(1),
    CST_ICMS                    VARCHAR2(3),
    ALIQUOTA_ICMS               NUMBER,
    CST_PIS                     VARCHAR2(2),
    BASE_PIS                    NUMBER,
    ALIQUOTA_PIS                NUMBER,
    VALOR_PIS                   NUMBER,
    CST_COFINS                  VARCHAR2(2),
    BASE_COFINS                 NUMBER,
    ALIQUOTA_COFINS             NUMBER,
    VALOR_COFINS                NUMBER,
    SEQUENCIAL_INS              NUMBER(12),
    CODIGO_BARRAS               VARCHAR2(14),
    CODIGO_BARRAS_INTERNO       VARCHAR2(30),
    CODIGO_BENEFICIO_ICMS       VARCHAR2(10),
    VALOR_DESONERACAO_BENEFICIO NUMBER,
    MOTIVO_DESONERACAO          VARCHAR2(2),
    BASE_ICMS_ST                NUMBER,
    ALIQUOTA_ICMS_ST            NUMBER,
    VALOR_ICMS_ST               NUMBER,
    CST_IPI                     VARCHAR2(2),
    ALIQUOTA_IPI                NUMBER,
    VALOR_IPI                   NUMBER,
    VALOR_TRIBUTOS_APROX        NUMBER
);

-- ORIGEM "T" card through TEF, "M" (or none) manual.
CREATE TABLE KORVA_PDV.CUPOM_RECEBIMENTO (
    ID_CUPOM_RECEBIMENTO   NUMBER(12) PRIMARY KEY,
    ID_CUPOM               NUMBER(12) NOT NULL,
    CODIGO_FORMA_PAGAMENTO NUMBER(5),
    ORIGEM                 VARCHAR2(1),
    VALOR                  NUMBER,
    RECEBIMENTO_ENVIADO    NUMBER(1),
    TIPO_PAGAMENTO         NUMBER(1),
    NOME_ADMINISTRADORA    VARCHAR2(60),
    PROTOCOLO_AUTORIZACAO  VARCHAR2(40),
    ID_OPERADORA_CARTAO    NUMBER(10),
    ID_REDE_CARTAO         NUMBER(10)
);

-- Card operations of a receipt: TIPO_OPERACAO "CRT" sale, "CNC" cancellation.
CREATE TABLE KORVA_PDV.CUPOM_TEF (
    ID_CUPOM_RECEBIMENTO NUMBER(12) NOT NULL,
    TIPO_OPERACAO        VARCHAR2(3)
);

-- Sale parameters of the company: NF-e series of a coupon sent as NF-e.
CREATE TABLE KORVA_PDV.PARAMETROS_VENDA (
    CODIGO_EMPRESA NUMBER(5) PRIMARY KEY,
    SERIE          VARCHAR2(5)
);

-- The daily cash closings of a point of sale: its coupons are frozen from then on.
CREATE TABLE KORVA_PDV.FECHAMENTO (
    ID_FECHAMENTO   NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PDV  NUMBER(5) NOT NULL,
    DATA_FECHAMENTO DATE NOT NULL
);

-- The EFD's document models as the point of sale reads them.
CREATE TABLE KORVA_PDV.MODELO_DOCUMENTO_EFD (
    ID_MODELO_DOCUMENTO_EFD NUMBER(10) PRIMARY KEY,
    CODIGO                  VARCHAR2(5),
    DESCRICAO               VARCHAR2(100)
);

-- One row per point of sale and emission-type change.
CREATE TABLE KORVA_PDV.PDV_LOG_TIPO_EMISSAO (
    ID_PDV_LOG_TIPO_EMISSAO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PDV          NUMBER(5),
    DATA                    DATE,
    MOTIVO                  VARCHAR2(256),
    TIPO_EMISSAO            VARCHAR2(2),
    USUARIO                 VARCHAR2(30),
    ID_USUARIO              NUMBER(10),
    CONTINGENCIA_FORMA      VARCHAR2(20)
);

-- Card operators with the CNPJ of their payment institution.
CREATE TABLE KORVA_PDV.OPERADORA_CARTAO (
    ID_OPERADORA_CARTAO NUMBER(10) PRIMARY KEY,
    DESCRICAO           VARCHAR2(60),
    CNPJ                VARCHAR2(20),
    ID_ENTIDADE         NUMBER(10),
    ID_REDE_CARTAO      NUMBER(10)
);

-- Order categories as the point of sale reads them: the intermediary and profile.
CREATE TABLE KORVA_PDV.CATEGORIA_PEDIDO (
    SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10) PRIMARY KEY,
    DESCRICAO                   VARCHAR2(60),
    UTILIZA_INTERMEDIADOR       NUMBER(1),
    CNPJ_INTERMEDIADOR          VARCHAR2(20),
    IDENTIFICACAO_PERFIL        VARCHAR2(60)
);

-- A card network; its entity is the CNPJ of the payment when none of its operators names one.
CREATE TABLE KORVA_PDV.REDE_CARTAO (
    ID_REDE_CARTAO NUMBER(10) PRIMARY KEY,
    DESCRICAO      VARCHAR2(60),
    ID_ENTIDADE    NUMBER(10)
);

-- The companies with point-of-sale parameters.
CREATE TABLE KORVA_PDV.PARAMETRO_EMPRESA (
    CODIGO_EMPRESA NUMBER(5) PRIMARY KEY
);

-- Sequences.

CREATE SEQUENCE KORVA_PDV.SQ_NUMERO_LOTE_NFCE START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PDV.SQ_NUMERO_LOTE_NFE START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PDV.SQ_PDV_LOG_TIPO_EMISSAO START WITH 1 INCREMENT BY 1;
