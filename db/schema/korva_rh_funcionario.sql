-- KORVA_RH: employees, as far as the windows read them: the database user an employee logs in as and
-- the permissions kept on the employee's record.

-- CTE_PERMITIR_FATURAR: 0 forbids billing CT-e (tab "Permissões", sub-tab "CTe"); null allows.
CREATE TABLE IF NOT EXISTS KORVA_RH.FUNCIONARIO (
    ID_FUNCIONARIO        NUMBER(10) PRIMARY KEY,
    NOME                  VARCHAR2(100),
    USERNAME              VARCHAR2(30),
    CTE_PERMITIR_FATURAR  NUMBER(1)
);
