-- KORVA_PEC: the slaughter lots of a purchase order and the settlements they are linked to, as the NF-e text of a
-- cattle note reads them (producer notes are named only when a lot of the order is linked to a settlement; a
-- single linked lot that is not integral marks a partial entry). Declared only where missing: the cattle
-- subsystems own these tables.

CREATE TABLE IF NOT EXISTS KORVA_PEC.LOTE_ABATE (
    ID_LOTE_ABATE         NUMBER(12) PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO  NUMBER(12) NOT NULL
);

CREATE TABLE IF NOT EXISTS KORVA_PEC.ACERTO_LOTE (
    ID_ACERTO      NUMBER(12) NOT NULL,
    ID_LOTE_ABATE  NUMBER(12) NOT NULL
);

-- 1 when the lot took the whole entry of its cattle, 0 for a partial entry; empty counts as integral.
ALTER TABLE KORVA_PEC.LOTE_ABATE ADD INTEGRAL NUMBER(1);
