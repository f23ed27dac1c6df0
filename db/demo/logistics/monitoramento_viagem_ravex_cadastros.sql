-- Ravex's master-data resources of the demo API 63 (orders, customers, products, states and cities,
-- carriers, fleet types and vehicles), on the same 127.0.0.1 service as its trip resources.
INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE)
SELECT ID, API, NOME, CAMINHO FROM (
          SELECT 6311 ID, 63 API, 'validarPontoReferencia' NOME, '/api/ponto-referencia/codigo/' CAMINHO FROM DUAL
UNION ALL SELECT 6312, 63, 'enviarGrupoReferencia', '/api/grupo-referencia' FROM DUAL
UNION ALL SELECT 6313, 63, 'enviarPontoReferencia', '/api/ponto-referencia' FROM DUAL
UNION ALL SELECT 6314, 63, 'enviarProdutos', '/api/produto' FROM DUAL
UNION ALL SELECT 6315, 63, 'enviarPedido', '/api/pedido' FROM DUAL
UNION ALL SELECT 6316, 63, 'enviarItensPedido', '/api/pedido/:id_pedido/item' FROM DUAL
UNION ALL SELECT 6317, 63, 'obterEstado', '/api/estado?sigla=:sigla&pais=:pais' FROM DUAL
UNION ALL SELECT 6318, 63, 'obterCidade', '/api/cidade?estadoId=:estadoId&nome=:nome' FROM DUAL
UNION ALL SELECT 6319, 63, 'localizarTransportadora', '/api/transportadora/documento/' FROM DUAL
UNION ALL SELECT 6320, 63, 'enviarTipoVeiculo', '/api/tipo-veiculo' FROM DUAL
UNION ALL SELECT 6321, 63, 'enviarVeiculo', '/api/veiculo' FROM DUAL
UNION ALL SELECT 6322, 63, 'alterarVeiculo', '/api/veiculo/' FROM DUAL)
 WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.INTEGRACAO_RECURSO R WHERE R.ID_INTEGRACAO_RECURSO = 6311);

UPDATE KORVA_FRO.TIPO_FROTA SET CAPACIDADE_M3 = '90', CAPACIDADE_KG = '27000' WHERE CODIGO_TIPO = 1;
UPDATE KORVA_FRO.EQUIPAMENTO SET NUMERO_PATRIMONIO = 'F-11', TARA_KG = '8500,5' WHERE ID_EQUIPAMENTO = 97711;

-- Ravex's routing resources: the routes planned in a period (the query text follows the address), the
-- orders of a route, and the cancellation of a routing return and of its orders. The import starts from
-- the demo plant's first day.
INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE,
       PONTEIRO_INTEGRACAO)
SELECT ID, API, NOME, CAMINHO, PONTEIRO FROM (
          SELECT 6323 ID, 63 API, 'obterRotas' NOME, '/api/roteirizacao/rotas?' CAMINHO,
                 TO_DATE('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS') PONTEIRO FROM DUAL
UNION ALL SELECT 6324, 63, 'obterItensRota', '/api/roteirizacao/rota/:id_rota/itens', NULL FROM DUAL
UNION ALL SELECT 6325, 63, 'cancelarRota', '/api/roteirizacao/:roteiro_integracao_ravex/cancelar', NULL FROM DUAL
UNION ALL SELECT 6326, 63, 'cancelarPedido', '/api/roteirizacao/:roteiro_integracao_ravex/pedidos/cancelar', NULL FROM DUAL)
 WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.INTEGRACAO_RECURSO R WHERE R.ID_INTEGRACAO_RECURSO = 6323);

-- The Ravex trip service over SOAP for a plant that switches company 1 to layout 'R' (monitoring stays off
-- until it does): a service on 127.0.0.1 with placeholder credentials, cancellation reason and cold-chain
-- temperatures.
UPDATE KORVA_VEN.PARAMETROS SET WEB_SERVICE_URL = 'http://127.0.0.1:8095/Sivira.asmx', WEB_SERVICE_USUARIO = 'trocar-usuario',
       WEB_SERVICE_SENHA = 'trocar-senha', CODIGO_CANCELAMENTO = '20020', TEMPERATURA_MINIMA = 0,
       TEMPERATURA_MAXIMA = 7, TIPO_MONITORAMENTO = 'REFRIGERADO'
 WHERE CODIGO_EMPRESA = 1;
