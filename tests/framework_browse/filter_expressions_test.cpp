// The older browse window's free-text filter as a user types it: arithmetic, concatenation and the
// database's functions between operands are accepted with every literal bound; what reaches outside
// the listed fields is still refused; the operator buttons show their captions whole.
#include <gtest/gtest.h>

#include "framework/entry_grid2.h"
#include "framework/filtro_global.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

class FiltroLivre : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        db_->host().execute(
            "CREATE TABLE KORVA.FILTRO_DEMO (CODIGO NUMBER, NOME VARCHAR2(40), VALOR NUMBER, DATA DATE)");
        const QDateTime hoje = db::serverNow();
        for (auto [c, n, v, dias] : {std::tuple{1, "Bezerro", 10.5, 10}, {2, "Boi", 20.0, 100}, {3, "Novilha", 30.0, 60}})
            db_->host().execute("INSERT INTO KORVA.FILTRO_DEMO (CODIGO, NOME, VALOR, DATA) VALUES (:C, :N, :V, :D)",
                                {{"C", c}, {"N", n}, {"V", v}, {"D", hoje.addDays(-dias)}});
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope = std::make_unique<ui::ScopedPrompter>(std::move(p));
        q = std::make_unique<db::Query>();
        q->setSql("SELECT CODIGO, NOME, VALOR, DATA FROM KORVA.FILTRO_DEMO ORDER BY CODIGO");
        janela = std::make_unique<TF_EntryGrid2>();
        janela->MainTable = q.get();
        janela->show();
    }
    void TearDown() override {
        janela.reset();
        q.reset();
        scope.reset();
    }
    // Types the condition into the filter dialog and confirms it; the dialog is left with Cancel when
    // the condition was refused.
    void filtra(const QString& condicao) {
        ui::ModalDriver driver;
        driver.on("F_FiltroGlobal", [&](ui::Form& f) {
            EXPECT_TRUE(korva::test::type(f, "MemoWhere", condicao));
            EXPECT_TRUE(korva::test::press(f, "B_OK"));
            return f.modalResult() == ui::mrOk ? int(ui::mrNone) : int(ui::mrCancel);
        });
        EXPECT_TRUE(korva::test::press(*janela, "B_Filtro"));
    }
    QStringList nomes() {
        QStringList l;
        for (q->first(); !q->eof(); q->next()) l << q->fieldByName("NOME").asString();
        return l;
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope;
    // Made once the test's database is the default one.
    std::unique_ptr<db::Query> q;
    std::unique_ptr<TF_EntryGrid2> janela;
};

TEST_F(FiltroLivre, OperatorsAndFunctionsBetweenOperandsFilterWithTheirLiteralsBound) {
    const struct {
        const char* condicao;
        QStringList esperado;
    } casos[] = {
        {"VALOR * 2 > 30", {"Boi", "Novilha"}},
        {"DATA >= SYSDATE - 30", {"Bezerro"}},
        {"NOME || 'x' = 'Boix'", {"Boi"}},
        {"INSTR(NOME, 'ilha') > 0", {"Novilha"}},
        {"DECODE(CODIGO, 1, 'um', 'outro') = 'um'", {"Bezerro"}},
        {"(CODIGO + 1) * 10 = 40", {"Novilha"}},
        {"(VALOR / 2 >= 10) AND -VALOR > -25", {"Boi"}},
        {"(VALOR - 0.5) = 10 OR (CODIGO = 3)", {"Bezerro", "Novilha"}},
        {"MOD(CODIGO, 2) = 1 AND UPPER(NOME) LIKE 'N%'", {"Novilha"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condicao);
        filtra(QString::fromUtf8(c.condicao));
        EXPECT_EQ(nomes(), c.esperado) << q->sql().text().toStdString();
        EXPECT_FALSE(q->sql().text().contains('\'')) << "literals are bound: " << q->sql().text().toStdString();
    }
}

TEST_F(FiltroLivre, WhatReachesBeyondTheListedFieldsIsStillRefusedAndKeepsTheList) {
    filtra("CODIGO = 2");
    for (const char* condicao : {"VALOR * (SELECT COUNT(*) FROM ALL_USERS) > 1", "NOME || SENHA = 'x'",
                                 "LOAD_EXTENSION('x') = 1", "VALOR + = 1", "(VALOR + 1 = 2", "VALOR | 2 = 1"}) {
        SCOPED_TRACE(condicao);
        korva::test::answerNext(ui::mrOk, "Condição não aceita");
        filtra(condicao);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(nomes(), QStringList({"Boi"}));
    }
}

TEST_F(FiltroLivre, TheOperatorButtonsShowTheirCaptionsWhole) {
    ui::ModalDriver driver;
    driver.on("F_FiltroGlobal", [&](ui::Form& f) {
        f.grab().save("/tmp/bc1f_shots/filtro_global.png");
        EXPECT_LE(f.width(), 1366);
        for (const char* nome : {"SpeedButton7", "SpeedButton11", "SpeedButton10", "SpeedButton12", "SpeedButton2"}) {
            auto* b = qobject_cast<ui::SpeedButton*>(korva::test::findControl(f, nome));
            if (!b) {
                ADD_FAILURE() << nome;
                continue;
            }
            b->ensurePolished();
            EXPECT_LE(b->sizeHint().width(), b->width()) << b->caption().toStdString() << " is cut";
        }
        return int(ui::mrCancel);
    });
    EXPECT_TRUE(korva::test::press(*janela, "B_Filtro"));
}

}  // namespace
