-- Drivers who may be added to an authorised manifest: the employees of the driver function the
-- installation names.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD IF NOT EXISTS CODIGO_FUNCAO NUMBER(5);
ALTER TABLE KORVA.CONFIG_KORVA ADD IF NOT EXISTS CODIGO_FUNCAO_MOTORISTA NUMBER(5);
