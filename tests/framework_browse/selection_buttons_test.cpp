// The report lookup's selection buttons as a user meets them: each says what it does, and pressing it
// ticks, clears or flips every listed row.
#include <gtest/gtest.h>

#include "framework/pesquisa_global5_report.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/modal.h"
#include "tests/framework_forms/forms_fixture.h"
#include "tests/support/user_hands.h"

namespace {

class BotoesSelecao : public korva::test::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        sessao().execute("CREATE TABLE KORVA.SELECAO_DEMO (CODIGO NUMBER, NOME VARCHAR2(40))");
        for (auto [c, n] : {std::pair{1, "Bezerro"}, {2, "Boi"}, {3, "Novilha"}})
            sessao().execute("INSERT INTO KORVA.SELECAO_DEMO (CODIGO, NOME) VALUES (:C, :N)", {{"C", c}, {"N", n}});
    }
};

// A speed button without a caption or a picture is a blank square, and a cut caption hides what it does.
QString semRosto(ui::SpeedButton* b) {
    if (!b->isVisible()) return b->objectName() + " is hidden";
    if (b->caption().trimmed().isEmpty() && b->icon().isNull()) return b->objectName() + " is blank";
    b->ensurePolished();
    if (b->sizeHint().width() > b->width()) return b->objectName() + " cuts its caption";
    return {};
}

TEST_F(BotoesSelecao, EachButtonSaysWhatItDoesAndActsOnEveryListedRow) {
    TF_PesquisaGlobal5Report r;
    r.parametrosPesquisa.Sql = "SELECT '0' SEL, CODIGO, NOME FROM KORVA.SELECAO_DEMO ORDER BY CODIGO";
    r.parametrosPesquisa.utilizaMultiplasSelecao = true;
    r.parametrosPesquisa.EscondeCheckAtivoInativo = true;
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal5Report", [&](ui::Form&) {
        r.grab().save("/tmp/bc1f_shots/pesquisa_report_selecao.png");
        for (ui::SpeedButton* b : {r.b_SelecionarTodos, r.b_DesmarcarTodos, r.b_InverterSelecao})
            EXPECT_EQ(semRosto(b), "");
        auto marcados = [&] {
            QStringList l;
            for (r.Query->first(); !r.Query->eof(); r.Query->next()) l << r.Query->fieldByName("SEL").asString();
            return l.join("");
        };
        const struct {
            const char* botao;
            QString depois;
        } passos[] = {{"b_SelecionarTodos", "111"}, {"b_DesmarcarTodos", "000"}, {"b_InverterSelecao", "111"}};
        for (const auto& p : passos) {
            SCOPED_TRACE(p.botao);
            EXPECT_TRUE(korva::test::press(r, p.botao));
            EXPECT_EQ(marcados(), p.depois);
        }
        return int(ui::mrCancel);
    });
    EXPECT_FALSE(r.Open());
}

}  // namespace
