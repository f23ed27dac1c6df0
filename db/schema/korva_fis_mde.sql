-- KORVA_FIS: the documents received from the tax authority for the company (by access key): the name of
-- the file they came in and the XML's bytes as received.
CREATE TABLE IF NOT EXISTS KORVA_FIS.MDE_XMLNFE (
    CHAVE             VARCHAR2(44) NOT NULL,
    ARQUIVO_ZIP_NOME  VARCHAR2(260),
    ARQUIVO_XML       BLOB
);
