-- Ravex's invoiced-trip resources of the demo API 63, and the Ravex ids of the demo load's customers,
-- of the tractor and of its owner, so that a plant switching company 1 to Ravex can send load 7701.
INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE)
SELECT ID, API, NOME, CAMINHO FROM (
          SELECT 6302 ID, 63 API, 'localizarViagemFaturadaIdentificador' NOME, '/api/viagem-faturada/identificador/' CAMINHO FROM DUAL
UNION ALL SELECT 6303, 63, 'enviarViagemFaturada', '/api/viagem-faturada' FROM DUAL
UNION ALL SELECT 6304, 63, 'localizarEntrega', '/api/viagem-faturada/:id_viagem_monitoramento/entrega/:id_integracao_ravex_pedido' FROM DUAL
UNION ALL SELECT 6305, 63, 'enviarEntregas', '/api/viagem-faturada/:id_viagem_monitoramento/entrega' FROM DUAL
UNION ALL SELECT 6306, 63, 'enviarNotasFiscais', '/api/viagem-faturada/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota-fiscal' FROM DUAL
UNION ALL SELECT 6307, 63, 'enviarItensNotasFiscais', '/api/viagem-faturada/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota-fiscal/:id_integracao_monitoramento_nota/item' FROM DUAL
UNION ALL SELECT 6308, 63, 'cancelarViagemFaturada', '/api/viagem-faturada/:id_viagem_monitoramento/cancelar' FROM DUAL);

UPDATE KORVA_VEN.PARAMETROS SET ID_EMPRESA_RAVEX = 41, ID_EMBARCADOR_RAVEX = 42 WHERE CODIGO_EMPRESA = 1;

INSERT INTO KORVA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (1, 'VAREJO');
UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_TIPO_CLIENTE = 1, ID_INTEGRACAO_RAVEX = 'PR-' || CODIGO_CLIENTE
 WHERE CODIGO_CLIENTE IN (97701, 97702);
INSERT INTO KORVA_FRO.PROPRIETARIO (ID_PROPRIETARIO, NOME, CPF_CNPJ, ID_INTEGRACAO_RAVEX)
VALUES (1, 'Transportes Vale Ltda', '12345678000195', '700');
UPDATE KORVA_FRO.EQUIPAMENTO SET ID_PROPRIETARIO = 1, ID_INTEGRACAO_RAVEX = '800' WHERE ID_EQUIPAMENTO = 97711;
UPDATE KORVA_VEN.ROMANEIO SET KM_FINAL = 980 WHERE SEQUENCIAL_ROMANEIO = 7701;
