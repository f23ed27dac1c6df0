-- KORVA_FIS: companies, taxation (ICMS, IPI, PIS/COFINS, the consumption-tax reform), accounting, CT-e and MDF-e.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- The companies: names, CNPJ, registrations, address, tax regime and fiscal settings.
CREATE TABLE KORVA_FIS.EMPRESA (
    CODIGO_EMPRESA                NUMBER(4) PRIMARY KEY,
    RAZAO_SOCIAL                  VARCHAR2(100) NOT NULL,
    NOME_FANTASIA                 VARCHAR2(100),
    RAMO_ATIVIDADE                VARCHAR2(100),
    CGC                           VARCHAR2(20),
    INSCRICAO_ESTADUAL            VARCHAR2(20),
    ENDERECO                      VARCHAR2(100),
    BAIRRO                        VARCHAR2(60),
    CIDADE                        VARCHAR2(60),
    UF                            VARCHAR2(2),
    CEP                           VARCHAR2(10),
    TELEFONE                      VARCHAR2(20),
    LOGOTIPO                      BLOB,
    INSCRICAO_MUNICIPAL           VARCHAR2(20),
    CNAE                          VARCHAR2(10),
    NUMERO_SIF                    VARCHAR2(10),
    -- The issuer's data the NF-e needs besides what the company row already holds.
    CODIGO_MUNICIPIO              VARCHAR2(7),
    NUMERO_ENDERECO               VARCHAR2(60),
    REGIME_TRIBUTARIO             NUMBER(1),
    NUMERO                        VARCHAR2(10),
    EMAIL_FINANCEIRO              VARCHAR2(200),
    SIF                           NUMBER(10),
    ESTABELECIMENTO_ORIGEM        VARCHAR2(60),
    MAIL_FATURAMENTO_SAIDA        VARCHAR2(200),
    -- The company's mail settings used to send purchase orders to ranchers.
    FAX                           VARCHAR2(20),
    SMTP                          VARCHAR2(100),
    PORTA                         NUMBER(5),
    POP3                          NUMBER(5),
    POSSUI_CONEXAO_SEGURA_SSL     NUMBER(1),
    E_MAIL_COMPRADOR              VARCHAR2(150),
    UTILIZA_AUTENTICACAO_SERVIDOR NUMBER(1),
    GRAVAR_SENHA_AUTENTICACAO     NUMBER(1),
    SENHA_AUTENTICACAO            VARCHAR2(255),
    CODIGO_PAIS                   NUMBER(5),
    TIPO_PESSOA                   VARCHAR2(1),
    CODIGO_INDICE                 NUMBER(5),
    ID_PAIS                       NUMBER(5),
    INCIDE_ISS                    NUMBER(1),
    EXIGE_BENEFICIO_FISCAL_ICMS   NUMBER(1),
    DEDUZ_ICMS_PIS                NUMBER(1),
    DEDUZ_ICMS_COFINS             NUMBER(1),
    DEDUZ_FECP_BASE_PIS           NUMBER(1),
    DEDUZ_FECP_BASE_COFINS        NUMBER(1),
    -- The company's web address, printed on the document of notes without fiscal validity.
    HOME_PAGE                     VARCHAR2(200),
    INCIDE_IPI                    NUMBER,
    INCIDENCIA_TRIB_PIS_COFINS    NUMBER(1),
    CODIGO_HISTORICO_RECEBIMENTO  NUMBER(10)
);

-- Accounting parameters by name, each with a number, date or text value.
CREATE TABLE KORVA_FIS.PARAMETRO_CONTABIL (
    NOME    VARCHAR2(100) PRIMARY KEY,
    VALOR_N NUMBER,
    VALOR_D DATE,
    VALOR_C VARCHAR2(4000)
);

-- Inconsistencies found while posting documents to the accounts.
CREATE TABLE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA NUMBER(4),
    DATA           DATE,
    CHAVE          VARCHAR2(100),
    ESPECIE        VARCHAR2(30),
    DOCUMENTO      VARCHAR2(60),
    DESCRICAO_ERRO VARCHAR2(4000)
);

-- IVA retention receipts: the receipt given to a supplier for the IVA retained on a payment, with the
-- invoices (titles) it covers and the retained amounts as they were when the receipt was issued, and the
-- company's parameters printed on it (the rates retained at the 5 % and 10 % IVA bands and the layout the
-- receipt is printed with).
CREATE TABLE KORVA_FIS.RELACIONAMENTO_RETENCAO_IVA (
    ID_RELACIONAMENTO_RETENCAO_IVA NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA                 NUMBER(5) NOT NULL,
    NUMERO_COMPROVANTE             VARCHAR2(20) NOT NULL,
    CODIGO_FORNECEDOR              NUMBER(10) NOT NULL,
    DATA_COMPROVANTE               DATE NOT NULL,
    DATA_PAGAMENTO                 DATE,
    CODIGO_INDICE                  NUMBER(5)
);

-- One row per invoice of a receipt: its number as printed, its value before IVA, the IVA it includes and
-- the IVA retained at each band.
CREATE TABLE KORVA_FIS.TITULO_RETENCAO_IVA (
    ID_RELACIONAMENTO_RETENCAO_IVA NUMBER(12) NOT NULL,
    SEQUENCIA                      NUMBER(5) NOT NULL,
    NUMERO_TITULO                  VARCHAR2(30) NOT NULL,
    VALOR_TRANSACAO                NUMBER(15,2) DEFAULT 0 NOT NULL,
    IVA_INCLUIDO                   NUMBER(15,2) DEFAULT 0 NOT NULL,
    RETENCAO_5                     NUMBER(15,2) DEFAULT 0 NOT NULL,
    RETENCAO_10                    NUMBER(15,2) DEFAULT 0 NOT NULL,
    PRIMARY KEY (ID_RELACIONAMENTO_RETENCAO_IVA, SEQUENCIA)
);

-- A company's IVA retention rates and the layout of its retention receipt.
CREATE TABLE KORVA_FIS.PARAMETRO_RETENCAO_IVA (
    CODIGO_EMPRESA         NUMBER(5) PRIMARY KEY,
    PERCENTUAL_RETENCAO_5  NUMBER(5,2),
    PERCENTUAL_RETENCAO_10 NUMBER(5,2),
    ID_LAYOUT_COMPROVANTE  NUMBER(10)
);

-- KORVA_FIS: the billing dates a company opened or closed ('F' closed, 'P' or empty not opened, any other
-- letter open), read by the e-document console before sending, resolving or cancelling load notes.
CREATE TABLE KORVA_FIS.CONTROLE_DATA_FATURAMENTO (
    CODIGO_EMPRESA   NUMBER(5) NOT NULL,
    DATA_FATURAMENTO DATE NOT NULL,
    SITUACAO         VARCHAR2(1)
);

-- KORVA_FIS: the documents received from the tax authority for the company (by access key): the name of
-- the file they came in and the XML's bytes as received.
CREATE TABLE KORVA_FIS.MDE_XMLNFE (
    CHAVE            VARCHAR2(44) NOT NULL,
    ARQUIVO_ZIP_NOME VARCHAR2(260),
    ARQUIVO_XML      BLOB
);

-- ICMS (and other) tax situations. TRIBUTACAO_MONOFASICA 1: a situation of monophasic fuel taxation;
-- DIFERIMENTO 1: the situation allows a deferral percentage.
CREATE TABLE KORVA_FIS.SITUACAO_TRIBUTARIA (
    CODIGO_SITUACAO_TRIBUTARIA VARCHAR2(3) PRIMARY KEY,
    DESCRICAO                  VARCHAR2(200),
    TRIBUTACAO_MONOFASICA      NUMBER(1),
    DIFERIMENTO                NUMBER(1),
    CODIGO_TIPO_TRIBUTACAO     NUMBER(1),
    CODIGO_TIPO_REDUCAO        NUMBER(2),
    SUBSTITUICAO_TRIBUTARIA    NUMBER(1),
    CODIGO_TIPO_DIFERIMENTO    NUMBER
);

-- Fiscal classifications: NCM, taxable unit, whether live cattle and the taxes' situations.
CREATE TABLE KORVA_FIS.CLASSIFICACAO_FISCAL (
    ID_CLASSIFICACAO_FISCAL        NUMBER(10) PRIMARY KEY,
    CODIGO_NCM                     VARCHAR2(10),
    DESCRICAO                      VARCHAR2(200),
    UNIDADE_TRIBUTAVEL             VARCHAR2(6),
    CODIGO_CLASSIFICACAO           VARCHAR2(20),
    -- A fiscal classification of live animals: a note carrying it travels with a transit guide.
    ANIMAL_VIVO                    NUMBER(1),
    -- PIS/COFINS of a fiscal classification (method B): by client, by CFOP for final consumers and for the
    -- others, and the classification's own (with its final-consumer variant).
    CODIGO_SITUACAO_PIS_COFINS     VARCHAR2(3),
    ALIQUOTA_PIS                   NUMBER,
    ALIQUOTA_COFINS                NUMBER,
    ID_NATUREZA_RECEITA_PIS_COFINS NUMBER(10),
    ID_OBSERVACAO_PIS_COFINS       NUMBER(10),
    CODIGO_SITUACAO_PC_FISICA      VARCHAR2(3),
    ALIQUOTA_PIS_FISICA            NUMBER,
    ALIQUOTA_COFINS_FISICA         NUMBER,
    ID_NATUREZA_RECEITA_PC_FISICA  NUMBER(10),
    ID_OBSERVACAO_PC_FISICA        NUMBER(10),
    ALIQUOTA_IPI                   NUMBER,
    FORMA_CALCULO_DIFAL            VARCHAR2(1),
    POSSUI_EXCECAO_REGRA_DIFAL     NUMBER,
    CODIGO_SITUACAO_IPI            VARCHAR2(3)
);

-- Ad-rem ICMS of monophasic fuels by ANP product code and validity (a missing bound is open).
CREATE TABLE KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (
    ID_COMBUSTIVEL_TRIB NUMBER(10) PRIMARY KEY,
    CODIGO_PRODUTO_ANP  VARCHAR2(9) NOT NULL,
    ADREM_ICMS          NUMBER,
    INICIO_VIGENCIA     DATE,
    FIM_VIGENCIA        DATE
);

-- Consumption-tax reform. IBS/CBS tax situations (the e-invoice's CST of IBS/CBS).
CREATE TABLE KORVA_FIS.SITUACAO_TRIBUTARIA_IBSCBS (
    CODIGO_SIT_TRIBUTARIA_IBSCBS NUMBER(3) PRIMARY KEY,
    DESCRICAO                    VARCHAR2(200) NOT NULL,
    APLICACAO                    NUMBER(1),
    TRIBUTACAO_MONOFASICA        NUMBER(1)
);

-- Tax classifications (cClassTrib) with the rate reductions (percent of the rate) they grant.
CREATE TABLE KORVA_FIS.CCLASSTRIB (
    ID_CCLASSTRIB                NUMBER(10) PRIMARY KEY,
    CCLASS_TRIB                  VARCHAR2(6) NOT NULL,
    NOME_CCLASS_TRIB             VARCHAR2(300),
    CODIGO_SIT_TRIBUTARIA_IBSCBS NUMBER(3) NOT NULL,
    PERC_REDUCAO_IBS             NUMBER DEFAULT 0,
    PERC_REDUCAO_CBS             NUMBER DEFAULT 0
);

-- Rates (percent) by period; UF and ID_CIDADE empty apply everywhere, the most specific row wins.
CREATE TABLE KORVA_FIS.ALIQUOTA_IBS_CBS (
    ID_ALIQUOTA_IBS_CBS NUMBER(10) PRIMARY KEY,
    INICIO_VIGENCIA     DATE NOT NULL,
    FIM_VIGENCIA        DATE,
    UF                  VARCHAR2(2),
    ID_CIDADE           NUMBER(10),
    ALIQUOTA_IBS_UF     NUMBER NOT NULL,
    ALIQUOTA_IBS_MUN    NUMBER NOT NULL,
    ALIQUOTA_CBS        NUMBER NOT NULL
);

-- Which classification and deferral (percent of the tax) an item takes. Empty criteria match any item;
-- the most specific rule in force wins (classification, then activity, state, document model, return).
CREATE TABLE KORVA_FIS.REGRA_IBS_CBS (
    ID_REGRA_IBS_CBS         NUMBER(10) PRIMARY KEY,
    INICIO_VIGENCIA          DATE NOT NULL,
    FIM_VIGENCIA             DATE,
    ID_CLASSIFICACAO_FISCAL  NUMBER(10),
    ID_CNAE                  NUMBER(10),
    UF_DESTINO               VARCHAR2(2),
    MODELO_DOCUMENTO         VARCHAR2(2),
    ITEM_DEVOLUCAO           NUMBER(1),
    ID_CCLASSTRIB            NUMBER(10) NOT NULL,
    PERC_DIFERIMENTO_IBS_UF  NUMBER DEFAULT 0,
    PERC_DIFERIMENTO_IBS_MUN NUMBER DEFAULT 0,
    PERC_DIFERIMENTO_CBS     NUMBER DEFAULT 0
);

-- KORVA_FIS: taxes debited by an outgoing note (TIPO_IMPOSTO 1 ICMS, 2 ICMS ST, 3 PIS, 4 COFINS; ESPECIE 1 own
-- tax), and the company columns the NF-e issuer reads.
CREATE TABLE KORVA_FIS.TRIBUTACAO_SAIDA (
    SEQUENCIAL_NOTA_SAIDA       NUMBER(12) NOT NULL,
    TIPO_IMPOSTO                NUMBER(3) NOT NULL,
    ESPECIE_IMPOSTO             NUMBER(3),
    CODIGO_NATUREZA_OPERACAO    NUMBER(6,1),
    BASE_CALCULO                NUMBER,
    ALIQUOTA                    NUMBER,
    VALOR_DEBITADO              NUMBER,
    OBSERVACOES                 VARCHAR2(500),
    CODIGO_TIPO_IMPOSTO         NUMBER(3),
    -- Tax lines of an outgoing note.
    SEQUENCIAL_TRIBUTACAO_SAIDA NUMBER(12),
    CODIGO_TIPO_TRIBUTACAO      NUMBER(2),
    IMPOSTO_DEBITADO            NUMBER,
    ALIQUOTA_ICMS_CORRESP       NUMBER,
    BASE_CALCULO_AUX            NUMBER,
    ORIGEM                      VARCHAR2(1),
    VALOR_CONTABIL              NUMBER,
    -- Tax lines of an outgoing note: the amount and the kind of taxation.
    TIPO_TRIBUTACAO             NUMBER(1),
    ID_TRIBUTACAO_SAIDA         NUMBER(12)
);

-- CT-e documents: company, number, series, key, state, parties, values and taxes.
CREATE TABLE KORVA_FIS.CTE (
    ID_CTE                         NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA                 NUMBER(5),
    NUMERO_DOCUMENTO               NUMBER(9),
    SERIE                          VARCHAR2(5),
    CHAVE_ACESSO                   VARCHAR2(44),
    SITUACAO                       VARCHAR2(1),
    FORMA_EMISSAO                  NUMBER(1),
    TIPO_CTE                       NUMBER(1),
    ID_CTE_SUBSTITUIDO             NUMBER(12),
    TOMADOR_PAPEL                  NUMBER(1),
    ID_ENTIDADE_REMETENTE          NUMBER(10),
    ID_ENTIDADE_EXPEDIDOR          NUMBER(10),
    ID_ENTIDADE_RECEBEDOR          NUMBER(10),
    ID_ENTIDADE_DESTINATARIO       NUMBER(10),
    ID_ENTIDADE_TOMADOR            NUMBER(10),
    ID_ENTIDADE_EMIT               NUMBER(10),
    OBSERVACOES_GERAIS             VARCHAR2(2000),
    -- The text and its sending: layout of the CT-e (VERSAO_MODAL "2.00", "3.00", "4.00"), its key's code
    -- (CODIGO_NUMERICO, 8 digits), the emission, the contingency data stored by the send, and the manager's
    -- answers (receipt, protocols, stored XML).
    VERSAO_MODAL                   VARCHAR2(10),
    CODIGO_NUMERICO                VARCHAR2(8),
    DATA_EMISSAO                   DATE,
    ESPECIE                        VARCHAR2(5) DEFAULT 'CTe',
    CATEGORIA_MANUAL               NUMBER(1) DEFAULT 0,
    DOCUMENTO_EMITIDO_FORA_SISTEMA NUMBER(1) DEFAULT 0,
    FECHADO                        NUMBER(1) DEFAULT 1,
    DESCRICAO_SITUACAO             VARCHAR2(60),
    CFOP                           VARCHAR2(4),
    NATUREZA_OPERACAO              VARCHAR2(60),
    FORMA_PAGAMENTO                NUMBER(1),
    TIPO_IMPRESSAO                 NUMBER(1) DEFAULT 1,
    TIPO_SERVICO                   NUMBER(1) DEFAULT 0,
    RETIRA                         NUMBER(1) DEFAULT 1,
    CIDADE_INI_CODIGO              VARCHAR2(7),
    CIDADE_INI_NOME                VARCHAR2(60),
    CIDADE_INI_UF                  VARCHAR2(2),
    CIDADE_FIM_CODIGO              VARCHAR2(7),
    CIDADE_FIM_NOME                VARCHAR2(60),
    CIDADE_FIM_UF                  VARCHAR2(2),
    CONTINGENCIA_DATA              DATE,
    CONTINGENCIA_JUSTIFICATIVA     VARCHAR2(256),
    CHAVE_CTE_REFERENCIADA         VARCHAR2(44),
    CHAVE_CTE_COMPLEMENTADO        VARCHAR2(44),
    CHAVE_CTE_ANULADO              VARCHAR2(44),
    DATA_DECLARACAO_TOMADOR        DATE,
    CTESUB_TOMADOR_ICMS            NUMBER(1),
    CTESUB_TIPO_DOC_TOMADOR        VARCHAR2(3),
    CTESUB_CHAVE_NFE               VARCHAR2(44),
    CTESUB_CHAVE_CTE               VARCHAR2(44),
    CTESUB_CNPJ                    VARCHAR2(14),
    CTESUB_MODELO                  VARCHAR2(2),
    CTESUB_SERIE                   VARCHAR2(3),
    CTESUB_NUMERO                  VARCHAR2(9),
    CTESUB_VALOR                   NUMBER(15,2),
    CTESUB_DATA_EMISSAO            DATE,
    CTESUB_CHAVE_ANULACAO          VARCHAR2(44),
    ID_CTE_VIAGEM_PEDIDO           NUMBER(12),
    EMISSOR_DOC_ANTERIOR_PAPEL     NUMBER(1),
    -- The parties as they were when the CT-e was typed: sender, shipper, receiver, recipient and the other
    -- taker (TOMADOR_PAPEL 0 to 4).
    REM_CNPJ                       VARCHAR2(14),
    REM_CPF                        VARCHAR2(11),
    REM_IE                         VARCHAR2(20),
    REM_NOME                       VARCHAR2(60),
    REM_FANTASIA                   VARCHAR2(60),
    REM_FONE                       VARCHAR2(14),
    REM_LOGRADOURO                 VARCHAR2(60),
    REM_NUMERO                     VARCHAR2(60),
    REM_COMPLEMENTO                VARCHAR2(60),
    REM_BAIRRO                     VARCHAR2(60),
    REM_COD_MUN                    VARCHAR2(7),
    REM_CIDADE                     VARCHAR2(60),
    REM_CEP                        VARCHAR2(8),
    REM_UF                         VARCHAR2(2),
    REM_COD_PAIS                   VARCHAR2(4),
    REM_PAIS                       VARCHAR2(60),
    REM_EMAIL                      VARCHAR2(60),
    REM_CONTRIBUINTE_ICMS          NUMBER(1),
    REM_SUFRAMA                    VARCHAR2(9),
    EXP_CNPJ                       VARCHAR2(14),
    EXP_CPF                        VARCHAR2(11),
    EXP_IE                         VARCHAR2(20),
    EXP_NOME                       VARCHAR2(60),
    EXP_FANTASIA                   VARCHAR2(60),
    EXP_FONE                       VARCHAR2(14),
    EXP_LOGRADOURO                 VARCHAR2(60),
    EXP_NUMERO                     VARCHAR2(60),
    EXP_COMPLEMENTO                VARCHAR2(60),
    EXP_BAIRRO                     VARCHAR2(60),
    EXP_COD_MUN                    VARCHAR2(7),
    EXP_CIDADE                     VARCHAR2(60),
    EXP_CEP                        VARCHAR2(8),
    EXP_UF                         VARCHAR2(2),
    EXP_COD_PAIS                   VARCHAR2(4),
    EXP_PAIS                       VARCHAR2(60),
    EXP_EMAIL                      VARCHAR2(60),
    EXP_CONTRIBUINTE_ICMS          NUMBER(1),
    EXP_SUFRAMA                    VARCHAR2(9),
    REC_CNPJ                       VARCHAR2(14),
    REC_CPF                        VARCHAR2(11),
    REC_IE                         VARCHAR2(20),
    REC_NOME                       VARCHAR2(60),
    REC_FANTASIA                   VARCHAR2(60),
    REC_FONE                       VARCHAR2(14),
    REC_LOGRADOURO                 VARCHAR2(60),
    REC_NUMERO                     VARCHAR2(60),
    REC_COMPLEMENTO                VARCHAR2(60),
    REC_BAIRRO                     VARCHAR2(60),
    REC_COD_MUN                    VARCHAR2(7),
    REC_CIDADE                     VARCHAR2(60),
    REC_CEP                        VARCHAR2(8),
    REC_UF                         VARCHAR2(2),
    REC_COD_PAIS                   VARCHAR2(4),
    REC_PAIS                       VARCHAR2(60),
    REC_EMAIL                      VARCHAR2(60),
    REC_CONTRIBUINTE_ICMS          NUMBER(1),
    REC_SUFRAMA                    VARCHAR2(9),
    DEST_CNPJ                      VARCHAR2(14),
    DEST_CPF                       VARCHAR2(11),
    DEST_IE                        VARCHAR2(20),
    DEST_NOME                      VARCHAR2(60),
    DEST_FANTASIA                  VARCHAR2(60),
    DEST_FONE                      VARCHAR2(14),
    DEST_LOGRADOURO                VARCHAR2(60),
    DEST_NUMERO                    VARCHAR2(60),
    DEST_COMPLEMENTO               VARCHAR2(60),
    DEST_BAIRRO                    VARCHAR2(60),
    DEST_COD_MUN                   VARCHAR2(7),
    DEST_CIDADE                    VARCHAR2(60),
    DEST_CEP                       VARCHAR2(8),
    DEST_UF                        VARCHAR2(2),
    DEST_COD_PAIS                  VARCHAR2(4),
    DEST_PAIS                      VARCHAR2(60),
    DEST_EMAIL                     VARCHAR2(60),
    DEST_CONTRIBUINTE_ICMS         NUMBER(1),
    DEST_SUFRAMA                   VARCHAR2(9),
    TOMA_CNPJ                      VARCHAR2(14),
    TOMA_CPF                       VARCHAR2(11),
    TOMA_IE                        VARCHAR2(20),
    TOMA_NOME                      VARCHAR2(60),
    TOMA_FANTASIA                  VARCHAR2(60),
    TOMA_FONE                      VARCHAR2(14),
    TOMA_LOGRADOURO                VARCHAR2(60),
    TOMA_NUMERO                    VARCHAR2(60),
    TOMA_COMPLEMENTO               VARCHAR2(60),
    TOMA_BAIRRO                    VARCHAR2(60),
    TOMA_COD_MUN                   VARCHAR2(7),
    TOMA_CIDADE                    VARCHAR2(60),
    TOMA_CEP                       VARCHAR2(8),
    TOMA_UF                        VARCHAR2(2),
    TOMA_COD_PAIS                  VARCHAR2(4),
    TOMA_PAIS                      VARCHAR2(60),
    TOMA_EMAIL                     VARCHAR2(60),
    TOMA_CONTRIBUINTE_ICMS         NUMBER(1),
    TOMA_SUFRAMA                   VARCHAR2(9),
    RETIRADA_DIFERENTE             NUMBER(1) DEFAULT 0,
    RET_CNPJ                       VARCHAR2(14),
    RET_NOME                       VARCHAR2(60),
    RET_LOGRADOURO                 VARCHAR2(60),
    RET_NUMERO                     VARCHAR2(60),
    RET_BAIRRO                     VARCHAR2(60),
    RET_COD_MUN                    VARCHAR2(7),
    RET_CIDADE                     VARCHAR2(60),
    RET_UF                         VARCHAR2(2),
    VALOR_PRESTACAO_SERVICO_TOTAL  NUMBER(15,2),
    VALOR_RECEBER                  NUMBER(15,2),
    VALOR_TOTAL_CARGA              NUMBER(15,2),
    PRODUTO_PREDOMINANTE           VARCHAR2(60),
    ICMS_SIMPLES_NACIONAL          NUMBER(1) DEFAULT 0,
    ICMS_CST                       VARCHAR2(2),
    ICMS_BASE_CALCULO              NUMBER(15,2),
    ICMS_ALIQUOTA                  NUMBER(5,2),
    ICMS_VALOR                     NUMBER(15,2),
    ICMS_PERCENTUAL_REDUCAO        NUMBER(5,2),
    VALOR_DESONERACAO_ICMS         NUMBER(15,2),
    CODIGO_BENEFICIO_ICMS          VARCHAR2(10),
    INFORMACOES_FISCO              VARCHAR2(2000),
    DIFA_BASE_CALCULO              NUMBER(15,2),
    DIFA_PERCENTUAL_FCP            NUMBER(5,2),
    DIFA_ALIQUOTA_UF_DESTINO       VARCHAR2(10),
    DIFA_ALIQUOTA_INTERESTADUAL    NUMBER(5,2),
    DIFA_PERCENTUAL_PARTILHA       NUMBER(5,2),
    DIFA_VALOR_UF_DESTINO          NUMBER(15,2),
    DIFA_VALOR_UF_INICIO           NUMBER(15,2),
    DIFA_VALOR_FCP                 NUMBER(15,2),
    RNTRC                          VARCHAR2(8),
    DATA_PREVISTA_ENTREGA          DATE,
    LOTACAO                        NUMBER(1),
    CIOT                           VARCHAR2(12),
    MOTORISTA_NOME                 VARCHAR2(60),
    MOTORISTA_CPF                  VARCHAR2(11),
    ARQUIVO_TX2                    CLOB,
    ARQUIVO_CTE                    CLOB,
    XML_CANCELAMENTO               CLOB,
    NUMERO_LOTE                    NUMBER(15),
    NUMERO_RECIBO                  VARCHAR2(20),
    NUMERO_PROTOCOLO               VARCHAR2(20),
    DATA_AUTORIZACAO               DATE,
    NUMERO_PROTOCOLO_CANCELAMENTO  VARCHAR2(20),
    DATA_CANCELAMENTO              DATE,
    JUSTIFICATIVA_CANCELAMENTO     VARCHAR2(256),
    CODIGO_RETORNO                 VARCHAR2(10),
    DESCRICAO_RETORNO              VARCHAR2(1000),
    USUARIO_TRANSMISSAO            VARCHAR2(30),
    TIPO_CANCELAMENTO              VARCHAR2(1),
    USUARIO_CANCELAMENTO           VARCHAR2(30),
    -- Who typed the CT-e, shown in the console's CT-e lists.
    USUARIO_CRIACAO                VARCHAR2(30),
    -- The advance paid to the subcontractor.
    SUBCONTRATADO_ADIANTAMENTO     NUMBER(15,2),
    -- Other characteristics of a CT-e's cargo (the layout's xOutCat), shown in its conference report.
    OUTRAS_CARACTERISTICAS_CARGA   VARCHAR2(30),
    SEQUENCIAL_NOTA_SAIDA          NUMBER(12),
    ID_CATEGORIA_CTE               NUMBER(10),
    -- The consumption-tax reform's values of the CT-e as its producer stored them (text in the layout's
    -- format): situation and classification, the base, the IBS of the state and of the municipality and the
    -- CBS (rate, deferral, returned tax, reduction, value), and the regular taxation when IND_GTRIBREGULAR = 1.
    CST_IBS_CBS                    VARCHAR2(3),
    CCLASSTRIB_IBS_CBS             VARCHAR2(6),
    BASE_CALCULO_IBS_CBS           VARCHAR2(20),
    ALIQ_IBS_UF                    VARCHAR2(10),
    PERC_DIF_IBS_UF                VARCHAR2(10),
    VALOR_DIF_IBS_UF               VARCHAR2(20),
    VALOR_DEV_IBS_UF               VARCHAR2(20),
    PERC_RED_IBS_UF                VARCHAR2(10),
    ALIQ_EFET_IBS_UF               VARCHAR2(10),
    VALOR_IBS_UF                   VARCHAR2(20),
    ALIQ_IBS_MUN                   VARCHAR2(10),
    PERC_DIF_IBS_MUN               VARCHAR2(10),
    VALOR_DIF_IBS_MUN              VARCHAR2(20),
    VALOR_DEV_IBS_MUN              VARCHAR2(20),
    PERC_RED_IBS_MUN               VARCHAR2(10),
    ALIQ_EFET_IBS_MUN              VARCHAR2(10),
    VALOR_IBS_MUN                  VARCHAR2(20),
    ALIQ_CBS                       VARCHAR2(10),
    PERC_DIF_CBS                   VARCHAR2(10),
    VALOR_DIF_CBS                  VARCHAR2(20),
    VALOR_DEV_CBS                  VARCHAR2(20),
    PERC_RED_CBS                   VARCHAR2(10),
    ALIQ_EFET_CBS                  VARCHAR2(10),
    VALOR_CBS                      VARCHAR2(20),
    IND_GTRIBREGULAR               NUMBER(1),
    CST_REG_IBS_CBS                VARCHAR2(3),
    CCLASSTRIB_REG_IBS_CBS         VARCHAR2(6),
    ALIQ_EFET_REG_IBS_UF           VARCHAR2(10),
    VALOR_TRIB_REG_IBS_UF          VARCHAR2(20),
    ALIQ_EFET_REG_IBS_MUN          VARCHAR2(10),
    VALOR_TRIB_REG_IBS_MUN         VARCHAR2(20),
    ALIQ_EFET_REG_CBS              VARCHAR2(10),
    VALOR_TRIB_REG_CBS             VARCHAR2(20)
);

-- CT-e trips: subcontracting, vehicles, driver and freight.
CREATE TABLE KORVA_FIS.CTE_VIAGEM (
    ID_CTE_VIAGEM             NUMBER(12) PRIMARY KEY,
    SUBCONTRATACAO            NUMBER(1) DEFAULT 0,
    SUBCONTRATADO_ID_ENTIDADE NUMBER(10),
    -- The trip's vehicles (KORVA_FRO.EQUIPAMENTO), tractor first.
    CODIGO_VEICULO            NUMBER(10),
    CODIGO_VEICULO2           NUMBER(10),
    CODIGO_VEICULO3           NUMBER(10),
    CODIGO_VEICULO4           NUMBER(10),
    -- The trip's emitter (KORVA_VEN.ENTIDADE): only CT-e issued under its CPF or CNPJ belong to the trip.
    ID_ENTIDADE_EMITENTE      NUMBER(10)
);

-- The CT-e of a trip with the paper documents and freight-letter data.
CREATE TABLE KORVA_FIS.CTE_VIAGEM_PEDIDO (
    ID_CTE_VIAGEM_PEDIDO       NUMBER(12) PRIMARY KEY,
    ID_CTE_VIAGEM              NUMBER(12) NOT NULL,
    ID_CTE                     NUMBER(12) NOT NULL,
    EMISSOR_DOC_ANTERIOR_PAPEL NUMBER(1),
    -- The trip order's CIOT registration and what the letter discounts from the subcontracted freight.
    REGISTRO_CIOT              VARCHAR2(20),
    CARTA_FRETE_SEGURO_VALOR   NUMBER(15,2),
    CARTA_FRETE_PEDAGIO_VALOR  NUMBER(15,2),
    VALOR_INSS                 NUMBER(15,2),
    VALOR_SISTSENAT            NUMBER(15,2),
    VALOR_IRRF                 NUMBER(15,2)
);

-- Fuel taken on a CT-e trip: the fuelling order handed to the driver, its id being the order's number.
CREATE TABLE KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (
    ID_CTE_VIAGEM_ABASTECIMENTO NUMBER(12) PRIMARY KEY,
    ID_CTE_VIAGEM               NUMBER(12) NOT NULL,
    LITROS                      NUMBER(12,3),
    VALOR                       NUMBER(15,2),
    -- The fuel station (KORVA_VEN.ENTIDADE.CODIGO_ENTIDADE) and whether the tank is filled whatever the litres.
    CODIGO_FORNECEDOR           NUMBER(10),
    COMPLETAR_TANQUE            NUMBER(1) DEFAULT 0,
    -- The manager who signs the order (KORVA_RH.FUNCIONARIO).
    ID_FUNCIONARIO_GERENTE      NUMBER(10),
    -- A cancelled order, or one the station's incoming note already accounts for, is not printed again.
    CANCELADO                   NUMBER(1) DEFAULT 0,
    SEQUENCIAL_NOTA_ENTRADA     NUMBER(12)
);

-- The freight letter of a CT-e carried by a subcontractor: the agreed freight, the total of the
-- subcontracting, the delivered quantity and the breakage tolerance ('T' on the total, 'P' on the
-- difference). Its prints are rows of CTE_CARTA_FRETE_EMISSAO.
CREATE TABLE KORVA_FIS.CTE_CARTA_FRETE (
    SEQUENCIAL_CARTA_FRETE NUMBER(12) PRIMARY KEY,
    ID_CTE                 NUMBER(12) NOT NULL,
    TOTAL_SUBCONTRATACAO   NUMBER(15,2),
    VALOR_SUBCONTRATACAO   NUMBER(15,2),
    QUANTIDADE_ENTREGUE    NUMBER(15,4),
    PERCENTUAL_TOLERANCIA  NUMBER(7,4),
    TIPO_TOLERANCIA        VARCHAR2(1),
    OUTROS_DESCONTOS       NUMBER(15,2)
);

-- CT-e number ranges voided: series, first and last number, reason and protocol.
CREATE TABLE KORVA_FIS.CTE_INUTILIZACAO (
    ID_CTE_INUTILIZACAO NUMBER(12) PRIMARY KEY,
    SERIE               VARCHAR2(5),
    NUMERO_INICIAL      NUMBER(9),
    NUMERO_FINAL        NUMBER(9),
    DATA_CRIACAO        DATE,
    USUARIO_CRIACAO     VARCHAR2(30),
    MOTIVO              VARCHAR2(255),
    CODIGO_EMPRESA      NUMBER(5),
    NUMERO_PROTOCOLO    VARCHAR2(20),
    ID_ENTIDADE_EMIT    NUMBER(10)
);

-- MDF-e documents: company, number, series, state, route and values.
CREATE TABLE KORVA_FIS.MDFE (
    ID_MDFE                       NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA                NUMBER(5),
    NUMERO_DOCUMENTO              NUMBER(9),
    SITUACAO                      VARCHAR2(1),
    INFORMACAO_COMPLEMENTAR       VARCHAR2(2000),
    -- The manifest's text: issuer and transporter type (TIPO_TRANSPORTADOR ETC, TAC or CTC), model (null
    -- read as 58), emission, route, cargo totals and product, and the manager's answers.
    SERIE                         VARCHAR2(3),
    MODELO                        VARCHAR2(2),
    TIPO_EMITENTE                 NUMBER(1) DEFAULT 1,
    TIPO_TRANSPORTADOR            VARCHAR2(3),
    MODAL                         NUMBER(1) DEFAULT 1,
    DATA_EMISSAO                  DATE,
    FORMA_EMISSAO                 NUMBER(1) DEFAULT 1,
    PROCESSO_EMISSAO              NUMBER(1) DEFAULT 0,
    VERSAO_PROCESSO               VARCHAR2(20),
    UF_INICIO                     VARCHAR2(2),
    UF_FIM                        VARCHAR2(2),
    VALOR_CARGA                   NUMBER(15,2),
    UNIDADE_CARGA                 VARCHAR2(2),
    PESO_BRUTO                    NUMBER(15,4),
    INFORMACAO_FISCO              VARCHAR2(2000),
    TIPO_CARGA                    NUMBER(2),
    PRODUTO_DESCRICAO             VARCHAR2(120),
    PRODUTO_EAN                   VARCHAR2(14),
    PRODUTO_NCM                   VARCHAR2(10),
    CEP_CARREGAMENTO              VARCHAR2(10),
    CEP_DESCARREGAMENTO           VARCHAR2(10),
    RNTRC                         VARCHAR2(8),
    CHAVE_ACESSO                  VARCHAR2(44),
    DESCRICAO_SITUACAO            VARCHAR2(60),
    SEQUENCIAL_ROMANEIO           NUMBER(10),
    ID_CTE_VIAGEM                 NUMBER(12),
    ARQUIVO_TX2                   CLOB,
    ARQUIVO_MDFE                  CLOB,
    XML_CANCELAMENTO              CLOB,
    NUMERO_LOTE                   NUMBER(15),
    NUMERO_PROTOCOLO              VARCHAR2(20),
    DATA_AUTORIZACAO              DATE,
    NUMERO_PROTOCOLO_CANCELAMENTO VARCHAR2(20),
    DATA_CANCELAMENTO             DATE,
    PROTOCOLO_ENCERRAMENTO        VARCHAR2(20),
    DATA_ENCERRAMENTO             DATE,
    CODIGO_RETORNO                VARCHAR2(10),
    DESCRICAO_RETORNO             VARCHAR2(1000),
    -- What the component console reads and writes beyond the shared tables: who sent, cancelled and closed a
    -- manifest, its contingency and justification, and whether it is closed for edition ('F'); CT-e receivables;
    -- the SIGSIF reckonings.
    SITUACAO_FECHAMENTO           VARCHAR2(1),
    USUARIO_CRIACAO               VARCHAR2(30),
    USUARIO_TRANSMISSAO           VARCHAR2(30),
    CONTINGENCIA_DATA             DATE,
    CONTINGENCIA_JUSTIFICATIVA    VARCHAR2(255),
    JUSTIFICATIVA_CANCELAMENTO    VARCHAR2(255),
    USUARIO_CANCELAMENTO          VARCHAR2(30),
    USUARIO_ENCERRAMENTO          VARCHAR2(30),
    -- The issuer's address complement and e-mail as the manifest carries them.
    EMIT_COMPLEMENTO              VARCHAR2(60),
    EMIT_EMAIL                    VARCHAR2(60)
);

-- The EFD's document models and whether they check the CFOP.
CREATE TABLE KORVA_FIS.MODELO_DOCUMENTO_EFD (
    ID_MODELO_DOCUMENTO_EFD NUMBER(10) PRIMARY KEY,
    CODIGO                  VARCHAR2(2),
    DESCRICAO               VARCHAR2(100),
    -- A document model whose notes have their CFOP checked against the states of issuer and recipient.
    VALIDA_CFOP             NUMBER(1),
    ELETRONICO              NUMBER
);

-- Report layouts of notes printed on pre-printed forms, by name; a sales-order category names its layout.
CREATE TABLE KORVA_FIS.LAYOUT_NOTA_FISCAL (
    ID_LAYOUT_NOTA_FISCAL NUMBER(10) PRIMARY KEY,
    DESCRICAO             VARCHAR2(100),
    LAYOUT                CLOB
);

-- The documents a CT-e carries: model, series, number, date and values.
CREATE TABLE KORVA_FIS.CTE_DOCUMENTO (
    ID_CTE_DOCUMENTO      NUMBER(12) PRIMARY KEY,
    ID_CTE                NUMBER(12) NOT NULL,
    MODELO                NUMBER(2) NOT NULL,  -- 1, 4, 55 (notes); 0, 10, 99 (other documents)
    SERIE                 VARCHAR2(3),
    NUMERO_DOCUMENTO      VARCHAR2(20),
    DATA_EMISSAO          DATE,
    VALOR_BASE_ICMS       NUMBER(15,2),
    VALOR_ICMS            NUMBER(15,2),
    VALOR_BASE_ICMS_ST    NUMBER(15,2),
    VALOR_ICMS_ST         NUMBER(15,2),
    VALOR_PRODUTOS        NUMBER(15,2),
    VALOR_DOCUMENTO       NUMBER(15,2),
    CFOP                  VARCHAR2(4),
    CHAVE_ACESSO          VARCHAR2(44),
    PIN_SUFRAMA           VARCHAR2(9),
    DATA_PREVISTA_ENTREGA DATE,
    DESCRICAO_OUTROS      VARCHAR2(100),
    RETIRADA_DIFERENTE    NUMBER(1) DEFAULT 0,
    RET_CNPJ              VARCHAR2(14),
    RET_NOME              VARCHAR2(60),
    RET_LOGRADOURO        VARCHAR2(60),
    RET_NUMERO            VARCHAR2(60),
    RET_BAIRRO            VARCHAR2(60),
    RET_COD_MUN           VARCHAR2(7),
    RET_CIDADE            VARCHAR2(60),
    RET_UF                VARCHAR2(2)
);

-- The service components of a CT-e's value.
CREATE TABLE KORVA_FIS.CTE_SERVICO_COMPONENTE (
    ID_CTE_SERVICO_COMPONENTE NUMBER(12) PRIMARY KEY,
    ID_CTE                    NUMBER(12) NOT NULL,
    CODIGO_MATERIAL           NUMBER(10),
    VALOR                     NUMBER(15,2)
);

-- The cargo quantities of a CT-e per unit and measure.
CREATE TABLE KORVA_FIS.CTE_CARGA (
    ID_CTE_CARGA   NUMBER(12) PRIMARY KEY,
    ID_CTE         NUMBER(12) NOT NULL,
    CODIGO_UNIDADE VARCHAR2(2),
    TIPO_MEDIDA    VARCHAR2(20),
    QUANTIDADE     NUMBER(15,4)
);

-- RESPONSAVEL_SEGURO: 0 sender ... 4 the carrier (whose endorsement the console sends); SITUACAO_AVERBACAO:
-- A endorsed, P pending (also null), C endorsement cancelled.
CREATE TABLE KORVA_FIS.CTE_SEGURO (
    ID_CTE_SEGURO            NUMBER(12) PRIMARY KEY,
    ID_CTE                   NUMBER(12) NOT NULL,
    RESPONSAVEL_SEGURO       NUMBER(1),
    NOME_SEGURADORA          VARCHAR2(30),
    NUMERO_APOLICE           VARCHAR2(20),
    NUMERO_AVERBACAO         VARCHAR2(40),
    VALOR_CARGA              NUMBER(15,2),
    SITUACAO_AVERBACAO       VARCHAR2(1),
    PROTOCOLO_AVERBACAO      VARCHAR2(40),
    DATA_AVERBACAO           DATE,
    ID_SEGURADORA            NUMBER(10),
    -- The insurance endorsement of a CT-e as the console records the endorsement service's answers.
    ORIGEM_AVERBACAO         VARCHAR2(1),
    XML_RETORNO_AVERBACAO    CLOB,
    XML_RETORNO_CANCELAMENTO CLOB,
    USUARIO_AVERBACAO        VARCHAR2(30),
    USUARIO_CANCELAMENTO     VARCHAR2(30),
    DATA_CANCELAMENTO        DATE
);

-- The previous transport documents of a CT-e.
CREATE TABLE KORVA_FIS.CTE_DOCANTERIOR (
    ID_CTE_DOCANTERIOR NUMBER(12) PRIMARY KEY,
    ID_CTE             NUMBER(12) NOT NULL,
    CHAVE_ACESSO       VARCHAR2(44)
);

-- The previous transport documents of a trip's CT-e.
CREATE TABLE KORVA_FIS.VIAGEM_PEDIDO_DOCANTERIOR (
    ID_VIAGEM_PEDIDO_DOCANTERIOR NUMBER(12) PRIMARY KEY,
    ID_CTE_VIAGEM_PEDIDO         NUMBER(12) NOT NULL,
    CHAVE_ACESSO                 VARCHAR2(44)
);

-- The CT-e a complementary CT-e completes.
CREATE TABLE KORVA_FIS.CTE_COMPLEMENTO (
    ID_CTE_COMPLEMENTO NUMBER(12) PRIMARY KEY,
    ID_CTE             NUMBER(12) NOT NULL,
    CHAVE_ACESSO       VARCHAR2(44)
);

-- The service components of a complementary CT-e.
CREATE TABLE KORVA_FIS.CTE_COMPLEMENTO_COMPONENTE (
    ID_CTE_COMPLEMENTO_COMPONENTE NUMBER(12) PRIMARY KEY,
    ID_CTE_COMPLEMENTO            NUMBER(12) NOT NULL,
    CODIGO_MATERIAL               NUMBER(10),
    VALOR                         NUMBER(15,2)
);

-- The toll vouchers of a CT-e.
CREATE TABLE KORVA_FIS.CTE_VALE_PEDAGIO (
    ID_CTE_VALE_PEDAGIO NUMBER(12) PRIMARY KEY,
    ID_CTE              NUMBER(12) NOT NULL,
    CNPJ_FORNECEDOR     VARCHAR2(20),
    NUMERO_COMPRA       VARCHAR2(20),
    CNPJ_PAGADOR        VARCHAR2(20)
);

-- TIPO_PROPRIEDADE P own, T another owner's (PROP_* then name the owner; PROP_TIPO_PESSOA F or J).
CREATE TABLE KORVA_FIS.CTE_VEICULO (
    ID_CTE_VEICULO     NUMBER(12) PRIMARY KEY,
    ID_CTE             NUMBER(12) NOT NULL,
    CODIGO_EQUIPAMENTO VARCHAR2(10),
    RENAVAM            VARCHAR2(11),
    PLACA              VARCHAR2(7),
    TARA               NUMBER(6),
    CAPACIDADE_KG      NUMBER(6),
    CAPACIDADE_M3      NUMBER(3),
    TIPO_PROPRIEDADE   VARCHAR2(1),
    TIPO_RODADO        VARCHAR2(2),
    TIPO_CARROCERIA    VARCHAR2(2),
    UF                 VARCHAR2(2),
    PROP_TIPO_PESSOA   VARCHAR2(1),
    PROP_CPF_CNPJ      VARCHAR2(20),
    PROP_RNTRC         VARCHAR2(8),
    PROP_NOME          VARCHAR2(60),
    PROP_IE            VARCHAR2(20),
    PROP_UF            VARCHAR2(2)
);

-- The drivers of a CT-e.
CREATE TABLE KORVA_FIS.CTE_MOTORISTA (
    ID_CTE_MOTORISTA NUMBER(12) PRIMARY KEY,
    ID_CTE           NUMBER(12) NOT NULL,
    NOME             VARCHAR2(60),
    CPF              VARCHAR2(14),
    -- A CT-e's driver as an employee, whose entity holds the RG, phone, city and state.
    ID_FUNCIONARIO   NUMBER(10)
);

-- The loading places of an MDF-e.
CREATE TABLE KORVA_FIS.MDFE_LOCAL_CARREGAMENTO (
    ID_MDFE_LOCAL_CARREGAMENTO NUMBER(12) PRIMARY KEY,
    ID_MDFE                    NUMBER(12) NOT NULL,
    CODIGO_MUNICIPIO_IBGE      VARCHAR2(7),
    NOME_MUNICIPIO             VARCHAR2(100)
);

-- The states an MDF-e's route crosses.
CREATE TABLE KORVA_FIS.MDFE_UF_PERCURSO (
    ID_MDFE_UF_PERCURSO NUMBER(12) PRIMARY KEY,
    ID_MDFE             NUMBER(12) NOT NULL,
    UF                  VARCHAR2(2)
);

-- The documents a manifest carries, as far as the e-document console reads them to keep a note or CT-e on
-- an open manifest from being cancelled. MODELO_TIPO: 1 CT-e, 2 CT, 3 NF-e, 4 NF.
CREATE TABLE KORVA_FIS.MDFE_DOCUMENTO (
    ID_MDFE_DOCUMENTO            NUMBER(12) PRIMARY KEY,
    ID_MDFE                      NUMBER(12) NOT NULL,
    MODELO_TIPO                  NUMBER(1) NOT NULL,
    MUNICIPIO_DESCARREGAMENTO_ID NUMBER(10),
    ID_CTE                       NUMBER(12),
    ID_NOTA_FISCAL               NUMBER(12),
    CHAVE_ACESSO                 VARCHAR2(44),
    NUMERO                       VARCHAR2(20),
    SERIE                        VARCHAR2(3),
    DATA_EMISSAO                 DATE,
    VALOR                        NUMBER(15,2),
    CNPJ_EMITENTE                VARCHAR2(20),
    PIN_SUFRAMA                  VARCHAR2(9)
);

-- The seals of an MDF-e.
CREATE TABLE KORVA_FIS.MDFE_LACRE (
    ID_MDFE_LACRE NUMBER(12) PRIMARY KEY,
    ID_MDFE       NUMBER(12) NOT NULL,
    NUMERO_LACRE  VARCHAR2(20)
);

-- ORDEM 1: the traction vehicle; 2 to 4: trailers. TIPO_PROPRIEDADE P own, T another owner's.
CREATE TABLE KORVA_FIS.MDFE_VEICULO (
    ID_MDFE_VEICULO    NUMBER(12) PRIMARY KEY,
    ID_MDFE            NUMBER(12) NOT NULL,
    ORDEM              NUMBER(1) NOT NULL,
    CODIGO_EQUIPAMENTO VARCHAR2(10),
    PLACA              VARCHAR2(7),
    TARA               NUMBER(6),
    CAPACIDADE_KG      NUMBER(6),
    CAPACIDADE_M3      NUMBER(3),
    TIPO_RODADO        VARCHAR2(2),
    TIPO_CARROCERIA    VARCHAR2(2),
    UF                 VARCHAR2(2),
    TIPO_PROPRIEDADE   VARCHAR2(1),
    PROP_TIPO_PESSOA   VARCHAR2(1),
    PROP_CPF_CNPJ      VARCHAR2(20),
    PROP_RNTRC         VARCHAR2(8),
    PROP_NOME          VARCHAR2(60),
    PROP_IE            VARCHAR2(20),
    PROP_UF            VARCHAR2(2)
);

-- The drivers of an MDF-e.
CREATE TABLE KORVA_FIS.MDFE_MOTORISTA (
    ID_MDFE_MOTORISTA NUMBER(12) PRIMARY KEY,
    ID_MDFE           NUMBER(12) NOT NULL,
    NOME              VARCHAR2(60),
    CPF               VARCHAR2(14),
    -- The entity of a driver added to an authorised manifest.
    ID_ENTIDADE       NUMBER(10)
);

-- The toll vouchers of an MDF-e.
CREATE TABLE KORVA_FIS.MDFE_VALE_PEDAGIO (
    ID_MDFE_VALE_PEDAGIO NUMBER(12) PRIMARY KEY,
    ID_MDFE              NUMBER(12) NOT NULL,
    CNPJ_FORNECEDOR      VARCHAR2(20),
    CNPJ_PAGADOR         VARCHAR2(20),
    NUMERO_COMPRA        VARCHAR2(20),
    VALOR                NUMBER(15,2),
    COMBINACAO_VEICULAR  NUMBER(2),
    TIPO                 VARCHAR2(2)
);

-- The CIOT codes of an MDF-e.
CREATE TABLE KORVA_FIS.MDFE_CIOT (
    ID_MDFE_CIOT     NUMBER(12) PRIMARY KEY,
    ID_MDFE          NUMBER(12) NOT NULL,
    CIOT             VARCHAR2(12),
    CNPJ_RESPONSAVEL VARCHAR2(20)
);

-- The contractors of an MDF-e.
CREATE TABLE KORVA_FIS.MDFE_CONTRATANTE (
    ID_MDFE_CONTRATANTE   NUMBER(12) PRIMARY KEY,
    ID_MDFE               NUMBER(12) NOT NULL,
    CPF                   VARCHAR2(14),
    CNPJ                  VARCHAR2(20),
    NOME                  VARCHAR2(60),
    ID_ESTRANGEIRO        VARCHAR2(20),
    NUMERO_CONTRATO       VARCHAR2(20),
    VALOR_CONTRATO_GLOBAL NUMBER(15,2)
);

-- RESPONSAVEL: 4 the issuer and 5 the hiring party are the layout's 1 and 2.
CREATE TABLE KORVA_FIS.MDFE_SEGURO (
    ID_MDFE_SEGURO   NUMBER(12) PRIMARY KEY,
    ID_MDFE          NUMBER(12) NOT NULL,
    RESPONSAVEL      NUMBER(1),
    CNPJ_RESPONSAVEL VARCHAR2(20),
    NOME_SEGURADORA  VARCHAR2(30),
    CNPJ_SEGURADORA  VARCHAR2(20),
    NUMERO_APOLICE   VARCHAR2(20)
);

-- The insurance endorsements of an MDF-e's insurance.
CREATE TABLE KORVA_FIS.MDFE_SEGURO_AVERBACAO (
    ID_MDFE_SEGURO_AVERBACAO NUMBER(12) PRIMARY KEY,
    ID_MDFE_SEGURO           NUMBER(12) NOT NULL,
    NUMERO_AVERBACAO         VARCHAR2(40)
);

-- TIPO_ENTIDADE F, J or E (foreign); IND_PAGAMENTO 0 cash, 1 in instalments.
CREATE TABLE KORVA_FIS.MDFE_PAGAMENTO_FRETE (
    ID_MDFE_PAGAMENTO_FRETE   NUMBER(12) PRIMARY KEY,
    ID_MDFE                   NUMBER(12) NOT NULL,
    NOME                      VARCHAR2(60),
    TIPO_ENTIDADE             VARCHAR2(1),
    CPF_CNPJ                  VARCHAR2(20),
    ID_ESTRANGEIRO            VARCHAR2(20),
    VALOR_CONTRATO            NUMBER(15,2),
    IND_ALTO_DESEMPENHO       NUMBER(1),
    IND_PAGAMENTO             NUMBER(1),
    PIX                       VARCHAR2(60),
    CODIGO_BANCO              VARCHAR2(5),
    AGENCIA                   VARCHAR2(10),
    DIGITO_AGENCIA            VARCHAR2(2),
    CNPJ_IPEF                 VARCHAR2(20),
    VALOR_ADIANTAMENTO        NUMBER(15,2),
    IND_ANTECIPA_ADIANTAMENTO NUMBER(1),
    TIPO_ANTECIPACAO          NUMBER(1)
);

-- The components of an MDF-e's freight payment.
CREATE TABLE KORVA_FIS.MDFE_COMPONENTES_PAG_FRETE (
    ID_MDFE_COMPONENTES_PAG_FRETE NUMBER(12) PRIMARY KEY,
    ID_MDFE_PAGAMENTO_FRETE       NUMBER(12) NOT NULL,
    TIPO                          NUMBER(2),
    VALOR                         NUMBER(15,2),
    DESCRICAO                     VARCHAR2(100)
);

-- The instalments of an MDF-e's freight payment.
CREATE TABLE KORVA_FIS.MDFE_PAGAMENTO_PRAZO (
    ID_MDFE_PAGAMENTO_PRAZO NUMBER(12) PRIMARY KEY,
    ID_MDFE_PAGAMENTO_FRETE NUMBER(12) NOT NULL,
    DATA_VENCIMENTO         DATE,
    VALOR                   NUMBER(15,2)
);

-- One row per print of a letter (ID_CTE_CARTA_FRETE is the letter's SEQUENCIAL_CARTA_FRETE).
CREATE TABLE KORVA_FIS.CTE_CARTA_FRETE_EMISSAO (
    ID_CTE_CARTA_FRETE_EMISSAO NUMBER(12) PRIMARY KEY,
    ID_CTE_CARTA_FRETE         NUMBER(12) NOT NULL,
    USUARIO                    VARCHAR2(30),
    DATA                       DATE
);

-- Database users that may print a printed letter again as a valid copy.
CREATE TABLE KORVA_FIS.PARAMETROS_USUARIO_2VIA (
    USUARIO VARCHAR2(30) PRIMARY KEY
);

-- EFD item types (the SPED's 00 goods for resale, 04 finished product, ...), and the material's type: a
-- load's item filled from another product's stock is reclassified only when its product's material has one.
CREATE TABLE KORVA_FIS.TIPO_ITEM_EFD (
    ID_TIPO_ITEM_EFD NUMBER(10) PRIMARY KEY,
    CODIGO           VARCHAR2(2),
    DESCRICAO        VARCHAR2(60)
);

-- Fixed assets: code, company, cost object and write-off date.
CREATE TABLE KORVA_FIS.BEM (
    ID_BEM              NUMBER(10) PRIMARY KEY,
    CODIGO_BEM          NUMBER(10),
    DESCRICAO           VARCHAR2(200),
    DATA_BAIXA          DATE,
    CODIGO_EMPRESA      NUMBER(5),
    CODIGO_OBJETO_CUSTO NUMBER(10)
);

-- The receivables a CT-e billed (a CT-e whose receivable was received cannot be cancelled).
CREATE TABLE KORVA_FIS.CTE_TITULO_RECEBER (
    ID_CTE                    NUMBER(12) NOT NULL,
    SEQUENCIAL_TITULO_RECEBER NUMBER(12) NOT NULL
);

-- Insurers: whether a pending endorsement withdrawal of a cancelled CT-e is sent again, and for how many days.
CREATE TABLE KORVA_FIS.SEGURADORA (
    ID_SEGURADORA                NUMBER(10) PRIMARY KEY,
    NOME                         VARCHAR2(100),
    BO_ENVIAR_AVERBACAO_PENDENTE NUMBER(1) DEFAULT 0,
    NUMERO_DIA_ENVIO             NUMBER(5),
    -- Insurers that take CT-e endorsements through the endorsement service: the plant's account code there and
    -- the service login (kept by the insurer's registration, sent only to that service).
    UTILIZA_WEB_SERVICE          NUMBER(1),
    CODIGO_ATM                   VARCHAR2(30),
    USUARIO_WEB_SERVICE          VARCHAR2(60),
    SENHA_WEB_SERVICE            VARCHAR2(60)
);

-- The insurance of a trip order, per insurer, with the endorsement number of its CT-e.
CREATE TABLE KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (
    ID_CTE_VIAGEM_PEDIDO NUMBER(12) NOT NULL,
    ID_SEGURADORA        NUMBER(10),
    NUMERO_AVERBACAO     VARCHAR2(40)
);

-- The company's tax-book parameters: whether the items' presumed-credit group goes into the NF-e.
CREATE TABLE KORVA_FIS.PARAMETRO_LIVROS (
    CODIGO_EMPRESA                 NUMBER(10) PRIMARY KEY,
    ENVIA_GRUPO_CRED_PRESUMIDO_XML NUMBER(1) DEFAULT 0
);

-- Kinds of tax: whether on entries, exits or withheld, and how their rate is taken.
CREATE TABLE KORVA_FIS.TIPO_IMPOSTO (
    CODIGO_TIPO_IMPOSTO           NUMBER(3) PRIMARY KEY,
    DESCRICAO                     VARCHAR2(60),
    ENTRADA                       NUMBER(1),
    SAIDA                         NUMBER(1),
    RETENCAO_FONTE                NUMBER(1),
    INCLUIR_DIRF                  NUMBER(1),
    TIPO_ALIQUOTA_IMP_RETENCAO    VARCHAR2(1),
    ALIQUOTA_FIXA_IMP_RETENCAO    NUMBER,
    PERMITIR_TODAS_CATEGORIAS     NUMBER(1),
    REINF_RETENCAO_PREVIDENCIARIA NUMBER(1),
    REINF_ALIQUOTA_PRINCIPAL      NUMBER,
    REINF_ALIQUOTA_CPRB           NUMBER,
    REINF_ALIQUOTA_15_ANOS        NUMBER,
    REINF_ALIQUOTA_20_ANOS        NUMBER,
    REINF_ALIQUOTA_25_ANOS        NUMBER,
    PERMITIR_ALIQUOTAS_DIVERSAS   NUMBER(1)
);

-- Countries.
CREATE TABLE KORVA_FIS.PAIS (
    CODIGO_PAIS NUMBER(5) PRIMARY KEY,
    DESCRICAO   VARCHAR2(60),
    ID_PAIS     NUMBER(5)
);

-- The kinds of tax of a country.
CREATE TABLE KORVA_FIS.PAIS_TIPO_IMPOSTO (
    CODIGO_PAIS         NUMBER(5),
    CODIGO_TIPO_IMPOSTO NUMBER(3)
);

-- IPI tax situations and their reverse situation.
CREATE TABLE KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (
    CODIGO_SITUACAO_IPI         VARCHAR2(3) PRIMARY KEY,
    DESCRICAO                   VARCHAR2(200),
    CODIGO_TIPO_TRIBUTACAO      NUMBER(1),
    CODIGO_SITUACAO_IPI_REVERSA VARCHAR2(3),
    TRIBUTADO_ALIQUOTA_ZERO     NUMBER(1),
    OPERACAO                    VARCHAR2(1)
);

-- PIS/COFINS tax situations per operation.
CREATE TABLE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (
    CODIGO_SITUACAO                VARCHAR2(3),
    DESCRICAO                      VARCHAR2(300),
    OPERACAO                       VARCHAR2(1),
    CODIGO_TIPO_TRIBUTACAO         NUMBER(1),
    TRIBUTADO_ALIQUOTA_ZERO        NUMBER(1),
    CODIGO_SITUACAO_PIS_COFINS     VARCHAR2(3),
    PERMITE_PESSOA_FISICA          NUMBER,
    INCIDE_CUSTO_MEDIO             NUMBER(1),
    ALIQ_PIS_NAO_CUMULATIVO        NUMBER,
    ALIQ_PIS_CUMULATIVO            NUMBER,
    ALIQ_COFINS_NAO_CUMULATIVO     NUMBER,
    ALIQ_COFINS_CUMULATIVO         NUMBER,
    POSSUI_EXCECAO_BASE_PIS_COFINS NUMBER(1),
    DEDUZ_ICMS_BASE_PIS            NUMBER(1),
    DEDUZ_ICMS_BASE_COFINS         NUMBER(1),
    DEDUZ_FECP_BASE_PIS            NUMBER(1),
    DEDUZ_FECP_BASE_COFINS         NUMBER(1)
);

-- PIS/COFINS credit bases.
CREATE TABLE KORVA_FIS.BASE_CREDITO_PIS_COFINS (
    CODIGO_CREDITO NUMBER(5) PRIMARY KEY,
    DESCRICAO      VARCHAR2(200)
);

-- PIS/COFINS credit kinds.
CREATE TABLE KORVA_FIS.TIPO_CREDITO_PIS_COFINS (
    CODIGO_CREDITO NUMBER(5) PRIMARY KEY,
    DESCRICAO      VARCHAR2(200)
);

-- Loaded after the settlement's schema files, which may define these tables first: then only the
-- columns the purchase orders read must be there.
-- Accounting accounts of an advance under the unified chart of accounts: a financial commitment (KORVA_GER.EMPENHO)
-- whose code is the account number of a leaf account (no child account) of the company or of a company it is a
-- branch of.
CREATE TABLE KORVA_FIS.CONTA_CONTABIL (
    CODIGO_CONTA_CONTABIL NUMBER(10) PRIMARY KEY,
    CONTA                 NUMBER(10),
    CODIGO_EMPRESA        NUMBER(5),
    ATIVO                 NUMBER(1),
    POSSUI_CENTRO_CUSTO   NUMBER(1),
    CODIGO_CONTA_PAI      NUMBER(10),
    -- A unified-chart account with sub-accounts takes no cost lines.
    POSSUI_FILHOS         NUMBER(1),
    ATIVA                 NUMBER,
    DESCRICAO             VARCHAR2(60),
    CLASSIFICACAO         VARCHAR2(60)
);

-- The cost objects an account may post to.
CREATE TABLE KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (
    CODIGO_CONTA_CONTABIL NUMBER(10),
    CODIGO_OBJETO_CUSTO   NUMBER(10)
);

-- A company's branches and whether they are associated companies.
CREATE TABLE KORVA_FIS.FILIAL (
    CODIGO_EMPRESA        NUMBER(5),
    CODIGO_EMPRESA_FILIAL NUMBER(5),
    COLIGADA              NUMBER(1)
);

-- Accounting entry histories.
CREATE TABLE KORVA_FIS.HISTORICO (
    ID_HISTORICO     NUMBER(10) PRIMARY KEY,
    CODIGO_HISTORICO NUMBER(10),
    DESCRICAO        VARCHAR2(100)
);

-- Kinds of fixed-asset write-off.
CREATE TABLE KORVA_FIS.TIPO_BAIXA_BEM (
    ID_TIPO_BAIXA_BEM NUMBER(10) PRIMARY KEY,
    DESCRICAO         VARCHAR2(100),
    CLASSIFICACAO     VARCHAR2(1)
);

-- Places and their cost object.
CREATE TABLE KORVA_FIS.LOCAL (
    ID_LOCAL            NUMBER(10) PRIMARY KEY,
    DESCRICAO           VARCHAR2(100),
    CODIGO_OBJETO_CUSTO NUMBER(10)
);

-- Kinds of container.
CREATE TABLE KORVA_FIS.V_TIPO_CONTAINER (
    CODIGO    VARCHAR2(10) PRIMARY KEY,
    DESCRICAO VARCHAR2(100)
);

-- A company's ICMS benefit code per tax situation.
CREATE TABLE KORVA_FIS.EMPRESA_BENEFICIO_ICMS (
    CODIGO_EMPRESA             NUMBER(5),
    CODIGO_SITUACAO_TRIBUTARIA VARCHAR2(3),
    CODIGO_BENEFICIO           VARCHAR2(10)
);

-- The NF-e's freight modes.
CREATE TABLE KORVA_FIS.MODALIDADE_FRETE_NFE (
    CODIGO_MODALIDADE_FRETE NUMBER(2) PRIMARY KEY,
    DESCRICAO               VARCHAR2(200)
);

-- A customer's PIS/COFINS per fiscal classification.
CREATE TABLE KORVA_FIS.CLASSIFICACAO_FISCAL_CLIENTE (
    CODIGO_CLIENTE                 NUMBER(10) NOT NULL,
    ID_CLASSIFICACAO_FISCAL        NUMBER(10) NOT NULL,
    CODIGO_SITUACAO_PIS_COFINS     VARCHAR2(3),
    ALIQUOTA_PIS                   NUMBER,
    ALIQUOTA_COFINS                NUMBER,
    ID_NATUREZA_RECEITA_PIS_COFINS NUMBER(10),
    ID_OBSERVACAO_PIS_COFINS       NUMBER(10)
);

-- The PIS/COFINS of a fiscal classification per nature of operation (companies).
CREATE TABLE KORVA_FIS.CLASSIFICACAO_FISCAL_PC (
    SEQUENCIAL_NATUREZA_OPERACAO   NUMBER(6,1) NOT NULL,
    ID_CLASSIFICACAO_FISCAL        NUMBER(10) NOT NULL,
    CODIGO_SITUACAO_PIS_COFINS     VARCHAR2(3),
    ALIQUOTA_PIS                   NUMBER,
    ALIQUOTA_COFINS                NUMBER,
    ID_NATUREZA_RECEITA_PIS_COFINS NUMBER(10),
    ID_OBSERVACAO_PIS_COFINS       NUMBER(10)
);

-- The PIS/COFINS of a fiscal classification per nature of operation (persons).
CREATE TABLE KORVA_FIS.CLASSIFICACAO_FISCAL_PC_FISICA (
    SEQUENCIAL_NATUREZA_OPERACAO   NUMBER(6,1) NOT NULL,
    ID_CLASSIFICACAO_FISCAL        NUMBER(10) NOT NULL,
    CODIGO_SITUACAO_PIS_COFINS     VARCHAR2(3),
    ALIQUOTA_PIS                   NUMBER,
    ALIQUOTA_COFINS                NUMBER,
    ID_NATUREZA_RECEITA_PIS_COFINS NUMBER(10),
    ID_OBSERVACAO_PIS_COFINS       NUMBER(10)
);

-- Kinds of electricity connection.
CREATE TABLE KORVA_FIS.TIPO_LIGACAO (
    CODIGO    NUMBER(3) PRIMARY KEY,
    DESCRICAO VARCHAR2(60)
);

-- Electricity voltage groups.
CREATE TABLE KORVA_FIS.GRUPO_TENSAO (
    CODIGO    NUMBER(3) PRIMARY KEY,
    DESCRICAO VARCHAR2(60)
);

-- A supplier's stamped-invoice numbers and their validity.
CREATE TABLE KORVA_FIS.CONTROLE_TIMBRADO (
    ID_CONTROLE_TIMBRADO NUMBER(10) PRIMARY KEY,
    CODIGO_FORNECEDOR    NUMBER(10),
    NUMERO_TIMBRADO      VARCHAR2(20),
    DATA_VALIDADE        DATE
);

-- ICMS parameters of incoming notes: how DIFAL is computed and the establishment's nature.
CREATE TABLE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (
    ID_PARAMETRO_IMP_ENT_ICMS     NUMBER(10) PRIMARY KEY,
    DIFAL_FORMA_CALCULO           VARCHAR2(1),
    NATUREZA_ESTABELECIMENTO      NUMBER(3),
    ENQUADRAMENTO_ESTABELECIMENTO NUMBER(3),
    ID_CLASSIFICACAO_FISCAL       NUMBER(10),
    CODIGO_NATUREZA_OPERACAO      NUMBER(6,1),
    CODIGO_SITUACAO_TRIBUTARIA    VARCHAR2(3),
    DATA_INICIAL                  DATE,
    DATA_FINAL                    DATE,
    UF_ORIGEM                     VARCHAR2(2),
    UF_DESTINO                    VARCHAR2(2),
    SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10)
);

-- The PIS/COFINS credit kind of a nature of operation.
CREATE TABLE KORVA_FIS.TIPO_CREDITO_CFOP (
    CODIGO_TIPO_CREDITO      NUMBER(3),
    CODIGO_NATUREZA_OPERACAO NUMBER(6,1)
);

-- The PIS/COFINS credit base of a nature of operation.
CREATE TABLE KORVA_FIS.BASE_CREDITO_CFOP (
    CODIGO_BASE_CREDITO      NUMBER(3),
    CODIGO_NATUREZA_OPERACAO NUMBER(6,1)
);

-- The kinds of tax an incoming-note category takes.
CREATE TABLE KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (
    CODIGO_TIPO_IMPOSTO          NUMBER(3),
    SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10)
);

-- Kinds of income-tax withholding.
CREATE TABLE KORVA_FIS.TIPO_RETENCAO_IRRF (
    ID_TIPO_RETENCAO_IRRF NUMBER(10) PRIMARY KEY,
    CODIGO_RETENCAO       NUMBER(6),
    DESCRICAO             VARCHAR2(200)
);

-- The kinds of tax a withholding kind allows.
CREATE TABLE KORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO (
    ID_TIPO_RETENCAO_IRRF NUMBER(10),
    CODIGO_TIPO_IMPOSTO   NUMBER(3)
);

-- REINF processes of a company.
CREATE TABLE KORVA_FIS.REINF_PROCESSO (
    ID_REINF_PROCESSO    NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA       NUMBER(5),
    NUMERO_PROCESSO      VARCHAR2(21),
    CODIGO_TIPO_PROCESSO NUMBER(1)
);

-- The suspensions a REINF process decided.
CREATE TABLE KORVA_FIS.REINF_PROCESSO_SUSPENSAO (
    ID_REINF_PROCESSO_SUSPENSAO NUMBER(12) PRIMARY KEY,
    ID_REINF_PROCESSO           NUMBER(12),
    CODIGO_SUSPENSAO            VARCHAR2(14),
    CODIGO_INDICATIVO_SUSPENSAO VARCHAR2(2),
    DATA_DECISAO                DATE,
    INICIO_VALIDADE             DATE,
    FIM_VALIDADE                DATE
);

-- REINF suspension indicators.
CREATE TABLE KORVA_FIS.REINF_INDICATIVO_SUSPENSAO (
    CODIGO    VARCHAR2(2) PRIMARY KEY,
    DESCRICAO VARCHAR2(200)
);

-- REINF process kinds.
CREATE TABLE KORVA_FIS.REINF_TIPO_PROCESSO (
    CODIGO    NUMBER(1) PRIMARY KEY,
    DESCRICAO VARCHAR2(60)
);

-- REINF service classifications.
CREATE TABLE KORVA_FIS.REINF_CLASSIFICACAO_SERVICOS (
    CODIGO    NUMBER(9) PRIMARY KEY,
    DESCRICAO VARCHAR2(200)
);

-- DIEF operations of ICMS-ST entries.
CREATE TABLE KORVA_FIS.OP_ST_DIEF_ENTRADA (
    CODIGO    NUMBER(2) PRIMARY KEY,
    DESCRICAO VARCHAR2(100)
);

-- Formats of the ICMS-ST withheld.
CREATE TABLE KORVA_FIS.FORMATO_ICMS_ST_RETIDO (
    CODIGO    NUMBER(1) PRIMARY KEY,
    DESCRICAO VARCHAR2(100)
);

-- Revenue natures of PIS/COFINS by situation: the items show the name of the one they keep.
CREATE TABLE KORVA_FIS.NATUREZA_RECEITA_PIS_COFINS (
    ID_NATUREZA_RECEITA_PIS_COFINS NUMBER(10) PRIMARY KEY,
    CODIGO_SITUACAO_PIS_COFINS     VARCHAR2(3),
    CODIGO_NATUREZA_RECEITA        VARCHAR2(10),
    DESCRICAO                      VARCHAR2(300)
);

-- CT-e categories and their commitment.
CREATE TABLE KORVA_FIS.CATEGORIA_CTE (
    ID_CATEGORIA_CTE NUMBER(10) PRIMARY KEY,
    DESCRICAO        VARCHAR2(100),
    CODIGO_EMPENHO   NUMBER(10)
);

-- A customer's account per company.
CREATE TABLE KORVA_FIS.PARAMETRO_CLIENTE (
    CODIGO_EMPRESA        NUMBER(5) NOT NULL,
    CODIGO_CLIENTE        NUMBER(10) NOT NULL,
    CODIGO_CONTA_CONTABIL NUMBER(10)
);

-- The DIEF ST operations of outgoing items and the formats of ICMS ST retained earlier.
CREATE TABLE KORVA_FIS.OP_ST_DIEF_SAIDA (
    CODIGO    NUMBER(2) PRIMARY KEY,
    DESCRICAO VARCHAR2(100)
);

-- Sequences.

CREATE SEQUENCE KORVA_FIS.SQ_RELACIONAMENTO_RETENCAO_IVA START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIS.SQ_CTE_INUTILIZACAO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIS.SQ_CTE_NUMERO_LOTE START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIS.SQ_MDFE_MOTORISTA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIS.SQ_MDFE_SEGURO_AVERBACAO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIS.SQ_MDFE_NUMERO_LOTE START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIS.SQ_TRIBUTACAO_SAIDA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIS.SQ_LAYOUT_NOTA_FISCAL START WITH 100 INCREMENT BY 1;
