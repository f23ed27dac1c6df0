-- Report layouts of notes printed on pre-printed forms, by name; a sales-order category names its layout.
CREATE TABLE IF NOT EXISTS KORVA_FIS.LAYOUT_NOTA_FISCAL (
    ID_LAYOUT_NOTA_FISCAL  NUMBER(10) PRIMARY KEY,
    DESCRICAO              VARCHAR2(100),
    LAYOUT                 CLOB
);
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD IF NOT EXISTS ID_LAYOUT_NOTA_FISCAL NUMBER(10);
