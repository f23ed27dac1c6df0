-- Raw-material contracts: only approved ones ('A') apply to purchase orders, and a contract covers every
-- property listed for it here.
ALTER TABLE KORVA_PEC.CONTRATO_MP ADD SITUACAO_APROVACAO VARCHAR2(1);
CREATE TABLE KORVA_PEC.CONTRATO_MP_PROPRIEDADES (
    ID_CONTRATO_MP              NUMBER(10) NOT NULL,
    ID_PROPRIEDADE_RURAL        NUMBER(10) NOT NULL,
    PRIMARY KEY (ID_CONTRATO_MP, ID_PROPRIEDADE_RURAL)
);
