-- The display mask of a currency index, which the order's sales-contract list shows the contract value in.
ALTER TABLE KORVA_FIN.INDICE ADD MASCARA_MOEDA VARCHAR2(30);
