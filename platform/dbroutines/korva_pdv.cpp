// KORVA_PDV: the date from which a version of a technical note of the NF-e layout applies, read from
// KORVA_PDV.NOTA_TECNICA_VIGENCIA. The most specific row wins (company, model, environment and version
// given or left empty on the row); without a row the note is taken as not in force (31/12/2999), so a
// layout change never switches on by accident.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// A document's queries ask for the same dates again and again while they share one read: the answer is
// kept for that read (it reads one table and writes nothing).
QVariant datavigencianotatecnica(RoutineCall& c) {
    static const char* const kNome = "KORVA_PDV.DATAVIGENCIANOTATECNICA";
    if (const QVariant* kept = c.connection().keptResult(kNome, c.args())) return *kept;
    // The most specific row is the one whose empty columns weigh least (company 8, model 4, environment 2,
    // version 1: the order of their importance), first in the table's order among equals; found by the
    // least weight and a second pass, without sorting the rows, which would build the engine a table at
    // every call (a document asks for several dates). The text and the names are made once.
    static const QString kSql = QStringLiteral(
        "SELECT DATA_VIGENCIA FROM KORVA_PDV.NOTA_TECNICA_VIGENCIA "
        " WHERE CODIGO_NOTA_TECNICA = :CODIGO "
        "   AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :EMPRESA) "
        "   AND (MODELO_DOCUMENTO IS NULL OR MODELO_DOCUMENTO = :MODELO) "
        "   AND (VERSAO IS NULL OR VERSAO = :VERSAO) "
        "   AND (AMBIENTE IS NULL OR AMBIENTE = UPPER(SUBSTR(:AMBIENTE, 1, 1))) "
        "   AND NVL2(CODIGO_EMPRESA, 0, 8) + NVL2(MODELO_DOCUMENTO, 0, 4) + NVL2(AMBIENTE, 0, 2) "
        "       + NVL2(VERSAO, 0, 1) = "
        "       (SELECT MIN(NVL2(CODIGO_EMPRESA, 0, 8) + NVL2(MODELO_DOCUMENTO, 0, 4) + NVL2(AMBIENTE, 0, 2) "
        "                   + NVL2(VERSAO, 0, 1)) "
        "          FROM KORVA_PDV.NOTA_TECNICA_VIGENCIA "
        "         WHERE CODIGO_NOTA_TECNICA = :CODIGO "
        "           AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :EMPRESA) "
        "           AND (MODELO_DOCUMENTO IS NULL OR MODELO_DOCUMENTO = :MODELO) "
        "           AND (VERSAO IS NULL OR VERSAO = :VERSAO) "
        "           AND (AMBIENTE IS NULL OR AMBIENTE = UPPER(SUBSTR(:AMBIENTE, 1, 1)))) "
        "   AND ROWNUM = 1");
    QVariant data = c.connection().scalar(kSql, {{QStringLiteral("CODIGO"), c.text(0).trimmed()},
                                                 {QStringLiteral("EMPRESA"), c.arg(1)},
                                                 {QStringLiteral("MODELO"), c.text(2).trimmed()},
                                                 {QStringLiteral("VERSAO"), c.arg(3)},
                                                 {QStringLiteral("AMBIENTE"), c.text(4)}});
    if (data.isNull()) {
        // The same value on every call and every connection: worked out once.
        static const QVariant nunca = c.connection().scalar("SELECT TO_DATE('31/12/2999', 'DD/MM/YYYY') FROM DUAL");
        data = nunca;
    }
    c.connection().keepResult(kNome, c.args(), data);
    return data;
}

}  // namespace

void registerKorvaPdv(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_PDV.DATAVIGENCIANOTATECNICA", 5, 5, datavigencianotatecnica,
                   {"P_CODIGO", "P_EMPRESA", "P_MODELO", "P_VERSAO", "P_AMBIENTE"})));
}

}  // namespace dbroutines
