-- KORVA_NFE: electronic documents: the NF-e, NFS-e and NFC-e records, the document manager and its console.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- A company's e-document parameters: messenger, emission form, certificate, logo and service settings.
CREATE TABLE KORVA_NFE.PARAMETROS (
    CODIGO_EMPRESA             NUMBER(5) PRIMARY KEY,
    MENSAGEIRO                 VARCHAR2(1),
    FORMA_EMISSAO              NUMBER(1) DEFAULT 1,
    CAMINHO_CERTIFICADO        VARCHAR2(300),
    SENHA_CERTIFICADO          VARCHAR2(100),
    TIPO_CERTIFICADO           VARCHAR2(10),
    ARQUIVO_LOGO               VARCHAR2(300),
    ARQUIVO_SERVIDORES_HOM     VARCHAR2(300),
    ARQUIVO_SERVIDORES_PROD    VARCHAR2(300),
    DIRETORIO_ESQUEMAS         VARCHAR2(300),
    DIRETORIO_TEMPLATES        VARCHAR2(300),
    DIRETORIO_LOG              VARCHAR2(300),
    DIRETORIO_XML_DEST         VARCHAR2(300),
    ARQUIVO_RTM                VARCHAR2(300),
    IDENTIFICACAO_AMBIENTE_NFE NUMBER(1),
    EDOC_HOST                  VARCHAR2(100),
    EDOC_PORTA                 VARCHAR2(10),
    EDOC_GRUPO                 VARCHAR2(60),
    EDOC_USUARIO               VARCHAR2(60),
    EDOC_SENHA                 VARCHAR2(100),
    EDOC_DELIMITADOR           VARCHAR2(5),
    EDOC_SERIE_SCAN            VARCHAR2(5),
    EDOC_MOTIVOS_CONTINGENCIA  VARCHAR2(500),
    IMPRESSORAS_EDOC           VARCHAR2(1000),
    XML_HOST                   VARCHAR2(100),
    XML_PORTA                  VARCHAR2(10),
    XML_GRUPO                  VARCHAR2(60),
    XML_USUARIO                VARCHAR2(60),
    XML_SENHA                  VARCHAR2(100),
    SERVIDOR_SMTP              VARCHAR2(100),
    PORTA_SMTP                 NUMBER(5),
    EMAIL_REMETENTE            VARCHAR2(200),
    USUARIO_AUT_SMTP           VARCHAR2(200),
    SENHA_EMAIL                VARCHAR2(100),
    -- document manager over HTTP or HTTPS ("http" when empty), layout versions, technician, EPEC control
    EDOC_PROTOCOLO             VARCHAR2(5),
    VERSAO_CTE_MODAL           VARCHAR2(10),
    QTD_DIAS_NOTIFICACAO       NUMBER(4),
    ID_CSRT_RESP_TECNICO       VARCHAR2(2),
    ENVIA_HASH_RESP_TECNICO    NUMBER(1),
    ATIVA_CONTROLE_EPEC        NUMBER(1),
    CONTROLE_EPEC_INTERVALO    NUMBER(6),
    VERSAO_XML                 VARCHAR2(10),
    VERSAO_PROCEDIMENTO        VARCHAR2(20),
    FUSO_HORARIO               VARCHAR2(6),
    -- The issuer of previous documents found by its tax number, and the technical responsible of the
    -- company's e-documents.
    CNPJ_RESP_TECNICO          VARCHAR2(14),
    NOME_RESP_TECNICO          VARCHAR2(60),
    EMAIL_RESP_TECNICO         VARCHAR2(60),
    FONE_RESP_TECNICO          VARCHAR2(14)
);

-- NF-e records: company, origin, kind, series, number, parties, values, taxes, state and protocol.
CREATE TABLE KORVA_NFE.NOTA_FISCAL (
    ID_NOTA_FISCAL               NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA               NUMBER(5),
    SEQUENCIAL_NOTA              NUMBER(12),
    ORIGEM                       VARCHAR2(3),
    TIPO_DOCUMENTO               NUMBER(1),
    ESPECIE                      VARCHAR2(10),
    SERIE                        VARCHAR2(5),
    NUMERO_DOCUMENTO             NUMBER(9),
    CHAVE_ACESSO                 VARCHAR2(44),
    DATA_EMISSAO                 DATE,
    DATA_SAIDA_ENTRADA           DATE,
    ID_ENTIDADE_DEST             NUMBER(10),
    VALOR_TOTAL                  NUMBER(15,2),
    PESO_BRUTO                   NUMBER(15,3),
    CATEGORIA                    VARCHAR2(30),
    SITUACAO                     VARCHAR2(1),
    FORMA_EMISSAO                NUMBER(1),
    UF                           VARCHAR2(2),
    ID_MODELO_DOCUMENTO_EFD      NUMBER(10),
    RECIBO                       VARCHAR2(20),
    NUMERO_PROTOCOLO             VARCHAR2(20),
    DATA_AUTORIZACAO             DATE,
    PROTOCOLO_CANCELAMENTO       VARCHAR2(20),
    DATA_CANCELAMENTO            DATE,
    JUSTIFICATIVA_CANCELAMENTO   VARCHAR2(255),
    MOTIVO_CANCELAMENTO          VARCHAR2(1),
    REIMPRIME_NOTA               NUMBER(1),
    ID_RECEPCAO_FISICA           NUMBER(12),
    SEQUENCIA_PEDIDO_DESTINO     NUMBER(12),
    ARQUIVO_NFE                  CLOB,
    USUARIO_CRIACAO              VARCHAR2(30),
    DATA_CRIACAO                 DATE,
    USUARIO_CANCELAMENTO         VARCHAR2(30),
    USUARIO_TRANSMISSAO          VARCHAR2(30),
    XML_CANCELAMENTO             CLOB,
    -- The NF-e text: addressee, transport, totals and additional data as written on the note (amounts
    -- as texts with ".").
    NATUREZA_OPERACAO            VARCHAR2(60),
    FINALIDADE_EMISSAO           NUMBER(1),
    FORMA_PAGAMENTO              NUMBER(1),
    SENHA_CHAVE_ACESSO           VARCHAR2(8),
    TIPO_PESSOA                  VARCHAR2(1),
    CODIGO_CLIENTE               NUMBER(10),
    UTILIZA_INTERMEDIADOR        NUMBER(1),
    VISUALIZAR                   NUMBER(1) DEFAULT 1,
    DESCRICAO_SITUACAO           VARCHAR2(100),
    CODIGO_RETORNO               VARCHAR2(5),
    MOTIVO_RETORNO               VARCHAR2(4000),
    NUMERO_LOTE                  NUMBER(15),
    ARQUIVO_TX2                  CLOB,
    DEST_CODIGO_MUNICIPIO        VARCHAR2(7),
    DEST_CODIGO_PAIS             VARCHAR2(4),
    DEST_PAIS                    VARCHAR2(60),
    DEST_INDICADOR_IE            NUMBER(1),
    DEST_ISUF                    VARCHAR2(9),
    MODALIDADE_FRETE             NUMBER(1),
    TRANSP_ESTRANGEIRA           NUMBER(1),
    PLACA                        VARCHAR2(8),
    UF_PLACA                     VARCHAR2(2),
    RNTC                         VARCHAR2(20),
    NUMERO_ROMANEIO              NUMBER(10),
    QTD_VOLUMES                  NUMBER(15),
    ESPECIE_VOLUMES              VARCHAR2(60),
    MARCA_VOLUMES                VARCHAR2(60),
    VALOR_SERVICO_TRANSP         VARCHAR2(20),
    VALOR_BC_RET_TRANSP          VARCHAR2(20),
    ALIQ_RET_TRANSP              VARCHAR2(20),
    VALOR_ICMS_RET_TRANSP        VARCHAR2(20),
    CFOP_TRANSP                  VARCHAR2(4),
    VALOR_BASE_ICMS              VARCHAR2(20),
    VALOR_ICMS                   VARCHAR2(20),
    VALOR_ICMS_DESONERADO        VARCHAR2(20),
    VALOR_FCP                    VARCHAR2(20),
    VALOR_FCP_UF_DEST            VARCHAR2(20),
    VALOR_ICMS_UF_DEST           VARCHAR2(20),
    VALOR_ICMS_UF_REMET          VARCHAR2(20),
    VALOR_BASE_ICMS_ST           VARCHAR2(20),
    VALOR_ICMS_ST                VARCHAR2(20),
    VALOR_FCP_ST                 VARCHAR2(20),
    VALOR_FCP_ST_RET             VARCHAR2(20),
    VALOR_QBC_MONO               VARCHAR2(20),
    VALOR_ICMS_MONO              VARCHAR2(20),
    VALOR_PRODUTOS               VARCHAR2(20),
    VALOR_FRETE                  VARCHAR2(20),
    VALOR_SEGURO                 VARCHAR2(20),
    VALOR_DESCONTO               VARCHAR2(20),
    VALOR_II                     VARCHAR2(20),
    VALOR_IPI                    VARCHAR2(20),
    VALOR_IPI_DEVOL              VARCHAR2(20),
    VALOR_PIS                    VARCHAR2(20),
    VALOR_COFINS                 VARCHAR2(20),
    VALOR_OUTRAS_DESPESAS        VARCHAR2(20),
    VALOR_NOTA                   VARCHAR2(20),
    VALOR_TOT_TRIB               VARCHAR2(20),
    INFORMACOES_COMPLEMENTARES   VARCHAR2(4000),
    INFORMACOES_FISCO            VARCHAR2(2000),
    UF_EMBARQUE                  VARCHAR2(2),
    LOCAL_EMBARQUE               VARCHAR2(60),
    REPONSAVEL_TECNICO_CNPJ      VARCHAR2(14),
    REPONSAVEL_TECNICO_CONTATO   VARCHAR2(60),
    REPONSAVEL_TECNICO_EMAIL     VARCHAR2(60),
    REPONSAVEL_TECNICO_FONE      VARCHAR2(14),
    CONTINGENCIA_DATA            DATE,
    CONTINGENCIA_JUSTIFICATIVA   VARCHAR2(256),
    ID_ENTIDADE_TRANSPORTADORA   NUMBER(10),
    PESO_LIQUIDO                 NUMBER(15,3),
    -- Service notes (NFS-e): the note's municipal service code, the taker's municipal registration and body
    -- observations, and per item the service activity, the ISS rate and the federal withholding rates.
    CODIGO_TRIBUTACAO_MUNICIPIO  VARCHAR2(20),
    INSCRICAO_MUNICIPAL_DEST     VARCHAR2(20),
    OBSERVACOES_CORPO            VARCHAR2(4000),
    NOME_EMITENTE                VARCHAR2(100),
    FANTASIA_EMITENTE            VARCHAR2(100),
    CNPJ_EMITENTE_NUM            VARCHAR2(14),
    LOGRADOURO_EMITENTE          VARCHAR2(100),
    NUMERO_EMITENTE              VARCHAR2(10),
    BAIRRO_EMITENTE              VARCHAR2(60),
    MUNICIPIO_EMITENTE           VARCHAR2(60),
    UF_EMITENTE                  VARCHAR2(2),
    CEP_EMITENTE                 VARCHAR2(9),
    TELEFONE_EMITENTE            VARCHAR2(20),
    NOME_DEST                    VARCHAR2(100),
    CNPJ_CPF_DEST                VARCHAR2(20),
    LOGRADOURO_DEST              VARCHAR2(100),
    NUMERO_DEST                  VARCHAR2(60),
    BAIRRO_DEST                  VARCHAR2(60),
    CEP_DEST                     VARCHAR2(9),
    MUNICIPIO_DEST               VARCHAR2(60),
    UF_DEST                      VARCHAR2(2),
    FONE_DEST                    VARCHAR2(20),
    IE_DEST                      VARCHAR2(20),
    BASE_ICMS                    VARCHAR2(20),
    BASE_ICMS_ST                 VARCHAR2(20),
    VALOR_OUTRAS                 VARCHAR2(20),
    NOME_TRANSPORTADORA          VARCHAR2(100),
    CNPJ_TRANSPORTADORA          VARCHAR2(20),
    ENDERECO_TRANSPORTADORA      VARCHAR2(100),
    MUNICIPIO_TRANSPORTADORA     VARCHAR2(60),
    UF_TRANSPORTADORA            VARCHAR2(2),
    IE_TRANSPORTADORA            VARCHAR2(20),
    CODIGO_ANTT                  VARCHAR2(20),
    QUANTIDADE_VOLUMES           VARCHAR2(20),
    NUMERACAO_VOLUMES            VARCHAR2(30),
    INFORMACOES_ADICIONAIS_FISCO VARCHAR2(4000),
    IEST                         VARCHAR2(20),
    SUPPLIER_PAY_DATA_CANCELADA  DATE,
    ID_INTEGRACAO_MONITORAMENTO  VARCHAR2(60),
    -- The batch receipt of an NF-e sent by the component console (resolve by receipt).
    NUMERO_RECIBO                VARCHAR2(20),
    EMITENTE                     NUMBER(1),
    -- The note's carrier (KORVA_VEN.TRANSPORTADORA), whose billing addresses get the note's mail in copy.
    SEQUENCIAL_TRANSPORTADORA    NUMBER(10),
    -- An NFC-e: the point-of-sale coupon it was issued for (KORVA_PDV.CUPOM), marked cancelled with it.
    ID_CUPOM                     NUMBER(12)
);

-- The items of an NF-e record: product, quantities, values and taxes.
CREATE TABLE KORVA_NFE.ITEM_NOTA (
    ID_ITEM_NOTA                NUMBER(12) PRIMARY KEY,
    ID_NOTA_FISCAL              NUMBER(12) NOT NULL,
    ORIGEM                      VARCHAR2(3),
    ID_ITEM_ORIGEM              NUMBER(12),
    DATA_GERACAO                DATE,
    NUMERO_ITEM                 NUMBER(3),
    CODIGO_PRODUTO              VARCHAR2(60),
    DESCRICAO                   VARCHAR2(120),
    NCM                         VARCHAR2(8),
    CEST                        VARCHAR2(7),
    CFOP                        VARCHAR2(4),
    UNIDADE                     VARCHAR2(6),
    QUANTIDADE                  VARCHAR2(20),
    VALOR_UNITARIO              VARCHAR2(25),
    VALOR_TOTAL                 VARCHAR2(20),
    UNIDADE_TRIB                VARCHAR2(6),
    QUANTIDADE_TRIB             VARCHAR2(20),
    VALOR_UNITARIO_TRIB         VARCHAR2(25),
    EAN                         VARCHAR2(14),
    DUN14                       VARCHAR2(14),
    CODIGO_BARRA                VARCHAR2(30),
    VALOR_FRETE                 VARCHAR2(20),
    VALOR_SEGURO                VARCHAR2(20),
    VALOR_DESCONTO              VARCHAR2(20),
    VALOR_OUTROS                VARCHAR2(20),
    ORIGEM_ITEM                 VARCHAR2(1),
    PEDIDO_CLIENTE              VARCHAR2(60),
    ITEM_PEDIDO_CLIENTE         NUMBER(6),
    CODIGO_PRODUTO_CLIENTE      VARCHAR2(60),
    TIPO_DEVOLUCAO              VARCHAR2(1),
    -- ICMS: the layout group (ICMS00 .. ICMS90, ICMSPart, ICMSST, ICMSSN101 .. ICMSSN900) and its values
    TAG_ICMS                    VARCHAR2(10),
    ORIGEM_MERCADORIA           VARCHAR2(1),
    CST_ICMS                    VARCHAR2(3),  -- origin and CST ("051"), or the CSOSN ("900")
    MOD_BC                      VARCHAR2(1),
    PERC_RED_BC                 VARCHAR2(10),
    VALOR_BC_ICMS               VARCHAR2(20),
    ALIQ_ICMS                   VARCHAR2(10),
    VALOR_ICMS_OP               VARCHAR2(20),
    PERC_DIFERIMENTO            VARCHAR2(10),
    VALOR_ICMS_DIFERIDO         VARCHAR2(20),
    VALOR_ICMS                  VARCHAR2(20),
    VALOR_BC_FCP                VARCHAR2(20),
    PERC_FCP                    VARCHAR2(10),
    VALOR_FCP                   VARCHAR2(20),
    MOD_BC_ST                   VARCHAR2(1),
    PERC_MVA_ST                 VARCHAR2(10),
    PERC_RED_BC_ST              VARCHAR2(10),
    VALOR_BC_ST                 VARCHAR2(20),
    ALIQ_ICMS_ST                VARCHAR2(10),
    VALOR_ICMS_ST               VARCHAR2(20),
    VALOR_BC_FCP_ST             VARCHAR2(20),
    PERC_FCP_ST                 VARCHAR2(10),
    VALOR_FCP_ST                VARCHAR2(20),
    UF_ST                       VARCHAR2(2),
    PERC_BC_OPERACAO            VARCHAR2(10),
    VALOR_BC_ST_RET             VARCHAR2(20),
    ALIQ_ST_RET                 VARCHAR2(10),
    VALOR_ICMS_SUBSTITUTO       VARCHAR2(20),
    VALOR_ICMS_ST_RET           VARCHAR2(20),
    VALOR_BC_ST_DEST            VARCHAR2(20),
    VALOR_ICMS_ST_DEST          VARCHAR2(20),
    MOTIVO_DESONERACAO          VARCHAR2(2),
    VALOR_ICMS_DESONERADO       VARCHAR2(20),
    PERC_CRED_SN                VARCHAR2(10),
    VALOR_CRED_SN               VARCHAR2(20),
    -- destination-state ICMS of a final consumer
    VALOR_BC_UF_DEST            VARCHAR2(20),
    VALOR_BC_FCP_UF_DEST        VARCHAR2(20),
    PERC_FCP_UF_DEST            VARCHAR2(10),
    ALIQ_INTERNA_UF_DEST        VARCHAR2(10),
    ALIQ_INTERESTADUAL          VARCHAR2(10),
    PERC_PARTILHA               VARCHAR2(10),
    VALOR_FCP_UF_DEST           VARCHAR2(20),
    VALOR_ICMS_UF_DEST          VARCHAR2(20),
    VALOR_ICMS_UF_REMET         VARCHAR2(20),
    -- IPI, PIS, COFINS
    CODIGO_ENQUADRAMENTO_IPI    VARCHAR2(3),
    CST_IPI                     VARCHAR2(2),
    VALOR_BC_IPI                VARCHAR2(20),
    ALIQ_IPI                    VARCHAR2(10),
    VALOR_IPI                   VARCHAR2(20),
    CST_PIS                     VARCHAR2(2),
    VALOR_BC_PIS                VARCHAR2(20),
    ALIQ_PIS                    VARCHAR2(10),
    QTD_BC_PIS                  VARCHAR2(20),
    ALIQ_PIS_REAIS              VARCHAR2(20),
    VALOR_PIS                   VARCHAR2(20),
    CST_COFINS                  VARCHAR2(2),
    VALOR_BC_COFINS             VARCHAR2(20),
    ALIQ_COFINS                 VARCHAR2(10),
    QTD_BC_COFINS               VARCHAR2(20),
    ALIQ_COFINS_REAIS           VARCHAR2(20),
    VALOR_COFINS                VARCHAR2(20),
    VALOR_BC_PIS_ST             VARCHAR2(20),
    ALIQ_PIS_ST                 VARCHAR2(10),
    VALOR_PIS_ST                VARCHAR2(20),
    VALOR_BC_COFINS_ST          VARCHAR2(20),
    ALIQ_COFINS_ST              VARCHAR2(10),
    VALOR_COFINS_ST             VARCHAR2(20),
    VALOR_TOT_TRIB              VARCHAR2(20),
    PERC_DEVOLUCAO              VARCHAR2(10),
    VALOR_IPI_DEVOL             VARCHAR2(20),
    INFORMACAO_ADICIONAL        VARCHAR2(500),
    -- The NF-e text of the component console: the consumption-tax reform's values of an item as the note's
    -- producer stored them (text in the layout's format, like the item's other tax columns), the customer's
    -- government-purchase data, the notes a return refers to, and the views of foreign trade and of the
    -- rural-producer notes of an incoming note.
    CST_IBS_CBS                 VARCHAR2(3),
    CCLASSTRIB_IBS_CBS          VARCHAR2(6),
    BASE_CALCULO_IBS_CBS        VARCHAR2(20),
    ALIQ_IBS_UF                 VARCHAR2(10),
    PERC_DIF_IBS_UF             VARCHAR2(10),
    VALOR_DIF_IBS_UF            VARCHAR2(20),
    VALOR_DEV_IBS_UF            VARCHAR2(20),
    PERC_RED_IBS_UF             VARCHAR2(10),
    ALIQ_EFET_IBS_UF            VARCHAR2(10),
    VALOR_IBS_UF_ITEM           VARCHAR2(20),
    ALIQ_IBS_MUN                VARCHAR2(10),
    PERC_DIF_IBS_MUN            VARCHAR2(10),
    VALOR_DIF_IBS_MUN           VARCHAR2(20),
    VALOR_DEV_IBS_MUN           VARCHAR2(20),
    PERC_RED_IBS_MUN            VARCHAR2(10),
    ALIQ_EFET_IBS_MUN           VARCHAR2(10),
    VALOR_IBS_MUN_ITEM          VARCHAR2(20),
    ALIQ_CBS                    VARCHAR2(10),
    PERC_DIF_CBS                VARCHAR2(10),
    VALOR_DIF_CBS               VARCHAR2(20),
    VALOR_DEV_CBS               VARCHAR2(20),
    PERC_RED_CBS                VARCHAR2(10),
    ALIQ_EFET_CBS               VARCHAR2(10),
    VALOR_CBS_ITEM              VARCHAR2(20),
    CODIGO_ATIVIDADE            VARCHAR2(20),
    ALIQUOTA_ISS                NUMBER,
    ALIQ_CSLL                   NUMBER,
    ALIQ_IR                     NUMBER,
    ALIQ_INSS                   NUMBER,
    -- Items and duplicates of a record as the conference report prints them.
    N_ITEM                      NUMBER(5),
    CPROD                       VARCHAR2(60),
    XPROD                       VARCHAR2(120),
    CST                         VARCHAR2(3),
    UCOM                        VARCHAR2(6),
    QCOM                        VARCHAR2(20),
    VUNCOM                      VARCHAR2(20),
    VPROD                       VARCHAR2(20),
    VBC                         VARCHAR2(20),
    VICMS                       VARCHAR2(20),
    VIPI                        VARCHAR2(20),
    PICMS                       VARCHAR2(20),
    PIPI                        VARCHAR2(20),
    PESO                        NUMBER,
    VOLUMES                     NUMBER,
    ID_INTEGRACAO_MONITORAMENTO VARCHAR2(60),
    -- An item taxed once at the source (IBS/CBS situation 620): the quantity taxed, the ad rem rates and the
    -- values, as texts in the layout's format like the item's other tax columns.
    QTD_BC_MONO                 VARCHAR2(20),
    ADREM_IBS                   VARCHAR2(10),
    ADREM_CBS                   VARCHAR2(10),
    VALOR_IBS_MONO              VARCHAR2(20),
    VALOR_CBS_MONO              VARCHAR2(20),
    CODIGO_MATERIAL             NUMBER(10),
    -- What a complementary note's item copies from the item of the invoice it complements besides the NF-e's
    -- own columns: the value-added-tax clause and the destination's reduced internal rate.
    IVA_INCISO                  VARCHAR2(10),
    ALIQ_INT_REDUCAO_DEST_DIFAL NUMBER,
    -- ICMS charged once at the source (CST 02, 15, 53 and 61), as texts in the layout's format: the quantity
    -- taxed, the ad rem rate and the ICMS of the operation; subject to retention (15); the operation's,
    -- deferred share and deferred ICMS (53); retained before (61); the ad rem reduction and its reason (15).
    QBCMONO                     VARCHAR2(20),
    ADREMICMS                   VARCHAR2(10),
    VICMSMONO                   VARCHAR2(20),
    QBCMONORETEN                VARCHAR2(20),
    ADREMICMSRETEN              VARCHAR2(10),
    VICMSMONORETEN              VARCHAR2(20),
    PREDADREM                   VARCHAR2(10),
    MOTREDADREM                 VARCHAR2(1),
    VICMSMONOOP                 VARCHAR2(20),
    PDIFMONO                    VARCHAR2(10),
    VICMSMONODIF                VARCHAR2(20),
    QBCMONORET                  VARCHAR2(20),
    ADREMICMSRET                VARCHAR2(10),
    VICMSMONORET                VARCHAR2(20)
);

-- Correction letters of an NF-e: text, event sequence, XML and protocol.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_CCE (
    ID_NOTA_FISCAL_CCE   NUMBER(12) PRIMARY KEY,
    ID_NOTA_FISCAL       NUMBER(12) NOT NULL,
    TEXTO_CORRECAO       VARCHAR2(1000),
    SEQUENCIAL_EVENTO    NUMBER(3),
    DATA_REGISTRO_EVENTO DATE,
    XML                  CLOB,
    NUMERO_PROTOCOLO     VARCHAR2(20),
    DATA_ULTIMO_EMAIL    DATE,
    USUARIO_ULTIMO_EMAIL VARCHAR2(30),
    DATA_CRIACAO         DATE,
    USUARIO_CRIACAO      VARCHAR2(30)
);

-- Events of an NF-e at the document manager: kind, protocol and state.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_EVENTOS (
    ID_NOTA_FISCAL_EVENTOS NUMBER(12) PRIMARY KEY,
    ID_NOTA_FISCAL         NUMBER(12) NOT NULL,
    HANDLE_EDOC            NUMBER(12),
    DATA_HORA              DATE,
    TIPO                   VARCHAR2(100),
    PROTOCOLO              VARCHAR2(20),
    SITUACAO               VARCHAR2(60),
    MOTIVO                 VARCHAR2(500),
    XML                    BLOB
);

-- Documents a note refers to, by the kind of reference.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_REFERENCIADA (
    ID_NOTA_FISCAL     NUMBER(12) NOT NULL,
    TIPO_REFERENCIA    VARCHAR2(30) NOT NULL,
    CHAVE_ACESSO       VARCHAR2(44),
    CODIGO_UF          VARCHAR2(2),
    ANO_MES            VARCHAR2(4),
    CNPJ_CPF           VARCHAR2(14),
    INSCRICAO_ESTADUAL VARCHAR2(14),
    MODELO             VARCHAR2(2),
    SERIE              VARCHAR2(3),
    NUMERO             VARCHAR2(9),
    NUMERO_ECF         VARCHAR2(3),
    NUMERO_COO         VARCHAR2(6)
);

-- Parties authorised to obtain the note's XML.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_AUTORIZA_XML (
    ID_NOTA_FISCAL NUMBER(12) NOT NULL,
    CNPJ_CPF       VARCHAR2(14) NOT NULL
);

-- Payments of a note (detPag), with the card data when paid by card.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_PAGAMENTO (
    ID_NOTA_FISCAL      NUMBER(12) NOT NULL,
    INDICADOR_PAGAMENTO NUMBER(1),
    TIPO_PAGAMENTO      VARCHAR2(2),
    VALOR               VARCHAR2(20),
    TIPO_INTEGRACAO     NUMBER(1),
    CNPJ_CREDENCIADORA  VARCHAR2(14),
    BANDEIRA            VARCHAR2(2),
    AUTORIZACAO         VARCHAR2(20)
);

-- Import declarations of an item, their additions, traceability batches and export details.
CREATE TABLE KORVA_NFE.ITEM_NOTA_DI (
    ID_ITEM_NOTA_DI   NUMBER(12) PRIMARY KEY,
    ID_ITEM_NOTA      NUMBER(12) NOT NULL,
    NUMERO_DI         VARCHAR2(15),
    DATA_DI           DATE,
    LOCAL_DESEMBARACO VARCHAR2(60),
    UF_DESEMBARACO    VARCHAR2(2),
    DATA_DESEMBARACO  DATE,
    VIA_TRANSPORTE    VARCHAR2(2),
    VALOR_AFRMM       VARCHAR2(20),
    TIPO_INTERMEDIO   VARCHAR2(1),
    CODIGO_EXPORTADOR VARCHAR2(60)
);

-- The additions of an item's import declaration.
CREATE TABLE KORVA_NFE.ITEM_NOTA_DI_ADICAO (
    ID_ITEM_NOTA_DI   NUMBER(12) NOT NULL,
    NUMERO_ADICAO     NUMBER(3),
    SEQUENCIA         NUMBER(5),
    CODIGO_FABRICANTE VARCHAR2(60),
    VALOR_DESCONTO    VARCHAR2(20)
);

-- The traced lots of an NF-e item.
CREATE TABLE KORVA_NFE.ITEM_NOTA_RASTRO (
    ID_ITEM_NOTA    NUMBER(12) NOT NULL,
    NUMERO_LOTE     VARCHAR2(20),
    QUANTIDADE_LOTE VARCHAR2(20),
    DATA_FABRICACAO DATE,
    DATA_VALIDADE   DATE
);

-- The export data of an NF-e item (drawback, registration, key).
CREATE TABLE KORVA_NFE.ITEM_NOTA_EXPORTACAO (
    ID_ITEM_NOTA     NUMBER(12) NOT NULL,
    NUMERO_DRAWNBACK VARCHAR2(11),
    NUMERO_REGISTRO  VARCHAR2(12),
    CHAVE_ACESSO     VARCHAR2(44),
    QUANTIDADE       VARCHAR2(20)
);

-- Presumed ICMS credit of an item (gCred) and the origin of the fuel an item carries (origComb).
CREATE TABLE KORVA_NFE.ITEM_NOTA_CRED_PRESUMIDO (
    ID_ITEM_NOTA NUMBER(12) NOT NULL,
    CODIGO       VARCHAR2(10),
    PERCENTUAL   VARCHAR2(10),
    VALOR        VARCHAR2(20)
);

-- The origin of an NF-e item's fuel.
CREATE TABLE KORVA_NFE.ITEM_NOTA_ORIGEM_COMBUSTIVEL (
    ID_ITEM_NOTA         NUMBER(12) NOT NULL,
    INDICADOR_IMPORTACAO NUMBER(1),
    CODIGO_UF            VARCHAR2(2),
    PERCENTUAL           VARCHAR2(10)
);

-- The notes a return (or complement) refers to, with the referenced note's key.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_DEVOLUCAO (
    ID_NOTA_FISCAL_DEVOLUCAO    NUMBER(12) PRIMARY KEY,
    ID_NOTA_FISCAL              NUMBER(12) NOT NULL,
    ID_NOTA_FISCAL_REFERENCIADA NUMBER(12),
    CHAVE_ACESSO                VARCHAR2(44)
);

-- The instalments of an NF-e record.
CREATE TABLE KORVA_NFE.DUPLICATA (
    ID_NOTA_FISCAL  NUMBER(12) NOT NULL,
    NUMERO          VARCHAR2(60),
    DATA_VENCIMENTO DATE,
    VALOR           VARCHAR2(20)
);

-- Sequences.

CREATE SEQUENCE KORVA_NFE.SQ_NOTA_FISCAL START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_NFE.SQ_ITEM_NOTA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_NFE.SQ_NOTA_FISCAL_CCE START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_NFE.SQ_NOTA_FISCAL_EVENTOS START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_NFE.SQ_NUMERO_LOTE START WITH 1 INCREMENT BY 1;

-- Indexes.

-- Correction letters of an e-document: CCE of the note lists.
CREATE INDEX KORVA_NFE.IX_NOTA_FISCAL_CCE_NOTA ON KORVA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL);

-- What the text of a note's e-document reads of one note: its items, references, authorised downloaders,
-- payments, returns, duplicates and events, and each item's import declarations, traces, exports, presumed
-- credits and fuel origin (without them every note read the whole table once per group).
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_NOTA ON KORVA_NFE.ITEM_NOTA (ID_NOTA_FISCAL);
CREATE INDEX KORVA_NFE.IX_NOTA_FISCAL_REFERENCIADA_NOTA ON KORVA_NFE.NOTA_FISCAL_REFERENCIADA (ID_NOTA_FISCAL, TIPO_REFERENCIA);
CREATE INDEX KORVA_NFE.IX_NOTA_FISCAL_AUTORIZA_XML_NOTA ON KORVA_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL);
CREATE INDEX KORVA_NFE.IX_NOTA_FISCAL_PAGAMENTO_NOTA ON KORVA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL);
CREATE INDEX KORVA_NFE.IX_NOTA_FISCAL_DEVOLUCAO_NOTA ON KORVA_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL);
CREATE INDEX KORVA_NFE.IX_DUPLICATA_NOTA ON KORVA_NFE.DUPLICATA (ID_NOTA_FISCAL);
CREATE INDEX KORVA_NFE.IX_NOTA_FISCAL_EVENTOS_NOTA ON KORVA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL);
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_DI_ITEM ON KORVA_NFE.ITEM_NOTA_DI (ID_ITEM_NOTA);
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_DI_ADICAO_DI ON KORVA_NFE.ITEM_NOTA_DI_ADICAO (ID_ITEM_NOTA_DI);
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_RASTRO_ITEM ON KORVA_NFE.ITEM_NOTA_RASTRO (ID_ITEM_NOTA);
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_EXPORTACAO_ITEM ON KORVA_NFE.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA);
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_CRED_PRESUMIDO_ITEM ON KORVA_NFE.ITEM_NOTA_CRED_PRESUMIDO (ID_ITEM_NOTA);
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_ORIGEM_COMBUSTIVEL_ITEM ON KORVA_NFE.ITEM_NOTA_ORIGEM_COMBUSTIVEL (ID_ITEM_NOTA);
