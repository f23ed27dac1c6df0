#pragma once
// The taker of a CT-e (who pays the freight) by its role TOMADOR_PAPEL: 0 the sender, 1 the shipper, 2 the
// receiver, 3 the recipient, 4 the CT-e's own taker fields. The CT-e keeps each party's data in columns
// of its own (REM_, EXP_, REC_, DEST_, TOMA_ followed by the field).
#include <QString>

// The SQL expression of a taker's column (`coluna`, e.g. "NOME") over the CT-e of alias `cte`.
inline QString colunaTomadorCTe(const QString& coluna, const QString& cte = QStringLiteral("C")) {
    return QString("CASE %2.TOMADOR_PAPEL WHEN 0 THEN %2.REM_%1 WHEN 1 THEN %2.EXP_%1 WHEN 2 THEN %2.REC_%1 "
                   "WHEN 3 THEN %2.DEST_%1 ELSE %2.TOMA_%1 END")
        .arg(coluna, cte);
}
