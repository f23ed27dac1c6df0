-- KORVA_RH: the employee's dismissal date (the order's buyer look-up offers only employees not dismissed).
ALTER TABLE KORVA_RH.FUNCIONARIO ADD IF NOT EXISTS DATA_DEMISSAO DATE;
