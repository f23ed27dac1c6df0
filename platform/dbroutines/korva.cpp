// Stand-alone routines of the KORVA schema.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerKorva(db::RoutineRegistry& r) {
    // The session's national-language settings: Brazilian separators and dates, Portuguese names.
    r.add(onlyReads(procedure("KORVA.SET_NLS_PARAMETERS", {}, [](RoutineCall& c) {
        db::NlsSettings& nls = c.connection().nls();
        nls = db::NlsSettings();
        c.connection().setSessionValue("NLS_DATE_FORMAT", nls.dateFormat);
        c.connection().setSessionValue("NLS_NUMERIC_CHARACTERS", QString(nls.decimalSeparator) + nls.groupSeparator);
    })));

    // The text's digits only.
    r.add(onlyReads(function("KORVA.SO_NUMERO", 1, 1, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return QVariant();
        const QString text = c.text(0);
        QString digits;
        digits.reserve(text.size());
        for (QChar ch : text)
            if (ch >= '0' && ch <= '9') digits += ch;
        return digits.isEmpty() ? QVariant() : QVariant(digits);
    })));

    // A natural person's tax number punctuated for print: its digits (up to 11, the leading zeros a number
    // column lost put back) as 999.999.999-99; anything else as it stands.
    r.add(onlyReads(function("KORVA.FORMATA_CPF", 1, 1, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return QVariant();
        QString d;
        for (QChar ch : c.text(0))
            if (ch >= '0' && ch <= '9') d += ch;
        if (d.isEmpty() || d.size() > 11) return c.text(0);
        d = d.rightJustified(11, '0');
        return d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
    })));
}

}  // namespace dbroutines
