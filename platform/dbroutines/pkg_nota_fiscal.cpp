// KORVA_NFE.PKG_NOTA_FISCAL and KORVA_NFE.PKG_ITEM_NOTA: the typeable slip line of a note, the rebuild of
// an e-invoice row and its items from the source note (used before an EPEC note is sent again), the
// access key of a note, its emission form, the carrier rule checked before a note is sent, and the
// database side of denying a note and of recording its cancellation data. No rule is given beyond what
// the e-document console relies on, so each routine does the least that keeps that true (said per
// routine below).
#include "platform/dbroutines/pkg_nota_fiscal.h"

#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

const char* kNotaEmGeracao = "KORVA_NFE.GERAR_NFE.ID_NOTA_FISCAL";

}  // namespace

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

namespace {

QString digits(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isDigit()) out += c;
    return out;
}

QVariant chave_acesso(RoutineCall& c) {
    const db::ResultSet rs = c.connection().select(
        "SELECT E.UF, E.CGC, TO_CHAR(NF.DATA_EMISSAO, 'YYMM') ANO_MES, NVL(M.CODIGO, '55') MODELO, NF.SERIE, "
        "NF.NUMERO_DOCUMENTO, "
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
        "SELECT NF.NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.PARAMETROS P "
        " WHERE NF.ID_NOTA_FISCAL = :ID AND P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
        "   AND NVL(P.EXIGE_TRANSPORTADORA_NFE, 0) = 1 AND NVL(NF.MODALIDADE_FRETE, 9) <> 9 "
        "   AND TRIM(NF.CNPJ_TRANSPORTADORA) IS NULL AND NVL(NF.TRANSP_ESTRANGEIRA, 0) = 0",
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
// the contingency justification. The access key carries the form: a new form drops the stored key, so the
// note's key is computed again from its data.
void setarformaemissao(RoutineCall& c) {
    c.connection().execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET "
        "       CHAVE_ACESSO = CASE WHEN NVL(FORMA_EMISSAO, 1) = :FORMA THEN CHAVE_ACESSO END, "
        "       FORMA_EMISSAO = :FORMA, "
        "       CONTINGENCIA_JUSTIFICATIVA = DECODE(:FORMA, 1, NULL, :JUSTIFICATIVA), "
        "       CONTINGENCIA_DATA = DECODE(:FORMA, 1, NULL, SYSDATE) "
        " WHERE ID_NOTA_FISCAL = :ID",
        {{"ID", c.arg(0)}, {"FORMA", c.arg(1)}, {"JUSTIFICATIVA", c.arg(2)}});
}

}  // namespace

QVariant novoIdNotaFiscal(db::Connection& conn) {
    QVariant id;
    do {
        id = conn.scalar("SELECT KORVA_NFE.SQ_NOTA_FISCAL.NEXTVAL FROM DUAL");
    } while (conn.scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", {{"I", id}}).toInt() > 0);
    return id;
}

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
    // The line of the first receivable of the outgoing note that has one; null when none.
    r.add(onlyReads(function("KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", 1, 1, [](RoutineCall& c) {
        return c.connection().scalar(
            "SELECT MIN(T.LINHA_DIGITAVEL) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = :S "
            "   AND T.LINHA_DIGITAVEL IS NOT NULL",
            {{"S", c.arg(0)}});
    }, {"P_SEQUENCIAL_NOTA"})));

    // Rebuilds the e-invoice row of the source note: its items are dropped (each is generated again by
    // GERAR_ITEM_NFE, which adds to the note rebuilt last in the session) and its creation stamp renewed.
    // Ends with a commit, as the package does.
    r.add(procedure(
        "KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE", {"P_SEQUENCIAL_NOTA", "P_ORIGEM", "P_GERAR"},
        [](RoutineCall& c) {
            db::Connection& conn = c.connection();
            const QVariant id = conn.scalar(
                "SELECT MAX(ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA = :S AND ORIGEM "
                "= :O",
                {{"S", c.arg(0)}, {"O", c.arg(1)}});
            if (id.isNull())
                throw db::DatabaseError(20001, "ORA-20001: Nota de origem não encontrada para gerar a NF-e.");
            conn.execute("DELETE FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :ID", {{"ID", id}});
            conn.execute("UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_CRIACAO = SYSDATE WHERE ID_NOTA_FISCAL = :ID",
                         {{"ID", id}});
            conn.setSessionValue(kNotaEmGeracao, id);
        },
        true));

    r.add(procedure(
        "KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", {"P_ITEM", "P_ORIGEM", "P_GERAR"},
        [](RoutineCall& c) {
            db::Connection& conn = c.connection();
            const QVariant id = conn.sessionValue(kNotaEmGeracao);
            if (id.isNull())
                throw db::DatabaseError(20002, "ORA-20002: Nenhuma NF-e em geração para o item.");
            conn.execute(
                "INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORIGEM, ID_ITEM_ORIGEM, "
                "DATA_GERACAO) VALUES (KORVA_NFE.SQ_ITEM_NOTA.NEXTVAL, :ID, :O, :I, SYSDATE)",
                {{"ID", id}, {"O", c.arg(1)}, {"I", c.arg(0)}});
        },
        true));

    // 1 when a product of the material is made of other products (a composition kept only virtually).
    r.add(onlyReads(function("KORVA_MAT.COMPOSICAO_VIRTUAL", 1, 1,
                   [](RoutineCall& c) {
                       return QVariant(
                           c.connection()
                                       .scalar(
                                           "SELECT COUNT(*) FROM KORVA_VEN.PRODUTO P, KORVA_VEN.COMPOSICAO C "
                                           " WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND "
                                           "P.CODIGO_MATERIAL = :M",
                                           {{"M", c.arg(0)}})
                                       .toInt() > 0
                               ? 1
                               : 0);
                   },
                   {"P_CODIGO_MATERIAL"})));

    r.add(onlyReads(function("KORVA_NFE.PKG_NOTA_FISCAL.CHAVE_ACESSO", 1, 1, chave_acesso, {"P_ID_NOTA_FISCAL"})));
    r.add(onlyReads(procedure("KORVA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA", {"P_ID_NOTA_FISCAL"},
                    validaregratransportadora)));
    r.add(
        procedure("KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE", {"P_ID_NOTA_FISCAL"}, denegar_nfe_facade));
    r.add(procedure("KORVA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO",
                    {"P_ID_NOTA_FISCAL", "P_FORMA_EMISSAO", "P_JUSTIFICATIVA"}, setarformaemissao));
    // Cancels the note: its cancellation data and its situation. The callers run it inside the transaction
    // that the authority's answer commits or rolls back.
    r.add(procedure(
        "KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE",
        {"ID_NOTA_FISCAL", "REIMPRIME_NOTA", "JUSTIFICATIVA", "DATA_CANCELAMENTO", "MOTIVO_CANCELAMENTO",
         "ID_RECEPCAO_FISICA", "SEQUENCIA_PEDIDO_DESTINO"},
        [](RoutineCall& c) {
            db::Connection& conn = c.connection();
            if (conn.scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID",
                            {{"ID", c.arg(0)}})
                    .toInt() == 0)
                throw db::DatabaseError(20003, "ORA-20003: Nota fiscal não encontrada para cancelamento.");
            conn.execute(
                "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C', DESCRICAO_SITUACAO = KORVA_NFE.DESCRICAO_SITUACAO('C'),\n"
                "       REIMPRIME_NOTA = :R, JUSTIFICATIVA_CANCELAMENTO = :J,\n"
                "       DATA_CANCELAMENTO = :D, MOTIVO_CANCELAMENTO = :M, ID_RECEPCAO_FISICA = :RF,\n"
                "       SEQUENCIA_PEDIDO_DESTINO = :PD, USUARIO_CANCELAMENTO = USER\n"
                " WHERE ID_NOTA_FISCAL = :ID",
                {{"R", c.arg(1)},
                 {"J", c.arg(2)},
                 {"D", c.arg(3)},
                 {"M", c.arg(4)},
                 {"RF", c.arg(5)},
                 {"PD", c.arg(6)},
                 {"ID", c.arg(0)}});
            // The outgoing note of the document is cancelled with it.
            conn.execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C', DATA_CANCELAMENTO = :D, USUARIO_CANCELAMENTO = USER\n"
                         " WHERE ID_NOTA_FISCAL = :ID",
                         {{"D", c.arg(3)}, {"ID", c.arg(0)}});
        }));
}

}  // namespace dbroutines
