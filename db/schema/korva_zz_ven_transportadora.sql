-- The carriers that are told by e-mail which notes of a load they carry: the switch, their text template,
-- and the company's billing sender address.
ALTER TABLE KORVA_VEN.TRANSPORTADORA ADD ID_AUTO_TEXTO NUMBER(10);
ALTER TABLE KORVA_VEN.TRANSPORTADORA ADD ENVIAR_EMAIL_TRANSPORTADORA NUMBER(1);
ALTER TABLE KORVA_FIS.EMPRESA ADD MAIL_FATURAMENTO_SAIDA VARCHAR2(200);
