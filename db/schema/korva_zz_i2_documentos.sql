-- Billing documents and bank slips of the manager console.
-- The charging species a note was billed with when its order names none; the remittance type of a bank
-- account ("SM" printed by the slip window, "PM", "PA", "PG" the outside slip service) and its account at
-- that service; return notes of origin "DE" also get slips when the materials parameter is 1.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD IF NOT EXISTS ID_ESPECIE_COBRANCA NUMBER(10);
ALTER TABLE KORVA_FIN.CONTA_CORRENTE ADD IF NOT EXISTS TIPO_REMESSA VARCHAR2(2);
ALTER TABLE KORVA_FIN.CONTA_CORRENTE ADD IF NOT EXISTS ID_CONTA_PLUGBOLETO VARCHAR2(60);
-- The credit voucher of a return: the incoming note of the returned goods (used once as a voucher) and the
-- return report naming the outgoing note whose goods came back ("C": credit).
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD IF NOT EXISTS VOUCHER_UTILIZADO NUMBER(1);
ALTER TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV ADD IF NOT EXISTS OPCAO_DEVOLUCAO VARCHAR2(1);
ALTER TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV ADD IF NOT EXISTS SEQUENCIAL_NOTA_ENTRADA NUMBER(12);
ALTER TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV ADD IF NOT EXISTS SEQUENCIAL_NOTA_SAIDA NUMBER(12);
-- Pending delivery-receipt stubs listed with the billing documents: switched on per company, for notes
-- older than the given days whose stub has not come back.
ALTER TABLE KORVA_VEN.PARAMETROS ADD IF NOT EXISTS IMPRIME_CANHOTO_PENDENTE_FAT NUMBER(1);
ALTER TABLE KORVA_VEN.PARAMETROS ADD IF NOT EXISTS CANHOTO_PENDENTE_DIAS NUMBER(5);
CREATE TABLE IF NOT EXISTS KORVA_MAT.NOTA_SAIDA_CANHOTO (
    SEQUENCIAL_NOTA_SAIDA  NUMBER(12),
    NUMERO_CANHOTO         VARCHAR2(30)
);
-- The receivable's id at the outside slip service, kept once it was included there.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD IF NOT EXISTS ID_INTEGRACAO_PLUGBOLETO VARCHAR2(60);
