-- A load split from another keeps its master load: the master's manifests cover it.
ALTER TABLE KORVA_VEN.ROMANEIO ADD SEQUENCIAL_ROMANEIO_MESTRE NUMBER(10);
