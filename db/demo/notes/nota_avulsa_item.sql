-- The beef cuts' fiscal classification leaves under the IPI situation "Saída não tributada", which a new
-- stand-alone note item takes with its product.
UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_IPI = '53' WHERE ID_CLASSIFICACAO_FISCAL = 1 AND CODIGO_SITUACAO_IPI IS NULL;
