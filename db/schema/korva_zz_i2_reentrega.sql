-- An order shipped again after a failed delivery (1): its notes are listed as "Reentrega" on the load tab,
-- may be undone although authorised, and keep their retained ICMS-ST control.
ALTER TABLE KORVA_VEN.PEDIDO ADD IF NOT EXISTS REENTREGA NUMBER(1);
