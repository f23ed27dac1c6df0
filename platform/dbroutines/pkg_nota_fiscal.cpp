// KORVA_NFE.PKG_NOTA_FISCAL: the access key of a note, its emission form, the carrier rule checked before
// a note is sent, and the database side of denying and cancelling a note. No rule is given beyond what
// the e-document console relies on, so each routine does the least that keeps that true (said per
// routine below).
#include "platform/dbroutines/pkg_nota_fiscal.h"

#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// State codes of the published layout (cUF).
int codigoUf(const QString& uf) {
    static const QHash<QString, int> codes = {
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
        {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
        {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
        {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53},
    };
    return codes.value(uf.trimmed().toUpper(), 0);
}

QString digits(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isDigit()) out += c;
    return out;
}

QVariant chave_acesso(RoutineCall& c) {
    const db::ResultSet rs = c.connection().select(
        "SELECT E.UF, E.CGC, TO_CHAR(NF.DATA_EMISSAO, 'YYMM') ANO_MES, NVL(M.CODIGO, '55') MODELO, NF.SERIE, "
        "NF.NUMERO_NOTA, "
        "       NVL(NF.FORMA_EMISSAO, 1) FORMA_EMISSAO, NF.SENHA_CHAVE_ACESSO, NF.ID_NOTA_FISCAL "
        "  FROM KORVA_NFE.NOTA_FISCAL NF JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
        "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = "
        "NF.ID_MODELO_DOCUMENTO_EFD "
        " WHERE NF.ID_NOTA_FISCAL = :ID",
        {{"ID", c.arg(0)}});
    if (rs.rows.isEmpty()) return QVariant();
    const auto& row = rs.rows.first();
    const int uf = codigoUf(row[0].toString());
    const QString anoMes = row[2].toString();
    if (!uf || anoMes.size() != 4 || row[5].isNull()) return QVariant();
    QString senha = digits(row[7].toString());
    if (senha.isEmpty()) senha = QString::number(row[8].toLongLong());
    const QString semDigito = QString::number(uf) + anoMes +
                              digits(row[1].toString()).rightJustified(14, '0') +
                              row[3].toString().trimmed().rightJustified(2, '0') +
                              digits(row[4].toString()).rightJustified(3, '0') +
                              QString::number(row[5].toLongLong()).rightJustified(9, '0') +
                              QString::number(row[6].toInt()) + senha.right(8).rightJustified(8, '0');
    return semDigito + QString::number(digitoChaveAcesso(semDigito));
}

// The carrier rule of the company: when its sales parameters ask for a carrier on NF-e
// (EXIGE_TRANSPORTADORA_NFE 1), a note whose freight is not "no transport" (9) must name one.
void validaregratransportadora(RoutineCall& c) {
    const db::ResultSet rs = c.connection().select(
        "SELECT NF.NUMERO_NOTA FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.PARAMETROS P "
        " WHERE NF.ID_NOTA_FISCAL = :ID AND P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
        "   AND NVL(P.EXIGE_TRANSPORTADORA_NFE, 0) = 1 AND NVL(NF.MODALIDADE_FRETE, 9) <> 9 "
        "   AND TRIM(NF.TRANSP_CNPJ_CPF) IS NULL AND NVL(NF.TRANSP_ESTRANGEIRA, 0) = 0",
        {{"ID", c.arg(0)}});
    if (!rs.rows.isEmpty())
        db::raiseApplicationError(20001, "Transportadora não informada na nota " +
                                             rs.rows.first()[0].toString() +
                                             ": a empresa exige transportadora para o frete informado.");
}

// Denying: the note becomes 'G' and leaves the stock and receivables it generated to the caller's
// transaction (no commit here).
void denegar_nfe_facade(RoutineCall& c) {
    c.connection().execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'G', DESCRICAO_SITUACAO = "
        "KORVA_NFE.DESCRICAO_SITUACAO('G') "
        "WHERE ID_NOTA_FISCAL = :ID",
        {{"ID", c.arg(0)}});
}

// The note's emission form (1 normal, 4 EPEC, 5 FS-DA, 6 SVC-AN, 7 SVC-RS) and, outside the normal form,
// the contingency justification.
void setarformaemissao(RoutineCall& c) {
    c.connection().execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :FORMA, "
        "       CONTINGENCIA_JUSTIFICATIVA = DECODE(:FORMA, 1, NULL, :JUSTIFICATIVA), "
        "       CONTINGENCIA_DATA = DECODE(:FORMA, 1, NULL, SYSDATE) "
        " WHERE ID_NOTA_FISCAL = :ID",
        {{"ID", c.arg(0)}, {"FORMA", c.arg(1)}, {"JUSTIFICATIVA", c.arg(2)}});
}

// Cancelling on the database side: the note becomes 'C' with the date and justification given; runs
// inside the caller's transaction (no commit).
void cancelar_nfe(RoutineCall& c) {
    c.connection().execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C', DESCRICAO_SITUACAO = "
        "KORVA_NFE.DESCRICAO_SITUACAO('C'), "
        "       JUSTIFICATIVA_CANCELAMENTO = NVL(:JUSTIFICATIVA, JUSTIFICATIVA_CANCELAMENTO), "
        "       DATA_CANCELAMENTO = NVL(:DATA_CANCELAMENTO, SYSDATE) "
        " WHERE ID_NOTA_FISCAL = :ID",
        {{"ID", c.arg(0)}, {"JUSTIFICATIVA", c.arg(2)}, {"DATA_CANCELAMENTO", c.arg(3)}});
}

}  // namespace

// Modulo 11 of the published layout: weights 2 to 9 from the right, a remainder of 0 or 1 gives 0.
int digitoChaveAcesso(const QString& chaveSemDigito) {
    int soma = 0, peso = 2;
    for (int i = chaveSemDigito.size() - 1; i >= 0; --i) {
        soma += chaveSemDigito[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

void registerPkgNotaFiscal(db::RoutineRegistry& r) {
    r.add(function("KORVA_NFE.PKG_NOTA_FISCAL.CHAVE_ACESSO", 1, 1, chave_acesso, {"P_ID_NOTA_FISCAL"}));
    r.add(procedure("KORVA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA", {"P_ID_NOTA_FISCAL"},
                    validaregratransportadora));
    r.add(
        procedure("KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE", {"P_ID_NOTA_FISCAL"}, denegar_nfe_facade));
    r.add(procedure("KORVA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO",
                    {"P_ID_NOTA_FISCAL", "P_FORMA_EMISSAO", "P_JUSTIFICATIVA"}, setarformaemissao));
    r.add(procedure("KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE",
                    {"P_ID_NOTA_FISCAL", "P_REIMPRIME_NOTA", "P_JUSTIFICATIVA", "P_DATA_CANCELAMENTO",
                     "P_MOTIVO_CANCELAMENTO", "P_ID_RECEPCAO_FISICA", "P_SEQUENCIA_PEDIDO_DESTINO"},
                    cancelar_nfe));
}

}  // namespace dbroutines
