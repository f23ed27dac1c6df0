-- KORVA_PEC: what the settlement calculation keeps of its own: the price-list surcharges per species and day,
-- the justifications of advances left out of a settlement, the early-slaughter incentive of a slaughter lot
-- and the company parameters that the calculation, its payment forms and its prints read.

-- Amount per head added for one species on one day to the net price-list value.
CREATE TABLE KORVA_PEC.ACRESCIMO_PAUTA (
    ID_ACRESCIMO_PAUTA          NUMBER(12) PRIMARY KEY,
    ID_ESPECIE_GADO             NUMBER(10),
    DATA                        DATE,
    VALOR_ACRESCIMO             NUMBER
);
CREATE SEQUENCE KORVA_PEC.SQ_ACRESCIMO_PAUTA START WITH 1000 INCREMENT BY 1;

-- Why a settlement was closed while open advances of the rancher were left out of it.
CREATE TABLE KORVA_PEC.LOG_ADIANTAMENTO (
    ID_LOG_ADIANTAMENTO         NUMBER(12) PRIMARY KEY,
    ID_ACERTO                   NUMBER(12) NOT NULL,
    JUSTIFICATIVA               VARCHAR2(400),
    USUARIO                     VARCHAR2(30),
    DATA                        DATE
);
CREATE SEQUENCE KORVA_PEC.SQ_LOG_ADIANTAMENTO START WITH 1000 INCREMENT BY 1;

-- Early-slaughter incentive of a lot: its value, whether the lot is an early-slaughter one and whether a
-- settlement used the incentive already.
ALTER TABLE KORVA_PEC.LOTE_ABATE ADD VALOR_INCENTIVO NUMBER;
ALTER TABLE KORVA_PEC.LOTE_ABATE ADD EH_NOVILHO_PRECOCE NUMBER(1);
ALTER TABLE KORVA_PEC.LOTE_ABATE ADD INCENTIVO_UTILIZADO NUMBER(1);

-- Settlement parameters of a company.
ALTER TABLE KORVA_PEC.PARAMETROS ADD FUNDESA_CALCULAR NUMBER(1);
ALTER TABLE KORVA_PEC.PARAMETROS ADD UTILIZA_NOVILHO_PRECOCE NUMBER(1);
ALTER TABLE KORVA_PEC.PARAMETROS ADD ID_ESPECIE_GADO_NOVILHO NUMBER(10);
ALTER TABLE KORVA_PEC.PARAMETROS ADD TIPO_IMPOSTO_FUNDEINFRA NUMBER(5);
ALTER TABLE KORVA_PEC.PARAMETROS ADD PERMITE_ALTERAR_TITULOS_FAT NUMBER(1);
ALTER TABLE KORVA_PEC.PARAMETROS ADD MODELO_NPR NUMBER(1);
ALTER TABLE KORVA_PEC.PARAMETROS ADD OBSERVACAO_NPR VARCHAR2(2000);
ALTER TABLE KORVA_PEC.PARAMETROS ADD ESPECIE_NAO_CONTABILIZAR NUMBER(10);
