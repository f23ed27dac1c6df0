-- A note layout of this installation's report format for notes printed on pre-printed forms, used by the
-- domestic-sales category: the note's number, date and addressee at the form's boxes and one line per item.
INSERT INTO KORVA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (1, 'Nota Fiscal Formulário Modelo 1',
'{"format": "korva-report", "page": {"width": 210, "height": 297, "margins": 0},
  "pipeline": "RBpp_NotaFiscal",
  "bands": {
    "detail": {"height": 90, "elements": [
        {"kind": "field", "name": "dbNumero", "left": 170, "top": 12, "width": 30, "height": 6, "field": "NUMERO_DOCUMENTO",
         "pipeline": "RBpp_NotaFiscal", "align": "right", "font": {"size": 12, "bold": true}},
        {"kind": "field", "name": "dbEmissao", "left": 170, "top": 40, "width": 30, "height": 5, "field": "DATA_EMISSAO",
         "pipeline": "RBpp_NotaFiscal", "format": "dd/MM/yyyy"},
        {"kind": "field", "name": "dbDestinatario", "left": 10, "top": 40, "width": 120, "height": 5, "field": "NOME_DEST",
         "pipeline": "RBpp_NotaFiscal"},
        {"kind": "field", "name": "dbCnpjDest", "left": 135, "top": 40, "width": 33, "height": 5, "field": "CNPJ_CPF_DEST",
         "pipeline": "RBpp_NotaFiscal"}],
      "subReports": [{"name": "srItens", "pipeline": "RBpp_ItemNota", "bands": {
        "detail": {"height": 5, "elements": [
          {"kind": "field", "name": "dbProduto", "left": 10, "top": 0, "width": 20, "height": 4, "field": "CPROD", "pipeline": "RBpp_ItemNota"},
          {"kind": "field", "name": "dbDescricao", "left": 32, "top": 0, "width": 90, "height": 4, "field": "XPROD", "pipeline": "RBpp_ItemNota"},
          {"kind": "field", "name": "dbQuantidade", "left": 125, "top": 0, "width": 25, "height": 4, "field": "QCOM", "pipeline": "RBpp_ItemNota", "align": "right"},
          {"kind": "field", "name": "dbValor", "left": 170, "top": 0, "width": 30, "height": 4, "field": "VPROD", "pipeline": "RBpp_ItemNota", "align": "right"}]}}}]},
    "summary": {"height": 10, "elements": [
        {"kind": "field", "name": "dbValorTotal", "left": 170, "top": 2, "width": 30, "height": 5, "field": "VALOR_TOTAL",
         "pipeline": "RBpp_NotaFiscal", "align": "right"}]}}}');
UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET ID_LAYOUT_NOTA_FISCAL = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1;
