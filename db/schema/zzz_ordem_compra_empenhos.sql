-- Cost objects of an employee, and the commitments each cost object may use per company: the advances of
-- a purchase order offer only the commitments of the logged-in employee's cost objects.
CREATE TABLE IF NOT EXISTS KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (
    CODIGO_OBJETO_CUSTO   NUMBER(10) NOT NULL,
    ID_FUNCIONARIO        NUMBER(10) NOT NULL
);
CREATE TABLE IF NOT EXISTS KORVA_GER.EMPENHO_CONTA (
    CODIGO_EMPENHO        NUMBER(10) NOT NULL,
    CODIGO_EMPRESA        NUMBER(5) NOT NULL,
    CODIGO_OBJETO_CUSTO   NUMBER(10) NOT NULL
);
