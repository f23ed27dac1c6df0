#include "framework/form5.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

#include "platform/db/settings.h"
#include "tests/framework_text/qstring_printer.h"

namespace {

const QString kChaveConfigurada = QStringLiteral("scrambler/key");

class CifraTextoTest : public ::testing::Test {
  protected:
    void SetUp() override { korva::overrideSetting(kChaveConfigurada, QVariant()); }
    void TearDown() override { korva::overrideSetting(kChaveConfigurada, QVariant()); }
};

const QString kSelo = QStringLiteral("Banco 001|Carteira 17|Convênio 1234567|Leiaute CNAB 240 º|");

TEST_F(CifraTextoTest, ScramblesIntoUpperCaseHexWithAnOffset) {
    const QRegularExpression hex(QStringLiteral("^[0-9A-F]*$"));
    for (const QString& texto : {QString(), QStringLiteral("a"), kSelo}) {
        const QString cifrado = CifraTexto("E", texto, "");
        EXPECT_EQ(cifrado.size(), 2 + 2 * texto.size()) << texto.toStdString();
        EXPECT_TRUE(hex.match(cifrado).hasMatch()) << cifrado.toStdString();
    }
}

TEST_F(CifraTextoTest, UnscramblesWhatItScrambled) {
    const QString textos[] = {
        QStringLiteral("x"),
        kSelo,
        QStringLiteral("São Paulo nº 1 ã º ÿ"),
        QString(QChar(1)) + QChar(255) + QChar(254),
        QString(300, u'z'),  // longer than the key, so the key position wraps
    };
    for (const QString& parte : {QString(), QStringLiteral("parte")})
        for (const QString& texto : textos)
            EXPECT_EQ(CifraTexto("D", CifraTexto("E", texto, parte), parte), texto) << texto.toStdString();
}

// The starting offset is drawn at random; one of 256 used to make a leading character 255 unreadable.
TEST_F(CifraTextoTest, EveryStartingOffsetReadsBack) {
    const QString texto = QString(QChar(255)) + QStringLiteral("ÿ selo ÿ");
    for (int i = 0; i < 3000; ++i) {
        const QString cifrado = CifraTexto("E", texto, "");
        ASSERT_EQ(CifraTexto("D", cifrado, ""), texto) << cifrado.toStdString();
    }
}

TEST_F(CifraTextoTest, CallerPartChangesTheKey) {
    const QString cifrado = CifraTexto("E", kSelo, "modulo");
    EXPECT_NE(CifraTexto("D", cifrado, ""), kSelo);
    EXPECT_NE(CifraTexto("D", cifrado, "outro"), kSelo);
}

TEST_F(CifraTextoTest, OffsetVariesBetweenCalls) {
    QSet<QString> saidas;
    for (int i = 0; i < 20; ++i) {
        const QString cifrado = CifraTexto("E", kSelo, "");
        EXPECT_EQ(CifraTexto("D", cifrado, ""), kSelo);
        saidas.insert(cifrado);
    }
    EXPECT_GT(saidas.size(), 1);
}

TEST_F(CifraTextoTest, ReadsSealsStoredWithTheDefaultKey) {
    // Written once with the default key and offsets 0, 200 and 255; stored seals must stay readable.
    const QString selos[] = {
        "007E8DB36387F173C0B54CF41BB65BA721C764F81626DA6EB95298E21430D2C3AEA1E32627036CD863A024CD15C37EDA2222"
        "2B196C"
        "C8ADBE9A2BDC",
        "C837CA71A045333201768CB45BF61BE76187A5B9D66599AC789C434FF82FD3C2A99AFA113A2E339FAD7BCA648F4EE441B855"
        "DE5520"
        "0469FA5F649B",
        "ff7e8db36387f173c0b54cf41bb65ba721c764f81626da6eb95298e21430d2c3aea1e32627036cd863a024cd15c37eda2222"
        "2b196c"
        "c8adbe9a2bdc",
    };
    for (const QString& selo : selos) EXPECT_EQ(CifraTexto("D", selo, ""), kSelo) << selo.toStdString();
    EXPECT_EQ(CifraTexto("D", "4D9CD4", ""), QStringLiteral("Sé"));
}

TEST_F(CifraTextoTest, CharacterZeroComesBackAs255) {
    EXPECT_EQ(CifraTexto("D", CifraTexto("E", QString(QChar(0)), ""), ""), QString(QChar(255)));
}

TEST_F(CifraTextoTest, OtherModesGiveEmptyText) {
    for (const char* modo : {"e", "d", "", "X", "ED"})
        EXPECT_EQ(CifraTexto(modo, kSelo, ""), QString()) << modo;
}

TEST_F(CifraTextoTest, UnscramblingRefusesWhatIsNotAScrambledText) {
    // Even the scrambled empty text: unscrambling always reads one pair after the offset.
    for (const char* texto : {"", "AB", "ABC", "ZZ11", "00G1", "0 1F", "12+4"})
        EXPECT_THROW(CifraTexto("D", texto, ""), std::runtime_error) << texto;
}

TEST_F(CifraTextoTest, KeyComesFromTheSettings) {
    const QString cifradoPadrao = CifraTexto("E", kSelo, "");
    korva::overrideSetting(kChaveConfigurada, QStringLiteral("Outra chave, so para o teste: 0123456789!"));
    EXPECT_NE(CifraTexto("D", cifradoPadrao, ""), kSelo);
    EXPECT_EQ(CifraTexto("D", CifraTexto("E", kSelo, ""), ""), kSelo);
}

TEST_F(CifraTextoTest, RefusesAKeyThatCannotWork) {
    const QString chaves[] = {QString(), QStringLiteral("segredo") + QChar(0x100)};
    for (const QString& chave : chaves) {
        korva::overrideSetting(kChaveConfigurada, chave);
        try {
            CifraTexto("E", kSelo, "");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("segredo"));  // the key is never shown
        }
    }
    // An empty setting still works when the caller brings a part of the key.
    korva::overrideSetting(kChaveConfigurada, QString());
    EXPECT_EQ(CifraTexto("D", CifraTexto("E", kSelo, "parte"), "parte"), kSelo);
}

TEST(SeparaTexto, SplitsAtEverySeparatorAndDropsLineBreaks) {
    struct Caso {
        QString texto;
        QString separadores;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"a|b||c|", "|", {"a", "b", "", "c", ""}},
        {"a\r\nb", "|", {"ab"}},
        {"a\rb\nc|d\n\r", "|", {"abc", "d"}},
        {"a;b|c", ";|", {"a", "b", "c"}},
        {"|", "|", {"", ""}},
        {"abc", "", {"abc"}},
        {"", "|", {}},
        {"\r\n", "|", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SeparaTexto(c.texto, c.separadores), c.esperado) << c.texto.toStdString();
}

}  // namespace
