-- KORVA_MAT: materials: products, outgoing and incoming notes with their items and taxes, integration tables.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Natures of operation by kind ('DE' entries, 'DS' exits, ...): the ST/DIEF operation with and without
-- tax substitution.
CREATE TABLE KORVA_MAT.NATUREZA_OPERACAO (
    CODIGO_NATUREZA_OPERACAO NUMBER(10) NOT NULL,
    TIPO_NATUREZA            VARCHAR2(2) NOT NULL,
    DESCRICAO                VARCHAR2(200),
    OPERACAO_ST_DIEF         VARCHAR2(10),
    OPERACAO_ST_DIEF_SEM     VARCHAR2(10),
    CODIGO_NATUREZA_ESTORNO  NUMBER(6,1),
    NOME                     VARCHAR2(100),
    OPERACAO                 VARCHAR2(1),
    CFOP_COMBUSTIVEL         NUMBER(1),
    -- Export references: the natures of remittances for batch formation, the material of an NF-e item (the
    -- batch balance of a remittance note is counted by it) and the export lines of sales orders.
    REMESSA_FORMACAO_LOTE    NUMBER(1),
    PRIMARY KEY (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA)
);

-- Materials. TIPO 'P': a material sold as a product (its fuel data are the product's).
CREATE TABLE KORVA_MAT.MATERIAL (
    CODIGO_MATERIAL         NUMBER(10) PRIMARY KEY,
    DESCRICAO               VARCHAR2(200),
    TIPO                    VARCHAR2(1),
    UNIDADE_MEDIDA          VARCHAR2(6),
    CODIGO_PRODUTO_ANP      VARCHAR2(9),
    INDICE_MISTURA          NUMBER,
    ID_TIPO_ITEM_EFD        NUMBER(10),
    DESCRICAO_PRODUTO_ANP   VARCHAR2(100),
    HABILITA_FATURAMENTO    NUMBER(1),
    TIPO_MATERIAL           VARCHAR2(1),
    NOME                    VARCHAR2(200),
    ID_CLASSIFICACAO_FISCAL NUMBER(10),
    UTILIZA_LOTE_VALIDADE   VARCHAR2(1),
    CUSTO_MEDIO             NUMBER,
    CODIGO_FAMILIA          NUMBER(6),
    CODIGO_GRUPO            NUMBER(6),
    BLOQUEADO               NUMBER(1),
    -- Defaults a stand-alone note item takes from its product: the material's default warehouse and the IPI
    -- situation of the fiscal classification.
    CODIGO_ALMOXARIFADO     NUMBER(10)
);

-- The states: name, region code, time zone, tax authority code and the ICMS rate on cattle.
CREATE TABLE KORVA_MAT.ESTADO (
    UF                 VARCHAR2(2) PRIMARY KEY,
    NOME               VARCHAR2(60),
    CODIGO_REGIAO_UF   VARCHAR2(2),
    FUSO_HORARIO       VARCHAR2(6),
    CODIGO_ORGAO_SEFAZ VARCHAR2(2),
    ALIQUOTA_ICMS_GADO NUMBER
);

-- One row per outside API: where it lives and with which credentials it is reached.
CREATE TABLE KORVA_MAT.INTEGRACAO_API (
    ID_INTEGRACAO_API           NUMBER(10) PRIMARY KEY,
    NOME                        VARCHAR2(100) NOT NULL,
    URL                         VARCHAR2(500),
    USUARIO                     VARCHAR2(200),
    SENHA                       VARCHAR2(200),
    TOKEN                       VARCHAR2(4000),
    VALIDADE_TOKEN              DATE,
    DOMINIO                     VARCHAR2(200),
    ID_INTEGRACAO_API_PRINCIPAL NUMBER(10)
);

-- One row per operation of an API. STORED_PROCEDURE is the service path of a web resource, or the
-- procedure the ERP hook runs; PONTEIRO_INTEGRACAO and ULTIMA_MENSAGEM tell the last exchange.
CREATE TABLE KORVA_MAT.INTEGRACAO_RECURSO (
    ID_INTEGRACAO_RECURSO NUMBER(10) PRIMARY KEY,
    ID_INTEGRACAO_API     NUMBER(10) NOT NULL,
    NOME_RECURSO          VARCHAR2(100) NOT NULL,
    STORED_PROCEDURE      VARCHAR2(500),
    FREQUENCIA            NUMBER,
    ID_JOB                NUMBER,
    RESOLVE_AUTOMATICO    NUMBER(1),
    PONTEIRO_INTEGRACAO   DATE,
    ULTIMA_MENSAGEM       VARCHAR2(200)
);

-- One row per exchange (kept in the log file: written on the connectors' own connection, it survives
-- the module's rollback).
CREATE TABLE KORVA_MAT.INTEGRACAO_LOG (
    ID_INTEGRACAO_LOG     NUMBER(12) PRIMARY KEY,
    ID_INTEGRACAO_RECURSO NUMBER(10) NOT NULL,
    TIMESTAMP_LOG         DATE,
    IDENTIFICADOR         VARCHAR2(200),
    CHAVE                 VARCHAR2(100),
    SITUACAO              VARCHAR2(100),
    JSON_ENVIO            CLOB,
    JSON_RETORNO          CLOB,
    MENSAGEM_RETORNO      CLOB,
    RESOLVE_INTEGRACAO    NUMBER(1),
    ID_RESOLVE_INTEGRACAO NUMBER(12)
);

-- Incoming notes: company, supplier, dates, number, series, values and taxes.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA       NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA                NUMBER(5),
    DATA_ENTRADA                  DATE,
    -- Columns of the incoming notes and their material lines that the NF-e texts read.
    NUMERO_NOTA                   NUMBER(9),
    SERIE                         VARCHAR2(5),
    DATA_EMISSAO                  DATE,
    CODIGO_FORNECEDOR             NUMBER(10),
    CODIGO_CLIENTE                NUMBER(10),
    CODIGO_NATUREZA_OPERACAO      NUMBER(6,1),
    CODIGO_CATEGORIA_ENTRADA      NUMBER(10),
    CODIGO_CONDICAO_PAGAMENTO     NUMBER(10),
    CODIGO_TRANSPORTADORA         NUMBER(10),
    TIPO_FRETE                    VARCHAR2(1),
    PLACA_VEICULO                 VARCHAR2(10),
    UF_PLACA                      VARCHAR2(2),
    QUANTIDADE_VOLUMES            NUMBER,
    ESPECIE_VOLUMES               VARCHAR2(30),
    PESO_LIQUIDO                  NUMBER,
    PESO_BRUTO                    NUMBER,
    VALOR_PRODUTOS                NUMBER,
    VALOR_DESCONTO                NUMBER,
    VALOR_IPI                     NUMBER,
    VALOR_DESPESAS                NUMBER,
    VALOR_FRETE                   NUMBER,
    VALOR_TOTAL                   NUMBER,
    OBSERVACOES                   VARCHAR2(4000),
    ID_PROPRIEDADE_RURAL          NUMBER(10),
    ID_ORDEM_COMPRA_GADO          NUMBER(10),
    UF                            VARCHAR2(2),
    CHAVE_ACESSO                  VARCHAR2(44),
    ID_PROPRIEDADE_AGRICOLA       NUMBER(10),
    -- Incoming notes and their categories, as the NF-e send checks them.
    CATEGORIA                     NUMBER(6),
    ID_NOTA_FISCAL                NUMBER(12),
    OBSERVACOES_ADICIONAIS        VARCHAR2(4000),
    -- The credit voucher of a return: the incoming note of the returned goods (used once as a voucher) and the
    -- return report naming the outgoing note whose goods came back ("C": credit).
    VOUCHER_UTILIZADO             NUMBER(1),
    -- The incoming note that records a letter's subcontracted freight.
    SEQUENCIAL_CARTA_FRETE        NUMBER(12),
    -- An incoming note imported from the documents the tax authority addressed to the company.
    IMPORTADA                     NUMBER(1),
    -- Incoming note: what the settlement writes of it. Numbers are unique per company, kind, series and
    -- origin (two sessions never share one).
    NOTA_ENTRADA                  NUMBER(10),
    ESPECIE                       VARCHAR2(5),
    ORIGEM                        VARCHAR2(1),
    SITUACAO                      VARCHAR2(1),
    TIPO                          VARCHAR2(1),
    DATA_LIVRO                    DATE,
    DESPESAS_ACESSORIAS           NUMBER(15,2),
    TOTAL_PRODUTOS                NUMBER(15,2),
    VALOR_ICMS                    NUMBER(15,2),
    DESCONTOS                     NUMBER(15,2),
    SENHA                         NUMBER(10),
    NOTA_SAIDA                    NUMBER(10),
    CONFERIDA                     VARCHAR2(1),
    BASE_ICMS                     NUMBER(15,2),
    ISENTOS_ICMS                  NUMBER(15,2),
    OUTRAS_ICMS                   NUMBER(15,2),
    BASE_IPI                      NUMBER(15,2),
    ALIQUOTA_IPI                  NUMBER(7,4),
    OUTRAS_IPI                    NUMBER(15,2),
    FRETE                         NUMBER(15,2),
    ALIQUOTA_ICMS                 NUMBER(7,4),
    FORMA_PGTO_SEFAZ              VARCHAR2(2),
    DESC_MEIO_PAGAMENTO_SEFAZ     VARCHAR2(60),
    SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10),
    CODIGO_INDICE                 NUMBER(5),
    ICMS_REC_ORIGEM               NUMBER(15,2),
    USO_INTERNO                   VARCHAR2(1),
    DESCONTO_TFSA                 NUMBER(15,2),
    NOTA_COMPLEMENTO              NUMBER(10),
    SERIE_COMPLEMENTO             VARCHAR2(5),
    ACERTO_PESSOA_JURIDICA        NUMBER(1),
    ISENTOS_IPI                   NUMBER,
    CODIGO_OBJETO_CUSTO           NUMBER(10),
    CODIGO_EMPENHO                NUMBER(10),
    DOCUMENTO                     VARCHAR2(30),
    SEQUENCIAL_TRANSPORTADORA     NUMBER(10),
    COMPLEMENTO                   NUMBER(1),
    IMPRESSAO_BASE_ICMS           NUMBER(1),
    NUMERO_COMPLEMENTO            NUMBER(12),
    NUMERO_LOTE                   VARCHAR2(30),
    SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
    GTA_UF                        VARCHAR2(2),
    GTA_SERIE                     VARCHAR2(9),
    GTA_NUMERO                    NUMBER(10),
    -- Incoming notes as their list and editor keep them: the note header, its items, divergences, change
    -- history, cost distribution, payables links, category permissions, and the lookups the editor uses.
    SUBSTITUICAO_ICMS             NUMBER,
    VALOR_SERVICO                 NUMBER,
    ID_MODALIDADE_TRANSPORTE      NUMBER,
    ID_MODELO_DOCUMENTO_EFD       NUMBER,
    ID_CONTROLE_TIMBRADO          NUMBER,
    CODIGO_TIPO_LIGACAO           NUMBER,
    CODIGO_GRUPO_TENSAO           NUMBER,
    ORIGEM_FRETE                  NUMBER,
    DESTINO_FRETE                 NUMBER,
    BASE_CALCULO_IBS_CBS          NUMBER,
    VALOR_DIFERIMENTO_IBS_UF      NUMBER,
    VALOR_IBS_UF_DEVOLVIDO        NUMBER,
    VALOR_TOTAL_IBS_UF            NUMBER,
    VALOR_DIFERIMENTO_IBS_MUN     NUMBER,
    VALOR_IBS_MUN_DEVOLVIDO       NUMBER,
    VALOR_TOTAL_IBS_MUN           NUMBER,
    VALOR_TOTAL_IBS               NUMBER,
    VALOR_TOTAL_PRESUMIDO_IBS     NUMBER,
    VALOR_TOTAL_PRESUMIDO_IBS_SUS NUMBER,
    VALOR_DIFERIMENTO_CBS         NUMBER,
    VALOR_CBS_DEVOLVIDO           NUMBER,
    VALOR_TOTAL_CBS               NUMBER,
    VALOR_TOTAL_PRESUMIDO_CBS     NUMBER,
    VALOR_TOTAL_PRESUMIDO_CBS_SUS NUMBER,
    CHAVE_ACESSO_NFE              VARCHAR2(44),
    USUARIO_BAIXA_DIVERGENCIA     VARCHAR2(30),
    USUARIO_BAIXA_AJUSTE          VARCHAR2(30),
    FORMA_PAGAMENTO               VARCHAR2(30),
    UF_DESTINO                    VARCHAR2(30),
    JUSTIFICATIVA_BAIXA_DIVERGEN  VARCHAR2(500),
    OBSERVACAO_MANUAL_LIVRO       VARCHAR2(2000),
    DATA_BAIXA_DIVERGENCIA        DATE,
    DATA_BAIXA_AJUSTE             DATE
);

-- Items of a note: a material received into a warehouse. The product received is the product of that
-- material (KORVA_VEN.PRODUTO.CODIGO_MATERIAL).
CREATE TABLE KORVA_MAT.ITEM_ENTRADA (
    SEQUENCIAL_ITEM_ENTRADA        NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA        NUMBER(12) NOT NULL,
    CODIGO_MATERIAL                NUMBER(10),
    CODIGO_ALMOXARIFADO            NUMBER(10),
    QUANTIDADE                     NUMBER,
    PESO                           NUMBER,
    DETALHES                       VARCHAR2(200),
    UNIDADE_ENTRADA                VARCHAR2(6),
    CFOP                           NUMBER(4),
    VALOR_UNITARIO                 NUMBER,
    VALOR_TOTAL                    NUMBER,
    CST_ICMS                       VARCHAR2(3),
    MODALIDADE_BC                  VARCHAR2(1),
    BASE_ICMS                      NUMBER,
    PERC_REDUCAO_BC                NUMBER,
    ALIQUOTA_ICMS                  NUMBER,
    VALOR_ICMS                     NUMBER,
    MODALIDADE_BC_ST               VARCHAR2(1),
    PERC_REDUCAO_BC_ST             NUMBER,
    BASE_ICMS_ST                   NUMBER,
    ALIQUOTA_ICMS_ST               NUMBER,
    VALOR_ICMS_ST                  NUMBER,
    CST_IPI                        VARCHAR2(3),
    BASE_IPI                       NUMBER,
    ALIQUOTA_IPI                   NUMBER,
    VALOR_IPI                      NUMBER,
    CST_PIS                        VARCHAR2(3),
    BASE_PIS                       NUMBER,
    ALIQUOTA_PIS                   NUMBER,
    VALOR_PIS                      NUMBER,
    CST_COFINS                     VARCHAR2(3),
    BASE_COFINS                    NUMBER,
    ALIQUOTA_COFINS                NUMBER,
    VALOR_COFINS                   NUMBER,
    SEQUENCIAL_MATERIAL            NUMBER,
    ID_ITEM_NOTA                   NUMBER,
    QUANTIDADE_CONFERIDA           NUMBER,
    QUANTIDADE_CONVERSAO           NUMBER,
    QUANTIDADE_UND                 NUMBER,
    QUANTIDADE_CAIXA               NUMBER,
    VALOR_UNITARIO_ITEM            NUMBER,
    VALOR_MERCADORIA               NUMBER,
    PERCENTUAL_DESCONTO            NUMBER,
    PERCENTUAL_ACRESCIMO           NUMBER,
    VALOR_DESCONTO                 NUMBER,
    VALOR_ACRESCIMO                NUMBER,
    PERCENTUAL_DESCONTO_ITEM       NUMBER,
    VALOR_DESCONTO_ITEM            NUMBER,
    TOTAL_PRODUTOS_NOTA            NUMBER,
    FRETE_NOTA                     NUMBER,
    DESPESAS_ACESSORIAS_NOTA       NUMBER,
    DESCONTOS_NOTA                 NUMBER,
    CUSTO_MEDIO                    NUMBER,
    ICMS                           NUMBER,
    IPI                            NUMBER,
    REDUCAO_ICMS                   NUMBER,
    CREDITA_ICMS                   NUMBER,
    CREDITA_IPI                    NUMBER,
    CREDITA_PIS                    NUMBER,
    CREDITA_COFINS                 NUMBER,
    CREDITA_ICMS_ST                NUMBER,
    CREDITA_DIFERENCIAL_ALIQUOTA   NUMBER,
    CODIGO_NATUREZA_OPERACAO       NUMBER,
    BASE_CALCULO_ICMS              NUMBER,
    VALOR_ICMS_NFE                 NUMBER,
    VALOR_ICMS_DESTACADO_NFE       NUMBER,
    BASE_CALCULO_IPI               NUMBER,
    VALOR_IPI_NFE                  NUMBER,
    BASE_CALCULO_PIS               NUMBER,
    BASE_CALCULO_COFINS            NUMBER,
    ALIQUOTA_PERCENTUAL_PIS        NUMBER,
    ALIQUOTA_PERCENTUAL_COFINS     NUMBER,
    VALOR_PIS_NFE                  NUMBER,
    VALOR_COFINS_NFE               NUMBER,
    CODIGO_BASE_CREDITO            NUMBER,
    CODIGO_TIPO_CREDITO            NUMBER,
    CREDITO_PRESUMIDO_PIS_COFINS   NUMBER,
    BASE_CALCULO_ICMS_ST           NUMBER,
    ALIQUOTA_REDUCAO_ICMS_ST       NUMBER,
    FORMATO_ICMS_ST_RETIDO         NUMBER,
    BASE_CALCULO_ICMS_ST_RETIDO    NUMBER,
    ALIQUOTA_ICMS_ST_RETIDO        NUMBER,
    ALIQUOTA_RED_ICMS_ST_RETIDO    NUMBER,
    VALOR_ICMS_ST_RETIDO           NUMBER,
    BASE_CALCULO_ISS               NUMBER,
    ALIQUOTA_ISS                   NUMBER,
    VALOR_ISS                      NUMBER,
    CODIGO_TIPO_SERVICO            NUMBER,
    ALIQUOTA_ICMS_INTERNO          NUMBER,
    DIFERENCIAL_ALIQUOTA           NUMBER,
    ALIQUOTA_ESTADO_ORIGEM         NUMBER,
    BASE_DIFERENCIAL_ALIQUOTA      NUMBER,
    VALOR_DIFERENCIAL_ALIQUOTA     NUMBER,
    DIFAL_ALIQUOTA_ICMS_DESTINO    NUMBER,
    DIFAL_ALIQUOTA_INTERESTADUAL   NUMBER,
    DIFAL_ALIQUOTA_REDUCAO_DESTINO NUMBER,
    DIFAL_BASE_ICMS_DESTINO        NUMBER,
    DIFAL_PERCENTUAL_PARTILHA      NUMBER,
    DIFAL_PERCENTUAL_POBREZA       NUMBER,
    DIFAL_VALOR_COMBATE_POBREZA    NUMBER,
    DIFAL_VALOR_ICMS_DESTINO       NUMBER,
    DIFAL_VALOR_ICMS_INICIO        NUMBER,
    ALIQUOTA_DESONERACAO           NUMBER,
    VALOR_DESONERACAO              NUMBER,
    MOTIVO_DESONERACAO_ICMS        NUMBER,
    ANULACAO_PROPORCIONAL          NUMBER,
    QBCMONORETEN                   NUMBER,
    ADREMICMSRETEN                 NUMBER,
    VICMSMONORETEN                 NUMBER,
    QBCMONORET                     NUMBER,
    ADREMICMSRET                   NUMBER,
    VICMSMONORET                   NUMBER,
    VICMSMONOOP                    NUMBER,
    VICMSMONODIF                   NUMBER,
    PERCENTUAL_INDICE_MISTURA      NUMBER,
    PERCENTUAL_DESTINO             NUMBER,
    QUANTIDADE_COMBUSTIVEL         NUMBER,
    PREV_POSSUI_CONTRIBUICAO       NUMBER,
    PREV_BASE_CALCULO              NUMBER,
    PREV_ALIQUOTA                  NUMBER,
    PREV_RETENCAO_PRINCIPAL        NUMBER,
    PREV_RETENCAO_ADICIONAL        NUMBER,
    PREV_RETENCAO_SUBCONTRATADO    NUMBER,
    PREV_BASE_15_ANOS              NUMBER,
    PREV_BASE_20_ANOS              NUMBER,
    PREV_BASE_25_ANOS              NUMBER,
    PREV_ALIQUOTA_15_ANOS          NUMBER,
    PREV_ALIQUOTA_20_ANOS          NUMBER,
    PREV_ALIQUOTA_25_ANOS          NUMBER,
    LIBERADO_VALOR_ICMS_NFE        NUMBER,
    LIBERADO_VALOR_IPI_NFE         NUMBER,
    LIBERADO_VALOR_PIS_NFE         NUMBER,
    LIBERADO_VALOR_COFINS_NFE      NUMBER,
    LIBERADO_VALOR_ISS             NUMBER,
    LIBERA_BASE_DIF_ALIQUOTA       NUMBER,
    LIBERA_QBCMONORETEN            NUMBER,
    LIBERA_QBCMONORET              NUMBER,
    LIBERA_VICMSMONORETEN          NUMBER,
    LIBERA_VICMSMONORET            NUMBER,
    LIBERA_RETENCAO_PRINCIPAL      NUMBER,
    LIBERA_RETENCAO_ADICIONAL      NUMBER,
    LIBERA_VALOR_DESONERACAO       NUMBER,
    TRIBUTACAO_ALTERADA_MANUAL     NUMBER,
    SEQUENCIAL_NOTA_SAIDA          NUMBER,
    ICMS_DIFERIDO                  NUMBER,
    APLICACAO_DIRETA               NUMBER,
    MODALIDADE_ICMS                NUMBER,
    MODALIDADE_ICMS_ST             NUMBER,
    CODIGO_OBJETO_CUSTO            NUMBER,
    CODIGO_EMPENHO                 NUMBER,
    ID_CLASSIFICACAO_FISCAL        NUMBER,
    ID_ITEM_COMPRA                 NUMBER,
    ID_LOTE_VALIDADE               NUMBER,
    ID_BEM                         NUMBER,
    KM_ATUAL                       NUMBER,
    ID_DEVOLUCAO_CLIENTE_ITEM      NUMBER,
    VALOR_FRETE                    NUMBER,
    BASE_CALCULO_IBS_CBS           NUMBER,
    ALIQUOTA_IBS_UF                NUMBER,
    ALIQUOTA_REDUCAO_IBS_UF        NUMBER,
    ALIQUOTA_EFETIVA_IBS_UF        NUMBER,
    PERC_DIFERIMENTO_IBS_UF        NUMBER,
    VALOR_DIFERIMENTO_IBS_UF       NUMBER,
    VALOR_IBS_UF                   NUMBER,
    VALOR_IBS_UF_DEVOLVIDO         NUMBER,
    ALIQUOTA_IBS_MUN               NUMBER,
    ALIQUOTA_REDUCAO_IBS_MUN       NUMBER,
    ALIQUOTA_EFETIVA_IBS_MUN       NUMBER,
    PERC_DIFERIMENTO_IBS_MUN       NUMBER,
    VALOR_DIFERIMENTO_IBS_MUN      NUMBER,
    VALOR_IBS_MUN                  NUMBER,
    VALOR_IBS_MUN_DEVOLVIDO        NUMBER,
    ALIQUOTA_CBS                   NUMBER,
    ALIQUOTA_REDUCAO_CBS           NUMBER,
    ALIQUOTA_EFETIVA_CBS           NUMBER,
    PERC_DIFERIMENTO_CBS           NUMBER,
    VALOR_DIFERIMENTO_CBS          NUMBER,
    VALOR_CBS                      NUMBER,
    VALOR_CBS_DEVOLVIDO            NUMBER,
    VALOR_IBS                      NUMBER,
    ID_CCLASSTRIB_IBS_CBS          NUMBER,
    LIBERADO_BASE_CALCULO_IBS_CBS  NUMBER,
    LIBERADO_DIFERIMENTO_IBS_UF    NUMBER,
    LIBERADO_VALOR_IBS_UF          NUMBER,
    LIBERADO_DIFERIMENTO_IBS_MUN   NUMBER,
    LIBERADO_VALOR_IBS_MUN         NUMBER,
    LIBERADO_DIFERIMENTO_CBS       NUMBER,
    LIBERADO_VALOR_CBS             NUMBER,
    NCM                            VARCHAR2(10),
    CODIGO_SITUACAO_TRIBUTARIA     VARCHAR2(10),
    SITUACAO_TRIBUTARIA_IPI        VARCHAR2(10),
    SITUACAO_TRIBUTARIA_PIS        VARCHAR2(10),
    SITUACAO_TRIBUTARIA_COFINS     VARCHAR2(10),
    FORMA_CALCULO_DIFAL            VARCHAR2(10),
    OPERACAO_ST_DIEF               VARCHAR2(10),
    MOTREDADREM                    VARCHAR2(10),
    CST_IBS_CBS                    VARCHAR2(10),
    CLASSIFICACAO_TRIB_IBSCBS      VARCHAR2(10),
    CODIGO_MATERIAL_FORNECEDOR     VARCHAR2(60),
    UTILIZACAO                     VARCHAR2(60),
    REFERENCIA                     VARCHAR2(60),
    NUMERO_LOTE_FABRICA            VARCHAR2(60),
    -- Item columns the editor reads and writes.
    CODIGO_UNIDADE_MEDIDA          VARCHAR2(6),
    CODIGO_EMPRESA                 NUMBER(5),
    NOTA_REMESSA                   NUMBER(10),
    DESCONTO_NOTA                  NUMBER,
    DESPESAS_ACESSORIAS            NUMBER,
    NAO_CONSIDERA_DESCONTO         NUMBER(1),
    VALOR_UNITARIO_PAUTA           NUMBER,
    CODIGO_TIPO_IMPOSTO            NUMBER(5),
    COD_AJUSTE_ICMS_DESONERADO     VARCHAR2(10),
    POSSUI_RESOLUCAO_ICMS_SEFAZ    NUMBER(1),
    CODIGO_PRODUTO_ANP             VARCHAR2(9),
    POSSUI_EXCECAO_BASE_PIS_COFINS NUMBER(1),
    DEDUZ_ICMS_BASE_PIS            NUMBER(1),
    DEDUZ_ICMS_BASE_COFINS         NUMBER(1),
    DEDUZ_FECP_BASE_PIS            NUMBER(1),
    DEDUZ_FECP_BASE_COFINS         NUMBER(1),
    IVA_INCISO                     VARCHAR2(20),
    IVA_CAIXA                      VARCHAR2(20),
    CODIGO_FORNECEDOR              NUMBER(10)
);

-- Outgoing notes: number, series, date, customer or supplier, values, taxes and the NF-e record.
CREATE TABLE KORVA_MAT.NOTA_SAIDA (
    SEQUENCIAL_NOTA_SAIDA         NUMBER(12) PRIMARY KEY,
    NUMERO_NOTA                   NUMBER(9),
    SERIE                         VARCHAR2(5),
    DATA_SAIDA                    DATE,
    CODIGO_CLIENTE                NUMBER(10),
    CODIGO_FORNECEDOR             NUMBER(10),
    ID_NOTA_FISCAL                NUMBER(12),
    SEQUENCIAL_ROMANEIO           NUMBER(10),
    CODIGO_CONDICAO_PAGAMENTO     NUMBER(10),
    CODIGO_NATUREZA_OPERACAO      NUMBER(6,1),
    SEQUENCIAL_CATEGORIA          NUMBER(10),
    CODIGO_TRANSPORTADORA         NUMBER(10),
    TIPO_FRETE                    VARCHAR2(1),
    PLACA_VEICULO                 VARCHAR2(10),
    UF_PLACA                      VARCHAR2(2),
    QUANTIDADE_VOLUMES            NUMBER,
    ESPECIE_VOLUMES               VARCHAR2(30),
    MARCA_VOLUMES                 VARCHAR2(30),
    PESO_LIQUIDO                  NUMBER,
    PESO_BRUTO                    NUMBER,
    VALOR_PRODUTOS                NUMBER,
    VALOR_DESCONTO                NUMBER,
    VALOR_IPI                     NUMBER,
    VALOR_DESPESAS                NUMBER,
    VALOR_FRETE                   NUMBER,
    ALIQUOTA_FRETE                NUMBER,
    VALOR_TOTAL                   NUMBER,
    OBSERVACOES                   VARCHAR2(4000),
    OBSERVACOES_ADICIONAIS        VARCHAR2(4000),
    ID_PROPRIEDADE_RURAL          NUMBER(10),
    ID_PROPRIEDADE_AGRICOLA       NUMBER(10),
    CHAVE_ACESSO                  VARCHAR2(44),
    SELO_FISCAL                   VARCHAR2(30),
    NOTA_SAIDA                    NUMBER(9),
    SITUACAO                      VARCHAR2(1),
    DATA_EMISSAO                  DATE,
    VALOR_TOTAL_NOTA              NUMBER,
    OBSERVACOES_CORPO             VARCHAR2(4000),
    SEQUENCIAL_PEDIDO             NUMBER(10),
    CODIGO_EMPRESA                NUMBER(5),
    -- Billing documents and bank slips of the manager console.
    -- The charging species a note was billed with when its order names none; the remittance type of a bank
    -- account ("SM" printed by the slip window, "PM", "PA", "PG" the outside slip service) and its account at
    -- that service; return notes of origin "DE" also get slips when the materials parameter is 1.
    ID_ESPECIE_COBRANCA           NUMBER(10),
    VALOR_CAPA_CONTAINER          NUMBER(15,2),
    MARCA                         VARCHAR2(60),
    -- An outgoing note billed from another order: its billing may be undone whatever its situation.
    SEQUENCIAL_PEDIDO_FATURADO    NUMBER(10),
    ESPECIE                       VARCHAR2(5),
    TOTAL_PRODUTOS                NUMBER,
    SEQUENCIAL_CATEGORIA_PEDIDO   NUMBER(10),
    ORIGEM                        VARCHAR2(1),
    NOTA_MANUAL                   NUMBER(1),
    CODIGO_INDICE                 NUMBER(5),
    FINALIDADE_EMISSAO            VARCHAR2(1),
    ID_NOTA_FISCAL_REFERENCIA     NUMBER(12),
    OBSERVACOES_LIVROS_FISCAIS    VARCHAR2(500),
    -- The guide typed on a note itself (outgoing or incoming).
    GTA_UF                        VARCHAR2(2),
    GTA_SERIE                     VARCHAR2(9),
    GTA_NUMERO                    NUMBER(10),
    -- Header.
    SEQUENCIAL_LANCAMENTO         NUMBER(12),
    DESCONTO                      NUMBER,
    FRETE                         NUMBER,
    DESPESAS_ACESSORIAS           NUMBER,
    PRORROGACAO_VENCIMENTO        NUMBER(5),
    SEQUENCIAL_TIPO_TRANSFERENCIA NUMBER(10),
    NUMERO_LIVROS                 NUMBER(10),
    CODIGO_EMPRESA_ORIGEM         NUMBER(5),
    SEQUENCIAL_DISPLAY            NUMBER(10),
    DATA_CANCELAMENTO             DATE,
    SEQUENCIAL_TRANSPORTADORA     NUMBER(10),
    USUARIO_CANCELAMENTO          VARCHAR2(30),
    SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
    UF                            VARCHAR2(2),
    NUMERO_COMPLEMENTO            NUMBER(9),
    SEQUENCIAL_PDV                NUMBER(10),
    SEQUENCIAL_PONTO_VENDA        NUMBER(10),
    ID_CUPOM                      NUMBER(12),
    NUMERO_CUPOM_FISCAL           NUMBER(10),
    DATA_EMISSAO_CUPOM_FISCAL     DATE,
    CHAVE_ACESSO_NFE              VARCHAR2(44),
    CODIGO_ATIVIDADE_SERVICO      VARCHAR2(20),
    ID_PESAGEM                    NUMBER(12),
    DESCONTO_VALOR                NUMBER,
    SEQUENCIAL_PORTO              NUMBER(10),
    VALOR_ICMS_ST                 NUMBER,
    BASE_CALCULO_IBS_CBS          NUMBER,
    VALOR_DIFERIMENTO_IBS_UF      NUMBER,
    VALOR_IBS_UF_DEVOLVIDO        NUMBER,
    VALOR_TOTAL_IBS_UF            NUMBER,
    VALOR_DIFERIMENTO_IBS_MUN     NUMBER,
    VALOR_IBS_MUN_DEVOLVIDO       NUMBER,
    VALOR_TOTAL_IBS_MUN           NUMBER,
    VALOR_TOTAL_IBS               NUMBER,
    VALOR_TOTAL_PRESUMIDO_IBS     NUMBER,
    VALOR_TOTAL_PRESUMIDO_IBS_SUS NUMBER,
    VALOR_DIFERIMENTO_CBS         NUMBER,
    VALOR_CBS_DEVOLVIDO           NUMBER,
    VALOR_TOTAL_CBS               NUMBER,
    VALOR_TOTAL_PRESUMIDO_CBS     NUMBER,
    VALOR_TOTAL_PRESUMIDO_CBS_SUS NUMBER,
    SEQUENCIAL_LOCAL_ENTREGA      NUMBER(10),
    VICMSMONORETEN                NUMBER,
    ID_MODELO_DOCUMENTO_EFD       NUMBER(10),
    -- Outgoing notes: the invoicing columns, and one number per company, species and series.
    SELO_FISCAL_NUMERO            VARCHAR2(10),
    SELO_FISCAL_DIGITO            VARCHAR2(2),
    SELO_FISCAL_SERIE             VARCHAR2(5),
    -- Header.
    OBSERVACAO_MANUAL_LIVRO       VARCHAR2(4000),
    BLOQUEIA_INTEGRACAO           NUMBER(1),
    -- The note's ICMS, copied to the incoming note that reverses it.
    VALOR_ICMS                    NUMBER(15,2)
);

-- Discount lines of a stand-alone note.
CREATE TABLE KORVA_MAT.NOTA_SAIDA_DESCONTO (
    SEQUENCIAL_NOTA_SAIDA  NUMBER(12) NOT NULL,
    DESCRICAO              VARCHAR2(100),
    VALOR                  NUMBER,
    ID_NOTA_SAIDA_DESCONTO NUMBER(12),
    TIPO                   VARCHAR2(2),
    PERCENTUAL             NUMBER
);

-- Service and product lines of a stand-alone outgoing note, in line order (SEQUENCIA).
CREATE TABLE KORVA_MAT.ITEM_NOTA_SERVICO (
    SEQUENCIAL_ITEM                NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA          NUMBER(12) NOT NULL,
    SEQUENCIA                      NUMBER(5),
    SEQUENCIAL_PRODUTO             NUMBER(10),
    DESCRICAO                      VARCHAR2(1400),
    CFOP                           NUMBER(4),
    UNIDADE                        VARCHAR2(6),
    QUANTIDADE                     NUMBER,
    PESO                           NUMBER,
    VALOR_UNITARIO                 NUMBER,
    VALOR_TOTAL                    NUMBER,
    VALOR_DESCONTO                 NUMBER,
    CST_ICMS                       VARCHAR2(3),
    MODALIDADE_BC                  VARCHAR2(1),
    BASE_ICMS                      NUMBER,
    PERC_REDUCAO_BC                NUMBER,
    ALIQUOTA_ICMS                  NUMBER,
    VALOR_ICMS                     NUMBER,
    MODALIDADE_BC_ST               VARCHAR2(1),
    PERC_REDUCAO_BC_ST             NUMBER,
    BASE_ICMS_ST                   NUMBER,
    ALIQUOTA_ICMS_ST               NUMBER,
    VALOR_ICMS_ST                  NUMBER,
    CST_IPI                        VARCHAR2(3),
    BASE_IPI                       NUMBER,
    ALIQUOTA_IPI                   NUMBER,
    VALOR_IPI                      NUMBER,
    CST_PIS                        VARCHAR2(3),
    BASE_PIS                       NUMBER,
    ALIQUOTA_PIS                   NUMBER,
    VALOR_PIS                      NUMBER,
    CST_COFINS                     VARCHAR2(3),
    BASE_COFINS                    NUMBER,
    ALIQUOTA_COFINS                NUMBER,
    VALOR_COFINS                   NUMBER,
    CODIGO_PRODUTO                 VARCHAR2(20),
    SEQUENCIAL_ITEM_NOTA_SERVICO   NUMBER(12),
    ID_ESPECIE_GADO                NUMBER(10),
    CODIGO_UNIDADE_MEDIDA          VARCHAR2(6),
    INSS                           NUMBER,
    IRRF                           NUMBER,
    ISS                            NUMBER,
    IPI                            NUMBER,
    ICMS                           NUMBER,
    CSLL                           NUMBER,
    DESCONTO_PERCENTUAL            NUMBER,
    DESCONTO_VALOR                 NUMBER,
    IPI_VALOR                      NUMBER,
    ALIQUOTA_DESONERACAO           NUMBER,
    VALOR_DESONERACAO              NUMBER,
    CODIGO_NCM                     VARCHAR2(10),
    TIPO_DEVOLUCAO                 VARCHAR2(1),
    TIPO                           VARCHAR2(1),
    CODIGO_NATUREZA_OPERACAO       NUMBER(6,1),
    CODIGO_SITUACAO_TRIBUTARIA     VARCHAR2(3),
    SITUACAO_TRIBUTARIA_ICMS       VARCHAR2(3),
    SITUACAO_TRIBUTARIA_IPI        VARCHAR2(3),
    ICMS_DIFERIDO                  NUMBER,
    REDUCAO_BASE_ICMS              NUMBER,
    SITUACAO_TRIBUTARIA_PIS        VARCHAR2(3),
    SITUACAO_TRIBUTARIA_COFINS     VARCHAR2(3),
    ALIQUOTA_PERCENTUAL_PIS        NUMBER,
    ALIQUOTA_PERCENTUAL_COFINS     NUMBER,
    CODIGO_TIPO_CREDITO_PISCOFINS  NUMBER(5),
    CODIGO_BASE_CREDITO_PISCOFINS  NUMBER(5),
    CRED_PRESUMIDO_PISCOFINS       NUMBER,
    -- The order item an outgoing note's item ships.
    SEQUENCIAL_ITEM_PEDIDO         NUMBER(12),
    CODIGO_MATERIAL                NUMBER(10),
    CODIGO_ALMOXARIFADO            NUMBER(10),
    ID_CLASSIFICACAO_FISCAL        NUMBER(10),
    VALOR_UNITARIO_PAUTA           NUMBER,
    DESPESAS_ACESSORIAS            NUMBER,
    MODALIDADE_ICMS                NUMBER(1),
    MODALIDADE_ICMS_ST             NUMBER(1),
    TIPO_FRETE                     NUMBER(1),
    BASE_CALCULO_IPI               NUMBER,
    VALOR_IPI_NFE                  NUMBER,
    ALIQUOTA_IPI_NFE               NUMBER,
    BASE_CALCULO_ICMS              NUMBER,
    VALOR_ICMS_NFE                 NUMBER,
    ALIQUOTA_ICMS_NFE              NUMBER,
    BASE_ICMS_MANUAL               NUMBER(1),
    BASE_ICMS_ST_MANUAL            NUMBER(1),
    BASE_PIS_MANUAL                NUMBER(1),
    BASE_COFINS_MANUAL             NUMBER(1),
    BASE_CALCULO_ICMS_ST           NUMBER,
    REDUCAO_BASE_ICMS_ST           NUMBER,
    BASE_CALCULO_ICMS_ST_RETIDO    NUMBER,
    ALIQUOTA_RED_ICMS_ST_RETIDO    NUMBER,
    VALOR_ICMS_ST_RETIDO           NUMBER,
    ALIQUOTA_ICMS_ST_RETIDO        NUMBER,
    FORMATO_ICMS_ST_RETIDO         NUMBER(2),
    BASE_CALCULO_PIS               NUMBER,
    VALOR_PIS_NFE                  NUMBER,
    BASE_CALCULO_COFINS            NUMBER,
    VALOR_COFINS_NFE               NUMBER,
    ID_NATUREZA_RECEITA_PIS_COFINS NUMBER(10),
    ID_OBSERVACAO_PIS_COFINS       NUMBER(10),
    BASE_CALCULO_ISS               NUMBER,
    VALOR_ISS                      NUMBER,
    VALOR_COMBATE_POBREZA          NUMBER,
    PERCENTUAL_COMBATE_POBREZA     NUMBER,
    BASE_CALCULO_ICMS_UF_DESTINO   NUMBER,
    ALIQ_ICMS_INTERNA_UF_DESTINO   NUMBER,
    ALIQ_INT_REDUCAO_DEST_DIFAL    NUMBER,
    ALIQUOTA_ICMS_INTER            NUMBER,
    PERCENTUAL_ICMS_INTER_PART     NUMBER,
    VALOR_ICMS_INTER_UF_DESTINO    NUMBER,
    VALOR_ICMS_INTER_UF_REM        NUMBER,
    FORMA_CALCULO_DIFAL            VARCHAR2(1),
    MOTIVO_DESONERACAO_ICMS        NUMBER(2),
    COD_AJUSTE_ICMS_DESONERADO     VARCHAR2(10),
    POSSUI_RESOLUCAO_ICMS_SEFAZ    NUMBER(1),
    QBCMONORETEN                   NUMBER,
    ADREMICMSRETEN                 NUMBER,
    VICMSMONORETEN                 NUMBER,
    QBCMONORET                     NUMBER,
    ADREMICMSRET                   NUMBER,
    VICMSMONORET                   NUMBER,
    VICMSMONOOP                    NUMBER,
    VICMSMONODIF                   NUMBER,
    MOTREDADREM                    NUMBER(2),
    PERCENTUAL_INDICE_MISTURA      NUMBER,
    PERCENTUAL_DESTINO             NUMBER,
    CODIGO_PRODUTO_ANP             NUMBER(10),
    DESCRICAO_PRODUTO_ANP          VARCHAR2(100),
    UF_CONSUMO                     VARCHAR2(2),
    OPERACAO_ST_DIEF               NUMBER(10),
    VALOR_ICMS_ST_RETIDO_DIEF      NUMBER,
    IVA_INCISO                     VARCHAR2(10),
    NUMERO_DRAWNBACK               VARCHAR2(20),
    CODIGO_OBJETO_CUSTO            NUMBER(10),
    CODIGO_CONTA_CONTABIL          NUMBER(10),
    ID_TIPO_BAIXA_BEM              NUMBER(10),
    OBSERVACAO_BAIXA_BEM           VARCHAR2(400),
    ID_LOCAL_BEM                   NUMBER(10),
    CODIGO_OBJETO_CUSTO_BEM        NUMBER(10),
    RESPONSAVEL_BEM                VARCHAR2(100),
    OBSERVACAO_LOCAL_BEM           VARCHAR2(400),
    CODIGO_BEM                     NUMBER(10),
    ID_BEM                         NUMBER(10),
    VALOR_UNITARIO_NOTA            NUMBER,
    CST_IBS_CBS                    VARCHAR2(3),
    ID_CCLASSTRIB_IBS_CBS          NUMBER(10),
    CCLASS_TRIB                    VARCHAR2(10),
    BASE_CALCULO_IBS_CBS           NUMBER,
    ALIQUOTA_IBS_UF                NUMBER,
    ALIQUOTA_REDUCAO_IBS_UF        NUMBER,
    PERC_DIFERIMENTO_IBS_UF        NUMBER,
    VALOR_DIFERIMENTO_IBS_UF       NUMBER,
    VALOR_IBS_UF_DEVOLVIDO         NUMBER,
    ALIQUOTA_EFETIVA_IBS_UF        NUMBER,
    VALOR_IBS_UF                   NUMBER,
    ALIQUOTA_IBS_UF_GOV            NUMBER,
    VALOR_IBS_UF_GOV               NUMBER,
    ALIQUOTA_IBS_MUN               NUMBER,
    ALIQUOTA_REDUCAO_IBS_MUN       NUMBER,
    PERC_DIFERIMENTO_IBS_MUN       NUMBER,
    VALOR_DIFERIMENTO_IBS_MUN      NUMBER,
    VALOR_IBS_MUN_DEVOLVIDO        NUMBER,
    ALIQUOTA_EFETIVA_IBS_MUN       NUMBER,
    VALOR_IBS_MUN                  NUMBER,
    VALOR_IBS                      NUMBER,
    ALIQUOTA_IBS_MUN_GOV           NUMBER,
    VALOR_IBS_MUN_GOV              NUMBER,
    ALIQUOTA_CBS                   NUMBER,
    ALIQUOTA_REDUCAO_CBS           NUMBER,
    PERC_DIFERIMENTO_CBS           NUMBER,
    VALOR_DIFERIMENTO_CBS          NUMBER,
    VALOR_CBS_DEVOLVIDO            NUMBER,
    ALIQUOTA_EFETIVA_CBS           NUMBER,
    VALOR_CBS                      NUMBER,
    ALIQUOTA_CBS_GOV               NUMBER,
    VALOR_CBS_GOV                  NUMBER,
    LIBERADO_BASE_CALCULO_IBS_CBS  NUMBER(1),
    LIBERADO_DIFERIMENTO_IBS_UF    NUMBER(1),
    LIBERADO_VALOR_IBS_UF          NUMBER(1),
    LIBERADO_DIFERIMENTO_IBS_MUN   NUMBER(1),
    LIBERADO_VALOR_IBS_MUN         NUMBER(1),
    LIBERADO_DIFERIMENTO_CBS       NUMBER(1),
    LIBERADO_VALOR_CBS             NUMBER(1),
    VALOR_FRETE                    NUMBER,
    ALIQUOTA_CREDITO_PRESUMIDO     NUMBER,
    ALIQUOTA_CREDITO_PRESUMIDO_MT  NUMBER,
    ALIQUOTA_RETENCAO              NUMBER,
    COD_AJUSTE_CREDITO_PRESUMIDO   VARCHAR2(20),
    ID_HISTORICO_CRED_PRESUMIDO    NUMBER(10),
    COD_AJUSTE_PRESUMIDO_APURACAO  VARCHAR2(20),
    -- The ISSQN value of a stand-alone note item, one of the values its IBS/CBS are computed on.
    VALOR_ISSQN_NFE                NUMBER,
    -- Stand-alone items: the revenue nature's code and description beside its id.
    CODIGO_NATUREZA_RECEITA        VARCHAR2(10),
    DESCRICAO_NATUREZA_RECEITA_PC  VARCHAR2(300)
);

-- Return data of an outgoing note that returns goods of incoming notes to the supplier.
CREATE TABLE KORVA_MAT.NOTA_DEVOLUCAO (
    SEQUENCIAL_NOTA_SAIDA     NUMBER(12) PRIMARY KEY,
    CODIGO_TRANSPORTADORA     NUMBER(10),
    TIPO_FRETE                VARCHAR2(1),
    PLACA_VEICULO             VARCHAR2(10),
    UF_PLACA                  VARCHAR2(2),
    QUANTIDADE_VOLUMES        NUMBER,
    ESPECIE_VOLUMES           VARCHAR2(30),
    PESO_LIQUIDO              NUMBER,
    PESO_BRUTO                NUMBER,
    -- Returns: the note, its incoming entries and the returned items.
    ID_NOTA_DEVOLUCAO         NUMBER(12),
    CODIGO_NATUREZA_DEVOLUCAO NUMBER(10)
);

-- The incoming notes whose goods an outgoing note returns.
CREATE TABLE KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO (
    SEQUENCIAL_NOTA_SAIDA     NUMBER(12) NOT NULL,
    SEQUENCIAL_NOTA_ENTRADA   NUMBER(12) NOT NULL,
    ID_ENTRADA_NOTA_DEVOLUCAO NUMBER(12),
    ID_NOTA_DEVOLUCAO         NUMBER(12)
);

-- Material lines of a return to the supplier.
CREATE TABLE KORVA_MAT.ITEM_DEVOLUCAO (
    SEQUENCIAL_ITEM       NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA NUMBER(12) NOT NULL,
    CODIGO_MATERIAL       NUMBER(10),
    CFOP                  NUMBER(4),
    UNIDADE               VARCHAR2(6),
    QUANTIDADE            NUMBER,
    VALOR_UNITARIO        NUMBER,
    VALOR_TOTAL           NUMBER,
    CST_ICMS              VARCHAR2(3),
    MODALIDADE_BC         VARCHAR2(1),
    BASE_ICMS             NUMBER,
    PERC_REDUCAO_BC       NUMBER,
    ALIQUOTA_ICMS         NUMBER,
    VALOR_ICMS            NUMBER,
    MODALIDADE_BC_ST      VARCHAR2(1),
    PERC_REDUCAO_BC_ST    NUMBER,
    BASE_ICMS_ST          NUMBER,
    ALIQUOTA_ICMS_ST      NUMBER,
    VALOR_ICMS_ST         NUMBER,
    CST_IPI               VARCHAR2(3),
    BASE_IPI              NUMBER,
    ALIQUOTA_IPI          NUMBER,
    VALOR_IPI             NUMBER,
    CST_PIS               VARCHAR2(3),
    BASE_PIS              NUMBER,
    ALIQUOTA_PIS          NUMBER,
    VALOR_PIS             NUMBER,
    CST_COFINS            VARCHAR2(3),
    BASE_COFINS           NUMBER,
    ALIQUOTA_COFINS       NUMBER,
    VALOR_COFINS          NUMBER
);

-- Taxes credited by an incoming note (TIPO_IMPOSTO 1 ICMS, 2 ICMS ST, 3 PIS, 4 COFINS, 5 IRRF, 6 INSS, 11 CSLL).
CREATE TABLE KORVA_MAT.TRIBUTACAO_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA       NUMBER(12) NOT NULL,
    TIPO_IMPOSTO                  NUMBER(3) NOT NULL,
    CODIGO_NATUREZA_OPERACAO      NUMBER(6,1),
    BASE_CALCULO                  NUMBER,
    ALIQUOTA                      NUMBER,
    VALOR_CREDITADO               NUMBER,
    -- Taxes of an incoming note (TIPO_IMPOSTO: 1 ICMS, 5 IRRF, 7 Funrural, 11 CSLL).
    TIPO_TRIBUTACAO               NUMBER(2),
    IMPOSTO_CREDITADO             NUMBER(15,2),
    SEQUENCIAL_TRIBUTACAO_ENTRADA NUMBER(12),
    CODIGO_TIPO_IMPOSTO           NUMBER(3),
    CODIGO_TIPO_TRIBUTACAO        NUMBER(1),
    IMPOSTO_CALCULADO             NUMBER(1),
    OBSERVACOES                   VARCHAR2(500),
    REDUCAO_BASE_ICMS             NUMBER,
    ID_TRIBUTACAO_BASE            NUMBER(12),
    ALIQUOTA_ICMS_CORRESP         NUMBER,
    ORIGEM                        VARCHAR2(1),
    DESTACADO                     NUMBER(1),
    ID_TIPO_RETENCAO_IRRF         NUMBER(10)
);

-- Categories of incoming notes.
CREATE TABLE KORVA_MAT.CATEGORIA_ENTRADA (
    CODIGO_CATEGORIA_ENTRADA NUMBER(10) PRIMARY KEY,
    DESCRICAO                VARCHAR2(100)
);

-- Payment forms and their days (0 = cash).
CREATE TABLE KORVA_MAT.FORMA_PAGAMENTO (
    CODIGO_FORMA_PAGAMENTO NUMBER(10) PRIMARY KEY,
    DESCRICAO              VARCHAR2(100),
    DIAS                   NUMBER(5),
    DATA                   DATE,
    TIPO                   VARCHAR2(2)
);

-- Milk received from cooperative members, per incoming note; only milk types printed on notes count.
CREATE TABLE KORVA_MAT.TIPO_LEITE (
    ID_TIPO_LEITE NUMBER(10) PRIMARY KEY,
    DESCRICAO     VARCHAR2(100),
    IMPRIME_NOTA  NUMBER(1)
);

-- Milk received on an incoming note: kind, quantity, price and taxes.
CREATE TABLE KORVA_MAT.RECEBIMENTO_LEITE (
    ID_RECEBIMENTO_LEITE    NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) NOT NULL,
    ID_TIPO_LEITE           NUMBER(10),
    CFOP                    NUMBER(4),
    QUANTIDADE_CONVERTIDA   NUMBER,
    VALOR_UNITARIO          NUMBER,
    CST_ICMS                VARCHAR2(3),
    MODALIDADE_BC           VARCHAR2(1),
    BASE_ICMS               NUMBER,
    PERC_REDUCAO_BC         NUMBER,
    ALIQUOTA_ICMS           NUMBER,
    VALOR_ICMS              NUMBER,
    MODALIDADE_BC_ST        VARCHAR2(1),
    PERC_REDUCAO_BC_ST      NUMBER,
    BASE_ICMS_ST            NUMBER,
    ALIQUOTA_ICMS_ST        NUMBER,
    VALOR_ICMS_ST           NUMBER,
    CST_IPI                 VARCHAR2(3),
    BASE_IPI                NUMBER,
    ALIQUOTA_IPI            NUMBER,
    VALOR_IPI               NUMBER,
    CST_PIS                 VARCHAR2(3),
    BASE_PIS                NUMBER,
    ALIQUOTA_PIS            NUMBER,
    VALOR_PIS               NUMBER,
    CST_COFINS              VARCHAR2(3),
    BASE_COFINS             NUMBER,
    ALIQUOTA_COFINS         NUMBER,
    VALOR_COFINS            NUMBER
);

-- The NF-e emitter text of a note, one row per note (outgoing and incoming notes apart).
CREATE TABLE KORVA_MAT.ARQUIVO_TEXTO_NFE (
    SEQUENCIAL_NOTA_SAIDA NUMBER(12) PRIMARY KEY,
    NFE                   CLOB,
    DATA_CRIACAO          DATE,
    USUARIO_CRIACAO       VARCHAR2(30)
);

-- The NF-e text kept with an incoming note.
CREATE TABLE KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) PRIMARY KEY,
    NFE                     CLOB,
    DATA_CRIACAO            DATE,
    USUARIO_CRIACAO         VARCHAR2(30)
);

-- Suppliers (ranchers among them): POSSUI_CNPJ 1 when the rancher has a CNPJ of its own.
CREATE TABLE KORVA_MAT.FORNECEDOR (
    CODIGO_FORNECEDOR             NUMBER(10) PRIMARY KEY,
    ID_ENTIDADE                   NUMBER(10),
    CPF_CNPJ                      VARCHAR2(20),
    POSSUI_CNPJ                   NUMBER(1) DEFAULT 0,
    DESTACA_FUNRURAL              NUMBER(1) DEFAULT 0,
    RAZAO_SOCIAL                  VARCHAR2(150),
    CGC                           VARCHAR2(20),
    SITUACAO                      VARCHAR2(1),
    CODIGO_BANCO                  NUMBER(5),
    CODIGO_AGENCIA                VARCHAR2(10),
    DIGITO_AGENCIA                VARCHAR2(2),
    CONTA_CORRENTE_FORNECEDOR     VARCHAR2(20),
    DIGITO_CONTA_CORRENTE         VARCHAR2(2),
    TIPO_CONTA                    NUMBER(1),
    FORMA_LANCAMENTO              VARCHAR2(1),
    TIPO_CHAVE                    VARCHAR2(2),
    CHAVE_PIX                     VARCHAR2(100),
    ENDERECO                      VARCHAR2(150),
    NUMERO                        VARCHAR2(20),
    BAIRRO                        VARCHAR2(60),
    CIDADE                        VARCHAR2(60),
    UF                            VARCHAR2(2),
    INSCRICAO_ESTADUAL            VARCHAR2(20),
    TELEFONE                      VARCHAR2(30),
    CGC_MATRIZ                    VARCHAR2(20),
    TIPO_PESSOA                   VARCHAR2(1),
    NOME_FANTASIA                 VARCHAR2(150),
    FONE                          VARCHAR2(20),
    FORMA_CALCULO_DIFAL           VARCHAR2(1),
    LIMINAR_EXCLUIR_ICMS_BASE_PIS NUMBER,
    NATUREZA_ESTABELECIMENTO      NUMBER,
    PREVIDENCIA_SOBRE_RECEITA_BRU NUMBER(1)
);

-- Categories of incoming notes: what each updates (stock, payables, taxes) and how.
CREATE TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA (
    CATEGORIA                      NUMBER(6) PRIMARY KEY,
    DESCRICAO                      VARCHAR2(100),
    ATUALIZA_ESTOQUE_ENTRADA       VARCHAR2(1),
    TIPO_MOVIMENTACAO_CANCELAMENTO NUMBER(6),
    ATIVA                          NUMBER(1),
    NOTA_COMPLEMENTO               NUMBER(1),
    SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER(10),
    VISIBILIDADE                   VARCHAR2(1),
    IMPRIME_NOTA_DEVOLUCAO         NUMBER(1),
    CONTABILIZAR                   NUMBER(1),
    FORMA_PGTO_SEFAZ               VARCHAR2(2),
    DESC_MEIO_PAGAMENTO_SEFAZ      VARCHAR2(60),
    ID_MODELO_DOCUMENTO_EFD        NUMBER(10),
    FRETE                          NUMBER(1),
    NFE_ESTORNO                    NUMBER(1),
    UTILIZA_PERMISSAO_USUARIO      NUMBER,
    NOTA_TRANSFERENCIA_ICMS        NUMBER,
    POSSUI_REGIME_ESPECIAL         NUMBER,
    SERVICOS                       NUMBER,
    ESTOQUE                        NUMBER,
    LIVRO_FISCAL                   NUMBER,
    CONTA_DEBITO                   NUMBER,
    OBJETO_CUSTO_ITEM_NOTA_ENTRADA NUMBER,
    DEVOLUCAO                      NUMBER,
    REGISTRO_88_GRF                NUMBER,
    IMPORTACAO                     NUMBER,
    REALIZAR_APONTAMENTO_RET_REM   NUMBER,
    VALIDAR_EMISSAO_ORDEM_COMPRA   NUMBER,
    CONTROLE_PATRIMONIAL           NUMBER,
    SOLICITAR_BOLETIM_OCORRENCIA   NUMBER,
    RESSARCIMENTO_ST               NUMBER,
    UTILIZA_QUANTIDADE_CAIXA       NUMBER(1),
    INFORMAR_EQUIPAMENTO_ITEM      NUMBER(1),
    EXIGE_OS_MNT_APLICACAO_DIRETA  NUMBER(1),
    TIPO_OS_APLICACAO_DIRETA       NUMBER(5),
    -- The report layout (KORVA_FIS.LAYOUT_NOTA_FISCAL) this category's notes print on when the company
    -- prints its notes on paper.
    ID_LAYOUT_NOTA_FISCAL          NUMBER(10)
);

-- NF-e number ranges voided: series, first and last number, reason and protocol.
CREATE TABLE KORVA_MAT.INUTILIZACAO_NFE (
    ID_INUTILIZACAO_NFE NUMBER(12) PRIMARY KEY,
    SERIE               VARCHAR2(5),
    NUMERO_INICIAL      NUMBER(9),
    NUMERO_FINAL        NUMBER(9),
    DATA_CRIACAO        DATE,
    USUARIO_CRIACAO     VARCHAR2(30),
    MOTIVO              VARCHAR2(255),
    CODIGO_EMPRESA      NUMBER(5),
    NUMERO_PROTOCOLO    VARCHAR2(20),
    INDICADOR_OPERACAO  NUMBER(1),
    XML                 CLOB
);

-- The stub number of an outgoing note.
CREATE TABLE KORVA_MAT.NOTA_SAIDA_CANHOTO (
    SEQUENCIAL_NOTA_SAIDA NUMBER(12),
    NUMERO_CANHOTO        VARCHAR2(30)
);

-- Warehouses as the notes read them: third parties, related entity and company.
CREATE TABLE KORVA_MAT.V_ALMOXARIFADO (
    CODIGO_ALMOXARIFADO     NUMBER(10) PRIMARY KEY,
    TERCEIROS               NUMBER(1),
    ID_ENTIDADE_RELACIONADA NUMBER(10),
    NOME                    VARCHAR2(100),
    CODIGO_EMPRESA          NUMBER(5)
);

-- The address of a warehouse.
CREATE TABLE KORVA_MAT.ENDERECO_ALMOXARIFADO (
    CODIGO_ALMOXARIFADO NUMBER(10) NOT NULL,
    ENDERECO            VARCHAR2(60)
);

-- Company parameters of the materials module.
CREATE TABLE KORVA_MAT.PARAMETRO_MATERIAIS (
    CODIGO_EMPRESA              NUMBER(5) PRIMARY KEY,
    ABATIMENTO_TITULO_DEVOLUCAO NUMBER(1),
    GERA_ADIANTAMENTO_DEVOLUCAO NUMBER(1),
    GERAR_TITULO_RECEBER        NUMBER(1),
    DEVOLUCAO_MT_PRIMA_DEFAULT  VARCHAR2(2),
    COMPLEMENTO_TITULO          VARCHAR2(20),
    CODIGO_CONTA_CONTABIL_TIT   NUMBER(10),
    CODIGO_REPRESENTANTE_TIT    NUMBER(10),
    -- Return notes of origin "DE" also get bank slips when the company's materials parameter is 1 (loaded
    -- after the materials parameters are created).
    DEVOLUCAO_ENTRADA_BOLETO    NUMBER(1),
    -- The settlement detail window: whether the company settles a return through an occurrence.
    GERAR_OCORRENCIA            NUMBER(1),
    CODIGO_TIPO_LIGACAO         NUMBER,
    CODIGO_GRUPO_TENSAO         NUMBER
);

-- A company's incoming-note parameters: the document number mask.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_PARAMETROS (
    CODIGO_EMPRESA           NUMBER(5),
    MASCARA_NUMERO_DOCUMENTO VARCHAR2(30)
);

-- The due dates of an incoming note with their values and the payables they made.
CREATE TABLE KORVA_MAT.VENCIMENTOS_NOTA (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10),
    DATA_VENCIMENTO         DATE,
    VALOR                   NUMBER(15,2),
    SEQUENCIAL_TITULO_PAGAR NUMBER(10),
    VALOR_PAGO              NUMBER,
    CODIGO_FORNECEDOR       NUMBER(10)
);

-- Units of measure.
CREATE TABLE KORVA_MAT.UNIDADE_MEDIDA (
    CODIGO_UNIDADE_MEDIDA VARCHAR2(6) PRIMARY KEY,
    DESCRICAO             VARCHAR2(60)
);

-- Files attached to an incoming note.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_ANEXOS (
    ID_NOTA_ENTRADA_ANEXOS  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12),
    DESCRICAO               VARCHAR2(200),
    NOME_ARQUIVO            VARCHAR2(200),
    ARQUIVO                 BLOB,
    USUARIO                 VARCHAR2(30),
    DATA_CRIACAO            DATE
);

-- The invoice an incoming note belongs to.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_INVOICE (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) NOT NULL,
    ID_INVOICE              NUMBER(12)
);

-- Divergences recorded by the validation of a stand-alone note.
CREATE TABLE KORVA_MAT.NOTA_SAIDA_DIVERGENCIA (
    SEQUENCIAL_NOTA_SAIDA     NUMBER(12) NOT NULL,
    DESCRICAO                 VARCHAR2(400),
    VALOR_A                   VARCHAR2(100),
    VALOR_B                   VARCHAR2(100),
    ID_NOTA_SAIDA_DIVERGENCIA NUMBER(12)
);

-- Stock transfers that produced an outgoing note.
CREATE TABLE KORVA_MAT.TRANSFERENCIA (
    ID_TRANSFERENCIA      NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA NUMBER(12)
);

-- Containers and service orders of an export note.
CREATE TABLE KORVA_MAT.NOTA_SAIDA_ORDEM_SERVICO (
    ID_NOTA_SAIDA_ORDEM_SERVICO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA       NUMBER(12) NOT NULL,
    NUMERO_OS                   VARCHAR2(30),
    NUMERO_CONTAINER            VARCHAR2(30),
    TIPO_CONTAINER              VARCHAR2(10)
);

-- Fiscal documents a note refers to: a document of the system, or another issuer's by its key.
CREATE TABLE KORVA_MAT.NOTA_SAIDA_DOCUMENTOS (
    ID_NOTA_SAIDA_DOCUMENTOS    NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA       NUMBER(12) NOT NULL,
    ID_NOTA_FISCAL_REFERENCIADA NUMBER(12),
    CHAVE_ACESSO                VARCHAR2(44)
);

-- Export references of an item (indirect export: incoming note; batch formation: remittance note).
CREATE TABLE KORVA_MAT.ITEM_NOTA_EXPORTACAO (
    ID_ITEM_NOTA_EXPORTACAO      NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ITEM_NOTA_SERVICO NUMBER(12) NOT NULL,
    SEQUENCIAL_NOTA_ENTRADA      NUMBER(12),
    SEQUENCIAL_NOTA_SAIDA        NUMBER(12),
    CODIGO_MATERIAL              NUMBER(10),
    QUANTIDADE_EXPORTADA         NUMBER,
    NUMERO_RE                    VARCHAR2(30)
);

-- Fixed assets an item transfers or writes off.
CREATE TABLE KORVA_MAT.ITEM_NOTA_SERVICO_BEM (
    ID_ITEM_NOTA_SERVICO_BEM     NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ITEM_NOTA_SERVICO NUMBER(12) NOT NULL,
    ID_BEM                       NUMBER(10) NOT NULL
);

-- Activity codes.
CREATE TABLE KORVA_MAT.CODIGO_ATIVIDADE (
    CODIGO_ATIVIDADE VARCHAR2(20) PRIMARY KEY,
    DESCRICAO        VARCHAR2(200)
);

-- The materials each warehouse stocks.
CREATE TABLE KORVA_MAT.ESTOQUE (
    CODIGO_ALMOXARIFADO NUMBER(10),
    CODIGO_MATERIAL     NUMBER(10)
);

-- The last printed number of a company's notes (advanced by the print routines).
CREATE TABLE KORVA_MAT.NOTA_SAIDA_SEQUENCIA (
    CODIGO_EMPRESA NUMBER(5) PRIMARY KEY,
    SEQUENCIA_NOTA NUMBER(9)
);

-- Divergences found on an incoming note (two values that should agree).
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (
    ID_NOTA_ENTRADA_DIVERGENCIA NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA     NUMBER(12) NOT NULL,
    TIPO                        VARCHAR2(1),
    DESCRICAO                   VARCHAR2(4000),
    VALOR_A                     NUMBER,
    VALOR_B                     NUMBER
);

-- Changes to an incoming note: table, field, old and new value, user and date.
CREATE TABLE KORVA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) NOT NULL,
    DATA                    DATE,
    USUARIO                 VARCHAR2(30),
    NOME_TABELA             VARCHAR2(60),
    NOME_CAMPO              VARCHAR2(60),
    VALOR_ANTERIOR          VARCHAR2(4000),
    VALOR_NOVO              VARCHAR2(4000)
);

-- The cost apportionment of an incoming note: commitment, cost object, account and value.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_CUSTO (
    ID_NOTA_ENTRADA_CUSTO   NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) NOT NULL,
    CODIGO_EMPENHO          NUMBER(10),
    CODIGO_OBJETO_CUSTO     NUMBER(10),
    CODIGO_CONTA_CONTABIL   NUMBER(10),
    VALOR                   NUMBER(15,2),
    ORIGEM                  VARCHAR2(1),
    ID_HISTORICO            NUMBER(10)
);

-- The users who may use an incoming-note category.
CREATE TABLE KORVA_MAT.CATEGORIA_ENTRADA_USUARIO (
    SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10) NOT NULL,
    USUARIO                      VARCHAR2(30) NOT NULL
);

-- The outgoing transfer note an incoming note receives.
CREATE TABLE KORVA_MAT.ENTRADA_TRANSFERENCIA (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) NOT NULL,
    SEQUENCIAL_NOTA_SAIDA   NUMBER(12)
);

-- Purchase orders delivered by a note, with the order's emission.
CREATE TABLE KORVA_MAT.ORDEM_COMPRA_ENTREGA_NOTA (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) NOT NULL,
    NUMERO_ORDEM_COMPRA     NUMBER(10),
    DATA_EMISSAO            DATE
);

-- Transport modes and whether they take a vehicle plate.
CREATE TABLE KORVA_MAT.MODALIDADE_TRANSPORTE (
    ID_MODALIDADE_TRANSPORTE     NUMBER(10) PRIMARY KEY,
    CODIGO_MODALIDADE_TRANSPORTE VARCHAR2(10),
    DESCRICAO_MODALIDADE_TRANSP  VARCHAR2(60),
    UTILIZA_PLACA                NUMBER(1)
);

-- Warehouses.
CREATE TABLE KORVA_MAT.ALMOXARIFADO (
    CODIGO_ALMOXARIFADO NUMBER(5) PRIMARY KEY,
    DESCRICAO           VARCHAR2(60)
);

-- The suspension processes (REINF) of an incoming item's withheld taxes.
CREATE TABLE KORVA_MAT.ITEM_ENTRADA_PROCESSO (
    SEQUENCIAL_ITEM_ENTRADA     NUMBER(12) NOT NULL,
    TIPO                        VARCHAR2(1),
    VALOR                       NUMBER,
    -- Suspension processes of the social-security retention (REINF).
    ID_ITEM_ENTRADA_PROCESSO    NUMBER(12),
    ID_REINF_PROCESSO_SUSPENSAO NUMBER(12)
);

-- The cost apportionment of an incoming item: commitment, cost object and value.
CREATE TABLE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA      NUMBER(12) NOT NULL,
    SEQUENCIAL_ITEM_ENTRADA      NUMBER(12),
    CODIGO_EMPENHO               NUMBER(10),
    CODIGO_OBJETO_CUSTO          NUMBER(10),
    VALOR                        NUMBER,
    -- The item's financial distribution.
    ID_OBJETO_CUSTO_ITEM_ENTRADA NUMBER(12),
    CODIGO_MATERIAL              NUMBER(10),
    CODIGO_ALMOXARIFADO          NUMBER(10),
    KM_ATUAL                     NUMBER,
    QUANTIDADE_COMBUSTIVEL       NUMBER,
    ID_BEM                       NUMBER(12)
);

-- Factors from a purchase unit to the material's stock unit.
CREATE TABLE KORVA_MAT.CONVERSAO_UNIDADE_MATERIAL (
    CODIGO_MATERIAL NUMBER(10) NOT NULL,
    UNIDADE         VARCHAR2(6) NOT NULL,
    FATOR           NUMBER
);

-- The validity batches of an item, in the material's unit.
CREATE TABLE KORVA_MAT.ITEM_ENTRADA_LOTE (
    SEQUENCIAL_ITEM_ENTRADA NUMBER(12) NOT NULL,
    ID_LOTE_VALIDADE        NUMBER(12),
    QUANTIDADE              NUMBER
);

-- An invoice payment that settled a sales return.
CREATE TABLE KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO (
    ID_PAGAMENTO_FATURA   NUMBER(12),
    SEQUENCIAL_NOTA_SAIDA NUMBER(12)
);

-- Purchase units of a material and the factor to its stock unit, and the stock units it may be kept in.
CREATE TABLE KORVA_MAT.CONVERSAO_UNIDADE (
    CODIGO_MATERIAL          NUMBER(10) NOT NULL,
    UNIDADE_MEDIDA_CONVERSAO VARCHAR2(6) NOT NULL,
    FATOR_CONVERSAO          NUMBER
);

-- The units a material may also be counted in.
CREATE TABLE KORVA_MAT.UNIDADE_EQUIVALENTE (
    CODIGO_MATERIAL       NUMBER(10) NOT NULL,
    CODIGO_UNIDADE_MEDIDA VARCHAR2(6) NOT NULL
);

-- A supplier's code and purchase unit for a material.
CREATE TABLE KORVA_MAT.MATERIAL_FORNECEDOR (
    CODIGO_MATERIAL            NUMBER(10) NOT NULL,
    CODIGO_FORNECEDOR          NUMBER(10) NOT NULL,
    CODIGO_MATERIAL_FORNECEDOR VARCHAR2(60),
    UNIDADE_COMPRA             VARCHAR2(6)
);

-- Material families and whether purchases track lot and expiry.
CREATE TABLE KORVA_MAT.FAMILIA (
    CODIGO_FAMILIA       NUMBER(6) PRIMARY KEY,
    DESCRICAO            VARCHAR2(60),
    LOTE_VALIDADE_COMPRA NUMBER(1)
);

-- Validity batches of an item and the batches transferred to another item.
CREATE TABLE KORVA_MAT.LOTE_VALIDADE (
    ID_LOTE_VALIDADE          NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ITEM_ENTRADA   NUMBER(12),
    SEQUENCIAL_PRODUTO        NUMBER(10),
    QUANTIDADE                NUMBER,
    DATA_VALIDADE             DATE,
    NUMERO_LOTE_FABRICA       VARCHAR2(30),
    DOCUMENTO                 VARCHAR2(30),
    REFERENCIA                VARCHAR2(30),
    ID_ITEM_COMPRA            NUMBER(12),
    ID_DEVOLUCAO_CLIENTE_ITEM NUMBER(12),
    ETIQUETA_IMPRESSA         NUMBER(1)
);

-- The lots of an incoming transfer item and their quantities.
CREATE TABLE KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA (
    ID_LOTE_VALIDADE        NUMBER(12) NOT NULL,
    SEQUENCIAL_ITEM_ENTRADA NUMBER(12) NOT NULL,
    QUANTIDADE              NUMBER
);

-- The materials of a purchase order.
CREATE TABLE KORVA_MAT.ITEM_COMPRA (
    ID_ITEM_COMPRA          NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ORDEM_COMPRA NUMBER(12),
    CODIGO_MATERIAL         NUMBER(10)
);

-- The incoming notes that delivered a purchase order.
CREATE TABLE KORVA_MAT.ORDEM_COMPRA_ENTREGUE (
    SEQUENCIAL_ORDEM_COMPRA NUMBER(12) NOT NULL,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) NOT NULL
);

-- The EFD adjustment codes an incoming-note category posts per state and purpose.
CREATE TABLE KORVA_MAT.CATEGORIA_AJUSTES_EFD (
    UF                           VARCHAR2(2),
    FINALIDADE                   VARCHAR2(2),
    SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10),
    CODIGO_AJUSTE                VARCHAR2(10),
    ID_HISTORICO_ICMS            NUMBER(10)
);

-- The taxes whose observation a nature of operation prints, per company.
CREATE TABLE KORVA_MAT.OBSERVACAO_IMPOSTO (
    SEQUENCIAL_NATUREZA_OPERACAO NUMBER(6),
    CODIGO_TIPO_IMPOSTO          NUMBER(5),
    CODIGO_EMPRESA               NUMBER(5)
);

-- Change history of a note, written by the database's triggers.
CREATE TABLE KORVA_MAT.HISTORICO_ALTERACAO_NF_SAIDA (
    ID_HISTORICO_ALTERACAO_NF_SAIDA NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA           NUMBER(12),
    DATA                            DATE,
    USUARIO                         VARCHAR2(30),
    NOME_TABELA                     VARCHAR2(60),
    NOME_CAMPO                      VARCHAR2(4000),
    VALOR_ANTERIOR                  VARCHAR2(4000),
    VALOR_NOVO                      VARCHAR2(4000)
);

-- The items of a return note with their quantities, values and taxes.
CREATE TABLE KORVA_MAT.ITEM_NOTA_DEVOLUCAO (
    ID_ITEM_NOTA_DEVOLUCAO           NUMBER(12) PRIMARY KEY,
    ID_ENTRADA_NOTA_DEVOLUCAO        NUMBER(12),
    CODIGO_MATERIAL                  NUMBER(10),
    CODIGO_ALMOXARIFADO              NUMBER(10),
    QUANTIDADE                       NUMBER,
    CODIGO_UNIDADE_MEDIDA            VARCHAR2(6),
    QUANTIDADE_PRINCIPAL             NUMBER,
    UNIDADE_PRINCIPAL                VARCHAR2(6),
    VALOR_UNITARIO                   NUMBER,
    CODIGO_NATUREZA_OPERACAO         NUMBER(10),
    GERA_ESTORNO_DEBITO_INDEVIDO     NUMBER(1),
    PERC_MERCADORIA_DEVOLVIDA        NUMBER,
    VALOR_IPI_DEVOLVIDO              NUMBER,
    VALOR_DESCONTO                   NUMBER,
    DIFAL_BASE_CALCULO               NUMBER,
    DIFAL_ALIQUOTA_INTERNA           NUMBER,
    DIFAL_ALIQUOTA_INTERESTADUAL     NUMBER,
    DIFAL_VALOR_ICMS_DESTINO         NUMBER,
    DIFAL_VALOR_ICMS_ORIGEM          NUMBER,
    DIFAL_PERCENTUAL_COMBATE_POBREZA NUMBER,
    DIFAL_VALOR_COMBATE_POBREZA      NUMBER,
    TOTAL_ITEM                       NUMBER,
    VALOR_TOTAL                      NUMBER,
    DESCONTO_VALOR                   NUMBER,
    VALOR_FRETE                      NUMBER,
    DESPESAS_ACESSORIAS              NUMBER,
    CODIGO_SITUACAO_TRIBUTARIA       VARCHAR2(3),
    SITUACAO_TRIBUTARIA_ICMS         VARCHAR2(3),
    SITUACAO_TRIBUTARIA_IPI          VARCHAR2(3),
    SITUACAO_TRIBUTARIA_PIS          VARCHAR2(3),
    SITUACAO_TRIBUTARIA_COFINS       VARCHAR2(3),
    ALIQUOTA_ICMS_NFE                NUMBER,
    BASE_CALCULO_ICMS                NUMBER,
    VALOR_ICMS_NFE                   NUMBER,
    REDUCAO_BASE_ICMS                NUMBER,
    ALIQUOTA_IPI_NFE                 NUMBER,
    BASE_CALCULO_IPI                 NUMBER,
    VALOR_IPI_NFE                    NUMBER,
    ALIQUOTA_PERCENTUAL_PIS          NUMBER,
    BASE_CALCULO_PIS                 NUMBER,
    VALOR_PIS_NFE                    NUMBER,
    ALIQUOTA_PERCENTUAL_COFINS       NUMBER,
    BASE_CALCULO_COFINS              NUMBER,
    VALOR_COFINS_NFE                 NUMBER,
    ID_NATUREZA_RECEITA_PIS_COFINS   NUMBER(10),
    CODIGO_NCM                       VARCHAR2(10),
    ICMS_DIFERIDO                    NUMBER,
    BASE_CALCULO_ICMS_ST             NUMBER,
    REDUCAO_BASE_ICMS_ST             NUMBER,
    ALIQUOTA_ICMS_ST                 NUMBER,
    VALOR_ICMS_ST                    NUMBER,
    BASE_CALCULO_ICMS_ST_RETIDO      NUMBER,
    ALIQUOTA_ICMS_ST_RETIDO          NUMBER,
    VALOR_ICMS_ST_RETIDO             NUMBER,
    FORMATO_ICMS_ST_RETIDO           VARCHAR2(1),
    OPERACAO_ST_DIEF                 VARCHAR2(10),
    VALOR_COMBATE_POBREZA            NUMBER,
    PERCENTUAL_COMBATE_POBREZA       NUMBER,
    BASE_CALCULO_ICMS_UF_DESTINO     NUMBER,
    ALIQ_ICMS_INTERNA_UF_DESTINO     NUMBER,
    ALIQ_INT_REDUCAO_DEST_DIFAL      NUMBER,
    ALIQUOTA_ICMS_INTER              NUMBER,
    PERCENTUAL_ICMS_INTER_PART       NUMBER,
    VALOR_ICMS_INTER_UF_DESTINO      NUMBER,
    VALOR_ICMS_INTER_UF_REM          NUMBER,
    FORMA_CALCULO_DIFAL              VARCHAR2(1),
    ANULACAO_PROPORCIONAL            NUMBER(1),
    ALIQUOTA_DESONERACAO             NUMBER,
    VALOR_DESONERACAO                NUMBER,
    MOTIVO_DESONERACAO_ICMS          NUMBER(2),
    QBCMONORETEN                     NUMBER,
    ADREMICMSRETEN                   NUMBER,
    VICMSMONORETEN                   NUMBER,
    QBCMONORET                       NUMBER,
    ADREMICMSRET                     NUMBER,
    VICMSMONORET                     NUMBER,
    VICMSMONOOP                      NUMBER,
    VICMSMONODIF                     NUMBER,
    MOTREDADREM                      NUMBER(1),
    PERCENTUAL_INDICE_MISTURA        NUMBER,
    PERCENTUAL_DESTINO               NUMBER,
    CST_IBS_CBS                      VARCHAR2(3),
    ID_CCLASSTRIB_IBS_CBS            NUMBER(10),
    BASE_CALCULO_IBS_CBS             NUMBER,
    ALIQUOTA_IBS_UF                  NUMBER,
    ALIQUOTA_REDUCAO_IBS_UF          NUMBER,
    PERC_DIFERIMENTO_IBS_UF          NUMBER,
    VALOR_DIFERIMENTO_IBS_UF         NUMBER,
    VALOR_IBS_UF_DEVOLVIDO           NUMBER,
    ALIQUOTA_EFETIVA_IBS_UF          NUMBER,
    VALOR_IBS_UF                     NUMBER,
    ALIQUOTA_IBS_MUN                 NUMBER,
    ALIQUOTA_REDUCAO_IBS_MUN         NUMBER,
    PERC_DIFERIMENTO_IBS_MUN         NUMBER,
    VALOR_DIFERIMENTO_IBS_MUN        NUMBER,
    VALOR_IBS_MUN_DEVOLVIDO          NUMBER,
    ALIQUOTA_EFETIVA_IBS_MUN         NUMBER,
    VALOR_IBS_MUN                    NUMBER,
    VALOR_IBS                        NUMBER,
    ALIQUOTA_CBS                     NUMBER,
    ALIQUOTA_REDUCAO_CBS             NUMBER,
    PERC_DIFERIMENTO_CBS             NUMBER,
    VALOR_DIFERIMENTO_CBS            NUMBER,
    VALOR_CBS_DEVOLVIDO              NUMBER,
    ALIQUOTA_EFETIVA_CBS             NUMBER,
    VALOR_CBS                        NUMBER,
    LIBERADO_BASE_CALCULO_IBS_CBS    NUMBER(1),
    LIBERADO_DIFERIMENTO_IBS_UF      NUMBER(1),
    LIBERADO_VALOR_IBS_UF            NUMBER(1),
    LIBERADO_DIFERIMENTO_IBS_MUN     NUMBER(1),
    LIBERADO_VALOR_IBS_MUN           NUMBER(1),
    LIBERADO_DIFERIMENTO_CBS         NUMBER(1),
    LIBERADO_VALOR_CBS               NUMBER(1),
    -- The tax figures a returned material item keeps, as its editor computes and saves them.
    ST_NOTA_ENTRADA_PIS_COFINS       VARCHAR2(2),
    QUANTIDADE_DIGITADA              NUMBER,
    VALOR_MERCADORIA                 NUMBER,
    CODIGO_TIPO_TRIBUTACAO_ICMS      NUMBER(2),
    MODALIDADE_ICMS                  NUMBER(1),
    BASE_CALCULO                     NUMBER,
    ALIQUOTA_ICMS                    NUMBER,
    VALOR_ICMS_DESTACADO_NFE         NUMBER,
    MODALIDADE_ICMS_ST               NUMBER(1),
    DESTACA_IPI_BASE_CALCULO_ICMS    NUMBER(1),
    DIFAL_BASE_ICMS_DESTINO          NUMBER,
    DIFAL_ALIQUOTA_ICMS_DESTINO      NUMBER,
    DIFAL_PERCENTUAL_PARTILHA        NUMBER,
    DIFAL_ALIQUOTA_REDUCAO_DESTINO   NUMBER,
    DIFAL_PERCENTUAL_POBREZA         NUMBER,
    DIFAL_VALOR_ICMS_INICIO          NUMBER,
    ALIQUOTA_REDUCAO_ICMS_ST         NUMBER,
    VALOR_DESONERACAO_ICMS           NUMBER,
    ALIQUOTA_RED_ICMS_ST_RETIDO      NUMBER,
    POSSUI_RESOLUCAO_ICMS_SEFAZ      NUMBER(1)
);

-- The credit account of a stand-alone outgoing note's items: the sales accounts of the material groups and
-- families (per company, and per order category), the order category's fallback account and CT-e
-- annulment flag, the CT-e's category and its commitment code, the client's ledger account (general and
-- per company), and the companies that carry point-of-sale parameters.
CREATE TABLE KORVA_MAT.GRUPO_CONTA_CONTABIL (
    ID_GRUPO_CONTA_CONTABIL      NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA               NUMBER(5),
    CODIGO_GRUPO                 NUMBER(10),
    CODIGO_FAMILIA               NUMBER(10),
    CONTA_VENDA                  NUMBER(10),
    CONTA_TRANSFERENCIA_EXPEDIDA NUMBER(10)
);

-- The sales account of an order category within an account group.
CREATE TABLE KORVA_MAT.GRUPO_CONTA_VENDA_CATEGORIA (
    ID_GRUPO_CONTA_CONTABIL     NUMBER(10) NOT NULL,
    SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10) NOT NULL,
    CODIGO_CONTA_CONTABIL       NUMBER(10)
);

-- Sequences.

CREATE SEQUENCE KORVA_MAT.SQ_INTEGRACAO_LOG START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_INUTILIZACAO_NFE START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA START WITH 5000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_SENHA_NOTA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA START WITH 10000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_SENHA_NOTA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_NOTA_SAIDA START WITH 10000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_ITEM_NOTA_SERVICO START WITH 100000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_TRIBUTACAO_ENTRADA START WITH 100000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA_ANEXOS START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_NOTA_SAIDA_ORDEM_SERVICO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_NOTA_SAIDA_DOCUMENTO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_ITEM_NOTA_EXPORTACAO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_ITEM_NOTA_SERVICO_BEM START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_NOTA_SAIDA_DESCONTO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA_CUSTO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_MAT.SQ_LOTE_VALIDADE START WITH 1;

CREATE SEQUENCE KORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA START WITH 1;

CREATE SEQUENCE KORVA_MAT.SQ_ITEM_ENTRADA_PROCESSO START WITH 1;

-- Indexes.

CREATE UNIQUE INDEX KORVA_MAT.UK_NOTA_ENTRADA_NUMERO ON KORVA_MAT.NOTA_ENTRADA (CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE, ORIGEM);

-- Incoming notes of an order: PKG_ORDEM_COMPRA_GADO.NOTAS_FISCAIS_ENTRADA of the purchase-order browser.
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_OC ON KORVA_MAT.NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO);

-- The period of the incoming-notes list, per company (its date criterion written as a range on the column).
-- The company leads: the list's allowed companies otherwise take the note number's index and read every note
-- of the company.
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_EMPRESA_LIVRO ON KORVA_MAT.NOTA_ENTRADA (CODIGO_EMPRESA, DATA_LIVRO);

CREATE UNIQUE INDEX KORVA_MAT.UK_NOTA_SAIDA_NUMERO ON KORVA_MAT.NOTA_SAIDA (CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA);

-- The period of the outgoing-note list and of the stand-alone notes, per company.
CREATE INDEX KORVA_MAT.IX_NOTA_SAIDA_EMPRESA_EMISSAO ON KORVA_MAT.NOTA_SAIDA (CODIGO_EMPRESA, DATA_EMISSAO);

-- The outgoing note of an e-document: the referenced note of the outgoing list, the stand-alone list's and
-- the incoming list's joins on ID_NOTA_FISCAL.
CREATE INDEX KORVA_MAT.IX_NOTA_SAIDA_NOTA_FISCAL ON KORVA_MAT.NOTA_SAIDA (ID_NOTA_FISCAL);

-- Change histories of a note: HISTORICO of the incoming and outgoing lists.
CREATE INDEX KORVA_MAT.IX_HIST_ALTERACAO_NF_ENTRADA ON KORVA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA (SEQUENCIAL_NOTA_ENTRADA);

CREATE INDEX KORVA_MAT.IX_HIST_ALTERACAO_NF_SAIDA ON KORVA_MAT.HISTORICO_ALTERACAO_NF_SAIDA (SEQUENCIAL_NOTA_SAIDA);

-- Transfers of an incoming note: TRANSFERENCIA of the incoming list.
CREATE INDEX KORVA_MAT.IX_ENTRADA_TRANSFERENCIA_NOTA ON KORVA_MAT.ENTRADA_TRANSFERENCIA (SEQUENCIAL_NOTA_ENTRADA);

-- Divergences of an outgoing note: SITUACAO_NOTA of the outgoing list.
CREATE INDEX KORVA_MAT.IX_NOTA_SAIDA_DIVERGENCIA_NOTA ON KORVA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA);

-- A return note's incoming notes and their items: the return branch of the outgoing list and the receivables'
-- return note.
CREATE INDEX KORVA_MAT.IX_ENTRADA_NOTA_DEVOLUCAO_DEV ON KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO);

CREATE INDEX KORVA_MAT.IX_ENTRADA_NOTA_DEVOLUCAO_SAIDA ON KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_SAIDA);

CREATE INDEX KORVA_MAT.IX_ITEM_NOTA_DEVOLUCAO_ENTRADA ON KORVA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO);

-- A note's instalments: the sales-order columns of the payables list.
CREATE INDEX KORVA_MAT.IX_VENCIMENTOS_NOTA_NOTA ON KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA);

-- The instalment of a payable: whether a title of the payables list came from a note's due dates.
CREATE INDEX KORVA_MAT.IX_VENCIMENTOS_NOTA_TITULO ON KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR);

-- A category by its key: the category joins of the incoming list and of its note view.
CREATE INDEX KORVA_MAT.IX_CATEGORIA_NOTA_ENTRADA_SEQ ON KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA);

-- The users of a restricted category: whether the incoming list shows a note of it.
CREATE INDEX KORVA_MAT.IX_CATEGORIA_ENTRADA_USUARIO ON KORVA_MAT.CATEGORIA_ENTRADA_USUARIO (SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO);

-- The supplier of an entity (its first code): the payee account's supplier on each row of the payables list.
CREATE INDEX KORVA_MAT.IX_FORNECEDOR_ENTIDADE ON KORVA_MAT.FORNECEDOR (ID_ENTIDADE, CODIGO_FORNECEDOR);
