-- KORVA_PEC: livestock: cattle purchase orders, lots, weighings, boning, settlements and their notes.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Company cattle parameters.
CREATE TABLE KORVA_PEC.PARAMETROS (
    CODIGO_EMPRESA                 NUMBER(5) PRIMARY KEY,
    FILTRA_ORDEM_FECHADA           NUMBER(1),
    APROVACAO_ORDEM_COMPRA         NUMBER(1),
    BLOQ_NEGOCIACAO_OC_APROVADA    NUMBER(1),
    IMPRIME_DESPESAS_ACESSORIAS_OC NUMBER(1),
    ATIVA_ALCADA_COMPRA            NUMBER(1),
    DIAS_LIMITE_ABATE              NUMBER(5),
    UTILIZA_ALIQUOTA_DESCONTO      NUMBER(1),
    DESCRICAO_FUNRURAL             VARCHAR2(60),
    IMPRIME_INSS                   NUMBER(1),
    FUNCAO                         VARCHAR2(30),
    VALIDAR_ESPECIE_NEGOCIADA_OC   NUMBER(1),
    FUNRURAL_PESSOA_FISICA         NUMBER,
    FUNRURAL_PESSOA_JURIDICA       NUMBER,
    IMPRIMIR_ETIQUETA_COURO_P1     NUMBER(1),
    ATIVA_VALIDACAO_PAGAMENTO_OC   NUMBER(1),
    EMPENHO_TRANSFERENCIA          NUMBER,
    EMPENHO_ADIANTAMENTO_ICMS      NUMBER,
    DIGITA_FUNRURAL_ORDEM_COMPRA   NUMBER(1),
    INFORMAR_ANIMAIS_MORTOS        NUMBER(1),
    ALIQUOTA_FUNRURAL_PF           NUMBER,
    UTILIZA_MOTIVO_RECLASSIFICACAO NUMBER(1),
    CODIGO_GRUPO_ICMS              NUMBER(10),
    -- Settlement parameters of a company.
    FUNDESA_CALCULAR               NUMBER(1),
    UTILIZA_NOVILHO_PRECOCE        NUMBER(1),
    ID_ESPECIE_GADO_NOVILHO        NUMBER(10),
    TIPO_IMPOSTO_FUNDEINFRA        NUMBER(5),
    PERMITE_ALTERAR_TITULOS_FAT    NUMBER(1),
    MODELO_NPR                     NUMBER(1),
    OBSERVACAO_NPR                 VARCHAR2(2000),
    ESPECIE_NAO_CONTABILIZAR       NUMBER(10),
    -- Company livestock parameters of the weighings.
    UTILIZA_DESCLASSIFICACAO_BANDA NUMBER(1),
    TIPIFICACAO_MORTOS             NUMBER(10),
    TIPIFICACAO_SEQUESTRO          NUMBER(10),
    AGRUPAR_ITENS_VALOR_UNITARIO   NUMBER(1),
    -- What the rancher's settlement report reads beyond the settlement itself: the report layout per company
    -- and the rancher's own e-mail address (the state funds' captions and the settlement's funds and bonuses
    -- come with the settlement's own schema).
    LAYOUT_ACERTO                  VARCHAR2(1),
    IMPR_FRETE_COMISS_DESPESA_GTA  NUMBER(1),
    -- The day's slaughter schedule closes with its first weighing (1): lots no longer move then.
    FECHAMENTO_ESCALA_ABATE        NUMBER(1),
    CATEGORIA_DEVOLUCAO_ENTRADA    NUMBER(10),
    CATEGORIA_DEVOLUCAO_SAIDA      NUMBER(10),
    NATUREZA_DEV_DENTRO_ESTADO     NUMBER(6,1),
    NATUREZA_DEV_FORA_ESTADO       NUMBER(6,1),
    -- Settlement parameters of the company read by the settlement windows.
    RESSARCIMENTO_AUTOMATICO       VARCHAR2(1),
    CODIGO_REPRESENTANTE_RE        NUMBER(10),
    SEQUENCIAL_SITUACAO_CLIENTE_RE NUMBER(10),
    ADIANTAMENTO_ORDEM_COMPRA      NUMBER(1),
    CATEGORIA_A_PRAZO              NUMBER(10),
    DATA_ENTRADA_INFERIOR_SAIDA    NUMBER(1),
    OBRIGATORIO_DESC_ADIANTAMENTO  NUMBER(1),
    FORMA_CALCULO_VENCIMENTO       VARCHAR2(1),
    ESPECIE_TRANSFERENCIA          NUMBER(10),
    SOMA_DEVOLUCAO_NOTA_ENTRADA    NUMBER(1),
    DESTINATARIO_NF_DEVOLUCAO_PJ   VARCHAR2(1),
    DESCONTAR_FUNDEINFRA           NUMBER(1),
    DESCONTAR_FUNDEPEC             NUMBER(1),
    ALIQUOTA_FUNDEPEC              NUMBER(15,4),
    ALIQUOTA_FUNDEINFRA            NUMBER(15,4),
    DESCRICAO_CAMPO_FUNDEPEC       VARCHAR2(30),
    DESCRICAO_CAMPO_FUNDEINFRA     VARCHAR2(30),
    RATEAR_ICMS_ITENS              NUMBER(1),
    SERIE                          VARCHAR2(5),
    GERA_ICMS_NFP                  NUMBER(1),
    DESTACA_FUNRURAL_NOTA          NUMBER(1),
    UNIDADE_MEDIDA_NOTA_ENTRADA    VARCHAR2(6),
    ID_ESPECIE_GRAXA_MACHO         NUMBER(10),
    ID_ESPECIE_GRAXA_FEMEA         NUMBER(10),
    EMPENHO_FUNRURAL               NUMBER(10),
    TFSA_UTILIZA                   NUMBER(1),
    IMPRIME_DESPESAS_ACESSORIAS    NUMBER(1),
    TIPO_IMPOSTO_FUNRURAL          NUMBER(5),
    SEQUENCIAL_GRUPO_ICMS          NUMBER(10),
    CATEGORIA_A_VISTA              NUMBER(10),
    OBSERVACAO_CORPO_NOTA          VARCHAR2(4000),
    OBSERVACAO_ADICIONAL           VARCHAR2(4000),
    NATUREZA_DENTRO_ESTADO         NUMBER(6,1),
    NATUREZA_FORA_ESTADO           NUMBER(6,1),
    EMPENHO_ADIANTAMENTO           NUMBER(10),
    CATEGORIA_ENTRADA_NFE_ESTORNO  NUMBER(10),
    CATEGORIA_SAIDA_NFE_ESTORNO    NUMBER(10),
    ID_ESPECIE_COBRANCA            NUMBER(10),
    FINALIDADE_EMISSAO_DEV_VALOR   VARCHAR2(1),
    -- A company that writes the livestock transit guide into its notes, and whether its guides are typed per
    -- slaughter lot (1) or per cattle receipt (0).
    ENVIA_GTA_XML                  NUMBER(1),
    CADASTRAR_GTA_LOTE_ABATE       NUMBER(1),
    CATEGORIA_COMPLEMENTO          NUMBER(10),
    -- The return occurrence of a natural-person settlement: which occurrence and remark the company uses, and
    -- the mark that tells the generated occurrence apart from those typed by the user.
    CODIGO_OCORRENCIA_DEV_PFISICA  NUMBER(10),
    OBS_OCORRENCIA_DEV_PFISICA     VARCHAR2(400),
    -- The operation nature of a transfer purchase from another state.
    NATUREZA_TRANSF_FORA_UF        NUMBER(6,1)
);

-- Purchase-order parameters of a company. UNIDADE_COMPRA 'A' = arroba.
CREATE TABLE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (
    CODIGO_EMPRESA                 NUMBER(5) PRIMARY KEY,
    CATEGORIA_ENTRADA_CT           NUMBER,
    UNIDADE_COMPRA                 VARCHAR2(1),
    VISUALIZA_COMPRA_TRANSFERENCIA NUMBER(1),
    UTILIZA_LIBERACAO_PRECO        NUMBER(1),
    PROGRAMA_BONUS                 NUMBER(1),
    VALIDA_CADAST_AMBIENTAL_RURAL  NUMBER(1),
    INFORMAR_COMPRADOR_OC          NUMBER(1),
    CONTROLE_DESCONTO              NUMBER(1),
    CONTA_BANCARIA_FAVORECIDO      NUMBER(1),
    UTILIZA_FECHAMENTO_PREVISAO    NUMBER(1),
    UTILIZA_INTEGRACAO_NICEPLANET  NUMBER(1),
    NICEPLANET_CODIGO_UNIDADE      VARCHAR2(30),
    NICEPLANET_ID_API              NUMBER(10),
    VISUALIZA_NEGOCIACAO_PESO_VIVO NUMBER(1),
    VALIDAR_COTA_OC                NUMBER(1),
    VALIDAR_COTA_METODO            VARCHAR2(1),
    COTA_ABATE_DATA_DIGITACAO      NUMBER(1),
    APROVACAO_PRECO_ACIMA_WF       NUMBER(1),
    SEGMENTAR_ACERTO_VIVO_DESTINO  NUMBER(1),
    ACEITE_NEGOCIACAO_FUTURA       NUMBER(1),
    NEGOCIACAO_PESO_VIVO_LOTE      NUMBER(1),
    INFORMAR_GUIA_RECOLHIMENTO     NUMBER(1),
    OBRIGAT_NUMERO_MONITORAMENTO   NUMBER(1),
    INFORMAR_PRECO_TABELA_OC       NUMBER(1),
    UTILIZA_CONTRATO_MP            NUMBER(1),
    UTILIZA_VALIDADE_OC            NUMBER(1),
    ACERTO_POR_IDADE_ANIMAL        NUMBER(1),
    TERMO_DE_ACEITE                VARCHAR2(4000)
);

-- Ranchers: one row per rancher entity.
CREATE TABLE KORVA_PEC.PECUARISTA (
    ID_PECUARISTA            NUMBER(10) PRIMARY KEY,
    ID_ENTIDADE              NUMBER(10) NOT NULL,
    PREVIDENCIA_CONTRIBUICAO VARCHAR2(1),
    DESTACA_FUNRURAL         NUMBER(1),
    INCIDENCIA_FUNRURAL      VARCHAR2(1),
    ALIQUOTA_FUNRURAL        NUMBER,
    TIPO_PESSOA              VARCHAR2(1),
    CNPJ                     VARCHAR2(20),
    INSCRICAO_PRODUTOR       VARCHAR2(20),
    HABILITADO_UE            NUMBER(1),
    -- Farm monitoring: the ids the monitoring service gives ranchers, farms and their links, and the
    -- domain and main row of an integration API.
    ID_INTEGRACAO            VARCHAR2(60),
    CPF_CNPJ                 VARCHAR2(20),
    -- Whether the rancher's own CNPJ is the number the tax authority knows him by.
    UTILIZA_CNPJ_SEFAZ       NUMBER(1)
);

-- Signature cards of ranchers (ID_PECUARISTA = the rancher's entity id).
CREATE TABLE KORVA_PEC.PECUARISTA_ASSINATURA (
    ID_PECUARISTA_ASSINATURA  NUMBER(10) PRIMARY KEY,
    ID_PECUARISTA             NUMBER(10) NOT NULL,
    DATA_INCLUSAO             DATE,
    DATA_VIGENCIA             DATE,
    CARTAO_ASSINATURA_NOME    VARCHAR2(200),
    CARTAO_ASSINATURA_ARQUIVO BLOB
);

-- Ranchers' rural properties: owner entity, CNPJ, state registration and address.
CREATE TABLE KORVA_PEC.PROPRIEDADE_RURAL (
    ID_PROPRIEDADE_RURAL      NUMBER(10) PRIMARY KEY,
    ID_ENTIDADE               NUMBER(10),
    DESCRICAO                 VARCHAR2(150),
    CNPJ_PROPRIEDADE          VARCHAR2(20),
    INSCRICAO_ESTADUAL        VARCHAR2(20),
    CEP                       VARCHAR2(10),
    ENDERECO                  VARCHAR2(150),
    NUMERO                    VARCHAR2(20),
    TELEFONE                  VARCHAR2(20),
    NUMERO_CAR                VARCHAR2(60),
    DISTANCIA_TERRA           NUMBER,
    DISTANCIA_ASFALTO         NUMBER,
    ALIQUOTA_FUNRURAL         NUMBER,
    LATITUDE                  VARCHAR2(30),
    LONGITUDE                 VARCHAR2(30),
    ROTEIRO                   VARCHAR2(2000),
    -- Read by the NF-e texts of cattle notes.
    NOME                      VARCHAR2(100),
    INSCRICAO_PRODUTOR        VARCHAR2(20),
    CNPJ                      VARCHAR2(20),
    BAIRRO                    VARCHAR2(60),
    CODIGO_FAZENDA_INTEGRACAO VARCHAR2(60),
    ID_INTEGRACAO_VINCULO     VARCHAR2(60),
    -- The property's qualification for the European Union, which the lot list shows.
    HABILITADO_UE             NUMBER(1),
    NIRF                      VARCHAR2(20)
);

-- Blocks of a property: TIPO 'B' blocked, 'L' lifted; SITUACAO_APROVACAO 'A' = the block was approved away.
CREATE TABLE KORVA_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE (
    ID_HISTORICO_BLOQUEIO NUMBER(10) PRIMARY KEY,
    ID_PROPRIEDADE_RURAL  NUMBER(10) NOT NULL,
    DATA                  DATE NOT NULL,
    TIPO                  VARCHAR2(1),
    SITUACAO_APROVACAO    VARCHAR2(1),
    MOTIVO                VARCHAR2(500)
);

-- The approvals and their reversals of a cattle purchase order, with user and date.
CREATE TABLE KORVA_PEC.HISTORICO_APROVACAO_COMPRA (
    ID_HISTORICO_APROVACAO_COMPRA NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO          NUMBER(12) NOT NULL,
    TIPO                          VARCHAR2(2),
    DATA                          DATE,
    USUARIO                       VARCHAR2(30)
);

-- Users who may approve purchase orders of a company.
CREATE TABLE KORVA_PEC.PERMISSAO_APROVACAO (
    CODIGO_EMPRESA NUMBER(5) NOT NULL,
    USUARIO        VARCHAR2(30) NOT NULL
);

-- Cattle species bought (ox, cow, heifer...): sex, receiving material, weighing and group.
CREATE TABLE KORVA_PEC.ESPECIE_GADO (
    ID_ESPECIE_GADO             NUMBER(10) PRIMARY KEY,
    DESCRICAO                   VARCHAR2(60),
    ATIVO                       NUMBER(1) DEFAULT 1,
    SEXO                        VARCHAR2(1),
    CODIGO_MATERIAL_RECEBIMENTO NUMBER(10),
    PESAGEM                     VARCHAR2(1) DEFAULT 'D',
    ID_GRUPO_ESPECIE            NUMBER(10),
    CODIGO_UNIDADE_MEDIDA       VARCHAR2(6)
);

-- Cattle breeds.
CREATE TABLE KORVA_PEC.RACA (
    ID_RACA     NUMBER(10) PRIMARY KEY,
    CODIGO_RACA VARCHAR2(10) NOT NULL,
    DESCRICAO   VARCHAR2(60)
);

-- Weighing classes of a species for a company (weight range of the carcass).
CREATE TABLE KORVA_PEC.CLASSIFICACAO_PESAGEM (
    ID_CLASSIFICACAO_PESAGEM NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA           NUMBER(5),
    ID_ESPECIE_GADO          NUMBER(10),
    DESCRICAO                VARCHAR2(60),
    PESO_INICIAL             NUMBER,
    PESO_FINAL               NUMBER,
    -- Weighing classes: renegotiable and active flags.
    RENEGOCIAR               NUMBER(1) DEFAULT 0,
    ATIVO                    NUMBER(1) DEFAULT 1,
    -- The discount of a weighing class: 'P' a percentage, otherwise a value in the company's currency that the
    -- lot page shows in the currency of the order's index; the currency symbol of an index.
    TIPO_DESCONTO            VARCHAR2(1),
    DESCONTO                 NUMBER
);

-- The state price list ("pauta") per species.
CREATE TABLE KORVA_PEC.PAUTA_COMPRA_GADO (
    ID_PAUTA_COMPRA_GADO NUMBER(10) PRIMARY KEY,
    UF                   VARCHAR2(2) NOT NULL,
    ID_ESPECIE_GADO      NUMBER(10) NOT NULL,
    VALOR                NUMBER,
    DESCONTO_ICMS        NUMBER DEFAULT 0
);

-- Daily purchase quotas: prices per arroba for cash and term by species and state.
CREATE TABLE KORVA_PEC.COTA_COMPRA_GADO (
    ID_COTA_COMPRA_GADO NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA      NUMBER(5),
    DATA                DATE
);

-- The prices of a purchase quota per species and state, cash and term.
CREATE TABLE KORVA_PEC.ITEM_COTA_COMPRA_GADO (
    ID_ITEM_COTA_COMPRA_GADO NUMBER(10) PRIMARY KEY,
    ID_COTA_COMPRA_GADO      NUMBER(10) NOT NULL,
    ID_ESPECIE_GADO          NUMBER(10),
    UF                       VARCHAR2(2),
    PRECO_AVISTA             NUMBER,
    PRECO_APRAZO             NUMBER
);

-- Prices released above the quota for one order, species, payment form and day.
CREATE TABLE KORVA_PEC.LIBERACAO_COTA (
    ID_LIBERACAO_COTA     NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA        NUMBER(5),
    ID_ORDEM_COMPRA_GADO  NUMBER(12),
    ID_ESPECIE_GADO       NUMBER(10),
    FORMA_PAGAMENTO       VARCHAR2(2),
    DATA_VENCIMENTO       DATE,
    VALOR_ARROBA_LIBERADO NUMBER
);

-- Origination price tables, their items per species and the prices negotiated on an order.
CREATE TABLE KORVA_PEC.PRECO_ORIGINACAO (
    ID_PRECO_ORIGINACAO      NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA           NUMBER(5),
    DESCRICAO                VARCHAR2(100),
    SITUACAO                 VARCHAR2(1),
    ENCERRADA                NUMBER(1),
    DATA_VIGENCIA_INICIAL    DATE,
    DATA_VIGENCIA_FINAL      DATE,
    UTILIZA_PRECO_DIAS_PRAZO NUMBER(1)
);

-- The base price and negotiation margin of a species in an origination price table.
CREATE TABLE KORVA_PEC.PRECO_ORIGINACAO_ITEM (
    ID_PRECO_ORIGINACAO_ITEM NUMBER(10) PRIMARY KEY,
    ID_PRECO_ORIGINACAO      NUMBER(10) NOT NULL,
    ID_ESPECIE_GADO          NUMBER(10) NOT NULL,
    VALOR_BASE               NUMBER,
    VALOR_MARGEM_NEGOCIACAO  NUMBER
);

-- The origination price of a species on a purchase order: table value and value negotiated.
CREATE TABLE KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC (
    ID_PRECO_ORIGINACAO_ITEM_OC NUMBER(10) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO        NUMBER(12) NOT NULL,
    ID_PRECO_ORIGINACAO_ITEM    NUMBER(10) NOT NULL,
    VALOR_TABELA                NUMBER,
    VALOR_NEGOCIADO             NUMBER
);

-- The company's purchase cash per day.
CREATE TABLE KORVA_PEC.ALCADA_COMPRA_DIARIA (
    CODIGO_EMPRESA   NUMBER(5) NOT NULL,
    DATA             DATE NOT NULL,
    CAIXA_PREVISTO   NUMBER,
    VALOR_COMPRADO   NUMBER,
    VALOR_FATURADO   NUMBER,
    REALIZADO        NUMBER,
    CAIXA_DISPONIVEL NUMBER,
    PRIMARY KEY (CODIGO_EMPRESA, DATA)
);

-- Commission types of livestock advisers.
CREATE TABLE KORVA_PEC.TIPO_COMISSAO (
    ID_TIPO_COMISSAO            NUMBER(10) PRIMARY KEY,
    DESCRICAO                   VARCHAR2(60),
    METODO_CALCULO              VARCHAR2(1),
    TIPO_VALOR_PERCENTUAL       VARCHAR2(1),
    ALTERAR_ALIQUOTA_NEGOCIACAO NUMBER(1)
);

-- The commission rate of a commission type per species.
CREATE TABLE KORVA_PEC.TIPO_COMISSAO_ESPECIE (
    ID_TIPO_COMISSAO  NUMBER(10) NOT NULL,
    ID_ESPECIE_GADO   NUMBER(10) NOT NULL,
    ALIQUOTA_COMISSAO NUMBER
);

-- Livestock advisers: their entity and commission type.
CREATE TABLE KORVA_PEC.ASSESSOR_PECUARIO (
    ID_ASSESSOR_PECUARIO NUMBER(10) PRIMARY KEY,
    ID_ENTIDADE          NUMBER(10) NOT NULL,
    ID_TIPO_COMISSAO     NUMBER(10)
);

-- Slaughter destinations ("procedência"): TIPO_DESTINO 'P' purchase; ATIVO null = active.
CREATE TABLE KORVA_PEC.DESTINO_ABATE (
    ID_DESTINO_ABATE             NUMBER(10) PRIMARY KEY,
    SIGLA                        VARCHAR2(10),
    DESCRICAO                    VARCHAR2(100),
    RASTREADO                    NUMBER(1),
    EXIGE_CONFERENCIA_ASSINATURA NUMBER(1),
    TIPO_DESTINO                 VARCHAR2(1),
    ATIVO                        NUMBER(1)
);

-- Purchase orders ('C') and reception orders ('R').
CREATE TABLE KORVA_PEC.ORDEM_COMPRA_GADO (
    ID_ORDEM_COMPRA_GADO           NUMBER(12) PRIMARY KEY,
    TIPO_REGISTRO                  VARCHAR2(1) DEFAULT 'C',
    CODIGO_EMPRESA                 NUMBER(5),
    ID_LINHA_PRODUCAO              NUMBER(10),
    ID_ENTIDADE_ACESSOR            NUMBER(10),
    ID_ENTIDADE_PROPRIETARIO       NUMBER(10),
    ID_PROPRIEDADE_RURAL           NUMBER(10),
    CODIGO_FUNCIONARIO             NUMBER(10),
    USUARIO                        VARCHAR2(30),
    SEQUENCIAL_TRANSPORTADORA      NUMBER(10),
    ID_DESTINO_ABATE               NUMBER(10),
    ID_ENTIDADE_RESPONSAVEL_ABATE  NUMBER(10),
    ID_PROPRIEDADE_RURAL_RECEB     NUMBER(10),
    ID_ENTIDADE_PROPRIETARIO_RECEB NUMBER(10),
    ID_ORDEM_RECEBIMENTO           NUMBER(12),
    TIPO_PROCEDENCIA               VARCHAR2(1),
    PROCEDENCIA                    VARCHAR2(150),
    ID_MODIFICA_OC                 NUMBER(12),
    ID_ORDEM_COMPRA_INTEGRACAO     NUMBER(12),
    DATA_COMPRA                    DATE,
    DATA_EMBARQUE                  DATE,
    DATA_ABATE                     DATE,
    DATA_EMISSAO                   DATE,
    DATA_FECHAMENTO                DATE,
    USUARIO_FECHAMENTO             VARCHAR2(30),
    DATA_APROVACAO                 DATE,
    USUARIO_APROVACAO              VARCHAR2(30),
    DATA_VALIDADE                  DATE,
    DATA_LIBERACAO_ACERTO          DATE,
    USUARIO_LIBERACAO_ACERTO       VARCHAR2(30),
    LIBERADO_PARA_ACERTO           NUMBER(1),
    SITUACAO                       VARCHAR2(2),
    JUSTIFICATIVA_CANCELAMENTO     VARCHAR2(2000),
    JUSTIFICATIVA_ACIMA_TABELA     VARCHAR2(2000),
    QUANTIDADE_CAMINHAO            NUMBER(5),
    PESAR_BALANCA                  NUMBER(1),
    PESO_MORTO                     NUMBER(1),
    FUNRURAL_LIVRE                 NUMBER(1),
    OBSERVACAO                     VARCHAR2(2000),
    OBSERVACAO_RECEBIMENTO         VARCHAR2(2000),
    ALIQUOTA_ICMS                  NUMBER,
    REDUCAO_ICMS                   NUMBER,
    VALOR_ICMS                     NUMBER,
    VALOR_FUNRURAL                 NUMBER,
    ALIQUOTA_FUNRURAL              NUMBER,
    PORCENTAGEM_COMISSAO           NUMBER,
    VALOR_COMISSAO                 NUMBER,
    KM_FRETE                       NUMBER,
    VALOR_TOTAL_FRETE              NUMBER,
    TOTAL_PAUTA                    NUMBER,
    CABECA                         NUMBER,
    VALOR_TOTAL                    NUMBER,
    COMPRA_TRANSFERENCIA           NUMBER(1),
    CODIGO_INDICE                  NUMBER(5),
    TIPO_FRETE                     VARCHAR2(1),
    TIPO_ABATE                     VARCHAR2(1),
    PARTICIPA_PROGRAMA_BONUS       NUMBER(1),
    RASTREADO                      NUMBER(1),
    DESCONSIDERA_DESPESA_ACESSORIA NUMBER(1),
    NUMERO_MONITORAMENTO_TAC       VARCHAR2(60),
    NUMERO_MONIT_TAC_RECEB         VARCHAR2(60),
    PRIORIDADE_SOLICITACAO         NUMBER(1),
    ID_PRECO_ORIGINACAO            NUMBER(10),
    IMPRIMIR_ETIQUETA_COURO        NUMBER(1),
    DIAS_PRAZO_NEGOCIADO           NUMBER(5),
    NEGOCIACAO_MERCADO_FUTURO      NUMBER(1),
    SITUACAO_NEGOCIACAO_M_FUTURO   VARCHAR2(1),
    RESPOSTA_NEGOCIACAO_M_FUTURO   DATE,
    JUSTIFICA_RECUSA_NEGOCIACAO    VARCHAR2(2000),
    PDF_ACEITE_NEGOCIACAO_M_FUTURO BLOB,
    ID_CONTRATO_MP                 NUMBER(10),
    PESO_APLICADO_CONTRATO         NUMBER,
    VALOR_BASE_MACHO               NUMBER,
    PERCENTUAL_ACRESCIMO_FUNRURAL  NUMBER,
    AJUSTE_MACHO_PRAZO             NUMBER,
    TIPO_AJUSTE_MACHO_PRAZO        VARCHAR2(1),
    MEDIA_INDICADORES              NUMBER,
    PESO_APLICADO_INDICADORES      NUMBER,
    MEDIA_HEDGE                    NUMBER,
    VALOR_FAT_BASE                 NUMBER,
    VALOR_FAT_ACERTO               NUMBER,
    CAMPO_RESOURCE                 NUMBER(5),
    NUMERO_DESCRICAO_OC            VARCHAR2(500),
    -- The order's live-weight figures (origin weight, negotiated and real yield, plant-scale net weight, the
    -- transport shrink and the shortfall or surplus per head, the lot's profit or loss and the cost change)
    -- and the text of its futures-negotiation situation.
    PESO_ORIGEM                    NUMBER,
    RENDIMENTO_NEGOCIADO           NUMBER,
    RENDIMENTO_REAL                NUMBER,
    PESO_LIQUIDO_BALANCAO          NUMBER,
    QUEBRA_PESO_VIAGEM_CB          NUMBER,
    QUEBRA_SOBRA_CB                NUMBER,
    PREJUIZO_LUCRO_LOTE            NUMBER,
    AUMENTO_DIMINUICAO_CUSTO       NUMBER,
    DESCR_SIT_NEGOCIACAO_M_FUTURO  VARCHAR2(60),
    OBSERVACAO_TRANSPORTE          VARCHAR2(2000)
);

-- The items of a cattle purchase order: species, breed, head count, mean weight and price per arroba.
CREATE TABLE KORVA_PEC.ITEM_ORDEM_COMPRA_GADO (
    ID_ITEM_ORDEM_COMPRA_GADO NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO      NUMBER(12) NOT NULL,
    ID_ESPECIE_GADO           NUMBER(10),
    ID_RACA                   NUMBER(10),
    QUANTIDADE                NUMBER,
    PESO_MEDIO                NUMBER,
    VALOR_ARROBA              NUMBER,
    VALOR_PAUTA               NUMBER,
    OBSERVACAO                VARCHAR2(500),
    FORMA_PAGAMENTO           VARCHAR2(2),
    SITUACAO                  VARCHAR2(2),
    ALIQUOTA_COMISSAO         NUMBER,
    JUSTIFICATIVA             VARCHAR2(2000),
    USUARIO_CRIACAO           VARCHAR2(30),
    DATA_CRIACAO              DATE,
    DE_CLASSIFICACAO          NUMBER(10),
    PARA_CLASSIFICACAO        NUMBER(10)
);

-- The payment forms of a purchase order: date, share and title species.
CREATE TABLE KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (
    ID_FORMA_PAGAMEN_ORDEM_COMPRA NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO          NUMBER(12) NOT NULL,
    CODIGO_FORMA_PAGAMENTO        NUMBER(10),
    DATA                          DATE,
    PORCENTAGEM                   NUMBER,
    SEQUENCIAL_ESPECIE_TITULO     NUMBER(10),
    FORMA_PAGAMENTO               VARCHAR2(2),
    VALOR_PARCELA                 NUMBER,
    CAIXA_DISPONIVEL              NUMBER,
    DIAS                          NUMBER(5)
);

-- Advances paid on a purchase order: payee, value, kind and the title that paid them.
CREATE TABLE KORVA_PEC.ADIANTAMENTO_COMPRA_GADO (
    ID_ADIANTAMENTO_COMPRA_GADO NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO        NUMBER(12) NOT NULL,
    DATA_PAGAMENTO              DATE,
    VALOR                       NUMBER,
    TIPO                        VARCHAR2(20),
    FAVORECIDO                  VARCHAR2(150),
    CNPJ_CPF_FAVORECIDO         VARCHAR2(20),
    TIPO_PESSOA_FAVORECIDO      VARCHAR2(1),
    CODIGO_BANCO                NUMBER(5),
    AGENCIA                     VARCHAR2(10),
    DIGITO_AGENCIA              VARCHAR2(2),
    CONTA_CORRENTE              VARCHAR2(20),
    DIGITO_CONTA_CORRENTE       VARCHAR2(2),
    TIPO_CONTA                  NUMBER(1),
    TIPO_CHAVE                  VARCHAR2(2),
    CHAVE_PIX                   VARCHAR2(100),
    DEDUZ_ACERTO_FINAL          NUMBER(1),
    SEQUENCIAL_ESPECIE_TITULO   NUMBER(10),
    CODIGO_EMPENHO              NUMBER(10),
    CODIGO_EMPRESA_LOCAL        NUMBER(5),
    SEQUENCIAL_TITULO_PAGAR     NUMBER(12)
);

-- Payee accounts linked to an order for its settlement.
CREATE TABLE KORVA_PEC.ACERTO_CONTA_BANCARIA (
    ID_ACERTO_CONTA_BANCARIA   NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO       NUMBER(12) NOT NULL,
    ID_CONTA_CORRENTE_ENTIDADE NUMBER(12)
);

-- Cattle receptions of an order and the signature conference of their documents.
CREATE TABLE KORVA_PEC.RECEBIMENTO_GADO (
    ID_RECEBIMENTO_GADO      NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO     NUMBER(12) NOT NULL,
    DATA_RECEBIMENTO         DATE,
    PECUARISTA_PRINCIPAL     NUMBER(1),
    ID_ENTIDADE_PROPRIETARIO NUMBER(10),
    ID_PROPRIEDADE_RURAL     NUMBER(10),
    QUANTIDADE               NUMBER,
    CODIGO_TRANSPORTADORA    NUMBER(10)
);

-- Whether the documents of a cattle receipt were accepted at signature.
CREATE TABLE KORVA_PEC.RECEBIMENTO_GADO_ASSINATURA (
    ID_RECEBIMENTO_GADO_ASSINATURA NUMBER(12) PRIMARY KEY,
    ID_RECEBIMENTO_GADO            NUMBER(12) NOT NULL,
    DOCUMENTACAO_ACEITA            NUMBER(1)
);

-- Producer notes of an order.
CREATE TABLE KORVA_PEC.NOTA_FISCAL_PRODUTOR (
    ID_NOTA_FISCAL_PRODUTOR     NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO        NUMBER(12) NOT NULL,
    ID_PROPRIEDADE_RURAL        NUMBER(10),
    ID_ENTIDADE                 NUMBER(10),
    NUMERO_NOTA                 NUMBER(10),
    ID_ESPECIE                  NUMBER(10),
    NUMERO                      NUMBER(10),
    DATA_EMISSAO                DATE,
    VALOR_TOTAL                 NUMBER,
    ALIQUOTA_ICMS               NUMBER,
    -- Producer notes: what the settlement reads of them.
    NUMERO_NOTA_FISCAL_PRODUTOR VARCHAR2(20),
    SERIE                       VARCHAR2(5),
    ESPECIE                     VARCHAR2(5),
    ID_ACERTO                   NUMBER(10),
    BASE_CALCULO_ICMS           NUMBER(15,2),
    VALOR_ICMS                  NUMBER(15,2),
    VALOR_ICMS_FRETE_REC_ORIGEM NUMBER(15,2),
    -- Access key and document model of a producer note.
    CHAVE_ACESSO                VARCHAR2(44),
    MODELO_DOCUMENTO_FISCAL     NUMBER(2),
    COMPLEMENTO                 NUMBER(1),
    DATA_ENTRADA                DATE
);

-- Weighings of the cattle received for an order (one per truck: the order's trips).
CREATE TABLE KORVA_PEC.PESAGEM_GADO (
    ID_PESAGEM_GADO      NUMBER(10) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO NUMBER(10) NOT NULL,
    PLACA_CAMINHAO       VARCHAR2(10),
    UF_PLACA             VARCHAR2(2),
    PESO_LIQUIDO         NUMBER,
    PESO_BRUTO           NUMBER
);

-- Transport planning of an order.
CREATE TABLE KORVA_PEC.TRANSPORTE_ANIMAL (
    ID_TRANSPORTE_ANIMAL NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO NUMBER(12) NOT NULL,
    DATA_ENCERRAMENTO    DATE
);

-- Modification requests of an approved order.
CREATE TABLE KORVA_PEC.MODIFICA_OC (
    ID_MODIFICA_OC       NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO NUMBER(12) NOT NULL,
    DATA                 DATE,
    USUARIO              VARCHAR2(30),
    SITUACAO             VARCHAR2(2),
    SITUACAO_ANTERIOR    VARCHAR2(2)
);

-- The item values of a requested change of a purchase order.
CREATE TABLE KORVA_PEC.MODIFICA_OC_ITEM (
    ID_MODIFICA_OC_ITEM       NUMBER(12) PRIMARY KEY,
    ID_MODIFICA_OC            NUMBER(12),
    ID_ORDEM_COMPRA_GADO      NUMBER(12) NOT NULL,
    ID_ITEM_ORDEM_COMPRA_GADO NUMBER(12),
    QUANTIDADE                NUMBER,
    PESO_MEDIO                NUMBER,
    VALOR_ARROBA              NUMBER
);

-- The term in days of a requested change of a purchase order.
CREATE TABLE KORVA_PEC.MODIFICA_OC_PRAZO (
    ID_MODIFICA_OC_PRAZO NUMBER(12) PRIMARY KEY,
    ID_MODIFICA_OC       NUMBER(12),
    ID_ORDEM_COMPRA_GADO NUMBER(12) NOT NULL,
    DIAS_PRAZO_NEGOCIADO NUMBER(5)
);

-- Slaughter lots (what the order's checks read of them) and settlements linked to lots.
CREATE TABLE KORVA_PEC.LOTE_ABATE (
    ID_LOTE_ABATE         NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO  NUMBER(12) NOT NULL,
    NUMERO_LOTE           NUMBER(10),
    SEQUENCIA             NUMBER(5),
    ORIGEM                VARCHAR2(1),
    QUANTIDADE_PREVISTA   NUMBER,
    DATA_INICIO           DATE,
    DATA_FECHAMENTO       DATE,
    DATA_ENCERRAMENTO     DATE,
    USUARIO_ENCERRAMENTO  VARCHAR2(30),
    DATA_LIBERACAO_FAT    DATE,
    DATA                  DATE,
    DATA_FIM              DATE,
    DATA_LIBERACAO_FAT_WF DATE,
    USUARIO_LIBERACAO_FAT VARCHAR2(30),
    OBSERVACOES_ACERTO    VARCHAR2(2000),
    HABILITADO_UE         NUMBER(1),
    SITUACAO              VARCHAR2(1),
    SITUACAO_LOTE         VARCHAR2(1),
    ID_PECUARISTA         NUMBER(10),
    ID_PROPRIEDADE_RURAL  NUMBER(10),
    PESO_FAZENDA          NUMBER,
    RENDIMENTO_NEGOCIADO  NUMBER,
    -- Early-slaughter incentive of a lot: its value, whether the lot is an early-slaughter one and whether a
    -- settlement used the incentive already.
    VALOR_INCENTIVO       NUMBER,
    EH_NOVILHO_PRECOCE    NUMBER(1),
    INCENTIVO_UTILIZADO   NUMBER(1),
    -- 1 when the lot took the whole entry of its cattle, 0 for a partial entry; empty counts as integral.
    INTEGRAL              NUMBER(1),
    -- Lots: dead counts, observations, the plant-scale weights and the lot's weight discount (kg).
    QTDE_MORTOS_VIAGEM    NUMBER,
    QTDE_MORTOS_SEQUESTRO NUMBER,
    OBSERVACOES           VARCHAR2(2000),
    PESO_BALANCAO_BRUTO   NUMBER,
    PESO_BALANCAO_LIQUIDO NUMBER,
    DESCONTO_QUILOS       NUMBER,
    QTDE_GRAXA_BOI        NUMBER(10),
    QTDE_GRAXA_VACA       NUMBER(10)
);

-- Prices and weights of a slaughter lot per class (net weight as the settlement takes it).
CREATE TABLE KORVA_PEC.LOTE_ABATE_PRECO (
    ID_LOTE_ABATE_PRECO            NUMBER(12) PRIMARY KEY,
    ID_LOTE_ABATE                  NUMBER(12) NOT NULL,
    ID_ESPECIE_GADO                NUMBER(10),
    QUANTIDADE                     NUMBER,
    QUANTIDADE_ACERTO              NUMBER,
    PESO                           NUMBER,
    DESCONTO_PESO                  NUMBER,
    DESCONTO                       NUMBER,
    PERCENTUAL_APROVEITAMENTO      NUMBER,
    PESO_LIQUIDO                   NUMBER,
    VALOR_UNITARIO                 NUMBER,
    TIPO_PESO                      VARCHAR2(1),
    ID_CLASSIFICACAO_PESAGEM       NUMBER(10),
    ID_TIPIFICACAO_GADO            NUMBER(10),
    ID_QUALIDADE_CARCACA           NUMBER(10),
    ID_ESPECIE_GADO_NOTA           NUMBER(10),
    ESPECIE_PAUTA                  NUMBER(10),
    RASTREADO                      VARCHAR2(1),
    VALOR_UNITARIO_ORIGINAL        NUMBER,
    VALOR_BONUS                    NUMBER,
    TIPO_BONUS                     VARCHAR2(1),
    VALOR_DESCONTO_FUNRURAL        NUMBER,
    JUSTIFICATIVA_ALTERACAO_VALOR  VARCHAR2(2000),
    SITUACAO_APROVACAO             VARCHAR2(1),
    ID_LOTE_ABATE_PRECO_CONDENACAO NUMBER(12),
    VALOR_BONUS_DESCONTO           NUMBER,
    TIPO_VALOR                     VARCHAR2(1),
    ACRESCIMO_HABILITACAO          NUMBER,
    TP_ACRESCIMO_HABILITACAO       VARCHAR2(1),
    -- The age range of a lot's price line, for companies that settle by the animals' age.
    ID_IDADE_GADO                  NUMBER(10),
    ID_MOTIVO_RECLASSIFICACAO      NUMBER(10)
);

-- Settlements of a cattle purchase order, one per rancher and property: values, taxes, state and closing.
CREATE TABLE KORVA_PEC.ACERTO (
    ID_ACERTO                    NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO         NUMBER(12),
    ENCERRADO                    NUMBER(1),
    CANCELADO                    NUMBER(1),
    VALOR_ADIANTAMENTO           NUMBER,
    ALIQUOTA_FUNRURAL            NUMBER,
    VALOR_ICMS_ORIGEM            NUMBER,
    VALOR_FUNRURAL               NUMBER,
    VALOR_DESCONTO               NUMBER,
    VALOR_DESPESAS               NUMBER,
    -- Settlement (one row per rancher and property of a purchase order).
    DATA                         DATE,
    DATA_ENTRADA                 DATE,
    USUARIO                      VARCHAR2(30),
    ID_PROPRIEDADE_RURAL         NUMBER(10),
    SEQUENCIAL_NOTA_ENTRADA      NUMBER(10),
    SEQUENCIAL_NOTA_COMPLEMENTO  NUMBER(10),
    VALOR_BRUTO                  NUMBER(15,2),
    ICMS_ORIGEM                  NUMBER(15,2),
    ICMS_ORIGEM_FRETE            NUMBER(15,2),
    VALOR_LIQUIDO                NUMBER(15,2),
    SITUACAO_ACERTO              VARCHAR2(1),
    DATA_ICMS                    DATE,
    CIDADE_ICMS                  VARCHAR2(60),
    ESPECIE_ICMS                 VARCHAR2(10),
    DOCUMENTO_ICMS               VARCHAR2(4000),
    SERIE_ICMS                   VARCHAR2(10),
    ADIANTAMENTO_COMPRA          NUMBER(15,2),
    ACERTO_PESSOA_JURIDICA       NUMBER(1) DEFAULT 0,
    VALOR_BONUS_FIDELIDADE       NUMBER(15,2),
    VALOR_BONUS_QUALIDADE        NUMBER(15,2),
    BONUS_FIDELIDADE             NUMBER(15,2),
    BONUS_QUALIDADE              NUMBER(15,2),
    ID_NOTA_FISCAL_PRODUTOR      NUMBER(10),
    NOTA_FISCAL_PRODUTOR         VARCHAR2(400),
    SUBTOTALIZA                  NUMBER(1),
    SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10),
    VALOR_INCENTIVO              NUMBER(15,2),
    ALIQUOTA_FUNDEPEC            NUMBER(15,4),
    VALOR_FUNDEPEC               NUMBER(15,2),
    VALOR_FUNDESA                NUMBER(15,2),
    VALOR_FUNDEINFRA             NUMBER(15,2),
    ALIQUOTA_FUNDEINFRA          NUMBER(15,4),
    DEVOLUCAO_FINANCEIRA         VARCHAR2(2),
    VALOR_RESSARCIMENTO          NUMBER(15,2),
    ESTORNADO                    NUMBER(1) DEFAULT 0,
    SEQ_NOTA_SAIDA_DEVOLUCAO     NUMBER(10),
    SEQ_NOTA_ENTRADA_DEVOLUCAO   NUMBER(10),
    CODIGO_EMPRESA               NUMBER(5),
    CODIGO_ENTIDADE              NUMBER(10),
    PROPRIETARIO                 VARCHAR2(150),
    SITUACAO                     VARCHAR2(1)
);

-- The slaughter lots a settlement pays for.
CREATE TABLE KORVA_PEC.ACERTO_LOTE (
    ID_ACERTO      NUMBER(12) NOT NULL,
    ID_LOTE_ABATE  NUMBER(12) NOT NULL,
    ID_ACERTO_LOTE NUMBER(10)
);

-- Carcass weighings of a slaughter lot: the half-carcass weights, typification, quality and release.
CREATE TABLE KORVA_PEC.CARCACA_PESAGEM (
    ID_CARCACA_PESAGEM       NUMBER(12) PRIMARY KEY,
    ID_LOTE_ABATE            NUMBER(12),
    PESO1                    NUMBER,
    PESO2                    NUMBER,
    LIBERADO_ENTRADA         NUMBER(1),
    ID_CLASSIFICACAO_PESAGEM NUMBER(10),
    ID_TIPIFICACAO_GADO      NUMBER(10),
    ID_QUALIDADE_CARCACA     NUMBER(10),
    ID_ESPECIE_GADO          NUMBER(10),
    -- Weighings: numbers of the two halves, origin ('M' written by the generation window), reclassified flag,
    -- typification and quality of half B when it is classified on its own, weight-discount percentage.
    CARCACA1                 NUMBER(10),
    CARCACA2                 NUMBER(10),
    ORIGEM                   VARCHAR2(1),
    MODIFICADO               NUMBER(1) DEFAULT 0,
    ID_TIPIFICACAO_GADO_B    NUMBER(10),
    ID_QUALIDADE_CARCACA_B   NUMBER(10),
    PERCENTUAL_DESCONTO_PESO NUMBER DEFAULT 0
);

-- Slaughter records of a lot: sequence, species, sex, age and the carcass weighed.
CREATE TABLE KORVA_PEC.REGISTRO_ABATE (
    ID_REGISTRO_ABATE  NUMBER(12) PRIMARY KEY,
    ID_LOTE_ABATE      NUMBER(12),
    -- Slaughter register: one row per slaughtered animal, mirroring the classification of its weighing.
    ID_CARCACA_PESAGEM NUMBER(12),
    SEQUENCIA_ABATE    NUMBER(10),
    ID_ESPECIE         NUMBER(10),
    SEXO               VARCHAR2(1),
    ID_IDADE_GADO      NUMBER(10),
    ID_QUALIDADE       NUMBER(10),
    ID_QUALIDADE_B     NUMBER(10),
    ID_TIPIFICACAO     NUMBER(10),
    ID_TIPIFICACAO_B   NUMBER(10),
    CAMARA             VARCHAR2(100),
    NUMERO_DENTES      NUMBER(2)
);

-- Slaughter forecast of a production line per day: 'P' open, 'F' closed.
CREATE TABLE KORVA_PEC.ESCALA_ORDEM_COMPRA (
    ID_LINHA_PRODUCAO NUMBER(10) NOT NULL,
    DATA_ABATE        DATE NOT NULL,
    SITUACAO          VARCHAR2(1),
    DATA_SITUACAO     DATE,
    USUARIO           VARCHAR2(30),
    PRIMARY KEY (ID_LINHA_PRODUCAO, DATA_ABATE)
);

-- Farm-monitoring requests of an order (the verdict the calendar shows).
CREATE TABLE KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO (
    ID_ORDEM_COMPRA_MONITORAMENTO NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO          NUMBER(12) NOT NULL,
    ID_PROPRIEDADE_RURAL          NUMBER(10),
    ID_MONITORAMENTO              VARCHAR2(60),
    STATUS_MONITORAMENTO          VARCHAR2(1),
    DATA_SOLICITACAO              DATE,
    STATUS_SOLICITACAO            VARCHAR2(1),
    PARECER                       VARCHAR2(4000),
    ID_SOLICITACAO                VARCHAR2(60),
    DATA_CONCLUSAO                DATE,
    USUARIO_SOLICITACAO           VARCHAR2(30),
    MENSAGEM                      VARCHAR2(4000),
    BIOMA                         VARCHAR2(200),
    LINK_PDF_RESULTADO            VARCHAR2(1000),
    -- The farm as the service analysed it, kept with the request that brought it.
    LATITUDE                      VARCHAR2(60),
    LONGITUDE                     VARCHAR2(60),
    COORDENADAS_ALTERADAS         VARCHAR2(60),
    TIPO_MONITORAMENTO            VARCHAR2(200),
    DATA_MONITORAMENTO            DATE,
    ANOTACOES                     VARCHAR2(4000),
    STATUS                        VARCHAR2(200),
    LATITUDE_DECIMAL              VARCHAR2(60),
    LONGITUDE_DECIMAL             VARCHAR2(60),
    ID_SMBA                       VARCHAR2(60),
    COMERCIALIZACAO               VARCHAR2(60),
    DATA_CADASTRO_PARTIDA         DATE,
    USUARIO_ALTERACAO_PERTIDA     VARCHAR2(200),
    BLOCKCHAINHASH                VARCHAR2(200),
    ANALISE_CARTOGRAFICA_COMPL    VARCHAR2(4000),
    ANALISE_CARTOGRAFICA_PARECER  VARCHAR2(4000)
);

-- Order discount tables copied per species (kept in step with the items).
CREATE TABLE KORVA_PEC.TABELA_DESCONTO (
    ID_TABELA_DESCONTO       NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA           NUMBER(5),
    ID_CLASSIFICACAO_PESAGEM NUMBER(10),
    PERCENTUAL_DESCONTO      NUMBER,
    -- A discount-table row negotiates one class, typification and quality of carcass.
    ID_TIPIFICACAO_GADO      NUMBER(10),
    ID_QUALIDADE_CARCACA     NUMBER(10)
);

-- The discount tables applied to a purchase order, with their percentage.
CREATE TABLE KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO (
    ID_ORDEM_COMPRA_TABELA_DESCONTO NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO            NUMBER(12) NOT NULL,
    ID_TABELA_DESCONTO              NUMBER(10) NOT NULL,
    PERCENTUAL_DESCONTO             NUMBER,
    DATA_CRIACAO                    DATE,
    USUARIO_CRIACAO                 VARCHAR2(30),
    -- The order's copy of the discount table: its change stamp (the company table's typification and quality
    -- columns come with the order module's lot page).
    DATA_ALTERACAO                  DATE,
    USUARIO_ALTERACAO               VARCHAR2(30)
);

-- Amount per head added for one species on one day to the net price-list value.
CREATE TABLE KORVA_PEC.ACRESCIMO_PAUTA (
    ID_ACRESCIMO_PAUTA NUMBER(12) PRIMARY KEY,
    ID_ESPECIE_GADO    NUMBER(10),
    DATA               DATE,
    VALOR_ACRESCIMO    NUMBER
);

-- Why a settlement was closed while open advances of the rancher were left out of it.
CREATE TABLE KORVA_PEC.LOG_ADIANTAMENTO (
    ID_LOG_ADIANTAMENTO NUMBER(12) PRIMARY KEY,
    ID_ACERTO           NUMBER(12) NOT NULL,
    JUSTIFICATIVA       VARCHAR2(400),
    USUARIO             VARCHAR2(30),
    DATA                DATE
);

-- One weighing of a product put into the deboning of a production order (KORVA_PCP.TABELA_PCP).
CREATE TABLE KORVA_PEC.PESAGEM_DESOSSA (
    ID_PESAGEM_DESOSSA NUMBER(12) PRIMARY KEY,
    ID_TABELA_PCP      NUMBER(12),
    SEQUENCIAL_PRODUTO NUMBER(10),
    PESO               NUMBER,
    -- Deboning: the weighing of a production lot consumed the lot entry ID_LOTE_ENTRADA (a quarter of the
    -- slaughter record, or the output of an earlier deboning when there is no slaughter record).
    DATA_MOVIMENTO     DATE,
    ID_LOTE_ENTRADA    NUMBER(12),
    ID_REGISTRO_ABATE  NUMBER(12)
);

-- KORVA_PEC: the ICMS collection guides of a cattle purchase order, read by the e-document console
-- before a cancellation.
CREATE TABLE KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (
    ID_ORDEM_COMPRA_GADO     NUMBER(10) NOT NULL,
    NUMERO_GUIA              VARCHAR2(30),
    -- The order's ICMS collection guides as the order's page lists them (the note the guide pays, its key and
    -- amounts).
    SEQUENCIAL_NOTA_ENTRADA  NUMBER(12),
    CODIGO_NATUREZA_OPERACAO NUMBER(6,1),
    CHAVE_GUIA               VARCHAR2(60),
    VALOR_PAGAMENTO          NUMBER,
    FRETE                    NUMBER,
    ICMS_PAUTA               NUMBER,
    TAXA                     NUMBER,
    APROVEITAMENTO           NUMBER
);

-- The early-slaughter incentive map a settlement was entered on (one per settlement).
CREATE TABLE KORVA_PEC.ACERTO_INCENTIVO_PRECOCE (
    ID_ACERTO   NUMBER(10) PRIMARY KEY,
    NUMERO_MAPA VARCHAR2(30)
);

-- Price release of one price line above its quota.
CREATE TABLE KORVA_PEC.LOTE_ABATE_PRECO_LIBERADO (
    ID_LOTE_ABATE_PRECO_LIBERADO NUMBER(12) PRIMARY KEY,
    ID_LOTE_ABATE_PRECO          NUMBER(12) NOT NULL,
    PRECO_LIBERADO               NUMBER,
    USUARIO                      VARCHAR2(30),
    DATA                         DATE
);

-- Pens of a lot, each holding one reception item.
CREATE TABLE KORVA_PEC.LOTE_ABATE_CURRAL (
    ID_LOTE_ABATE_CURRAL     NUMBER(12) PRIMARY KEY,
    ID_LOTE_ABATE            NUMBER(12),
    ID_ITEM_RECEBIMENTO_GADO NUMBER(12),
    NUMERO_CURRAL            VARCHAR2(20),
    -- Pens: heads and animals found dead at reception.
    QUANTIDADE               NUMBER,
    QUANTIDADE_MORTO         NUMBER,
    QUANTIDADE_EMERGENCIA    NUMBER(10)
);

-- The head count received per species and property in a cattle receipt.
CREATE TABLE KORVA_PEC.ITEM_RECEBIMENTO_GADO (
    ID_ITEM_RECEBIMENTO_GADO NUMBER(12) PRIMARY KEY,
    ID_RECEBIMENTO_GADO      NUMBER(12),
    ID_ESPECIE_GADO          NUMBER(10),
    ID_PROPRIEDADE_RURAL     NUMBER(10),
    QUANTIDADE               NUMBER
);

-- Carcass typifications: discount, rendering, condemnation and acronym.
CREATE TABLE KORVA_PEC.TIPIFICACAO_GADO (
    ID_TIPIFICACAO_GADO NUMBER(10) PRIMARY KEY,
    DESCRICAO           VARCHAR2(60),
    DESCONTO            NUMBER,
    GRAXARIA            NUMBER(1) DEFAULT 0,
    -- Typifications: printed code, condemnation flag (with DESCONTO > 0 a discounting condemnation), active.
    SIGLA               VARCHAR2(10),
    CONDENACAO          NUMBER(1) DEFAULT 0,
    ATIVO               NUMBER(1) DEFAULT 1
);

-- Carcass qualities.
CREATE TABLE KORVA_PEC.QUALIDADE_CARCACA (
    ID_QUALIDADE_CARCACA NUMBER(10) PRIMARY KEY,
    DESCRICAO            VARCHAR2(60)
);

-- Bonus programme: loyalty per rancher, European Union, weight, finishing and age per lot.
CREATE TABLE KORVA_PEC.BONUS_PECUARISTA (
    ID_BONUS_PECUARISTA  NUMBER(12) PRIMARY KEY,
    ID_PECUARISTA        NUMBER(10),
    BONUS_FIDELIDADE     NUMBER,
    -- Loyalty bonus of a purchase order and its lot rows.
    ID_ORDEM_COMPRA_GADO NUMBER(10),
    JUSTIFICATIVA        VARCHAR2(1024)
);

-- The rancher's bonuses on a slaughter lot (EU, weight, finish, age) under a bonus programme.
CREATE TABLE KORVA_PEC.BONUS_PECUARISTA_LOTE (
    ID_BONUS_PECUARISTA_LOTE NUMBER(12) PRIMARY KEY,
    ID_LOTE_ABATE            NUMBER(12),
    BONUS_UE                 NUMBER,
    BONUS_PESO               NUMBER,
    BONUS_ACABAMENTO         NUMBER,
    BONUS_IDADE              NUMBER,
    ID_BONUS_PECUARISTA      NUMBER(12),
    JUSTIFICATIVA            VARCHAR2(1024),
    BONUS_PESO_OLD           NUMBER,
    BONUS_ACABAMENTO_OLD     NUMBER,
    BONUS_IDADE_OLD          NUMBER,
    BONUS_UE_OLD             NUMBER,
    USUARIO_ALTERACAO        VARCHAR2(30),
    DATA_ALTERACAO           DATE
);

-- The items of a rural producer's note: lot, species, head count and value.
CREATE TABLE KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR (
    ID_ITEM_NOTA_FISCAL_PRODUTOR NUMBER(12) PRIMARY KEY,
    ID_NOTA_FISCAL_PRODUTOR      NUMBER(12),
    ID_LOTE_ABATE                NUMBER(12),
    NUMERO_NOTA                  VARCHAR2(20),
    ID_ESPECIE_GADO              NUMBER(10),
    QUANTIDADE                   NUMBER(15,3),
    VALOR_TOTAL                  NUMBER(15,2),
    BASE_CALCULO_ICMS            NUMBER(15,2),
    VALOR_ICMS                   NUMBER(15,2),
    VALOR                        NUMBER
);

-- Occurrences of a slaughter record and the kilos they discount.
CREATE TABLE KORVA_PEC.REGISTRO_ABATE_OCORRENCIA (
    ID_REGISTRO_ABATE_OCORRENCIA NUMBER(12) PRIMARY KEY,
    ID_REGISTRO_ABATE            NUMBER(12),
    DESCONTO_QUILOS              NUMBER,
    ID_OCORRENCIA_ABATE          NUMBER(10)
);

-- Raw-material contracts, their price indices and the indicator values.
CREATE TABLE KORVA_PEC.REGIAO_COMPRA_MATERIA_PRIMA (
    ID_REGIAO_COMPRA_MATERIA_PRIMA NUMBER(10) PRIMARY KEY,
    DESCRICAO                      VARCHAR2(60),
    UF                             VARCHAR2(2)
);

-- Cattle price indices that raw-material contracts follow.
CREATE TABLE KORVA_PEC.INDICE_PRECO_MP (
    ID_INDICE_PRECO_MP NUMBER(10) PRIMARY KEY,
    DESCRICAO          VARCHAR2(60)
);

-- The daily values of a price index per purchase region and state, for males and females.
CREATE TABLE KORVA_PEC.INDICE_PRECO_MP_MOVIMENTO (
    ID_INDICE_PRECO_MP_MOVIMENTO   NUMBER(12) PRIMARY KEY,
    ID_INDICE_PRECO_MP             NUMBER(10),
    ID_REGIAO_COMPRA_MATERIA_PRIMA NUMBER(10),
    UF                             VARCHAR2(2),
    DATA_INDICADOR                 DATE,
    VALOR_MACHO                    NUMBER,
    VALOR_FEMEA                    NUMBER
);

-- Raw-material contracts of a property: validity, the days of indicators averaged and price adjustments.
CREATE TABLE KORVA_PEC.CONTRATO_MP (
    ID_CONTRATO_MP                NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA                NUMBER(5),
    ID_PROPRIEDADE_RURAL          NUMBER(10),
    DATA_VIGENCIA_INICIAL         DATE,
    DATA_VIGENCIA_FINAL           DATE,
    DIAS_MEDIA_INDICADORES        NUMBER(5),
    AJUSTE_PRECO_MACHO_APRAZO     NUMBER,
    TP_AJUSTE_PRECO_MACHO_APRAZO  VARCHAR2(1),
    ACRESCIMO_PERCENTUAL_FUNRURAL NUMBER,
    -- Raw-material contracts: only approved ones ('A') apply to purchase orders, and a contract covers every
    -- property listed for it here.
    SITUACAO_APROVACAO            VARCHAR2(1)
);

-- The price indices a raw-material contract follows.
CREATE TABLE KORVA_PEC.CONTRATO_MP_INDICE_PRECO_MP (
    ID_CONTRATO_MP     NUMBER(10),
    ID_INDICE_PRECO_MP NUMBER(10)
);

-- The index values a purchase order was priced on.
CREATE TABLE KORVA_PEC.ORDEM_COMPRA_GADO_INDICADOR (
    ID_ORDEM_COMPRA_GADO_INDICADOR NUMBER(12) PRIMARY KEY,
    ID_INDICE_PRECO_MP_MOVIMENTO   NUMBER(12),
    DATA_INDICADOR                 DATE,
    ID_REGIAO_COMPRA_MATERIA_PRIMA NUMBER(10),
    UF                             VARCHAR2(2),
    VALOR_MACHO                    NUMBER,
    VALOR_FEMEA                    NUMBER,
    ID_ORDEM_COMPRA_GADO           NUMBER(12)
);

-- Hedge contracts, their negotiations and the weight applied to orders (arrobas).
CREATE TABLE KORVA_PEC.CONTRATO_HEDGE (
    ID_CONTRATO_HEDGE NUMBER(10) PRIMARY KEY,
    CODIGO_HEDGE      VARCHAR2(30),
    ID_PECUARISTA     NUMBER(10),
    SITUACAO          VARCHAR2(1)
);

-- Hedge contracts negotiated: lock date, price per arroba and the arrobas per contract.
CREATE TABLE KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO (
    ID_CONTRATO_HEDGE_NEGOCIADO NUMBER(12) PRIMARY KEY,
    ID_CONTRATO_HEDGE           NUMBER(10),
    OBSERVACAO                  VARCHAR2(200),
    DATA_TRAVA                  DATE,
    VALOR_ARROBA                NUMBER,
    VALOR_ARROBA_LIBERADO       NUMBER,
    PESO_ARROBA_POR_CONTRATO    NUMBER,
    QUANTIDADE_CONTRATOS        NUMBER
);

-- The weight of a negotiated hedge contract a purchase order uses.
CREATE TABLE KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC (
    ID_CONTRATO_HEDGE_NEGOCIADO_OC NUMBER(12) PRIMARY KEY,
    ID_CONTRATO_HEDGE_NEGOCIADO    NUMBER(12),
    ID_ORDEM_COMPRA_GADO           NUMBER(12),
    PESO_UTILIZADO                 NUMBER
);

-- Sales contracts linked to an order.
CREATE TABLE KORVA_PEC.ORDEM_COMPRA_GADO_CONTRATO (
    ID_ORDEM_COMPRA_GADO_CONTRATO NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO          NUMBER(12),
    ID_CONTRATO                   NUMBER(12)
);

-- Reasons for changing a weighing's class or a lot price.
CREATE TABLE KORVA_PEC.MOTIVO_RECLASSIFICACAO (
    ID_MOTIVO_RECLASSIFICACAO NUMBER(10) PRIMARY KEY,
    DESCRICAO                 VARCHAR2(100)
);

-- A settlement's note is typed before the database generates its incoming note.
CREATE TABLE KORVA_PEC.ACERTO_NOTA_FISCAL (
    ID_ACERTO               NUMBER(10) NOT NULL,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12),
    -- Notes of a settlement: 'F' the settlement's own incoming note, others the notes linked to it.
    ID_ACERTO_NOTA_FISCAL   NUMBER(10),
    TIPO_NOTA               VARCHAR2(1),
    VALOR                   NUMBER(15,2),
    VALOR_LIQUIDO           NUMBER(15,2),
    -- The settlement's note as its editor types it (the rancher's company note, its complement or the plant's own
    -- note), the species lines of a complement or own note, the producer note's complement flag and entry date, and
    -- the company's default complement category.
    ID_NOTA_FISCAL_PRODUTOR NUMBER(12),
    NUMERO_NOTA             NUMBER(12),
    SERIE                   VARCHAR2(5),
    ESPECIE                 VARCHAR2(5),
    BASE_ICMS               NUMBER(15,2),
    ALIQUOTA_ICMS           NUMBER(5,2),
    DATA_EMISSAO            DATE,
    DATA_ENTRADA            DATE,
    CHAVE_ACESSO            VARCHAR2(44),
    MODELO_DOCUMENTO_FISCAL NUMBER(2),
    CATEGORIA_NOTA_PROPRIA  NUMBER(10),
    CATEGORIA_COMPLEMENTO   NUMBER(10),
    OBSERVACAO_NFE          VARCHAR2(4000)
);

-- The payment forms of a settlement: due date, value, deductions and the payable they make.
CREATE TABLE KORVA_PEC.ACERTO_FORMA_PAGAMENTO (
    ID_ACERTO                   NUMBER(10) NOT NULL,
    CODIGO_FORMA_PAGAMENTO      NUMBER(10),
    DATA_VENCIMENTO             DATE,
    VALOR                       NUMBER,
    VALOR_ABATIMENTO_DEV        NUMBER,
    -- Payment-form lines of a settlement.
    ID_ACERTO_FORMA_PAGAMENTO   NUMBER(10),
    SEQUENCIAL_ESPECIE_TITULO   NUMBER(10),
    DATA                        DATE,
    PERCENTAGEM                 NUMBER(15,4),
    VALOR_OCORRENCIA            NUMBER(15,2),
    VALOR_ADIANTAMENTO          NUMBER(15,2),
    CODIGO_EMPENHO              NUMBER(10),
    SITUACAO_PAGAMENTO          VARCHAR2(1),
    SEQUENCIAL_NOTA_ENTRADA     NUMBER(10),
    SEQUENCIAL_TITULO_PAGAR     NUMBER(10),
    NOTA_OCORRENCIA_COMPLEMENTO NUMBER(1),
    ID_HISTORICO_OCORRENCIA_DEV NUMBER(10),
    ID_ACERTO_NOTA_FISCAL       NUMBER(10),
    FORMA_PAGAMENTO             VARCHAR2(200),
    DADOS_PAGAMENTO             VARCHAR2(400)
);

-- Cattle species as notes name them: unit, group and NCM.
CREATE TABLE KORVA_PEC.ESPECIE (
    ID_ESPECIE    NUMBER(10) PRIMARY KEY,
    DESCRICAO     VARCHAR2(100),
    UNIDADE       VARCHAR2(6),
    GRUPO_ESPECIE VARCHAR2(30),
    NCM           VARCHAR2(10)
);

-- Cattle species lines and description lines of an incoming cattle note.
CREATE TABLE KORVA_PEC.NOTA_ENTRADA_ESPECIE (
    ID_LINHA                NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) NOT NULL,
    ID_ESPECIE              NUMBER(10),
    QUANTIDADE_CABECAS      NUMBER,
    PESO                    NUMBER,
    VALOR_UNITARIO          NUMBER,
    VALOR_TOTAL             NUMBER,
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

-- The description lines of an incoming cattle note.
CREATE TABLE KORVA_PEC.NOTA_ENTRADA_DESCRICAO (
    ID_LINHA                NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12) NOT NULL,
    DESCRICAO               VARCHAR2(200),
    QUANTIDADE              NUMBER,
    PESO                    NUMBER,
    VALOR_UNITARIO          NUMBER,
    VALOR_TOTAL             NUMBER,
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

-- Livestock lines of an outgoing note returning cattle to the supplier.
CREATE TABLE KORVA_PEC.ITEM_DEVOLUCAO_GADO (
    SEQUENCIAL_ITEM       NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_SAIDA NUMBER(12) NOT NULL,
    DESCRICAO             VARCHAR2(200),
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

-- Species groups; a species weighed as one piece has PESAGEM 'U'.
CREATE TABLE KORVA_PEC.GRUPO_ESPECIE (
    ID_GRUPO_ESPECIE        NUMBER(10) PRIMARY KEY,
    DESCRICAO               VARCHAR2(60),
    ID_CLASSIFICACAO_FISCAL NUMBER(10)
);

-- Age classes of the slaughtered animals.
CREATE TABLE KORVA_PEC.IDADE_GADO (
    ID_IDADE_GADO NUMBER(10) PRIMARY KEY,
    CODIGO        VARCHAR2(10),
    DESCRICAO     VARCHAR2(60)
);

-- Quality occurrences of a register row and their types (weight discount per occurrence).
CREATE TABLE KORVA_PEC.OCORRENCIA_ABATE (
    ID_OCORRENCIA_ABATE NUMBER(10) PRIMARY KEY,
    CODIGO              VARCHAR2(10),
    DESCRICAO           VARCHAR2(100),
    DESCONTO_QUILO      NUMBER DEFAULT 0
);

-- Sanitary slaughter of a lot: each row one head of its average weight.
CREATE TABLE KORVA_PEC.ABATE_SANITARIO (
    ID_ABATE_SANITARIO   NUMBER(12) PRIMARY KEY,
    ID_LOTE_ABATE        NUMBER(12) NOT NULL,
    ID_ESPECIE_GADO      NUMBER(10),
    ID_TIPIFICACAO_GADO  NUMBER(10),
    ID_QUALIDADE_CARCACA NUMBER(10),
    PESO_MEDIO           NUMBER
);

-- Animal transit permits of a lot.
CREATE TABLE KORVA_PEC.GTA_LOTE_ABATE (
    ID_GTA_LOTE_ABATE NUMBER(12) PRIMARY KEY,
    ID_LOTE_ABATE     NUMBER(12) NOT NULL,
    NUMERO_GTA        VARCHAR2(20),
    SERIE             VARCHAR2(5)
);

-- Fundesa per head of a company and species.
CREATE TABLE KORVA_PEC.FUNDESA_ESPECIE (
    CODIGO_EMPRESA  NUMBER(5) NOT NULL,
    ID_ESPECIE_GADO NUMBER(10) NOT NULL,
    VALOR_CABECA    NUMBER
);

-- KORVA_PEC: foetus weighings of a slaughter lot (gross and tare per animal by its slaughter sequence);
-- a reversed weighing (ESTORNADO = 1) stays for the record and is left out of the settlement report.
CREATE TABLE KORVA_PEC.PESAGEM_FETO (
    ID_PESAGEM_FETO NUMBER(12) PRIMARY KEY,
    ID_LOTE_ABATE   NUMBER(12) NOT NULL,
    SEQUENCIA_ABATE NUMBER(10),
    PESO_BRUTO      NUMBER(12,3),
    TARA            NUMBER(12,3),
    ESTORNADO       NUMBER(1) DEFAULT 0,
    DATA_PESAGEM    DATE
);

-- The species items of an incoming cattle note with their values and taxes.
CREATE TABLE KORVA_PEC.ITEM_ESPECIE_NOTA (
    ID_ITEM_ESPECIE_NOTA          NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA       NUMBER(12) NOT NULL,
    -- Species items of an incoming cattle note.
    ID_ESPECIE_GADO               NUMBER(10),
    QUANTIDADE                    NUMBER(15,3),
    VALOR_UNITARIO                NUMBER(20,10),
    VALOR_TOTAL                   NUMBER(15,2),
    CODIGO_UNIDADE_MEDIDA         VARCHAR2(6),
    QUANTIDADE_CABECAS            NUMBER(10),
    INCENTIVO_PRECOCE             NUMBER(15,2),
    CODIGO_NATUREZA_OPERACAO      NUMBER(6,1),
    ALIQUOTA_ICMS                 NUMBER(7,4),
    CODIGO_SITUACAO_TRIBUTARIA    VARCHAR2(3),
    SITUACAO_TRIBUTARIA_IPI       VARCHAR2(3),
    SITUACAO_TRIBUTARIA_ICMS      VARCHAR2(3),
    ALIQUOTA_ICMS_NFE             NUMBER,
    VALOR_ICMS_NFE                NUMBER,
    BASE_CALCULO_ICMS             NUMBER,
    REDUCAO_BASE_ICMS             NUMBER,
    MODALIDADE_ICMS               NUMBER,
    ICMS_DIFERIDO                 NUMBER,
    BASE_CALCULO_IPI              NUMBER,
    ALIQUOTA_IPI_NFE              NUMBER,
    VALOR_IPI_NFE                 NUMBER,
    SITUACAO_TRIBUTARIA_PIS       VARCHAR2(3),
    BASE_CALCULO_PIS              NUMBER,
    ALIQUOTA_PERCENTUAL_PIS       NUMBER,
    VALOR_PIS_NFE                 NUMBER,
    SITUACAO_TRIBUTARIA_COFINS    VARCHAR2(3),
    BASE_CALCULO_COFINS           NUMBER,
    ALIQUOTA_PERCENTUAL_COFINS    NUMBER,
    VALOR_COFINS_NFE              NUMBER,
    CODIGO_TIPO_CREDITO_PISCOFINS NUMBER(5),
    CODIGO_BASE_CREDITO_PISCOFINS NUMBER(5),
    CRED_PRESUMIDO_PISCOFINS      NUMBER,
    ID_ITEM_NOTA                  NUMBER,
    BASE_CALCULO_IBS_CBS          NUMBER,
    ALIQUOTA_IBS_UF               NUMBER,
    ALIQUOTA_REDUCAO_IBS_UF       NUMBER,
    ALIQUOTA_EFETIVA_IBS_UF       NUMBER,
    PERC_DIFERIMENTO_IBS_UF       NUMBER,
    VALOR_DIFERIMENTO_IBS_UF      NUMBER,
    VALOR_IBS_UF                  NUMBER,
    VALOR_IBS_UF_DEVOLVIDO        NUMBER,
    ALIQUOTA_IBS_MUN              NUMBER,
    ALIQUOTA_REDUCAO_IBS_MUN      NUMBER,
    ALIQUOTA_EFETIVA_IBS_MUN      NUMBER,
    PERC_DIFERIMENTO_IBS_MUN      NUMBER,
    VALOR_DIFERIMENTO_IBS_MUN     NUMBER,
    VALOR_IBS_MUN                 NUMBER,
    VALOR_IBS_MUN_DEVOLVIDO       NUMBER,
    ALIQUOTA_CBS                  NUMBER,
    ALIQUOTA_REDUCAO_CBS          NUMBER,
    ALIQUOTA_EFETIVA_CBS          NUMBER,
    PERC_DIFERIMENTO_CBS          NUMBER,
    VALOR_DIFERIMENTO_CBS         NUMBER,
    VALOR_CBS                     NUMBER,
    VALOR_CBS_DEVOLVIDO           NUMBER,
    VALOR_IBS                     NUMBER,
    ID_CCLASSTRIB_IBS_CBS         NUMBER,
    LIBERADO_BASE_CALCULO_IBS_CBS NUMBER,
    LIBERADO_DIFERIMENTO_IBS_UF   NUMBER,
    LIBERADO_VALOR_IBS_UF         NUMBER,
    LIBERADO_DIFERIMENTO_IBS_MUN  NUMBER,
    LIBERADO_VALOR_IBS_MUN        NUMBER,
    LIBERADO_DIFERIMENTO_CBS      NUMBER,
    LIBERADO_VALOR_CBS            NUMBER,
    NCM                           VARCHAR2(10),
    CST_IBS_CBS                   VARCHAR2(10),
    CLASSIFICACAO_TRIB_IBSCBS     VARCHAR2(10),
    BASE_CALCULO_ICMS_ST          NUMBER,
    ALIQUOTA_ICMS_ST              NUMBER,
    VALOR_ICMS_ST                 NUMBER,
    -- The government-purchase rates and values of the IBS/CBS group, as on the outgoing items, so a
    -- reversal carries the whole group.
    ALIQUOTA_IBS_UF_GOV           NUMBER,
    VALOR_IBS_UF_GOV              NUMBER,
    ALIQUOTA_IBS_MUN_GOV          NUMBER,
    VALOR_IBS_MUN_GOV             NUMBER,
    ALIQUOTA_CBS_GOV              NUMBER,
    VALOR_CBS_GOV                 NUMBER
);

-- The described items of an incoming cattle note with their values and taxes.
CREATE TABLE KORVA_PEC.ITEM_DESCRICAO_NOTA (
    ID_ITEM_DESCRICAO_NOTA        NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA       NUMBER(12) NOT NULL,
    DESCRICAO                     VARCHAR2(480),
    CODIGO_UNIDADE_MEDIDA         VARCHAR2(6),
    PESO                          NUMBER,
    QUANTIDADE                    NUMBER,
    VALOR_UNITARIO                NUMBER,
    VALOR_TOTAL_ITEM              NUMBER,
    ALIQUOTA_ICMS                 NUMBER,
    REDUCAO_ICMS                  NUMBER,
    CODIGO_SITUACAO_TRIBUTARIA    VARCHAR2(3),
    ALIQUOTA_IPI                  NUMBER,
    ALIQUOTA_IPI_NFE              NUMBER,
    VALOR_IPI                     NUMBER,
    SITUACAO_TRIBUTARIA_IPI       VARCHAR2(3),
    ID_CLASSIFICACAO_FISCAL       NUMBER(10),
    CODIGO_BASE_CREDITO_PISCOFINS NUMBER(5),
    CODIGO_TIPO_CREDITO_PISCOFINS NUMBER(5),
    SITUACAO_TRIBUTARIA_PIS       VARCHAR2(3),
    SITUACAO_TRIBUTARIA_COFINS    VARCHAR2(3),
    BASE_CALCULO_PIS              NUMBER,
    BASE_CALCULO_COFINS           NUMBER,
    ALIQUOTA_PERCENTUAL_PIS       NUMBER,
    ALIQUOTA_PERCENTUAL_COFINS    NUMBER,
    VALOR_PIS_NFE                 NUMBER,
    VALOR_COFINS_NFE              NUMBER,
    CRED_PRESUMIDO_PISCOFINS      NUMBER,
    ID_ESPECIE_GADO               NUMBER(10),
    CODIGO_NATUREZA_OPERACAO      NUMBER(6,1),
    SITUACAO_TRIBUTARIA_ICMS      VARCHAR2(3),
    ICMS_DIFERIDO                 NUMBER,
    ID_ITEM_NOTA                  NUMBER,
    BASE_CALCULO_IBS_CBS          NUMBER,
    ALIQUOTA_IBS_UF               NUMBER,
    ALIQUOTA_REDUCAO_IBS_UF       NUMBER,
    ALIQUOTA_EFETIVA_IBS_UF       NUMBER,
    PERC_DIFERIMENTO_IBS_UF       NUMBER,
    VALOR_DIFERIMENTO_IBS_UF      NUMBER,
    VALOR_IBS_UF                  NUMBER,
    VALOR_IBS_UF_DEVOLVIDO        NUMBER,
    ALIQUOTA_IBS_MUN              NUMBER,
    ALIQUOTA_REDUCAO_IBS_MUN      NUMBER,
    ALIQUOTA_EFETIVA_IBS_MUN      NUMBER,
    PERC_DIFERIMENTO_IBS_MUN      NUMBER,
    VALOR_DIFERIMENTO_IBS_MUN     NUMBER,
    VALOR_IBS_MUN                 NUMBER,
    VALOR_IBS_MUN_DEVOLVIDO       NUMBER,
    ALIQUOTA_CBS                  NUMBER,
    ALIQUOTA_REDUCAO_CBS          NUMBER,
    ALIQUOTA_EFETIVA_CBS          NUMBER,
    PERC_DIFERIMENTO_CBS          NUMBER,
    VALOR_DIFERIMENTO_CBS         NUMBER,
    VALOR_CBS                     NUMBER,
    VALOR_CBS_DEVOLVIDO           NUMBER,
    VALOR_IBS                     NUMBER,
    ID_CCLASSTRIB_IBS_CBS         NUMBER,
    LIBERADO_BASE_CALCULO_IBS_CBS NUMBER,
    LIBERADO_DIFERIMENTO_IBS_UF   NUMBER,
    LIBERADO_VALOR_IBS_UF         NUMBER,
    LIBERADO_DIFERIMENTO_IBS_MUN  NUMBER,
    LIBERADO_VALOR_IBS_MUN        NUMBER,
    LIBERADO_DIFERIMENTO_CBS      NUMBER,
    LIBERADO_VALOR_CBS            NUMBER,
    NCM                           VARCHAR2(10),
    CST_IBS_CBS                   VARCHAR2(10),
    CLASSIFICACAO_TRIB_IBSCBS     VARCHAR2(10),
    VALOR_ICMS_NFE                NUMBER,
    BASE_CALCULO_ICMS             NUMBER
);

-- The items of a cattle return note.
CREATE TABLE KORVA_PEC.ITEM_NOTA_DEVOLUCAO (
    ID_ITEM_NOTA_DEVOLUCAO    NUMBER(12) PRIMARY KEY,
    ID_ENTRADA_NOTA_DEVOLUCAO NUMBER(12) NOT NULL,
    -- Returned cattle, each paired by description with a service item of the note.
    DESCRICAO                 VARCHAR2(120),
    CODIGO_UNIDADE_MEDIDA     VARCHAR2(6),
    QUANTIDADE                NUMBER,
    VALOR_UNITARIO            NUMBER,
    VALOR_TOTAL               NUMBER,
    SITUACAO_TRIBUTARIA_ICMS  VARCHAR2(3),
    SITUACAO_TRIBUTARIA_IPI   VARCHAR2(3)
);

-- Truck weighings whose weights and plate an outgoing note takes.
CREATE TABLE KORVA_PEC.PESAGEM (
    ID_PESAGEM     NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA NUMBER(5),
    PLACA          VARCHAR2(10),
    UF_PLACA       VARCHAR2(2),
    PESO_BRUTO     NUMBER,
    PESO_LIQUIDO   NUMBER,
    CANCELADO      NUMBER(1),
    DATA_CRIACAO   DATE,
    OBSERVACAO     VARCHAR2(200)
);

-- Cattle returned in a settlement.
CREATE TABLE KORVA_PEC.ACERTO_DEVOLUCAO (
    ID_ACERTO_DEVOLUCAO NUMBER(10) PRIMARY KEY,
    ID_ACERTO           NUMBER(10) NOT NULL,
    ID_ESPECIE_GADO     NUMBER(10),
    QUANTIDADE          NUMBER(15,3),
    VALOR_UNITARIO      NUMBER(15,6),
    VALOR_TOTAL         NUMBER(15,2),
    TIPO                VARCHAR2(1)
);

-- Occurrence types (TIPO 'C' credit, 'D' debit) and the occurrences of a settlement.
CREATE TABLE KORVA_PEC.OCORRENCIA (
    ID_OCORRENCIA         NUMBER(10) PRIMARY KEY,
    DESCRICAO             VARCHAR2(100),
    TIPO                  VARCHAR2(1),
    GERA_NOTA_COMPLEMENTO NUMBER(1) DEFAULT 0
);

-- Occurrences of a settlement and their values.
CREATE TABLE KORVA_PEC.OCORRENCIA_ACERTO (
    ID_OCORRENCIA_ACERTO  NUMBER(10) PRIMARY KEY,
    ID_ACERTO             NUMBER(10) NOT NULL,
    ID_OCORRENCIA         NUMBER(10) NOT NULL,
    VALOR                 NUMBER(15,2),
    OBSERVACAO            VARCHAR2(400),
    -- The note of the settlement an occurrence belongs to, its date, its origin ('M' manual, 'A' the TFSA
    -- calculation) and the IVA retention that generated it.
    ID_ACERTO_NOTA_FISCAL NUMBER(12),
    DATA                  DATE,
    ORIGEM                VARCHAR2(1),
    ID_RETENCAO_IVA       NUMBER(12),
    DEVOLUCAO             NUMBER(1) DEFAULT 0
);

-- Advances tied to an incoming cattle note (or, without note, to a situation settlement).
CREATE TABLE KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (
    ID_ADIANTAMENTO_NOTA_ENTRADA NUMBER(10) PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA      NUMBER(10),
    ID_ACERTO                    NUMBER(10),
    CODIGO_EMPENHO               NUMBER(10),
    VALOR                        NUMBER(15,2),
    SEQUENCIAL_TITULO_PAGAR      NUMBER(10),
    VALOR_RESSARCIMENTO          NUMBER(15,2),
    ID_ADIANTAMENTO_COMPRA_GADO  NUMBER(10)
);

-- Financial flag of an entry category's nature of operation, per company.
CREATE TABLE KORVA_PEC.PARAMETROS_NATUREZA_OPERACAO (
    CODIGO_EMPRESA               NUMBER(5),
    SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10),
    GERA_FINANCEIRO              NUMBER(1)
);

-- Notes of a settlement recorded as cancelled, and the reversal notes of a settlement.
CREATE TABLE KORVA_PEC.ACERTO_NOTA_CANCELADA (
    ID_ACERTO_NOTA_CANCELADA NUMBER(10),
    ID_ACERTO                NUMBER(10),
    SEQUENCIAL_NOTA_SAIDA    NUMBER(10),
    SEQUENCIAL_NOTA_ENTRADA  NUMBER(10)
);

-- The notes of a settlement that were reversed.
CREATE TABLE KORVA_PEC.ACERTO_NOTAS_ESTORNADAS (
    ID_ACERTO_NOTAS_ESTORNADAS  NUMBER(10),
    ID_ACERTO                   NUMBER(10),
    SEQUENCIAL_NOTA_SAIDA       NUMBER(10),
    SEQUENCIAL_NOTA_ENTRADA     NUMBER(10),
    ID_NOTA_FISCAL_REFERENCIADA NUMBER(10)
);

-- The species of a settlement's complementary note.
CREATE TABLE KORVA_PEC.ACERTO_ESPECIE_COMPLEMENTO (
    ID_ACERTO_ESPECIE_COMPLEMENTO NUMBER(12) PRIMARY KEY,
    ID_ACERTO                     NUMBER(12),
    ID_ESPECIE_GADO               NUMBER(10),
    QUANTIDADE                    NUMBER,
    VALOR_UNITARIO                NUMBER,
    VALOR_TOTAL                   NUMBER,
    ID_ACERTO_NOTA_FISCAL         NUMBER(12)
);

-- The livestock transit guides of a purchase order's cattle: each tied to the receipt it came with, or to
-- the slaughter lot it was typed for.
CREATE TABLE KORVA_PEC.GTA (
    ID_GTA              NUMBER(12) PRIMARY KEY,
    ID_RECEBIMENTO_GADO NUMBER(12),
    ID_LOTE_ABATE       NUMBER(12),
    UF                  VARCHAR2(2),
    SERIE               VARCHAR2(9),
    NUMERO_GTA          VARCHAR2(20)
);

-- The properties a raw-material contract covers.
CREATE TABLE KORVA_PEC.CONTRATO_MP_PROPRIEDADES (
    ID_CONTRATO_MP       NUMBER(10) NOT NULL,
    ID_PROPRIEDADE_RURAL NUMBER(10) NOT NULL,
    PRIMARY KEY (ID_CONTRATO_MP, ID_PROPRIEDADE_RURAL)
);

-- Freight bills of the notes. ID_TITULO_PAGAR and ID_TITULO_RECEBER link the documents the freight package
-- made for a bill.
CREATE TABLE KORVA_PEC.FRETE_CTRC (
    ID_FRETE_CTRC                  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_ROMANEIO            NUMBER(10),
    SEQUENCIAL_NOTA_SAIDA          NUMBER(12),
    SEQUENCIAL_PEDIDO              NUMBER(12),
    CODIGO_EMPRESA                 NUMBER(5),
    VALOR_FRETE                    NUMBER,
    DATA_EMISSAO                   DATE,
    NUMERO_CTRC                    NUMBER(10),
    SERIE                          VARCHAR2(5),
    SITUACAO                       VARCHAR2(1) DEFAULT 'P',
    LIBERADO                       NUMBER(1),
    SITUACAO_CTE                   VARCHAR2(1),
    TIPO_CONHECIMENTO              VARCHAR2(1),
    TIPO_SERVICO                   NUMBER(1),
    TIPO_FRETE                     VARCHAR2(1),
    QUEMPAGA                       NUMBER(1),
    TIPO_PRECO                     NUMBER(1),
    CODIGO_NATUREZA_OPERACAO       NUMBER(6,1),
    SITUACAO_TRIBUTACAO_ICMS       VARCHAR2(5),
    ALIQUOTA_REDUCAO               NUMBER,
    ID_ENTIDADE_REMETENTE          NUMBER(10),
    ID_ENTIDADE_DESTINATARIO       NUMBER(10),
    ID_ENTIDADE_CONSIGNATARIO      NUMBER(10),
    ENDERECO_DESTINATARIO          VARCHAR2(100),
    CIDADE_DESTINATARIO            VARCHAR2(60),
    UF_DESTINATARIO                VARCHAR2(2),
    ENDERECO_CONSIGNATARIO         VARCHAR2(100),
    CIDADE_CONSIGNATARIO           VARCHAR2(60),
    UF_CONSIGNATARIO               VARCHAR2(2),
    PROPRIEDADE_RURAL_REMETENTE    NUMBER(1),
    PROPRIEDADE_RURAL_DESTINATARIO NUMBER(1),
    ID_PROPRIEDADE_REMETENTE       NUMBER(10),
    ID_PROPRIEDADE_DESTINATARIO    NUMBER(10),
    ID_CIDADE_COLETA               NUMBER(10),
    ID_CIDADE_ENTREGA              NUMBER(10),
    ID_CIDADE_PLACA                NUMBER(10),
    UF_PLACA                       VARCHAR2(2),
    NOTA_SAIDA_TRANSPORTADA        NUMBER(10),
    SERIE_NF_TRANSPORTADA          VARCHAR2(5),
    EMISSAO_NF_TRANSPORTADA        DATE,
    TOTAL_NF_TRANSPORTADA          NUMBER,
    MODELO_NF_TRANSPORTADA         VARCHAR2(2),
    NOTA_PROPRIA                   NUMBER(1),
    ID_NATUREZA_CARGA              NUMBER(10),
    QTDE_VOLUMES                   NUMBER(10),
    ESPECIE                        VARCHAR2(20),
    PESO_FATURA                    NUMBER,
    M3_LITROS                      NUMBER,
    TOTAL_FATURA                   NUMBER,
    UNIDADE_MEDIDA                 NUMBER(1),
    PESO_FRETE                     NUMBER,
    ID_PRECO_FRETE                 NUMBER(10),
    CODIGO_FRETE                   NUMBER(10),
    EMPRESA_ORIGEM_FRETE           NUMBER(5),
    VALOR_SUBTOTAL                 NUMBER,
    VALOR_SEC_CAT                  NUMBER,
    VALOR_DESPESAS                 NUMBER,
    VALOR_PEDAGIO                  NUMBER,
    VALOR_OUTROS                   NUMBER,
    VALOR_TOTAL                    NUMBER,
    BASE_CALCULO                   NUMBER,
    ALIQUOTA                       NUMBER,
    VALOR_ICMS                     NUMBER,
    OBSERVACAO                     VARCHAR2(200),
    MARCA_VEICULO                  VARCHAR2(15),
    PLACA                          VARCHAR2(8),
    PLACA_CARRETA                  VARCHAR2(8),
    CODIGO_VEICULO                 NUMBER(10),
    CODIGO_MOTORISTA               NUMBER(10),
    TRANSPORTADORA                 NUMBER(10),
    TIPO_VIAGEM                    VARCHAR2(1),
    ID_VIAGEM_TRANSPORTADORA       NUMBER(10),
    DATA_RETORNO                   DATE,
    DATA_PREVISAO_ENTREGA          DATE,
    NUMERO_RNTRC                   VARCHAR2(20),
    SEGURADORA                     VARCHAR2(60),
    NUMERO_APOLICE                 VARCHAR2(30),
    AVERBACAO                      VARCHAR2(40),
    RESPONSAVEL_SEGURO             NUMBER(1),
    DATA_INCLUSAO                  DATE,
    USUARIO_INCLUSAO               VARCHAR2(30),
    USUARIO_CANCELAMENTO           VARCHAR2(30),
    ALTERADO                       NUMBER(1),
    USUARIO_ALTERACAO              VARCHAR2(30),
    SEQUENCIAL_NOTA_ENTRADA        NUMBER(12),
    SEQUENCIAL_NOTA_SAIDA_FRETE    NUMBER(12),
    NOTAS_MANIFESTO                VARCHAR2(500),
    ID_TITULO_PAGAR                NUMBER(12),
    ID_TITULO_RECEBER              NUMBER(12)
);

-- The notes a road freight bill carries.
CREATE TABLE KORVA_PEC.FRETE_CTRC_NOTA (
    ID_FRETE_CTRC_NOTA       NUMBER(12) PRIMARY KEY,
    ID_FRETE_CTRC            NUMBER(12) NOT NULL,
    MODELO_NF                VARCHAR2(2),
    NOTA_FISCAL_PROPRIA      NUMBER(1),
    SEQUENCIAL_NOTA_SAIDA    NUMBER(12),
    NUMERO_DOCUMENTO         VARCHAR2(20),
    SERIE                    VARCHAR2(5),
    DATA_EMISSAO             DATE,
    CODIGO_NATUREZA_OPERACAO NUMBER(6,1),
    BASE_CALCULO_ICMS        NUMBER,
    VALOR_ICMS               NUMBER,
    BASE_CALCULO_ICMS_ST     NUMBER,
    VALOR_ICMS_ST            NUMBER,
    VALOR_PRODUTOS           NUMBER,
    VALOR_TOTAL_NF           NUMBER,
    CHAVE_ACESSO_NFE         VARCHAR2(44)
);

-- Cargo manifests of a freight bill: number, date and state.
CREATE TABLE KORVA_PEC.MANIFESTO_CARGA (
    ID_MANIFESTO_CARGA   NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA       NUMBER(5),
    ID_FRETE_CTRC        NUMBER(12),
    NUMERO_MANIFESTO     NUMBER(10),
    DATA_EMISSAO         DATE,
    SITUACAO             VARCHAR2(1) DEFAULT 'G',
    USUARIO_EMISSAO      VARCHAR2(30),
    USUARIO_CANCELAMENTO VARCHAR2(30),
    DATA_CANCELAMENTO    DATE,
    MOTIVO_CANCELAMENTO  VARCHAR2(200),
    USUARIO_REEMISSAO    VARCHAR2(30),
    OBSERVACAO           VARCHAR2(500)
);

-- The notes of a cargo manifest and their values.
CREATE TABLE KORVA_PEC.ITEM_MANIFESTO_CARGA (
    ID_ITEM_MANIFESTO_CARGA NUMBER(12) PRIMARY KEY,
    ID_MANIFESTO_CARGA      NUMBER(12) NOT NULL,
    SEQUENCIAL_NOTA_SAIDA   NUMBER(12),
    VALOR_NOTA              NUMBER
);

-- Natures of cargo: whether a payable is made and the commitments and cost objects it uses.
CREATE TABLE KORVA_PEC.NATUREZA_CARGA (
    ID_NATUREZA_CARGA      NUMBER(10) PRIMARY KEY,
    DESCRICAO              VARCHAR2(60),
    SITUACAO               VARCHAR2(1),
    INCLUI_TITULO_PAGAR    NUMBER(1),
    CODIGO_EMPENHO_PAGAR   NUMBER(10),
    CODIGO_EMPENHO_RECEBER NUMBER(10),
    OBJETO_CUSTO_PAGAR     NUMBER(10),
    OBJETO_CUSTO_RECEBER   NUMBER(10)
);

-- Freight prices per company, city and kind of freight, with the toll.
CREATE TABLE KORVA_PEC.PRECO_FRETE (
    ID_PRECO_FRETE     NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA     NUMBER(5),
    COMPLEMENTO_CIDADE VARCHAR2(60),
    TIPO_FRETE         NUMBER(1),
    VALOR_FRETE        NUMBER,
    VALOR_PEDAGIO      NUMBER
);

-- Sequences.

CREATE SEQUENCE KORVA_PEC.SQ_HISTORICO_APROVACAO_COMPRA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_PRECO_ORIGINACAO_ITEM_OC START WITH 100 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ORDEM_COMPRA_GADO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ITEM_ORDEM_COMPRA_GADO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_FORMA_PAGAMENTO_COMPRA START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ADIANTAMENTO_COMPRA_GADO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO_CONTA_BANCARIA START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_MODIFICA_OC START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_LOTE_ABATE START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_LOTE_ABATE_PRECO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACRESCIMO_PAUTA START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_LOG_ADIANTAMENTO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ORDEM_COMPRA_GADO_INDICADOR START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_CONTRATO_HEDGE_NEGOCIADO_OC START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ORDEM_COMPRA_MONITORAMENTO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_CARCACA_PESAGEM START WITH 10000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO_LOTE START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO_NOTA_FISCAL START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO_FORMA_PAGAMENTO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO_DEVOLUCAO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_OCORRENCIA_ACERTO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ITEM_ESPECIE_NOTA START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_BONUS_PECUARISTA START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_BONUS_PECUARISTA_LOTE START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ITEM_DESCRICAO_NOTA START WITH 100000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO_NOTAS_ESTORNADAS START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO_NOTA_CANCELADA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO_ESPECIE_COMPLEMENTO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ITEM_ESPECIE_NOTA START WITH 100000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO_FORMA_PAGAMENTO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ACERTO_LOTE START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_FRETE_CTRC START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_FRETE_CTRC_NOTA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_MANIFESTO_CARGA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_PEC.SQ_ITEM_MANIFESTO_CARGA START WITH 1 INCREMENT BY 1;

-- Indexes.

-- Items of an order: "Valor Total" of the purchase-order browser and of the billing window, the billing
-- totals' join, the species filter of both searches.
CREATE INDEX KORVA_PEC.IX_ITEM_ORDEM_COMPRA_GADO_OC ON KORVA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO);

-- Trips weighed of an order: "Viagens" and "Total Km" of the purchase-order browser.
CREATE INDEX KORVA_PEC.IX_PESAGEM_GADO_OC ON KORVA_PEC.PESAGEM_GADO (ID_ORDEM_COMPRA_GADO);

-- Monitoring answers of an order, latest first: PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO, run
-- three times a row by the purchase-order browser.
CREATE INDEX KORVA_PEC.IX_ORDEM_COMPRA_MONITOR_OC ON KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_MONITORAMENTO);

-- Lots of an order: PKG_ORDEM_COMPRA_GADO.SITUACAO_OC / DESCRICAO_SITUACAO_OC (lots released to billing),
-- the billing window's list (its join and the carcass, settlement and pen subqueries) and its totals.
CREATE INDEX KORVA_PEC.IX_LOTE_ABATE_OC ON KORVA_PEC.LOTE_ABATE (ID_ORDEM_COMPRA_GADO);

-- Carcasses of a lot: the weighing list of one lot (its row and its counts and sums per lot) and the billing
-- window's "has carcasses" condition and QUANTIDADE_CARCACAS.
CREATE INDEX KORVA_PEC.IX_CARCACA_PESAGEM_LOTE ON KORVA_PEC.CARCACA_PESAGEM (ID_LOTE_ABATE);

-- The slaughter record of a carcass: the weighing list's join (without it the engine builds a temporary
-- index over every record on each opening).
CREATE INDEX KORVA_PEC.IX_REGISTRO_ABATE_CARCACA ON KORVA_PEC.REGISTRO_ABATE (ID_CARCACA_PESAGEM);

-- Price lines of a lot: a settlement's price lines (the note's subtotal) and the billing totals' "priced"
-- condition.
CREATE INDEX KORVA_PEC.IX_LOTE_ABATE_PRECO_LOTE ON KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE);

-- Lots of a settlement (a settlement's price lines) and settlements of a lot (the billing list's
-- VL_LIQUIDO and QTD_LT_ABATE).
CREATE INDEX KORVA_PEC.IX_ACERTO_LOTE_ACERTO ON KORVA_PEC.ACERTO_LOTE (ID_ACERTO);

CREATE INDEX KORVA_PEC.IX_ACERTO_LOTE_LOTE ON KORVA_PEC.ACERTO_LOTE (ID_LOTE_ABATE);

-- Settlements of an order: "Valor Total Acerto", ORDENS_COMPRA, IMPRESSA and CANCELADA of the billing list
-- and its general total.
CREATE INDEX KORVA_PEC.IX_ACERTO_OC ON KORVA_PEC.ACERTO (ID_ORDEM_COMPRA_GADO);

-- Producer notes of an order: the billing search's condition, QUANTIA_NOTAS and SITUACAO_OC.
CREATE INDEX KORVA_PEC.IX_NOTA_FISCAL_PRODUTOR_OC ON KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_ORDEM_COMPRA_GADO);

-- Pens of a lot: QTD_LT_ABATE of the billing list.
CREATE INDEX KORVA_PEC.IX_LOTE_ABATE_CURRAL_LOTE ON KORVA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE);

-- Species lines of an incoming note: AUTOMATICA of the incoming-note browser.
CREATE INDEX KORVA_PEC.IX_ITEM_ESPECIE_NOTA_NOTA ON KORVA_PEC.ITEM_ESPECIE_NOTA (SEQUENCIAL_NOTA_ENTRADA);

-- The cattle producer of an entity: PREVIDENCIA of the purchase-order browser and of the billing list.
CREATE INDEX KORVA_PEC.IX_PECUARISTA_ENTIDADE ON KORVA_PEC.PECUARISTA (ID_ENTIDADE);

-- The period of the freight-bill list, per company.
CREATE INDEX KORVA_PEC.IX_FRETE_CTRC_EMPRESA_EMISSAO ON KORVA_PEC.FRETE_CTRC (CODIGO_EMPRESA, DATA_EMISSAO);

-- Notes of a freight bill in the order they were added: the bill's detail and its print read one bill's notes
-- through it, and the triggers that keep the bill's NOTAS_MANIFESTO read it alone (it holds what they read).
CREATE INDEX KORVA_PEC.IX_FRETE_CTRC_NOTA_FRETE ON KORVA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC, ID_FRETE_CTRC_NOTA,
    NOTA_FISCAL_PROPRIA, NUMERO_DOCUMENTO);
