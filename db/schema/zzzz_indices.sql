-- Indexes of the tables that grow with the plant's work (orders, lots, carcasses, settlements, notes), each
-- for the searches named beside it. Tables of registers (entities, properties, species...) stay small and
-- are reached by their keys.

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

-- Incoming notes of an order: PKG_ORDEM_COMPRA_GADO.NOTAS_FISCAIS_ENTRADA of the purchase-order browser.
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_OC ON KORVA_MAT.NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO);

-- Species lines of an incoming note: AUTOMATICA of the incoming-note browser.
CREATE INDEX KORVA_PEC.IX_ITEM_ESPECIE_NOTA_NOTA ON KORVA_PEC.ITEM_ESPECIE_NOTA (SEQUENCIAL_NOTA_ENTRADA);

-- The cattle producer of an entity: PREVIDENCIA of the purchase-order browser and of the billing list.
CREATE INDEX KORVA_PEC.IX_PECUARISTA_ENTIDADE ON KORVA_PEC.PECUARISTA (ID_ENTIDADE);
