-- What the NF-e text reads besides the note: the sales order's remark for the tax authority, the container
-- cover value of an export note with the company's switch to send it, and the trailers of a load with its
-- master load when the load was transshipped; the mark of an incoming note imported from the documents
-- addressed to the company.
ALTER TABLE KORVA_VEN.PEDIDO ADD OBS_CONT VARCHAR2(60);
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD VALOR_CAPA_CONTAINER NUMBER(15,2);
ALTER TABLE KORVA_VEN.PARAMETROS ADD INCLUI_VALOR_CONTAINER_XML NUMBER(1);
ALTER TABLE KORVA_VEN.ROMANEIO ADD PLACA_REBOQUE_1 VARCHAR2(10);
ALTER TABLE KORVA_VEN.ROMANEIO ADD PLACA_REBOQUE_2 VARCHAR2(10);
ALTER TABLE KORVA_VEN.ROMANEIO ADD SEQUENCIAL_ROMANEIO_MESTRE NUMBER(10);
ALTER TABLE KORVA_VEN.ROMANEIO ADD TRANSBORDO NUMBER(1);
-- An incoming note imported from the documents the tax authority addressed to the company.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD IMPORTADA NUMBER(1);
