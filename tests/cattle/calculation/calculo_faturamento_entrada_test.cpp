// The price-list window over settlement 9501 of order 9501: lot 9501 from a property in GO with 10 heads of
// species 9501 (3,000 kg at 300.00 per arroba) and 5 of species 9502 (1,200 kg at 280.00); price list in GO
// 5,000.00 and 4,000.00 per head; producer notes at 12 % ICMS; the rancher's Funrural 1.5 %; company in MS;
// one promissory-note line of 12,526.00.
#include "cattle/calculation/calculo_faturamento_entrada.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <algorithm>
#include <memory>

#include "cattle/calculation/acrescimo_pauta.h"
#include "cattle/calculation/forma_pagamento_editores.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/cattle/calculation/pauta_fixture.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

// Every test starts from the same seeded settlement in a database of its own. Dialogs get scripted
// answers through prompts, and exceptions that reach the UI handler are collected in erros, so a
// test has to check that list to notice a failure inside a button handler. googletest builds a new
// fixture object for each test, so erros starts empty.
class CalculoPauta : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        // The raw pointer is taken before the move because the tests still have to queue answers
        // after ScopedPrompter has received the object.
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        // The handler captures this fixture, so it has to be removed before the fixture goes away;
        // TearDown does that first.
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        exec("UPDATE KORVA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 1");
        // The two person types get different rates, 1.5 and 0.8, so a test can tell which one was
        // taken. The description 'SENAR' is the word the window is later expected to show in its
        // rate label.
        exec(
            "UPDATE KORVA_PEC.PARAMETROS SET FUNRURAL_PESSOA_FISICA = 1.5, FUNRURAL_PESSOA_JURIDICA = 0.8, "
            "UTILIZA_ALIQUOTA_DESCONTO = 0, DESTACA_FUNRURAL_NOTA = 0, DESCRICAO_FUNRURAL = 'SENAR' WHERE "
            "CODIGO_EMPRESA = 1");
        // The shared price-list rows are inserted through a callable bound to this fixture's exec,
        // so they land in the same database as the rows below.
        pauta_test::insereLotePauta(
            [this](const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v) {
                exec(sql, v);
            });
        // Type 'F' makes the rancher a natural person, the case in which the price list carries
        // Funrural. One test switches it to 'J' to see the deduction disappear.
        exec(
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE) VALUES "
            "(9501, 9501, 'JOSE', 'F')");
        exec("INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE) VALUES (9501, 9501)");
        exec(
            "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, FUNRURAL_LIVRE) "
            "VALUES (9501, 1, 0)");
        exec(
            "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SITUACAO_LOTE, INTEGRAL) "
            "VALUES (9501, 9501, 'C', 1)");
        exec("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE) VALUES (9501, 9501)");
        // ENCERRADO 0 leaves the settlement open, which the update buttons need. VALOR_LIQUIDO is
        // not given here, which is why the queries on it go through NVL.
        exec(
            "INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, CODIGO_ENTIDADE, "
            "ID_PROPRIEDADE_RURAL, "
            "ENCERRADO, VALOR_ADIANTAMENTO, ADIANTAMENTO_COMPRA, VALOR_DESPESAS) VALUES (9501, 9501, 1, "
            "9501, 9501, 0, 0, 0, 0)");
        exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (9501, 9501)");
        exec(
            "INSERT INTO KORVA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (9501, "
            "'A PRAZO 30', 30)");
        exec(
            "INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (9501, 'NP', 'PROMISSORIA')");
        exec(
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
            "VALUES (9501, 'GADO', 1, 1)");
        // The amount equals the gap between the weighed and the price-list totals, 81,350.00 -
        // 68,824.00 = 12,526.00. Situation 'R' is the one the later queries filter on when they
        // look for lines added by an update.
        exec(
            "INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, "
            "CODIGO_FORMA_PAGAMENTO, "
            "SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO) "
            "VALUES (9501, 9501, 9501, 9501, :D, 0, 12526, 9501, 'R')",
            {{"D", db::toJulian(QDate(2027, 1, 14))}});
    }
    // The handler goes first because it points into this fixture, then the prompter, and the
    // database last. After scope_ is reset, prompts no longer points to a live object until SetUp
    // assigns it again. One test calls this pair by hand between its cases.
    void TearDown() override {
        ui::setExceptionHandler({});
        scope_.reset();
        db_.reset();
    }
    // Names in v are given without the colon: the pair {"D", value} fills :D in the statement.
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        db_->host().execute(sql, v);
    }
    QVariant scalar(const QString& sql) { return db_->host().scalar(sql); }

    // Not owned: the object belongs to scope_ and lives only as long as it does.
    ui::ScriptedPrompter* prompts = nullptr;
    // Filled by the exception handler and not emptied by SetUp or TearDown, so a test that
    // provokes an error on purpose must clear the list itself.
    QStringList erros;
    std::unique_ptr<korva::test::TempDatabase> db_;
    // Declared after db_, so that even without TearDown it would be destroyed before the database.
    std::unique_ptr<ui::ScopedPrompter> scope_;
};

// The expected figures follow from 50,000.00 for the oxen and 20,000.00 for the cows at the price
// list. Opening, switching scope and calculating must all leave the stored settlement alone, which
// is checked by reading its net value before and after.
TEST_F(CalculoPauta, ShowsThePriceListComparisonAndWritesNothing) {
    // The -1 stands in for null, so a net value that changed from null to zero would still be
    // noticed.
    const QVariant liquidoAntes =
        scalar("SELECT NVL(VALOR_LIQUIDO, -1) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 9501");
    TF_CalculoFaturamentoEntrada j(nullptr, 9501, 9501, false);
    j.show();
    // RadioButton2 compares by lot and is the choice at opening; RadioButton1 takes the whole
    // order.
    EXPECT_TRUE(j.RadioButton2->isChecked());
    EXPECT_DOUBLE_EQ(j.ValorCalc, 1.5);
    // An assertion rather than an expectation, since the reads below need a current row.
    ASSERT_EQ(j.Q_ValoresPauta->recordCount(), 2);
    j.Q_ValoresPauta->first();
    EXPECT_EQ(j.Q_ValoresPauta->fieldByName("DESCRICAO").asString(), "BOI");
    EXPECT_DOUBLE_EQ(j.Q_ValoresPauta->fieldByName("VALOR_APURADO").asFloat(), 4321.4);
    EXPECT_DOUBLE_EQ(j.Q_ValoresPauta->fieldByName("VALOR_TOTAL").asFloat(), 43214);
    EXPECT_DOUBLE_EQ(j.pauta().totalLiquido, 68824);
    // The weighed side: 3,000 kg / 15 = 200 arrobas x 300.00 = 60,000.00, and 1,200 kg / 15 = 80 x
    // 280.00 = 22,400.00. From the sum of 82,400.00 comes off the Funrural on the price list,
    // 70,000.00 x 1.5 % = 1,050.00, which leaves 81,350.00.
    EXPECT_DOUBLE_EQ(j.pauta().totalRomaneio, 81350);
    EXPECT_DOUBLE_EQ(j.pauta().diferenca, 12526);
    EXPECT_EQ(j.findChild<ui::Label*>("LabelAliquotaFunruralTitulo")->text(), "Alíquota SENAR");
    // The whole order gives the same lot here.
    hands::press(j.RadioButton1);
    EXPECT_EQ(j.Q_ValoresPauta->recordCount(), 2);

    // The calculation: nothing without a percentage; half of the gap embedded over the 15 settled heads.
    EXPECT_FALSE(j.SpeedButton1->isEnabled());
    hands::press(j.CheckBox1);
    EXPECT_TRUE(j.SpeedButton1->isEnabled());
    // The answer must be queued before the press, because the message is raised while the button's
    // handler runs.
    prompts->answer(ui::mrOk, "Digite o Percentual!");
    hands::press(j.SpeedButton1);
    EXPECT_EQ(j.Q_Calculo->recordCount(), 0);
    hands::type(j.NumEdit1, "50");
    hands::press(j.SpeedButton1);
    ASSERT_EQ(j.Q_Calculo->recordCount(), 2);
    // Half of 12,526.00 is 6,263.00; over 15 heads that is 417.5333, kept as 417.53. The rounded
    // figure per head is what enters the rows checked next.
    EXPECT_DOUBLE_EQ(j.embutido().embutirPorCabeca, 417.53);
    j.Q_Calculo->first();
    EXPECT_DOUBLE_EQ(j.Q_Calculo->fieldByName("VALOR_APURADO").asFloat(), 4732.66);
    // The settlement keeps its weighed values.
    EXPECT_EQ(scalar("SELECT NVL(VALOR_LIQUIDO, -1) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 9501"),
              liquidoAntes);
    // No answer left over means the expected message really came up.
    EXPECT_TRUE(prompts->pendingAnswers() == 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The ICMS rates of the comparison: by lot those of the rancher's producer notes of the lot's order, by order
// those of every producer note of the order. Another rancher's note of the order at 7 % and a note of this
// rancher in another order at 4 % tell them apart.
TEST_F(CalculoPauta, IcmsRatesByLotAreTheRanchersOfTheLotsOrder) {
    // Same order and property, but rancher 9502: this rate may appear by order and must stay out
    // by lot.
    exec("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, "
         "ID_ENTIDADE, ALIQUOTA_ICMS) VALUES (9502, 9501, 9501, 9502, 7)");
    // The right rancher and property, but order 9599: this rate must appear in neither mode.
    exec("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, "
         "ID_ENTIDADE, ALIQUOTA_ICMS) VALUES (9503, 9599, 9501, 9501, 4)");
    for (int nota : {9502, 9503})
        exec("INSERT INTO KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR) "
             "VALUES (:I, :I)", {{"I", nota}});
    TF_CalculoFaturamentoEntrada j(nullptr, 9501, 9501, false);
    j.show();
    // Calls pauta() again at each use, so it reflects the radio button pressed last. The rates are
    // sorted because the order of the rows is not part of what is tested.
    const auto aliquotas = [&j] {
        QList<double> a;
        for (const calculo::LinhaPauta& l : j.pauta().linhas) a << l.aliquotaIcms;
        std::sort(a.begin(), a.end());
        return a;
    };
    ASSERT_TRUE(j.RadioButton2->isChecked());
    EXPECT_EQ(aliquotas(), (QList<double>{12, 12}));
    // The 12 % is taken on the whole price-list value: 70,000.00 x 0.12 = 8,400.00. The 7 % and 4
    // % notes add nothing to it.
    EXPECT_DOUBLE_EQ(j.pauta().valorIcms, 8400);
    hands::press(j.RadioButton1);
    // Each of the two species now appears once per rate, 2 x 2 = 4 rows. The 4 % of the other
    // order is still absent.
    EXPECT_EQ(aliquotas(), (QList<double>{7, 7, 12, 12}));
    // Going back must drop the 7 % rows again, so the result cannot be an accumulation of both
    // modes.
    hands::press(j.RadioButton2);
    EXPECT_EQ(aliquotas(), (QList<double>{12, 12}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(CalculoPauta, NoSettledHeadGivesAMessageInsteadOfADivision) {
    // The settled heads are the divisor of the amount to embed per head. With zero on every price
    // row of the lot, that division has no valid result.
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE_ACERTO = 0 WHERE ID_LOTE_ABATE = 9501");
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET INTEGRAL = 0 WHERE ID_LOTE_ABATE = 9501");
    TF_CalculoFaturamentoEntrada j(nullptr, 9501, 9501, false);
    j.show();
    EXPECT_EQ(j.situacao, 1);  // heads still to settle: the unsettled quantities are compared
    hands::press(j.CheckBox1);
    hands::type(j.NumEdit1, "50");
    // With a percentage typed in, the earlier check on an empty percentage is passed, and this
    // message is the one expected instead.
    prompts->answer(ui::mrOk, "Não há cabeças acertadas nos lotes para distribuir o valor a embutir!");
    hands::press(j.SpeedButton1);
    EXPECT_EQ(j.Q_Calculo->recordCount(), 0);
    EXPECT_TRUE(prompts->pendingAnswers() == 0);
}

// The rate function is called directly for four combinations of company setting, person type and
// the 2.3 option, and then the window is opened for a legal person.
TEST_F(CalculoPauta, FunruralRateWithoutDrawAtRandom) {
    struct Caso {
        int desconto;
        QString tipo;
        bool utiliza23;
        double esperado;
    };
    // The third row shows that the 2.3 option has no effect once the discount setting is on. The
    // fourth passes 'J' while the stored rancher is still 'F', so the 0.8 shows that the person
    // type comes from the argument and not from the table.
    const Caso casos[] = {
        {0, "F", false, 1.5},  // the rancher's configured rate
        {0, "F", true, 2.3},   // asked for in the shortcuts dialog
        {1, "F", true, 1.5},   // the company's discount rate of its person type
        {1, "J", false, 0.8},
    };
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_ALIQUOTA_DESCONTO = :D WHERE CODIGO_EMPRESA = 1",
             {{"D", c.desconto}});
        for (int vez = 0; vez < 2; ++vez)  // the same at every opening
            EXPECT_DOUBLE_EQ(calculo::aliquotaCalculoPauta(db_->host(), 1, 9501, c.tipo, c.utiliza23),
                             c.esperado)
                << c.desconto << c.tipo.toStdString() << c.utiliza23;
    }
    // A legal person's price list is computed without Funrural.
    exec("UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 9501");
    // The discount setting is still 1 from the last case, under which 'J' has a rate of 0.8. The
    // Funrural amount must be zero all the same.
    TF_CalculoFaturamentoEntrada j(nullptr, 9501, 9501, false);
    j.show();
    EXPECT_DOUBLE_EQ(j.pauta().valorFunrural, 0);
}

TEST_F(CalculoPauta, SurchargesOfTheDayShownBeside) {
    // Starts with no surcharge on any day, so both the first check and the record counts in the
    // list are exact.
    exec("DELETE FROM KORVA_PEC.ACRESCIMO_PAUTA");
    TF_CalculoFaturamentoEntrada j(nullptr, 9501, 9501, false);
    j.show();
    EXPECT_FALSE(j.temAcrescimo());
    // A surcharge entered while another day is listed belongs to that day; today's one counts.
    ui::ModalDriver m;
    // Handlers are found by form name and run while the window is open, so both must be registered
    // before SpeedButton6 is pressed. Pressing B_Novo in here opens the detail form, whose handler
    // runs nested inside this one.
    m.on("F_AcrescimoPauta", [&](ui::Form& f) {
        auto& lista = static_cast<TF_AcrescimoPauta&>(f);
        // Yesterday is listed for the first entry and today for the second. Today's list must then
        // hold one record, not two.
        lista.MovrenDateTimeEdit1->setDate(db::serverToday().addDays(-1));
        EXPECT_EQ(lista.MainTable->recordCount(), 0);
        hands::press(lista.B_Novo);
        lista.MovrenDateTimeEdit1->setDate(db::serverToday());
        hands::press(lista.B_Novo);
        EXPECT_EQ(lista.MainTable->recordCount(), 1);
        return int(ui::mrOk);
    });
    int novos = 0;
    m.on("F_AcrescimoPautaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_AcrescimoPautaDetalhe&>(f);
        hands::type(d.DBEdit1, "9501");
        EXPECT_EQ(d.LabelDescricao->text(), "BOI");
        // The counter tells the two openings apart: 999 goes in for yesterday and 100 for today.
        hands::type(d.DBEdit3, ++novos == 1 ? "999" : "100");
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    hands::press(j.SpeedButton6);
    // Shows that the first entry was stored under the day being listed and not under today's date.
    EXPECT_EQ(
        scalar("SELECT SUM(VALOR_ACRESCIMO) FROM KORVA_PEC.ACRESCIMO_PAUTA WHERE DATA = TRUNC(SYSDATE) - 1")
            .toDouble(),
        999);
    EXPECT_TRUE(j.temAcrescimo());
    // 100.00 more per head on the 10 oxen: (45,000 - (45,000 + 8,400) × 1.5 %) / 10, and the net total grows
    // by 1,000 less its Funrural.
    EXPECT_DOUBLE_EQ(j.pautaComAcrescimo().linhas[0].valorApurado, 4419.9);
    // 1,000.00 - 1,000.00 x 1.5 % = 985.00. Yesterday's 999 in place of today's 100 would give a
    // figure far outside the tolerance.
    EXPECT_NEAR(j.pautaComAcrescimo().totalLiquido - j.pauta().totalLiquido, 985, 0.01);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The update buttons write a result into the settlement, its note (9501, with the Funrural advance, a 60 % payment
// line and both species items) and add a promissory-note line for what the note leaves of the weighed value.
// Figures by hand (ICMS of origin 8,400.00 = 70,000.00 at the price list less 61,600.00 net of 12 %; weighed
// value 60,000.00 + 22,400.00 = 82,400.00; Funrural 1.5 % deducted from each species with its ICMS):
//  - price list: oxen 44,000.00 - 52,400.00 x 1.5 % = 43,214.00 (4,321.40 a head), cows 17,600.00 - 26,000.00 x
//    1.5 % = 17,210.00 (3,442.00); note 43,214.00 + 17,210.00 + 8,400.00 = 68,824.00; Funrural 70,000.00 x 1.5 %
//    = 1,050.00; the payment line 60 % = 41,294.40; no new line.
//  - today's surcharge of 100.00 on oxen: 45,000.00 - 53,400.00 x 1.5 % = 44,199.00 (4,419.90); note 69,809.00,
//    Funrural 71,000.00 x 1.5 % = 1,065.00; line 60 % = 41,885.40; new line (82,400.00 - 1,065.00) - 69,809.00
//    = 11,526.00.
//  - half the gap 12,526.00 embedded, 417.53 a head over the 15 settled: oxen 4,175.30 + 44,000.00 = 48,175.30,
//    less 56,575.30 x 1.5 % = 47,326.6705, 4,732.66 a head, 47,326.60; cows 2,087.65 + 17,600.00 = 19,687.65,
//    less 28,087.65 x 1.5 % = 19,266.33525, 3,853.26 a head, 19,266.30; note 74,992.90; Funrural (67,863.00 +
//    8,400.00) x 1.5 % = [1,143.945] = 1,143.94 cut; line 60 % = 44,995.74; new line (82,400.00 - 1,143.94)
//    - 74,992.90 = 6,263.16.
TEST_F(CalculoPauta, TheUpdatesWriteTheResultIntoTheSettlementItsNoteAndItsLines) {
    // One row per update button. The fields from nota to novaLinha are the amounts expected in the
    // database afterwards, and a novaLinha of 0 means that no line may be added and the line
    // editor may not open.
    struct Caso {
        const char* nome;
        int botao;  // 4 price list, 7 with surcharge, 2 calculated
        double nota, funrural, linha, boi, boiTotal, vaca, vacaTotal, novaLinha;
    };
    const Caso casos[] = {
        {"price list", 4, 68824.00, 1050.00, 41294.40, 4321.40, 43214.00, 3442.00, 17210.00, 0},
        {"with surcharge", 7, 69809.00, 1065.00, 41885.40, 4419.90, 44199.00, 3442.00, 17210.00, 11526.00},
        {"calculated", 2, 74992.90, 1143.94, 44995.74, 4732.66, 47326.60, 3853.26, 19266.30, 6263.16},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each update changes the stored rows, so every case gets a new database. The window and
        // the modal driver are declared inside the loop body and are therefore gone before the
        // next TearDown drops the database they use.
        TearDown();
        SetUp();
        // The added line is later expected to carry this title kind, although the editor's handler
        // below never enters it.
        exec("UPDATE KORVA_PEC.PARAMETROS SET ESPECIE_NAO_CONTABILIZAR = 9501 WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA) VALUES (9501, 1, 9501)");
        exec("UPDATE KORVA_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = 9501 WHERE ID_ACERTO = 9501");
        // The items start at the weighed values, 60,000.00 and 22,400.00, so an update that
        // skipped one of them would show.
        exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
             "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (9501, 9501, 9501, 10, 6000, 60000)");
        exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
             "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (9502, 9501, 9502, 5, 4480, 22400)");
        // The advance is tied to the note through the company's own Funrural commitment, read from
        // the parameters. Its starting value is 1.5 % of the weighed 82,400.00 = 1,236.00, which
        // each case must replace.
        exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_EMPENHO, VALOR) VALUES (9501, 9501, (SELECT EMPENHO_FUNRURAL FROM KORVA_PEC.PARAMETROS WHERE "
             "CODIGO_EMPRESA = 1), 1236)");
        // This line belongs to the note and is 60 % of it, so its 48,000.00 must follow the note's
        // new value. Situation 'C' keeps it out of the search for new 'R' lines.
        exec("INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO, "
             "SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO, SEQUENCIAL_NOTA_ENTRADA) "
             "VALUES (9502, 9501, 9501, 9501, :D, 60, 48000, 9501, 'C', 9501)",
             {{"D", db::toJulian(QDate(2027, 1, 14))}});
        // An income-tax withholding of the weighed note is undone by the update.
        exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, TIPO_IMPOSTO, VALOR_CREDITADO) VALUES (9501, 5, 1200)");
        // Stored before the window opens, because SpeedButton7 is expected to be enabled without a
        // visit to the surcharge list.
        if (caso.botao == 7) calculo::gravaAcrescimoPauta(db_->host(), 9501, db::serverToday(), 100);
        TF_CalculoFaturamentoEntrada j(nullptr, 9501, 9501, false);
        j.show();
        ui::ModalDriver m;
        m.on("F_CalculoDetalheAcertoFormaPagamento", [&](ui::Form& f) {
            auto& e = static_cast<TF_CalculoDetalheAcertoFormaPagamento&>(f);
            // The editor must open with the remaining amount already filled in; the handler
            // supplies only the payment form, date and commitment.
            EXPECT_DOUBLE_EQ(e.MainTable->fieldByName("VALOR").asFloat(), caso.novaLinha);
            // The line editor's exits move the focus on themselves: its fields are written directly.
            e.MainTable->fieldByName("CODIGO_FORMA_PAGAMENTO").setAsFloat(9501);
            e.MainTable->fieldByName("DATA").setValue(db::toJulian(QDate(2027, 2, 14)));
            e.MainTable->fieldByName("CODIGO_EMPENHO").setAsFloat(9501);
            hands::press(e.B_Grava);
            return int(ui::mrOk);
        });
        if (caso.botao == 4) {
            // A refusal at the second line leaves the settlement, its note and its first line as they were.
            exec("CREATE TRIGGER TRG_FALHA_TESTE BEFORE UPDATE ON KORVA_PEC.ITEM_ESPECIE_NOTA WHEN NEW.ID_ESPECIE_GADO = 9502 "
                 "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END");
            hands::press(j.SpeedButton4);
            exec("DROP TRIGGER TRG_FALHA_TESTE");
            EXPECT_EQ(erros.size(), 1) << erros.join("|").toStdString();
            // The one expected error is removed, so that the check after the real update sees only
            // new ones.
            erros.clear();
            EXPECT_DOUBLE_EQ(scalar("SELECT NVL(VALOR_BRUTO, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 9501").toDouble(), 0);
            EXPECT_DOUBLE_EQ(scalar("SELECT NVL(VALOR_TOTAL, 0) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9501")
                                 .toDouble(),
                             0);
            EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE ID_ITEM_ESPECIE_NOTA = 9501").toDouble(),
                             60000);
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9501 AND "
                             "TIPO_IMPOSTO = 5").toInt(), 1);
            // The same button in the same window, now without the trigger: a failed attempt must
            // not prevent a second one.
            hands::press(j.SpeedButton4);
        } else if (caso.botao == 7) {
            ASSERT_TRUE(j.SpeedButton7->isEnabled());
            hands::press(j.SpeedButton7);
        } else {
            // Nothing calculated yet: nothing to write.
            hands::press(j.SpeedButton2);
            EXPECT_DOUBLE_EQ(scalar("SELECT NVL(VALOR_BRUTO, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 9501").toDouble(), 0);
            hands::press(j.CheckBox1);
            hands::type(j.NumEdit1, "50");
            hands::press(j.SpeedButton1);
            hands::press(j.SpeedButton2);
        }
        ASSERT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        const db::ResultSet a = db_->host().select(
            "SELECT VALOR_BRUTO, ICMS_ORIGEM, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL, VALOR_ADIANTAMENTO, VALOR_LIQUIDO FROM "
            "KORVA_PEC.ACERTO WHERE ID_ACERTO = 9501");
        EXPECT_DOUBLE_EQ(a.rows[0][0].toDouble(), caso.nota);
        EXPECT_DOUBLE_EQ(a.rows[0][1].toDouble(), 8400);
        EXPECT_DOUBLE_EQ(a.rows[0][2].toDouble(), 1.5);
        EXPECT_DOUBLE_EQ(a.rows[0][3].toDouble(), caso.funrural);
        EXPECT_DOUBLE_EQ(a.rows[0][4].toDouble(), 0);
        // The net value equals the gross one. The Funrural is already inside the species amounts,
        // so it is recorded beside them and not deducted a second time.
        EXPECT_DOUBLE_EQ(a.rows[0][5].toDouble(), caso.nota);
        const db::ResultSet n = db_->host().select(
            "SELECT VALOR_TOTAL, VALOR_ICMS, ALIQUOTA_ICMS, TOTAL_PRODUTOS FROM KORVA_MAT.NOTA_ENTRADA WHERE "
            "SEQUENCIAL_NOTA_ENTRADA = 9501");
        EXPECT_DOUBLE_EQ(n.rows[0][0].toDouble(), caso.nota);
        EXPECT_DOUBLE_EQ(n.rows[0][1].toDouble(), 8400);
        EXPECT_DOUBLE_EQ(n.rows[0][2].toDouble(), 12);
        EXPECT_DOUBLE_EQ(n.rows[0][3].toDouble(), caso.nota);
        // Sorted by species, which puts the oxen in row 0 and the cows in row 1.
        const db::ResultSet i = db_->host().select(
            "SELECT QUANTIDADE, ALIQUOTA_ICMS, VALOR_UNITARIO, VALOR_TOTAL FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE "
            "SEQUENCIAL_NOTA_ENTRADA = 9501 ORDER BY ID_ESPECIE_GADO");
        ASSERT_EQ(i.rows.size(), 2);
        EXPECT_EQ(i.rows[0][0].toInt(), 10);
        EXPECT_DOUBLE_EQ(i.rows[0][1].toDouble(), 12);
        EXPECT_DOUBLE_EQ(i.rows[0][2].toDouble(), caso.boi);
        // The total is the rounded value per head times the heads: 4,732.66 x 10 = 47,326.60 and
        // not the 47,326.67 of the unrounded sum. This keeps the item's unit value, quantity and
        // total in agreement.
        EXPECT_DOUBLE_EQ(i.rows[0][3].toDouble(), caso.boiTotal);
        EXPECT_EQ(i.rows[1][0].toInt(), 5);
        EXPECT_DOUBLE_EQ(i.rows[1][2].toDouble(), caso.vaca);
        EXPECT_DOUBLE_EQ(i.rows[1][3].toDouble(), caso.vacaTotal);
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_NOTA_ENTRADA = 9501")
                             .toDouble(),
                         caso.funrural);
        // For example 74,992.90 x 60 % = 44,995.74. The small tolerance allows for floating-point
        // error in the percentage.
        EXPECT_NEAR(scalar("SELECT VALOR FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = 9502").toDouble(),
                    caso.linha, 1e-6);
        // The note's taxes made again from its new values: its ICMS, and no withholding left.
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_CREDITADO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9501 "
                                "AND TIPO_IMPOSTO = 1").toDouble(),
                         8400);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9501 AND "
                         "TIPO_IMPOSTO = 5").toInt(), 0);
        // Leaves only what the update added: the situation excludes the 60 % line, and the last
        // condition excludes the line from SetUp.
        const db::ResultSet r = db_->host().select(
            "SELECT VALOR, SEQUENCIAL_ESPECIE_TITULO FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = 9501 AND "
            "SITUACAO_PAGAMENTO = 'R' AND ID_ACERTO_FORMA_PAGAMENTO <> 9501");
        if (caso.novaLinha == 0) {
            EXPECT_TRUE(r.rows.isEmpty());
            // An empty result alone could also come from an editor that was opened and cancelled,
            // so the driver is asked whether it ran at all.
            EXPECT_FALSE(m.runs().contains("F_CalculoDetalheAcertoFormaPagamento"));
        } else {
            ASSERT_EQ(r.rows.size(), 1);
            EXPECT_NEAR(r.rows[0][0].toDouble(), caso.novaLinha, 1e-6);
            EXPECT_EQ(r.rows[0][1].toInt(), 9501);
            // The settlement now has three payment lines, and the window lists two of them. It
            // must have reloaded the list after the insert for the new one to count.
            EXPECT_EQ(j.Q_AcertoFormaPagamento->recordCount(), 2);
        }
        // The update must leave the lot's flag as SetUp stored it.
        EXPECT_EQ(scalar("SELECT INTEGRAL FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 9501").toInt(), 1);
    }
}

TEST_F(CalculoPauta, PromissoryNoteLinesOfAClosedSettlement) {
    // Closed before the window is created, so the button states below are those of the opening.
    exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = 9501");
    TF_CalculoFaturamentoEntrada j(nullptr, 9501, 9501, false);
    j.show();
    // Nothing recomputed for a closed settlement; its lines stay reachable.
    for (ui::SpeedButton* b : {j.SpeedButton6, j.SpeedButton4, j.SpeedButton7, j.SpeedButton2}) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(j.CheckBox1->isEnabled());
    // An assertion, since the rest of the test works through this button.
    ASSERT_TRUE(j.SpeedButton5->isEnabled());
    EXPECT_TRUE(j.SpeedButton8->isEnabled());
    ui::ModalDriver m;
    // Saving from the editor must reach the table even though the settlement is closed.
    m.on("F_CalculoDetalheAcertoFormaPagamento", [&](ui::Form& f) {
        auto& e = static_cast<TF_CalculoDetalheAcertoFormaPagamento&>(f);
        e.MainTable->fieldByName("VALOR").setAsFloat(10000);  // the editor's exits move the focus on themselves
        hands::press(e.B_Grava);
        return int(ui::mrOk);
    });
    hands::press(j.SpeedButton5);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT VALOR FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = 9501")
            .toDouble(),
        10000);
    // Under the unified chart a commitment that is no account of the company is refused; the line stays.
    exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    // Registered for the second opening of the same form. The value 5 differs from the stored
    // 10,000.00, so a save that got through would show, and mrCancel closes the editor after the
    // refusal.
    m.on("F_CalculoDetalheAcertoFormaPagamento", [&](ui::Form& f) {
        auto& e = static_cast<TF_CalculoDetalheAcertoFormaPagamento&>(f);
        e.MainTable->fieldByName("VALOR").setAsFloat(5);
        hands::press(e.B_Grava);
        return int(ui::mrCancel);
    });
    prompts->answer(ui::mrOk, "Conta Contábil inválida");
    hands::press(j.SpeedButton5);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT VALOR FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = 9501")
            .toDouble(),
        10000);
    prompts->answer(ui::mrYes, "Deseja excluir registro?");
    hands::press(j.SpeedButton3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = 9501").toInt(),
              0);
    EXPECT_FALSE(j.SpeedButton5->isEnabled());
    EXPECT_TRUE(prompts->pendingAnswers() == 0);
}

}  // namespace
