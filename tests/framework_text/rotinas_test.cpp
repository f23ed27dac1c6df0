#include "framework/rotinas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <functional>
#include <stdexcept>

#include "tests/framework_text/qstring_printer.h"

namespace {

struct CasoTexto {
    const char* rotina;
    std::function<QString()> chamada;
    QString esperado;
};

void confere(const std::vector<CasoTexto>& casos) {
    for (const auto& c : casos) EXPECT_EQ(c.chamada(), c.esperado) << c.rotina;
}

TEST(Rotinas, TrimsBlanksOnly) {
    confere({
        {"TiraBrancos", [] { return TiraBrancos("    x  "); }, "x"},
        {"TiraBrancos inner", [] { return TiraBrancos(" a b "); }, "a b"},
        {"TiraBrancos tab", [] { return TiraBrancos("\tx\t "); }, "\tx\t"},
        {"TiraBrancos all", [] { return TiraBrancos("   "); }, ""},
        {"TiraBrancosEsquerda", [] { return TiraBrancosEsquerda("  x  "); }, "x  "},
        {"TiraBrancosDireita", [] { return TiraBrancosDireita("  x  "); }, "  x"},
    });
}

TEST(Rotinas, AlignsByTheGivenLengthAndWritesTheTrimmedText) {
    confere({
        {"AlinhaDireita", [] { return AlinhaDireita("ab", 5); }, "   ab"},
        {"AlinhaDireita own blank", [] { return AlinhaDireita(" ab", 5); }, "  ab"},
        {"AlinhaDireita blanks both sides", [] { return AlinhaDireita(" ab ", 5); }, " ab"},
        {"AlinhaDireita longer", [] { return AlinhaDireita(" abcdef ", 3); }, "abcdef"},
        {"AlinhaDireitaCorta longer", [] { return AlinhaDireitaCorta(" abcdef ", 3); }, "abc"},
        {"AlinhaDireitaCorta shorter", [] { return AlinhaDireitaCorta("ab", 4); }, "  ab"},
        {"AlinhaEsquerda", [] { return AlinhaEsquerda("ab", 5); }, "ab   "},
        {"AlinhaEsquerda own blank", [] { return AlinhaEsquerda("ab ", 5); }, "ab  "},
        {"AlinhaEsquerdaCorta longer", [] { return AlinhaEsquerdaCorta("abcdef", 4); }, "abcd"},
        {"AlinhaEsquerdaCorta zero width", [] { return AlinhaEsquerdaCorta("abc", 0); }, ""},
        {"Centraliza", [] { return Centraliza("abc", 8); }, "  abc"},
        {"Centraliza odd", [] { return Centraliza("abc", 6); }, " abc"},
        {"Centraliza narrow", [] { return Centraliza("abcd", 1); }, "abcd"},
        {"ZerosEsquerda", [] { return ZerosEsquerda("123", 7); }, "0000123"},
        {"ZerosEsquerda longer", [] { return ZerosEsquerda("12345678", 7); }, "12345678"},
        {"ZerosEsquerda negative width", [] { return ZerosEsquerda("12", -3); }, "12"},
    });
}

TEST(Rotinas, JustifiesAtTheBlanks) {
    confere({
        {"each blank doubled", [] { return JustificaTexto("a b c", 7); }, "a  b  c"},
        {"words", [] { return JustificaTexto("ab cd ef", 10); }, "ab  cd  ef"},
        {"more blanks than gaps", [] { return JustificaTexto("a b", 6); }, "a    b"},
        {"no blank", [] { return JustificaTexto("abc", 7); }, "abc"},
        {"longer is cut", [] { return JustificaTexto("abc defgh", 5); }, "abc d"},
        {"exact width", [] { return JustificaTexto("a b", 3); }, "a b"},
    });
}

TEST(Rotinas, RepeatsReplacesAndDeletes) {
    confere({
        {"ReplicaCaractere", [] { return ReplicaCaractere('-', 4); }, "----"},
        {"ReplicaCaractere zero", [] { return ReplicaCaractere('-', 0); }, ""},
        {"ReplicaCaractere negative", [] { return ReplicaCaractere('-', -2); }, ""},
        {"ReplicaTexto", [] { return ReplicaTexto("ab", 3); }, "ababab"},
        {"ReplicaTexto negative", [] { return ReplicaTexto("ab", -1); }, ""},
        {"TrocaCaractere", [] { return TrocaCaractere("1.234.567", '.', ' '); }, "1 234 567"},
        {"ApagaTexto", [] { return ApagaTexto("abcdef", 2, 3); }, "aef"},
        {"ApagaTexto past end", [] { return ApagaTexto("abcdef", 5, 10); }, "abcd"},
        {"ApagaTexto position 0", [] { return ApagaTexto("abcdef", 0, 2); }, "abcdef"},
        {"ApagaTexto beyond", [] { return ApagaTexto("abcdef", 7, 1); }, "abcdef"},
        {"ApagaTexto no count", [] { return ApagaTexto("abcdef", 2, 0); }, "abcdef"},
    });
}

TEST(Rotinas, KeepsDigits) {
    confere({
        {"SomenteNumeros", [] { return SomenteNumeros("(11) 9.8765-4321 x"); }, "11987654321"},
        {"SomenteNumeros none", [] { return SomenteNumeros("abc"); }, ""},
        {"CNPJ formatted", [] { return SomenteNumerosCNPJ("11.222.333/0001-81"); }, "11222333000181"},
        {"CNPJ without digits", [] { return SomenteNumerosCNPJ("abc"); }, "00000000000000"},
        {"CNPJ empty", [] { return SomenteNumerosCNPJ(""); }, "00000000000000"},
        {"CNPJ 1a2", [] { return SomenteNumerosCNPJ("1a2"); }, "00000000000012"},
        {"CNPJ leading zeros", [] { return SomenteNumerosCNPJ("000.000.001/0001-00"); }, "00000001000100"},
        {"CNPJ long", [] { return SomenteNumerosCNPJ("12345678901234567890123"); },
         "12345678901234567890123"},
    });
}

TEST(Rotinas, RemovesAccentsAsPrintedTextsCarryThem) {
    confere({
        {"every replaced letter",
         [] {
             return RemoveAcentos(QStringLiteral(
                 "ÀÁÂÃÄÅÆàáâãäåæ¦ªÇç¢ÈÉÊËèéêëÌÍÎÏ¡ìíîïÐÑñÒÓÔÕÖØòóôõöø§°ºÙÚÛùúûµÝŸýÿ¥ß²³ŒœŠŽžƒ"));
         },
         "AAAAAAAaaaaaaaaaCccEEEEeeeeIIIIIiiiiDNnOOOOOOoooooooooUUUuuuuYYyyyb23RSSZzf"},
        {"every blanked sign", [] { return RemoveAcentos(QStringLiteral("x\"'£¤¬±¶¼½¾¿Þþ÷”†‡©x")); },
         "x" + QString(18, u' ') + "x"},
        {"kept as they are", [] { return RemoveAcentos(QStringLiteral("Müller Ü ð é\t1")); },
         QStringLiteral("Müller Ü ð e\t1")},
        {"sentence", [] { return RemoveAcentos(QStringLiteral("Açúcar São João nº 5")); },
         "Acucar Sao Joao no 5"},
        {"empty", [] { return RemoveAcentos(""); }, ""},
    });
}

TEST(Rotinas, ConvertsBrazilianNumbers) {
    struct Caso {
        QString texto;
        double esperado;
    };
    const double padrao = -99.0;
    const Caso casos[] = {
        {"1.234,56", 1234.56}, {"1234,56", 1234.56}, {"-10,5", -10.5},  {" 7 ", 7.0},
        {"1.5", 15.0},  // the dot only groups thousands
        {"1,5E2", 150.0},      {"0", 0.0},           {"1,2,3", padrao}, {"", padrao},
        {"abc", padrao},       {"12a", padrao},      {"1 000", padrao}, {",", padrao},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(TextoParaValor(c.texto, padrao), c.esperado) << c.texto.toStdString();
}

TEST(Rotinas, RoundsTiesToEven) {
    struct Caso {
        quint8 decimais;
        double valor;
        double esperado;
    };
    const Caso casos[] = {
        {0, 2.5, 2.0},    {0, 3.5, 4.0},    {0, -2.5, -2.0},     {0, 2.6, 3.0},
        {2, 0.125, 0.12}, {2, 0.375, 0.38}, {3, 1.23456, 1.235}, {2, 10.0, 10.0},
        {2, 1.015, 1.02}, {2, 1151.265, 1151.26}, {2, -1.015, -1.02},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Arredonda(c.decimais, c.valor), c.esperado) << c.valor << " to " << int(c.decimais);
}

TEST(Rotinas, NamesTheMonthsInPortuguese) {
    const char16_t* const nomes[] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                     u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                     u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};
    for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(MesExtenso(mes), QString::fromUtf16(nomes[mes - 1]));
    EXPECT_THROW(MesExtenso(0), std::out_of_range);
    EXPECT_THROW(MesExtenso(13), std::out_of_range);
}

TEST(Rotinas, DecodesDateAndTime) {
    TDataHora dh;
    DecodificaDataHora(dh, QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 123)));
    EXPECT_EQ(dh.Ano, 2024);
    EXPECT_EQ(dh.Mes, 2);
    EXPECT_EQ(dh.Dia, 29);
    EXPECT_EQ(dh.Hora, 13);
    EXPECT_EQ(dh.Minuto, 45);
    EXPECT_EQ(dh.Segundo, 7);
    EXPECT_EQ(dh.Milissegundo, 123);

    DecodificaDataHora(dh, QDateTime());
    EXPECT_EQ(dh.Ano, 0);
    EXPECT_EQ(dh.Hora, 0);
}

TEST(Rotinas, NvlReplacesOnlyNull) {
    EXPECT_EQ(Nvl(QVariant(), 5), QVariant(5));
    EXPECT_EQ(Nvl(QVariant(QMetaType::fromType<double>()), 5), QVariant(5));  // a null field value
    EXPECT_EQ(Nvl(QString(""), 5), QVariant(QString("")));
    EXPECT_EQ(Nvl(0, 5), QVariant(0));
}

TEST(Rotinas, ModulePathIsTheFileThatCarriesTheCode) {
    // Linked statically here, so the code lives in the test program itself.
    EXPECT_EQ(QFileInfo(CaminhoModulo()).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

TEST(Rotinas, CheckDigitByModulus) {
    struct Caso {
        QString numero;
        int modulo;
        int esperado;
    };
    const Caso casos[] = {
        {"0", 11, 0},
        {"1", 10, 8},
        {"5", 10, 9},             // 5 x 2 = 10 counts as 1 + 0
        {"001905009", 10, 5},     // first field of a typeable line
        {"112223330001", 11, 8},  // CNPJ 11.222.333/0001-81
        {"1122233300018", 11, 1},
        {"11.222.333/0001", 11, 8},  // punctuation is skipped
        {"6", 11, 0},                // remainder 1
        {"", 10, 0},
        {"123", 7, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DigitoModulo(c.numero, c.modulo), c.esperado)
            << c.numero.toStdString() << " mod " << c.modulo;
}

TEST(Rotinas, CheckDigitModulus11WithHighestWeight) {
    struct Caso {
        QString numero;
        int pesoMaximo;
        bool resto;
        QString esperado;
    };
    const Caso casos[] = {
        {"111444777", 10, false, "3"},                                    // CPF 111.444.777-35
        {"1114447773", 11, false, "5"}, {"112223330001", 9, false, "8"},  // CNPJ 11.222.333/0001-81
        {"112223330001", 9, true, "3"}, {"111444777", 10, true, "8"},    {"6", 9, false, "0"},  // remainder 1
        {"0", 9, false, "0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DigitoModulo11(c.numero, c.pesoMaximo, c.resto), c.esperado) << c.numero.toStdString();
    EXPECT_THROW(DigitoModulo11("12.3", 9, false), std::runtime_error);
}

TEST(Rotinas, CheckDigitWeights7) {
    EXPECT_EQ(DigitoModulo11Peso7("1234567"), "4");  // sum 106, remainder 7
    EXPECT_EQ(DigitoModulo11Peso7("1"), "9");        // filled to 0000001
    EXPECT_EQ(DigitoModulo11Peso7("6"), "0");        // remainder 1
    EXPECT_EQ(DigitoModulo11Peso7("0"), "0");
    EXPECT_THROW(DigitoModulo11Peso7("12a"), std::runtime_error);
    EXPECT_THROW(DigitoModulo11Peso7("12345678"), std::runtime_error);
    EXPECT_THROW(DigitoModulo11Peso7(" 12"), std::runtime_error);
}

// A bank slip of the federation's layout, as bar code and as typeable line.
const QString kCodigoBarras = "00193373700000001000500940144816060680935031";
const QString kLinhaDigitavel = "00190500954014481606906809350314337370000000100";

QString trocaDigito(QString s, int posicao) {
    s[posicao - 1] = QChar(u'0' + (s[posicao - 1].unicode() - u'0' + 1) % 10);
    return s;
}

TEST(Rotinas, ValidatesSlipBarCode) {
    EXPECT_TRUE(ValidaCodigoBarrasBoleto(kCodigoBarras));
    for (int posicao : {1, 5, 20, 44})
        EXPECT_FALSE(ValidaCodigoBarrasBoleto(trocaDigito(kCodigoBarras, posicao))) << posicao;
    EXPECT_FALSE(ValidaCodigoBarrasBoleto(kCodigoBarras.left(43)));
    EXPECT_FALSE(ValidaCodigoBarrasBoleto(""));
    QString letra = kCodigoBarras;
    letra[10] = u'x';
    EXPECT_THROW(ValidaCodigoBarrasBoleto(letra), std::runtime_error);
}

TEST(Rotinas, ValidatesTheThreeFieldsOfATypeableLine) {
    EXPECT_TRUE(ValidaLinhaDigitavelBoleto(kLinhaDigitavel));
    for (int posicao : {1, 10, 15, 21, 22, 32})
        EXPECT_FALSE(ValidaLinhaDigitavelBoleto(trocaDigito(kLinhaDigitavel, posicao))) << posicao;
    // The general digit and the due factor and value are the bar code's to check.
    EXPECT_TRUE(ValidaLinhaDigitavelBoleto(trocaDigito(kLinhaDigitavel, 33)));
    EXPECT_TRUE(ValidaLinhaDigitavelBoleto(trocaDigito(kLinhaDigitavel, 47)));
    EXPECT_FALSE(ValidaLinhaDigitavelBoleto(kLinhaDigitavel + "0"));
    QString letra = kLinhaDigitavel;
    letra[3] = u'.';
    EXPECT_THROW(ValidaLinhaDigitavelBoleto(letra), std::runtime_error);
}

TEST(Rotinas, Sha1DigestInHex) {
    struct Caso {
        QString texto;
        QString hex;
    };
    const Caso casos[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
    };
    for (const Caso& c : casos) {
        TSHA1Digest digest{};
        GeraSHA1(c.texto, digest);
        EXPECT_EQ(SHA1ParaHex(digest), c.hex) << c.texto.toStdString();
    }
}

TEST(Rotinas, RadixSixtyFourWithDigitsFirst) {
    EXPECT_EQ(CodificaBase64("A"), "GG");
    EXPECT_EQ(CodificaBase64(""), "");
    // The same bit grouping as standard Base64, with another alphabet and no padding.
    const QByteArray padrao = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const QByteArray proprio = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    for (const QString& texto : {QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("Hello, World!"),
                                 QStringLiteral("ção ÿ~")}) {
        QByteArray esperado = texto.toLatin1().toBase64(QByteArray::OmitTrailingEquals);
        for (char& c : esperado) c = proprio[padrao.indexOf(c)];
        EXPECT_EQ(CodificaBase64(texto), QString::fromLatin1(esperado)) << texto.toStdString();
    }
}

}  // namespace
