// KORVA_FIS.PKG_CTE: the access key of a transport document (CT-e, model 57; MDF-e, model 58), the
// cancellation and the undoing of a CT-e's billing, the incoming note of its freight letters; and KORVA_NFE.CHAVE_ACESSO_CONTINGENCIA, the FS-DA
// code of a note.
#include <QRegularExpression>

#include "platform/db/error.h"
#include "platform/dbroutines/pkg_nota_fiscal.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QString digitos(const QString& texto) { return QString(texto).remove(QRegularExpression("\\D")); }

// (UF, YYMM, CNPJ, model, series, number, emission form, numeric code): the 44 digits, the last one the
// check digit; null when the state, the month or the number is missing.
QVariant chave_acesso(RoutineCall& c) {
    const int uf = codigoUf(c.arg(0).toString());
    const QString anoMes = c.arg(1).toString();
    if (!uf || anoMes.size() != 4 || c.arg(5).isNull()) return QVariant();
    const QString semDigito =
        QString::number(uf) + anoMes + digitos(c.arg(2).toString()).rightJustified(14, '0').right(14) +
        digitos(c.arg(3).toString()).rightJustified(2, '0') +
        digitos(c.arg(4).toString()).rightJustified(3, '0').right(3) +
        QString::number(c.arg(5).toLongLong()).rightJustified(9, '0') +
        QString::number(c.arg(6).isNull() ? 1 : c.arg(6).toInt()) +
        digitos(c.arg(7).toString()).right(8).rightJustified(8, '0');
    return semDigito + QString::number(digitoChaveAcesso(semDigito));
}

// The contingency code a note in FS-DA carries under its key (36 digits of the published layout): state,
// emission form, recipient's CNPJ or CPF, the note's value in cents (14), whether it has own ICMS (1) or
// not (2), the same for ICMS-ST, the emission day, and a modulo 11 digit.
QVariant chave_acesso_contingencia(RoutineCall& c) {
    const db::ResultSet rs = c.connection().select(
        "SELECT NF.UF_DEST, NVL(NF.FORMA_EMISSAO, 1), NF.CNPJ_CPF_DEST, NF.VALOR_NOTA, NF.VALOR_ICMS, "
        "       NF.VALOR_ICMS_ST, TO_CHAR(NF.DATA_EMISSAO, 'DD') "
        "  FROM KORVA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :ID",
        {{"ID", c.arg(0)}});
    if (rs.rows.isEmpty()) return QVariant();
    const auto& r = rs.rows.first();
    const int uf = codigoUf(r[0].toString());
    if (!uf) return QVariant();
    const auto positivo = [](const QVariant& v) { return v.toString().toDouble() > 0 ? QStringLiteral("1") : QStringLiteral("2"); };
    const QString semDigito = QString::number(uf) + QString::number(r[1].toInt()) +
                              digitos(r[2].toString()).rightJustified(14, '0').right(14) +
                              QString::number(qRound64(r[3].toString().toDouble() * 100)).rightJustified(14, '0') +
                              positivo(r[4]) + positivo(r[5]) + r[6].toString().rightJustified(2, '0');
    return semDigito + QString::number(digitoChaveAcesso(semDigito));
}

}  // namespace

void registerPkgCte(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_FIS.PKG_CTE.CHAVE_ACESSO", 8, 8, chave_acesso,
                   {"P_UF", "P_ANO_MES", "P_CNPJ", "P_MODELO", "P_SERIE", "P_NUMERO", "P_FORMA_EMISSAO",
                    "P_CODIGO_NUMERICO"})));
    // The database side of cancelling ('C') or denying ('G') a CT-e: its situation, date and kind, in the
    // caller's transaction.
    r.add(procedure("KORVA_FIS.PKG_CTE.CANCELAR_CTE", {"P_ID_CTE", "P_DATA", "P_TIPO"}, [](RoutineCall& c) {
        const QString tipo = c.arg(2).toString().trimmed().toUpper();
        if (tipo != "C" && tipo != "G") db::raiseApplicationError(20010, "Tipo de cancelamento de CT-e inválido.");
        c.connection().execute(
            "UPDATE KORVA_FIS.CTE SET SITUACAO = :T, TIPO_CANCELAMENTO = :T, "
            "       DATA_CANCELAMENTO = CASE WHEN :T = 'C' THEN NVL(:D, SYSDATE) END WHERE ID_CTE = :ID",
            {{"T", tipo}, {"D", c.arg(1)}, {"ID", c.arg(0)}});
    }));
    r.add(onlyReads(function("KORVA_NFE.CHAVE_ACESSO_CONTINGENCIA", 1, 1, chave_acesso_contingencia, {"P_ID_NOTA_FISCAL"})));

    // Undoing a CT-e's billing: the CT-e, still in typing, is opened again and leaves its trip order (of the
    // given trip; of any trip for the load variant). A CT-e sent to the authority is refused.
    const auto desfaturar = [](RoutineCall& c, const QVariant& viagem, const QVariant& cte) {
        const QVariant situacao =
            c.connection().scalar("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID", {{"ID", cte}});
        if (situacao.isNull() && !c.connection().scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE = :ID",
                                                        {{"ID", cte}}).toInt())
            db::raiseApplicationError(20011, "CT-e não encontrado.");
        if (!situacao.isNull() && situacao.toString() != "D")
            db::raiseApplicationError(20012, "Somente é permitido desfazer o faturamento de CT-e em digitação.");
        c.connection().execute("UPDATE KORVA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = :ID", {{"ID", cte}});
        if (viagem.isNull() || viagem.toDouble() == 0)
            c.connection().execute("DELETE FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = :ID", {{"ID", cte}});
        else
            c.connection().execute(
                "DELETE FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = :ID AND ID_CTE_VIAGEM = :V",
                {{"ID", cte}, {"V", viagem}});
    };
    r.add(procedure("KORVA_FIS.PKG_CTE.DESFATURAR_CTE", {"P_ID_CTE_VIAGEM", "P_ID_CTE"},
                    [desfaturar](RoutineCall& c) { desfaturar(c, c.arg(0), c.arg(1)); }));
    r.add(procedure("KORVA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO", {"P_SEQUENCIAL_ROMANEIO", "P_ID_CTE"},
                    [desfaturar](RoutineCall& c) { desfaturar(c, QVariant(), c.arg(1)); }));

    // The incoming note of the subcontracted freight of a CT-e's freight letters: one note per letter that
    // has none yet, from the trip's subcontractor, for the letter's subcontracting total, in the caller's
    // transaction. The note's tax detail is typed later in the incoming-note window; this is the least that
    // keeps a letter tied to its note (NOTA_ENTRADA.SEQUENCIAL_CARTA_FRETE), so it is never made twice.
    r.add(procedure("KORVA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE", {"P_ID_CTE"}, [](RoutineCall& c) {
        const db::ResultSet cartas = c.connection().select(
            "SELECT F.SEQUENCIAL_CARTA_FRETE, C.CODIGO_EMPRESA, C.NUMERO_DOCUMENTO, C.SERIE, C.DATA_EMISSAO, "
            "       NVL(F.TOTAL_SUBCONTRATACAO, 0), "
            "       (SELECT MIN(V.SUBCONTRATADO_ID_ENTIDADE) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP "
            "          JOIN KORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM WHERE VP.ID_CTE = C.ID_CTE) "
            "  FROM KORVA_FIS.CTE_CARTA_FRETE F JOIN KORVA_FIS.CTE C ON C.ID_CTE = F.ID_CTE "
            " WHERE F.ID_CTE = :ID "
            "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA N "
            "                    WHERE N.SEQUENCIAL_CARTA_FRETE = F.SEQUENCIAL_CARTA_FRETE) "
            " ORDER BY F.SEQUENCIAL_CARTA_FRETE",
            {{"ID", c.arg(0)}});
        for (const auto& r : cartas.rows)
            c.connection().execute(
                "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, NUMERO_NOTA, "
                "       SERIE, DATA_EMISSAO, CODIGO_FORNECEDOR, VALOR_FRETE, VALOR_TOTAL, ESPECIE, SITUACAO, "
                "       SEQUENCIAL_CARTA_FRETE) "
                "VALUES (KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL, :EMPRESA, TRUNC(SYSDATE), :NUMERO, :SERIE, :EMISSAO, "
                "        :FORNECEDOR, :VALOR, :VALOR, 'CTE', 'D', :CARTA)",
                {{"EMPRESA", r[1]}, {"NUMERO", r[2]}, {"SERIE", r[3]}, {"EMISSAO", r[4]}, {"FORNECEDOR", r[6]},
                 {"VALOR", r[5]}, {"CARTA", r[0]}});
    }));
}

}  // namespace dbroutines
