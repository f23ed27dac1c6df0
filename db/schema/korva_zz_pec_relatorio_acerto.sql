-- What the rancher's settlement report reads beyond the settlement itself: the report layout per company
-- and the rancher's own e-mail address (the state funds' captions and the settlement's funds and bonuses
-- come with the settlement's own schema).
ALTER TABLE KORVA_PEC.PARAMETROS ADD LAYOUT_ACERTO VARCHAR2(1);
ALTER TABLE KORVA_PEC.PARAMETROS ADD IMPR_FRETE_COMISS_DESPESA_GTA NUMBER(1);
ALTER TABLE KORVA_VEN.ENTIDADE ADD E_MAIL VARCHAR2(200);
-- The property's qualification for the European Union, which the lot list shows.
ALTER TABLE KORVA_PEC.PROPRIEDADE_RURAL ADD HABILITADO_UE NUMBER(1);
-- Sales contracts linked to an order as their list shows them: date, value in the contract's currency,
-- situation (1 awaiting release, 2 in production, 3 suspended, 4 concluded), kind ('I' internal use,
-- 'E' export), customer and trader.
ALTER TABLE KORVA_PCP.CONTRATO ADD DATA_CONTRATO DATE;
ALTER TABLE KORVA_PCP.CONTRATO ADD VALOR NUMBER;
ALTER TABLE KORVA_PCP.CONTRATO ADD SITUACAO_CONTRATO NUMBER(1);
ALTER TABLE KORVA_PCP.CONTRATO ADD TIPO_CONTRATO VARCHAR2(1);
ALTER TABLE KORVA_PCP.CONTRATO ADD CODIGO_INDICE NUMBER(5);
ALTER TABLE KORVA_PCP.CONTRATO ADD ID_ENTIDADE_CLIENTE NUMBER(10);
ALTER TABLE KORVA_PCP.CONTRATO ADD ID_ENTIDADE_TRADER NUMBER(10);
-- The day's slaughter schedule closes with its first weighing (1): lots no longer move then.
ALTER TABLE KORVA_PEC.PARAMETROS ADD FECHAMENTO_ESCALA_ABATE NUMBER(1);
-- A discount-table row negotiates one class, typification and quality of carcass.
ALTER TABLE KORVA_PEC.TABELA_DESCONTO ADD ID_TIPIFICACAO_GADO NUMBER(10);
ALTER TABLE KORVA_PEC.TABELA_DESCONTO ADD ID_QUALIDADE_CARCACA NUMBER(10);
-- The order's live-weight figures (origin weight, negotiated and real yield, plant-scale net weight, the
-- transport shrink and the shortfall or surplus per head, the lot's profit or loss and the cost change)
-- and the text of its futures-negotiation situation.
ALTER TABLE KORVA_PEC.ORDEM_COMPRA_GADO ADD PESO_ORIGEM NUMBER;
ALTER TABLE KORVA_PEC.ORDEM_COMPRA_GADO ADD RENDIMENTO_NEGOCIADO NUMBER;
ALTER TABLE KORVA_PEC.ORDEM_COMPRA_GADO ADD RENDIMENTO_REAL NUMBER;
ALTER TABLE KORVA_PEC.ORDEM_COMPRA_GADO ADD PESO_LIQUIDO_BALANCAO NUMBER;
ALTER TABLE KORVA_PEC.ORDEM_COMPRA_GADO ADD QUEBRA_PESO_VIAGEM_CB NUMBER;
ALTER TABLE KORVA_PEC.ORDEM_COMPRA_GADO ADD QUEBRA_SOBRA_CB NUMBER;
ALTER TABLE KORVA_PEC.ORDEM_COMPRA_GADO ADD PREJUIZO_LUCRO_LOTE NUMBER;
ALTER TABLE KORVA_PEC.ORDEM_COMPRA_GADO ADD AUMENTO_DIMINUICAO_CUSTO NUMBER;
ALTER TABLE KORVA_PEC.ORDEM_COMPRA_GADO ADD DESCR_SIT_NEGOCIACAO_M_FUTURO VARCHAR2(60);
