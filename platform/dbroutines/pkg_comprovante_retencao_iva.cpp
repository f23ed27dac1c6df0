// KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(receipt): the numbers of the invoices an
// IVA retention receipt covers, in their order on the receipt, separated by ", " (null for an unknown receipt
// or one without invoices).
//
// KORVA.EXTENSO_ESPANHOL(amount, currency index): the amount in Spanish words, as the receipt writes the
// retained total: "un millón de guaraníes", "ciento un guaraníes", "veintiún dólares con cincuenta
// céntimos". The currency's words follow the index's symbol (CIFRA); an index whose symbol is not known
// uses its description, and no index at all writes the number alone.
#include <QStringList>
#include <cmath>

#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// 1 to 999; `apocope`: a noun follows, so a final "uno" becomes "un" ("veintiún", "treinta y un").
QString centenasEs(int n, bool apocope) {
    static const char* ate29[] = {"",           "uno",        "dos",         "tres",       "cuatro",
                                  "cinco",      "seis",       "siete",       "ocho",       "nueve",
                                  "diez",       "once",       "doce",        "trece",      "catorce",
                                  "quince",     "dieciséis",  "diecisiete",  "dieciocho",  "diecinueve",
                                  "veinte",     "veintiuno",  "veintidós",   "veintitrés", "veinticuatro",
                                  "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
    static const char* dezenas[] = {"", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta",
                                    "ochenta", "noventa"};
    static const char* cents[] = {"",           "ciento",       "doscientos",  "trescientos", "cuatrocientos",
                                  "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};
    if (n == 100) return QStringLiteral("cien");
    QStringList partes;
    if (n >= 100) partes << QString::fromUtf8(cents[n / 100]);
    const int r = n % 100;
    if (r >= 30) {
        QString d = QString::fromUtf8(dezenas[r / 10]);
        if (r % 10) d += QStringLiteral(" y ") + (r % 10 == 1 && apocope ? QStringLiteral("un") : QString::fromUtf8(ate29[r % 10]));
        partes << d;
    } else if (r == 1 && apocope) {
        partes << QStringLiteral("un");
    } else if (r == 21 && apocope) {
        partes << QString::fromUtf8("veintiún");
    } else if (r > 0) {
        partes << QString::fromUtf8(ate29[r]);
    }
    return partes.join(QLatin1Char(' '));
}

// 1 to 999 999: "mil" alone for a thousand, the thousands' count always shortened ("veintiún mil").
QString milharesEs(qint64 n, bool apocope) {
    QStringList partes;
    const int milhares = int(n / 1000);
    const int resto = int(n % 1000);
    if (milhares == 1)
        partes << QStringLiteral("mil");
    else if (milhares > 1)
        partes << centenasEs(milhares, true) + QStringLiteral(" mil");
    if (resto) partes << centenasEs(resto, apocope);
    return partes.join(QLatin1Char(' '));
}

// Below a million millions (a "billón"), with millions counted in thousands ("mil millones").
QString abaixoDeBilhaoEs(qint64 n, bool apocope) {
    QStringList partes;
    const qint64 milhoes = n / 1000000;
    const qint64 resto = n % 1000000;
    if (milhoes == 1)
        partes << QString::fromUtf8("un millón");
    else if (milhoes > 1)
        partes << milharesEs(milhoes, true) + QStringLiteral(" millones");
    if (resto) partes << milharesEs(resto, apocope);
    return partes.join(QLatin1Char(' '));
}

QString inteiroEs(qint64 n, bool apocope) {
    if (n == 0) return QStringLiteral("cero");
    constexpr qint64 bilhao = 1000000000000LL;
    QStringList partes;
    const qint64 bilhoes = n / bilhao;
    const qint64 resto = n % bilhao;
    if (bilhoes == 1)
        partes << QString::fromUtf8("un billón");
    else if (bilhoes > 1)
        partes << milharesEs(bilhoes, true) + QString::fromUtf8(" billones");
    if (resto) partes << abaixoDeBilhaoEs(resto, apocope);
    return partes.join(QLatin1Char(' '));
}

struct Moeda {
    QString singular, plural;
};

Moeda moedaDoIndice(db::Connection& conn, const QVariant& indice) {
    if (indice.isNull() || !indice.isValid()) return {};
    const db::ResultSet r = conn.select("SELECT CIFRA, DESCRICAO FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :I",
                                        {{"I", indice}});
    if (r.rows.isEmpty()) return {};
    const QString cifra = r.rows[0][0].toString().trimmed().toUpper();
    struct Conhecida {
        QStringList cifras;
        const char* singular;
        const char* plural;
    };
    static const Conhecida conhecidas[] = {
        {{"GS", "GS.", "G$", "₲", "PYG"}, "guaraní", "guaraníes"},
        {{"R$", "BRL"}, "real", "reales"},
        {{"US$", "U$S", "USD"}, "dólar", "dólares"},
        {{"€", "EUR"}, "euro", "euros"},
        {{"$", "ARS", "UYU"}, "peso", "pesos"},
    };
    for (const Conhecida& c : conhecidas)
        if (c.cifras.contains(cifra)) return {QString::fromUtf8(c.singular), QString::fromUtf8(c.plural)};
    const QString descricao = r.rows[0][1].toString().trimmed().toLower();
    return {descricao, descricao};
}

QString valorPorExtensoEspanhol(double valor, const QString& singular, const QString& plural) {
    // A thousand "billones" and beyond have no words here (nor does any receipt reach them).
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e15)
        throw db::DatabaseError(20001, "ORA-20001: Valor fora do limite do extenso: " + QString::number(valor, 'g', 20));
    const qint64 centavosTotal = std::llround(std::fabs(valor) * 100.0);
    const qint64 inteiro = centavosTotal / 100;
    const int centavos = int(centavosTotal % 100);
    const bool comMoeda = !plural.isEmpty();
    QString texto;
    if (inteiro > 0 || centavos == 0) {
        texto = inteiroEs(inteiro, comMoeda);
        if (comMoeda) {
            const bool milhoesRedondos = inteiro >= 1000000 && inteiro % 1000000 == 0;
            texto += inteiro == 1 ? ' ' + singular : (milhoesRedondos ? QStringLiteral(" de ") : QStringLiteral(" ")) + plural;
        }
    }
    if (centavos > 0) {
        if (!texto.isEmpty()) texto += QStringLiteral(" con ");
        texto += centenasEs(centavos, true) + (centavos == 1 ? QString::fromUtf8(" céntimo") : QString::fromUtf8(" céntimos"));
    }
    return texto;
}

}  // namespace

void registerPkgComprovanteRetencaoIva(db::RoutineRegistry& r) {
    r.add(function("KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE", 1, 1,
                   [](RoutineCall& c) -> QVariant {
                       if (c.isNull(0)) return {};
                       const db::ResultSet r = c.connection().select(
                           "SELECT NUMERO_TITULO FROM KORVA_FIS.TITULO_RETENCAO_IVA\n"
                           " WHERE ID_RELACIONAMENTO_RETENCAO_IVA = :ID ORDER BY SEQUENCIA",
                           {{"ID", c.arg(0)}});
                       QStringList numeros;
                       for (const auto& linha : r.rows) numeros << linha[0].toString();
                       if (numeros.isEmpty()) return {};
                       return numeros.join(QStringLiteral(", "));
                   }));
    r.add(onlyReads(function("KORVA.EXTENSO_ESPANHOL", 1, 2, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return {};
        const Moeda m = moedaDoIndice(c.connection(), c.arg(1));
        return valorPorExtensoEspanhol(c.number(0), m.singular, m.plural);
    })));
}

}  // namespace dbroutines
