-- An IVA retention receipt in guaraníes for a supplier, covering two invoices, with the company's retention
-- rates and the layout the receipt prints with (a template over the receipt's pipeline).
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA)
SELECT 43, 'Guaraní', 'Gs' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = 43);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC)
SELECT 4301, 'Estancia Chaco Boreal S.A.', '80.012.345/0001-02' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 4301);

INSERT INTO KORVA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (4301, 'COMPROBANTE RETENCION IVA',
'{"format": "korva-report", "page": {"width": 210, "height": 148, "margins": 5},
  "pipeline": "RBpp_Imprime_Comprovante_Retencao",
  "bands": {
    "detail": {"height": 60, "elements": [
        {"kind": "field", "name": "dbNumero", "left": 150, "top": 5, "width": 50, "height": 6, "field": "NUMERO",
         "pipeline": "RBpp_Imprime_Comprovante_Retencao", "align": "right", "font": {"size": 12, "bold": true}},
        {"kind": "field", "name": "dbFecha", "left": 150, "top": 12, "width": 50, "height": 5, "field": "DATA_COMPROVANTE",
         "pipeline": "RBpp_Imprime_Comprovante_Retencao", "format": "dd/MM/yyyy", "align": "right"},
        {"kind": "field", "name": "dbProveedor", "left": 10, "top": 20, "width": 120, "height": 5, "field": "NOME_FORNECEDOR",
         "pipeline": "RBpp_Imprime_Comprovante_Retencao"},
        {"kind": "field", "name": "dbRuc", "left": 135, "top": 20, "width": 65, "height": 5, "field": "RUC",
         "pipeline": "RBpp_Imprime_Comprovante_Retencao"},
        {"kind": "field", "name": "dbFacturas", "left": 10, "top": 28, "width": 190, "height": 5, "field": "TITULOS",
         "pipeline": "RBpp_Imprime_Comprovante_Retencao"},
        {"kind": "field", "name": "dbTotalRetencion", "left": 150, "top": 36, "width": 50, "height": 5, "field": "TOTAL_RETENCAO",
         "pipeline": "RBpp_Imprime_Comprovante_Retencao", "align": "right"},
        {"kind": "field", "name": "dbSon", "left": 10, "top": 44, "width": 190, "height": 5, "field": "TOTAL_EXTENSO",
         "pipeline": "RBpp_Imprime_Comprovante_Retencao"}]}}}');

INSERT INTO KORVA_FIS.PARAMETRO_RETENCAO_IVA (CODIGO_EMPRESA, PERCENTUAL_RETENCAO_5, PERCENTUAL_RETENCAO_10, ID_LAYOUT_COMPROVANTE)
VALUES (11, 30, 30, 4301);

-- Invoice 001-001-0004301: 1 000 000 + 100 000 IVA at 10 %; invoice 001-001-0004302: 400 000 + 20 000 IVA at 5 %;
-- 30 % of each retained.
INSERT INTO KORVA_FIS.RELACIONAMENTO_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, CODIGO_EMPRESA, NUMERO_COMPROVANTE,
    CODIGO_FORNECEDOR, DATA_COMPROVANTE, DATA_PAGAMENTO, CODIGO_INDICE)
VALUES (4301, 11, '001-001-0000431', 4301, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) - 3, 43);
INSERT INTO KORVA_FIS.TITULO_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, SEQUENCIA, NUMERO_TITULO, VALOR_TRANSACAO,
    IVA_INCLUIDO, RETENCAO_5, RETENCAO_10) VALUES (4301, 1, '001-001-0004301', 1000000, 100000, 0, 30000);
INSERT INTO KORVA_FIS.TITULO_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, SEQUENCIA, NUMERO_TITULO, VALOR_TRANSACAO,
    IVA_INCLUIDO, RETENCAO_5, RETENCAO_10) VALUES (4301, 2, '001-001-0004302', 400000, 20000, 6000, 0);
