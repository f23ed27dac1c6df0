// Lookup dialogs and inquiry windows as a caller meets them: the first search of the oldest lookup, its
// toggling title order and failed reorder, a ROWID column never shown, one-row and two-row searches, the
// active-flag filter and column widths of the report lookup, the inquiry window's title order.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QRadioButton>

#include "framework/consult_form5.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5.h"
#include "framework/pesquisa_global5_report.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/framework_forms/forms_fixture.h"
#include "tests/support/user_hands.h"

namespace {

class Pesquisas : public korva::test::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        sessao().execute("CREATE TABLE KORVA.LOOKUP_DEMO (CODIGO NUMBER, NOME VARCHAR2(40), ATIVO NUMBER)");
        for (auto [c, n, a] : {std::tuple{1, "Bezerro", 1}, {2, "Boi", 1}, {3, "Novilha", 0}, {4, "", 1}})
            sessao().execute("INSERT INTO KORVA.LOOKUP_DEMO (CODIGO, NOME, ATIVO) VALUES (:C, :N, :A)",
                             {{"C", c}, {"N", *n ? QVariant(QString(n)) : QVariant()}, {"A", a}});
    }
    // The names of the rows, in order (the query ends past its last row).
    static QStringList nomes(db::Query& q) {
        QStringList l;
        for (q.first(); !q.eof(); q.next()) l << q.fieldByName("NOME").asString();
        return l;
    }
};

const QStringList kCrescente{"Bezerro", "Boi", "Novilha"};
const QStringList kDecrescente{"Novilha", "Boi", "Bezerro"};

TEST_F(Pesquisas, OldestLookupStartsWithEveryNamedRowTogglesTheTitleOrderAndUndoesAFailedOne) {
    TF_PesquisaGlobal p;
    p.Query->setSql("SELECT CODIGO, NOME FROM KORVA.LOOKUP_DEMO WHERE UPPER(NOME) LIKE :WordSearch\n");
    p.WordSearch = true;
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal", [&](ui::Form&) {
        EXPECT_EQ(p.Query->paramByName("WordSearch").asString(), "%%");
        EXPECT_EQ(nomes(*p.Query), kCrescente) << "the row without a name is left out";
        const int nome = p.DBGrid1->columnOfField("NOME");
        for (const QStringList& esperado : {kCrescente, kDecrescente, kCrescente}) {
            korva::test::clickTitle(p.DBGrid1, nome);
            EXPECT_EQ(nomes(*p.Query), esperado);
        }
        korva::test::clickTitle(p.DBGrid1, nome);
        korva::test::type(p.Word_Search, "o", korva::test::Leave::Stay);
        korva::test::press(p.B_Pesquisa);
        EXPECT_EQ(nomes(*p.Query), kDecrescente) << "a search keeps the order";
        return int(ui::mrCancel);
    });
    EXPECT_TRUE(p.Open().isNull());
    EXPECT_FALSE(p.Query->active());

    // A display name holding "where" splits the text in the wrong place: the reorder fails and the
    // previous text comes back, open.
    p.Query->setSql("SELECT CODIGO, NOME \"nowhere\" FROM KORVA.LOOKUP_DEMO ORDER BY 1");
    p.WordSearch = false;
    p.ResultField = 1;
    driver.on("F_PesquisaGlobal", [&](ui::Form&) {
        prompts->answer(ui::mrOk, "Erro no filtro!");
        const QString antes = p.Query->sql().text();
        korva::test::clickTitle(p.DBGrid1, 1);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(p.Query->sql().text(), antes);
        EXPECT_TRUE(p.Query->active());
        return int(ui::mrOk);
    });
    EXPECT_EQ(p.Open().toInt(), 1);
    EXPECT_EQ(p.GetResults(2).toString(), "Bezerro");
}

TEST_F(Pesquisas, NewerLookupHidesRowidKeepsTheTitleOrderAndChoosesTheOnlyHit) {
    TF_PesquisaGlobal5 p;
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal5", [&](ui::Form&) {
        const int rowid = p.DBGrid1->columnOfField("rowid");
        EXPECT_TRUE(rowid < 0 || p.DBGrid1->isColumnHidden(rowid)) << "the grid shows no ROWID column";
        EXPECT_EQ(p.ComboBox1->findText("ROWID", Qt::MatchFixedString), -1);
        EXPECT_EQ(p.ComboBox1->text(), "NOME") << "the default field is counted before ROWID goes";
        korva::test::clickTitle(p.DBGrid1, p.DBGrid1->columnOfField("CODIGO"));
        // Two hits or more: the dialog stays, on the first row in the clicked order.
        p.ComboBox2->setItemIndex(p.ComboBox2->findText("<>"));
        p.RadioIdentico->setChecked(true);
        korva::test::type(p.Word_Search, "Boi", korva::test::Leave::Stay);
        EXPECT_THROW(p.Pesquisa(), ui::Abort);
        EXPECT_EQ(p.Query->recNo(), 1);
        EXPECT_EQ(nomes(*p.Query), QStringList({"Bezerro", "Novilha"}));
        const int i = p.DBGrid1->columnOfField("rowid");
        EXPECT_TRUE(i < 0 || p.DBGrid1->isColumnHidden(i)) << "nor after a search";
        // A second search replaces the first; one hit is chosen at once.
        p.ComboBox2->setItemIndex(p.ComboBox2->findText("Iniciado"));
        p.RadioMaiuscula->setChecked(true);
        korva::test::type(p.Word_Search, "n", korva::test::Leave::Stay);
        p.Pesquisa();
        EXPECT_EQ(p.Query->sql().text().count("\nWHERE "), 1);
        return int(ui::mrNone);
    });
    EXPECT_EQ(p.Open("SELECT rowid, CODIGO, NOME FROM KORVA.LOOKUP_DEMO", 3, 3, 1, pgWordSearch, "NOME").toString(),
              "Novilha");
}

TEST_F(Pesquisas, ReportLookupFiltersOnAnActiveFlagItFindsInTheSqlAndFitsItsColumns) {
    TF_PesquisaGlobal5Report r;
    r.parametrosPesquisa.Sql = "SELECT CODIGO, NOME, ATIVO FROM KORVA.LOOKUP_DEMO";
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal5Report", [&](ui::Form&) {
        EXPECT_TRUE(r.pnlAtivo->isVisibleTo(&r));
        EXPECT_TRUE(r.chkAtivos->isChecked());
        EXPECT_EQ(nomes(*r.Query), QStringList({"Bezerro", "Boi"}));
        EXPECT_EQ(r.cxGrid1DBTableView1->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch)
            << "two search fields share the width";
        prompts->answer(ui::mrOk, QString::fromUtf8("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        korva::test::press(r.chkAtivos);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        korva::test::press(r.chkInativos);  // only the inactive row: chosen at once
        return int(ui::mrNone);
    });
    auto lista = r.Open();
    ASSERT_TRUE(lista);
    EXPECT_EQ(*lista, QStringList({"3", "Novilha", "0"}));
    EXPECT_TRUE(r.parametrosPesquisa.Sql.isEmpty()) << "the parameters are reset after use";

    r.parametrosPesquisa.Sql = "SELECT CODIGO, NOME, CODIGO * 2 DOBRO, NOME || '!' GRITO FROM KORVA.LOOKUP_DEMO";
    driver.on("F_PesquisaGlobal5Report", [&](ui::Form&) {
        EXPECT_FALSE(r.pnlAtivo->isVisibleTo(&r));
        EXPECT_EQ(r.cxGrid1DBTableView1->horizontalHeader()->sectionResizeMode(1), QHeaderView::ResizeToContents)
            << "four search fields keep the width of their content";
        return int(ui::mrCancel);
    });
    EXPECT_FALSE(r.Open());
}

TEST_F(Pesquisas, InquiryWindowAddsTheWhereMarkerWheneverNoOrderMarkerWasFound) {
    TF_Consult_Form5 w;
    db::Query q(db::defaultDatabase());
    q.setSql("SELECT CODIGO, NOME FROM KORVA.LOOKUP_DEMO\nWHERE ATIVO = 1\n/* Clausula WHERE */");
    db::DataSource ds(&q);
    ui::DBGrid grade(&w, "Grade");
    grade.setDataSource(&ds);
    q.open();
    w.CliqueTitulo(grade, grade.columnOfField("NOME"));
    w.CliqueTitulo(grade, grade.columnOfField("CODIGO"));
    EXPECT_EQ(q.sql().lines(), QStringList({"SELECT CODIGO, NOME FROM KORVA.LOOKUP_DEMO", "WHERE ATIVO = 1",
                                            "/* Clausula WHERE */", "/* Clausula WHERE */",
                                            "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(q.fieldByName("CODIGO").asInteger(), 1);
    EXPECT_EQ(q.recordCount(), 3);
}

}  // namespace
