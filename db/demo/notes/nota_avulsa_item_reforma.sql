-- The stand-alone note's item and its customer carry what the consumption-tax reform's check needs when the
-- item's editor opens: the customer's city and the item's fiscal class (the one of its NCM).
UPDATE KORVA_FIN.CLIENTE SET CODIGO_CIDADE = 1 WHERE CODIGO_CLIENTE = 200 AND CODIGO_CIDADE IS NULL;
UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET ID_CLASSIFICACAO_FISCAL = 1
 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 5801 AND ID_CLASSIFICACAO_FISCAL IS NULL;
