// The demo plant issues documents a tax authority would read: every CNPJ, CPF and state registration in its
// tables carries valid check digits.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "tests/support/database_templates.h"

namespace {

// Modulus 11 over `digits` with weights cycling 2..`maxWeight` from the right; 0 when the rest is below 2.
int digitoModulo11(const QString& digits, int maxWeight) {
    int soma = 0, peso = 2;
    for (int i = digits.size() - 1; i >= 0; --i) {
        soma += digits[i].digitValue() * peso;
        peso = peso == maxWeight ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool todosIguais(const QString& d) { return d.count(d[0]) == d.size(); }

bool cnpjValido(const QString& d) {
    if (d.size() != 14 || todosIguais(d)) return false;
    const int d1 = digitoModulo11(d.left(12), 9);
    const int d2 = digitoModulo11(d.left(12) + QString::number(d1), 9);
    return d.mid(12) == QString::number(d1) + QString::number(d2);
}

bool cpfValido(const QString& d) {
    if (d.size() != 11 || todosIguais(d)) return false;
    const int d1 = digitoModulo11(d.left(9), 11);
    const int d2 = digitoModulo11(d.left(9) + QString::number(d1), 11);
    return d.mid(9) == QString::number(d1) + QString::number(d2);
}

// State registration by the rule of the states the demo's companies are in.
bool inscricaoValida(const QString& uf, const QString& d) {
    auto ponderada = [&d](std::initializer_list<int> pesos) {
        int soma = 0, i = 0;
        for (int p : pesos) soma += d[i++].digitValue() * p;
        return soma;
    };
    if (uf == "MS") {
        // Nine digits starting with 28; the ninth from weights 9..2, a check of 10 or 11 reads 0.
        if (d.size() != 9 || !d.startsWith("28")) return false;
        const int resto = ponderada({9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        const int dv = resto == 0 ? 0 : (11 - resto > 9 ? 0 : 11 - resto);
        return d[8].digitValue() == dv;
    }
    if (uf == "SP") {
        // Twelve digits; the ninth and the twelfth are the last digit of a weighted sum modulo 11.
        if (d.size() != 12) return false;
        const int dv1 = ponderada({1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
        const int dv2 = ponderada({3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
        return d[8].digitValue() == dv1 && d[11].digitValue() == dv2;
    }
    return false;  // a company in another state needs its state's rule here
}

struct Banco {
    sqlite3* h = nullptr;
    Banco() {
        const QByteArray uri = (QUrl::fromLocalFile(korva::test::demoTemplate()).toString() + "?immutable=1").toUtf8();
        sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    ~Banco() { sqlite3_close(h); }
    QList<QStringList> linhas(const QString& sql) const {
        QList<QStringList> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(h);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList l;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                l << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            out << l;
        }
        sqlite3_finalize(st);
        return out;
    }
};

QString digitos(QString s) { return s.remove(QRegularExpression("\\D")); }

}  // namespace

TEST(DemoDocumentos, EveryCnpjAndCpfOfTheDemoPlantHasValidCheckDigits) {
    const Banco b;
    ASSERT_NE(b.h, nullptr);
    // Columns that hold a tax number; masks and flags about tax numbers are not one.
    const QRegularExpression numero("CNPJ|CPF|CGC"), naoNumero("^(MASCARA|POSSUI|VALIDAR)_");
    int lidos = 0;
    for (const QStringList& t : b.linhas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        for (const QStringList& c : b.linhas("SELECT name FROM pragma_table_info('" + t[0] + "')")) {
            const QString coluna = c[0].toUpper();
            if (!numero.match(coluna).hasMatch() || naoNumero.match(coluna).hasMatch()) continue;
            for (const QStringList& v : b.linhas("SELECT \"" + c[0] + "\" FROM \"" + t[0] + "\" WHERE \"" + c[0] +
                                                 "\" IS NOT NULL AND TRIM(\"" + c[0] + "\") <> ''")) {
                const QString d = digitos(v[0]);
                // A sale coupon without an identified consumer carries eleven zeros, which the coupon reads as none.
                if (t[0] == "KORVA_PDV.CUPOM" && coluna == "CPF" && d == "00000000000") continue;
                ++lidos;
                EXPECT_TRUE(d.size() == 14 ? cnpjValido(d) : cpfValido(d))
                    << t[0].toStdString() << "." << c[0].toStdString() << " = " << v[0].toStdString();
            }
        }
    }
    EXPECT_GT(lidos, 0);
}

TEST(DemoDocumentos, EveryStateRegistrationFollowsItsStatesRule) {
    const Banco b;
    ASSERT_NE(b.h, nullptr);
    // The companies by the state they are in.
    const QList<QStringList> empresas =
        b.linhas("SELECT CODIGO_EMPRESA, UF, INSCRICAO_ESTADUAL FROM \"KORVA_FIS.EMPRESA\" ORDER BY CODIGO_EMPRESA");
    ASSERT_FALSE(empresas.isEmpty());
    for (const QStringList& e : empresas)
        EXPECT_TRUE(inscricaoValida(e[1], digitos(e[2]))) << "company " << e[0].toStdString() << " " << e[1].toStdString()
                                                          << " " << e[2].toStdString();
    // Every other party's registration, on notes and transport documents too: the demo's parties are in Mato Grosso
    // do Sul (nine digits from 28) or São Paulo (twelve digits); one of another state needs its rule above.
    const QRegularExpression inscricao("^(INSCRICAO_ESTADUAL|INSCRICAO_PRODUTOR|IE|IE_DEST|REM_IE|DEST_IE|PROP_IE)$");
    for (const QStringList& t : b.linhas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        for (const QStringList& c : b.linhas("SELECT name FROM pragma_table_info('" + t[0] + "')")) {
            if (!inscricao.match(c[0].toUpper()).hasMatch()) continue;
            for (const QStringList& v : b.linhas("SELECT \"" + c[0] + "\" FROM \"" + t[0] + "\" WHERE \"" + c[0] +
                                                 "\" IS NOT NULL AND UPPER(TRIM(\"" + c[0] + "\")) NOT IN ('', 'ISENTO')")) {
                const QString d = digitos(v[0]);
                const QString uf = d.size() == 12 ? "SP" : "MS";
                EXPECT_TRUE(inscricaoValida(uf, d)) << t[0].toStdString() << "." << c[0].toStdString() << " = " << v[0].toStdString();
            }
        }
    }
}

TEST(DemoDocumentos, TheCheckDigitRulesKnowGoodFromBad) {
    // Numbers whose digits are published as valid, each with its last digit changed as the bad one.
    EXPECT_TRUE(cnpjValido("11222333000181"));
    EXPECT_FALSE(cnpjValido("11222333000182"));
    EXPECT_FALSE(cnpjValido("11111111111111"));
    EXPECT_TRUE(cpfValido("52998224725"));
    EXPECT_FALSE(cpfValido("52998224726"));
    EXPECT_TRUE(inscricaoValida("SP", "110042490114"));
    EXPECT_FALSE(inscricaoValida("SP", "110042490115"));
    EXPECT_TRUE(inscricaoValida("MS", "283123451"));
    EXPECT_FALSE(inscricaoValida("MS", "283123456"));
}
