-- The cattle note's order (900) was slaughtered in one integral lot, linked to the note's settlement; its producer
-- note was issued by the rancher of the note.
INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, INTEGRAL) VALUES (900, 900, 1);
INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (40, 900);
UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET ID_ENTIDADE = 51 WHERE ID_NOTA_FISCAL_PRODUTOR = 1;
