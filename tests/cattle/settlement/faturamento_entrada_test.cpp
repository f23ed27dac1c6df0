// The billing main window: its search, row colours, button states, the shortcuts dialog's gates, the
// billing login and its rest while idle.
#include <QApplication>

#include "cattle/settlement/acerto_real.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "cattle/settlement/faturamento_pesquisa.h"
#include "cattle/settlement/login_faturamento.h"
#include "cattle/settlement/notas_acerto.h"
#include "platform/db/dates.h"
#include "platform/ui/grids.h"
#include "tests/cattle/settlement/acerto_fixture.h"
#include "tests/support/painted.h"

namespace acerto_test {

namespace {
QList<int> ordens(db::Query& q) {
    QList<int> lista;
    for (q.first(); !q.eof(); q.next()) lista << q.fieldByName("Número Ordem Compra").asInteger();
    return lista;
}
}  // namespace

TEST_F(Acerto, TheSearchFiltersTheListAndItsTotals) {
    TF_FaturamentoEntrada& j = abrePrincipal();
    TF_FaturamentoPesquisa& p = *j.F_FaturamentoPesquisa;
    // Released orders with producer notes, any slaughter date: the demo's two settlement orders and the three
    // of the day's slaughter.
    EXPECT_EQ(ordens(*j.MainTable), (QList<int>{71, 72, 81, 82, 83}));
    EXPECT_EQ(j.lblTotalOrdem->text(), "5");

    // The default period is today's slaughter: the day's orders.
    hands::pickTab(p.CheckBox7->parentWidget());
     // "Período"
    hands::tick(p.CheckBox7);
    EXPECT_EQ(p.RadioGroup1->itemIndex(), 1);
    hands::press(p.SpeedButton1);
    EXPECT_EQ(ordens(*j.MainTable), (QList<int>{81, 82, 83}));
    p.MovrenDateTimeEdit1->setDate(db::serverToday().addDays(-62));
    hands::press(p.SpeedButton1);
    EXPECT_EQ(ordens(*j.MainTable), (QList<int>{71, 81, 82, 83}));

    // A start after the end: warning, nothing reopened.
    p.MovrenDateTimeEdit1->setDate(db::serverToday().addDays(1));
    prompts->answer(ui::mrOk, "Data Inicial não pode ser maior que a Data Final!");
    hands::press(p.SpeedButton1);
    EXPECT_EQ(ordens(*j.MainTable), (QList<int>{71, 81, 82, 83}));

    // "Recebidas" unchecked: every situation parameter empty, nothing listed.
    hands::tick(p.CheckBox7, false);
    hands::pickTab(p.CheckRecebidas->parentWidget());
     // "Situação"
    hands::tick(p.CheckRecebidas, false);
    hands::press(p.SpeedButton1);
    EXPECT_TRUE(ordens(*j.MainTable).isEmpty());
    EXPECT_EQ(j.lblTotalOrdem->text(), "0");
    hands::tick(p.CheckRecebidas);

    // The order number filter; the markers are rebuilt from the stored texts each time.
    hands::pickTab(p.NumEdit6->parentWidget());
     // "Detalhes"
    hands::type(p.NumEdit6, "72");
    hands::press(p.SpeedButton1);
    EXPECT_EQ(ordens(*j.MainTable), (QList<int>{72}));
    EXPECT_EQ(j.MainTable->sql().text().count("NOTA_FISCAL_PRODUTOR NOTA_FISCAL_PRODUTOR"), 1);
    hands::type(p.NumEdit6, "0");

    // An order without producer notes shows only with "Visualizar Todos".
    exec("DELETE FROM KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = 72");
    exec("DELETE FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = 72");
    hands::press(p.SpeedButton1);
    EXPECT_EQ(ordens(*j.MainTable), (QList<int>{71, 81, 82, 83}));
    // "Visualiza Todos os Registros" of the shortcuts window ticks the main window's hidden "Visualizar Todos".
    hands::pressKey(p, "Ctrl+Shift+F1");
    hands::press(j.F_FaturamentoEntradaAtalhos->SpeedButton3);
    EXPECT_TRUE(j.CheckBox1->isChecked());
    j.F_FaturamentoEntradaAtalhos->close();
    hands::press(p.SpeedButton1);
    EXPECT_TRUE(ordens(*j.MainTable).contains(72));
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 72));
    EXPECT_FALSE(j.B_Altera->isEnabled()) << "no producer note: no settlement document";
    EXPECT_TRUE(j.F_FaturamentoEntradaAtalhos->SpeedButton5->isEnabled());
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 71));
    EXPECT_TRUE(j.B_Altera->isEnabled());
    EXPECT_FALSE(j.F_FaturamentoEntradaAtalhos->SpeedButton5->isEnabled());
}

// The window as it opens on the demo plant: its default search (the day's slaughter, received orders) lists
// the day's orders with their totals; the settled one is coloured as billed and shows its settlement.
TEST_F(Acerto, TheDefaultSearchListsTheDaysSlaughter) {
    principal = std::make_unique<TF_FaturamentoEntrada>();
    principal->show();
    TF_FaturamentoEntrada& j = *principal;
    EXPECT_EQ(ordens(*j.MainTable), (QList<int>{81, 82, 83}));
    EXPECT_EQ(j.lblTotalOrdem->text(), "3");
    EXPECT_EQ(j.lblBois->text(), "36");
    EXPECT_EQ(j.lblVacas->text(), "18");
    const double acertado =
        scalar("SELECT VALOR_BRUTO + VALOR_FUNRURAL FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 81").toDouble();
    EXPECT_GT(acertado, 0);
    for (const auto& [ordem, cor, acerto] : {std::tuple{81, QColor(Qt::blue), acertado}, {82, QColor(Qt::black), 0.0},
                                             {83, QColor(Qt::black), 0.0}}) {
        ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", ordem));
        EXPECT_EQ(j.MainTable->fieldByName("Data Abate").asDateTime().date(), db::serverToday());
        EXPECT_EQ(j.corLinha(), cor) << ordem;
        EXPECT_DOUBLE_EQ(j.MainTable->fieldByName("Valor Total Acerto").asFloat(), acerto) << ordem;
    }
}

TEST_F(Acerto, TheInvalidRancherCodeIsRefusedAndCleared) {
    TF_FaturamentoEntrada& j = abrePrincipal();
    TF_FaturamentoPesquisa& p = *j.F_FaturamentoPesquisa;
    hands::pickTab(p.NumEdit5->parentWidget());
     // "Detalhes"
    prompts->answer(ui::mrOk, "O Código selecionado não é um pecuarista válido! ");
    EXPECT_FALSE(hands::type(p.NumEdit5, "3001"));  // the adviser, not a rancher
    EXPECT_EQ(p.NumEdit5->value(), 0);
    hands::type(p.NumEdit5, "2001");
    EXPECT_EQ(p.Label7->text(), "João Batista Ferreira");
    EXPECT_EQ(p.proprietario, 101);
}

TEST_F(Acerto, RowColoursFollowTheSettlementNotes) {
    TF_FaturamentoEntrada& j = abrePrincipal();
    EXPECT_EQ(j.corLinha(), QColor(Qt::black)) << "no settlement: pending";
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    const QVariant acerto = scalar("SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (:A, 71)", {{"A", acerto}});
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, NUMERO_CURRAL) VALUES (7101, 71, 3)");
    struct Caso {
        QString usoInterno, situacao;
        QColor cor;
    };
    const Caso casos[] = {{"", "F", QColor(Qt::blue)}, {"I", "F", QColor(0, 128, 0)}, {"", "C", QColor(145, 61, 4)}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET USO_INTERNO = :U, SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT "
             "SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A)",
             {{"U", c.usoInterno.isEmpty() ? QVariant() : QVariant(c.usoInterno)}, {"S", c.situacao}, {"A", acerto}});
        hands::press(j.F_FaturamentoPesquisa->SpeedButton1);
        ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 71));
        EXPECT_EQ(j.corLinha(), c.cor) << c.usoInterno.toStdString() << c.situacao.toStdString();
    }
    // Settlements without net value and without released lots with pens: black.
    exec("UPDATE KORVA_PEC.ACERTO SET VALOR_LIQUIDO = 0 WHERE ID_ACERTO = :A", {{"A", acerto}});
    exec("DELETE FROM KORVA_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE_CURRAL = 7101");
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE ID_ORDEM_COMPRA_GADO = 71");
    hands::press(j.F_FaturamentoPesquisa->SpeedButton1);
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 71));
    EXPECT_EQ(j.corLinha(), QColor(Qt::black));
}

TEST_F(Acerto, SettlementDocumentButtonsAndRowColours) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    EXPECT_FALSE(d.SpeedButton5->isEnabled());
    EXPECT_FALSE(d.SpeedButton6->isEnabled());
    EXPECT_FALSE(d.SpeedButton8->isEnabled());
    EXPECT_TRUE(d.SpeedButton4->isEnabled());
    EXPECT_TRUE(d.DBLKPgtoSEFAZ->isEnabled()) << "no settlement yet: the payment means are open";
    EXPECT_EQ(d.categoriaEntrada(), 10) << "CATEGORIA_A_PRAZO";
    EXPECT_EQ(d.lblDescricaoCategoria->text(), "Compra de Gado para Abate");
    EXPECT_EQ(d.codigoPgtoSefaz(), "01") << "the category's payment means";
    EXPECT_EQ(d.lblEmitidas->text(), "* Emitidas");
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    d.HabilitaBotoes();
    EXPECT_TRUE(d.SpeedButton5->isEnabled());
    EXPECT_FALSE(d.DBLKPgtoSEFAZ->isEnabled());
    struct Caso {
        int encerrado, cancelado, estornado;
        QString legenda;  // empty: the grid's own colour
    };
    const Caso casos[] = {{1, 0, 0, "Encerrados"}, {1, 1, 0, "Cancelados"}, {1, 1, 1, "Estornados"}, {0, 0, 0, ""}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = :E, CANCELADO = :C, ESTORNADO = :S WHERE ID_ORDEM_COMPRA_GADO = 71",
             {{"E", c.encerrado}, {"C", c.cancelado}, {"S", c.estornado}});
        exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) SELECT ID_ACERTO, 71 FROM KORVA_PEC.ACERTO WHERE "
             "ID_ORDEM_COMPRA_GADO = 71 AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE WHERE ID_LOTE_ABATE = 71)");
        d.AtivaQueryAcerto();
        d.Q_Acerto->first();
        const QColor esperada = c.legenda == "Encerrados"   ? QColor("#008000")
                                : c.legenda == "Cancelados" ? QColor(145, 61, 4)
                                : c.legenda == "Estornados" ? QColor(153, 0, 255)
                                                            : QColor();
        EXPECT_EQ(d.corLinhaAcerto(), esperada) << c.legenda.toStdString();
        EXPECT_EQ(d.B_Encerrar->text(), c.encerrado == 1 ? "&Liberar" : "&Encerrar");
    }
}

// The shortcuts need no right of their own: Ctrl+Shift+F1 opens them for the session's user, an employee
// without any billing right, and their commands run.
TEST_F(Acerto, ShortcutsOpenForAnyUserAndTheirCommandsRun) {
    exec("UPDATE KORVA_RH.FUNCIONARIO SET ATALHOS_FATURAMENTO = 0, LIBERAR_ACERTO = 0, ALTERAR_PROGRAMA_BONUS = 0 WHERE "
         "USERNAME = 'FATURISTA'");
    TF_FaturamentoEntrada& j = abrePrincipal();
    TF_FaturamentoEntradaAtalhos& a = *j.F_FaturamentoEntradaAtalhos;
    const bool antes = j.CheckBox1->isChecked();
    hands::pressKey(*j.F_FaturamentoPesquisa, "Ctrl+Shift+F1");
    EXPECT_TRUE(a.isVisible());
    EXPECT_FALSE(a.SpeedButton2->isEnabled());
    EXPECT_TRUE(a.SpeedButton3->isEnabled());
    hands::pressKey(a, "Ctrl+T");
    EXPECT_EQ(j.CheckBox1->isChecked(), !antes);
    a.close();
    EXPECT_TRUE(prompts->prompts().isEmpty()) << prompts->texts().join("|").toStdString();
}

// "Insere Acerto Real" opens the order's situation settlements under the order's header, the amounts in
// the plant's format.
TEST_F(Acerto, TheSituationSettlementsShowTheOrdersHeaderAndFormattedAmounts) {
    InstalaNotasAcerto();  // what the module's registration installs in the host
    // A situation settlement of the order, recorded earlier (the detail window that writes it is not this window).
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, SITUACAO_ACERTO, ENCERRADO,"
         " VALOR_LIQUIDO, DATA) VALUES (9901, 71, 201, 'R', 0, 1234.5, TRUNC(SYSDATE))");
    TF_FaturamentoEntrada& j = abrePrincipal();
    hands::pressKey(*j.F_FaturamentoPesquisa, "Ctrl+Shift+F1");
    TF_FaturamentoEntradaAtalhos& a = *j.F_FaturamentoEntradaAtalhos;
    ui::ModalDriver m;
    QString numero, pecuarista, faturamentos;
    int linha = -1;
    m.on("F_FaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& s = static_cast<TF_FaturamentoDetalheSituacao&>(f);
        if (auto* e = f.findChild<ui::DBEdit*>("DBEdit1"); e && e->isVisible()) numero = e->text();
        if (auto* e = f.findChild<ui::DBEdit*>("DBEdit2"); e && e->isVisible()) pecuarista = e->text();
        if (auto* g = f.findChild<ui::GroupBox*>("GroupBoxFaturamentos"); g && g->isVisible()) faturamentos = g->title();
        linha = hands::rowShowing(s.DBGrid1, "1.234,50");
        return int(ui::mrCancel);
    });
    hands::press(a.SpeedButton5);  // "&Insere Acerto Real"
    a.close();
    EXPECT_EQ(numero, "71");
    EXPECT_EQ(pecuarista, j.MainTable->fieldByName("Pecuarista").asString());
    EXPECT_EQ(faturamentos, "Faturamentos");
    EXPECT_GE(linha, 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The purchase and settlement totals are painted on their own backgrounds, on every row.
TEST_F(Acerto, TheTotalColumnsArePaintedOnTheirBackgrounds) {
    TF_FaturamentoEntrada& j = abrePrincipal();
    ASSERT_FALSE(j.MainTable->isEmpty());
    for (const QColor& fundo : {QColor(255, 255, 217), QColor(255, 225, 225)})
        EXPECT_GT(korva::test::pixelsInRow(*j.Grid, 0, fundo), 0) << fundo.name().toStdString();
}

// The billing login takes any database user whose password matches, in lower case; a wrong one connects
// nothing and shows nothing.
TEST_F(Acerto, TheBillingLoginChecksThePasswordInLowerCase) {
    exec("UPDATE KORVA_RH.FUNCIONARIO SET ATALHOS_FATURAMENTO = 0 WHERE USERNAME = 'FATURISTA'");
    struct Caso {
        QString senha;
        int conectou;
    };
    const Caso casos[] = {{"frigovale", 1}, {"FRIGOVALE", 1}, {"errada", 0}};
    for (const Caso& c : casos) {
        TF_LoginFaturamento login;
        ui::ModalDriver m;
        m.on("F_LoginFaturamento", [&](ui::Form& f) {
            auto& l = static_cast<TF_LoginFaturamento&>(f);
            l.FormActivate();
            hands::type(l.Edit2, c.senha, hands::Leave::Stay);
            hands::pressKey(l.Edit2, "Enter");
            return l.modalResult();
        });
        login.showModal();
        EXPECT_EQ(login.conectou, c.conectou) << c.senha.toStdString();
        if (c.conectou == 1) {
            EXPECT_EQ(login.current_user, "FATURISTA");
            EXPECT_EQ(login.codigo_user, 41);
        }
    }
    EXPECT_TRUE(prompts->prompts().isEmpty()) << "a refused login shows nothing";
}

}  // namespace acerto_test

#include "cattle/orders/ordem_compra_detalhe.h"

namespace acerto_test {

TEST_F(Acerto, TheOrderDetailOpensOnTheSettlementsOrder) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    ui::ModalDriver m;
    QVariant mostrada;
    m.on("F_OrdemCompraDetalhe", [&](ui::Form& f) {
        auto& o = static_cast<TF_OrdemCompraDetalhe&>(f);
        mostrada = o.MainTable->fieldByName("Número Ordem Compra").value();
        if (o.MainTable->state() != db::DataSetState::Browse) o.MainTable->cancel();
        return int(ui::mrCancel);
    });
    hands::press(d.B_Grava);  // "&Detalhes"
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(mostrada.toInt(), 71);
}

}  // namespace acerto_test

namespace acerto_test {

TEST_F(Acerto, TheHiddenShortcutFollowsTheCompanyFunctionText) {
    TF_FaturamentoEntrada& j = abrePrincipal();
    EXPECT_EQ(j.Atalhos1->shortCut(), QKeyCombination(Qt::ControlModifier, Qt::Key_F12));
    EXPECT_FALSE(j.Atalhos1->isVisible());
    exec("UPDATE KORVA_PEC.PARAMETROS SET FUNCAO = 'Ctrl+Nada' WHERE CODIGO_EMPRESA = 1");
    j.abreParametros();
    EXPECT_EQ(j.Atalhos1->shortCut(), QKeyCombination()) << "no valid text: no shortcut";
}

}  // namespace acerto_test

#include "cattle/weighing/reclassificacao_pesagens.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace acerto_test {

TEST_F(Acerto, TheCarcassesButtonConsultsTheReclassifiedCarcassesOfTheOrderInFocus) {
    RegistraJanelasFaturamento();
    // Its carcass reclassified: the button counts the order's reclassified carcasses.
    exec("UPDATE KORVA_PEC.CARCACA_PESAGEM SET MODIFICADO = 1 WHERE ID_LOTE_ABATE IN "
         "(SELECT ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = 72)");
    TF_FaturamentoEntrada& j = abrePrincipal(72);
    ui::ModalDriver m;
    double consultada = 0;
    m.on("F_ConsultaCarcacas", [&](ui::Form& f) {
        auto& c = static_cast<TF_ConsultaCarcacas&>(f);
        consultada = c.idOrdem;
        c.FormShow();
        EXPECT_TRUE(c.Q_Carcacas->active());
        return int(ui::mrCancel);
    });
    hands::press(j.B_Print);  // "&Carcaças"
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(consultada, 72);
}

// Idle means idle: once shown and drawn, the main window asks for no further drawing. Its grid's row colours walk
// the orders while it draws; a walk that ends on the row it left must not be told as a change, or every drawing
// would ask for the next one and keep a core busy.
TEST_F(Acerto, TheMainWindowAsksForNothingOnceDrawn) {
    TF_FaturamentoEntrada& j = abrePrincipal();
    ASSERT_FALSE(j.MainTable->isEmpty());
    QApplication::setCursorFlashTime(0);  // a blinking cursor would be drawing of its own
    j.Grid->setFocus();
    QApplication::setActiveWindow(&j);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    struct Desenhos : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest) ++n;
            return false;
        }
    } desenhos;
    qApp->installEventFilter(&desenhos);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    qApp->removeEventFilter(&desenhos);
    EXPECT_EQ(desenhos.n, 0);
}

}  // namespace acerto_test
