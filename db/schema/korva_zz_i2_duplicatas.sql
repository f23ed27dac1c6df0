-- Trade bills of meat-packing companies: a load distributed by a marchant ("C") and the representatives
-- that are customers themselves (the marchant) or have the marchant commission type (3).
ALTER TABLE KORVA_VEN.ROMANEIO ADD IF NOT EXISTS DISTRIBUIR VARCHAR2(1);
ALTER TABLE KORVA_VEN.REPRESENTANTE ADD IF NOT EXISTS CODIGO_CLIENTE NUMBER(10);
ALTER TABLE KORVA_VEN.REPRESENTANTE ADD IF NOT EXISTS TIPO_COMISSAO NUMBER(2);
