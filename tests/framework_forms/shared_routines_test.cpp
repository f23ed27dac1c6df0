// The routines the windows share: enabling controls, tool-bar placement, focusing on a tab page, closing
// queries, colours, package messages, permission and master-data checks, titles and the ERP hook.
#include <QPointer>

#include "framework/form5.h"
#include "framework/korva_forms.h"
#include <QVBoxLayout>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/routine_registry.h"
#include "platform/dbroutines/routines.h"
#include "platform/ui/helpers.h"
#include "platform/ui/modal.h"
#include "tests/framework_forms/forms_fixture.h"

namespace {

using SharedRoutines = korva::test::FormsTest;

// The tag is the place in the row. Buttons are laid from x = 0 in ascending tag order, each
// starting where the one before it ends, so Zero, Dois, Um as created become Zero, Um, Dois.
TEST_F(SharedRoutines, OrganizaToolBarPlacesVisibleButtonsByTag) {
    TF_Single_Form5 w;
    QWidget* bar = w.ToolBar1;
    // The bar holds the separator and B_Sair already; three more make five controls.
    ui::setTag(w.Panel_Separator_1, 9);
    // With five controls on the bar, 7 is beyond the last place, so the routine is expected to
    // leave B_Sair alone.
    ui::setTag(w.B_Sair, 7);
    auto* zero = w.ToolBar1->adicionaBotao("B_Zero", "Zero");
    auto* dois = w.ToolBar1->adicionaBotao("B_Dois", "Dois");
    auto* um = w.ToolBar1->adicionaBotao("B_Um", "Um");
    ui::setTag(zero, 0);
    ui::setTag(dois, 2);
    ui::setTag(um, 1);
    // Taken before the call because the check is that B_Sair did not move, wherever the bar had
    // put it.
    const int sairAntes = w.B_Sair->x();
    OrganizaToolBar(bar);
    EXPECT_EQ(zero->x(), 0);
    EXPECT_EQ(um->x(), zero->width());
    EXPECT_EQ(dois->x(), zero->width() + um->width());
    EXPECT_EQ(w.B_Sair->x(), sairAntes);  // tag 7 on a bar of five controls

    // An invisible button keeps its place and takes none.
    const int umAntes = um->x();
    um->hide();
    // Shifted five pixels off its place, so that a position left alone can be told from one
    // recalculated to the same value.
    um->move(umAntes + 5, 0);
    OrganizaToolBar(bar);
    EXPECT_EQ(um->x(), umAntes + 5);
    EXPECT_EQ(dois->x(), zero->width());
}

// A tool-bar button reads its whole caption: a long one widens it and pushes the next along, a short one
// keeps the bar's width.
TEST_F(SharedRoutines, ToolBarButtonsShowTheirWholeCaptionSideBySide) {
    TF_Single_Form5 w;
    w.show();
    QWidget* anterior = w.B_Sair;
    for (const char* caption : {"&Confirmar Alterações", "&Encerrar Lote", "Um", "Desfazer fechamento"}) {
        SCOPED_TRACE(caption);
        // Numbered from the bar's child count, so that the buttons created in this loop get
        // different names.
        const QString nome = QString("B_%1").arg(w.ToolBar1->children().size());
        ui::SpeedButton* b = w.ToolBar1->adicionaBotao(nome, caption);
        // The ampersand marks the shortcut and is not drawn as a character, so it is taken out
        // before measuring.
        const int texto = b->fontMetrics().horizontalAdvance(QString(caption).remove('&'));
        // std::max needs both arguments of one type, hence the cast. The 8 pixels are the least
        // room demanded around the text.
        EXPECT_GE(b->width(), std::max(texto + 8, int(ToolBarBase::kLarguraBotao)));
        // Only overlap is ruled out; a gap between neighbours would pass.
        EXPECT_GE(b->x(), anterior->x() + anterior->width());
        // The short caption comes after two long ones, so an exact match also shows that a widened
        // button does not pass its width on.
        if (QString(caption) == "Um") {
            EXPECT_EQ(b->width(), ToolBarBase::kLarguraBotao);
        }
        anterior = b;
    }
}

// Locking means read-only and painted in clMenu, not disabled. The two routines differ in the Tab
// order: HabilitaCampo leaves the memo in it, while HabilitaCampoWin takes the edit out.
TEST_F(SharedRoutines, HabilitaCampoLocksAndUnlocksEditControls) {
    TF_Single_Form5 w;
    auto* memo = new ui::Memo(&w, "memo");
    auto* edit = new ui::Edit(&w, "edit");
    auto* mascara = new ui::MaskEdit(&w, "mascara");
    const QColor menu = ui::stringToColor("clMenu");

    HabilitaCampo(memo, false);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(ui::color(memo), menu);
    EXPECT_TRUE(memo->focusPolicy() & Qt::TabFocus);  // still reachable with Tab

    HabilitaCampoWin(edit, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(edit->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(ui::color(edit), menu);

    // Disabled by hand first, so unlocking has to restore the enabled state as well as undo the
    // read-only flag, the Tab stop and the colour left by HabilitaCampoWin.
    edit->setEnabled(false);
    HabilitaCampo(edit, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(ui::color(edit), QColor(Qt::white));

    HabilitaCampo(mascara, false);  // not one of the classes it locks
    EXPECT_FALSE(mascara->isReadOnly());
}

// The edits sit in a group box inside the panel, two levels below the container passed in, so a
// routine that looked only at direct children would miss them.
TEST_F(SharedRoutines, HabilitaControlesAndHabilitaEdicaoWalkInnerContainers) {
    TF_Single_Form5 w;
    auto* painel = new ui::Panel(&w, "painel");
    auto* grupo = new ui::GroupBox(painel, "grupo");
    auto* edit = new ui::Edit(grupo, "edit");
    auto* mascara = new ui::MaskEdit(grupo, "mascara");
    auto* marca = new ui::CheckBox(painel, "marca", "Ativo");
    auto* botao = new ui::Button(painel, "botao", "Ok");
    auto* rotulo = new ui::Label(painel, "rotulo", "Nome");
    auto* combo = new ui::ComboBox(painel, "combo");

    // An edit is made read-only and stays enabled, while the mask edit, check box and button are
    // disabled outright. Labels keep their state.
    HabilitaControles(painel, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(mascara->isEnabled());
    EXPECT_FALSE(marca->isEnabled());
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_TRUE(rotulo->isEnabled());
    EXPECT_TRUE(combo->isEnabled());  // not an input control the routine knows
    HabilitaControles(painel, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(mascara->isEnabled());
    EXPECT_TRUE(botao->isEnabled());

    // HabilitaEdicao takes 0 or 1 instead of a bool. It differs from HabilitaControles on the mask
    // edit, which it leaves both enabled and writable.
    HabilitaEdicao(painel, 0);
    EXPECT_TRUE(edit->isReadOnly());
    // Edits go through HabilitaCampo, which locks only the classes it knows.
    EXPECT_FALSE(mascara->isReadOnly());
    EXPECT_TRUE(mascara->isEnabled());
    EXPECT_FALSE(marca->isEnabled());
    EXPECT_FALSE(botao->isEnabled());
    HabilitaEdicao(painel, 1);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(marca->isEnabled());
    EXPECT_TRUE(botao->isEnabled());
}

// The edit lies on the second page of an inner page control, itself on the second page of an outer
// one. Both levels have to be switched before the edit can take the focus.
TEST_F(SharedRoutines, FocaControleShowsThePagesThatHoldTheControl) {
    TF_Single_Form5 w(nullptr, "F_Abas");
    auto* abas = new ui::PageControl(&w, "abas");
    abas->addPage("tsGeral", "Geral");
    ui::TabSheet* fiscal = abas->addPage("tsFiscal", "Fiscal");
    auto* internas = new ui::PageControl(fiscal, "internas");
    internas->addPage("tsIcms", "ICMS");
    ui::TabSheet* ipi = internas->addPage("tsIpi", "IPI");
    auto* aliquota = new ui::Edit(ipi, "aliquota");
    w.corpo->addWidget(abas);
    ui::ModalDriver driver;
    // The checks run inside the driver's handler, while showModal has the window up, because a
    // control of a window that is not shown cannot become the active one. The returned mrOk is the
    // result of the modal run.
    driver.on("F_Abas", [&](ui::Form&) {
        // Both page controls are put back on their first page, so the edit starts hidden at both
        // levels.
        abas->setCurrentIndex(0);
        internas->setCurrentIndex(0);
        FocaControle(aliquota);
        EXPECT_EQ(abas->activePage(), fiscal);
        EXPECT_EQ(internas->activePage(), ipi);
        EXPECT_EQ(w.activeControl(), aliquota);
        return int(ui::mrOk);
    });
    w.showModal();
}

TEST_F(SharedRoutines, FechaQuerysClosesTheWindowsOpenQueries) {
    TF_Single_Form5 w;
    db::Query a(db::defaultDatabase()), b(db::defaultDatabase());
    a.setSql("select 1 x from dual");
    b.setSql("select 2 x from dual");
    // FechaQuerys is given only the window, so it can reach just the queries registered with it.
    w.registerDataSet(&a);
    w.registerDataSet(&b);
    // Only the first query is opened; the second shows that closing one that was never open does
    // no harm.
    a.open();
    FechaQuerys(&w);
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(b.active());
}

TEST_F(SharedRoutines, HexParaCorReadsRedGreenBlue) {
    // Red goes in the lowest byte, then green, then blue: FF8000 gives 255 + 128 * 256 = 33023,
    // and 0000ff gives 255 * 65536 = 16711680. Lower-case digits are accepted.
    EXPECT_EQ(HexParaCor("FF8000"), 255 + 128 * 256);
    EXPECT_EQ(HexParaCor("0000ff"), 255 * 65536);
    // Apart from the short FF80, these are six characters long, so a length check alone is not
    // enough. A sign or a space must be refused too, although many number parsers accept them in
    // front of the digits.
    for (const char* texto : {"FFZZ00", "FF80", "-10000", "+F0000", " F0000", "00 F00"})
        EXPECT_THROW(HexParaCor(texto), std::exception) << texto;
}

TEST_F(SharedRoutines, MensagemErroPacoteGivesThePackageTextOrTheMessage) {
    // The code in front is cut off and so are the lines after the first, which leaves the text the
    // package raised. A message without such a code comes back unchanged.
    EXPECT_EQ(MensagemErroPacote("ORA-20001: Saldo insuficiente no lote.\nORA-06512: at line 3"),
              "Saldo insuficiente no lote.");
    EXPECT_EQ(MensagemErroPacote("Falha de rede"), "Falha de rede");
}

TEST_F(SharedRoutines, VerificaPermissaoCTeStopsUsersWithoutPermission) {
    const QString aviso = QString("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba ") +
                          "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!";
    // The employee is looked up by the database user of the session, so the row inserted below
    // must carry this name.
    const QString usuario = sessao().user();
    struct Caso {
        const char* valor;  // nullptr: no employee row
        bool permitido;
    };
    // Only a missing employee row or an explicit 0 refuses. A NULL permission counts as granted,
    // so turning the test into "must be 1" would lock those users out.
    const Caso casos[] = {{nullptr, false}, {"0", false}, {"NULL", true}, {"1", true}};
    for (const Caso& c : casos) {
        // Emptied for each case, so that no row of the demo plant or of the case before matches
        // the user, and ID 1 is free again.
        sessao().execute("DELETE FROM KORVA_RH.FUNCIONARIO");
        // The value goes into the SQL text and not into a parameter, so that "NULL" arrives as a
        // database null and not as a four-letter string.
        if (c.valor)
            sessao().execute(QString("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, "
                                     "CTE_PERMITIR_FATURAR) VALUES (1, 'Operador', :U, %1)")
                                 .arg(c.valor),
                             {{"U", usuario}});
        // Answers are queued only for the cases that must warn. In the others a message would find
        // no answer and fail the test.
        if (!c.permitido) prompts->answer(ui::mrOk, "Manifestar um CTe");
        // The list of prompts grows through the whole loop, so each case compares with the size it
        // found.
        const int antes = int(prompts->prompts().size());
        if (c.permitido) {
            EXPECT_NO_THROW(VerificaPermissaoCTe()) << (c.valor ? c.valor : "sem linha");
            EXPECT_EQ(prompts->prompts().size(), antes);
        } else {
            // The refusal shows its warning first and then throws ui::Abort, which stops the
            // caller's action without a result to check.
            EXPECT_THROW(VerificaPermissaoCTe(), ui::Abort) << (c.valor ? c.valor : "sem linha");
            ASSERT_EQ(prompts->prompts().size(), antes + 1);
            EXPECT_EQ(prompts->prompts().last().text, aviso);
            EXPECT_EQ(prompts->prompts().last().kind, ui::MessageKind::Warning);
        }
    }
}

TEST_F(SharedRoutines, MasterDataChecks) {
    sessao().execute("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (10, 'Ativa', 1)");
    sessao().execute("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (11, 'Inativa', 0)");
    EXPECT_EQ(EntidadeAtiva(10), 1);
    EXPECT_EQ(EntidadeAtiva(11), 0);
    // An entity that does not exist is reported like an inactive one, with 0 and no message.
    EXPECT_EQ(EntidadeAtiva(99), 0);

    sessao().execute("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
                     "VALUES (5, 'Venda', 1)");
    sessao().execute("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
                     "VALUES (6, 'Antiga', 0)");
    // Category 0 passes without a message, unlike 7 below, which is also not registered by this
    // test.
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(CategoriaPedidoAtiva(5));
    EXPECT_TRUE(prompts->prompts().isEmpty());
    // The answers are queued one at a time, in the order of the calls. An unknown category gives a
    // Warning and a deactivated one an Error, and both return false.
    prompts->answer(ui::mrOk, "Categoria não cadastrada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(7));
    prompts->answer(ui::mrOk, "Atenção! Esta categoria está desativada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(6));
    ASSERT_EQ(prompts->prompts().size(), 2);
    EXPECT_EQ(prompts->prompts()[0].caption, "Atenção");
    EXPECT_EQ(prompts->prompts()[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(prompts->prompts()[1].caption, "Atenção");
    EXPECT_EQ(prompts->prompts()[1].kind, ui::MessageKind::Error);
}

TEST_F(SharedRoutines, TitleRoutinesBindTheirArgumentsInTheDatabasesOrder) {
    // The finance package's functions belong to the database; here they echo what they were given.
    QVariantList liberacao, formato;
    // The registry is a single instance, so what is added here is visible to the connection's code
    // as well as to this test.
    auto& registro = db::RoutineRegistry::instance();
    registro.add(dbroutines::function("KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", 5, 5,
                                      [&](db::RoutineCall& c) -> QVariant {
                                          liberacao = QVariantList(c.args().begin(), c.args().end());
                                          // The answer depends on the fourth argument, so a wrong
                                          // order of binding would show in the result as well as
                                          // in the list.
                                          return c.text(3) == "GERENTE" ? 1 : 0;
                                      }));
    registro.add(dbroutines::function("KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", 5, 5,
                                      [&](db::RoutineCall& c) -> QVariant {
                                          formato = QVariantList(c.args().begin(), c.args().end());
                                          return c.text(1) + c.text(3) + c.text(2);
                                      }));
    // Has to come after both additions and before the first call, since the fixture's session
    // existed before these functions did.
    sessao().registerFunctions();

    // The C++ order is title, user text, then the numbers, while the database takes 1 and 4500
    // first and the two texts after them.
    EXPECT_EQ(LiberacaoVencimentoPagar("NF-123", "GERENTE", 1, 4500, QDate(2024, 6, 10)), 1);
    ASSERT_EQ(liberacao.size(), 5);
    EXPECT_EQ(liberacao[0].toDouble(), 1);
    EXPECT_EQ(liberacao[1].toDouble(), 4500);
    EXPECT_EQ(liberacao[2].toString(), "NF-123");
    EXPECT_EQ(liberacao[3].toString(), "GERENTE");
    EXPECT_EQ(LiberacaoVencimentoPagar("NF-123", "ESTAGIARIO", 1, 4500, QDate(2024, 6, 10)), 0);

    EXPECT_EQ(FormataNumeroTituloReceber("8812", "/", "N/P", 2, 3), "8812/3");
    ASSERT_EQ(formato.size(), 5);
    EXPECT_EQ(formato[0].toDouble(), 2);
    EXPECT_EQ(formato[4].toString(), "N/P");
}

// Adds a procedure that records its calls and two APIs, the first with an address and the second
// without. The tests add the resources themselves through recurso().
class IntegrationHook : public korva::test::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        db::RoutineRegistry::instance().add(dbroutines::procedure(
            "KORVA_MAT.PKG_PROTHEUS_TESTE.ENVIA", {"P_CHAVE", "P_OPERACAO", "P_COMPLEMENTO"}, [this](db::RoutineCall& c) {
                // The third argument is recorded only when it was passed, so the length of the
                // entry tells a call with two arguments from one with three.
                chamadas << QStringList{c.text(0), c.text(1)} + (c.count() > 2 ? QStringList{c.text(2)} : QStringList{});
                // Raised after the call has been recorded, so a failing call still counts in
                // chamadas.
                if (c.text(0) == "FALHA") db::raiseApplicationError(20005, "Produto sem grupo no ERP.");
            }));
        sessao().execute("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) "
                         "VALUES (1, 'Protheus Matriz', 'http://127.0.0.1:1/')");
        sessao().execute("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) "
                         "VALUES (2, 'ArdenoWebhooks', NULL)");
    }
    // All values are bound, so a procedure name with quotes, semicolons or spaces is stored
    // exactly as the test wrote it.
    void recurso(int id, const QString& nome, const QString& procedimento, int api = 1) {
        sessao().execute("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                         "NOME_RECURSO, STORED_PROCEDURE) VALUES (:I, :A, :N, :P)",
                         {{"I", id}, {"A", api}, {"N", nome}, {"P", procedimento}});
    }
    QList<QStringList> chamadas;
};

TEST_F(IntegrationHook, ConfigurationChecks) {
    // One API with an address is enough, even though the second has none.
    EXPECT_TRUE(IntegracaoExternaAtiva());
    recurso(1, "Reclassificacao", "KORVA_MAT.PKG_PROTHEUS_TESTE.ENVIA", 2);
    recurso(2, "ACERTOPECUARISTA", "KORVA_MAT.PKG_PROTHEUS_TESTE.ENVIA", 1);
    // Case does not matter, and "protheus" is enough to find the API registered as "Protheus
    // Matriz".
    EXPECT_TRUE(RecursoIntegracaoHabilitado("protheus", "acertopecuarista"));
    EXPECT_FALSE(RecursoIntegracaoHabilitado("ArdenoWebhooks", "Reclassificacao"));  // API without address
    // This resource was registered under API 2, so asking for it under the other API finds
    // nothing.
    EXPECT_FALSE(RecursoIntegracaoHabilitado("Protheus", "Reclassificacao"));
    // This was the only address left, so the integration as a whole now counts as inactive.
    sessao().execute("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = NULL WHERE ID_INTEGRACAO_API = 1");
    EXPECT_FALSE(IntegracaoExternaAtiva());
}

TEST_F(IntegrationHook, RunsTheConfiguredProcedureWithBoundArguments) {
    recurso(1, "RECLASSIFICACAO", "KORVA_MAT.PKG_PROTHEUS_TESTE.ENVIA");
    // Lower case and the spaces around the name must not keep the procedure from being found.
    recurso(2, "ACERTOPECUARISTA", " korva_mat.pkg_protheus_teste.envia ");
    // The complement is full of quotes and SQL on purpose. Bound as a parameter, it reaches the
    // procedure as plain text, character for character.
    EXPECT_TRUE(ExecutaRecursoIntegracao(riRECLASSIFICACAO, "L-77", 1, "D'Ávila'); DELETE KORVA_FIS.EMPRESA; --"));
    // This resource's procedure is called with two arguments, so the complement given here is
    // dropped.
    EXPECT_TRUE(ExecutaRecursoIntegracao(riACERTOPECUARISTA, "4410", 2, "ignorado"));
    // Operation 1 arrives as U and 2 as D; a number without a letter, such as 9, arrives as an
    // empty text and does not stop the call.
    EXPECT_TRUE(ExecutaRecursoIntegracao(riACERTOPECUARISTA, "4411", 9, {}));
    ASSERT_EQ(chamadas.size(), 3);
    EXPECT_EQ(chamadas[0], (QStringList{"L-77", "U", "D'Ávila'); DELETE KORVA_FIS.EMPRESA; --"}));
    EXPECT_EQ(chamadas[1], (QStringList{"4410", "D"}));
    EXPECT_EQ(chamadas[2], (QStringList{"4411", ""}));
    // The table still has its rows, so the DELETE inside the complement was never run as a
    // statement.
    EXPECT_GT(contagem("KORVA_FIS.EMPRESA"), 0);
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

TEST_F(IntegrationHook, RefusesMissingResourcesAndUnusableProcedureNames) {
    struct Caso {
        TRecursoIntegracaoProtheus recurso;
        const char* procedimento;  // nullptr: no resource row
        const char* aviso;
    };
    // The refusals are, in order: no resource row, SQL behind the name, a well-formed name that
    // the database does not have, a name of four parts, and an empty name.
    const Caso casos[] = {
        {riPRODUTO, nullptr, "Recurso (PRODUTO) não lozalizado no Console de Integração. Por favor verifique."},
        {riGRUPO, "KORVA_MAT.PKG_PROTHEUS_TESTE.ENVIA(:X); DELETE KORVA_FIS.EMPRESA; --",
         "Procedimento (KORVA_MAT.PKG_PROTHEUS_TESTE.ENVIA(:X); DELETE KORVA_FIS.EMPRESA; --) do recurso (GRUPO) "
         "inválido no Console de Integração. Por favor verifique."},
        {riFAMILIA, "KORVA_MAT.PKG_NAO_EXISTE.ENVIA",
         "Procedimento (KORVA_MAT.PKG_NAO_EXISTE.ENVIA) do recurso (FAMILIA) inválido no Console de Integração. "
         "Por favor verifique."},
        {riABATE, "A.B.C.D", "Procedimento (A.B.C.D) do recurso (ABATE) inválido no Console de Integração. Por favor verifique."},
        {riDESOSSA, "", "Procedimento () do recurso (DESOSSA) inválido no Console de Integração. Por favor verifique."},
    };
    int id = 10;
    for (const Caso& c : casos) {
        // The row is stored under the name the routine itself derives from the enumerator, so a
        // refusal here comes from the procedure and not from a lookup that failed.
        if (c.procedimento) recurso(++id, NomeRecursoIntegracao(c.recurso), c.procedimento);
        // Any text is accepted at this point because the whole message is compared below.
        prompts->answer(ui::mrOk);
        EXPECT_FALSE(ExecutaRecursoIntegracao(c.recurso, "1", 0, {}));
        EXPECT_EQ(prompts->prompts().last().text, QString::fromUtf8(c.aviso));
        EXPECT_EQ(prompts->prompts().last().kind, ui::MessageKind::Information);
    }
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_GT(contagem("KORVA_FIS.EMPRESA"), 0);
}

TEST_F(IntegrationHook, AnErrorOfTheProcedureIsShownAndGivesFalse) {
    recurso(1, "ABATE", "KORVA_MAT.PKG_PROTHEUS_TESTE.ENVIA");
    prompts->answer(ui::mrOk, "Produto sem grupo no ERP.");
    // The database error does not reach the caller as an exception: its text is shown to the user
    // and the result is false.
    EXPECT_FALSE(ExecutaRecursoIntegracao(riABATE, "FALHA", 0, {}));
    // One entry means the procedure was reached and not tried again after its error.
    EXPECT_EQ(chamadas.size(), 1);
    EXPECT_EQ(NomeRecursoIntegracao(riACERTOPECUARISTA), "ACERTOPECUARISTA");
    EXPECT_EQ(NomeRecursoIntegracao(riRECEPCAOPRODUTO), "RECEPCAOPRODUTO");
}

}  // namespace
