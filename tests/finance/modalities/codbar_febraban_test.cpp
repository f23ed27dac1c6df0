// Collection bar codes of utility bills and taxes, built by the banking federation's layout: the check
// digit by modulus 10 or 11, the due date from the free field, the four typeable blocks.
#include "finance/modalities/codbar_febraban.h"

#include <gtest/gtest.h>

#include "framework/rotinas.h"
#include "platform/slip/febraban.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// A collection code with its general check digit: product 8, the segment, the value identifier, the amount
// in cents (11 digits), then company (4 digits, or 8 for segment 6) and the free field starting with a date.
QString codigoArrecadacao(QChar segmento, QChar identificador, qint64 centavos, const QString& data) {
    const QString empresa = segmento == u'6' ? "12345678" : "1234";
    QString resto = QString::number(centavos).rightJustified(11, '0') + empresa + data;
    resto = resto.leftJustified(40, '7');
    const QString semDigito = QString("8") + segmento + identificador + resto;
    const int modulo = identificador == u'6' || identificador == u'7' ? 10 : 11;
    return semDigito.left(3) + QString::number(DigitoModulo(semDigito, modulo)) + semDigito.mid(3);
}

class CodBarFebraban : public ::testing::Test {
  protected:
    void SetUp() override {
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompter = p.get();
        escopo = std::make_unique<ui::ScopedPrompter>(std::move(p));
    }
    ui::ScriptedPrompter* prompter = nullptr;
    std::unique_ptr<ui::ScopedPrompter> escopo;
    const QDate emissao{2026, 12, 1};
};

TEST_F(CodBarFebraban, ModuloDataValorEBlocos) {
    struct Caso {
        QChar segmento, identificador;
        const char* data;
        QDate vencimento;
    } casos[] = {
        {'2', '6', "20261231", {2026, 12, 31}},  // modulus 10, date from digit 20
        {'2', '8', "20270115", {2027, 1, 15}},   // modulus 11
        {'6', '7', "20261220", {2026, 12, 20}},  // segment 6: the free field starts at digit 24
        {'2', '6', "20261130", {}},              // a date before the issue date is no due date
        {'2', '8', "20261399", {}},              // not a date
    };
    for (const Caso& c : casos) {
        const QString codigo = codigoArrecadacao(c.segmento, c.identificador, 12345, c.data);
        ASSERT_EQ(codigo.size(), 44);
        TCodBarFEBRABAN p;
        ASSERT_TRUE(ui::guard(nullptr, [&] { DecompoeCodBarFEBRABAN(codigo, p, emissao); }))
            << codigo.toStdString();
        EXPECT_DOUBLE_EQ(p.Valor, 123.45);
        EXPECT_EQ(p.DataVencimento, c.vencimento) << codigo.toStdString();
        EXPECT_EQ(CodBarPossuiVencimento(codigo, emissao), c.vencimento.isValid());
        const int modulo = ModuloCodBarFEBRABAN(codigo);
        const QString blocos[] = {p.linhaDigitavelBloco1, p.linhaDigitavelBloco2, p.linhaDigitavelBloco3,
                                  p.linhaDigitavelBloco4};
        QString semDigitos;
        for (const QString& b : blocos) {
            ASSERT_EQ(b.size(), 12);
            EXPECT_EQ(b.right(1).toInt(), DigitoModulo(b.left(11), modulo));
            semDigitos += b.left(11);
        }
        EXPECT_EQ(semDigitos, codigo);
    }
    EXPECT_TRUE(prompter->texts().isEmpty());
}

TEST_F(CodBarFebraban, EntradaQueNaoEUmCodigoInteiroOuTemDigitoErrado) {
    const QString bom = codigoArrecadacao('2', '8', 5000, "20261231");
    QString errado = bom;
    errado[3] = QChar('0' + (bom[3].digitValue() + 1) % 10);
    const QString tamanho = QString::fromUtf8("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    const struct {
        QString codigo, mensagem;
    } casos[] = {
        {bom.left(43), tamanho},  // one digit short: never judged on a missing position
        {bom + "1", tamanho},
        {bom.left(43) + "X", tamanho},  // a letter: the length message, not a conversion error
        {errado, QString::fromUtf8("Atenção! Dígito Verificador não confere!")},
    };
    for (const auto& c : casos) {
        prompter->answer(ui::mrOk, c.mensagem);
        TCodBarFEBRABAN p;
        p.Valor = 9;
        EXPECT_FALSE(ui::guard(nullptr, [&] { DecompoeCodBarFEBRABAN(c.codigo, p, emissao); }));
        EXPECT_EQ(p.Valor, 0);
        EXPECT_TRUE(p.linhaDigitavelBloco1.isEmpty());
    }
    EXPECT_EQ(prompter->pendingAnswers(), 0);
}

TEST(CodigoBarrasDaLinhaDigitavel, DevolveOCodigoDeBarras) {
    const QString codigo = slip::montaCodigoBarras("341", 1234, 123456, "1090000012345678901234567");
    EXPECT_EQ(slip::CodigoBarrasDaLinhaDigitavel(slip::linhaDigitavel(codigo)), codigo);
}

}  // namespace
