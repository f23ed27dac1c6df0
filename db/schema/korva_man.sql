-- KORVA_MAN: maintenance: industrial objects.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Industrial objects and their asset.
CREATE TABLE KORVA_MAN.OBJETO_INDUSTRIA (
    ID_OBJETO_INDUSTRIA NUMBER(12) PRIMARY KEY,
    ID_BEM              NUMBER(12),
    ATIVO_INATIVO       VARCHAR2(1)
);
