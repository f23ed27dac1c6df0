// Payment-form lines of a settlement of 10,000.00 net for its note 777.
#include <gtest/gtest.h>

#include <memory>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "platform/db/dates.h"
#include "tests/support/temp_database.h"

namespace {

using calculo::EstadoEditor;
using calculo::LinhaPagamento;

// Each TEST_F gets its own fixture object, so SetUp opens a database and inserts the rows again
// before every test, and a test may change parameters without putting them back. Tests go through
// exec and scalar for raw SQL, and through linha, grava and recusa for payment lines.
class FormaPagamento : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        // The net value and the advance are round so that shares can be read off: a 60 % line is
        // 6,000.00 of the net and 600.00 of the advance. Settlement 9001 and note 777 are the keys
        // that linha puts in each line.
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ACERTO_PESSOA_JURIDICA, "
             "VALOR_LIQUIDO, VALOR_ADIANTAMENTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (9001, 9001, 1, 0, 10000, 1000, 777)");
        // Two forms that differ in days and type: 902 is the one linha uses, while 901 serves the
        // cash side of the default commitment.
        exec("INSERT INTO KORVA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO) VALUES (901, 'A VISTA', 10, 'VI')");
        exec("INSERT INTO KORVA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO) VALUES (902, 'PRAZO 30', 30, 'PR')");
        // Baseline for the tests: no shift to a business day, and due dates counted from the
        // slaughter. DueDateAndDefaultCommitment switches both during its run.
        exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0, FORMA_CALCULO_VENCIMENTO = 'A' WHERE CODIGO_EMPRESA = 1");
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    LinhaPagamento linha(double percentagem, double valor = 0) {
        LinhaPagamento l;
        l.idAcerto = 9001;
        l.sequencialNota = 777;
        l.codigoFormaPagamento = 902;
        // A Friday, so the weekend rule leaves this date alone even when it is active.
        l.data = QDate(2026, 12, 18);
        l.percentagem = percentagem;
        l.valor = valor;
        return l;
    }
    // A line whose percentage was typed, validated and written.
    LinhaPagamento grava(double percentagem) {
        // validaLinha works on the line in place, filling in value and advance, so it has to run
        // before gravaLinha stores them. The returned copy also carries the id that later calls
        // use to find the row.
        LinhaPagamento l = linha(percentagem);
        EstadoEditor e;
        e.porcentagemAlterada = true;
        calculo::validaLinha(db_->host(), 1, l, e);
        calculo::gravaLinha(db_->host(), l);
        return l;
    }
    // Gives the refusal text, or an empty string when the line is accepted. The line is taken by
    // value, so what validaLinha changes stays in the copy and the caller can try the same line
    // again. Nothing is written, and exceptions other than Recusa pass through to the test.
    QString recusa(LinhaPagamento l, const EstadoEditor& e) {
        try {
            calculo::validaLinha(db_->host(), 1, l, e);
        } catch (const calculo::Recusa& r) {
            return r.texto();
        }
        return {};
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(FormaPagamento, PercentagesNeverPassOneHundred) {
    const LinhaPagamento a = grava(60);
    EXPECT_DOUBLE_EQ(a.valor, 6000);
    EXPECT_DOUBLE_EQ(a.valorAdiantamento, 600);
    const LinhaPagamento b = grava(40);
    EXPECT_DOUBLE_EQ(b.valor, 4000);
    EstadoEditor nova;
    nova.porcentagemAlterada = true;
    // 60 and 40 already fill the note, so even 0.01 more makes 100.01 and is refused.
    EXPECT_EQ(recusa(linha(0.01), nova), QStringLiteral("Porcentagem não deve ultrapassar a 100% !"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = 9001").toInt(), 2);
}

TEST_F(FormaPagamento, AChangedLineLeavesItsOldPercentageOut) {
    grava(50);
    LinhaPagamento b = grava(50);
    EstadoEditor e;
    e.porcentagemAlterada = true;
    // The stored lines add up to 100, and this line's own 50 must come off before its new figure
    // goes on. With 60 that gives 100 - 50 + 60 = 110, refused; with 45 it gives 95, accepted.
    // Without the old percentage, 45 would count as 145.
    e.porcentagemAnterior = 50;
    e.valorAnterior = 5000;
    b.percentagem = 60;
    EXPECT_EQ(recusa(b, e), QStringLiteral("Porcentagem não deve ultrapassar a 100% !"));
    b.percentagem = 45;
    EXPECT_EQ(recusa(b, e), QString());
}

TEST_F(FormaPagamento, ATypedValueRecomputesThePercentageOrIsRefused) {
    grava(60);
    EstadoEditor e;  // the value was typed, the percentage left as it was
    LinhaPagamento l = linha(0, 2500);
    calculo::validaLinha(db_->host(), 1, l, e);
    // With porcentagemAlterada left false the value leads: 2,500 of 10,000 is 25 %, and the
    // advance follows as 25 % of 1,000.
    EXPECT_DOUBLE_EQ(l.percentagem, 25);
    EXPECT_DOUBLE_EQ(l.valor, 2500);
    EXPECT_DOUBLE_EQ(l.valorAdiantamento, 250);
    // The 60 % line holds 6,000, so 4,000.00 is the most that still fits. One cent more is refused
    // with the message for values, not the one for percentages.
    EXPECT_EQ(recusa(linha(0, 4000.01), e), QStringLiteral("Valor ultrapassou o Valor Total da Nota Fiscal! "));
    // With nothing to pay the percentage is 0 instead of a division by zero.
    exec("UPDATE KORVA_PEC.ACERTO SET VALOR_LIQUIDO = 0 WHERE ID_ACERTO = 9001");
    // The stored 6,000 would exceed a net value of 0, so it goes first and leaves the division as
    // the only thing under test.
    exec("DELETE FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO");
    EstadoEditor alterada;
    alterada.valorAnterior = 10;
    LinhaPagamento zero = linha(30, 0);
    calculo::validaLinha(db_->host(), 1, zero, alterada);
    EXPECT_DOUBLE_EQ(zero.percentagem, 0);
}

// A legal person's line is taken of its note's value less the Funrural credited on the note; a note without an
// e-document keeps its Funrural, a cancelled one has none: 100 % of 10,000.00 with 150.00 credited is 9,850.00.
TEST_F(FormaPagamento, ALegalPersonsLineIsTakenOfTheNoteLessItsFunrural) {
    exec("UPDATE KORVA_PEC.ACERTO SET ACERTO_PESSOA_JURIDICA = 1 WHERE ID_ACERTO = 9001");
    // The tax type 7 set here has to match TIPO_IMPOSTO in the TRIBUTACAO_ENTRADA row below, which
    // carries the 150.00 credited.
    exec("UPDATE KORVA_PEC.PARAMETROS SET DESTACA_FUNRURAL_NOTA = 2, TIPO_IMPOSTO_FUNRURAL = 7 WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, VALOR) "
         "VALUES (9101, 9001, 777, 10000)");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (777, 1)");
    exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, TIPO_IMPOSTO, IMPOSTO_CREDITADO) VALUES (777, 7, 150)");
    // The cases run in order on one database and build on each other: the second inserts
    // e-document 9102 and the third cancels that same row.
    struct Caso {
        const char* nota;
        const char* sql;
        double valor;
    } casos[] = {
        {"without an e-document", "", 9850},
        {"authorised", "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (9102, 1, 'A')", 9850},
        {"cancelled", "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 9102", 10000},
    };
    for (const Caso& c : casos) {
        if (*c.sql) exec(c.sql);
        // MAX over no rows yields NULL, so in the first case the note stays without an e-document;
        // from the second on it points to 9102.
        exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = (SELECT MAX(ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL "
             "WHERE ID_NOTA_FISCAL = 9102) WHERE SEQUENCIAL_NOTA_ENTRADA = 777");
        // Lines are only validated here, never written, so 100 % is still free in each case.
        LinhaPagamento l = linha(100);
        // Ties the line to the settlement's note row 9101, whose value is 10,000.00.
        l.idAcertoNotaFiscal = 9101;
        EstadoEditor e;
        e.porcentagemAlterada = true;
        calculo::validaLinha(db_->host(), 1, l, e);
        EXPECT_DOUBLE_EQ(l.valor, c.valor) << c.nota;
    }
}

TEST_F(FormaPagamento, DueDateAndDefaultCommitment) {
    db::Connection& c = db_->host();
    const QDate abate(2026, 12, 1), acerto(2026, 12, 4), digitada(2027, 1, 15);
    EXPECT_EQ(calculo::vencimento(c, 1, 902, abate, acerto, digitada), QDate(2026, 12, 31));  // slaughter + 30
    // The fixture inserts no form 99, and the typed date comes back unchanged.
    EXPECT_EQ(calculo::vencimento(c, 1, 99, abate, acerto, digitada), digitada);              // typed by hand
    exec("UPDATE KORVA_PEC.PARAMETROS SET FORMA_CALCULO_VENCIMENTO = 'D' WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(calculo::vencimento(c, 1, 902, abate, acerto, digitada), QDate(2027, 1, 3));  // settlement + 30: a Sunday
    // This stays on for the rest of the test, and the Saturday line below depends on it.
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(calculo::vencimento(c, 1, 902, abate, acerto, digitada), QDate(2027, 1, 4));  // the next business day
    // A line written on a Saturday with the purchase cash active moves to Monday.
    LinhaPagamento l = linha(10);
    l.data = QDate(2026, 12, 19);
    EstadoEditor e;
    e.porcentagemAlterada = true;
    calculo::validaLinha(c, 1, l, e);
    EXPECT_EQ(l.data, QDate(2026, 12, 21));

    // Three different codes, so each result shows which setting it was read from.
    exec("UPDATE KORVA.CONFIG_KORVA SET EMPENHO_A_VISTA = 11, EMPENHO_A_PRAZO = 22");
    exec("UPDATE KORVA_PEC.PARAMETROS SET EMPENHO_TRANSFERENCIA = 33 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(calculo::empenhoPadrao(c, 1, 901, false).toInt(), 11);  // 10 days: cash
    EXPECT_EQ(calculo::empenhoPadrao(c, 1, 902, false).toInt(), 22);  // 30 days: term
    // The same 30-day form as the line before: the transfer flag takes precedence over the term.
    EXPECT_EQ(calculo::empenhoPadrao(c, 1, 902, true).toInt(), 33);   // a transfer purchase
}

TEST_F(FormaPagamento, FormsAgainstThoseOfTheOrder) {
    // The order asks for form 902 twice, so the comparison has to count repeats. One line of 902
    // still diverges, and the second settles it.
    for (int i = 1; i <= 2; ++i)
        exec("INSERT INTO KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO, "
             "CODIGO_FORMA_PAGAMENTO) VALUES (:I, 9001, 902)",
             {{"I", i}});
    grava(50);
    EXPECT_TRUE(calculo::FormaPagamentoDivergeOrdemCompra(db_->host(), 9001, 9001, 777));
    grava(30);
    EXPECT_FALSE(calculo::FormaPagamentoDivergeOrdemCompra(db_->host(), 9001, 9001, 777));
    grava(20);  // a surplus does not count
    EXPECT_FALSE(calculo::FormaPagamentoDivergeOrdemCompra(db_->host(), 9001, 9001, 777));
}

TEST_F(FormaPagamento, PaymentPreferenceOfTheRancher) {
    const LinhaPagamento l = grava(100);
    // Account 9001 has full bank data. Account 9002 is of type 3 with key type 01 but no key,
    // which makes it incomplete.
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, "
         "DIGITO_AGENCIA, CONTA, DIGITO_CONTA, NOME, ATIVA, TIPO_CONTA) VALUES (9001, 9001, 748, '1234', '5', '56789', '0', "
         "'JOAO', 1, 1)");
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, NOME, ATIVA, TIPO_CONTA, "
         "TIPO_CHAVE) VALUES (9002, 9001, 'JOAO', 1, 3, '01')");
    calculo::aplicaDadosFormaPagamento(db_->host(), l.id, 9001, 9001, QStringLiteral("2001-JOAO"));
    EXPECT_EQ(scalar("SELECT DADOS_PAGAMENTO FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :I",
                     {{"I", l.id}}).toString(),
              QStringLiteral("Banco 748 Ag. 1234-5 C/C 56789-0"));
    // A PIX preference without its key keeps the line's previous means.
    try {
        calculo::aplicaDadosFormaPagamento(db_->host(), l.id, 9001, 9002, QStringLiteral("2001-JOAO"));
        // Reached only if no refusal was thrown; FAIL then ends the test at once, before the
        // checks below.
        FAIL() << "an incomplete preference must be refused";
    } catch (const calculo::Recusa& r) {
        EXPECT_TRUE(r.texto().contains(QStringLiteral("o Fornecedor 2001-JOAO está com a Preferência de Pagamento")));
    }
    // The text still comes from the first call with account 9001, so the refused call left the
    // stored line as it was.
    EXPECT_EQ(scalar("SELECT FORMA_PAGAMENTO FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :I",
                     {{"I", l.id}}).toString(),
              QStringLiteral("CREDITO EM CONTA"));
}

// A plain TEST without the fixture, since dadosPagamentoIncompletos decides from its arguments
// alone and needs no database.
TEST(DadosPagamento, IncompletePreferences) {
    struct Caso {
        const char* forma;
        int tipoConta;
        const char* chave;
        const char* banco;
        const char* pix;
        bool incompleto;
    };
    // Branch, account and digit are the same filled values for every row, so only the bank code
    // and the PIX key decide. Within type 3 the key type chooses which of them is required: 01
    // needs the key, 05 needs the bank.
    const Caso casos[] = {
        {"B", 1, "", "", "", false},         // bank slip: nothing needed
        {"T", 3, "01", "", "", true},        // PIX without key
        {"T", 3, "01", "", "a@b.c", false},  // PIX with key
        {"T", 3, "05", "001", "", false},    // PIX by bank data, complete
        {"T", 1, "", "", "", true},          // account without bank
        {"T", 1, "", "001", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(calculo::dadosPagamentoIncompletos(c.forma, c.tipoConta, c.chave, c.banco, "1234", "5678", "9", c.pix),
                  c.incompleto)
            << c.forma << c.tipoConta << c.chave;
}

}  // namespace
