-- KORVA_RH: employees: the database user an employee logs in as, the entity behind the employee (whose
-- addresses the employee sends mail from) and the permissions kept on the employee's record.

-- CTE_PERMITIR_FATURAR: 0 forbids billing CT-e; null allows.
CREATE TABLE IF NOT EXISTS KORVA_RH.FUNCIONARIO (
    ID_FUNCIONARIO        NUMBER(10) PRIMARY KEY,
    NOME                  VARCHAR2(150),
    USERNAME              VARCHAR2(30),
    ID_ENTIDADE           NUMBER(10),
    CTE_PERMITIR_FATURAR  NUMBER(1)
);
