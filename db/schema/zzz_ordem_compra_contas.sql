-- Loaded after the settlement's schema files, which may define these tables first: then only the
-- columns the purchase orders read must be there.
-- Accounting accounts of an advance under the unified chart of accounts: a financial commitment (KORVA_GER.EMPENHO)
-- whose code is the account number of a leaf account (no child account) of the company or of a company it is a
-- branch of.
CREATE TABLE IF NOT EXISTS KORVA_FIS.CONTA_CONTABIL (
    CODIGO_CONTA_CONTABIL       NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA              NUMBER(5),
    CONTA                       NUMBER(10),
    CODIGO_CONTA_PAI            NUMBER(10)
);
CREATE TABLE IF NOT EXISTS KORVA_FIS.FILIAL (
    CODIGO_EMPRESA              NUMBER(5),
    CODIGO_EMPRESA_FILIAL       NUMBER(5)
);

