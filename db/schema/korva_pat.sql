-- KORVA_PAT: assets: makes.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Vehicles: the plate's city, the asset's brand and the vehicle's description.
CREATE TABLE KORVA_PAT.MARCA (
    ID_MARCA  NUMBER(10) PRIMARY KEY,
    DESCRICAO VARCHAR2(60)
);
