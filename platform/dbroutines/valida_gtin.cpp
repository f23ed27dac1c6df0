// KORVA.VALIDA_GTIN: 1 when the text is a GTIN-8, -12, -13 or -14 whose check digit agrees with the GS1
// rule (weights 3 and 1 from the right, without the check digit), else 0.
#include "platform/dbroutines/pkg_nota_fiscal.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

bool gtinValido(const QString& texto) {
    const QString gtin = texto.trimmed();
    if (!(gtin.size() == 8 || gtin.size() == 12 || gtin.size() == 13 || gtin.size() == 14)) return false;
    for (const QChar c : gtin)
        if (!c.isDigit() || c.unicode() > '9') return false;
    int soma = 0;
    for (int i = gtin.size() - 2, peso = 3; i >= 0; --i, peso = 4 - peso) soma += gtin[i].digitValue() * peso;
    return (10 - soma % 10) % 10 == gtin.back().digitValue();
}

void registerValidaGtin(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA.VALIDA_GTIN", 1, 1,
                   [](RoutineCall& c) -> QVariant { return gtinValido(c.text(0)) ? 1 : 0; }, {"P_GTIN"})));
}

}  // namespace dbroutines
