-- The carrier's cargo insurer takes CT-e endorsements through its web service (the service's address is the
-- setting averbacao/endereco; the login here is a placeholder each plant replaces with its own).
INSERT INTO KORVA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE,
       SENHA_WEB_SERVICE)
SELECT 7601, 'SEGURADORA BOA', 1, '00000', 'usuario', 'senha' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.SEGURADORA WHERE ID_SEGURADORA = 7601);
UPDATE KORVA_FIS.CTE_SEGURO SET ID_SEGURADORA = 7601 WHERE ID_CTE_SEGURO = 76011;
