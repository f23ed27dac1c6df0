-- KORVA_FRO: the fleet: equipment, makes, models and owners.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Fleet equipment (vehicles and trailers) with the state of each plate.
CREATE TABLE KORVA_FRO.EQUIPAMENTO (
    ID_EQUIPAMENTO           NUMBER(10) PRIMARY KEY,
    PLACA                    VARCHAR2(8),
    UF_PLACA                 VARCHAR2(2),
    CIDADE_PLACA             VARCHAR2(60),
    ID_MARCA                 NUMBER(10),
    ID_DESCRICAO_EQUIPAMENTO NUMBER(10),
    ID_PROPRIETARIO          NUMBER(10),
    ID_INTEGRACAO_RAVEX      VARCHAR2(60),
    -- Vehicles: wheel type ("00" trailer, "01" truck, "02" small truck, "03" tractor, "04" cargo utility, "05"
    -- passenger utility), fleet type, tracker and the code Trafegus gave them.
    TIPO_RODADO              VARCHAR2(2),
    ID_INTEGRACAO_TRAFEGUS   VARCHAR2(30),
    RASTREADOR               VARCHAR2(30),
    ID_FABRICANTE            NUMBER(10),
    ID_TIPO_COMUNICACAO      NUMBER(3),
    CODIGO_TIPO              NUMBER(10),
    NUMERO_PATRIMONIO        VARCHAR2(20),
    TARA_KG                  VARCHAR2(20),
    ATIVO_INATIVO            VARCHAR2(1) DEFAULT 'A',
    CODIGO_MODELO            NUMBER(10),
    ID_BEM                   NUMBER(10),
    RNTRC                    VARCHAR2(20),
    CODIGO_MARCA             NUMBER(10),
    NUMERO_PLACA             VARCHAR2(8),
    PLACA_CARRETA            VARCHAR2(8),
    -- The fuel the vehicle runs on (KORVA_MAT.MATERIAL), named on its fuelling orders.
    CODIGO_MATERIAL_COMBUSTIVEL NUMBER(10)
);

-- Equipment descriptions.
CREATE TABLE KORVA_FRO.DESCRICAO_EQUIPAMENTO (
    ID_DESCRICAO_EQUIPAMENTO NUMBER(10) PRIMARY KEY,
    DESCRICAO                VARCHAR2(100)
);

-- Owners of vehicles (own fleet or hired carriers), with the Ravex id of the carrier.
CREATE TABLE KORVA_FRO.PROPRIETARIO (
    ID_PROPRIETARIO     NUMBER(10) PRIMARY KEY,
    NOME                VARCHAR2(100),
    CPF_CNPJ            VARCHAR2(20),
    ID_INTEGRACAO_RAVEX VARCHAR2(60)
);

-- Kinds of fleet vehicle and their capacity.
CREATE TABLE KORVA_FRO.TIPO_FROTA (
    CODIGO_TIPO         NUMBER(10) PRIMARY KEY,
    DESCRICAO           VARCHAR2(60),
    ID_INTEGRACAO_RAVEX VARCHAR2(60),
    CAPACIDADE_M3       VARCHAR2(20),
    CAPACIDADE_KG       VARCHAR2(20)
);

-- Vehicle models and the assets a vehicle is, for the plate look-up.
CREATE TABLE KORVA_FRO.MODELO (
    CODIGO_MODELO NUMBER(10) PRIMARY KEY,
    DESCRICAO     VARCHAR2(60)
);

-- A company's fleet parameters: the fuel group and family.
CREATE TABLE KORVA_FRO.PARAMETRO_EMPRESA (
    CODIGO_EMPRESA             NUMBER(5) PRIMARY KEY,
    CODIGO_GRUPO_COMBUSTIVEL   NUMBER(6),
    CODIGO_FAMILIA_COMBUSTIVEL NUMBER(6)
);

-- Vehicle makes.
CREATE TABLE KORVA_FRO.MARCA (
    CODIGO_MARCA NUMBER(10) PRIMARY KEY,
    DESCRICAO    VARCHAR2(60)
);
