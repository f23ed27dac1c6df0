-- KORVA_FIN: finance: banks, accounts, bank slips, payable and receivable titles, their write-offs and modalities.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- TIPO_NUMERACAO_BOLETO: "B" the bank's own number range (NUMERO_BOLETO here, payee code from
-- CODIGO_EMPRESA_BANCO/DIGITO_EMPRESA_BANCO), otherwise the account's. NUMERO_DOCUMENTO_BOLETO: "P" the order's
-- number, "N" the note's, otherwise the receivable's.
CREATE TABLE KORVA_FIN.BANCO (
    CODIGO_BANCO                  NUMBER(5) PRIMARY KEY,
    NOME                          VARCHAR2(100),
    SEQUENCIAL_CONTA_CORRENTE     NUMBER(10),
    NUMERO_DOCUMENTO_BOLETO       VARCHAR2(1),
    LOCAL_PAGAMENTO               VARCHAR2(200),
    TIPO_NUMERACAO_BOLETO         VARCHAR2(1),
    NUMERO_BOLETO                 NUMBER(20),
    CODIGO_EMPRESA_BANCO          VARCHAR2(20),
    DIGITO_EMPRESA_BANCO          VARCHAR2(2),
    OBSERVACAO_BOLETO             VARCHAR2(4000),
    HTML_BOLETO_COBREBEMX         VARCHAR2(4000),
    -- The bank registry: remittance parameters and the positions of the printed items of its cheques.
    HOME_PAGE                     VARCHAR2(200),
    BANCO_CORRESPONDENTE          NUMBER(1),
    REMESSA_PAGAMENTO_ELETRONICO  VARCHAR2(200),
    RETORNO_PAGAMENTO_ELETRONICO  VARCHAR2(200),
    LEIAUTE_PAGFOR                VARCHAR2(10),
    CODIGO_ISPB                   VARCHAR2(8),
    VERSAO_LEIAUTE_ARQUIVO_PAGFOR VARCHAR2(3),
    VERSAO_LEIAUTE_LOTE_PAGFOR    VARCHAR2(3),
    DENSIDADE_GRAVACAO_PAGFOR     VARCHAR2(5),
    NUMERO_INICIAL_REMESSA_PAGFOR VARCHAR2(5),
    QUANTIDADE_CHEQUES            NUMBER(3),
    QUANTIDADE_LINHAS             NUMBER(5),
    LARGURA                       NUMBER(5),
    DIGITO_IMPRESSORA_CHEQUE      VARCHAR2(2),
    LINHA_VALOR                   NUMBER(5),
    COLUNA_VALOR                  NUMBER(5),
    LINHA_EXTENSO1                NUMBER(5),
    COLUNA_EXTENSO1               NUMBER(5),
    LINHA_EXTENSO2                NUMBER(5),
    COLUNA_EXTENSO2               NUMBER(5),
    LINHA_NOMINAL                 NUMBER(5),
    COLUNA_NOMINAL                NUMBER(5),
    LINHA_DATA                    NUMBER(5),
    COLUNA_DATA                   NUMBER(5),
    LINHA_ANO                     NUMBER(5),
    COLUNA_ANO                    NUMBER(5),
    ANO_QUANTIDADE_CASAS          NUMBER(1),
    LINHA_VENCIMENTO              NUMBER(5),
    COLUNA_VENCIMENTO             NUMBER(5),
    DESCRICAO_VENCIMENTO          VARCHAR2(30),
    COLUNA_VALOR_CHEQUE2          NUMBER(5),
    COLUNA_EXTENSO1_CHEQUE2       NUMBER(5),
    COLUNA_EXTENSO2_CHEQUE2       NUMBER(5),
    COLUNA_NOMINAL_CHEQUE2        NUMBER(5),
    COLUNA_DATA_CHEQUE2           NUMBER(5),
    COLUNA_ANO_CHEQUE2            NUMBER(5),
    COLUNA_VALOR_CHEQUE3          NUMBER(5),
    COLUNA_EXTENSO1_CHEQUE3       NUMBER(5),
    COLUNA_EXTENSO2_CHEQUE3       NUMBER(5),
    COLUNA_NOMINAL_CHEQUE3        NUMBER(5),
    COLUNA_DATA_CHEQUE3           NUMBER(5),
    COLUNA_ANO_CHEQUE3            NUMBER(5),
    IMPRESSAO_OITAVOS             NUMBER(1),
    TAXA                          NUMBER,
    ENDERECO                      VARCHAR2(100),
    CIDADE                        VARCHAR2(60),
    CEP                           VARCHAR2(10),
    SEQUENCIAL_CONTA_GARANTIDA    NUMBER(10),
    INCIDE_FLUXO                  NUMBER(1),
    SEQUENCIAL_CONTA_COBRANCA     NUMBER(10),
    PROCEDURE_IMPRIME_BOLETO      VARCHAR2(100),
    POS_ID_TITULO_CODIGO_BARRA    NUMBER(3),
    TAM_ID_TITULO_CODIGO_BARRA    NUMBER(3),
    REMESSA_COBRANCA_ELETRONICA   VARCHAR2(200),
    RETORNO_COBRANCA_ELETRONICA   VARCHAR2(200),
    PREFIXO_REMESSA               VARCHAR2(10),
    EXTENSAO_REMESSA              VARCHAR2(10),
    PREFIXO_RETORNO               VARCHAR2(10),
    EXTENSAO_RETORNO              VARCHAR2(10),
    PREFIXO_BOLETO                VARCHAR2(10),
    VERSAO_LEIAUTE_ARQUIVO        VARCHAR2(3),
    VERSAO_LEIAUTE_LOTE           VARCHAR2(3),
    DENSIDADE_GRAVACAO            VARCHAR2(5)
);

-- Bank agencies: bank, code, check digit and name.
CREATE TABLE KORVA_FIN.AGENCIA (
    ID_AGENCIA     NUMBER(10) PRIMARY KEY,
    CODIGO_BANCO   NUMBER(5),
    CODIGO_AGENCIA VARCHAR2(10),
    DIGITO_AGENCIA VARCHAR2(2),
    NOME           VARCHAR2(100),
    POSTO_AGENCIA  VARCHAR2(10)
);

-- A current account and its slip settings. NUMERO_BOLETO: the last our number given out of the range
-- NOSSO_NUMERO_INI..NOSSO_NUMERO_FIM; FLAG_MENSAGEM 1: warn when fewer than QUANTIDADE_RESTA_MSG remain.
CREATE TABLE KORVA_FIN.CONTA_CORRENTE (
    SEQUENCIAL_CONTA_CORRENTE      NUMBER(10) PRIMARY KEY,
    CODIGO_BANCO                   NUMBER(5),
    ID_AGENCIA                     NUMBER(10),
    CODIGO_EMPRESA                 NUMBER(5),
    NUMERO_CONTA                   VARCHAR2(20),
    DIGITO                         VARCHAR2(2),
    ID_TIPO_CONTA                  VARCHAR2(5),
    NOME                           VARCHAR2(100),
    NOME_BENEFICIARIO              VARCHAR2(100),
    ENDERECO                       VARCHAR2(100),
    NUMERO                         VARCHAR2(10),
    BAIRRO                         VARCHAR2(60),
    CIDADE                         VARCHAR2(60),
    UF                             VARCHAR2(2),
    CEP                            VARCHAR2(10),
    IMPRIME_ENDERECO_CEDENTE       NUMBER(1),
    USO_BANCO_COBRANCA             VARCHAR2(20),
    IMPRIME_DIGITO_VERIFICADOR     NUMBER(1),
    NOSSO_NUMERO_REGRA_PADRAO      NUMBER(1),
    ACEITE_COBRANCA                VARCHAR2(1),
    CODIGO_EMPRESA_BANCO           VARCHAR2(20),
    IDENTIFICACAO_EMPRESA_COBRANCA VARCHAR2(30),
    LINHA_DIGITAVEL_RECIB_PAGADOR  NUMBER(1),
    UTILIZA_COBREBEMX              NUMBER(1),
    NOSSO_NUMERO_INI               NUMBER(20),
    NOSSO_NUMERO_FIM               NUMBER(20),
    NUMERO_BOLETO                  NUMBER(20),
    PREFIXO_BOLETO                 VARCHAR2(20),
    QUANTIDADE_RESTA_MSG           NUMBER(10),
    FLAG_MENSAGEM                  NUMBER(1),
    CIP                            VARCHAR2(3),
    IMPRIME_SACADOR_AVALISTA       NUMBER(1),
    SACADOR_AVALISTA               VARCHAR2(100),
    CPF_CNPJ_AVALISTA              VARCHAR2(20),
    CODIGO_CEDENTE                 VARCHAR2(20),
    DIGITO_CEDENTE                 VARCHAR2(2),
    BOLETO_RESPONSABILIDADE        VARCHAR2(1),
    CODIGO_CONVENIO_PAGAMENTO      VARCHAR2(20),
    CODIGO_OPERACAO                VARCHAR2(20),
    UTILIZA_OBSERVACAO_BOLETO      NUMBER(1),
    OBSERVACAO_BOLETO              VARCHAR2(4000),
    GERAR_OBS_PADRAO_VARIAVEIS     NUMBER(1),
    TIPO_IMPRESSAO_PLUGBOLETO      NUMBER(1),
    TIPO_REMESSA                   VARCHAR2(2),
    ID_CONTA_PLUGBOLETO            VARCHAR2(60),
    SEQ_CONTA_CORRESPONDENTE       NUMBER(10),
    ATIVA                          VARCHAR2(1)
);

-- Charging portfolios: slip species, protest days and kind of charging.
CREATE TABLE KORVA_FIN.CARTEIRA (
    ID_CARTEIRA        NUMBER(10) PRIMARY KEY,
    CARTEIRA_IMPRESSAO VARCHAR2(10),
    ESPECIE_BOLETO     VARCHAR2(5),
    DIAS_PROTESTO      NUMBER(3),
    TIPO_COBRANCA      NUMBER(1),
    DESCRICAO          VARCHAR2(100),
    -- The protest code of a portfolio, which the slip service receives with each slip.
    CODIGO_PROTESTO    VARCHAR2(2)
);

-- Charging species (receivable kinds). TIPO "CO": charged by bank slip. IMPRESSAO_VENCIMENTO_FAT "O": the slip
-- shows the original due date. TIPO_INTEGRACAO_API = 1: an order's species paid through the card checkout of
-- the API row ID_INTEGRACAO_API, pre-authorising PREC_ACRESC_PRE_AUTORIZADO percent more.
CREATE TABLE KORVA_FIN.ESPECIE_COBRANCA (
    ID_ESPECIE_COBRANCA          NUMBER(10) PRIMARY KEY,
    DESCRICAO                    VARCHAR2(100),
    PREC_ACRESC_PRE_AUTORIZADO   NUMBER,
    TIPO_INTEGRACAO_API          NUMBER(2),
    ID_INTEGRACAO_API            NUMBER(10),
    ID_AUTO_TEXTO_INTEGRACAO     NUMBER(10),
    TIPO                         VARCHAR2(2),
    MULTA                        NUMBER,
    PERCENTUAL_MORA_DIARIA       NUMBER,
    VALOR_MINIMO                 NUMBER,
    TAXA_ADICIONAL               NUMBER,
    IMPRESSAO_VENCIMENTO_FAT     VARCHAR2(1),
    NAO_EMITE_BOLETO_FATURAMENTO NUMBER(1),
    TIPO_IDENTIFICADOR_BOLETO    NUMBER(2),
    COBRANCA_REGISTRADA          NUMBER(1),
    CODIGO_CARTEIRA              VARCHAR2(10),
    ID_CARTEIRA                  NUMBER(10),
    CODIGO_BANCO                 NUMBER(5),
    COBRANCA_ELETRONICA          NUMBER(1),
    -- The title species and commitment a charging species gives the receivables typed for it.
    SEQUENCIAL_ESPECIE_TITULO    NUMBER(10),
    CODIGO_EMPENHO               NUMBER(10),
    ID_CONVENIO_PLUGBOLETO       VARCHAR2(60)
);

-- Receivables. SITUACAO_APROVACAO null or "A": approved. NUMERO_TITULO_BANCO: the slip's our number.
CREATE TABLE KORVA_FIN.TITULO_RECEBER (
    SEQUENCIAL_TITULO_RECEBER      NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA                 NUMBER(5),
    CODIGO_EMPRESA_LOCAL           NUMBER(5),
    NUMERO_TITULO                  VARCHAR2(30),
    CODIGO_CLIENTE                 NUMBER(10),
    CODIGO_REPRESENTANTE           NUMBER(10),
    DATA_EMISSAO                   DATE,
    DATA_VENCIMENTO                DATE,
    DATA_VENCIMENTO_ORIGINAL       DATE,
    DATA_BAIXA                     DATE,
    VALOR                          NUMBER,
    VALOR_PAGO                     NUMBER,
    DESCONTO                       NUMBER,
    DATA_DESCONTO                  DATE,
    MORA_DIARIA                    NUMBER,
    MULTA                          NUMBER,
    CODIGO_INDICE                  NUMBER(5),
    CODIGO_BANCO                   NUMBER(5),
    ID_ESPECIE_COBRANCA            NUMBER(10),
    SEQUENCIAL_CONTA_CORRENTE      NUMBER(10),
    SEQ_CONTA_CORRESPONDENTE       NUMBER(10),
    BANCO_CORRESPONDENTE           NUMBER(5),
    NUMERO_TITULO_BANCO            VARCHAR2(30),
    SUPPLIER_CODIGO_AUTORIZACAO    VARCHAR2(60),
    SITUACAO_APROVACAO             VARCHAR2(1),
    LINHA_DIGITAVEL_BOLETO         VARCHAR2(60),
    QR_CODE_COPIA_COLA             VARCHAR2(4000),
    QR_CODE_ID_LOCATION            VARCHAR2(100),
    QR_CODE_LOCATION               VARCHAR2(500),
    QR_CODE_ID_TX                  VARCHAR2(100),
    QR_CODE_CHAVE_PIX              VARCHAR2(100),
    -- Receivables as the NF-e bill reads them.
    PERCENTUAL_DESCONTO            NUMBER,
    LINHA_DIGITAVEL                VARCHAR2(60),
    -- The receivable's id at the outside slip service, kept once it was included there.
    ID_INTEGRACAO_PLUGBOLETO       VARCHAR2(60),
    SEQUENCIAL_ESPECIE_TITULO      NUMBER(10),
    SEQUENCIAL_NOTA_SAIDA          NUMBER(12),
    CODIGO_EMPRESA_ORIGEM          NUMBER(5),
    CODIGO_EMPENHO                 NUMBER(10),
    CODIGO_OBJETO_CUSTO            NUMBER(10),
    ORIGEM                         VARCHAR2(1),
    CODIGO_CLIENTE_EMITENTE        NUMBER(10),
    CODIGO_CEDENTE                 NUMBER(10),
    CODIGO_REPRESENTANTE_BAIXA     NUMBER(10),
    ABATIMENTO                     NUMBER(15,2),
    DESPESAS                       NUMBER(15,2),
    VALOR_RECEBIDO                 NUMBER(15,2),
    COMISSAO                       NUMBER(15,2),
    DATA_COMISSAO                  DATE,
    TERMO_RESPONSABILIDADE         NUMBER(1),
    NUMERO_COBRANCA                NUMBER(10),
    SEQUENCIAL_COBRANCA            NUMBER(12),
    SEQUENCIAL_TRANSPORTADORA      NUMBER(10),
    SEQUENCIAL_TITULO_ANTERIOR     NUMBER(12),
    SEQUENCIAL_BORDERO             NUMBER(12),
    SEQUENCIAL_AD                  NUMBER(12),
    SEQUENCIAL_ROMANEIO            NUMBER(12),
    ID_CONTRATO                    NUMBER(12),
    CODIGO_TIPO_BAIXA              NUMBER(5),
    USUARIO_BAIXA                  VARCHAR2(30),
    USUARIO_REABERTURA             VARCHAR2(30),
    DATA_REABERTURA                DATE,
    JUSTIFICATIVA                  VARCHAR2(4000),
    MANUAL                         NUMBER(1),
    OBSERVACAO                     VARCHAR2(1024),
    NUMERO_RECNO_DATAFLEX          NUMBER(12),
    DATA_INTEGRACAO                DATE,
    DATA_LUCRO_PERDA               DATE,
    CODIGO_INDICE_LUCRO_PERDA      NUMBER(5),
    VALOR_LUCRO_PERDA              NUMBER(15,2),
    DATA_FECHAMENTO_CAMBIO         DATE,
    VALOR_FECHAMENTO_CAMBIO        NUMBER(15,4),
    VALOR_CAMBIO_FATURAMENTO       NUMBER(15,4),
    ID_SITUACAO_COBRANCA           NUMBER(10),
    DATA_APROVACAO                 DATE,
    USUARIO_APROVACAO              VARCHAR2(30),
    USUARIO_CRIACAO                VARCHAR2(30),
    DATA_CRIACAO                   DATE,
    NOSSO_NUMERO_BCOCORRESPONDENTE VARCHAR2(30),
    TIPO_REMESSA                   VARCHAR2(10),
    RETORNADO_CARTEIRA_COBRANCA    NUMBER(1),
    DATA_BAIXA_PERDA               DATE,
    TITULO_ADIANTAMENTO            NUMBER(1),
    SITUACAO                       VARCHAR2(1),
    -- Interest columns a new title of a conversion is written with.
    JUROS                          NUMBER(15,4),
    JUROS_BANCO                    NUMBER(15,4),
    JUROS_CHEQUE                   NUMBER(15,4),
    JUROS_DINHEIRO                 NUMBER(15,4),
    -- 1 keeps the title out of the cash-flow forecast.
    EXCLUIR_FLUXO_CAIXA            NUMBER(1)
);

-- The orders and notes a receivable comes from.
CREATE TABLE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (
    SEQUENCIAL_TITULO_RECEBER      NUMBER(12) NOT NULL,
    SEQUENCIAL_PEDIDO              NUMBER(10),
    SEQUENCIAL_NOTA_SAIDA          NUMBER(12),
    -- The link of a title to its outgoing note and sales order, with a key of its own.
    ID_RELACIONAMENTO_TITULO_RECEB NUMBER(12),
    ID_RELACIONAMENTO              NUMBER(12)
);

-- Collection instructions of a receivable. CAMPO_MODIFICACAO "A" with TIPO_COMPLEMENTO "N": an abatement
-- whose amount is the complement; TIPO_MODIFICACAO "S" subtracts it.
CREATE TABLE KORVA_FIN.INSTRUCAO_COBRANCA (
    ID_INSTRUCAO_COBRANCA     NUMBER(10) PRIMARY KEY,
    DESCRICAO                 VARCHAR2(100),
    CAMPO_MODIFICACAO         VARCHAR2(1),
    TIPO_COMPLEMENTO          VARCHAR2(1),
    TIPO_MODIFICACAO          VARCHAR2(1),
    -- The instruction catalogue. CODIGO_INSTRUCAO_COBRANCA is the code the receivables windows give; it is the
    -- same number as ID_INSTRUCAO_COBRANCA, which the slips read (a row written with only one gets the other).
    -- CAMPO_MODIFICACAO: the title field the instruction changes ("T" discount, "L" local company, "V" value,
    -- "I" charging species, "D" due date); ATUALIZA_TITULO 1: it writes the title. TIPO_COMPLEMENTO: 'N' number,
    -- 'D' date, 'C' text, 'V' the fixed ".".
    CODIGO_INSTRUCAO_COBRANCA NUMBER(10),
    GERA_REMESSA              NUMBER(1),
    COMPLEMENTO               NUMBER(1),
    NECESSITA_APROVACAO       NUMBER(1),
    ATUALIZA_TITULO           NUMBER(1),
    VISIVEL_TITULO_RECEBER    NUMBER(1)
);

-- The collection instructions of a receivable.
CREATE TABLE KORVA_FIN.INSTRUCAO_TITULO (
    SEQUENCIAL_TITULO_RECEBER    NUMBER(12) NOT NULL,
    ID_INSTRUCAO_COBRANCA        NUMBER(10) NOT NULL,
    COMPLEMENTO                  VARCHAR2(100),
    -- Instructions given to titles. VALOR_ANTERIOR keeps what the instruction replaced on the title, so that
    -- deleting it puts the title back.
    SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(12),
    CODIGO_INSTRUCAO_COBRANCA    NUMBER(10),
    DATA                         DATE,
    USUARIO                      NUMBER(10),
    OBSERVACAO                   VARCHAR2(1024),
    DATA_CRIACAO                 DATE,
    USUARIO_CRIACAO              VARCHAR2(30),
    SEQUENCIAL_REMESSA           NUMBER(12),
    SEQUENCIAL_RETORNO           NUMBER(12),
    SITUACAO_APROVACAO           VARCHAR2(1),
    ID_BOLETIM_OCORRENCIA_DEV    NUMBER(12),
    SEQ_CONTA_CORRENTE           NUMBER(10),
    VALOR_ANTERIOR               VARCHAR2(100),
    ORIGEM                       VARCHAR2(1)
);

-- The collection instructions a bank takes, or does not.
CREATE TABLE KORVA_FIN.INSTRUCAO_BANCO (
    ID_INSTRUCAO_COBRANCA NUMBER(10) NOT NULL,
    CODIGO_BANCO          NUMBER(5) NOT NULL,
    NAO_ENVIAR            NUMBER(1)
);

-- A customer's standing collection instructions.
CREATE TABLE KORVA_FIN.INSTRUCAO_CLIENTE (
    CODIGO_CLIENTE        NUMBER(10) NOT NULL,
    ID_INSTRUCAO_COBRANCA NUMBER(10),
    COMPLEMENTO           VARCHAR2(100)
);

-- Financial parameters per company. ENVIAR_EMAIL_BOLETO 1: slips are mailed, with the automatic text
-- ID_AUTO_TEXTO.
CREATE TABLE KORVA_FIN.PARAMETROS (
    CODIGO_EMPRESA                 NUMBER(5) PRIMARY KEY,
    IMPRIME_COMPROVANTE_ENTREGA    NUMBER(1),
    CAMINHO_IMAGENS_COBREBEMX      VARCHAR2(300),
    ENVIAR_EMAIL_BOLETO            NUMBER(1),
    ID_AUTO_TEXTO                  NUMBER(10),
    DIAS_MINIMO_VENCIMENTO         NUMBER(5),
    NECESSITA_AGENTE               NUMBER(1),
    ID_PARAMETRO                   NUMBER(10),
    CODIGO_EMPRESA_LOCAL_TIT_PAGAR NUMBER(5),
    DIAS_VENCIMENTO_FUTURO_PAGAR   NUMBER(5),
    ALTERA_TITULO_PAGAR            NUMBER(1),
    -- Parameters and settings the receivables read.
    CODIGO_ESPECIE_COBRANCA        NUMBER(10),
    JUROS_MORA                     NUMBER(15,4),
    OBRIG_APROV_RECEBER_MANUAIS    NUMBER(1),
    OBRIGATORIO_OBJETO_CUSTO       NUMBER(1),
    SEPARADOR_SUFIXO_PARCELA       VARCHAR2(1),
    FORMATO_SUFIXO_PARCELA         VARCHAR2(10),
    CODIGO_INSTRUCAO_COBRANCA      NUMBER(10),
    CODIGO_INSTRUCAO_PARCIAL       NUMBER(10),
    CODIGO_INSTRUCAO_INTEGRAL      NUMBER(10),
    INSTRUCAO_PARCIAL_DEPOSITO     NUMBER(10),
    INSTRUCAO_INTEGRAL_DEPOSITO    NUMBER(10),
    CLASSIFICACAO_SEM_ENVIO        NUMBER(10),
    CLASSIFICACAO_COM_ENVIO        NUMBER(10),
    DEVOLUCAO_OUTRA_VENDA_C_ENVIO  NUMBER(10),
    DEVOLUCAO_OUTRA_VENDA_S_ENVIO  NUMBER(10),
    CODIGO_BONIFICACAO             NUMBER(10),
    IMPRIME_BOLETO_LASER           NUMBER(1),
    QTDE_APROVACAO_FINANCEIRA      NUMBER(2),
    OCORRENCIA_ADIANTAMENTO        NUMBER(10),
    -- Accounts and flags of the write-off rows, per company.
    REC_ACRESCIMO1                 NUMBER(10),
    REC_ACRESCIMO2                 NUMBER(10),
    REC_DESCONTO1                  NUMBER(10),
    REC_DESCONTO2                  NUMBER(10),
    REC_ACRESCIMO1_MULTA           NUMBER(1),
    REC_ACRESCIMO1_MORA            NUMBER(1),
    REC_ACRESCIMO2_MULTA           NUMBER(1),
    REC_ACRESCIMO2_MORA            NUMBER(1),
    REC_DESCONTO1_DESCONTO_ATE     NUMBER(1),
    REC_DESCONTO1_ABATIMENTO       NUMBER(1),
    REC_DESCONTO2_DESCONTO_ATE     NUMBER(1),
    REC_DESCONTO2_ABATIMENTO       NUMBER(1),
    -- Which amounts and accounts of a write-off row the user may change.
    REC_ACRESCIMO1_PERMITE_CONTA   NUMBER(1),
    REC_ACRESCIMO2_PERMITE_CONTA   NUMBER(1),
    REC_ACRESCIMO1_PERMITE_VALOR   NUMBER(1),
    REC_ACRESCIMO2_PERMITE_VALOR   NUMBER(1),
    REC_DESCONTO1_PERMITE_CONTA    NUMBER(1),
    REC_DESCONTO2_PERMITE_CONTA    NUMBER(1),
    REC_DESCONTO1_PERMITE_VALOR    NUMBER(1),
    REC_DESCONTO2_PERMITE_VALOR    NUMBER(1),
    -- The cheque species of the company's post-dated cheques.
    SEQUENCIAL_ESPECIE_CHEQUE      NUMBER(10)
);

-- Charging parameters per company, account and species: the PIX charge settings and the slip print kind.
CREATE TABLE KORVA_FIN.PARAMETROS_COBRANCA (
    CODIGO_EMPRESA                NUMBER(5) NOT NULL,
    SEQUENCIAL_CONTA              NUMBER(10) NOT NULL,
    ID_ESPECIE_COBRANCA           NUMBER(10) NOT NULL,
    QR_CODE_GERAR                 NUMBER(1),
    QR_CODE_CLIENT_ID             VARCHAR2(200),
    QR_CODE_CLIENT_SECRET         VARCHAR2(200),
    QR_CODE_CAMINHO_CERTIFICADO   VARCHAR2(300),
    QR_CODE_CAMINHO_ARQ_KEY       VARCHAR2(300),
    QR_CODE_CHAVE_PIX             VARCHAR2(100),
    IMPRIME_BOLETO                NUMBER(1),
    CODIGO_OPERACAO               VARCHAR2(20),
    CODIGO_CEDENTE                VARCHAR2(20),
    DIGITO_CEDENTE                VARCHAR2(2),
    TIPO_COBRANCA_CONTA           VARCHAR2(1),
    CERTIFICADO_BOLETO_VENCIMENTO DATE,
    CERTIFICADO_BOLETO_DIAS_AVISO NUMBER(5)
);

-- The slips generated, one row per stored PDF; the latest DATA_CRIACAO is the receivable's current slip.
CREATE TABLE KORVA_FIN.TITULO_RECEBER_BOLETO (
    ID_TITULO_RECEBER_BOLETO  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER(12) NOT NULL,
    NOME_ARQUIVO              VARCHAR2(200),
    BOLETO_IMPRESSO           BLOB,
    USUARIO_CRIACAO           VARCHAR2(30),
    DATA_CRIACAO              DATE,
    ORIGEM                    VARCHAR2(1),
    VALOR_BOLETO              NUMBER,
    LINHA_INSTRUCAO_1         VARCHAR2(70),
    LINHA_INSTRUCAO_2         VARCHAR2(70),
    LINHA_INSTRUCAO_3         VARCHAR2(70),
    LINHA_INSTRUCAO_4         VARCHAR2(70),
    LINHA_INSTRUCAO_5         VARCHAR2(70),
    LINHA_INSTRUCAO_6         VARCHAR2(70),
    LINHA_INSTRUCAO_7         VARCHAR2(70),
    LINHA_INSTRUCAO_8         VARCHAR2(70),
    MENSAGEM_COMPLETA         VARCHAR2(4000),
    JUSTIFICATIVA             VARCHAR2(4000),
    QR_CODE_COPIA_COLA        VARCHAR2(4000),
    QR_CODE_ID_LOCATION       VARCHAR2(100),
    QR_CODE_LOCATION          VARCHAR2(500),
    QR_CODE_ID_TX             VARCHAR2(100),
    QR_CODE_CHAVE_PIX         VARCHAR2(100)
);

-- Credit-bureau negative-registration items that carry a slip of their own.
CREATE TABLE KORVA_FIN.SERASA_PEFIN_ITEM (
    ID_SERASA_PEFIN_ITEM      NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER(12),
    BOLETO_IMPRESSO           BLOB,
    NOME_ARQUIVO              VARCHAR2(200),
    LINHA_DIGITAVEL           VARCHAR2(60),
    LINHA_INSTRUCAO_1         VARCHAR2(70),
    LINHA_INSTRUCAO_2         VARCHAR2(70),
    LINHA_INSTRUCAO_3         VARCHAR2(70),
    LINHA_INSTRUCAO_4         VARCHAR2(70),
    LINHA_INSTRUCAO_5         VARCHAR2(70),
    LINHA_INSTRUCAO_6         VARCHAR2(70),
    LINHA_INSTRUCAO_7         VARCHAR2(70),
    LINHA_INSTRUCAO_8         VARCHAR2(70),
    LOCAL_PAGAMENTO           VARCHAR2(200),
    ID_SERASA_PEFIN           NUMBER(12),
    INDICADOR_TIPO_COMUNICADO VARCHAR2(1),
    VALOR_BOLETO              NUMBER(15,2),
    SEQUENCIAL_TITULO_GERADO  NUMBER(12),
    -- The base date of a credit-bureau notice's slip.
    DATA_BASE                 DATE
);

-- The homologation seal of one charging species and account. HOMOLOGADO null or 0: in homologation (every
-- slip stores the seal); any other value: homologated (every slip is compared with the stored seal).
CREATE TABLE KORVA_FIN.HOMOLOGACAO_BOLETO (
    ID_HOMOLOGACAO_BOLETO     NUMBER(10) PRIMARY KEY,
    ID_ESPECIE_COBRANCA       NUMBER(10) NOT NULL,
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL,
    VERSAO_PATCH              VARCHAR2(50),
    HOMOLOGADO                NUMBER(1),
    CHAVE_BOLETO              VARCHAR2(4000),
    DATA_CHAVE_BOLETO         DATE,
    USUARIO_CHAVE_BOLETO      VARCHAR2(30),
    VERSAO_CHAVE_BOLETO       NUMBER(5)
);

-- The history of a slip setting's homologation per account and charging species.
CREATE TABLE KORVA_FIN.HISTORICO_HOMOLOGACAO (
    ID_HISTORICO_HOMOLOGACAO  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    ID_ESPECIE_COBRANCA       NUMBER(10),
    TIPO                      VARCHAR2(1),
    SEQUENCIAL_TITULO_RECEBER NUMBER(12),
    USUARIO                   VARCHAR2(30),
    DATA                      DATE
);

-- The divergences of the latest seal check of an account and species.
CREATE TABLE KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    ID_ESPECIE_COBRANCA       NUMBER(10),
    SEQUENCIAL_TITULO_RECEBER NUMBER(12),
    CAMPO_ALTERADO            VARCHAR2(100),
    VALOR_ANTIGO              VARCHAR2(4000),
    VALOR_NOVO                VARCHAR2(4000)
);

-- Postal codes and cities as the slips read them (the address registry owns the full tables).
CREATE TABLE KORVA_FIN.CIDADE (
    ID_CIDADE             NUMBER(10) PRIMARY KEY,
    NOME                  VARCHAR2(100),
    UF                    VARCHAR2(2),
    CODIGO                NUMBER(10),
    DESCRICAO             VARCHAR2(100),
    CODIGO_MUNICIPIO_IBGE NUMBER(7),
    CODIGO_IBGE           VARCHAR2(7),
    LATITUDE              VARCHAR2(20),
    LONGITUDE             VARCHAR2(20)
);

-- Postal codes: street, district and city.
CREATE TABLE KORVA_FIN.CEP (
    CEP           VARCHAR2(8) PRIMARY KEY,
    ID_CIDADE     NUMBER(10),
    LOGRADOURO    VARCHAR2(200),
    CODIGO_CIDADE NUMBER(10),
    BAIRRO        VARCHAR2(100)
);

-- Countries: BACEN code for the NF-e (-1 when none).
CREATE TABLE KORVA_FIN.PAIS (
    CODIGO_PAIS  NUMBER(5) PRIMARY KEY,
    NOME         VARCHAR2(100),
    CODIGO_BACEN NUMBER(5)
);

-- Customers. CONTRIBUINTE_ICMS 'N': not an ICMS taxpayer (buys for its own use).
CREATE TABLE KORVA_FIN.CLIENTE (
    CODIGO_CLIENTE                 NUMBER(10) PRIMARY KEY,
    NOME                           VARCHAR2(100),
    UF                             VARCHAR2(2),
    CONTRIBUINTE_ICMS              VARCHAR2(1),
    ID_ENTIDADE                    NUMBER(10),
    -- A customer that is a government entity: its kind (1 Union, 2 state, 3 Federal District, 4 municipality),
    -- the rate reducer and the kind of operation of the government purchase.
    TIPO_ENTE_GOVERNAMENTAL        NUMBER(1),
    PERC_REDUTOR_ENTE_GOV          NUMBER(7,4),
    TIPO_OPERACAO_ENTE_GOV         NUMBER(1),
    -- KORVA_VEN: customers' shipping files. A layout (format letter, active, shipping) lists fields by code
    -- from the available fields, each with its mask; the data view gives the fields' values per note.
    ENVIAR_ARQUIVO_EXPEDICAO_EMAIL NUMBER(1),
    ID_LAYOUT_ARQUIVO_EXP_REC      NUMBER(10),
    CONSUMIDOR_FINAL               NUMBER(1),
    EMAIL                          VARCHAR2(200),
    CNPJ_CPF                       VARCHAR2(20),
    CIDADE                         VARCHAR2(60),
    -- Customers: the further columns the NF-e addressee reads (TIPO_PESSOA J company, F person, E foreign).
    TELEFONE                       VARCHAR2(20),
    CODIGO_PAIS                    NUMBER(5),
    REGIAO                         VARCHAR2(2),
    SUFRAMA                        VARCHAR2(20),
    VALIDADE_SUFRAMA               DATE,
    RAZAO_SOCIAL                   VARCHAR2(150),
    TIPO_PESSOA                    VARCHAR2(1),
    CGC                            VARCHAR2(20),
    INSCRICAO_ESTADUAL             VARCHAR2(20),
    ENDERECO                       VARCHAR2(100),
    NUMERO                         VARCHAR2(10),
    BAIRRO                         VARCHAR2(60),
    CEP                            VARCHAR2(10),
    ENDERECO_COBRANCA              VARCHAR2(100),
    NUMERO_COBRANCA                VARCHAR2(10),
    BAIRRO_COBRANCA                VARCHAR2(60),
    CEP_COBRANCA                   VARCHAR2(10),
    UTILIZA_MORA_DIARIA            NUMBER(1),
    PERCENTUAL_MORA_DIARIA         NUMBER,
    ATIVO_SAFE_TRACE               NUMBER(1),
    FORMA_ANALISE_CREDITO          NUMBER(2),
    ID_TIPO_ANALISE_CREDITO        NUMBER(10),
    SEQUENCIAL_TIPO_CLIENTE        NUMBER(10),
    ID_INTEGRACAO_RAVEX            VARCHAR2(60),
    NOME_FANTASIA                  VARCHAR2(100),
    LATITUDE                       VARCHAR2(20),
    LONGITUDE                      VARCHAR2(20),
    CONTATO                        VARCHAR2(60),
    ID_UF_RAVEX                    VARCHAR2(60),
    ID_CIDADE_RAVEX                VARCHAR2(60),
    NOME_FANTAZIA                  VARCHAR2(100),
    DATA_VALIDADE_SUFRAMA          DATE,
    ORGAO_PUBLICO                  NUMBER(1),
    CODIGO_CIDADE                  NUMBER(10),
    CGC_MATRIZ                     VARCHAR2(20),
    -- Clients, representatives, their commission, blocking and the conditions a client's situation allows.
    CODIGO_SITUACAO                NUMBER(5),
    ID_PROPRIEDADE_AGRICOLA        NUMBER(10),
    BENEFICIO_PIS_COFINS           NUMBER,
    SEQUENCIAL_REGIAO_VENDA        NUMBER(10),
    SEQUENCIAL_TABELA_PRECO        NUMBER(10),
    PERMITIR_DESCONTO_ESPECIAL     NUMBER(1),
    -- The client's credit as the order entry shows it: limits and post-dated cheques.
    LIMITE_CREDITO                 NUMBER,
    LIMITE_PEDIDO                  NUMBER,
    CODIGO_CONTA_CONTABIL          NUMBER(10)
);

-- Money indexes and their daily rates (KORVA_FIN.VALOR_INDICE).
CREATE TABLE KORVA_FIN.COTACAO_INDICE (
    CODIGO_INDICE NUMBER(5) NOT NULL,
    DATA          DATE NOT NULL,
    VALOR         NUMBER
);

-- Kinds of customer.
CREATE TABLE KORVA_FIN.TIPO_CLIENTE (
    SEQUENCIAL_TIPO_CLIENTE NUMBER(10) PRIMARY KEY,
    DESCRICAO               VARCHAR2(60),
    ID_INTEGRACAO_RAVEX     VARCHAR2(60)
);

-- Sales regions.
CREATE TABLE KORVA_FIN.REGIAO_VENDA (
    SEQUENCIAL_REGIAO_VENDA NUMBER(10) PRIMARY KEY,
    NOME                    VARCHAR2(60)
);

-- Currencies, title species, registered accounts of entities, payables and the financial minimum terms.
CREATE TABLE KORVA_FIN.INDICE (
    CODIGO_INDICE NUMBER(5) PRIMARY KEY,
    DESCRICAO     VARCHAR2(60),
    -- The display mask of a currency index, which the order's sales-contract list shows the contract value in.
    MASCARA_MOEDA VARCHAR2(30),
    SIMBOLO       VARCHAR2(5),
    MASCARA       VARCHAR2(10),
    CIFRA         VARCHAR2(5)
);

-- Title species: whether approval, cost apportionment or bank remittance is required.
CREATE TABLE KORVA_FIN.ESPECIE_TITULO (
    SEQUENCIAL_ESPECIE_TITULO      NUMBER(10) PRIMARY KEY,
    CODIGO_ESPECIE                 VARCHAR2(10),
    DESCRICAO                      VARCHAR2(60),
    NECESSITA_APROVACAO            NUMBER(1),
    OBRIGATORIO_RATEIO_CUSTO_PAGAR NUMBER(1),
    REMESSA_BANCARIA               NUMBER(1)
);

-- The title species a user may use.
CREATE TABLE KORVA_FIN.ESPECIE_TITULO_USUARIO (
    ID_ESPECIE_TITULO NUMBER(10) NOT NULL,
    USUARIO           VARCHAR2(30) NOT NULL
);

-- An entity's bank accounts.
CREATE TABLE KORVA_FIN.CONTA_CORRENTE_ENTIDADE (
    ID_CONTA_CORRENTE_ENTIDADE NUMBER(12) PRIMARY KEY,
    ID_ENTIDADE                NUMBER(10) NOT NULL,
    CODIGO_BANCO               NUMBER(5),
    AGENCIA                    VARCHAR2(10),
    DIGITO_AGENCIA             VARCHAR2(2),
    CONTA                      VARCHAR2(20),
    DIGITO_CONTA               VARCHAR2(2),
    NOME                       VARCHAR2(150),
    ATIVA                      NUMBER(1),
    TIPO                       VARCHAR2(20),
    TIPO_CONTA                 NUMBER(1),
    TIPO_CHAVE                 VARCHAR2(2),
    CHAVE_PIX                  VARCHAR2(100),
    CNPJ_CPF_FAVORECIDO        VARCHAR2(20),
    TIPO_PESSOA_FAVORECIDO     VARCHAR2(1),
    ID_ENTIDADE_FAVORECIDO     NUMBER(10)
);

-- Payable titles: company, supplier, dates, values, charges, approval, payment and origin.
CREATE TABLE KORVA_FIN.TITULO_PAGAR (
    SEQUENCIAL_TITULO_PAGAR       NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA                NUMBER(5),
    CODIGO_EMPRESA_LOCAL          NUMBER(5),
    CODIGO_FORNECEDOR             NUMBER(10),
    DATA_EMISSAO                  DATE,
    DATA_VENCIMENTO_ORIGINAL      DATE,
    DATA_VENCIMENTO               DATE,
    CODIGO_INDICE                 NUMBER(5),
    ORIGEM                        VARCHAR2(1),
    VALOR                         NUMBER,
    NUMERO_TITULO                 VARCHAR2(30),
    NUMERO_TITULO_BANCO           VARCHAR2(30),
    CODIGO_EMPENHO                NUMBER(10),
    SEQUENCIAL_ESPECIE_TITULO     NUMBER(10),
    COMPRA_GADO_APROVADA          NUMBER(1),
    DATA_BAIXA                    DATE,
    -- Payables: the columns the settlement reads and writes.
    SEQUENCIAL_NOTA_ENTRADA       NUMBER(10),
    ID_ACERTO_FORMA_PAGAMENTO     NUMBER(10),
    SEQUENCIAL_TRIBUTACAO_ENTRADA NUMBER(12),
    RAZAO_SOCIAL_FORNECEDOR       VARCHAR2(150),
    CODIGO_CLIENTE                NUMBER(10),
    CODIGO_OBJETO_CUSTO           NUMBER(10),
    MULTA                         NUMBER,
    MORA_DIARIA                   NUMBER,
    DESCONTO                      NUMBER,
    DESPESAS                      NUMBER,
    ABATIMENTO                    NUMBER,
    EXCLUIR_FLUXO_CAIXA           NUMBER(1),
    SITUACAO_APROVACAO            VARCHAR2(1),
    VALOR_PAGO                    NUMBER,
    VALOR_LIQUIDO                 NUMBER,
    VALOR_ABERTO                  NUMBER,
    VALOR_ATUALIZADO              NUMBER,
    VALOR_CARTEIRA                NUMBER,
    CODIGO_FAVORECIDO             NUMBER(10),
    OBSERVACAO_PAGFOR             VARCHAR2(400),
    FINALIDADE_DOC                VARCHAR2(5),
    DATA_DESCONTO                 DATE,
    JUSTIFICATIVA                 VARCHAR2(500),
    USUARIO_BAIXA                 VARCHAR2(30),
    CODIGO_TIPO_BAIXA             NUMBER(5),
    NUMERO_RECNO_DATAFLEX         NUMBER(12),
    CODIGO_USUARIO                NUMBER(10),
    CODIGO_BANCO                  NUMBER(5),
    DESCONTO_DIARIO               NUMBER,
    JUROS_MULTA                   NUMBER,
    JUROS_MORA                    NUMBER,
    FINALIDADE_CHEQUE             VARCHAR2(100),
    OBSERVACAO                    VARCHAR2(2000),
    FINALIDADE_TITULO             VARCHAR2(100),
    CODIGO_REPRESENTANTE          NUMBER(10),
    PEDIDO_CHEQUE                 NUMBER(1),
    CODIGO_BANCO_FORNECEDOR       NUMBER(5),
    CODIGO_AGENCIA_FORNECEDOR     VARCHAR2(10),
    DIGITO_AGENCIA_FORNECEDOR     VARCHAR2(2),
    CONTA_CORRENTE_FORNECEDOR     VARCHAR2(20),
    DIGITO_CONTA_FORNECEDOR       VARCHAR2(2),
    NOSSO_NUMERO                  VARCHAR2(30),
    ANO_NOSSO_NUMERO              NUMBER(4),
    STATUS_PAGFOR                 VARCHAR2(2),
    DATA_BAIXA_PAGFOR             DATE,
    CARTEIRA                      VARCHAR2(5),
    VALOR_DOCUMENTO               NUMBER,
    FATOR_VENCIMENTO              VARCHAR2(4),
    MODALIDADE_PAGAMENTO          VARCHAR2(3),
    CAMPO_LIVRE                   VARCHAR2(25),
    DIGITO_CODIGO_BARRA           VARCHAR2(1),
    TIPO_DOCUMENTO                VARCHAR2(2),
    USUARIO_APROVACAO_PAGTO       VARCHAR2(30),
    DATA_APROVACAO_PAGTO          DATE,
    INSTRUCAO                     VARCHAR2(100),
    ID_CONTRATO                   NUMBER(12),
    VALOR_JUROS                   NUMBER,
    DOCUMENTO                     VARCHAR2(30),
    USUARIO_CRIACAO               VARCHAR2(30),
    TIPO_CONTA                    VARCHAR2(2),
    USUARIO_REDIRECIONAMENTO      VARCHAR2(30),
    DATA_INTEGRACAO               DATE,
    DATA_ENVIO                    DATE,
    DATA_CRIACAO                  DATE,
    RAZAO_SOCIAL_FAVORECIDO       VARCHAR2(150),
    TIPO_PESSOA_FAVORECIDO        VARCHAR2(1),
    CNPJ_CPF_FAVORECIDO           VARCHAR2(20),
    DATA_REDIRECIONAMENTO         DATE,
    TAXA_BOLETO                   NUMBER,
    TIPO_DESCONTO                 VARCHAR2(1),
    DATA_FECHAMENTO_CAMBIO        DATE,
    VALOR_FECHAMENTO_CAMBIO       NUMBER,
    ID_INTEGRACAO_CONTABIL        NUMBER(12),
    ID_BOLETIM_OCORRENCIA_DEV     NUMBER(12),
    ID_BOLETIM_OCORRENCIA_GNRE    NUMBER(12),
    ID_CTE_VIAGEM                 NUMBER(12),
    TITULO_ICMS_FRETE             NUMBER(1),
    ID_ADIANTAMENTO_FORNECEDOR    NUMBER(12),
    PAGAMENTO_ANTECIPADO_LIBERADO NUMBER(1),
    SEQUENCIAL_ROMANEIO           NUMBER(12),
    ID_CONTA_CORRENTE_ENTIDADE    NUMBER(12),
    ID_CONTRATO_CAMBIO            NUMBER(12),
    ID_ORDEM_VENDA                NUMBER(12)
);

-- A company's minimum days to due date per commitment.
CREATE TABLE KORVA_FIN.PARAMETROS_EMPENHO (
    CODIGO_EMPRESA         NUMBER(5) NOT NULL,
    CODIGO_EMPENHO         NUMBER(10) NOT NULL,
    DIAS_MINIMO_VENCIMENTO NUMBER(5),
    ID_PARAMETRO           NUMBER(10)
);

-- Holidays per company.
CREATE TABLE KORVA_FIN.FERIADO (
    CODIGO_EMPRESA NUMBER(5),
    DATA           DATE NOT NULL,
    -- Holidays the companies do not accept as due dates (KORVA_FIN.FERIADO, CODIGO_EMPRESA null: every company).
    DESCRICAO      VARCHAR2(100)
);

-- Payment means of the NF-e (SEFAZ table).
CREATE TABLE KORVA_FIN.MEIO_PAGAMENTO_NFE (
    CODIGO    VARCHAR2(2) PRIMARY KEY,
    DESCRICAO VARCHAR2(60)
);

-- The cost apportionment of a payable: cost object, commitment and value.
CREATE TABLE KORVA_FIN.CUSTO_TITULO_PAGAR (
    SEQUENCIAL_TITULO_PAGAR NUMBER(12),
    CODIGO_OBJETO_CUSTO     NUMBER(10),
    VALOR                   NUMBER,
    CODIGO_EMPENHO          NUMBER(10),
    ID_CUSTO_TITULO_PAGAR   NUMBER(12),
    ORIGEM                  VARCHAR2(1),
    OBSERVACAO              VARCHAR2(500),
    ID_HISTORICO            NUMBER(10)
);

-- Advances to suppliers and the payables that paid them.
CREATE TABLE KORVA_FIN.ADIANTAMENTO_FORNECEDOR (
    SEQUENCIAL_TITULO_PAGAR    NUMBER(12),
    CODIGO_FORNECEDOR          NUMBER(10),
    CODIGO_EMPRESA             NUMBER(5),
    -- Supplier advances that receivables reimburse.
    ID_ADIANTAMENTO_FORNECEDOR NUMBER(12),
    VALOR_ADIANTAMENTO         NUMBER(15,2),
    DATA_CRIACAO               DATE
);

-- The receivables that repaid a supplier's advance.
CREATE TABLE KORVA_FIN.ADIANTAMENTO_RESARCIMENTO (
    SEQUENCIAL_TITULO_PAGAR    NUMBER(12),
    SEQUENCIAL_TITULO_RECEBER  NUMBER(12),
    VALOR                      NUMBER,
    ID_ADIANTAMENTO_FORNECEDOR NUMBER(12)
);

-- The description of a payable.
CREATE TABLE KORVA_FIN.DESCRICAO_TITULO (
    SEQUENCIAL_TITULO_PAGAR NUMBER(12),
    DESCRICAO               VARCHAR2(400)
);

-- Financial products.
CREATE TABLE KORVA_FIN.PRODUTO_FINANCEIRO (
    ID_PRODUTO_FINANCEIRO NUMBER(10) PRIMARY KEY,
    DESCRICAO             VARCHAR2(100)
);

-- The financial products of a bank.
CREATE TABLE KORVA_FIN.BANCO_PRODUTO_FINANCEIRO (
    ID_BANCO_PRODUTO_FINANCEIRO NUMBER(10) PRIMARY KEY,
    ID_PRODUTO_FINANCEIRO       NUMBER(10) NOT NULL,
    CODIGO_BANCO                NUMBER(5) NOT NULL
);

-- Bar-code types of a bank (CODIGO_BARRA_PADRAO 1: the bank's default, at most one per bank) and the field
-- map of each: TIPO 0 the 44-digit bar code, 1 the typeable line; pieces of one column join in ORDEM order.
CREATE TABLE KORVA_FIN.TIPO_CODBAR (
    ID_TIPO_CODBAR      NUMBER(10) PRIMARY KEY,
    CODIGO_BANCO        NUMBER(5),
    DESCRICAO           VARCHAR2(100),
    CODIGO_BARRA_PADRAO NUMBER(1)
);

-- The fields of a bank's bar-code type: order, name and position.
CREATE TABLE KORVA_FIN.CONFIG_BOLETO (
    SEQUENCIAL_CONFIG_BOLETO NUMBER(10) PRIMARY KEY,
    ID_TIPO_CODBAR           NUMBER(10),
    CODIGO_BANCO             NUMBER(5),
    ORDEM                    NUMBER(5),
    DESCRICAO                VARCHAR2(100),
    NOME_CAMPO               VARCHAR2(30),
    POSICAO                  NUMBER(3),
    TAMANHO                  NUMBER(3),
    TIPO                     NUMBER(1)
);

-- Statement texts of a bank mapped to its credit and debit history codes.
CREATE TABLE KORVA_FIN.ESPECIE_MOVIMENTO (
    CODIGO_ESPECIE_MOVIMENTO NUMBER(5) PRIMARY KEY,
    DESCRICAO                VARCHAR2(100),
    TIPO                     VARCHAR2(1)
);

-- Bank histories and their movement species.
CREATE TABLE KORVA_FIN.HISTORICO_BANCARIO (
    CODIGO_HISTORICO_BANCARIO NUMBER(5) PRIMARY KEY,
    DESCRICAO                 VARCHAR2(100),
    CODIGO_ESPECIE_MOVIMENTO  NUMBER(5),
    PERMITE_ALTERAR_ESPECIE   NUMBER(1)
);

-- The bank history a statement's history reconciles to, per bank.
CREATE TABLE KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (
    ID_HISTOR_CONCILIACAO_EXTRATO NUMBER(10) PRIMARY KEY,
    CODIGO_BANCO                  NUMBER(5),
    HISTORICO_CORRESPONDENTE      VARCHAR2(200) NOT NULL,
    CODIGO_HISTORICO_BANCARIO     NUMBER(5),
    CODIGO_HISTORICO_BANCARIO_DEB NUMBER(5),
    FORMA_BUSCA_HIST_BANCARIO     NUMBER(1),
    ATUALIZA_EXTRATO              NUMBER(1)
);

-- One payment of (part of) a payable title.
CREATE TABLE KORVA_FIN.TITULO_PAGAR_MODALIDADE (
    ID_TITULO_PAGAR_MODALIDADE    NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR       NUMBER(12) NOT NULL,
    VALOR                         NUMBER,
    CODIGO_BANCO_MODALIDADE       NUMBER(5),
    MODALIDADE_PAGAMENTO          VARCHAR2(5),
    DESCRICAO_MODALIDADE          VARCHAR2(200),
    RAZAO_SOCIAL_FAVORECIDO       VARCHAR2(150),
    TIPO_PESSOA_FAVORECIDO        VARCHAR2(1),
    CNPJ_CPF_FAVORECIDO           VARCHAR2(20),
    CODIGO_BANCO_FORNECEDOR       NUMBER(5),
    CODIGO_AGENCIA_FORNECEDOR     VARCHAR2(10),
    DIGITO_AGENCIA_FORNECEDOR     VARCHAR2(2),
    CONTA_CORRENTE_FORNECEDOR     VARCHAR2(20),
    DIGITO_CONTA_FORNECEDOR       VARCHAR2(2),
    TIPO_CONTA                    VARCHAR2(2),
    TIPO_DOCUMENTO                VARCHAR2(5),
    CAMPO_LIVRE                   VARCHAR2(25),
    INSTRUCAO                     VARCHAR2(100),
    HORA_CONSULTA_SALDO           DATE,
    FINALIDADE_DOC                VARCHAR2(5),
    FINALIDADE_TED                VARCHAR2(5),
    COMP_TIPO_SERVICO             VARCHAR2(5),
    INDICATIVO_FORMA_PAGAMENTO    VARCHAR2(2),
    CODIGO_COMPENSACAO            VARCHAR2(3),
    CODIGO_BANCO                  NUMBER(5),
    MOEDA                         VARCHAR2(1),
    DIGITO_CODIGO_BARRA           VARCHAR2(1),
    FATOR_VENCIMENTO              VARCHAR2(4),
    VALOR_DOCUMENTO               NUMBER,
    CARTEIRA                      VARCHAR2(10),
    NOSSO_NUMERO                  VARCHAR2(30),
    CODIGO_BARRA_BOLETO           VARCHAR2(48),
    LINHA_DIGITAVEL_BOLETO        VARCHAR2(48),
    ID_TIPO_CODBAR                NUMBER(10),
    DATA_VENCIMENTO_BOLETO        DATE,
    DATA_PAGAMENTO_BOLETO         DATE,
    CODIGO_RASTREAMENTO           VARCHAR2(30),
    RECONHECIMENTO_DIVIDA         VARCHAR2(2),
    CODIGO_MOTIVO_ALEGACAO        VARCHAR2(4),
    RAZAO_SOCIAL_PAGADOR          VARCHAR2(150),
    TIPO_PESSOA_PAGADOR           VARCHAR2(1),
    CNPJ_CPF_PAGADOR              VARCHAR2(20),
    RAZAO_SOCIAL_SACADOR          VARCHAR2(150),
    TIPO_PESSOA_SACADOR           VARCHAR2(1),
    CNPJ_CPF_SACADOR              VARCHAR2(20),
    ID_PARAMETRO_PAGAMENTO_INSS   NUMBER(10),
    TIPO_CONTRIBUINTE             VARCHAR2(2),
    ID_CONTRIBUINTE               VARCHAR2(20),
    NOME_CONTRIBUINTE             VARCHAR2(100),
    CODIGO_RECEITA_TRIBUTO        VARCHAR2(10),
    NUMERO_REFERENCIA_TRIBUTO     VARCHAR2(20),
    EXERCICIO                     VARCHAR2(10),
    VALOR_RECEITA_BRUTA_ACUMULADA NUMBER,
    VALOR_OUTRAS_ENTIDADES        NUMBER,
    VALOR_HONORARIO               NUMBER,
    CODIGO_DIVIDA_ATIVA           VARCHAR2(20),
    INSCRICAO_ESTADUAL            VARCHAR2(20),
    NUMERO_PARCELA_NOTIFICACAO    VARCHAR2(20),
    RENAVAM                       VARCHAR2(20),
    NOVO_RENAVAM                  VARCHAR2(20),
    UNIDADE_FEDERATIVA            VARCHAR2(2),
    CODIGO_MUNICIPIO              VARCHAR2(10),
    PLACA                         VARCHAR2(10),
    PAGAMENTO_FGTS                NUMBER(1),
    ID_FGTS                       VARCHAR2(20),
    NUMERO_LACRE_CONECT_SOCIAL    VARCHAR2(20),
    DIGITO_LACRE_CONECT_SOCIAL    VARCHAR2(2),
    CODIGO_FILIAL                 VARCHAR2(3),
    CODIGO_INDICE                 NUMBER(5),
    CODIGO_EMPRESA_LOCAL          NUMBER(5),
    TIPO_CHAVE                    VARCHAR2(2),
    CHAVE_PIX                     VARCHAR2(100),
    PIX_QRCODE                    VARCHAR2(4000)
);

-- The return state of the electronic payment of a modality row: RETORNO 'O' paid, 'R' rejected.
CREATE TABLE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (
    ID_ITEM_PAGAMENTO_ELETRONICO NUMBER(12) PRIMARY KEY,
    ID_TITULO_PAGAR_MODALIDADE   NUMBER(12),
    RETORNO                      VARCHAR2(1),
    SEQUENCIAL_TITULO_PAGAR      NUMBER(12),
    DATA                         DATE
);

-- Payments of a title, invoice payments that settle it, and their reversals.
CREATE TABLE KORVA_FIN.PAGAMENTO_TITULO (
    SEQUENCIAL_PAGAMENTO_TITULO   NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR       NUMBER(12),
    ID_TITULO_PAGAR_MODALIDADE    NUMBER(12),
    VALOR                         NUMBER,
    DATA                          DATE,
    VALOR_LIQUIDO                 NUMBER,
    CODIGO_TIPO_BAIXA             NUMBER(5),
    SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER(12),
    MOEDA_PAGAMENTO               NUMBER(5),
    OBSERVACAO                    VARCHAR2(500),
    -- What the read-only history tabs of a payable title show: payments with their movements, invoice payments
    -- (also those awaiting approval), reversals, titles paid with an advance, conversions, cancelled electronic
    -- payments and the approval levels of the company.
    USUARIO                       VARCHAR2(30),
    DATA_CRIACAO                  DATE,
    ACRESCIMO1                    NUMBER,
    ACRESCIMO2                    NUMBER,
    DESCONTO1                     NUMBER,
    DESCONTO2                     NUMBER,
    COTACAO                       NUMBER,
    ORIGEM_LANCAMENTO             VARCHAR2(5)
);

-- The kinds of payment, DOC and TED purposes and service complements each paying bank accepts.
CREATE TABLE KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (
    CODIGO_BANCO         NUMBER(5) NOT NULL,
    MODALIDADE_PAGAMENTO VARCHAR2(5) NOT NULL,
    DESCRICAO_MODALIDADE VARCHAR2(200),
    TIPO                 VARCHAR2(10),
    EVIAR_OBSERVACAO     NUMBER(1)
);

-- The payment purposes a bank takes.
CREATE TABLE KORVA_FIN.FINALIDADE_PAGAMENTO_BANCO (
    CODIGO_BANCO NUMBER(5) NOT NULL,
    GRUPO        VARCHAR2(3) NOT NULL,
    CODIGO       VARCHAR2(5) NOT NULL,
    DESCRICAO    VARCHAR2(200)
);

-- Approval votes of a payable ('A' approval, 'V' visa, 'R' refusal).
CREATE TABLE KORVA_FIN.TITULO_PAGAR_APROVACAO (
    ID_TITULO_PAGAR_APROVACAO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR   NUMBER(12),
    TIPO                      VARCHAR2(1),
    USUARIO                   VARCHAR2(30),
    DATA                      DATE,
    -- The collection instruction a row sights ('V') or approves ('A'), when it is one of a receivable's.
    SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(12)
);

-- The collection company a user's titles of incoming notes go to, per company.
CREATE TABLE KORVA_FIN.PARAMETRO_LOCAL_COBRANCA (
    CODIGO_EMPRESA       NUMBER(5) NOT NULL,
    USUARIO              VARCHAR2(30),
    CODIGO_EMPRESA_LOCAL NUMBER(5)
);

-- Kinds of financial contract.
CREATE TABLE KORVA_FIN.TIPO_CONTRATO (
    ID_TIPO_CONTRATO      NUMBER(10) PRIMARY KEY,
    DESCRICAO             VARCHAR2(60),
    TIPO                  VARCHAR2(2),
    CODIGO_FORNECEDOR_TIT NUMBER(10)
);

-- Financial contracts: company, supplier, dates and value.
CREATE TABLE KORVA_FIN.CONTRATO (
    ID_CONTRATO       NUMBER(12) PRIMARY KEY,
    ID_TIPO_CONTRATO  NUMBER(10),
    CODIGO_EMPRESA    NUMBER(5),
    CODIGO_FORNECEDOR NUMBER(10),
    DATA_EMISSAO      DATE,
    DATA_VENCIMENTO   DATE,
    VALOR             NUMBER
);

-- Exchange contracts of a payable.
CREATE TABLE KORVA_FIN.CONTRATO_CAMBIO (
    ID_CONTRATO_CAMBIO      NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(12),
    VALOR_CAMBIO            NUMBER,
    DATA                    DATE
);

-- Write-off kinds and the write-off rows the history shows.
CREATE TABLE KORVA_FIN.TIPO_BAIXA (
    CODIGO_TIPO_BAIXA         NUMBER(5) PRIMARY KEY,
    DESCRICAO                 VARCHAR2(60),
    PAGAR                     NUMBER(1),
    TIPO                      VARCHAR2(2),
    GERAR_ESTORNO_COMISSAO    NUMBER(1),
    -- Write-off of receivables: the kinds a type may be used for, the parameters that split fine, interest,
    -- discount and rebate into the write-off row's additions and discounts, and the rule that settles a title
    -- from its write-off rows.
    RECEBER                   NUMBER(1),
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    PERMITE_ALTERAR_CONTA     NUMBER(1),
    CODIGO_HISTORICO_BANCARIO NUMBER(10),
    PERMITE_ALTERAR_HISTORICO NUMBER(1)
);

-- Bank movements of an account: date, species, document, value and state.
CREATE TABLE KORVA_FIN.MOVIMENTO_BANCARIO (
    SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE     NUMBER(10),
    DATA                          DATE,
    ESPECIE                       VARCHAR2(10),
    DOCUMENTO                     VARCHAR2(30),
    VALOR                         NUMBER,
    SITUACAO                      VARCHAR2(1),
    USUARIO                       VARCHAR2(30),
    -- The bank booking of a write-off: one credit movement for the total of its titles.
    SEQUENCIAL_COBRANCA           NUMBER(12),
    CODIGO_OBJETO_CUSTO           NUMBER(10),
    CODIGO_EMPENHO                NUMBER(10),
    CODIGO_HISTORICO              NUMBER(10),
    CODIGO_ESPECIE_MOVIMENTO      VARCHAR2(10),
    COMPLEMENTO                   VARCHAR2(200),
    NOMINAL                       VARCHAR2(100),
    DATA_CONCILIACAO              DATE,
    ORIGEM                        VARCHAR2(1),
    USUARIO_ESTORNO               VARCHAR2(30),
    JUSTIFICATIVA_ESTORNO         VARCHAR2(200),
    DATA_ESTORNO                  DATE,
    CODIGO_EMPRESA                NUMBER(5)
);

-- Payments of a payable: date, value, net value, write-off type and charges.
CREATE TABLE KORVA_FIN.PAGAMENTO_FATURA (
    ID_PAGAMENTO_FATURA     NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(12),
    DATA                    DATE,
    VALOR                   NUMBER,
    VALOR_LIQUIDO           NUMBER,
    CODIGO_TIPO_BAIXA       NUMBER(5),
    OBSERVACAO              VARCHAR2(500),
    USUARIO                 VARCHAR2(30),
    DATA_CRIACAO            DATE,
    ACRESCIMO1              NUMBER,
    ACRESCIMO2              NUMBER,
    DESCONTO1               NUMBER,
    DESCONTO2               NUMBER,
    ORIGEM_LANCAMENTO       VARCHAR2(5)
);

-- Reversals of a payment and the bank movements they reversed and made.
CREATE TABLE KORVA_FIN.ESTORNO_PAGAMENTO (
    ID_ESTORNO_PAGAMENTO        NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_PAGAMENTO_TITULO NUMBER(12),
    DATA                        DATE,
    VALOR                       NUMBER,
    ID_MOVIMENTO_ESTORNADO      NUMBER(12),
    ID_MOVIMENTO_GERADO         NUMBER(12),
    USUARIO                     VARCHAR2(30),
    DATA_CRIACAO                DATE
);

-- The payables a payment reversal reopened.
CREATE TABLE KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (
    ID_ESTORNO_PAGAMENTO_TITULO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR     NUMBER(12),
    ID_ESTORNO_PAGAMENTO        NUMBER(12),
    DATA                        DATE,
    VALOR                       NUMBER,
    CODIGO_TIPO_BAIXA           NUMBER(5)
);

-- Cancelled settlements of documents, with user and date.
CREATE TABLE KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (
    ID_HISTORICO_CANCELAMENTO NUMBER(12) PRIMARY KEY,
    TIPO                      VARCHAR2(1),
    ID_DOCUMENTO              NUMBER(12),
    DATA_CRIACAO              DATE,
    USUARIO                   VARCHAR2(30),
    DATA                      DATE,
    VALOR                     NUMBER
);

-- Occurrence kinds of payables and the occurrences recorded on titles.
CREATE TABLE KORVA_FIN.OCORRENCIA_PAGAR (
    ID_OCORRENCIA_PAGAR NUMBER(10) PRIMARY KEY,
    DESCRICAO           VARCHAR2(100),
    COMPLEMENTO         NUMBER(1),
    TIPO_COMPLEMENTO    VARCHAR2(1),
    CAMPO_MODIFICACAO   VARCHAR2(1),
    TIPO_MODIFICACAO    VARCHAR2(1),
    ATUALIZA_TITULO     NUMBER(1)
);

-- Who may use an occurrence kind (no row for the kind: everybody).
CREATE TABLE KORVA_FIN.OCORRENCIA_PAGAR_USUARIO (
    ID_OCORRENCIA_PAGAR NUMBER(10) NOT NULL,
    USUARIO             VARCHAR2(30)
);

-- Occurrences of a payable, with user and date.
CREATE TABLE KORVA_FIN.HISTORICO_OCORRENCIA (
    ID_HISTORICO_OCORRENCIA NUMBER(12) PRIMARY KEY,
    ID_OCORRENCIA_PAGAR     NUMBER(10),
    SEQUENCIAL_TITULO_PAGAR NUMBER(12),
    DATA                    DATE,
    USUARIO                 VARCHAR2(30),
    COMPLEMENTO             VARCHAR2(100),
    OBSERVACAO              VARCHAR2(1024),
    DATA_CRIACAO            DATE,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(12),
    ORIGEM                  VARCHAR2(1),
    VALOR_ANTERIOR          VARCHAR2(100)
);

-- The logistics occurrences among a payable's occurrences.
CREATE TABLE KORVA_FIN.OCORRENCIA_LOGISTICA (
    ID_OCORRENCIA_LOGISTICA NUMBER(12) PRIMARY KEY,
    ID_HISTORICO_OCORRENCIA NUMBER(12)
);

-- Files attached to a payable.
CREATE TABLE KORVA_FIN.TITULO_PAGAR_ANEXOS (
    ID_TITULO_PAGAR_ANEXOS  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(12),
    DESCRICAO               VARCHAR2(200),
    NOME_ARQUIVO            VARCHAR2(200),
    ARQUIVO                 BLOB,
    USUARIO                 VARCHAR2(30),
    DATA_CRIACAO            DATE
);

-- Cost lines of an incoming note, spread over its payables.
-- Conversions of payables: the titles they produced.
CREATE TABLE KORVA_FIN.ITEM_CONVERSAO_PAGAR (
    ID_ITEM_CONVERSAO_PAGAR   NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_ORIGEM  NUMBER(12),
    SEQUENCIAL_TITULO_DESTINO NUMBER(12),
    SEQUENCIAL_CONVERSAO      NUMBER(12),
    VALOR                     NUMBER
);

-- Who may give an instruction: an instruction without rows here is open to every user; one with rows only
-- to the users listed.
CREATE TABLE KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO (
    CODIGO_INSTRUCAO_COBRANCA NUMBER(10) NOT NULL,
    USUARIO                   VARCHAR2(30) NOT NULL
);

-- Charging situations and their colour.
CREATE TABLE KORVA_FIN.SITUACAO_COBRANCA (
    ID_SITUACAO_COBRANCA       NUMBER(10) PRIMARY KEY,
    DESCRICAO                  VARCHAR2(100),
    HEXACOR_INDICADOR_SITUACAO VARCHAR2(6)
);

-- Comments on a receivable and its occurrences.
CREATE TABLE KORVA_FIN.COMENTARIO_TITULO_RECEBER (
    ID_COMENTARIO_TITULO_RECEBER NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER    NUMBER(12) NOT NULL,
    COMENTARIO                   VARCHAR2(4000),
    ID_OCORRENCIA_TITULO_RECEBER NUMBER(12),
    DATA_OCORRENCIA              DATE,
    USUARIO                      VARCHAR2(30),
    SEQUENCIAL_CHEQUE_PRE        NUMBER(12),
    DATA_PROX_OCORRENCIA         DATE,
    ID_SITUACAO_COBRANCA         NUMBER(10),
    ID_ULTIMA_SITUACAO_COBRANCA  NUMBER(10)
);

-- The observation lines of a receivable.
CREATE TABLE KORVA_FIN.TITULO_RECEBER_OBSERVACAO (
    ID_TITULO_RECEBER_OBSERVACAO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER    NUMBER(12) NOT NULL,
    OBSERVACAO1                  VARCHAR2(100),
    OBSERVACAO2                  VARCHAR2(100),
    OBSERVACAO3                  VARCHAR2(100),
    OBSERVACAO4                  NUMBER(15,2)
);

-- Inconsistencies found on a receivable.
CREATE TABLE KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (
    ID_TITULO_RECEB_INCONSISTENCIA NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER      NUMBER(12) NOT NULL,
    MENSAGEM                       VARCHAR2(4000)
);

-- The approval report attached to a receivable.
CREATE TABLE KORVA_FIN.TITULO_RECEBER_ANEXO (
    ID_TITULO_RECEBER_ANEXO   NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER(12) NOT NULL,
    NOME_RELATORIO            VARCHAR2(200),
    RELATORIO_APROVACAO       BLOB
);

-- Agents and the clients they serve.
CREATE TABLE KORVA_FIN.REPRESENTANTE (
    CODIGO_REPRESENTANTE     NUMBER(10) PRIMARY KEY,
    RAZAO_SOCIAL             VARCHAR2(150),
    ID_ENTIDADE              NUMBER(10),
    ID_TIPO_COMISSAO         NUMBER(5),
    VENDA_PADRAO             VARCHAR2(1),
    TIPO_AGENTE              VARCHAR2(1),
    DESCONTO_PROMOCIONAL     NUMBER(1),
    DESCONTO_CONCEDIDO       NUMBER(1),
    DESCONTO_ESPECIAL        NUMBER(1),
    PERCENTUAL_LIMITE_PEDIDO NUMBER,
    NOME_FANTASIA            VARCHAR2(100),
    CIDADE                   VARCHAR2(60),
    UF                       VARCHAR2(2)
);

-- The agents of a customer.
CREATE TABLE KORVA_FIN.CLIENTE_REPRESENTANTE (
    CODIGO_CLIENTE       NUMBER(10) NOT NULL,
    CODIGO_REPRESENTANTE NUMBER(10) NOT NULL
);

-- Remittances and returns of the bank collection.
CREATE TABLE KORVA_FIN.REMESSA (
    SEQUENCIAL_REMESSA NUMBER(12) PRIMARY KEY,
    NUMERO_REMESSA     NUMBER(10),
    DATA               DATE
);

-- Bank return files read.
CREATE TABLE KORVA_FIN.RETORNO (
    SEQUENCIAL_RETORNO NUMBER(12) PRIMARY KEY,
    DATA               DATE
);

-- Negotiation of titles with a bank or a factoring company.
CREATE TABLE KORVA_FIN.FACTORING (
    CODIGO_FACTORING NUMBER(10) PRIMARY KEY,
    RAZAO_SOCIAL     VARCHAR2(150)
);

-- Remittance batches of receivables to a bank or factoring company.
CREATE TABLE KORVA_FIN.BORDERO (
    SEQUENCIAL_BORDERO        NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA            NUMBER(5),
    CODIGO_BANCO              NUMBER(5),
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    CODIGO_EMPRESA_COLIGADA   NUMBER(5),
    CODIGO_FACTORING          NUMBER(10),
    ID_CARTEIRA               NUMBER(10),
    TAXA                      NUMBER(15,4),
    DATA                      DATE,
    CUSTO_REGISTRO            NUMBER(15,2),
    CODIGO_REPRESENTANTE      NUMBER(10),
    VALOR_BRUTO               NUMBER(15,2),
    VALOR_JUROS               NUMBER(15,2),
    VALOR_TARIFA              NUMBER(15,2),
    RECOMPRA                  NUMBER(15,2),
    OUTRAS_TAXAS              NUMBER(15,2),
    VALOR_LIQUIDO             NUMBER(15,2),
    -- The financial product a bank bordero was negotiated under.
    ID_PRODUTO_FINANCEIRO     NUMBER(10)
);

-- Conversions of titles into new titles.
CREATE TABLE KORVA_FIN.CONVERSAO_TITULO_RECEBER (
    SEQUENCIAL_CONVERSAO NUMBER(12) PRIMARY KEY,
    DATA                 DATE,
    USUARIO              VARCHAR2(30),
    -- Conversions: the origin titles a conversion settled and the destination titles it created. A destination
    -- row carries its title in SEQUENCIAL_TITULO_DESTINO and, as the title editor reads it, SEQUENCIAL_TITULO_RECEBER.
    CODIGO_CLIENTE       NUMBER(10)
);

-- The receivables a conversion made from others.
CREATE TABLE KORVA_FIN.ITEM_CONVERSAO_RECEBER (
    SEQUENCIAL_CONVERSAO      NUMBER(12) NOT NULL,
    SEQUENCIAL_TITULO_ORIGEM  NUMBER(12),
    SEQUENCIAL_TITULO_RECEBER NUMBER(12),
    CODIGO_TIPO_BAIXA         NUMBER(5),
    ORIGEM                    VARCHAR2(1),
    SEQUENCIAL_ITEM_CONVERSAO NUMBER(12),
    SEQUENCIAL_TITULO_DESTINO NUMBER(12)
);

-- Credit-bureau reports and the titles each item lists.
CREATE TABLE KORVA_FIN.SERASA_PEFIN (
    ID_SERASA_PEFIN    NUMBER(12) PRIMARY KEY,
    DATA_FECHAMENTO    DATE,
    USUARIO_FECHAMENTO VARCHAR2(30),
    NUMERO_REMESSA     NUMBER(10)
);

-- The receivables of a credit-bureau listing.
CREATE TABLE KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (
    ID_SERASA_PEFIN_ITEM      NUMBER(12) NOT NULL,
    SEQUENCIAL_TITULO_RECEBER NUMBER(12) NOT NULL
);

-- Receipts of a receivable: date, write-off type, values and user.
CREATE TABLE KORVA_FIN.RECEBIMENTO_TITULO (
    SEQUENCIAL_RECEBIMENTO        NUMBER(12),
    SEQUENCIAL_TITULO_RECEBER     NUMBER(12),
    DATA                          DATE,
    USUARIO                       VARCHAR2(30),
    DATA_CRIACAO                  DATE,
    CODIGO_TIPO_BAIXA             NUMBER(5),
    CODIGO_ESPECIE_MOVIMENTO      VARCHAR2(3),
    DOCUMENTO                     VARCHAR2(40),
    DATA_MOVIMENTO                DATE,
    SEQUENCIAL_CONTA_CORRENTE     NUMBER(10),
    VALOR_BRUTO                   NUMBER(15,2),
    ACRESCIMO1                    NUMBER(15,2),
    ACRESCIMO2                    NUMBER(15,2),
    DESCONTO1                     NUMBER(15,2),
    DESCONTO2                     NUMBER(15,2),
    VALOR_LIQUIDO                 NUMBER(15,2),
    MOEDA_RECEBIMENTO             NUMBER(5),
    VALOR_COTACAO                 NUMBER(15,4),
    SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER(12),
    CONTA_ACRESCIMO1              NUMBER(10),
    CONTA_ACRESCIMO2              NUMBER(10),
    CONTA_DESCONTO1               NUMBER(10),
    CONTA_DESCONTO2               NUMBER(10),
    OBSERVACAO                    VARCHAR2(512)
);

-- Receipts of a receivable by cheque.
CREATE TABLE KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (
    SEQUENCIAL_TITULO_RECEBER    NUMBER(12),
    DATA                         DATE,
    USUARIO                      VARCHAR2(30),
    DATA_CRIACAO                 DATE,
    CODIGO_TIPO_BAIXA            NUMBER(5),
    NUMERO_CHEQUE                VARCHAR2(40),
    BANCO                        NUMBER(5),
    AGENCIA                      VARCHAR2(10),
    CONTA                        VARCHAR2(20),
    VALOR_BRUTO                  NUMBER(15,2),
    ACRESCIMO1                   NUMBER(15,2),
    ACRESCIMO2                   NUMBER(15,2),
    DESCONTO1                    NUMBER(15,2),
    DESCONTO2                    NUMBER(15,2),
    VALOR_LIQUIDO                NUMBER(15,2),
    MOEDA_RECEBIMENTO            NUMBER(5),
    VALOR_COTACAO                NUMBER(15,4),
    -- A title's write-off by cheques and which cheques pay it.
    ID_RECEBIMENTO_TITULO_CHEQUE NUMBER(12),
    CONTA_ACRESCIMO1             NUMBER(10),
    CONTA_ACRESCIMO2             NUMBER(10),
    CONTA_DESCONTO1              NUMBER(10),
    CONTA_DESCONTO2              NUMBER(10)
);

-- Receipts of a receivable's invoice with their charges and deductions.
CREATE TABLE KORVA_FIN.RECEBIMENTO_FATURA (
    SEQUENCIAL_TITULO_RECEBER     NUMBER(12),
    DATA                          DATE,
    USUARIO                       VARCHAR2(30),
    DATA_CRIACAO                  DATE,
    CODIGO_TIPO_BAIXA             NUMBER(5),
    VALOR_BRUTO                   NUMBER(15,2),
    ACRESCIMO1                    NUMBER(15,2),
    ACRESCIMO2                    NUMBER(15,2),
    DESCONTO1                     NUMBER(15,2),
    DESCONTO2                     NUMBER(15,2),
    VALOR_LIQUIDO                 NUMBER(15,2),
    VALOR_COTACAO                 NUMBER(15,4),
    NUMERO_COMPROVANTE_RETENCAO   VARCHAR2(50),
    DATA_PAGAMENTO                DATE,
    NUMERO_FATURA                 VARCHAR2(30),
    OBSERVACAO                    VARCHAR2(4000),
    ORIGEM_LANCAMENTO             VARCHAR2(3),
    SITUACAO                      VARCHAR2(1),
    SEQUENCIAL_RECEBIMENTO_FATURA NUMBER(12),
    CONTA_ACRESCIMO1              NUMBER(10),
    CONTA_ACRESCIMO2              NUMBER(10),
    CONTA_DESCONTO1               NUMBER(10),
    CONTA_DESCONTO2               NUMBER(10)
);

-- Agent commission current account.
CREATE TABLE KORVA_FIN.CONTA_CORRENTE_AGENTE (
    ID_CONTA_CORRENTE_AGENTE  NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER(12),
    SEQUENCIAL_PEDIDO         NUMBER(12),
    CODIGO_EMPRESA            NUMBER(5),
    CODIGO_REPRESENTANTE      NUMBER(10),
    DATA_CRIACAO              DATE,
    USUARIO_CRIACAO           VARCHAR2(30),
    DATA                      DATE,
    DOCUMENTO                 VARCHAR2(40),
    TIPO_LIBERACAO            VARCHAR2(1),
    VALOR_BASE                NUMBER(15,2),
    ALIQUOTA_COMISSAO         NUMBER(15,4),
    VALOR                     NUMBER(15,2),
    STATUS                    VARCHAR2(1),
    -- What an agent's commission entry was charged as, of which kind, by which operation, for which instruction,
    -- and the payable title that pays it.
    CODIGO_ESPECIE_COMISSAO   NUMBER(10),
    TIPO_COMISSAO             VARCHAR2(1),
    OPERACAO                  VARCHAR2(40),
    CODIGO_INSTRUCAO_COBRANCA NUMBER(10),
    SEQUENCIAL_TITULO_PAGAR   NUMBER(12)
);

-- Commission species.
CREATE TABLE KORVA_FIN.ESPECIE_COMISSAO (
    CODIGO_ESPECIE_COMISSAO NUMBER(10) PRIMARY KEY,
    DESCRICAO               VARCHAR2(60)
);

-- Kinds of agent commission.
CREATE TABLE KORVA_FIN.TIPO_COMISSAO_AGENTE (
    TIPO_COMISSAO VARCHAR2(1) PRIMARY KEY,
    DESCRICAO     VARCHAR2(60)
);

-- Write-offs cancelled: cancelling a write-off removes its row, so each removal is written down here with
-- who removed it and when, for the title's cancellation history.
CREATE TABLE KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER (
    SEQUENCIAL_TITULO_RECEBER NUMBER(12),
    DATA_CANCELAMENTO         DATE,
    USUARIO                   VARCHAR2(30),
    DATA_BAIXA                DATE,
    VALOR                     NUMBER(15,2)
);

-- Receivables: the client's block history, collection instructions by origin.
CREATE TABLE KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (
    ID_HISTORICO_BLOQUEIO NUMBER(12) PRIMARY KEY,
    CODIGO_CLIENTE        NUMBER(10) NOT NULL,
    DATA                  DATE,
    TIPO                  VARCHAR2(1)
);

-- Registers of the header and item lookups that no other window keeps yet.
CREATE TABLE KORVA_FIN.PDV (
    SEQUENCIAL_PDV NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA NUMBER(5),
    CODIGO_PDV     VARCHAR2(10),
    NOME_PDV       VARCHAR2(100),
    MODELO         VARCHAR2(30),
    NUMERO_SERIE   VARCHAR2(30)
);

-- A customer's delivery places with their city.
CREATE TABLE KORVA_FIN.V_LOCAL_ENTREGA (
    SEQUENCIAL_LOCAL_ENTREGA NUMBER(10) PRIMARY KEY,
    CODIGO_CLIENTE           NUMBER(10),
    RAZAO_SOCIAL             VARCHAR2(100),
    ENDERECO                 VARCHAR2(200),
    NUMERO_MUNICIPIO         VARCHAR2(20),
    BAIRRO_MUNICIPIO         VARCHAR2(100),
    NOME_MUNICIPIO           VARCHAR2(100),
    CEP                      VARCHAR2(10),
    NOME_PAIS                VARCHAR2(60),
    UF                       VARCHAR2(2),
    CODIGO_CIDADE            NUMBER(10)
);

-- Kinds of commission and their composition.
CREATE TABLE KORVA_FIN.TIPO_COMISSAO (
    ID_TIPO_COMISSAO NUMBER(5) PRIMARY KEY,
    DESCRICAO        VARCHAR2(60),
    COMPOSICAO       VARCHAR2(1)
);

-- The payment conditions a customer situation allows.
CREATE TABLE KORVA_FIN.CONDICAO_SITUACAO (
    CODIGO_SITUACAO               NUMBER(5) NOT NULL,
    SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL
);

-- Foreign-currency receivables settled through exchange contracts. Each movement converts part of a contract
-- at its rate and settles the title's invoice write-offs; the write-off history sums the movements of a title
-- that has invoice write-offs.
CREATE TABLE KORVA_FIN.MOVIMENTO_CONTRATO_CAMBIO (
    ID_MOVIMENTO_CONTRATO_CAMBIO NUMBER(12) PRIMARY KEY,
    ID_CONTRATO_CAMBIO           NUMBER(12),
    SEQUENCIAL_TITULO_RECEBER    NUMBER(12),
    DATA                         DATE,
    VALOR                        NUMBER(15,2),
    TAXA_CONVERSAO               NUMBER(15,6)
);

-- Payables paid with an advance, and the value taken from it.
CREATE TABLE KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (
    ID_PAGAMENTO_TIT_COM_ADIANTAMENTO NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR          NUMBER(12),
    SEQUENCIAL_TITULO_ADIANTAMENTO   NUMBER(12),
    VALOR_PAGO                       NUMBER
);

-- Conversions of payables into others.
CREATE TABLE KORVA_FIN.CONVERSAO_TITULO_PAGAR (
    SEQUENCIAL_CONVERSAO NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA       NUMBER(5),
    DATA                 DATE,
    VALOR                NUMBER
);

-- Electronic payment files.
CREATE TABLE KORVA_FIN.PAGAMENTO_ELETRONICO (
    ID_PAGAMENTO_ELETRONICO NUMBER(12) PRIMARY KEY,
    NUMERO                  NUMBER(12),
    DATA_PAGAMENTO          DATE
);

-- Payables taken out of an electronic payment file.
CREATE TABLE KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (
    ID_HISTORICO_CANCELAMENTO_PAGFOR NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR          NUMBER(12),
    ID_PAGAMENTO_ELETRONICO          NUMBER(12),
    ID_TITULO_PAGAR_MODALIDADE       NUMBER(12),
    RETORNO                          VARCHAR2(1),
    USUARIO                          VARCHAR2(30),
    DATA_CANCELAMENTO                DATE,
    DATA_BAIXA                       DATE
);

-- Titles whose short due term a user released, one row per release.
CREATE TABLE KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR (
    ID_LIBERACAO_VENCIMENTO_PAGAR NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA                NUMBER(5),
    CODIGO_FORNECEDOR             NUMBER(10),
    NUMERO_TITULO                 VARCHAR2(30),
    USUARIO_LIBERADO              VARCHAR2(30),
    DATA_VENCIMENTO               DATE
);

-- The sales regions a user sees.
CREATE TABLE KORVA_FIN.REGIAO_USUARIO (
    SEQUENCIAL_REGIAO_VENDA NUMBER(10) NOT NULL,
    USUARIO                 VARCHAR2(30) NOT NULL
);

-- The sales regions of an agent.
CREATE TABLE KORVA_FIN.REGIAO_REPRESENTANTE (
    SEQUENCIAL_REGIAO_VENDA NUMBER(10) NOT NULL,
    CODIGO_REPRESENTANTE    NUMBER(10) NOT NULL
);

-- The charging species of a customer, one of them the default.
CREATE TABLE KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (
    ID_ESPECIE_COBRANCA NUMBER(10) NOT NULL,
    CODIGO_CLIENTE      NUMBER(10) NOT NULL,
    PADRAO              NUMBER(1)
);

-- The charging species of an agent and the minimum order.
CREATE TABLE KORVA_FIN.ESPECIE_COBRANCA_REPRES (
    ID_ESPECIE_COBRANCA  NUMBER(10) NOT NULL,
    CODIGO_REPRESENTANTE NUMBER(10) NOT NULL,
    PEDIDO_MINIMO        NUMBER
);

-- Customer situations.
CREATE TABLE KORVA_FIN.SITUACAO_CLIENTE (
    CODIGO_SITUACAO NUMBER(10) PRIMARY KEY,
    DESCRICAO       VARCHAR2(60)
);

-- Post-dated cheques received: customer, number, value, due date and state.
CREATE TABLE KORVA_FIN.CHEQUE_PRE (
    SEQUENCIAL_CHEQUE_PRE     NUMBER(12) PRIMARY KEY,
    CODIGO_EMPRESA            NUMBER(5),
    CODIGO_CLIENTE            NUMBER(10),
    NUMERO_CHEQUE             VARCHAR2(20),
    VALOR                     NUMBER,
    VALOR_PAGO                NUMBER,
    DATA_VENCIMENTO           DATE,
    DATA_BAIXA                DATE,
    -- Write-off of receivables by post-dated cheques and by conversion into new titles: the cheques and the
    -- write-off rows they pay, the conversions with their origin and destination titles, and the rules that
    -- settle and reopen the titles of a conversion.
    SEQUENCIAL_COBRANCA       NUMBER(12),
    CODIGO_EMPENHO            NUMBER(10),
    CODIGO_TIPO_BAIXA         NUMBER(5),
    CODIGO_BANCO              NUMBER(5),
    CODIGO_AGENCIA            VARCHAR2(10),
    NUMERO_CONTA              VARCHAR2(20),
    TIPO_PESSOA               VARCHAR2(1),
    CPF                       VARCHAR2(20),
    DATA                      DATE,
    VENCIMENTO_ORIGINAL       DATE,
    VENCIMENTO                DATE,
    DATA_DEVOLUCAO            DATE,
    NUMERO_COBRANCA           NUMBER(12),
    ACRESCIMO                 NUMBER(15,2),
    DESCONTO                  NUMBER(15,2),
    SEQUENCIAL_AGENCIA        NUMBER(10),
    PORTADOR                  VARCHAR2(100),
    CODIGO_REPRESENTANTE      NUMBER(10),
    CODIGO_EMPRESA_LOCAL      NUMBER(5),
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
    SEQUENCIAL_ESPECIE_TITULO NUMBER(10),
    CODIGO_BARRA              VARCHAR2(60)
);

-- The inspection numbers (S.I.F.) a customer refuses for a product line.
CREATE TABLE KORVA_FIN.CLIENTE_SIF_BLOQUEADO (
    CODIGO_CLIENTE   NUMBER(10),
    SEQUENCIAL_LINHA NUMBER(10),
    CODIGO_SIF       VARCHAR2(20)
);

-- A customer's delivery places.
CREATE TABLE KORVA_FIN.LOCAL_ENTREGA (
    SEQUENCIAL_LOCAL_ENTREGA NUMBER(10) PRIMARY KEY,
    CODIGO_CLIENTE           NUMBER(10),
    ENDERECO                 VARCHAR2(100),
    NUMERO                   VARCHAR2(10),
    BAIRRO                   VARCHAR2(60),
    CIDADE                   VARCHAR2(60),
    UF                       VARCHAR2(2)
);

-- The bank-slip web service: its log (one row per call and title), the agreement of a charging species,
-- the collection parameters of the service's kind with its certificate.
CREATE TABLE KORVA_FIN.HISTORICO_PLUGBOLETO (
    ID_HISTORICO_PLUGBOLETO   NUMBER(12) PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER NUMBER(12),
    JSON_ENVIO                CLOB,
    JSON_RETORNO              CLOB,
    RESULTADO                 VARCHAR2(20),
    MENSAGEM                  VARCHAR2(4000),
    USUARIO                   VARCHAR2(30),
    DATA                      DATE
);

-- Who may use a write-off type (KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO): a type without rows is open to all.
CREATE TABLE KORVA_FIN.TIPO_BAIXA_USUARIO (
    CODIGO_TIPO_BAIXA NUMBER(5) NOT NULL,
    USUARIO           VARCHAR2(30) NOT NULL
);

-- A row forbids the write-off type for titles of that collection species.
CREATE TABLE KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (
    CODIGO_TIPO_BAIXA   NUMBER(5) NOT NULL,
    ID_ESPECIE_COBRANCA NUMBER(10) NOT NULL
);

-- The bank accounts a write-off type may book into (KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE): a type
-- without rows may use any account.
CREATE TABLE KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE (
    CODIGO_TIPO_BAIXA         NUMBER(5) NOT NULL,
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL
);

-- The post-dated cheque a cheque receipt took.
CREATE TABLE KORVA_FIN.LINK_RECEBIMENTO_CHEQUE (
    ID_LINK_RECEBIMENTO_CHEQUE   NUMBER(12) PRIMARY KEY,
    ID_RECEBIMENTO_TITULO_CHEQUE NUMBER(12) NOT NULL,
    SEQUENCIAL_CHEQUE_PRE        NUMBER(12) NOT NULL
);

-- Bank write-off rows settled by a promissory note's title (the titles a note lists).
CREATE TABLE KORVA_FIN.LINK_RECEBIMENTO_NOTA (
    SEQUENCIAL_TITULO_RECEBER NUMBER(12) NOT NULL,
    SEQUENCIAL_RECEBIMENTO    NUMBER(12) NOT NULL
);

-- Sequences.

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER_BOLETO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_HISTORICO_HOMOLOGACAO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_CIDADE START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_CONTA_CORRENTE_ENTIDADE START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR START WITH 5000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR START WITH 5000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER START WITH 100000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO START WITH 100 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TIPO_CODBAR START WITH 100 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_CONFIG_BOLETO START WITH 10000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO START WITH 100 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR_MODALIDADE START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR START WITH 5000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_CUSTO_TITULO_PAGAR START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_HISTORICO_OCORRENCIA START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR_APROVACAO START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_INSTRUCAO_TITULO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_COMENTARIO_TITULO_RECEBER START WITH 1000 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER_OBSERVACAO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER_ANEXO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_MOVIMENTO_CONTRATO_CAMBIO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_HISTORICO_PLUGBOLETO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_CONVERSAO_TITULO_RECEBER START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_RECEBIMENTO_FATURA START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_MOVIMENTO_BANCARIO START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_CHEQUE_PRE START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_CONVERSAO_TITULO_RECEBER START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER START WITH 1 INCREMENT BY 1;

-- Indexes.

-- The receivables list: its period of due dates, a title's links to notes and orders, its bank-slip
-- inconsistencies and slips, and its receipts (the balances of each row). The links and the receipts carry
-- the columns the list reads of them, so that a row's look-up reads the index alone.
CREATE INDEX KORVA_FIN.IX_TITULO_RECEBER_VENCIMENTO ON KORVA_FIN.TITULO_RECEBER (DATA_VENCIMENTO);

CREATE INDEX KORVA_FIN.IX_RELACIONAMENTO_TITULO_REC ON KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO);

CREATE INDEX KORVA_FIN.IX_TITULO_RECEB_INCONS_TITULO ON KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (SEQUENCIAL_TITULO_RECEBER);

CREATE INDEX KORVA_FIN.IX_TITULO_RECEBER_BOLETO_TITULO ON KORVA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER);

CREATE INDEX KORVA_FIN.IX_RECEBIMENTO_TITULO_TITULO ON KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO);

-- The payables list: its due dates, the titles of an incoming note, and a title's payments (the balances of
-- each row). The due dates' index also holds what the list's choice of titles reads of each (companies,
-- kind, currency, origin, settlement, supplier, key), so that choosing a period's titles reads no title row.
CREATE INDEX KORVA_FIN.IX_TITULO_PAGAR_VENCIMENTO ON KORVA_FIN.TITULO_PAGAR (DATA_VENCIMENTO, CODIGO_EMPRESA,
    CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_BAIXA, CODIGO_FORNECEDOR,
    SEQUENCIAL_TITULO_PAGAR);

-- The payables list's order (due date, a title without one first, then the key): the list walks it
-- between its first and last due dates instead of sorting its rows.
CREATE INDEX KORVA_FIN.IX_TITULO_PAGAR_ORDEM ON KORVA_FIN.TITULO_PAGAR (COALESCE(DATA_VENCIMENTO, -1), SEQUENCIAL_TITULO_PAGAR);

CREATE INDEX KORVA_FIN.IX_TITULO_PAGAR_NOTA_ENTRADA ON KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_NOTA_ENTRADA);

CREATE INDEX KORVA_FIN.IX_PAGAMENTO_TITULO_TITULO ON KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR);

-- What each row of the payables list reads of its title: the payment modalities, the latest seal and
-- approval, exchange contracts, electronic payments awaiting return, invoice payments and reversals (the
-- balances). Without them each listed row reads the whole table.
CREATE INDEX KORVA_FIN.IX_TITULO_PAGAR_MODALIDADE_TIT ON KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR);

CREATE INDEX KORVA_FIN.IX_TITULO_PAGAR_APROVACAO_TIT ON KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, DATA DESC,
    ID_TITULO_PAGAR_APROVACAO);

CREATE INDEX KORVA_FIN.IX_CONTRATO_CAMBIO_TITULO ON KORVA_FIN.CONTRATO_CAMBIO (SEQUENCIAL_TITULO_PAGAR);

CREATE INDEX KORVA_FIN.IX_ITEM_PAGAMENTO_ELETR_TITULO ON KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_TITULO_PAGAR);

CREATE INDEX KORVA_FIN.IX_PAGAMENTO_FATURA_TITULO ON KORVA_FIN.PAGAMENTO_FATURA (SEQUENCIAL_TITULO_PAGAR);

CREATE INDEX KORVA_FIN.IX_ESTORNO_PAGTO_TIT_TITULO ON KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR);

-- The rate of a money index on a day (KORVA_FIN.VALOR_INDICE, read several times by each row of the title
-- lists).
CREATE INDEX KORVA_FIN.IX_COTACAO_INDICE_DATA ON KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA);

-- Whether the user may see a title's species, asked by each row of the payables list.
CREATE INDEX KORVA_FIN.IX_ESPECIE_TITULO_USUARIO ON KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO);
