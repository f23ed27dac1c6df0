// KORVA_PDV: the point-of-sale functions the NFC-e text and the coupon situations use.
#include <QDateTime>

#include "platform/db/dates.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QDateTime comoDataHora(const QVariant& v) {
    // Dates reach the routines as Julian day numbers.
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::LongLong ||
        v.metaType().id() == QMetaType::Int)
        return db::fromJulian(v.toDouble());
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString t = v.toString().trimmed();
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss",
                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

}  // namespace

void registerKorvaPdvNfce(db::RoutineRegistry& r) {
    // The coupon situation letter as the point of sale names it.
    r.add(onlyReads(function("KORVA_PDV.DESCRICAO_SITUACAO", 1, 1, [](RoutineCall& c) -> QVariant {
        const QString s = c.text(0).trimmed().toUpper();
        if (s == "D") return QStringLiteral("Em Digitação");
        if (s == "P") return QStringLiteral("Processamento");
        if (s == "A") return QStringLiteral("Autorizada");
        if (s == "G") return QStringLiteral("Denegada");
        if (s == "C") return QStringLiteral("Cancelada");
        if (s == "B") return QStringLiteral("Não Transmitida");
        if (s == "I") return QStringLiteral("Inutilizada");
        return QVariant();
    })));
    // Date and time of the NF-e layout (UTC offset of Brasília): 2026-12-18T10:15:00-03:00.
    r.add(onlyReads(function("KORVA_PDV.FORMAT_DATE_NFCE", 1, 1, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return QVariant();
        const QDateTime d = comoDataHora(c.arg(0));
        if (!d.isValid()) return QVariant();
        return d.toString("yyyy-MM-ddTHH:mm:ss") + "-03:00";
    })));
    // A date and time written as text in the system format, back as a date.
    r.add(onlyReads(function("KORVA_PDV.FORMAT_DATE_PDV", 1, 1, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return QVariant();
        const QDateTime d = comoDataHora(c.arg(0));
        return d.isValid() ? QVariant(db::toJulian(d)) : QVariant();
    })));
    r.add(onlyReads(function("KORVA_PDV.SO_NUMERO", 1, 1, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return QVariant();
        QString digits;
        for (QChar ch : c.text(0))
            if (ch >= '0' && ch <= '9') digits += ch;
        return digits.isEmpty() ? QVariant() : QVariant(digits);
    })));
    // The payment code of the NFC-e (tPag) of a payment form: its SEFAZ code in two digits, "99" when none.
    r.add(onlyReads(function("KORVA_PDV.RETORNA_FORMA_PGTO_NFCE", 1, 1, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return QStringLiteral("99");
        const QVariant codigo = c.connection().scalar(
            "SELECT CODIGO_SEFAZ FROM KORVA_PDV.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :F",
            {{"F", c.arg(0)}});
        const QString t = codigo.toString().trimmed();
        return t.isEmpty() ? QStringLiteral("99") : t.rightJustified(2, '0');
    })));
}

}  // namespace dbroutines
