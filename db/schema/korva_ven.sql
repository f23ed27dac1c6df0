-- KORVA_VEN: sales: orders, loads, shipping, returns, carriers, sales parameters and entities.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Products of the sales side; a product made of a material in a unit of measure (UNIDADE_PESO: the unit its
-- weight is given in, when not that one). APURACAO_QUANTIDADE_EXPEDIDA above 0: the product is counted by the
-- boxes shipped.
CREATE TABLE KORVA_VEN.PRODUTO (
    SEQUENCIAL_PRODUTO            NUMBER(10) PRIMARY KEY,
    CODIGO_PRODUTO                VARCHAR2(20) NOT NULL,
    DESCRICAO                     VARCHAR2(200),
    CODIGO_MATERIAL               NUMBER(10),
    UNIDADE_MEDIDA                VARCHAR2(6),
    ID_CLASSIFICACAO_FISCAL       NUMBER(10),
    CODIGO_PRODUTO_ANP            VARCHAR2(9),
    INDICE_MISTURA                NUMBER,
    APURACAO_QUANTIDADE_EXPEDIDA  NUMBER(2),
    UNIDADE_PESO                  VARCHAR2(6),
    PESO_LIQUIDO                  NUMBER,
    DESCRICAO_FATURAMENTO         VARCHAR2(200),
    DESCRICAO_EXPORTACAO          VARCHAR2(200),
    ROMANEIO_COMPOSICAO           NUMBER(1),
    ID_INTEGRACAO_RAVEX           VARCHAR2(60),
    UNIDADE_MEDIDA_INDEA          VARCHAR2(10),
    EMBALAGEM_INDIVIDUAL          NUMBER,
    EMBALAGEM_COLETIVA            NUMBER,
    QUANTIDADE_EMBALAGEM          NUMBER(12,4),
    TARA_PRODUCAO                 NUMBER,
    TIPO_CLASSIFICACAO            VARCHAR2(5),
    CODIGO_EMBALAGEM              NUMBER(10),
    COMESTIVEL                    NUMBER(1),
    DESCRICAO_CERTIFICADO         VARCHAR2(100),
    ESPECIE_VOLUME                VARCHAR2(30),
    SIF                           NUMBER(10),
    -- The product's classification for the tax authority's remarks of an export note ('SUB': a by-product).
    CLASSIFICACAO                 VARCHAR2(3),
    SEQUENCIAL_GRUPO_ICMS         NUMBER(10),
    QUANTIDADE_CAIXA              NUMBER,
    TIPO_FRETE                    VARCHAR2(1),
    NATUREZA                      VARCHAR2(1),
    TRIBUTA_IPI                   NUMBER(1),
    ALIQUOTA_IPI                  NUMBER,
    PESO_BRUTO                    NUMBER,
    CODIGO_GRUPO_ICMS             NUMBER(10),
    FATOR_CONVERSAO               NUMBER,
    CODIGO_TIPO_CONSERVACAO       NUMBER(5),
    -- The warehouse a returned product goes back to.
    CODIGO_ALMOXARIFADO           NUMBER(10),
    PERMITE_CARREGAR_PRODUCAO_DIA NUMBER(1),
    SEQUENCIAL_LINHA              NUMBER(10),
    CODIGO_BARRA                  VARCHAR2(20)
);

-- Sales parameters per company: when the tax authority's taxpayer registry is consulted (1 = yes).
CREATE TABLE KORVA_VEN.PARAMETROS (
    CODIGO_EMPRESA                 NUMBER(5) PRIMARY KEY,
    CONSULTAR_SEFAZ_CADASTRO       NUMBER(1),
    CONSULTAR_SEFAZ_PEDIDO         NUMBER(1),
    CONSULTAR_SEFAZ_ROMANEIO       NUMBER(1),
    CONSULTAR_SEFAZ_EXPEDICAO      NUMBER(1),
    CONSULTAR_SEFAZ_FAT_SAIDA      NUMBER(1),
    CONSULTAR_SEFAZ_OC_ORIGINACAO  NUMBER(1),
    CONSULTAR_SEFAZ_FAT_ORIGINACAO NUMBER(1),
    ID_AUTO_TEXTO_EXPED_FAT_EMAIL  NUMBER(10),
    ID_DOCUMENTO_TERMO_COMPROMISSO NUMBER(10),
    -- Delivery receipts: the payment receipt at the receipt's foot (1 = printed), the items' weight and volumes
    -- as the receipt shows them, and the traceability of the meat an order carried (slaughter sequence and
    -- date per product).
    IMPRIME_RECIBO_PGTO_ENTREGA    NUMBER(1),
    -- Sales, customer and company data that the NF-e text and the e-document console read.
    TIPO_PESSOA                    VARCHAR2(1),
    NAO_ENVIAR_TRANSP_OP_INTERMUN  NUMBER(1),
    PERMITE_CONTIGENCIA_FSDA       NUMBER(1),
    EXIGE_TRANSPORTADORA_NFE       NUMBER(1),
    NFE_TARJA_CANCELADA            NUMBER(1),
    IMPRIME_DOCUMENTO_PDF          NUMBER(1),
    -- Emission parameters of the company's notes (NF-e emitter, web emitter, formats, SAT).
    PASTA_DESTINO_NFE              VARCHAR2(300),
    IDENTIFICACAO_AMBIENTE_NFE     NUMBER(1),
    IP_NFE                         VARCHAR2(100),
    PORTA_NFE                      VARCHAR2(10),
    TIPO_EMISSOR                   NUMBER(1),
    IMPRIME_DANFE_CONFERENCIA      NUMBER(1),
    VERSAO_XML_NFE                 VARCHAR2(10),
    FORMATO_IMPRESSAO_DANFE        NUMBER(1),
    VERSAO_PROCESSO_EMISSAO_NFE    VARCHAR2(20),
    EXIBE_VALOR_FRETE_NFE          NUMBER(1),
    EXIBE_PESO_NFE_SAIDA           NUMBER(1),
    EXIBE_PESO_NFE_ENTRADA         NUMBER(1),
    CASA_DECIMAL_PESO_NFE          NUMBER(1),
    IMPRIME_ICMS_FRETE_NOTA        NUMBER(1),
    UTILIZA_SELO_FISCAL            NUMBER(1),
    SAT_ID_MODELO_DOCUMENTO        NUMBER(10),
    IDENTIFICACAO_AMBIENTE_NFCE    NUMBER(1),
    VALOR_MINIMO_BOLETO            NUMBER,
    TAXA_ADICIONAL                 NUMBER,
    DESCONTO_ABATIMENTO_BOLETO     NUMBER(1),
    UTILIZA_NFE                    NUMBER(1),
    EXIGE_RECEPCAO_CANCELAMENTO    NUMBER(1),
    REALIZA_RECEPCAO_AUTO          NUMBER(1),
    SERIE_NFSE                     VARCHAR2(5),
    ID_MODELO_DOCUMENTO_CONTRATO   NUMBER(10),
    -- Pending delivery-receipt stubs listed with the billing documents: switched on per company, for notes
    -- older than the given days whose stub has not come back.
    IMPRIME_CANHOTO_PENDENTE_FAT   NUMBER(1),
    CANHOTO_PENDENTE_DIAS          NUMBER(5),
    -- RETIRAR_CABECALHO_CARTA_FRETE 1: the carrier (SEQUENCIAL_TRANSPORTADORA = the CT-e's issuer entity)
    -- prints the letter's header only on letters with a CIOT registration.
    SEQUENCIAL_TRANSPORTADORA      NUMBER(10),
    RETIRAR_CABECALHO_CARTA_FRETE  NUMBER(1),
    -- Trip monitoring and traceability of loads: the company's switches, the load's monitoring state and the
    -- protocol of its trip, the carrier's use of a monitoring system and the customers followed by traceability.
    UTILIZA_MONITORAMENTO_VIAGEM   NUMBER(1),
    LAYOUT_INTEGRACAO              VARCHAR2(1),
    INTEGRA_SAFE_TRACE             NUMBER(1),
    -- Trip monitoring of loads at the risk-management services (PathFind, Trafegus, Ravex, Apisul): the
    -- company's APIs and codes, the load's driver, assistants, vehicle, departure and the ids the services
    -- gave it, the orders' monitored routes, the fleet's registration at the services.
    ID_API_CARGA_PATHFIND          NUMBER(10),
    ID_API_CARGA_TRAFEGUS          NUMBER(10),
    CODIGO_PGR_PADRAO              VARCHAR2(30),
    ID_API_RAVEX                   NUMBER(10),
    ID_EMPRESA_RAVEX               NUMBER(10),
    ID_EMBARCADOR_RAVEX            NUMBER(10),
    ID_API_APISUL                  NUMBER(10),
    CNPJ_EMBARCADOR_APISULLOG      VARCHAR2(20),
    CNPJ_EMBARCADOR_TRAFEGUS       VARCHAR2(20),
    -- The freight modality of the loads the route import makes; empty: "0".
    FRETE_PADRAO                   VARCHAR2(2),
    -- The Ravex trip service over SOAP ('R'): its address and login, the cancellation reason, and the
    -- temperatures and monitoring type a trip carries; on the load, the copies of what was sent and answered
    -- and who sent and cancelled it.
    WEB_SERVICE_URL                VARCHAR2(300),
    WEB_SERVICE_USUARIO            VARCHAR2(60),
    WEB_SERVICE_SENHA              VARCHAR2(60),
    CODIGO_CANCELAMENTO            VARCHAR2(20),
    TEMPERATURA_MINIMA             NUMBER(4),
    TEMPERATURA_MAXIMA             NUMBER(4),
    TIPO_MONITORAMENTO             VARCHAR2(10),
    INCLUI_VALOR_CONTAINER_XML     NUMBER(1),
    IMPRIME_DADOS_CERTIFICADO      NUMBER(1),
    SOMA_FRETE_NOTA                NUMBER(1),
    SERIE_CERTIFICADO              VARCHAR2(5),
    GRAUS_CERTIFICADO              VARCHAR2(10),
    VIAS_CERTIFICADO               NUMBER(3),
    INFORMAR_NUMERO_SIF            NUMBER(1),
    -- Numbering of raw-material notes of the company.
    SERIE_MATERIA_PRIMA            VARCHAR2(5),
    ESPECIE_MATERIA_PRIMA          VARCHAR2(5),
    CONTROLA_NUMERACAO_NOTA        NUMBER(1),
    ESPECIE_DEV_MATERIA_PRIMA      VARCHAR2(5),
    SERIE_DEV_MATERIA_PRIMA        VARCHAR2(5),
    SERIE_DEVOLUCAO_ENTRADA        VARCHAR2(5),
    BO_PERMITE_USUARIO_EXCLUIR     NUMBER(1),
    BO_PERMITE_OUTROS_EXCLUIR      NUMBER(1),
    CODIGO_INSTRUCAO_CANCELAMENTO  NUMBER(10),
    IMPRIME_FRETE_NOTA             NUMBER(1),
    PERCENTUAL_BASE                NUMBER,
    SERIE                          VARCHAR2(5),
    ESPECIE                        VARCHAR2(5),
    ESPECIE_NFSE                   VARCHAR2(5),
    SERIE_NFE_SAI_PRODUTOR_RURAL   VARCHAR2(5),
    ESPECIE_NFE_SAI_PRODUTOR_RURAL VARCHAR2(5),
    EXIBIR_PEDIDO_NOTA_AVULSA      NUMBER(1),
    -- Sales parameters of the invoiced notes.
    IMPRIME_TIPO_NOTA              NUMBER(1),
    IMPRIME_IPI_NOTA               NUMBER(1),
    DESCONTO_FRETE_ITEM            NUMBER(1),
    CFOP_FRETE_DE                  NUMBER(6,1),
    CFOP_FRETE_FE                  NUMBER(6,1),
    FORNECEDOR_FRETE               NUMBER(10),
    TRAVAR_FAT_VALOR_DIVERGENTE    NUMBER(1),
    FORNECEDOR_TITULO_FRETE        NUMBER(10),
    OBSERVACAO_CTRC                VARCHAR2(200),
    ICMS_PAGO_TOMADOR              NUMBER(1),
    ESPECIE_NOTA_FRETE             VARCHAR2(5),
    SERIE_NOTA_FRETE               VARCHAR2(5),
    CONTROLA_CTRC_EMPRESA          NUMBER(1),
    UTILIZA_CTE                    NUMBER(1),
    IDENTIFICACAO_AMBIENTE_CTE     NUMBER(1),
    SERIE_CTE                      VARCHAR2(5),
    GERAR_RECEBER_FRETE_TERCEIRO   NUMBER(1),
    CATEGORIA_FRETE_SAIDA          NUMBER(10),
    CALCULA_FRETE_AUTOMATICO       NUMBER(1),
    OBJETO_CUSTO_RECEBER_FRETE     NUMBER(10),
    ESPECIE_COBRANCA_FRETE         NUMBER(10),
    EMPENHO_RECEBER_DE_FRETE       NUMBER(10),
    EMPENHO_RECEBER_FE_FRETE       NUMBER(10),
    EMPENHO_FRETE                  NUMBER(10),
    SQ_PEDIDO                      VARCHAR2(61),
    FILTRO_CATEGORIA_PEDIDO        NUMBER(1),
    FILTRO_DIGITACAO_PEDIDO        VARCHAR2(1),
    TABELA_PRECO_DESCENTRALIZADA   NUMBER(1),
    HABILITA_CRITERIO_FATURAMENTO  NUMBER(1),
    LIMITE_QUEBRA_PESO             NUMBER,
    -- Traceability of shipped meat: the company's service parameters, the documents stored and sent per load
    -- and per order, the units whose databases are reached through a link, and the production, deboning and
    -- slaughter columns that tie a shipped box to the animals it came from.
    HOST_SAFE_TRACE                VARCHAR2(200),
    URL_SAFE_TRACE                 VARCHAR2(500),
    USUARIO_SAFE_TRACE             VARCHAR2(100),
    SENHA_SAFE_TRACE               VARCHAR2(100),
    DESTINATARIO_SAFE_TRACE        VARCHAR2(500),
    ID_AUTO_TEXTO_SAFE_TRACE       NUMBER(10)
);

-- Loads: company, date, carrier, vehicle, driver, weights and shipping state.
CREATE TABLE KORVA_VEN.ROMANEIO (
    SEQUENCIAL_ROMANEIO          NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA               NUMBER(5),
    DATA_ROMANEIO                DATE,
    EXPEDIDO                     NUMBER(1) DEFAULT 0,
    SEQUENCIAL_TRANSPORTADORA    NUMBER(10),
    MARCA_VEICULO                VARCHAR2(15),
    PLACA_VEICULO                VARCHAR2(10),
    UF_PLACA                     VARCHAR2(2),
    NUMERO_LACRE                 VARCHAR2(60),
    NOME_MOTORISTA               VARCHAR2(100),
    -- Trade bills of meat-packing companies: a load distributed by a marchant ("C") and the representatives
    -- that are customers themselves (the marchant) or have the marchant commission type (3).
    DISTRIBUIR                   VARCHAR2(1),
    STATUS_MONITORAMENTO         VARCHAR2(1),
    PROTOCOLO_ENVIO_MONI         VARCHAR2(30),
    -- Ravex trip monitoring of invoiced loads: the ids Ravex gave the load (trip), its orders (deliveries),
    -- notes and note items, the Ravex ids of customers, products, vehicles and their owners, the customer
    -- types Ravex is told, and the load's final distance.
    ID_VIAGEM_MONITORAMENTO      VARCHAR2(60),
    KM_FINAL                     NUMBER(12,2),
    ID_VIAGEM_TRAFEGUS           VARCHAR2(30),
    ID_INTEGRACAO_APISUL         VARCHAR2(30),
    CODIGO_VEICULO               NUMBER(10),
    CODIGO_MOTORISTA             NUMBER(10),
    CODIGO_ENTREGADOR            NUMBER(10),
    CODIGO_ENTREGADOR2           NUMBER(10),
    POLYLINE_ROTEIRIZADOR        CLOB,
    DATA_SAIDA                   DATE,
    HORARIO_SAIDA                DATE,
    OBSERVACOES                  VARCHAR2(2000),
    ID_TIPO_OPERACAO_TRANSP      NUMBER(10),
    SITUACAO                     VARCHAR2(1),
    ID_INTEGRACAO_RAVEX          VARCHAR2(60),
    ID_RETORNO_ROTEIRIZADOR      NUMBER(12),
    EXPORTACAO                   NUMBER(1),
    TIPO_TRANSPORTE              VARCHAR2(2),
    LIBERADO                     NUMBER(1),
    VALOR_FRETE                  NUMBER(14,2),
    LOCAL_EXPEDICAO              VARCHAR2(1),
    POSSUI_ROMANEIO_TRANSBORDO   NUMBER(1),
    CODIGO_MODALIDADE_FRETE      VARCHAR2(2),
    FRETE                        VARCHAR2(1),
    DATA                         DATE,
    KM_INICIAL                   NUMBER(12,2),
    VALE                         NUMBER(14,2),
    SOBRA                        NUMBER(14,2),
    EM_EXPEDICAO                 NUMBER(1),
    IMPRESSO_FATURAMENTO         NUMBER(1),
    IMPRESSO_ESTOQUE             NUMBER(1),
    NAO_POSSUI_BO                NUMBER(1),
    NAO_POSSUI_CHEQUE            NUMBER(1),
    PAGAR_DESCARGA               NUMBER(1),
    PAGAR_ENTREGA                NUMBER(1),
    DESPESA_ADICIONAL_FRETE      NUMBER(14,2),
    EXPEDICAO_PALM               NUMBER(1),
    USUARIO_VISTO                VARCHAR2(30),
    VALOR_PEDAGIO                NUMBER(14,2),
    KM_TOTAL_VIAGEM_ROTEIRIZACAO NUMBER(12,3),
    XML_ENVIO_MONITORAMENTO      CLOB,
    XML_RETORNO_MONITORAMENTO    CLOB,
    DATA_ENVIO_MONITORAMENTO     DATE,
    USUARIO_ENVIO_MONITORAMENTO  VARCHAR2(30),
    DATA_CANCELAMENTO_MONI       DATE,
    USUARIO_CANCELAMENTO_MONI    VARCHAR2(30),
    ID_PESAGEM                   NUMBER(12),
    SEQUENCIAL_REGIAO_VENDA      NUMBER(10),
    PLACA_REBOQUE_1              VARCHAR2(10),
    PLACA_REBOQUE_2              VARCHAR2(10),
    SEQUENCIAL_ROMANEIO_MESTRE   NUMBER(10),
    TRANSBORDO                   NUMBER(1),
    DATA_FECHAMENTO_REMESSA      DATE,
    DATA_BAIXA                   DATE,
    TRAVA_ADICIONA_NOTA          NUMBER(1),
    TRANSBORDO_CARGA             NUMBER(1)
);

-- Carriers: entity, name, CNPJ, state and their e-document certificate.
CREATE TABLE KORVA_VEN.TRANSPORTADORA (
    SEQUENCIAL_TRANSPORTADORA     NUMBER(10) PRIMARY KEY,
    ID_ENTIDADE                   NUMBER(10),
    RAZAO_SOCIAL                  VARCHAR2(150),
    CGC                           VARCHAR2(20),
    UF                            VARCHAR2(2),
    CAMINHO_CERTIFICADO           VARCHAR2(300),
    SENHA_CERTIFICADO             VARCHAR2(100),
    CAMINHO_INI_CTE               VARCHAR2(300),
    CAMINHO_INI_MDFE              VARCHAR2(300),
    GERAR_CONHECIMENTO_TRANSPORTE NUMBER(1) DEFAULT 0,
    TIPO_PESSOA                   VARCHAR2(1),
    INSCRICAO_ESTADUAL            VARCHAR2(20),
    ENDERECO                      VARCHAR2(100),
    NUMERO                        VARCHAR2(10),
    CEP                           VARCHAR2(9),
    RNTC                          VARCHAR2(20),
    UTILIZA_SISTEMA_MONITORAMENTO NUMBER(1),
    -- The carriers that are told by e-mail which notes of a load they carry: the switch, their text template,
    -- and the company's billing sender address.
    ID_AUTO_TEXTO                 NUMBER(10),
    ENVIAR_EMAIL_TRANSPORTADORA   NUMBER(1),
    CIDADE                        VARCHAR2(60),
    ACEITA_OBS_SUBCONTRATO        NUMBER(1),
    TELEFONE                      VARCHAR2(20)
);

-- Sales orders; SEQUENCIAL_ROMANEIO is the load (romaneio) that ships the order.
CREATE TABLE KORVA_VEN.PEDIDO (
    SEQUENCIAL_PEDIDO             NUMBER(10) PRIMARY KEY,
    NUMERO_PEDIDO                 NUMBER(10) NOT NULL,
    CODIGO_EMPRESA                NUMBER(5),
    SEQUENCIAL_ROMANEIO           NUMBER(10),
    ID_ESPECIE_COBRANCA           NUMBER(10),
    DATA_EMISSAO                  DATE,
    DATA_ENTREGA                  DATE,
    SITUACAO                      VARCHAR2(2),
    PERC_PRE_AUTORIZACAO          NUMBER,
    ID_LINK                       VARCHAR2(100),
    URL_LINK                      VARCHAR2(500),
    ORDER_NUMBER_LINK             VARCHAR2(100),
    CARTAO_SITUACAO               VARCHAR2(1),
    DATA_ALTERACAO                DATE,
    -- Pallets lent with an order: the voucher the customer and the carrier sign.
    QUANTIDADE_PALLET             NUMBER(6),
    DATA_EMBARQUE                 DATE,
    SEQUENCIAL_CATEGORIA_PEDIDO   NUMBER(10),
    CODIGO_CONDICAO_PAGAMENTO     NUMBER(10),
    SEQUENCIAL_LOCAL_ENTREGA      NUMBER(10),
    ORDEM_CARREGAMENTO            NUMBER(5),
    -- The order's sales representative, printed on the slips of its receivables.
    CODIGO_REPRESENTANTE          NUMBER(10),
    CODIGO_CLIENTE                NUMBER(10),
    -- An order shipped again after a failed delivery (1): its notes are listed as "Reentrega" on the load tab,
    -- may be undone although authorised, and keep their retained ICMS-ST control.
    REENTREGA                     NUMBER(1),
    -- The Supplier Pay credit platform: the order's transaction there, the customer analysed by it (credit
    -- analysis form 2) with the kind of analysis, the note's cancellation at the platform and the receivables
    -- it authorised.
    SUPPLIER_CODIGO_TRANSACAO     VARCHAR2(60),
    ID_ENTREGA_MONITORAMENTO      VARCHAR2(60),
    ROTA_MONITORAMENTO_ID         VARCHAR2(60),
    ROTA_MONITORAMENTO_POI        VARCHAR2(60),
    CODIGO_CLIENTE_REMESSA        NUMBER(10),
    -- Ravex master data: the ids Ravex gave our orders, order items, fleet types, and the Ravex state and city
    -- of customers and delivery places; the columns the order and vehicle registrations read; and the
    -- integration mark of an order whose items Ravex knows.
    ID_INTEGRACAO_RAVEX           VARCHAR2(60),
    OBSERVACAO                    VARCHAR2(2000),
    USUARIO_INCLUSAO_ROMANEIO     VARCHAR2(30),
    DATA_INCLUSAO_ROMANEIO        DATE,
    -- What the NF-e text reads besides the note: the sales order's remark for the tax authority, the container
    -- cover value of an export note with the company's switch to send it, and the trailers of a load with its
    -- master load when the load was transshipped; the mark of an incoming note imported from the documents
    -- addressed to the company.
    OBS_CONT                      VARCHAR2(60),
    OBSERVACAO_CERTIFICADO        VARCHAR2(4000),
    MERCADO                       VARCHAR2(1),
    REIMPRIMIR_NOTA               NUMBER(1),
    DATA_IMPRESSAO_NOTA           DATE,
    SEQUENCIAL_TABELA_PRECO       NUMBER(10),
    DATA_FATURAMENTO              NUMBER,
    VALOR_FRETE                   NUMBER,
    -- Columns of orders, items, products, agents and clients the return's new order reads or writes.
    SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
    SEQUENCIAL_REGIAO_VENDA       NUMBER(10),
    ID_EQUIPE_VENDA               NUMBER(10),
    ID_SECAO_COMERCIAL            NUMBER(10),
    DESCONTO_PROMOCIONAL          NUMBER,
    DESCONTO_CONCEDIDO            NUMBER,
    DESCONTO_DUPLICATA            NUMBER,
    DESCONTO_ESPECIAL             NUMBER,
    PEDIDO_CLIENTE                VARCHAR2(20),
    OBSERVACAO_NOTA               VARCHAR2(2000),
    USUARIO_DIGITACAO             VARCHAR2(30),
    FORMA_PEDIDO                  VARCHAR2(1),
    DATA_CHEGADA                  DATE,
    DATA_CANCELAMENTO             DATE,
    COMISSAO                      NUMBER,
    PERCENTUAL_FATURAMENTO        NUMBER,
    PERCENTUAL_RECEBIMENTO        NUMBER,
    -- What an order's save writes besides: its quota, redispatch carrier and billing preference, and the
    -- natures of operation of its sale and of its remittance.
    SEQUENCIAL_COTA               NUMBER(10),
    SEQUENCIAL_REDESPACHO         NUMBER(10),
    PREFERENCIA_FATURAMENTO       VARCHAR2(1),
    CODIGO_NATUREZA_OPERACAO      NUMBER(6,1),
    CODIGO_NATUREZA_REMESSA       NUMBER(6,1),
    -- A sale on account and order: the order of its remittance, whose notes travel with the sale's load.
    SQ_PEDIDO_REMESSA_CONTA_ORDEM NUMBER(10)
);

-- Items of a sales order. EXPEDIDO 1: shipped (0 or empty: not); EMBALAGEM 'L': packed by weight. SEQ_CONTA_CORRENTE_ENTRADA:
-- the stock entry (KORVA_VEN.CONTA_CORRENTE_PRODUTO) made when the item was filled from another product's stock.
CREATE TABLE KORVA_VEN.ITEM_PEDIDO (
    SEQUENCIAL_ITEM_PEDIDO        NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO             NUMBER(10) NOT NULL,
    SEQUENCIAL_PRODUTO            NUMBER(10),
    SEQ_CONTA_CORRENTE_ENTRADA    NUMBER(12),
    UNIDADE                       VARCHAR2(6),
    EMBALAGEM                     VARCHAR2(1),
    EXPEDIDO                      NUMBER(1) DEFAULT 0,
    QUANTIDADE                    NUMBER,
    QUANTIDADE_EXPEDIDA           NUMBER,
    QUANTIDADE_PESO               NUMBER,
    PESO_MEDIO_ESTOQUE            NUMBER,
    VALOR_UNITARIO                NUMBER,
    MODO_EMBARQUE                 VARCHAR2(1),
    ID_INTEGRACAO_RAVEX           VARCHAR2(60),
    -- 'U': sold by units, weighed at the average stock weight.
    TIPO_UNIDADE_MEDIDA           VARCHAR2(1),
    PESO                          NUMBER,
    QUANTIDADE_PESO_BRUTO         NUMBER,
    QUANTIDADE_FATURAR            NUMBER,
    DESCONTO                      NUMBER(15,2),
    QUANTIDADE_DEVOLVIDA          NUMBER(15,3),
    MOTIVO_DEVOLUCAO              VARCHAR2(100),
    TIPO_DEVOLUCAO                VARCHAR2(1),
    ID_CULTURA                    NUMBER(10),
    -- Gross weights of the orders for automatic freight.
    EMBALAGEM_INDIVIDUAL          NUMBER,
    QUANTIDADE_EMBALAGEM          NUMBER,
    TARA_PRODUCAO                 NUMBER,
    CODIGO_EMBALAGEM              NUMBER(10),
    VALOR_UNITARIO_TABELA         NUMBER,
    PRECO_CUSTO                   NUMBER,
    VALOR_UNITARIO_FATURAMENTO    NUMBER,
    UNIDADE_MEDIDA_FATURAMENTO    VARCHAR2(6),
    QUANTIDADE_FATURAMENTO        NUMBER,
    PESO_MINIMO_NEGOCIADO         NUMBER,
    VALOR_UNITARIO_MINIMO         NUMBER,
    PERMITE_CARREGAR_PRODUCAO_DIA NUMBER(1),
    QUANTIDADE_EXPEDIDO           NUMBER,
    DATA_VALIDADE                 DATE,
    ACRESCIMO_FINANCEIRO          NUMBER,
    ROTULO                        VARCHAR2(60),
    VALOR_UNITARIO_US             NUMBER,
    ID_CAMPANHA_FIFO              NUMBER(10)
);

-- Every step of an order's card payment.
CREATE TABLE KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (
    ID_HISTORICO_TRANSACAO_CARTAO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO             NUMBER(10) NOT NULL,
    OPERACAO                      VARCHAR2(1),
    DATA                          DATE,
    DATA_EVENTO                   DATE,
    VIGENCIA_AUTORIZACAO          DATE,
    VALOR                         NUMBER,
    STATUS                        NUMBER(2),
    BANDEIRA                      VARCHAR2(30),
    CODIGO_AUTORIZACAO            VARCHAR2(30),
    LINK_PREAUTORIZACAO           VARCHAR2(500)
);

-- Payment links waiting to be sent to the customer (filled by PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO).
CREATE TABLE KORVA_VEN.NOTIFICACAO_LINK_PGTO (
    SEQUENCIAL_PEDIDO NUMBER(10) NOT NULL,
    URL_LINK          VARCHAR2(500),
    DATA              DATE,
    ENVIADO           VARCHAR2(1) DEFAULT 'N'
);

-- Layouts of the shipping and receiving files: format and whether active.
CREATE TABLE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (
    ID_LAYOUT_ARQUIVO_EXP_REC NUMBER(10) PRIMARY KEY,
    DESCRICAO                 VARCHAR2(100),
    ATIVO                     NUMBER(1),
    EXPEDICAO                 NUMBER(1),
    FORMATO                   VARCHAR2(1)
);

-- The fields of a shipping-file layout, in order, with their format.
CREATE TABLE KORVA_VEN.LAYOUT_EXP_REC_CAMPOS (
    ID_LAYOUT_EXP_REC_CAMPOS  NUMBER(10) PRIMARY KEY,
    ID_LAYOUT_ARQUIVO_EXP_REC NUMBER(10) NOT NULL,
    CAMPO                     VARCHAR2(60) NOT NULL,
    FORMATO                   VARCHAR2(100),
    ORDEM                     NUMBER(5)
);

-- The fields a shipping layout may use: the data view's column codes and their descriptions.
CREATE TABLE KORVA_VEN.EXP_EXPEDICAO_CAMPO (
    CAMPO     VARCHAR2(60) PRIMARY KEY,
    DESCRICAO VARCHAR2(100)
);

-- What the reader registered when the note's goods were shipped.
CREATE TABLE KORVA_VEN.EXPEDICAO_LEITURA (
    ID_EXPEDICAO_LEITURA NUMBER(12) PRIMARY KEY,
    ID_NOTA_FISCAL       NUMBER(12) NOT NULL,
    CODIGO_PRODUTO       VARCHAR2(20),
    DESCRICAO_PRODUTO    VARCHAR2(120),
    PESO_LIQUIDO         NUMBER(12,3),
    CAIXAS               NUMBER(8),
    DATA_EXPEDICAO       DATE,
    LOTE                 VARCHAR2(30)
);

-- IGNORAR_CONSULTA_SEFAZ 1: the entity is left out of the tax authority's registry consultations;
-- ATIVA 0: switched off.
CREATE TABLE KORVA_VEN.ENTIDADE (
    ID_ENTIDADE            NUMBER(10) PRIMARY KEY,
    CODIGO_ENTIDADE        NUMBER(10),
    NOME                   VARCHAR2(150),
    RAZAO_SOCIAL           VARCHAR2(150),
    ATIVA                  NUMBER(1) DEFAULT 1,
    IGNORAR_CONSULTA_SEFAZ NUMBER(1) DEFAULT 0,
    CGC                    VARCHAR2(20),
    TIPO_PESSOA            VARCHAR2(1),
    INSCRICAO_ESTADUAL     VARCHAR2(20),
    ENDERECO               VARCHAR2(100),
    NUMERO                 VARCHAR2(10),
    BAIRRO                 VARCHAR2(60),
    CEP                    VARCHAR2(9),
    TELEFONE               VARCHAR2(20),
    CODIGO_PAIS            NUMBER(5),
    CPF_CNPJ               VARCHAR2(20),
    FANTASIA               VARCHAR2(150),
    CIDADE                 VARCHAR2(60),
    E_MAIL                 VARCHAR2(200),
    -- Kind of person, registration and state.
    TIPO_ENTIDADE          VARCHAR2(1),
    RG_INSCRICAO           VARCHAR2(20),
    UF                     VARCHAR2(2),
    REGIME_ESPECIAL        NUMBER(1),
    NAO_CONTRIBUINTE_ICMS  NUMBER(1),
    SIMPLES_NACIONAL       NUMBER(1)
);

-- TIPO_MAIL: FI financial, FA billing, CO commercial, EX export, PE personal, CP purchasing (others: file
-- transfer); a missing kind counts as PE.
CREATE TABLE KORVA_VEN.ENTIDADE_EMAIL (
    ID_ENTIDADE_EMAIL NUMBER(12) PRIMARY KEY,
    ID_ENTIDADE       NUMBER(10) NOT NULL,
    TIPO_MAIL         VARCHAR2(2),
    EMAIL             VARCHAR2(200) NOT NULL
);

-- Sales order categories: what an order of each makes (notes, titles, stock) and how.
CREATE TABLE KORVA_VEN.CATEGORIA_PEDIDO (
    SEQUENCIAL_CATEGORIA_PEDIDO    NUMBER(10) PRIMARY KEY,
    DESCRICAO                      VARCHAR2(100),
    ATIVA                          NUMBER(1) DEFAULT 1,
    ID_LAYOUT_NOTA_FISCAL          NUMBER(10),
    CNPJ_INTERMEDIADOR             VARCHAR2(14),
    IDENTIFICACAO_PERFIL           VARCHAR2(60),
    GERA_DOC_SEM_VALIDADE_FISCAL   NUMBER(1) DEFAULT 0,
    NOTA_COMPLEMENTO               NUMBER(1) DEFAULT 0,
    VENDA_ORGAO_PUBLICO            NUMBER(1) DEFAULT 0,
    CALCULA_ICMS_FRETE             NUMBER(1) DEFAULT 0,
    -- Categories selling serosa: their notes carry no per-tax-line remark.
    CATEGORIA_SEROSA               NUMBER(1) DEFAULT 0,
    VALIDA_SUFRAMA                 NUMBER(1) DEFAULT 0,
    -- Remittance on account and order: the category asks for the acquirer's sale-note key, kept per order; the
    -- load's remittance is closed on a date. A load missing either is not transmitted.
    EXIGIR_CHAVE_ADIQUIRENTE_ROMAN NUMBER(1) DEFAULT 0,
    NFE_ESTORNO                    NUMBER(1),
    ID_MODELO_DOCUMENTO_EFD        NUMBER(10),
    -- Categories: what a stand-alone note of the category shows and how it is numbered.
    NOTA_SERVICO_ELETRONICA        NUMBER(1),
    CUPOM_FISCAL_REFERENCIADO      NUMBER(1),
    OPERACAO                       VARCHAR2(1),
    SUB_OPERACAO                   VARCHAR2(5),
    INFORMAR_REF_NFE               NUMBER(1),
    OBRIGATORIO_TITULO_RECEBER     NUMBER(1),
    NFE_PRODUTOR_RURAL             NUMBER(1),
    NOTA_TRANSFERENCIA_ICMS        NUMBER(1),
    INFORMAR_OS_TERCEIRO           NUMBER(1),
    NFE_TRANSMITIDA_FORA_SISTEMA   NUMBER(1),
    CODIGO_EMPENHO                 NUMBER(10),
    CODIGO_OBJETO_CUSTO            NUMBER(10),
    PERMITE_NOTA_AVULSA            NUMBER(1),
    PERMISSAO_EMPRESA              NUMBER(1),
    UTILIZA_SERIE_ESPECIFICA       NUMBER(1),
    SERIE_ESPECIFICA               VARCHAR2(5),
    ESPECIE_ESPECIFICA             VARCHAR2(5),
    ESPECIE                        VARCHAR2(5),
    SERIE                          VARCHAR2(5),
    LANCAR_ITEM_VALOR_TOTAL        NUMBER(1),
    CONTROLE_PATRIMONIAL           NUMBER(1),
    OPERACAO_CONTROLE_PATRIMONIAL  VARCHAR2(1),
    CONTABILIZAR                   NUMBER(1),
    VENDA_EXPORTACAO_INDIRETA      NUMBER(1),
    VENDA_EXPORTACAO_LOTE          NUMBER(1),
    OPERACAO_PEDIDO                VARCHAR2(1),
    FRETE_VALOR_FIXO               NUMBER(1),
    REMESSA_ARMAZENAGEM            NUMBER(1),
    REGISTRO_70                    NUMBER(1),
    GERAR_NOTA_REMESSA             NUMBER(1) DEFAULT 0,
    -- Categories whose orders keep receipt-consistency rows per box.
    GERA_CONSISTENCIA_ENTRADA      NUMBER(1) DEFAULT 0,
    -- Category and parameter switches of the detail.
    GERA_ESTORNO_DEB_IND_DEVOLUCAO NUMBER(1),
    CODIGO_CONTA_CONTRAPARTIDA     NUMBER(10),
    ANULACAO_CTE                   NUMBER(1)
);

-- The slaughters an order's products came from (traceability).
CREATE TABLE KORVA_VEN.PEDIDO_RASTREABILIDADE (
    SEQUENCIAL_PEDIDO NUMBER(10) NOT NULL,
    ESPECIE           VARCHAR2(30),
    SEQUENCIAL_ABATE  NUMBER(10),
    DATA_ABATE        DATE,
    QUANTIDADE        NUMBER,
    PRODUTO           VARCHAR2(120),
    PESO              NUMBER,
    VALOR_UNITARIO    NUMBER
);

-- Boxes shipped for an order item: each keeps its own product, weight and warehouse.
CREATE TABLE KORVA_VEN.ITEM_PEDIDO_LOTE (
    ID_ITEM_PEDIDO_LOTE       NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ITEM_PEDIDO    NUMBER(12) NOT NULL,
    SEQUENCIAL_PRODUTO        NUMBER(10),
    PESO                      NUMBER,
    CODIGO_ALMOXARIFADO       NUMBER(10),
    ID_LOTE_ENTRADA           NUMBER(12),
    DISTRIBUIDO               NUMBER(1),
    ID_ITEM_SAIDA_PRODUTO     NUMBER(12),
    -- A shipped box: its order item, its own product, weight and production, and where it came from.
    ID_LOTE                   NUMBER(12),
    NUMERO_CAIXA              VARCHAR2(30),
    DATA_PRODUCAO             DATE,
    SEQUENCIAL_CONTA_CORRENTE NUMBER(12),
    QUANTIDADE                NUMBER,
    DATA_MOVIMENTACAO         DATE,
    PESO_EMBALAGEM            NUMBER,
    DATA_DEVOLUCAO            DATE,
    ID_ITEM_RECEPCAO_PRODUTO  NUMBER(12),
    CONTA_CORRENTE_CANCELADA  NUMBER(12),
    LIBERADO                  NUMBER(1),
    ID_LOTE_VALIDADE          NUMBER(12),
    USUARIO_CRIACAO           VARCHAR2(30),
    ID_ITEM_PRATELEIRA        NUMBER(12)
);

-- Product stock movements.
CREATE TABLE KORVA_VEN.CONTA_CORRENTE_PRODUTO (
    SEQUENCIAL_CONTA_CORRENTE NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PRODUTO        NUMBER(10)
);

-- Compositions: a product (SEQUENCIAL_PRODUTO) made of QUANTIDADE of another (SEQUENCIAL_PRODUTO_FILHO).
CREATE TABLE KORVA_VEN.COMPOSICAO (
    SEQUENCIAL_PRODUTO       NUMBER(10) NOT NULL,
    SEQUENCIAL_PRODUTO_FILHO NUMBER(10) NOT NULL,
    QUANTIDADE               NUMBER,
    PRIMARY KEY (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO)
);

-- Return-occurrence reports of a sales order: a note whose order has one cannot be cancelled.
CREATE TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV (
    ID_BOLETIM_OCORRENCIA_DEV NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO         NUMBER(10),
    DATA_OCORRENCIA           DATE,
    OPCAO_DEVOLUCAO           VARCHAR2(1),
    SEQUENCIAL_NOTA_ENTRADA   NUMBER(12),
    SEQUENCIAL_NOTA_SAIDA     NUMBER(12),
    NUMERO_BOLETIM            NUMBER
);

-- The orders of a return occurrence report.
CREATE TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (
    ID_BOLETIM_OCORRENCIA_DEV_ITEM NUMBER(12) PRIMARY KEY,
    ID_BOLETIM_OCORRENCIA_DEV      NUMBER(12),
    SEQUENCIAL_PEDIDO              NUMBER(10)
);

-- Pallets shipped with an order.
CREATE TABLE KORVA_VEN.CONTROLE_PALLET (
    ID_CONTROLE_PALLET NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO  NUMBER(10) NOT NULL,
    QUANTIDADE         NUMBER(6)
);

-- Product lines of an outgoing note; TIPO_UNIDADE "U" counts units, "P" weighs.
CREATE TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO (
    ID_ITEM_SAIDA_PRODUTO          NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA          NUMBER(12) NOT NULL,
    SEQUENCIAL_PRODUTO             NUMBER(10),
    CFOP                           NUMBER(4),
    UNIDADE                        VARCHAR2(6),
    TIPO_UNIDADE                   VARCHAR2(1),
    QUANTIDADE                     NUMBER,
    PESO                           NUMBER,
    PRECO_UNITARIO                 NUMBER,
    PERCENTUAL_DESCONTO            NUMBER,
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
    -- Note items: the invoicing columns, their weighings and the order batches distributed to them.
    VALOR_UNITARIO                 NUMBER,
    TIPO_UNIDADE_MEDIDA            VARCHAR2(1),
    DESCONTO                       NUMBER,
    VALOR_UNITARIO_PAUTA           NUMBER,
    CODIGO_NATUREZA_OPERACAO       NUMBER(6,1),
    ALIQUOTA_REDUCAO               NUMBER,
    SEQUENCIAL_ITEM_PEDIDO         NUMBER(12),
    TOTAL_ITEM                     NUMBER,
    DESCONTO_VALOR                 NUMBER,
    VALOR_FRETE                    NUMBER,
    DESPESAS_ACESSORIAS            NUMBER,
    CODIGO_SITUACAO_TRIBUTARIA     VARCHAR2(3),
    SITUACAO_TRIBUTARIA_ICMS       VARCHAR2(3),
    SITUACAO_TRIBUTARIA_IPI        VARCHAR2(3),
    SITUACAO_TRIBUTARIA_PIS        VARCHAR2(3),
    SITUACAO_TRIBUTARIA_COFINS     VARCHAR2(3),
    ALIQUOTA_ICMS_NFE              NUMBER,
    BASE_CALCULO_ICMS              NUMBER,
    VALOR_ICMS_NFE                 NUMBER,
    REDUCAO_BASE_ICMS              NUMBER,
    ALIQUOTA_IPI_NFE               NUMBER,
    BASE_CALCULO_IPI               NUMBER,
    VALOR_IPI_NFE                  NUMBER,
    ALIQUOTA_PERCENTUAL_PIS        NUMBER,
    BASE_CALCULO_PIS               NUMBER,
    VALOR_PIS_NFE                  NUMBER,
    ALIQUOTA_PERCENTUAL_COFINS     NUMBER,
    BASE_CALCULO_COFINS            NUMBER,
    VALOR_COFINS_NFE               NUMBER,
    ID_NATUREZA_RECEITA_PIS_COFINS NUMBER(10),
    CODIGO_NCM                     VARCHAR2(10),
    ICMS_DIFERIDO                  NUMBER,
    BASE_CALCULO_ICMS_ST           NUMBER,
    REDUCAO_BASE_ICMS_ST           NUMBER,
    BASE_CALCULO_ICMS_ST_RETIDO    NUMBER,
    ALIQUOTA_ICMS_ST_RETIDO        NUMBER,
    VALOR_ICMS_ST_RETIDO           NUMBER,
    FORMATO_ICMS_ST_RETIDO         VARCHAR2(1),
    OPERACAO_ST_DIEF               VARCHAR2(10),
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
    ANULACAO_PROPORCIONAL          NUMBER(1),
    ALIQUOTA_DESONERACAO           NUMBER,
    VALOR_DESONERACAO              NUMBER,
    MOTIVO_DESONERACAO_ICMS        NUMBER(2),
    QBCMONORETEN                   NUMBER,
    ADREMICMSRETEN                 NUMBER,
    VICMSMONORETEN                 NUMBER,
    QBCMONORET                     NUMBER,
    ADREMICMSRET                   NUMBER,
    VICMSMONORET                   NUMBER,
    VICMSMONOOP                    NUMBER,
    VICMSMONODIF                   NUMBER,
    MOTREDADREM                    NUMBER(1),
    PERCENTUAL_INDICE_MISTURA      NUMBER,
    PERCENTUAL_DESTINO             NUMBER,
    CST_IBS_CBS                    VARCHAR2(3),
    ID_CCLASSTRIB_IBS_CBS          NUMBER(10),
    BASE_CALCULO_IBS_CBS           NUMBER,
    ALIQUOTA_IBS_UF                NUMBER,
    ALIQUOTA_REDUCAO_IBS_UF        NUMBER,
    PERC_DIFERIMENTO_IBS_UF        NUMBER,
    VALOR_DIFERIMENTO_IBS_UF       NUMBER,
    VALOR_IBS_UF_DEVOLVIDO         NUMBER,
    ALIQUOTA_EFETIVA_IBS_UF        NUMBER,
    VALOR_IBS_UF                   NUMBER,
    ALIQUOTA_IBS_MUN               NUMBER,
    ALIQUOTA_REDUCAO_IBS_MUN       NUMBER,
    PERC_DIFERIMENTO_IBS_MUN       NUMBER,
    VALOR_DIFERIMENTO_IBS_MUN      NUMBER,
    VALOR_IBS_MUN_DEVOLVIDO        NUMBER,
    ALIQUOTA_EFETIVA_IBS_MUN       NUMBER,
    VALOR_IBS_MUN                  NUMBER,
    VALOR_IBS                      NUMBER,
    ALIQUOTA_CBS                   NUMBER,
    ALIQUOTA_REDUCAO_CBS           NUMBER,
    PERC_DIFERIMENTO_CBS           NUMBER,
    VALOR_DIFERIMENTO_CBS          NUMBER,
    VALOR_CBS_DEVOLVIDO            NUMBER,
    ALIQUOTA_EFETIVA_CBS           NUMBER,
    VALOR_CBS                      NUMBER,
    LIBERADO_BASE_CALCULO_IBS_CBS  NUMBER(1),
    LIBERADO_DIFERIMENTO_IBS_UF    NUMBER(1),
    LIBERADO_VALOR_IBS_UF          NUMBER(1),
    LIBERADO_DIFERIMENTO_IBS_MUN   NUMBER(1),
    LIBERADO_VALOR_IBS_MUN         NUMBER(1),
    LIBERADO_DIFERIMENTO_CBS       NUMBER(1),
    LIBERADO_VALOR_CBS             NUMBER(1),
    -- Outgoing product items: the columns the item tax panel reads and writes (ICMS, ICMS ST, monophasic fuel
    -- ICMS, desoneration, DIFAL, PIS/COFINS, IPI) beyond those the note detail lists.
    DESCRICAO_SITUACAO_TRIBUTARIA  VARCHAR2(200),
    CODIGO_TIPO_TRIBUTACAO_ICMS    NUMBER(2),
    BASE_CALCULO                   NUMBER,
    MODALIDADE_ICMS                NUMBER(1),
    POSSUI_RESOLUCAO_ICMS_SEFAZ    NUMBER(1),
    MODALIDADE_ICMS_ST             NUMBER(1),
    ALIQUOTA_RED_ICMS_ST_RETIDO    NUMBER,
    COD_AJUSTE_ICMS_DESONERADO     VARCHAR2(10),
    CODIGO_PRODUTO_ANP             NUMBER(10),
    CODIGO_UNIDADE_MEDIDA          VARCHAR2(6),
    DESCRICAO_SITUACAO_IPI         VARCHAR2(200),
    AGREGAR_IPI_ICMS               NUMBER(1),
    DESCRICAO_SITUACAO_PIS         VARCHAR2(300),
    CODIGO_NATUREZA_RECEITA        VARCHAR2(10),
    DESCRICAO_NATUREZA_RECEITA_PC  VARCHAR2(300),
    DATA_EMISSAO                   DATE,
    -- The IBS/CBS columns of an item.
    CLASSIFICACAO_TRIB_IBSCBS      VARCHAR2(10),
    DESCRICAO_CST_IBSCBS           VARCHAR2(300),
    DESC_CCLASS_TRIB               VARCHAR2(300)
);

-- The lots and boxes of an outgoing product item, with quantity and weight.
CREATE TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (
    ID_ITEM_SAIDA_PRODUTO      NUMBER(12) NOT NULL,
    LOTE                       VARCHAR2(30),
    QUANTIDADE                 NUMBER,
    PESO                       NUMBER,
    ID_ITEM_SAIDA_PRODUTO_LOTE NUMBER(12),
    ID_LOTE                    VARCHAR2(30),
    NUMERO_CAIXA               NUMBER(10),
    DATA_PRODUCAO              DATE
);

-- Goods a customer returned, entered by an incoming note.
CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE (
    SEQUENCIAL_DEVOLUCAO    NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) NOT NULL,
    CODIGO_TRANSPORTADORA   NUMBER(10),
    TIPO_FRETE              VARCHAR2(1),
    QUANTIDADE_VOLUMES      NUMBER,
    ESPECIE_VOLUMES         VARCHAR2(30),
    PESO_LIQUIDO            NUMBER,
    PESO_BRUTO              NUMBER,
    ID_DEVOLUCAO_CLIENTE    NUMBER,
    CODIGO_CLIENTE          NUMBER,
    VALOR_FRETE             NUMBER,
    VALOR_SEGURO            NUMBER
);

-- The items of a customer return: product, CFOP, unit, weight and values.
CREATE TABLE KORVA_VEN.ITEM_DEVOLUCAO_CLIENTE (
    SEQUENCIAL_ITEM       NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_DEVOLUCAO  NUMBER(12) NOT NULL,
    SEQUENCIAL_NOTA_SAIDA NUMBER(12),
    SEQUENCIAL_PRODUTO    NUMBER(10),
    CFOP                  NUMBER(4),
    UNIDADE               VARCHAR2(6),
    PESO                  NUMBER,
    PRECO_UNITARIO        NUMBER,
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

-- Payment conditions: TIPO 0 cash, 1 term, 2 other; instalment days per condition.
CREATE TABLE KORVA_VEN.CONDICAO_PAGAMENTO (
    CODIGO_CONDICAO_PAGAMENTO     NUMBER(10) PRIMARY KEY,
    DESCRICAO                     VARCHAR2(100),
    TIPO                          NUMBER(1),
    SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10)
);

-- The instalments of a payment condition, in days.
CREATE TABLE KORVA_VEN.PARCELA_CONDICAO (
    CODIGO_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL,
    DIAS                      NUMBER(5)
);

-- Remarks of the ICMS groups per product, order category and region.
CREATE TABLE KORVA_VEN.ITEM_GRUPO_ICMS (
    SEQUENCIAL_PRODUTO             NUMBER(10),
    SEQUENCIAL_CATEGORIA_PEDIDO    NUMBER(10),
    CODIGO_GRUPO_ICMS              NUMBER(10),
    CODIGO_NATUREZA_OPERACAO       NUMBER(6,1),
    REGIAO                         VARCHAR2(2),
    OBSERVACAO                     VARCHAR2(500),
    DESTINO                        VARCHAR2(2),
    CODIGO_SITUACAO_TRIBUTARIA     VARCHAR2(3),
    SEQUENCIAL_ITEM_GRUPO_ICMS     NUMBER(10),
    SEQUENCIAL_GRUPO_ICMS          NUMBER(10),
    ALIQUOTA                       NUMBER,
    REDUCAO                        NUMBER,
    ICMS_DIFERIDO                  NUMBER,
    ADREMICMSRETEN                 NUMBER,
    ADREMICMSRET                   NUMBER,
    MOTREDADREM                    NUMBER(2),
    ALIQUOTA_DESTINO               NUMBER,
    FORMA_DIFAL_CONSUMIDOR_FINAL   VARCHAR2(1),
    POSSUI_EXCECAO_BASE_PIS_COFINS NUMBER(1),
    DEDUZ_ICMS_BASE_PIS            NUMBER(1),
    DEDUZ_ICMS_BASE_COFINS         NUMBER(1),
    DEDUZ_FECP_BASE_PIS            NUMBER(1),
    DEDUZ_FECP_BASE_COFINS         NUMBER(1),
    -- ICMS group items: the variants for Simples Nacional clients and final consumers, the DIFAL and ST rates
    -- of the destination; the presumed-credit benefit's settings; the fund against poverty by state.
    POSSUI_EXCEC_SIMPLES_NACIONAL  NUMBER(1),
    CST_SIMPLES_NACIONAL           VARCHAR2(3),
    ALIQUOTA_SIMPLES_NACIONAL      NUMBER,
    REDUCAO_SIMPLES_NACIONAL       NUMBER,
    ICMS_DIFERIDO_SIMPLES_NACIONAL NUMBER,
    CST_CONSUMIDOR_FINAL           VARCHAR2(3),
    ALIQUOTA_CONSUMIDOR_FINAL      NUMBER,
    REDUCAO_CONSUMIDOR_FINAL       NUMBER,
    ICMS_DIFERIDO_CONSUMIDOR_FINAL NUMBER,
    ALIQUOTA_INTERNA_DEST_DIFAL    NUMBER,
    ALIQ_INT_REDUCAO_DEST_DIFAL    NUMBER,
    TIPO_FUNDO_POBREZA_DIFAL       VARCHAR2(1),
    ALIQUOTA_FUNDO_POBREZA_DIFAL   NUMBER,
    REDUCAO_SUBSTITUICAO           NUMBER,
    ICMS_INTERNO                   NUMBER,
    IVA_INCISO                     VARCHAR2(10),
    -- ICMS of an item by product group, category and destination region; guideline prices by table.
    ALIQUOTA_ICMS                  NUMBER,
    ALIQUOTA_REDUCAO               NUMBER
);

-- Delivery places: CNPJ and address.
CREATE TABLE KORVA_VEN.LOCAL_ENTREGA (
    SEQUENCIAL_LOCAL_ENTREGA NUMBER(10) PRIMARY KEY,
    CGC                      VARCHAR2(20),
    ENDERECO                 VARCHAR2(100),
    NUMERO                   VARCHAR2(10),
    COMPLEMENTO              VARCHAR2(60),
    BAIRRO                   VARCHAR2(60),
    CEP                      VARCHAR2(9),
    -- The delivery place of an order and the customer's own point on the map.
    CIDADE                   VARCHAR2(60),
    UF                       VARCHAR2(2),
    LATITUDE                 VARCHAR2(20),
    LONGITUDE                VARCHAR2(20),
    ID_UF_RAVEX              VARCHAR2(60),
    ID_CIDADE_RAVEX          VARCHAR2(60),
    CODIGO_LOCAL             VARCHAR2(20)
);

-- Representatives and their commission types (composition "R" titles stay off the NF-e bill).
CREATE TABLE KORVA_VEN.REPRESENTANTE (
    CODIGO_REPRESENTANTE NUMBER(10) PRIMARY KEY,
    NOME                 VARCHAR2(100),
    COMPOSICAO_COMISSAO  VARCHAR2(1),
    CODIGO_CLIENTE       NUMBER(10),
    TIPO_COMISSAO        NUMBER(2)
);

-- Prices of the price tables; the configured tax-guideline table (KORVA.CONFIG_KORVA.TABELA_PAUTA) gives the
-- guideline value of a product on invoiced notes.
CREATE TABLE KORVA_VEN.ITEM_TABELA_PRECO (
    CODIGO_TABELA_PRECO VARCHAR2(10) NOT NULL,
    SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL,
    PRECO               NUMBER
);

-- Receptions of products: company, date, kind, closing and note.
CREATE TABLE KORVA_VEN.RECEPCAO_PRODUTO (
    ID_RECEPCAO_PRODUTO   NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA        NUMBER(5),
    DATA_RECEPCAO         DATE,
    TIPO_RECEPCAO         VARCHAR2(1),
    DATA_ENCERRAMENTO     DATE,
    SEQUENCIAL_NOTA_SAIDA NUMBER(12)
);

-- The products of a reception with their slaughter date and inspection number.
CREATE TABLE KORVA_VEN.ITEM_RECEPCAO_PRODUTO (
    ID_ITEM_RECEPCAO_PRODUTO NUMBER(12) PRIMARY KEY,
    ID_RECEPCAO_PRODUTO      NUMBER(12) NOT NULL,
    SEQUENCIAL_PRODUTO       NUMBER(10),
    DATA_ABATE               DATE,
    SIF                      VARCHAR2(20)
);

-- Products a product may stand in for.
CREATE TABLE KORVA_VEN.GRUPO_PRODUTO (
    ID_GRUPO_PRODUTO    NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_PRODUTO  NUMBER(10),
    PRODUTO_SUBSTITUIDO NUMBER(10)
);

-- The document models a carrier's documents print with, per company.
CREATE TABLE KORVA_VEN.DOCUMENTOS_TRANSPORTADORA (
    CODIGO_EMPRESA      NUMBER(5) NOT NULL,
    ID_ENTIDADE         NUMBER(10) NOT NULL,
    ID_MODELO_DOCUMENTO NUMBER(10) NOT NULL
);

-- The notes of a customer return: the incoming note and the outgoing one it returns.
CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA (
    ID_DEVOLUCAO_CLIENTE_NOTA NUMBER(12) PRIMARY KEY,
    ID_DEVOLUCAO_CLIENTE      NUMBER(12) NOT NULL,
    SEQUENCIAL_NOTA_ENTRADA   NUMBER,
    SEQUENCIAL_NOTA_SAIDA     NUMBER
);

-- The items of a customer return's note with their quantities, values and taxes.
CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM (
    ID_DEVOLUCAO_CLIENTE_ITEM   NUMBER(12) PRIMARY KEY,
    ID_DEVOLUCAO_CLIENTE_NOTA   NUMBER(12) NOT NULL,
    CODIGO_PRODUTO              NUMBER,
    SEQUENCIAL_PRODUTO          NUMBER,
    QUANTIDADE                  NUMBER,
    VALOR_UNITARIO              NUMBER,
    CODIGO_ALMOXARIFADO         NUMBER,
    PESO                        NUMBER,
    CODIGO_NATUREZA_OPERACAO    NUMBER,
    ALIQUOTA_ICMS               NUMBER,
    BASE_CALCULO_ICMS           NUMBER,
    REDUCAO_ICMS                NUMBER,
    VALOR_ICMS_NFE              NUMBER,
    BASE_CALCULO_ICMS_ST        NUMBER,
    ALIQUOTA_ICMS_ST            NUMBER,
    REDUCAO_ICMS_ST             NUMBER,
    VALOR_ICMS_ST               NUMBER,
    ALIQUOTA_IPI                NUMBER,
    BASE_CALCULO_IPI            NUMBER,
    VALOR_IPI_NFE               NUMBER,
    ALIQUOTA_PIS                NUMBER,
    ALIQUOTA_COFINS             NUMBER,
    BASE_CALCULO_PIS            NUMBER,
    BASE_CALCULO_COFINS         NUMBER,
    VALOR_PIS_NFE               NUMBER,
    VALOR_COFINS_NFE            NUMBER,
    VALOR_FRETE                 NUMBER,
    VALOR_SEGURO                NUMBER,
    DESPESAS_ACESSORIAS         NUMBER,
    VALOR_DESCONTO              NUMBER,
    PERC_DESCONTO_ICMS_ISENTO   NUMBER,
    VALOR_DESCONTO_ICMS_ISENTO  NUMBER,
    BASE_ICMS_ISENTO_OUTRAS     NUMBER,
    CODIGO_BASE_CREDITO         NUMBER,
    CODIGO_TIPO_CREDITO         NUMBER,
    ICMS_DIFERIDO               NUMBER,
    ID_ITEM_NOTA                NUMBER,
    DIFAL_VALOR_ICMS_DESTINO    NUMBER,
    DIFAL_VALOR_COMBATE_POBREZA NUMBER,
    VICMSMONORETEN              NUMBER,
    VALOR_ISS                   NUMBER,
    SITUACAO_TRIBUTARIA_ICMS    VARCHAR2(10),
    SITUACAO_TRIBUTARIA_IPI     VARCHAR2(10),
    SITUACAO_TRIBUTARIA_PIS     VARCHAR2(10),
    SITUACAO_TRIBUTARIA_COFINS  VARCHAR2(10),
    NCM                         VARCHAR2(10),
    -- A customer-return item entering with an incoming note: what its recalculation reads (sale to a public body,
    -- discounts, the state's reference unit value, IPI added to the ICMS base, the ST margin and the proportional
    -- annulment) and what it writes (the ICMS base method and the amount of the base reduction).
    VENDA_ORGAO_PUBLICO         NUMBER(1),
    DESCONTO_PROMOCIONAL        NUMBER(15,4),
    DESCONTO_CONCEDIDO          NUMBER(15,4),
    VALOR_UNITARIO_PAUTA        NUMBER(15,6),
    AGREGAR_IPI_ICMS            NUMBER(1),
    MARGEM_LUCRO                NUMBER(15,4),
    ANULACAO_PROPORCIONAL       NUMBER(15,4),
    MODALIDADE_ICMS             NUMBER(1),
    BASE_REDUCAO                NUMBER(15,2),
    -- The IBS/CBS release flags the return editor's boxes show (1 released).
    LIBERADO_BASE_CALCULO_IBS_CBS NUMBER(1),
    LIBERADO_DIFERIMENTO_IBS_UF NUMBER(1),
    LIBERADO_VALOR_IBS_UF       NUMBER(1),
    LIBERADO_DIFERIMENTO_IBS_MUN NUMBER(1),
    LIBERADO_VALOR_IBS_MUN      NUMBER(1),
    LIBERADO_DIFERIMENTO_CBS    NUMBER(1),
    LIBERADO_VALOR_CBS          NUMBER(1)
);

-- Retained ICMS-ST an outgoing note used of an incoming note's material; undoing the note's billing gives
-- the units back.
CREATE TABLE KORVA_VEN.CONTROLE_ICMSST_RETIDO (
    ID_CONTROLE_ICMSST_RETIDO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA     NUMBER(12),
    SEQUENCIAL_NOTA_ENTRADA   NUMBER(12),
    CODIGO_MATERIAL           NUMBER(10),
    UNIDADES_UTILIZADAS       NUMBER(15,4),
    UNIDADES_DISPONIVEIS      NUMBER(15,4)
);

-- Kinds of credit analysis. SUPPLIER_ENVIO_NFE_FSDA 1: notes issued in FS-DA contingency are billed at
-- Supplier Pay while still in processing.
CREATE TABLE KORVA_VEN.TIPO_ANALISE_CREDITO (
    ID_TIPO_ANALISE_CREDITO NUMBER(10) PRIMARY KEY,
    DESCRICAO               VARCHAR2(60),
    SUPPLIER_ENVIO_NFE_FSDA NUMBER(1) DEFAULT 0
);

-- Every request made to Supplier Pay for a note: OPERACAO is the package operation (REVALIDAR_PRE_AUTORIZACAO,
-- ENVIAR_FATURAMENTO, SOLICITAR_BOLETOS, CANCELAR_FATURAMENTO), CODIGO_TRANSACAO the order's transaction.
CREATE TABLE KORVA_VEN.SUPPLIER_PAY_SOLICITACAO (
    ID_SUPPLIER_PAY_SOLICITACAO NUMBER(12) PRIMARY KEY,
    ID_NOTA_FISCAL              NUMBER(12) NOT NULL,
    OPERACAO                    VARCHAR2(30) NOT NULL,
    CODIGO_TRANSACAO            VARCHAR2(60),
    VALOR                       NUMBER,
    DATA                        DATE,
    USUARIO                     VARCHAR2(30)
);

-- Transport operation types of a load, with the operation code Apisul knows them by.
CREATE TABLE KORVA_VEN.TIPO_OPERACAO_TRANSP (
    ID_TIPO_OPERACAO_TRANSP     NUMBER(10) PRIMARY KEY,
    DESCRICAO                   VARCHAR2(60),
    CODIGO_INTEGRACAO_APISULLOG NUMBER(5)
);

-- An order's integration with the routing service: 'E' once Ravex knows the order and all its items.
CREATE TABLE KORVA_VEN.PEDIDO_INTEGRACAO (
    ID_PEDIDO_INTEGRACAO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO    NUMBER(10) NOT NULL,
    SITUACAO_PEDIDO      VARCHAR2(1),
    SITUACAO_INTEGRACAO  VARCHAR2(1),
    NOME_ARQUIVO         VARCHAR2(200)
);

-- Routes planned by Ravex, imported as loads: one routing return per route, the orders it linked, and the
-- plates that matched no vehicle.
CREATE TABLE KORVA_VEN.RETORNO_ROTEIRIZADOR (
    ID_RETORNO_ROTEIRIZADOR NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA          NUMBER(4),
    DATA_IMPORTACAO         DATE,
    NOME_ARQUIVO            VARCHAR2(200),
    SITUACAO                VARCHAR2(1)
);

-- The orders of a route planner's return: vehicle, loading order and sequence.
CREATE TABLE KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (
    ID_RETORNO_ROTEIRIZADOR_PEDIDO NUMBER(12) PRIMARY KEY,
    ID_RETORNO_ROTEIRIZADOR        NUMBER(12),
    CODIGO_EMPRESA                 NUMBER(4),
    PLACA                          VARCHAR2(10),
    ORDEM_CARREGAMENTO             NUMBER(6),
    SEQUENCIAL_PEDIDO              NUMBER(10)
);

-- Inconsistencies found while importing a route planner's return.
CREATE TABLE KORVA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (
    ID_INCONSISTENCIA        NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ROMANEIO      NUMBER(10),
    DESCRICAO_INCONSISTENCIA VARCHAR2(200),
    CODIGO_EMPRESA           NUMBER(4),
    DATA_IMPORTACAO          DATE,
    SEQUENCIAL_PEDIDO        NUMBER(10),
    PLACA                    VARCHAR2(10)
);

-- Packagings: weight and kind.
CREATE TABLE KORVA_VEN.EMBALAGEM (
    CODIGO_EMBALAGEM NUMBER(10) PRIMARY KEY,
    DESCRICAO        VARCHAR2(60),
    PESO             NUMBER,
    TIPO             VARCHAR2(30)
);

-- How a product is split on the certificate: a description of its own, a quantity factor and a weight share.
CREATE TABLE KORVA_VEN.COMPOSICAO_CERTIFICADO (
    SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL,
    QUANTIDADE         NUMBER(15,4),
    PERCENTUAL         NUMBER(7,4),
    DESCRICAO          VARCHAR2(100)
);

-- The items typed for a stand-alone certificate (one workstation's scratch rows).
CREATE TABLE KORVA_VEN.TEMP_CERTIFICADO_AVULSA (
    SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL,
    PESO               NUMBER(15,3),
    VOLUME             NUMBER(15,2),
    NATUREZA           VARCHAR2(30)
);

-- The EAN codes of a product per company, one of them the default.
CREATE TABLE KORVA_VEN.PRODUTO_EAN (
    SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL,
    CODIGO_EMPRESA     NUMBER(10) NOT NULL,
    PADRAO             VARCHAR2(2) NOT NULL,
    CODIGO_EAN         VARCHAR2(14) NOT NULL
);

-- The access key of the buyer's note of a sales order.
CREATE TABLE KORVA_VEN.NOTA_VENDA_ADQUIRENTE (
    SEQUENCIAL_PEDIDO NUMBER(10) NOT NULL,
    CHAVE_ACESSO      VARCHAR2(44)
);

-- Relationship types ("5" owner, "6" adviser) and the relationships of each entity.
CREATE TABLE KORVA_VEN.TIPO_ENTIDADE (
    ID_TIPO_ENTIDADE     NUMBER(10) PRIMARY KEY,
    CODIGO_TIPO_ENTIDADE NUMBER(5),
    DESCRICAO            VARCHAR2(60)
);

-- The entity types an entity has (customer, supplier, carrier...).
CREATE TABLE KORVA_VEN.RELACIONAMENTO_ENTIDADE (
    ID_ENTIDADE      NUMBER(10) NOT NULL,
    ID_TIPO_ENTIDADE NUMBER(10) NOT NULL
);

-- Trip advances and the payables that paid them.
CREATE TABLE KORVA_VEN.ADIANTAMENTO_VIAGEM (
    ID_ADIANTAMENTO_VIAGEM  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(12)
);

-- The products an export order item loads into containers, with the drawback act they are exported under
-- and, for goods bought for export, the export registration, the purchase note's key and the quantity.
CREATE TABLE KORVA_VEN.PRODUTO_CONTAINER (
    ID_PRODUTO_CONTAINER   NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ITEM_PEDIDO NUMBER(12) NOT NULL,
    NUMERO_CONTAINER       VARCHAR2(20),
    NUMERO_DRAWNBACK       VARCHAR2(20),
    NUMERO_RE              VARCHAR2(12),
    CHAVE_ACESSO_ENTRADA   VARCHAR2(44),
    QUANTIDADE             NUMBER
);

-- Sales orders for export: the plant's and the customer's reference.
CREATE TABLE KORVA_VEN.ORDEM_VENDA (
    ID_ORDEM_VENDA                NUMBER(12) PRIMARY KEY,
    DESCRICAO                     VARCHAR2(100),
    NUMERO_REFERENCIA_FRIGORIFICO VARCHAR2(60),
    NUMERO_REFERENCIA_CLIENTE     VARCHAR2(60)
);

-- The invoices of an export sales order.
CREATE TABLE KORVA_VEN.INVOICE (
    ID_INVOICE     NUMBER(12) PRIMARY KEY,
    ID_ORDEM_VENDA NUMBER(12),
    NUMERO_INVOICE VARCHAR2(30)
);

-- The charging user of a company.
CREATE TABLE KORVA_VEN.PARAMETROS_USUARIO_COBRANCA (
    CODIGO_EMPRESA NUMBER(5) NOT NULL,
    USUARIO        VARCHAR2(30) NOT NULL
);

-- The instructions a sales return gave (KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO).
CREATE TABLE KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (
    ID_DEVOLUCAO_PEDIDO          NUMBER(12) NOT NULL,
    SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(12) NOT NULL
);

-- The companies that may use an order category.
CREATE TABLE KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA (
    SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10) NOT NULL,
    CODIGO_EMPRESA              NUMBER(5) NOT NULL
);

-- Payment conditions, ports, ICMS groups and the client registers the lookups and taxes read.
CREATE TABLE KORVA_VEN.PORTO (
    SEQUENCIAL_PORTO NUMBER(10) PRIMARY KEY,
    DESCRICAO        VARCHAR2(100)
);

-- The ICMS tax benefit of an ICMS group item per company and order category.
CREATE TABLE KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (
    SEQUENCIAL_ITEM_GRUPO_ICMS  NUMBER(10),
    CODIGO_EMPRESA              NUMBER(5),
    SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10),
    BENEFICIO_FISCAL            VARCHAR2(2),
    POSSUI_RESOLUCAO_SEFAZ_33   NUMBER(1),
    ALIQUOTA_BENEFICIO_FISCAL   NUMBER,
    REDUCAO_BENEFICIO_FISCAL    NUMBER,
    CODIGO_AJUSTE               VARCHAR2(10),
    ALIQUOTA_CREDITO_PRESUMIDO  NUMBER,
    ALIQUOTA_RETENCAO           NUMBER,
    UF                          VARCHAR2(2),
    ID_HISTORICO_ICMS           NUMBER(10),
    OBSERVACAO                  VARCHAR2(500),
    GERAR_TITULO_PAGAR_RETENCAO NUMBER(1),
    CODIGO_AJUSTE_APURACAO      VARCHAR2(20),
    ALIQUOTA_CUSTO_ICMS         NUMBER
);

-- The prices of a product in a price table: price, minimum, promotion and the weight negotiated.
CREATE TABLE KORVA_VEN.ITEM_PRECO (
    SEQUENCIAL_TABELA_PRECO NUMBER(10),
    SEQUENCIAL_PRODUTO      NUMBER(10),
    PRECO                   NUMBER,
    PRECO_MINIMO            NUMBER,
    PRECO_PROMOCAO          NUMBER,
    PRECO_LIBERADO          NUMBER,
    PESO_MINIMO_NEGOCIADO   NUMBER
);

-- A customer's CNAE activities, one of them the default.
CREATE TABLE KORVA_VEN.CNAE_CLIENTE (
    CODIGO_CLIENTE NUMBER(10),
    ID_CNAE        NUMBER(10),
    PADRAO         NUMBER(1)
);

-- Instalments of a payment condition: days after the emission.
CREATE TABLE KORVA_VEN.ITEM_CONDICAO_PAGAMENTO (
    SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL,
    PARCELA                       NUMBER(3) NOT NULL,
    DIAS                          NUMBER(5) NOT NULL
);

-- The incoming notes an export order's materials came in on, with the quantity exported.
CREATE TABLE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (
    ID_ITEM_PEDIDO_EXPORTACAO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO         NUMBER(12),
    SEQUENCIAL_NOTA_ENTRADA   NUMBER(12),
    CODIGO_MATERIAL           NUMBER(10),
    QUANTIDADE_EXPORTADA      NUMBER,
    NUMERO_RE                 VARCHAR2(30)
);

-- The poverty-fund rate per state and fiscal classification.
CREATE TABLE KORVA_VEN.ALIQUOTA_FUNDO_POBREZA (
    UF                       VARCHAR2(2),
    ID_CLASSIFICACAO_FISCAL  NUMBER(10),
    PERCENTUAL_FUNDO_POBREZA NUMBER
);

-- Loads: their notes, and the load items of each note.
CREATE TABLE KORVA_VEN.ITEM_ROMANEIO (
    SEQUENCIAL_ROMANEIO   NUMBER(10) NOT NULL,
    SEQUENCIAL_PEDIDO     NUMBER(12),
    SEQUENCIAL_NOTA_SAIDA NUMBER(12),
    ORDEM_CARREGAMENTO    NUMBER(5)
);

-- Instalments of a payment condition: days after emission and share of the value.
CREATE TABLE KORVA_VEN.CONDICAO_PAGAMENTO_PARCELA (
    SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL,
    PARCELA                       NUMBER(3) NOT NULL,
    DIAS                          NUMBER(5),
    PERCENTUAL                    NUMBER
);

-- Price tables of orders: an index other than 1 converts the slips' values at the base date.
CREATE TABLE KORVA_VEN.TABELA_PRECO (
    SEQUENCIAL_TABELA_PRECO NUMBER(10) PRIMARY KEY,
    DESCRICAO               VARCHAR2(60),
    CODIGO_INDICE           NUMBER(5),
    -- Price tables: the table's number and company, its base table, and each product's floor, promotional and
    -- released prices.
    NUMERO_TABELA           NUMBER(10),
    CODIGO_EMPRESA          NUMBER(5),
    CANCELADO               NUMBER(1),
    TIPO_PRECO              VARCHAR2(2),
    SEQUENCIAL_TABELA_BASE  NUMBER(10)
);

-- The nature of operation of freight between two states.
CREATE TABLE KORVA_VEN.NATUREZA_OPERACAO_FRETE (
    UF_REMETENTE             VARCHAR2(2),
    UF_DESTINATARIO          VARCHAR2(2),
    CODIGO_NATUREZA_OPERACAO NUMBER(6,1)
);

-- A carrier's trips: date, vehicle, driver and the freight closing.
CREATE TABLE KORVA_VEN.VIAGEM_TRANSPORTADORA (
    ID_VIAGEM_TRANSPORTADORA NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA           NUMBER(5),
    DATA_VIAGEM              DATE,
    PLACA_VEICULO            VARCHAR2(8),
    CODIGO_MOTORISTA         NUMBER(10),
    DATA_FECHAMENTO_FRETE    DATE
);

-- Kinds of conservation (chilled, frozen...).
CREATE TABLE KORVA_VEN.TIPO_CONSERVACAO (
    CODIGO_TIPO_CONSERVACAO NUMBER(5) PRIMARY KEY,
    DESCRICAO               VARCHAR2(60)
);

-- The entity types a database user works with (the freight windows' entity lookups).
CREATE TABLE KORVA_VEN.SETUP_ENTIDADE (
    ID_SETUP_ENTIDADE NUMBER(10) PRIMARY KEY,
    USERNAME          VARCHAR2(30)
);

-- The entity types an entity setup gives.
CREATE TABLE KORVA_VEN.ITEM_SETUP_ENTIDADE (
    ID_SETUP_ENTIDADE NUMBER(10) NOT NULL,
    ID_TIPO_ENTIDADE  NUMBER(10) NOT NULL
);

-- Returns of a sales order: the note returned, reason, kind and the order made again.
CREATE TABLE KORVA_VEN.DEVOLUCAO_PEDIDO (
    ID_DEVOLUCAO_PEDIDO          NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO            NUMBER(12) NOT NULL,
    SEQUENCIAL_NOTA_SAIDA        NUMBER(12),
    CODIGO_MOTIVO_DEVOLUCAO      NUMBER(10),
    TIPO_DEVOLUCAO               VARCHAR2(1),
    SEQUENCIAL_PEDIDO_ABATIMENTO NUMBER(12),
    USUARIO                      VARCHAR2(30),
    DATA_DEVOLUCAO               DATE
);

-- The items of an order return and the quantities returned.
CREATE TABLE KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO (
    ID_ITEM_DEVOLUCAO_PEDIDO     NUMBER(12) PRIMARY KEY,
    ID_DEVOLUCAO_PEDIDO          NUMBER(12) NOT NULL,
    SEQUENCIAL_ITEM_PEDIDO       NUMBER(12),
    SEQUENCIAL_PRODUTO           NUMBER(10),
    QUANTIDADE_DEVOLVIDA         NUMBER,
    DESCONTO                     NUMBER,
    CODIGO_MOTIVO_DEVOLUCAO      NUMBER(10),
    TIPO_DEVOLUCAO               VARCHAR2(1),
    SEQUENCIAL_PEDIDO_ABATIMENTO NUMBER(12)
);

-- The payables an order return made.
CREATE TABLE KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR (
    ID_DEVOLUCAO_PEDIDO_PAGAR NUMBER(12) PRIMARY KEY,
    ID_DEVOLUCAO_PEDIDO       NUMBER(12) NOT NULL,
    SEQUENCIAL_TITULO_PAGAR   NUMBER(12) NOT NULL
);

-- The orders billed again after a return.
CREATE TABLE KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (
    ID_DEVOLUCAO_PEDIDO_REFATURADO NUMBER(12) PRIMARY KEY,
    ID_DEVOLUCAO_PEDIDO            NUMBER(12) NOT NULL,
    SEQUENCIAL_PEDIDO              NUMBER(12) NOT NULL
);

-- The sectors a return occurrence is charged to.
CREATE TABLE KORVA_VEN.SETOR_OCORRENCIA_DEVOLUCAO (
    ID_SETOR_OCORRENCIA_DEVOLUCAO NUMBER(10) PRIMARY KEY,
    DESCRICAO                     VARCHAR2(60)
);

-- Reasons for sales returns: weight loss, confirmation and sector.
CREATE TABLE KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (
    CODIGO_MOTIVO_DEVOLUCAO_VENDA NUMBER(10) PRIMARY KEY,
    DESCRICAO                     VARCHAR2(100),
    QUEBRA_PESO                   NUMBER(1) DEFAULT 0,
    CONFIRMAR_MOTIVO              NUMBER(1) DEFAULT 1,
    ID_SETOR_OCORRENCIA_DEVOLUCAO NUMBER(10),
    ATIVO                         NUMBER(1) DEFAULT 1,
    GERA_ENTRADA_ESTOQUE          NUMBER(1),
    EFETUA_ABATIMENTO_TITULO      NUMBER(1),
    CODIGO_BAIXA_DEVOLUCAO        NUMBER(10),
    DEDUZIR_COTA_VENDA            NUMBER(1),
    GERA_DEBITO_COMISSAO_AGENTE   NUMBER(1),
    INSTRUCAO_COBRANCA_COM_ENVIO  NUMBER(10),
    INSTRUCAO_COBRANCA_SEM_ENVIO  NUMBER(10)
);

-- Occurrences of a sales order: the state and the last change when it happened.
CREATE TABLE KORVA_VEN.OCORRENCIA_PEDIDO (
    ID_OCORRENCIA_PEDIDO   NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO      NUMBER(12),
    CODIGO_EMPRESA         NUMBER(5),
    USUARIO_ULT_ALT_PEDIDO VARCHAR2(30),
    DATA_ULT_ALTERACAO     DATE,
    DATA_PEDIDO            DATE,
    STATUS_PEDIDO          NUMBER(2),
    STATUS_FATURAMENTO     NUMBER(2)
);

-- Distributions of a sales order.
CREATE TABLE KORVA_VEN.DISTRIBUICAO_PEDIDO (
    ID_DISTRIBUICAO_PEDIDO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO      NUMBER(12) NOT NULL
);

-- The orders of a distribution.
CREATE TABLE KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO (
    ID_ITEM_DISTRIBUICAO_PEDIDO NUMBER(12) PRIMARY KEY,
    ID_DISTRIBUICAO_PEDIDO      NUMBER(12) NOT NULL,
    SEQUENCIAL_PEDIDO           NUMBER(12) NOT NULL
);

-- The price tables a sales agent may use.
CREATE TABLE KORVA_VEN.TABELA_PRECO_REPRESENTANTE (
    SEQUENCIAL_TABELA_PRECO NUMBER(10) NOT NULL,
    CODIGO_REPRESENTANTE    NUMBER(10) NOT NULL
);

-- Sales teams and regions of the users who type orders.
CREATE TABLE KORVA_VEN.EQUIPE_VENDA (
    ID_EQUIPE_VENDA     NUMBER(10) PRIMARY KEY,
    CODIGO_EQUIPE_VENDA NUMBER(10),
    DESCRICAO           VARCHAR2(60)
);

-- The users of a sales team.
CREATE TABLE KORVA_VEN.EQUIPE_VENDA_USUARIO (
    ID_EQUIPE_VENDA NUMBER(10) NOT NULL,
    USERNAME        VARCHAR2(30) NOT NULL
);

-- The agents of a sales team.
CREATE TABLE KORVA_VEN.EQUIPE_VENDA_MEMBRO (
    ID_EQUIPE_VENDA      NUMBER(10) NOT NULL,
    CODIGO_REPRESENTANTE NUMBER(10) NOT NULL
);

-- The order categories an agent may use, one of them the default.
CREATE TABLE KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (
    SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10) NOT NULL,
    CODIGO_REPRESENTANTE        NUMBER(10) NOT NULL,
    CATEGORIA_DEFAULT           NUMBER(1)
);

-- The order categories a customer may use, one of them the default.
CREATE TABLE KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (
    SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10) NOT NULL,
    CODIGO_CLIENTE              NUMBER(10) NOT NULL,
    CATEGORIA_DEFAULT           NUMBER(1)
);

-- A customer's commercial sections and their price tables.
CREATE TABLE KORVA_VEN.SECAO_COMERCIAL_CLIENTE (
    ID_SECAO_COMERCIAL      NUMBER(10) NOT NULL,
    CODIGO_CLIENTE          NUMBER(10) NOT NULL,
    DESCRICAO               VARCHAR2(60),
    SEQUENCIAL_TABELA_PRECO NUMBER(10)
);

-- Product lines: code, boarding place and whether first-in first-out applies.
CREATE TABLE KORVA_VEN.LINHA (
    SEQUENCIAL_LINHA NUMBER(10) PRIMARY KEY,
    CODIGO_LINHA     NUMBER(10),
    DESCRICAO        VARCHAR2(100),
    LOCAL_EMBARQUE   NUMBER(5),
    -- 1: first in, first out by production date; 2: by validity date.
    HABILITA_PEPS    NUMBER(1) DEFAULT 0
);

-- A customer's rules for one product line: the oldest production it accepts (days before the shipment).
CREATE TABLE KORVA_VEN.LINHA_CLIENTE (
    CODIGO_CLIENTE       NUMBER(10),
    SEQUENCIAL_LINHA     NUMBER(10),
    LIMITE_DATA_PRODUCAO NUMBER(5)
);

-- The containers of an export order and their invoice.
CREATE TABLE KORVA_VEN.CONTAINER (
    ID_CONTAINER      NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_PEDIDO NUMBER(10),
    NUMERO_CONTAINER  VARCHAR2(30),
    ID_INVOICE        NUMBER(10)
);

-- The production dates a first-in first-out campaign ships first, per product.
CREATE TABLE KORVA_VEN.CAMPANHA_FIFO_PRODUTO (
    ID_CAMPANHA_FIFO      NUMBER(10),
    SEQUENCIAL_PRODUTO    NUMBER(10),
    DATA_PRODUCAO_INICIAL DATE,
    DATA_PRODUCAO_FINAL   DATE
);

-- Stock allocation of the unshipped orders of a period (KORVA_VEN.CALCULA_ESTOQUE_EMBARQUE refills them):
-- the units each order asks for, the stock boxes given to it (RESTRICAO 1: the customer refuses the box's
-- production date or S.I.F.) and the refused units per order and product.
CREATE TABLE KORVA_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP (
    SEQUENCIAL_PEDIDO  NUMBER(10),
    SEQUENCIAL_PRODUTO NUMBER(10),
    QUANTIDADE         NUMBER
);

-- Working rows: the stock allocated to an order's boarding.
CREATE TABLE KORVA_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP (
    SEQUENCIAL_PEDIDO  NUMBER(10),
    SEQUENCIAL_PRODUTO NUMBER(10),
    ID_LOTE_ENTRADA    NUMBER(12),
    DATA_PRODUCAO      DATE,
    DATA_VALIDADE      DATE,
    PESO               NUMBER,
    RESTRICAO          NUMBER(1)
);

-- Working rows: the restricted quantities of an order's boarding.
CREATE TABLE KORVA_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP (
    SEQUENCIAL_PEDIDO    NUMBER(10),
    SEQUENCIAL_PRODUTO   NUMBER(10),
    QUANTIDADE_RESTRICAO NUMBER
);

-- What a reception of products checked of each received item, with the unit it came from.
CREATE TABLE KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (
    ID_CONSISTENCIA_ITEM_RECEPCAO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO             NUMBER(10),
    NUMERO_CAIXA                  VARCHAR2(30),
    ID_ITEM_RECEPCAO_PRODUTO      NUMBER(12),
    CODIGO_EMPRESA_ORIGEM         NUMBER(5)
);

-- One row per box moved from one order to another and not moved back.
CREATE TABLE KORVA_VEN.CONTROLE_ETIQUETA (
    ID_CONTROLE_ETIQUETA      NUMBER(12) PRIMARY KEY,
    NUMERO_CAIXA              VARCHAR2(30),
    SEQUENCIAL_PEDIDO_ORIGEM  NUMBER(10),
    SEQUENCIAL_PEDIDO_DESTINO NUMBER(10),
    DATA_TRANSFERENCIA        DATE,
    USUARIO_TRANSFERENCIA     VARCHAR2(30)
);

-- The traceability remittances of a load: XML, state and sending.
CREATE TABLE KORVA_VEN.SAFETRACE (
    ID_SAFETRACE        NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ROMANEIO NUMBER(10) NOT NULL,
    XML_REMESSA         CLOB,
    DATA_GERACAO        DATE,
    USUARIO_GERACAO     VARCHAR2(30),
    SITUACAO            VARCHAR2(1),
    DATA_ENVIO          DATE,
    USUARIO_ENVIO       VARCHAR2(30),
    ENVIADO_MANUAL      NUMBER(1)
);

-- The traceability remittances of an order: XML, state and sending.
CREATE TABLE KORVA_VEN.SAFETRACE_PEDIDO (
    ID_SAFETRACE_PEDIDO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PEDIDO   NUMBER(10) NOT NULL,
    XML_REMESSA         CLOB,
    DATA_GERACAO        DATE,
    USUARIO_GERACAO     VARCHAR2(30),
    SITUACAO            VARCHAR2(1),
    ENVIADO_MANUAL      NUMBER(1)
);

-- Sequences.

CREATE SEQUENCE KORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_ENTIDADE_EMAIL START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_SUPPLIER_PAY_SOLICITACAO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_PEDIDO_INTEGRACAO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON START WITH 1 INCREMENT BY 1;

-- Loads made by the import are numbered above the hand-made ones.
CREATE SEQUENCE KORVA_VEN.SQ_ROMANEIO START WITH 800000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_DEVOLUCAO_PEDIDO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_ITEM_DEVOLUCAO_PEDIDO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_MOTIVO_DEVOLUCAO_VENDA START WITH 100 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_OCORRENCIA_PEDIDO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_PEDIDO START WITH 90000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_ITEM_PEDIDO START WITH 90000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_ROMANEIO START WITH 9000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_ITEM_PEDIDO_LOTE START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_CONTROLE_ETIQUETA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_VEN.SQ_SAFETRACE;

CREATE SEQUENCE KORVA_VEN.SQ_SAFETRACE_PEDIDO;

-- Indexes.

CREATE UNIQUE INDEX IF NOT EXISTS KORVA_VEN.UK_DEVOLUCAO_PEDIDO_REFATURADO
    ON KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO);

CREATE UNIQUE INDEX IF NOT EXISTS KORVA_VEN.UK_SAFETRACE_ROMANEIO ON KORVA_VEN.SAFETRACE (SEQUENCIAL_ROMANEIO);

CREATE UNIQUE INDEX IF NOT EXISTS KORVA_VEN.UK_SAFETRACE_PEDIDO ON KORVA_VEN.SAFETRACE_PEDIDO (SEQUENCIAL_PEDIDO);

-- Customer returns of an incoming note: the return branch of the incoming list.
CREATE INDEX KORVA_VEN.IX_DEVOLUCAO_CLIENTE_NOTA ON KORVA_VEN.DEVOLUCAO_CLIENTE (SEQUENCIAL_NOTA_ENTRADA);

-- The delivery control of a redelivery order on a load: 'F' once the redelivery is closed for that load
-- (only then do its notes show with the load).
CREATE TABLE KORVA_VEN.CONTROLE_REENTREGA (
    SEQUENCIAL_PEDIDO   NUMBER(10) NOT NULL,
    SEQUENCIAL_ROMANEIO NUMBER(10) NOT NULL,
    SITUACAO            VARCHAR2(1)
);

-- A note's items read their product by its code, and the product's box bar code by product and company.
CREATE INDEX KORVA_VEN.IX_PRODUTO_CODIGO ON KORVA_VEN.PRODUTO (CODIGO_PRODUTO);
CREATE INDEX KORVA_VEN.IX_PRODUTO_EAN_PRODUTO ON KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, PADRAO);
