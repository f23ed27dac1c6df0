// KORVA text functions the slips and the duplicate report call: RETIRA_ESPACOS (every blank removed),
// FORMATA_CNPJ (14 digits as 99.999.999/9999-99, 11 as 999.999.999-99, anything else as it stands),
// FORMATA_RG_INSCRICAO (an identity card or state registration: 9 digits as 99.999.999-9, 12 as
// 999.999.999.999, anything else, "ISENTO" among them, as it stands) and EXTENSO (an amount in reais written
// in Portuguese words).
#include <QStringList>
#include <cmath>

#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// Takes 0 to 999, since the hundreds digit indexes cents directly. Zero gives an empty text, so
// callers test for it first. 342 gives "trezentos", "quarenta" and "dois", joined as "trezentos e
// quarenta e dois".
QString centenas(int n) {
    static const char* unidades[] = {"",       "um",        "dois",      "três",    "quatro",
                                     "cinco",  "seis",      "sete",      "oito",    "nove",
                                     "dez",    "onze",      "doze",      "treze",   "quatorze",
                                     "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const char* dezenas[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                    "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
    static const char* cents[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                  "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
    // Exactly one hundred has its own word; 101 to 199 take "cento" from the table, as in "cento e
    // um".
    if (n == 100) return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100) partes << QString::fromUtf8(cents[n / 100]);
    const int r = n % 100;
    // From 20 up, tens and units are separate words; 1 to 19 are one word each, and a remainder of
    // 0 adds nothing.
    if (r >= 20) {
        partes << QString::fromUtf8(dezenas[r / 10]);
        if (r % 10) partes << QString::fromUtf8(unidades[r % 10]);
    } else if (r > 0) {
        partes << QString::fromUtf8(unidades[r]);
    }
    return partes.join(QStringLiteral(" e "));
}

}  // namespace

// Cuts n into groups of three digits, each worded by centenas, so n must be non-negative and below
// 10^12 for the top group to stay under 1000. 1234000 gives "um milhão, duzentos e trinta e quatro
// mil".
QString inteiroPorExtenso(qint64 n) {
    if (n == 0) return QStringLiteral("zero");
    struct Escala {
        qint64 valor;
        const char* singular;
        const char* plural;
    };
    // Must run from largest to smallest: each turn takes its quotient and leaves only the
    // remainder to the next.
    static const Escala escalas[] = {
        {1000000000LL, "bilhão", "bilhões"}, {1000000LL, "milhão", "milhões"}, {1000LL, "mil", "mil"}};
    QStringList grupos;
    qint64 resto = n;
    for (const Escala& e : escalas) {
        const int q = int(resto / e.valor);
        resto %= e.valor;
        if (!q) continue;
        // One thousand is plain "mil", without the "um" that "um milhão" carries.
        if (e.valor == 1000 && q == 1)
            grupos << QStringLiteral("mil");
        else
            grupos << centenas(q) + ' ' + QString::fromUtf8(q == 1 ? e.singular : e.plural);
    }
    // What remains is the last three digits; when they are zero no group is added, and the final
    // joint below stays a comma.
    if (resto) grupos << centenas(int(resto));
    QString texto;
    for (int i = 0; i < grupos.size(); ++i) {
        if (i > 0) {
            // The last group joins with "e" when it is below a hundred or a round hundred.
            const bool ultimo = i == grupos.size() - 1 && resto;
            // 1200 gives "mil e duzentos", 1234 "mil, duzentos e trinta e quatro".
            texto +=
                (ultimo && (resto < 100 || resto % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(", ");
        }
        texto += grupos[i];
    }
    return texto;
}

// The sign is dropped, so a negative amount reads like its positive.
QString valorPorExtenso(double valor) {
    // Rounded to whole cents before the split, so the carry reaches the reais: 1.999 becomes 200
    // cents, read as "dois reais".
    const qint64 centavosTotal = std::llround(std::fabs(valor) * 100.0);
    const qint64 reais = centavosTotal / 100;
    const int centavos = int(centavosTotal % 100);
    QString texto;
    if (reais > 0) {
        texto = inteiroPorExtenso(reais);
        // Whole millions take "de": 2000000 gives "dois milhões de reais", but 2500000 "dois
        // milhões, quinhentos mil reais".
        const bool redondo = reais >= 1000000 && reais % 1000000 == 0;
        texto += reais == 1 ? QStringLiteral(" real")
                            : (redondo ? QStringLiteral(" de reais") : QStringLiteral(" reais"));
    }
    if (centavos > 0) {
        // Without reais the cents stand alone: 0.50 gives "cinquenta centavos".
        if (!texto.isEmpty()) texto += QStringLiteral(" e ");
        texto +=
            centenas(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    // Reached when the amount rounds to zero cents.
    if (texto.isEmpty()) texto = QStringLiteral("zero reais");
    return texto;
}

void registerKorvaTexto(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA.RETIRA_ESPACOS", 1, 1, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return {};
        // Removes the space character alone; tabs and line breaks stay.
        return c.text(0).remove(QLatin1Char(' '));
    })));
    auto digitos = [](const QString& texto) {
        QString d;
        for (QChar ch : texto)
            if (ch.isDigit()) d += ch;
        return d;
    };
    r.add(onlyReads(function("KORVA.FORMATA_CNPJ", 1, 1, [digitos](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return {};
        // The digit count alone picks the mask, so text already punctuated comes out the same; no
        // lost leading zeros are put back.
        const QString d = digitos(c.text(0));
        if (d.size() == 14)
            return d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' +
                   d.mid(12, 2);
        if (d.size() == 11) return d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
        return c.text(0);
    })));
    r.add(onlyReads(function("KORVA.FORMATA_RG_INSCRICAO", 1, 1, [digitos](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return {};
        const QString d = digitos(c.text(0));
        if (d.size() == 9) return d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '-' + d.mid(8, 1);
        if (d.size() == 12) return d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '.' + d.mid(9, 3);
        // The text as received, with its own punctuation, not the extracted digits.
        return c.text(0);
    })));
    r.add(onlyReads(function("KORVA.EXTENSO", 1, 1, [](RoutineCall& c) -> QVariant {
        // Null stays null, while a zero amount is written as "zero reais".
        if (c.isNull(0)) return {};
        return valorPorExtenso(c.number(0));
    })));
}

}  // namespace dbroutines
