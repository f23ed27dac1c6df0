// Ordering by title, both filters and every lookup style over a small table with a quoted name.
#include <gtest/gtest.h>

#include "platform/db/filter_expr.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "framework/entry_grid2.h"
#include "framework/entry_grid5.h"
#include "framework/filtro_global.h"
#include "framework/filtro_global2.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5.h"
#include "framework/pesquisa_global5_report.h"
#include "framework/pesquisa_global_xe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

class Filtros : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        db_->host().execute("CREATE TABLE KORVA.BROWSE_DEMO (CODIGO NUMBER, NOME VARCHAR2(40), VALOR NUMBER)");
        for (auto [c, n, v] : {std::tuple{1, "Bezerro", 10.5}, {2, "D'Ávila", 20.0}, {3, "Novilha", 30.0}})
            db_->host().execute("INSERT INTO KORVA.BROWSE_DEMO (CODIGO, NOME, VALOR) VALUES (:C, :N, :V)",
                                {{"C", c}, {"N", QString::fromUtf8(n)}, {"V", v}});
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope = std::make_unique<ui::ScopedPrompter>(std::move(p));
    }
    void TearDown() override { scope.reset(); }
    static QStringList nomes(db::Query& q) {
        QStringList l;
        for (q.first(); !q.eof(); q.next()) l << q.fieldByName("NOME").asString();
        return l;
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope;
};

const QString kAvila = QString::fromUtf8("D'Ávila");

TEST_F(Filtros, OrderingByTitleLineBasedAndToggling) {
    TF_EntryGrid5 j5;
    j5.MainTable->setSql("SELECT CODIGO, NOME FROM KORVA.BROWSE_DEMO");
    ui::DBGrid g5(&j5, "G5");
    g5.setDataSource(j5.DS_MainTable);
    j5.show();
    j5.CliqueTitulo(g5, g5.columnOfField("NOME"));
    j5.CliqueTitulo(g5, g5.columnOfField("CODIGO"));
    EXPECT_EQ(j5.MainTable->sql().lines(),
              QStringList({"SELECT CODIGO, NOME FROM KORVA.BROWSE_DEMO", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));

    db::Query q;
    q.setSql("SELECT CODIGO, NOME FROM KORVA.BROWSE_DEMO");
    db::DataSource ds(&q);
    TF_EntryGrid2 j2;
    j2.MainTable = &q;
    ui::DBGrid g2(&j2, "G2");
    g2.setDataSource(&ds);
    j2.show();
    const QStringList esperado[] = {{"Bezerro", kAvila, "Novilha"}, {"Novilha", kAvila, "Bezerro"},
                                    {"Bezerro", kAvila, "Novilha"}};
    for (const QStringList& e : esperado) {
        j2.OnCliqueTitulo(g2, g2.columnOfField("NOME"));
        EXPECT_EQ(nomes(q), e);
    }
    EXPECT_EQ(q.sql().text().count("SELECT * FROM ("), 1);
    EXPECT_EQ(j2.ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
}

TEST_F(Filtros, FreeFormConditionIsBoundOrRefused) {
    struct Caso {
        const char* condicao;
        bool aceita;
    };
    const Caso casos[] = {{"nome = 'D''Ávila'", true},
                          {"(VALOR BETWEEN 10 AND 25) AND NOT NOME LIKE 'N%'", true},
                          {"codigo in (1, 3) or nome is not null", true},
                          {"UPPER(nome) = 'BEZERRO'", true},
                          {"1 = 1; DROP TABLE x", false},
                          {"codigo in (select user_id from all_users)", false},
                          {"nome = 'a' -- resto", false},
                          {"senha = 'x'", false},
                          {"load_extension('x') = 1", false}};
    for (const Caso& c : casos) {
        db::Params valores;
        try {
            const QString r = CondicaoFiltroSegura(QString::fromUtf8(c.condicao), {"CODIGO", "NOME", "VALOR"}, {}, valores);
            EXPECT_TRUE(c.aceita) << c.condicao;
            EXPECT_FALSE(r.contains('\'')) << "literals are bound: " << r.toStdString();
        } catch (const std::runtime_error&) {
            EXPECT_FALSE(c.aceita) << c.condicao;
        }
    }

    // Through the older browse window: the accepted condition filters, the refused one keeps the list and
    // the user's text.
    db::Query q;
    q.setSql("SELECT CODIGO, NOME FROM KORVA.BROWSE_DEMO");
    TF_EntryGrid2 j2;
    j2.MainTable = &q;
    j2.show();
    ui::ModalDriver driver;
    QString texto = QString::fromUtf8("nome = 'D''Ávila'");
    QStringList titulos;
    driver.on("F_FiltroGlobal", [&](ui::Form& f) {
        auto& d = static_cast<TF_FiltroGlobal&>(f);
        for (const QLabel* l : d.findChildren<QLabel*>()) titulos << l->text();
        korva::test::type(d.MemoWhere, texto, korva::test::Leave::Stay);
        korva::test::press(d.B_OK);
        if (d.modalResult() == ui::mrOk) return int(ui::mrNone);
        EXPECT_EQ(d.MemoWhere->text(), texto);
        return int(ui::mrCancel);
    });
    korva::test::press(j2.B_Filtro);
    EXPECT_EQ(nomes(q), QStringList({kAvila}));
    EXPECT_EQ(j2.GetCriterioFiltro(), texto);
    for (const char* t : {"Campos disponíveis", "Critério", "Classificar por"})
        EXPECT_TRUE(titulos.contains(QString::fromUtf8(t))) << t;

    // The same text with another value is another filter; a change of letter case alone reopens nothing.
    int aberturas = 0;
    q.afterOpen = [&](db::Query&) { ++aberturas; };
    texto = "nome = 'Bezerro'";
    korva::test::press(j2.B_Filtro);
    EXPECT_EQ(nomes(q), QStringList({"Bezerro"}));
    EXPECT_EQ(j2.GetCriterioFiltro(), texto);
    EXPECT_EQ(aberturas, 1);
    texto = "NOME = 'Bezerro'";
    korva::test::press(j2.B_Filtro);
    EXPECT_EQ(aberturas, 1);
    q.afterOpen = nullptr;

    texto = "nome = 'x' or 1 = (select count(*) from all_users)";
    prompts->answer(ui::mrOk, "Erro no filtro!");
    korva::test::press(j2.B_Filtro);
    EXPECT_EQ(nomes(q), QStringList({"Bezerro"}));
}

// A user's criterion of a few thousand terms in one chain of ORs (with ANDs inside) filters as written: the
// chain goes to the database regrouped, so its expression depth holds.
TEST_F(Filtros, ALongChainOfOrsFiltersAsWritten) {
    QStringList termos;
    for (int i = 0; i < 1200; ++i) termos << QString("CODIGO = %1 AND NOME > 'A'").arg(1000 + i);
    termos << "NOME = 'Novilha' AND CODIGO = 3" << "CODIGO = 1";
    const QString texto = termos.join(" OR ");
    db::Query q;
    q.setSql("SELECT CODIGO, NOME FROM KORVA.BROWSE_DEMO ORDER BY CODIGO");
    TF_EntryGrid2 j2;
    j2.MainTable = &q;
    j2.show();
    ui::ModalDriver driver;
    driver.on("F_FiltroGlobal", [&](ui::Form& f) {
        auto& d = static_cast<TF_FiltroGlobal&>(f);
        // A text this long is pasted, not typed.
        QGuiApplication::clipboard()->setText(texto);
        korva::test::pressKey(d.MemoWhere, "Ctrl+V");
        EXPECT_EQ(d.MemoWhere->text(), texto);
        korva::test::press(d.B_OK);
        return d.modalResult() == ui::mrOk ? int(ui::mrNone) : int(ui::mrCancel);
    });
    korva::test::press(j2.B_Filtro);
    EXPECT_EQ(nomes(q), QStringList({"Bezerro", "Novilha"}));
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(Filtros, CriteriaGridBindsValuesAndReplacesTheLastFilter) {
    TF_EntryGrid5 j5;
    j5.MainTable->setSql("SELECT CODIGO, NOME, VALOR FROM KORVA.BROWSE_DEMO");
    j5.show();
    struct Criterio {
        const char* campo;
        const char* operador;
        QString valor1, valor2;
        QStringList esperado;
    };
    const Criterio criterios[] = {{"NOME", "CONTENDO", "'Á", {}, {kAvila}},
                                  {"NOME", "IGUAL", kAvila, {}, {kAvila}},
                                  {"VALOR", "ENTRE", "10", "25.5", {"Bezerro", kAvila}},
                                  {"CODIGO", "DENTRO", "1, '3'", {}, {"Bezerro", "Novilha"}}};
    for (const Criterio& c : criterios) {
        ui::ModalDriver driver;
        driver.on("F_FiltroGlobal2", [&](ui::Form& f) {
            auto& d = static_cast<TF_FiltroGlobal2&>(f);
            for (int n = d.Q_Criterio->recordCount(); n > 0; --n) korva::test::press(d.DBNavigator1_Exclui);
            korva::test::press(d.DBNavigator1_Insere);
            d.DBComboBox1->escolhe(c.campo);
            d.DBComboBox2->escolhe(c.operador);
            d.Q_Criterio->fieldByName("VALOR1").setAsString(c.valor1);
            d.Q_Criterio->fieldByName("VALOR2").setAsString(c.valor2);
            korva::test::press(d.B_OK);
            return int(ui::mrNone);
        });
        korva::test::press(j5.B_Filtro);
        EXPECT_EQ(nomes(*j5.MainTable), c.esperado) << c.operador;
        EXPECT_EQ(j5.MainTable->sql().text().count("/* Clausula WHERE */"), 1);
        EXPECT_FALSE(j5.MainTable->sql().text().contains("'")) << "values are bound";
    }
    EXPECT_EQ(j5.Q_Criterio_Filtro2->recordCount(), 1);
}

TEST_F(Filtros, CriteriaGridKeepsTheTitleOrderAndRefusesABadDate) {
    db_->host().execute("ALTER TABLE KORVA.BROWSE_DEMO ADD DATA DATE");
    db_->host().execute("UPDATE KORVA.BROWSE_DEMO SET DATA = TO_DATE('10/03/2024', 'DD/MM/YYYY')");
    TF_EntryGrid5 j5;
    j5.MainTable->setSql("SELECT CODIGO, NOME, DATA FROM KORVA.BROWSE_DEMO");
    ui::DBGrid g5(&j5, "G5");
    g5.setDataSource(j5.DS_MainTable);
    j5.show();
    j5.CliqueTitulo(g5, g5.columnOfField("CODIGO"));
    auto filtra = [&](const char* campo, const char* operador, const QString& v1, const QString& v2) {
        ui::ModalDriver driver;
        driver.on("F_FiltroGlobal2", [&](ui::Form& f) {
            auto& d = static_cast<TF_FiltroGlobal2&>(f);
            for (int n = d.Q_Criterio->recordCount(); n > 0; --n) korva::test::press(d.DBNavigator1_Exclui);
            if (campo) {
                korva::test::press(d.DBNavigator1_Insere);
                d.DBComboBox1->escolhe(campo);
                d.DBComboBox2->escolhe(operador);
                d.Q_Criterio->fieldByName("VALOR1").setAsString(v1);
                d.Q_Criterio->fieldByName("VALOR2").setAsString(v2);
            }
            korva::test::press(d.B_OK);
            return int(ui::mrNone);
        });
        korva::test::press(j5.B_Filtro);
    };
    filtra("NOME", "DIFERENTE", "Bezerro", {});
    EXPECT_EQ(nomes(*j5.MainTable), QStringList({kAvila, "Novilha"}));
    const QStringList filtrada = j5.MainTable->sql().lines();
    EXPECT_EQ(filtrada.mid(filtrada.size() - 2), QStringList({"/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));

    // A second date that cannot be read: the message, and the list as it was.
    prompts->answer(ui::mrOk, QString::fromUtf8("Data Inválida!"));
    filtra("DATA", "ENTRE", "01/03/2024", "31/02/2024");
    EXPECT_EQ(j5.MainTable->sql().lines(), filtrada);
    EXPECT_EQ(prompts->pendingAnswers(), 0);

    // No rows at all: the last filter goes, the ordering stays.
    filtra(nullptr, nullptr, {}, {});
    EXPECT_EQ(j5.MainTable->sql().lines(),
              QStringList({"SELECT CODIGO, NOME, DATA FROM KORVA.BROWSE_DEMO", "/* Clausula ORDER BY */",
                           "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(nomes(*j5.MainTable).size(), 3);
}

TEST_F(Filtros, EveryLookupStyleFindsAValueWithAQuote) {
    const QString sql = "SELECT CODIGO \"Código\", NOME \"Nome\" FROM KORVA.BROWSE_DEMO";
    ui::ModalDriver driver;
    auto busca = [](ui::Form& f) {
        auto& d = static_cast<TPesquisaBase&>(f);
        d.Word_Search->setText("d'á");  // pasted: the test keyboard has no accented letters
        try {
            d.Pesquisa();
        } catch (const ui::Abort&) {
        }
        return int(ui::mrNone);
    };
    driver.on("F_PesquisaGlobal5", busca).on("F_PesquisaGlobalXE", busca).on("F_PesquisaGlobal5Report", busca);
    driver.on("F_PesquisaGlobal2", [&](ui::Form& f) {
        busca(f);
        return int(ui::mrOk);
    });
    driver.on("F_PesquisaGlobal", [&](ui::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal&>(f);
        d.Word_Search->setText("'Á");  // pasted: the test keyboard has no accented letters
        korva::test::press(d.B_Pesquisa);
        return int(ui::mrOk);
    });

    TF_PesquisaGlobal2 p2;
    EXPECT_EQ(p2.Open(sql, 1, 2, 1, pgWordSearch).toInt(), 2);
    TF_PesquisaGlobal5 p5;
    EXPECT_EQ(p5.Open(sql, 2, 2, 3, pgWordSearch, "Nome").toString(), kAvila);
    TF_PesquisaGlobalXE pxe;
    EXPECT_EQ(pxe.Open(sql, 1, 2, 3, pgWordSearch).toInt(), 2);
    TF_PesquisaGlobal p1;
    p1.Query->setSql("SELECT CODIGO, NOME FROM KORVA.BROWSE_DEMO WHERE UPPER(NOME) LIKE :WordSearch");
    p1.WordSearch = true;
    p1.ResultField = 2;
    EXPECT_EQ(p1.Open().toString(), kAvila);
    EXPECT_EQ(p1.GetResults(1).toInt(), 2);
    TF_PesquisaGlobal5Report pr;
    pr.parametrosPesquisa.Sql = "SELECT CODIGO, NOME FROM KORVA.BROWSE_DEMO";
    auto lista = pr.Open();
    ASSERT_TRUE(lista);
    EXPECT_EQ(*lista, QStringList({"2", kAvila}));

    // Cancel gives Null.
    ui::ModalDriver cancela;
    cancela.otherwise([](ui::Form&) { return int(ui::mrCancel); });
    EXPECT_TRUE(p5.Open(sql, 1, 2, 3, pgSingle).isNull());
}

TEST_F(Filtros, ParameterisedLookupKeepsItsValuesThroughSearchAndOrdering) {
    // The caller's values are bound: a quote in one is a value, and they hold when the user searches and
    // orders by a title.
    const QString sql = "SELECT CODIGO \"Código\", NOME \"Nome\" FROM KORVA.BROWSE_DEMO WHERE NOME <> :FORA AND VALOR > :MINIMO";
    db::Params valores;
    valores.add("FORA", kAvila);
    valores.add("MINIMO", 5);
    QStringList listados, achados, ordenados;
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal2", [&](ui::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal2&>(f);
        listados = nomes(*d.Query);
        korva::test::clickTitle(d.DBGrid1, 0);
        ordenados = nomes(*d.Query);
        korva::test::type(d.Word_Search, "i", korva::test::Leave::Stay);
        d.Pesquisa();
        achados = nomes(*d.Query);
        return int(ui::mrOk);
    });
    TF_PesquisaGlobal2 p;
    EXPECT_EQ(p.Open(sql, valores, 1, 2, 1, pgWordSearch).toInt(), 3);
    EXPECT_EQ(listados, QStringList({"Bezerro", "Novilha"}));
    EXPECT_EQ(ordenados, QStringList({"Bezerro", "Novilha"}));
    EXPECT_EQ(achados, QStringList({"Novilha"}));
}

TEST_F(Filtros, ReportLookupTicksRowsInItsCheckColumnAndListsTheirCodes) {
    TF_PesquisaGlobal5Report pr;
    pr.parametrosPesquisa.Sql =
        "SELECT '0' SEL, CODIGO, NOME, CASE WHEN CODIGO = 3 THEN 0 ELSE 1 END ATIVO FROM KORVA.BROWSE_DEMO";
    pr.parametrosPesquisa.utilizaMultiplasSelecao = true;
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal5Report", [&](ui::Form&) {
        ui::GridView& v = *pr.cxGrid1DBTableView1;
        ui::QueryModel& m = *v.queryModel();
        // The check column comes first, untitled; the active flag is there but hidden.
        EXPECT_EQ(m.columnCaption(0), "");
        EXPECT_EQ(m.columnCaption(1), "CODIGO");
        EXPECT_TRUE(v.isColumnHidden(v.columnOfField("ATIVO")));
        // Only the active rows are listed at first.
        EXPECT_EQ(v.displayedRowCount(), 2);
        EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_TRUE(m.data(m.index(0, 0), Qt::DisplayRole).isNull()) << "a box, not the stored text";
        EXPECT_TRUE(m.flags(m.index(1, 0)) & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(m.flags(m.index(1, 2)) & Qt::ItemIsEditable);
        EXPECT_TRUE(m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole));
        EXPECT_EQ(m.data(m.index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        korva::test::press(pr.B_OK);
        return int(ui::mrNone);
    });
    auto lista = pr.Open();
    ASSERT_TRUE(lista);
    EXPECT_EQ(*lista, QStringList({"2"}));
}

}  // namespace

namespace {

// The reader recurses once per parenthesis, NOT and function call: it takes them up to a fixed depth and
// refuses deeper text with a message naming the limit. A character that is not allowed is named readably,
// a NUL included.
TEST(CondicaoFiltro, DeepTextAndUnreadableCharactersAreRefusedWithAMessage) {
    const int limite = 200;
    const auto profunda = [](int n, int tipo) {
        switch (tipo) {
            case 0: return QString("(").repeated(n) + "CODIGO = 1" + QString(")").repeated(n);
            case 1: return QString("NOT ").repeated(n) + "CODIGO = 1";
            default: return "NOME = " + QString("UPPER(").repeated(n) + "'x'" + QString(")").repeated(n);
        }
    };
    for (int tipo = 0; tipo < 3; ++tipo) {
        db::Params valores;
        EXPECT_NO_THROW(CondicaoFiltroSegura(profunda(limite, tipo), {"CODIGO", "NOME"}, {}, valores)) << tipo;
        for (const int n : {limite + 1, 100000}) {
            try {
                CondicaoFiltroSegura(profunda(n, tipo), {"CODIGO", "NOME"}, {}, valores);
                ADD_FAILURE() << tipo << " " << n;
            } catch (const std::runtime_error& e) {
                // Past the depth, or (the longest texts) past the bound of the text's size: either is named.
                const QString m = QString::fromUtf8(e.what());
                EXPECT_TRUE(m.contains(QString::number(limite)) || m.contains(QString::number(db::kMaxFilterTextLength)))
                    << e.what();
            }
        }
    }
    {
        // The text's size is bounded: at the bound it is read, a 10 MB IN list is refused at once, and the
        // message repeats only the start of what was typed.
        db::Params valores;
        const QString condicao = "CODIGO = 1";
        EXPECT_NO_THROW(CondicaoFiltroSegura(condicao + QString(db::kMaxFilterTextLength - condicao.size(), ' '),
                                             {"CODIGO"}, {}, valores));
        try {
            CondicaoFiltroSegura(condicao + QString(db::kMaxFilterTextLength - condicao.size() + 1, ' '), {"CODIGO"},
                                 {}, valores);
            ADD_FAILURE() << "one character past the bound was read";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::number(db::kMaxFilterTextLength))) << e.what();
        }
        for (const QString& texto : {"CODIGO IN (" + QString("1, ").repeated(3500000) + "2)",
                                     "CODIGO = " + QString(100000, 'x'), "CODIGO = '" + QString(100000, 'x'),
                                     // Under the bound, but refused after much of it was read: the message
                                     // still shows only its start.
                                     "NVL(CODIGO" + QString(", 1").repeated(50000) + ")"}) {
            try {
                CondicaoFiltroSegura(texto, {"CODIGO"}, {}, valores);
                ADD_FAILURE() << texto.size();
            } catch (const std::runtime_error& e) {
                EXPECT_LT(QString::fromUtf8(e.what()).size(), 200) << QString::fromUtf8(e.what()).left(300).toStdString();
            }
        }
    }
    const struct {
        QString condicao;
        const char* mensagem;
    } casos[] = {{QString("CODIGO = 1") + QChar(0) + "1", "Condição não aceita: o símbolo U+0000 não é permitido"},
                 {"CODIGO = 1 ; 1", "Condição não aceita: o símbolo \";\" não é permitido"}};
    for (const auto& c : casos) {
        db::Params valores;
        try {
            CondicaoFiltroSegura(c.condicao, {"CODIGO"}, {}, valores);
            ADD_FAILURE() << c.mensagem;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
        }
    }

    // Literal names never repeat one the base query already uses, however many there are.
    db::Params valores;
    valores.add("FILTRO_LITERAL_2", 5);
    QStringList itens;
    for (int i = 0; i < 3000; ++i) itens << QString::number(i);
    const QString r = CondicaoFiltroSegura("CODIGO IN (" + itens.join(",") + ")", {"CODIGO"}, {"filtro_literal_1"},
                                           valores);
    EXPECT_EQ(valores.count(), 3001);
    EXPECT_FALSE(r.contains(":FILTRO_LITERAL_1,") || r.contains(":FILTRO_LITERAL_2,"));
    EXPECT_EQ(valores.find("filtro_literal_3")->value(), QVariant(qint64(0)));
    EXPECT_EQ(valores.byName("FILTRO_LITERAL_3002").value(), QVariant(qint64(2999)));
}

}  // namespace
