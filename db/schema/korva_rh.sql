-- KORVA_RH: employees.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- CTE_PERMITIR_FATURAR: 0 forbids billing CT-e; null allows.
CREATE TABLE KORVA_RH.FUNCIONARIO (
    ID_FUNCIONARIO              NUMBER(10) PRIMARY KEY,
    NOME                        VARCHAR2(150),
    USERNAME                    VARCHAR2(30),
    ID_ENTIDADE                 NUMBER(10),
    CTE_PERMITIR_FATURAR        NUMBER(1),
    -- KORVA_RH: the employee's dismissal date (the order's buyer look-up offers only employees not dismissed).
    DATA_DEMISSAO               DATE,
    -- "V": the user's documents are opened instead of printed.
    MODO_EMISSAO_DOCUMENTO_EDOC VARCHAR2(1),
    CNH                         VARCHAR2(20),
    VALIDADE_CNH                DATE,
    PIS                         VARCHAR2(20),
    -- Drivers who may be added to an authorised manifest: the employees of the driver function the
    -- installation names.
    CODIGO_FUNCAO               NUMBER(5),
    ID_MOTORISTA_TRAFEGUS       VARCHAR2(30),
    -- Employees' rights over purchase orders; CODIGO_FUNCIONARIO is the code the orders store.
    CODIGO_FUNCIONARIO          NUMBER(10),
    PERMITE_ALTERAR_PRECOS_LOTE NUMBER(1),
    CANCELAR_ORDEM_COMPRA_GADO  NUMBER(1),
    ALTERA_TAB_DESCONTO_GADO    NUMBER(1),
    PERMISSAO_ORDEM_COMPRA_GADO NUMBER(1),
    ALTERAR_VALOR_NEGOCIADO     NUMBER(1),
    -- Employee rights of the settlement windows.
    LIBERAR_ACERTO              NUMBER(1),
    ALTERAR_PROGRAMA_BONUS      NUMBER(1),
    ATALHOS_FATURAMENTO         NUMBER(1),
    VISUALIZAR_TITULO_PAGAR     NUMBER(1),
    ALTERAR_DISTRIBUICAO        NUMBER(1),
    PERMITE_EXCLUIR_DISTRIB_FIN NUMBER(1),
    PERMITE_EXCLUIR_OCORRENCIA  NUMBER(1),
    -- Employee rights over receivables.
    ALTERAR_TITULO              VARCHAR2(1),
    PERMITE_EXCLUIR_INSTRUCOES  NUMBER(1),
    VISUALIZAR_TITULO_RECEBER   NUMBER(1),
    -- Users: who may alter invoiced notes and cancel orders.
    ALTERAR_NOTA_SAIDA          NUMBER(1),
    CANCELAR_PEDIDO             NUMBER(1),
    ALTERAR_VALOR_NOTA          NUMBER,
    VISUALIZAR_PEDIDOS          NUMBER(1),
    ALTERAR_PEDIDOS             NUMBER(1),
    -- Which sales regions a user sees (all of them with VISUALIZAR_REGIOES 1), and the members of sales teams.
    VISUALIZAR_REGIOES          NUMBER(1) DEFAULT 1,
    -- Who may cancel write-offs.
    CANCELAR_LIQUIDACAO         NUMBER(1)
);

-- Social-security (GPS) payment codes.
CREATE TABLE KORVA_RH.PARAMETRO_PAGAMENTO_INSS (
    ID_PARAMETRO_PAGAMENTO_INSS NUMBER(10) PRIMARY KEY,
    CODIGO                      NUMBER(6),
    DESCRICAO                   VARCHAR2(400)
);
