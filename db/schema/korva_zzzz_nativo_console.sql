-- What the component console reads and writes beyond the shared tables: who sent, cancelled and closed a
-- manifest, its contingency and justification, and whether it is closed for edition ('F'); CT-e receivables;
-- the SIGSIF reckonings.
ALTER TABLE KORVA_FIS.MDFE ADD SITUACAO_FECHAMENTO VARCHAR2(1);
ALTER TABLE KORVA_FIS.MDFE ADD USUARIO_TRANSMISSAO VARCHAR2(30);
ALTER TABLE KORVA_FIS.MDFE ADD CONTINGENCIA_DATA DATE;
ALTER TABLE KORVA_FIS.MDFE ADD CONTINGENCIA_JUSTIFICATIVA VARCHAR2(255);
ALTER TABLE KORVA_FIS.MDFE ADD JUSTIFICATIVA_CANCELAMENTO VARCHAR2(255);
ALTER TABLE KORVA_FIS.MDFE ADD USUARIO_CANCELAMENTO VARCHAR2(30);
ALTER TABLE KORVA_FIS.MDFE ADD USUARIO_ENCERRAMENTO VARCHAR2(30);

-- The receivables a CT-e billed (a CT-e whose receivable was received cannot be cancelled).
CREATE TABLE IF NOT EXISTS KORVA_FIS.CTE_TITULO_RECEBER (
    ID_CTE                     NUMBER(12) NOT NULL,
    SEQUENCIAL_TITULO_RECEBER  NUMBER(12) NOT NULL
);

-- Remittance on account and order: the category asks for the acquirer's sale-note key, kept per order; the
-- load's remittance is closed on a date. A load missing either is not transmitted.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD EXIGIR_CHAVE_ADIQUIRENTE_ROMAN NUMBER(1) DEFAULT 0;
ALTER TABLE KORVA_VEN.ROMANEIO ADD DATA_FECHAMENTO_REMESSA DATE;
CREATE TABLE IF NOT EXISTS KORVA_VEN.NOTA_VENDA_ADQUIRENTE (
    SEQUENCIAL_PEDIDO  NUMBER(10) NOT NULL,
    CHAVE_ACESSO       VARCHAR2(44)
);

-- An outgoing note billed from another order: its billing may be undone whatever its situation.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD SEQUENCIAL_PEDIDO_FATURADO NUMBER(10);

-- The entity of a driver added to an authorised manifest.
ALTER TABLE KORVA_FIS.MDFE_MOTORISTA ADD ID_ENTIDADE NUMBER(10);

-- The insurance endorsement of a CT-e as the console records the endorsement service's answers.
ALTER TABLE KORVA_FIS.CTE_SEGURO ADD ORIGEM_AVERBACAO VARCHAR2(1);
ALTER TABLE KORVA_FIS.CTE_SEGURO ADD XML_RETORNO_AVERBACAO CLOB;
ALTER TABLE KORVA_FIS.CTE_SEGURO ADD XML_RETORNO_CANCELAMENTO CLOB;
ALTER TABLE KORVA_FIS.CTE_SEGURO ADD USUARIO_AVERBACAO VARCHAR2(30);
ALTER TABLE KORVA_FIS.CTE_SEGURO ADD USUARIO_CANCELAMENTO VARCHAR2(30);
ALTER TABLE KORVA_FIS.CTE_SEGURO ADD DATA_CANCELAMENTO DATE;

-- Insurers: whether a pending endorsement withdrawal of a cancelled CT-e is sent again, and for how many days.
CREATE TABLE IF NOT EXISTS KORVA_FIS.SEGURADORA (
    ID_SEGURADORA                 NUMBER(10) PRIMARY KEY,
    NOME                          VARCHAR2(100),
    BO_ENVIAR_AVERBACAO_PENDENTE  NUMBER(1) DEFAULT 0,
    NUMERO_DIA_ENVIO              NUMBER(5)
);

-- The insurance of a trip order, per insurer, with the endorsement number of its CT-e.
CREATE TABLE IF NOT EXISTS KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (
    ID_CTE_VIAGEM_PEDIDO  NUMBER(12) NOT NULL,
    ID_SEGURADORA         NUMBER(10),
    NUMERO_AVERBACAO      VARCHAR2(40)
);

-- The product's classification for the tax authority's remarks of an export note ('SUB': a by-product).
ALTER TABLE KORVA_VEN.PRODUTO ADD CLASSIFICACAO VARCHAR2(3);

-- The company's tax-book parameters: whether the items' presumed-credit group goes into the NF-e.
CREATE TABLE IF NOT EXISTS KORVA_FIS.PARAMETRO_LIVROS (
    CODIGO_EMPRESA                  NUMBER(10) PRIMARY KEY,
    ENVIA_GRUPO_CRED_PRESUMIDO_XML  NUMBER(1) DEFAULT 0
);
