// The title editor driven as a user drives it: approval sent and returned, the locks by origin and load, the
// hidden tabs; the instructions tab (deletable and refused instructions, a due-date instruction shown at once
// with the title unposted); the comments and the collection situation; the write-off history; installments.
#include "finance/receivables/acompanhamento_titulo_receber.h"
#include "finance/receivables/gerar_parcelas_contas_receber.h"
#include "finance/receivables/titulo_receber_novo_detalhe_instrucao.h"
#include "framework/korva_forms.h"
#include "platform/db/data_source.h"
#include "platform/db/format.h"
#include <QRadioButton>

#include "platform/ui/grids.h"
#include "platform/ui/menu.h"
#include "tests/finance/receivables/titulo_receber_fixture.h"
#include "tests/support/user_hands.h"

namespace receber_test {

namespace {
// Runs the editor on the list's current title and hands it to `passo`, then leaves it.
template <class F>
void noEditor(TF_Titulo_Receber_Novo& l, F passo) {
    // The driver is set up before the press because B_Altera opens the editor modally: the handler
    // runs inside hands::press, and `passo` has finished when noEditor returns. Callers can
    // therefore pass lambdas that capture their locals by reference and check the results right
    // after the call.
    ui::ModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        passo(static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f));
        // The editor is left with mrCancel, so what a test later finds in the database was written
        // from within `passo`, by a button such as B_EnviarAprovacao or B_Grava or by direct SQL,
        // and not by the closing of the form.
        return int(ui::mrCancel);
    });
    hands::press(l.B_Altera);
}
// Generates installments from the editor of the list's current title: `prepara` fills the dialog and gives
// the message the generation ends with; the question is answered Yes. Gives the key of the title the editor
// shows afterwards (0 when it shows none).
template <class F>
int geraParcelas(TF_Titulo_Receber_Novo& l, ui::ScriptedPrompter& prompts, F prepara) {
    // -1 remains if the editor's handler does not run, which keeps that case apart from 0 (the
    // editor shows no title) and from a real key.
    int mostrado = -1;
    ui::ModalDriver driver;
    driver.on("F_GerarParcelasContasReceber", [&](ui::Form& f) {
        auto& g = static_cast<TF_GerarParcelasContasReceber&>(f);
        // `prepara` has to run before the answers are queued, since it types the dialog's fields
        // and its result is the text of the last message. Both answers must be in place before
        // B_OK is pressed, because the question and the closing message appear while the press is
        // still running.
        const QString fim = prepara(g);
        prompts.answer(ui::mrYes, "Confirma a criação das parcelas?");
        prompts.answer(ui::mrOk, fim);
        hands::press(g.B_OK);
        return int(ui::mrCancel);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        // Installments of a stored title: the editor offers its button on a new title only (the stand-alone
        // note test presses it there); the routine is run directly.
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        d.b_parcelaClick();
        // The click opens the installments dialog, whose handler above runs nested in it. By the
        // time it returns the generation is over, so MainTable is read in its final position: on
        // the last installment after a success, or still on the source title after a refusal.
        mostrado = d.MainTable->isEmpty() ? 0 : int(d.MainTable->fieldByName("CHAVE").asInteger());
        return int(ui::mrCancel);
    });
    hands::press(l.B_Altera);
    return mostrado;
}
// A disabled widget is not editable, and neither is an enabled line edit that is read-only. For a
// widget that is not a QLineEdit the cast gives null and the enabled flag alone decides. Both
// kinds of lock thus count as locked, whichever one the editor uses.
bool editavel(QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    return w->isEnabled() && (!e || !e->isReadOnly());
}
}  // namespace

TEST_F(Receber, ApprovalIsSentAndReturnedAndRefusedWhenSettledOrPending) {
    TF_Titulo_Receber_Novo& l = lista(7001);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.B_EnviarAprovacao->isVisible());
        EXPECT_EQ(d.B_EnviarAprovacao->caption(), "Enviar Aprovação");
        // Answers are queued ahead of the action that raises the prompt, in the order the prompts
        // appear. Each pairs the button to return with the text expected, so the wording of the
        // question is checked along with its effect.
        prompts->answer(ui::mrYes, "Deseja Enviar para Aprovação o Título à Receber?");
        hands::press(d.B_EnviarAprovacao);
        // The button's caption tells which way the next press goes: "Enviar Aprovação" while the
        // title is in preparation, "Retornar Edição" once it has been sent. The same control is
        // pressed for both directions throughout this test.
        EXPECT_EQ(d.B_EnviarAprovacao->caption(), "Retornar Edição");
        EXPECT_EQ(d.MainTable->fieldByName("DESCRICAO_SITUACAO_APROVACAO").asString(), "Aguardando Aprovação");
        EXPECT_FALSE(editavel(d.DBE_Valor));
        // Pending approval: no change of state from here.
        prompts->answer(ui::mrOk, "Existem Solicitações Pendentes de Aprovação");
        hands::press(d.B_EnviarAprovacao);
    });
    // The state is read after the editor was left with mrCancel, so sending writes it without
    // B_Grava. The column moves from 'N' (waiting) to 'A' (approved, set by SQL below) to 'P'
    // (back in preparation).
    EXPECT_EQ(valor("SELECT SITUACAO_APROVACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001").toString(), "N");
    // Sending also stores a report in the title's attachment row. "%PDF" is the signature a PDF
    // file begins with, so this checks that a real document was written and not just a non-empty
    // value.
    EXPECT_TRUE(valor("SELECT RELATORIO_APROVACAO FROM KORVA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 7001")
                    .toByteArray().startsWith("%PDF"));
    // Approved outside the module: the double question, and back to preparation with the fields free.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_RECEBER = 7001");
    // The list is asked for the title again after the direct UPDATE, before the editor is
    // reopened. The result is dropped and `l` used on, which relies on lista() handing out the
    // same list object on every call in a test.
    lista(7001);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        prompts->answer(ui::mrYes, "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?");
        hands::press(d.B_EnviarAprovacao);
        EXPECT_EQ(d.B_EnviarAprovacao->caption(), "Enviar Aprovação");
        EXPECT_TRUE(editavel(d.DBE_Valor));
    });
    EXPECT_EQ(valor("SELECT SITUACAO_APROVACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001").toString(), "P");
    // A settled title refuses even when approved.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A', DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = 7001");
    lista(7001);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // The title is both approved and settled here, and only the settlement refusal is queued.
        // The settlement check must therefore come before the question about removing the
        // approval; in the reverse order the prompt would not match.
        prompts->answer(ui::mrOk, "Operação não permitida! O Título já foi baixado.");
        hands::press(d.B_EnviarAprovacao);
    });
    // `erros` collects the error messages raised while the forms were driven, including those from
    // inside the modal handlers. Checking it last makes the test fail on an error that no other
    // expectation noticed, and the joined text says which one it was.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// While the sales-return wizard drives the title (it saves the title itself), sending it for approval keeps
// what was typed and shows the new state beside it; an invoiced title shows its note's document number from
// the start.
TEST_F(Receber, ApprovalKeepsTheWizardsUnsavedChangesAndTheInvoicedTitleShowsItsDocument) {
    // The hook is a replaceable function at namespace level, so this lambda stays in force for
    // whatever opens the editor next. It is put back to false further down, before the invoiced
    // title is opened, because that part needs the editor in its ordinary mode.
    vendas::tituloDevolucao = [] { return true; };
    TF_Titulo_Receber_Novo& l = lista(7001);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(d.lblDocumentoOrigem->isVisible());
        // The value is typed but not saved, leaving MainTable in Edit. Sending for approval must
        // then bring in the new approval state without re-reading the whole row over the typed
        // 961.
        EXPECT_TRUE(hands::type(d.DBE_Valor, "961"));
        prompts->answer(ui::mrYes, "Deseja Enviar para Aprovação o Título à Receber?");
        EXPECT_TRUE(hands::press(d.B_EnviarAprovacao));
        EXPECT_EQ(d.B_EnviarAprovacao->caption(), "Retornar Edição");
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR").asFloat(), 961);
        EXPECT_EQ(d.MainTable->fieldByName("DESCRICAO_SITUACAO_APROVACAO").asString(), "Aguardando Aprovação");
        // The record must still be in Edit after the approval: 961 exists only in the dataset at
        // this point, and the wizard is the one that saves it. The stored row, checked below,
        // already has the new approval state.
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
    });
    EXPECT_EQ(valor("SELECT SITUACAO_APROVACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001").toString(), "N");
    vendas::tituloDevolucao = [] { return false; };
    // MAX brings the view down to one number even if the title has several related rows. The
    // number is read from the database and not written into the test, so it follows the fixture's
    // data.
    const QString documento =
        valor("SELECT MAX(NUMERO_DOCUMENTO) FROM KORVA_FIN.V_RELACIONAMENTO_TITULO_RECEB WHERE SEQUENCIAL_TITULO_RECEBER = 5001").toString();
    // An empty number would reduce the expected caption to the bare prefix "Documento Origem " and
    // let a label without a document pass, so the test stops here in that case.
    ASSERT_FALSE(documento.isEmpty());
    lista(5001);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.lblDocumentoOrigem->isVisible());
        EXPECT_EQ(d.lblDocumentoOrigem->caption(), "Documento Origem " + documento);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The observations typed beside a title are stored by the title's save: a save the database refuses stores none
// of them and keeps them in the grid as typed; the next save stores them once.
TEST_F(Receber, ARefusedTitleSaveLeavesItsObservationsAsTheyWere) {
    // The string holds the table together with its WHERE clause, so it can follow any "SELECT ...
    // FROM " and still be narrowed with a further AND, as the last count does.
    const QString observacoes = "KORVA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 7003";
    // Counting first keeps the later checks relative: they ask for the same number after the
    // refused save and for one more row in the grid, whatever the fixture already holds for this
    // title.
    const int antes = valor("SELECT COUNT(*) FROM " + observacoes).toInt();
    exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 5");  // a cooperative keeps observation lines
    // The trigger fires only for an update that sets exactly the text typed below, so other
    // updates of the table go through. RAISE(ABORT) undoes the statement and reports an error, and
    // this goes on until the trigger is dropped inside the editor.
    exec("CREATE TRIGGER RECUSA_TITULO BEFORE UPDATE ON KORVA_FIN.TITULO_RECEBER WHEN NEW.OBSERVACAO = 'cobrar na entrega'\n"
         "BEGIN SELECT RAISE(ABORT, 'título recusado'); END");
    TF_Titulo_Receber_Novo& l = lista(7003);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // A failed ASSERT returns from this lambda alone: the editor is then closed and the checks
        // after noEditor still run. ASSERT compiles here because the lambda returns void; the
        // handlers passed straight to a driver return int and therefore use EXPECT.
        ASSERT_TRUE(korva::test::type(d, "DBM_Observacao", "cobrar na entrega"));
        ASSERT_TRUE(korva::test::pickTab(d, "TabObservacoes"));
        ASSERT_TRUE(korva::test::press(d, "b_add_obs"));
        // The grid's cells, as typed in the line.
        db::Query& o = *d.Q_Observacao;
        o.fieldByName("DIA").setValue("10");
        o.fieldByName("N_NOTA").setValue("4410");
        o.fieldByName("VALOR").setValue("250,00");
        ASSERT_TRUE(korva::test::press(d, "B_Grava"));
        // Exactly one error is required before erros[0] is read, which would be out of range on an
        // empty list. Once examined, the list is cleared so that the final check on `erros` speaks
        // only of what happens after the refusal.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains("título recusado")) << erros[0].toStdString();
        erros.clear();
        EXPECT_EQ(valor("SELECT COUNT(*) FROM " + observacoes).toInt(), antes) << "no observation stored without its title";
        // The grid's dataset must hold one line more than the table: the typed observation is
        // still pending in memory although none was stored. Had the refused save dropped it or
        // marked it as stored, the second save would have nothing to write.
        ASSERT_EQ(o.recordCount(), antes + 1);
        // locate also moves the cursor to the typed line, so the note number read next belongs to
        // that line and not to one the fixture may have supplied.
        EXPECT_TRUE(o.locate("DIA", "10"));
        EXPECT_EQ(o.fieldByName("N_NOTA").asString(), "4410");
        // Once the title is accepted, the same save stores the observation once.
        exec("DROP TRIGGER RECUSA_TITULO");
        korva::test::press(d, "B_Grava");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    // DIA and N_NOTA of the grid are stored as OBSERVACAO1 and OBSERVACAO2. A count of exactly 1
    // rules out both a lost line and one written twice, by the refused save and again by the
    // accepted one.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM " + observacoes + " AND OBSERVACAO1 = '10' AND OBSERVACAO2 = '4410'").toInt(), 1);
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7003").toString(),
              "cobrar na entrega");
}

TEST_F(Receber, LocksFollowOriginLoadAndTheDetailWindowAndTabsHide) {
    // An invoiced title opened from the list keeps its value; from the outgoing-note detail it is editable.
    TF_Titulo_Receber_Novo& l = lista(5001);
    // This opening is the base case for the tabs: no cooperative code, no bordero and no
    // profit-and-loss control are set up by the test, and the three tabs that depend on them are
    // hidden. The title opened next with the first two in place shows its observations and
    // negotiation tabs.
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(editavel(d.DBE_Valor));
        EXPECT_FALSE(editavel(d.DBE_Cliente));
        EXPECT_FALSE(d.TabObservacoes->tabVisible());
        EXPECT_FALSE(d.TabNegociacao->tabVisible());
        EXPECT_FALSE(d.TabLucrosPerdas->tabVisible());
        EXPECT_FALSE(d.B_EnviarAprovacao->isVisible());
    });
    // The hook stands for the outgoing-note detail being open. The same title is opened again
    // without touching its row, so the value field is unlocked by this hook alone. It is set back
    // at once, since the titles that follow are opened as from the list.
    vendas::faturamentoNotaSaidaExiste = [] { return true; };
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) { EXPECT_TRUE(editavel(d.DBE_Valor)); });
    vendas::faturamentoNotaSaidaExiste = [] { return false; };
    // A forecast: client locked, value free; a title of a load locks its parties and companies.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ORIGEM = 'P', MANUAL = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 7003");
    exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 5");
    // The description is fixed here because the bordero's query shows the portfolio as its number
    // and name joined, "2 Descontada", and the check below compares the whole text.
    exec("UPDATE KORVA_FIN.CARTEIRA SET DESCRICAO = 'Descontada' WHERE ID_CARTEIRA = 2");
    exec("INSERT INTO KORVA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_BANCO, DATA, ID_CARTEIRA, ID_PRODUTO_FINANCEIRO)\n"
         " VALUES (40, 237, TRUNC(SYSDATE), 2, 2)");
    // Linking the title to bordero 40 is what makes the negotiation tab visible. That bordero
    // names bank, portfolio and financial product but gives no figures, which is enough for the
    // bank option to be the one selected.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 40 WHERE SEQUENCIAL_TITULO_RECEBER = 7003");
    lista(7003);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(editavel(d.DBE_Cliente));
        EXPECT_TRUE(editavel(d.DBE_Valor));
        EXPECT_TRUE(d.TabObservacoes->tabVisible());
        EXPECT_TRUE(d.TabNegociacao->tabVisible());
        EXPECT_TRUE(d.rbBanco->isChecked());
        EXPECT_FALSE(d.rbFactoring->isChecked());
        // The title sits in the bordero's portfolio, negotiated under the bank's financial product.
        EXPECT_EQ(d.Q_Bordero->fieldByName("CARTEIRA").asString(), "2 Descontada");
        EXPECT_EQ(d.Q_Bordero->fieldByName("PRODUTO_FINANCEIRO").asString(), "2 - Cobrança Registrada");
    });
    // A load number on the title is enough to lock its parties. Title 7002 is otherwise left as
    // the fixture made it, so the locks checked next are not caused by the forecast or bordero set
    // up for 7003.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ROMANEIO = 12 WHERE SEQUENCIAL_TITULO_RECEBER = 7002");
    lista(7002);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(d.MovrenDBRadioGroup1->isEnabled());
        EXPECT_FALSE(editavel(d.DBE_Cliente));
        EXPECT_FALSE(editavel(d.DBE_Empresa));
        // Slip buttons: a species of another type than collection on a manual title disables them.
        hands::pickTab(d.TabBoleto);
        EXPECT_FALSE(d.btnVisualiza->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The bank account typed by its number: only the title's bank's accounts with that number count, also on a
// title whose local company was emptied; the account look-up closed without a choice keeps the account, and
// the title saves with it.
TEST_F(Receber, TheAccountNumberFindsTheBanksAccountAndACancelledLookupKeepsIt) {
    // The driver is used directly and not through noEditor, because this test also answers the
    // look-up form and leaves the editor with mrOk after a real save.
    TF_Titulo_Receber_Novo& l = lista(7001);
    ui::ModalDriver driver;
    int pesquisas = 0;
    driver.on("F_PesquisaGlobal", [&](ui::Form&) {
        // The counter separates the two ways to reach an account. It must be 0 after the number is
        // typed, meaning the number was resolved without a dialog, and 1 after b_conta is pressed.
        ++pesquisas;
        return int(ui::mrCancel);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query& m = *d.MainTable;
        // Emptying the local company first makes sure that the search by number does not depend on
        // it. The field must become null, not zero, before the number is typed.
        EXPECT_TRUE(hands::type(d.DBE_Local, ""));
        EXPECT_TRUE(m.fieldByName("CODIGO_EMPRESA_LOCAL").isNull());
        EXPECT_TRUE(hands::type(d.DBE_NumeroConta, "0107101"));
        EXPECT_EQ(m.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 71);
        EXPECT_EQ(pesquisas, 0);
        EXPECT_TRUE(hands::press(d.b_conta));
        EXPECT_EQ(pesquisas, 1);
        // The look-up was closed with mrCancel. Both the key and the displayed number are checked,
        // since losing either would leave the title with an account that does not match what the
        // user sees.
        EXPECT_EQ(m.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 71);
        EXPECT_EQ(m.fieldByName("NUMERO_CONTA").asString(), "0107101");
        // The local company back, as a user types it before saving.
        EXPECT_TRUE(hands::type(d.DBE_Local, "1"));
        EXPECT_TRUE(hands::press(d.B_Grava));
        return int(ui::mrOk);
    });
    ASSERT_TRUE(hands::press(l.B_Altera));
    // The expectations above live inside the handler and would prove nothing if the editor had not
    // opened. One run is therefore required, and the empty prompt list shows that the save went
    // through without a question or a refusal.
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Novo_Detalhe"), 1);
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join(" | ").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(valor("SELECT SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001").toInt(), 71);
}

// With the unified chart: F3 in the cost object opens its look-up; an account without a chart row allows no
// cost object, so the one typed is cleared and the field locked even though the account itself is refused.
TEST_F(Receber, AnAccountWithoutAChartRowClearsAndLocksTheCostObject) {
    exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    exec("UPDATE KORVA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1");
    // Chart row 90 carries account number '602', requires a cost centre and permits cost objects 7
    // and 8. This test adds no row for '601', the account typed later, so that number has no list
    // of permitted objects.
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) VALUES (90, 1, '602', 1)");
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (7, 'Desossa', 1)");
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (8, 'Expedição', 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (90, 7)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (90, 8)");
    // The title starts with a permitted cost object already filled in. Without it, the later check
    // that the field is null would hold even if nothing had cleared it.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_OBJETO_CUSTO = 7 WHERE SEQUENCIAL_TITULO_RECEBER = 7001");
    TF_Titulo_Receber_Novo& l = lista(7001);
    ui::ModalDriver driver;
    int pesquisas = 0;
    driver.on("F_PesquisaGlobal5", [&](ui::Form&) {
        ++pesquisas;
        return int(ui::mrCancel);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) -> int {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query& m = *d.MainTable;
        // The field has to start editable, so that the lock found at the end is known to come from
        // the account typed in between.
        EXPECT_TRUE(editavel(d.DBE_ObjetoCusto));
        EXPECT_TRUE(hands::pressKey(d.DBE_ObjetoCusto, "F3"));
        EXPECT_EQ(pesquisas, 1);
        // The F3 look-up opened once and was cancelled, so object 7 must still be there. This also
        // fixes the starting point for the clearing checked next.
        EXPECT_EQ(m.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 7);
        prompts->answer(ui::mrOk, "Conta Contábil Desativada!!");
        // type() returns false because the entry is refused with the message queued above. The
        // cost object is cleared and locked all the same: those effects happen on the way and are
        // not undone when the account is rejected.
        EXPECT_FALSE(hands::type(d.DBE_Empenho, "601"));
        EXPECT_TRUE(m.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
        EXPECT_FALSE(editavel(d.DBE_ObjetoCusto));
        EXPECT_FALSE(d.b_objeto_custo->isEnabled());
        // Cancelling the edit drops the cleared field and the refused account before the form
        // closes. No answer is queued here for the "Dados alterados" question that a title left in
        // edit raises in the profit-and-loss test.
        m.cancel();
        return int(ui::mrCancel);
    });
    ASSERT_TRUE(hands::press(l.B_Altera));
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Novo_Detalhe"), 1);
}

// The approval process outside the module sights and approves an instruction: the tab shows who did each last
// and when.
TEST_F(Receber, TheInstructionsTabShowsWhoSightedAndApprovedEachInstructionLast) {
    // Two instructions are put on the same title and the three approval rows below all go to 880.
    // Instruction 881 shows that the names of one instruction do not spill over to its neighbour.
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, ID_INSTRUCAO_COBRANCA,\n"
         " SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, DATA, DATA_CRIACAO) VALUES (880, 91, 91, 7001, '.', TRUNC(SYSDATE), SYSDATE)");
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, ID_INSTRUCAO_COBRANCA,\n"
         " SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, DATA, DATA_CRIACAO) VALUES (881, 91, 91, 7001, '.', TRUNC(SYSDATE), SYSDATE)");
    // Type 'V' is a sighting and 'A' an approval. There are two sightings, ANA on 02/12 and BRUNO
    // on 03/12, so the tab must show BRUNO; CARLA's approval is later still but belongs to the
    // other pair of columns.
    const struct {
        int id;
        const char* tipo;
        const char* usuario;
        const char* quando;
    } aprovacoes[] = {{1, "V", "ANA", "02/12/2026 09:15:00"},
                      {2, "V", "BRUNO", "03/12/2026 14:30:05"},
                      {3, "A", "CARLA", "04/12/2026 08:00:00"}};
    for (const auto& a : aprovacoes)
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, TIPO, USUARIO, DATA, SEQUENCIAL_INSTRUCAO_RECEBER)\n"
             " VALUES (:I, :T, :U, TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'), 880)",
             {{"I", a.id}, {"T", a.tipo}, {"U", a.usuario}, {"D", a.quando}});
    TF_Titulo_Receber_Novo& l = lista(7001);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ASSERT_TRUE(hands::pickTab(d.TabInstrucoes));
        ui::DBGrid& g = *d.DBGrid2;
        // Instruction 880 has three approval rows and 881 has none, yet the grid must have two
        // rows. A plain join to the approvals would give four, 880 three times and 881 once. The
        // count also guards the reads of rows 0 and 1.
        ASSERT_EQ(g.queryModel()->rowCount(), 2);
        const struct {
            const char* campo;
            const char* primeira;
        } colunas[] = {{"USUARIO_VISTO", "BRUNO"}, {"DATA_VISTO", "03/12/2026 14:30:05"},
                       {"USUARIO_APROVACAO", "CARLA"}, {"DATA_APROVACAO", "04/12/2026 08:00:00"}};
        for (const auto& k : colunas) {
            EXPECT_EQ(g.rowText(0, k.campo), k.primeira) << k.campo;
            EXPECT_EQ(g.rowText(1, k.campo), "") << k.campo;  // the other instruction has none
            EXPECT_GE(g.columnOfField(k.campo), 0) << k.campo;
        }
    });
}

// The negotiation tab shows the bordero's header, factoring and bank blocks with their values; the conversion
// tab the titles converted into this one and the titles that conversion made, each with its sum; the
// credit-bureau tab the notice's titles and its slip, whose preview is offered only to a title with a notice.
TEST_F(Receber, TheNegotiationConversionAndCreditBureauTabsShowTheirData) {
    exec("UPDATE KORVA_FIN.CARTEIRA SET DESCRICAO = 'Descontada' WHERE ID_CARTEIRA = 2");
    // The amounts have one decimal or none, so the captions checked later show the formatting too:
    // 1234.5 must appear as "1.234,50" and 20 as "20,00". TAXA 1.5 is expected under the factoring
    // rate, while the bank rate reads "0,00".
    exec("INSERT INTO KORVA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_BANCO, DATA, ID_CARTEIRA, TAXA, CUSTO_REGISTRO, VALOR_BRUTO,\n"
         " VALOR_JUROS, VALOR_TARIFA, RECOMPRA, OUTRAS_TAXAS, VALOR_LIQUIDO)\n"
         " VALUES (41, 237, TO_DATE('20/11/2026', 'DD/MM/YYYY'), 2, 1.5, 12.3, 1234.5, 20, 3.5, 0, 1, 1210)");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 41 WHERE SEQUENCIAL_TITULO_RECEBER = 7003");
    // 7002 and 7004 were converted into 7003.
    exec("INSERT INTO KORVA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA) VALUES (60, TRUNC(SYSDATE))");
    // A conversion is one header with item rows of two kinds: the titles that went in are named in
    // SEQUENCIAL_TITULO_ORIGEM, the title that came out in SEQUENCIAL_TITULO_DESTINO. The shared
    // number 60 is what ties 7002 and 7004 to 7003.
    for (int origem : {7002, 7004})
        exec("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM) VALUES (60, :T)",
             {{"T", origem}});
    exec("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_DESTINO)\n"
         " VALUES (60, 7003, 7003)");
    // A notice of the credit bureau lists 7003.
    exec("INSERT INTO KORVA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, NUMERO_REMESSA) VALUES (9902, 78)");
    exec("INSERT INTO KORVA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO, VALOR_BOLETO)\n"
         " VALUES (9902, 9902, 'B', 2345.6)");
    exec("INSERT INTO KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (9902, 7003)");
    // Expected sums are computed from the fixture's own values and formatted with thousands
    // separators and two decimals, as the grids show them. Changing the value of a fixture title
    // does not break these checks.
    const auto dinheiro = [this](const char* sql) { return db::formatFloat(",0.00", valor(sql).toDouble()); };
    const QString origens = dinheiro("SELECT SUM(VALOR) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (7002, 7004)");
    const QString destino = dinheiro("SELECT VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7003");
    TF_Titulo_Receber_Novo& l = lista(7003);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ASSERT_TRUE(hands::pickTab(d, "TabNegociacao"));
        EXPECT_TRUE(d.rbBanco->isChecked());
        const struct {
            ui::DBText* campo;
            const char* texto;
        } negociacao[] = {{d.DBT_Bordero, "41"},           {d.DBT_DataBordero, "20/11/2026"},
                          {d.DBT_Carteira, "2 Descontada"}, {d.DBT_QtdTitulos, "1"},
                          {d.DBT_TaxaFactoring, "1,50"},    {d.DBT_CustoRegistro, "12,30"},
                          {d.DBT_ValorBruto, "1.234,50"},   {d.DBT_TaxaBanco, "0,00"},
                          {d.DBT_Juros, "20,00"},           {d.DBT_Tarifa, "3,50"},
                          {d.DBT_Recompra, "0,00"},         {d.DBT_OutrasTaxas, "1,00"},
                          {d.DBT_ValorLiquido, "1.210,00"}};
        // Each field is checked for visibility as well as text, since a caption can be right on a
        // label that is hidden. The object name in the message tells which of the fields failed.
        for (const auto& k : negociacao) {
            EXPECT_TRUE(k.campo->isVisible()) << k.campo->objectName().toStdString();
            EXPECT_EQ(k.campo->caption(), k.texto) << k.campo->objectName().toStdString();
        }
        EXPECT_TRUE(d.DBT_BancoBordero->caption().startsWith("237 ")) << d.DBT_BancoBordero->caption().toStdString();

        ASSERT_TRUE(hands::pickTab(d, "TabConversao"));
        ui::GridView& o = *d.gridOrigem;
        ASSERT_EQ(o.displayedRowCount(), 2);
        EXPECT_EQ(o.displayedText(0, "Chave"), "7002");
        EXPECT_EQ(o.displayedText(1, "Chave"), "7004");
        // The footer must equal the sum of 7002 and 7004 alone. Including the converted title 7003
        // in the origin grid would show up here as well as in the row count.
        EXPECT_EQ(o.footerText(o.columnOfField("VALOR")), origens);
        ui::GridView& t = *d.gridDestino;
        ASSERT_EQ(t.displayedRowCount(), 1);
        EXPECT_EQ(t.displayedText(0, "Chave"), "7003");
        EXPECT_EQ(t.displayedText(0, "Valor"), destino);
        EXPECT_EQ(t.footerText(t.columnOfField("VALOR")), destino);
        for (const char* c : {"Local", "Empresa", "Índice", "Espécie", "Número Título", "Vencimento"})
            EXPECT_GE(t.columnOfCaption(QString::fromUtf8(c)), 0) << c;

        ASSERT_TRUE(hands::pickTab(d, "TabSerasa"));
        EXPECT_TRUE(d.btnVisualizaBoletoSerasa->isEnabled());
        EXPECT_EQ(d.gridOrigemSerasa->displayedRowCount(), 1);
        EXPECT_EQ(d.gridOrigemSerasa->footerText(d.gridOrigemSerasa->columnOfField("VALOR")), destino);
        ui::DBGrid& b = *d.gridBoletoSerasa;
        EXPECT_EQ(b.rowText(0, "NUMERO_TITULO"), "M090/1");
        EXPECT_EQ(b.rowText(0, "CODIGO_EMPRESA"), "1");
        const int valorBoleto = b.columnOfField("VALOR_BOLETO");
        // The amount is read through the model's display role, which carries the text as the user
        // sees it: 2345.6 becomes "2.345,60".
        EXPECT_EQ(b.queryModel()->data(b.queryModel()->index(0, valorBoleto), Qt::DisplayRole).toString(), "2.345,60");
        EXPECT_FALSE(b.rowText(0, "DATA_EMISSAO").isEmpty());
        EXPECT_FALSE(b.rowText(0, "DATA_VENCIMENTO").isEmpty());
        EXPECT_EQ(b.queryModel()->columnCaption(b.columnOfField("NUMERO_TITULO_BANCO")), QString::fromUtf8("Número Título Banco"));
    });
    // A title without a notice: nothing to preview.
    lista(7001);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ASSERT_TRUE(hands::pickTab(d, "TabSerasa"));
        EXPECT_FALSE(d.btnVisualizaBoletoSerasa->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Receber, InstructionsTabAddsShowsAtOnceAndRefusesDeletions) {
    TF_Titulo_Receber_Novo& l = lista(7001);
    ui::ModalDriver driver;
    // A due-date instruction: the title shows the new date at once, and nothing of the title is pending.
    driver.on("F_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form& f) {
        auto& i = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
        EXPECT_FALSE(i.DBE_Data->isEnabled());
        hands::type(i.DBE_Codigo, "92");
        // The complement is typed as bare digits, day, month, year: 15032027 is 15/03/2027. Code
        // 92 is the instruction whose complement becomes the title's due date.
        hands::type(i.DBE_Complemento, "15032027");
        hands::press(i.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        hands::pickTab(d.TabInstrucoes);
        hands::press(d.b_add_instrucao);
        EXPECT_EQ(d.MainTable->fieldByName("DATA_VENCIMENTO").asDateTime().date(), QDate(2027, 3, 15));
        // The new date must be in the record without counting as a change to it. If it were
        // pending, leaving the editor would ask about altered data, or a save would write the date
        // a second time.
        EXPECT_FALSE(d.MainTable->updatesPending());
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 43").toInt(), 0);
        // An instruction already sent in a remittance cannot be deleted.
        exec("INSERT INTO KORVA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (1, 55, TRUNC(SYSDATE))");
        // The UPDATE has no WHERE clause because the instruction just added is the only row in the
        // table. The final count of 0 after a single deletion confirms this.
        exec("UPDATE KORVA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 1");
        // The remittance was set behind the editor's back, so the query is closed and reopened to
        // read it. The delete button and the menu item take their state from the row as read, and
        // would otherwise keep the old one.
        d.Q_Instrucao->close();
        d.Q_Instrucao->open();
        EXPECT_FALSE(d.b_del_instrucao->isEnabled());
        // The grid's menu follows its button: Ctrl+Del answers nothing and the item asks nothing.
        EXPECT_FALSE(d.Exclui1->isEnabled());
        EXPECT_FALSE(d.PopupMenuInstrucao->isShortCut(ui::textToShortCut("Ctrl+Del")));
        // No answer is queued for this key press, since neither the question nor a refusal may
        // appear. The instruction is still there afterwards, as the later deletion needs it.
        hands::pressKey(d.DBGrid2, "Ctrl+Del");
        exec("UPDATE KORVA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = NULL");
        d.Q_Instrucao->close();
        d.Q_Instrucao->open();
        EXPECT_TRUE(d.b_del_instrucao->isEnabled());
        EXPECT_TRUE(d.Exclui1->isEnabled());
        // A user without the right to delete is refused (reached through the menu's Ctrl+Del); with it, the
        // title takes its old date back.
        exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 0");
        prompts->answer(ui::mrOk, "Usuário não possui permissão para excluir a Instrução !");
        hands::pressKey(d.DBGrid2, "Ctrl+Del");
        // A key press that did nothing would also leave the instruction in place. Finding the
        // queue empty proves that the refusal was really shown, and that Ctrl+Del works again now
        // that the remittance is gone.
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1");
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        hands::press(d.b_del_instrucao);
        // The deletion puts back 30/01/2027, the due date before the instruction, in the open
        // editor. The query after the editor closes checks the same date in the stored row, where
        // mrCancel must not have lost it.
        EXPECT_EQ(d.MainTable->fieldByName("DATA_VENCIMENTO").asDateTime().date(), QDate(2027, 1, 30));
        return int(ui::mrCancel);
    });
    hands::press(l.B_Altera);
    EXPECT_EQ(data("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001"), QDate(2027, 1, 30));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO").toInt(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Receber, OfTwoUpdatingInstructionsOnlyTheNewerIsDeletedAndSpeciesChangesAreRefused) {
    // The creation dates decide which instruction is the newer: the discount of 10,00 is two days
    // old, the due-date change one day. Both altered the title, so they may only be taken back
    // from the newest to the oldest.
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, ID_INSTRUCAO_COBRANCA,\n"
         " SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, DATA_CRIACAO) VALUES (1, 93, 93, 7001, '10,00', SYSDATE - 2)");
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, ID_INSTRUCAO_COBRANCA,\n"
         " SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, DATA_CRIACAO) VALUES (2, 92, 92, 7001, '20/02/2027', SYSDATE - 1)");
    // The title already has the discount although only SQL has run and no form was open.
    // Instructions thus take effect on the title when they are inserted, not through code in the
    // editor.
    EXPECT_DOUBLE_EQ(valor("SELECT DESCONTO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001").toDouble(), 10);
    // Instruction 96 is made visible to receivable titles first, so that the refusal met in the
    // dialog is the one about the collection species.
    exec("UPDATE KORVA_FIN.INSTRUCAO_COBRANCA SET VISIVEL_TITULO_RECEBER = 1 WHERE ID_INSTRUCAO_COBRANCA = 96");
    TF_Titulo_Receber_Novo& l = lista(7001);
    ui::ModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form& f) {
        auto& i = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
        hands::type(i.DBE_Codigo, "96");
        prompts->answer(ui::mrOk, "Instrução que altera a espécie de cobrança");
        hands::press(i.B_Grava);
        // The refused save leaves the typed code unsaved in the dialog, so closing it asks about
        // altered data. The answer is queued before the return because the question comes only
        // once the handler has finished.
        prompts->answer(ui::mrNo, "Dados alterados");
        return int(ui::mrCancel);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        EXPECT_FALSE(d.DBE_Desconto->isEnabled());  // a discount instruction exists
        hands::pickTab(d.TabInstrucoes);
        hands::clickRow(d.DBGrid2, 0);
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        // For the older instruction two prompts follow one another: the confirmation is asked
        // first and the refusal comes after the Yes. The newer one in row 1 needs the confirmation
        // alone, which is the difference this test is about.
        prompts->answer(ui::mrOk, "Exclusão Não Permitida!");
        hands::press(d.b_del_instrucao);
        hands::clickRow(d.DBGrid2, 1);
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        hands::press(d.b_del_instrucao);
        // The press opens the instruction dialog, handled above, where code 96 is refused. It
        // therefore adds nothing, and the one instruction counted at the end is the discount that
        // could not be deleted.
        hands::press(d.b_add_instrucao);
        return int(ui::mrCancel);
    });
    hands::press(l.B_Altera);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO").toInt(), 1);
    EXPECT_EQ(data("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001"), QDate(2027, 1, 30));
}

TEST_F(Receber, CommentsMoveTheSituationAndAreKeptWhole) {
    TF_Titulo_Receber_Novo& l = lista(7002);
    const QString longo = QString("Cliente informou pagamento parcial. ").repeated(10);  // 360 characters
    ui::ModalDriver driver;
    driver.on("F_Acompanhamento_Titulo_Receber", [&](ui::Form& f) {
        auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
        EXPECT_FALSE(a.chkModificarSituacaoCobranca->isChecked());
        hands::type(a.DBRichEdit1, longo);
        // The box has to be ticked before a situation is chosen, because the list of situations is
        // disabled while it is off. It starts unticked, so a plain comment leaves the title's
        // situation alone.
        hands::tick(a.chkModificarSituacaoCobranca);
        hands::choose(a.dblcbSituacaoCobranca, "Promessa de pagamento");
        hands::press(a.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        EXPECT_EQ(d.lblSituacaoCobranca->caption(), "Em negociação");
        hands::pickTab(d.TabComentarios);
        hands::press(d.b_add_adiciona);
        EXPECT_EQ(d.lblSituacaoCobranca->caption(), "Promessa de pagamento");
        // The newest comment is deleted: the situation before it returns.
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        hands::clickRow(d.gridComentarios, 0);
        hands::press(d.b_exclui_comentario);
        // The title had a comment before this one, so deleting the newest brings the earlier
        // situation back and does not leave the label empty. The stored row agrees below:
        // situation 1 again, and one comment left.
        EXPECT_EQ(d.lblSituacaoCobranca->caption(), "Em negociação");
        return int(ui::mrCancel);
    });
    hands::press(l.B_Altera);
    EXPECT_EQ(valor("SELECT ID_SITUACAO_COBRANCA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7002").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER").toInt(), 1);
    // A comment longer than the grid shows is written whole.
    exec("UPDATE KORVA_FIN.COMENTARIO_TITULO_RECEBER SET COMENTARIO = :C", {{"C", longo}});
    // Registering the same form name again puts the new handler in place of the earlier one for
    // the next opening. The editor's handler is replaced in the same way before each press of
    // B_Altera in this test.
    driver.on("F_Acompanhamento_Titulo_Receber", [&](ui::Form& f) {
        auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
        // Only the next follow-up date is changed, typed as 01/02/2027, and the comment is left
        // untouched. The save must still write all 360 characters back, not the shortened text of
        // the grid that the dialog was opened from.
        hands::tick(a.cbProxAcompanhamento);
        hands::type(a.DBEDATA_PROX_OCORRENCIA, "01022027");
        hands::press(a.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        hands::pickTab(d.TabComentarios);
        hands::press(d.b_Mod_Comentario);
        return int(ui::mrCancel);
    });
    hands::press(l.B_Altera);
    EXPECT_EQ(valor("SELECT COMENTARIO FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER").toString(), longo);
    // Another user's comment cannot be changed, nor deleted with only own deletions allowed.
    exec("UPDATE KORVA_FIN.COMENTARIO_TITULO_RECEBER SET USUARIO = 'FISCAL'");
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        hands::pickTab(d.TabComentarios);
        // Each of the two refusals is a single message with no confirmation before it, so one
        // answer per press is enough. The comment is counted afterwards to show that neither press
        // removed it.
        prompts->answer(ui::mrOk, "Apenas o usuário de criação poderá altera-lo!");
        hands::press(d.b_Mod_Comentario);
        prompts->answer(ui::mrOk, "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\"");
        hands::press(d.b_exclui_comentario);
        return int(ui::mrCancel);
    });
    hands::press(l.B_Altera);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER").toInt(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Receber, WriteOffHistoryShowsADirectSettlementUntilAWriteOffExists) {
    TF_Titulo_Receber_Novo& l = lista(7003);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // Title 7003 is settled but has no write-off row, and the history still shows one line. It
        // stands for the settlement itself, marked "BAI" with the settled value of 300, and gives
        // way once real write-offs exist.
        ASSERT_EQ(d.Q_Baixa->recordCount(), 1);
        EXPECT_EQ(d.Q_Baixa->fieldByName("ESPECIE").asString(), "BAI");
        EXPECT_EQ(d.Q_Baixa->fieldByName("VALOR_LIQUIDO").asFloat(), 300);
        EXPECT_EQ(d.Q_Baixa->fieldByName("CIFRA").asString(), "R$");
        EXPECT_EQ(d.pnlMoedaNacional->width(), 608);
    });
    // An invoice write-off launched from payables, and another still waiting in the approval workflow.
    exec("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO,\n"
         " ORIGEM_LANCAMENTO) VALUES (7003, TRUNC(SYSDATE), 300, 300, 'LTP')");
    exec("INSERT INTO KORVA_GER.RECEBIMENTO_FATURA_WF (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO,\n"
         " SITUACAO) VALUES (7003, TRUNC(SYSDATE) + 1, 40, 40, 'P')");
    exec("INSERT INTO KORVA_GER.RECEBIMENTO_FATURA_WF (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO,\n"
         " SITUACAO) VALUES (7003, TRUNC(SYSDATE) + 1, 50, 50, 'A')");
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // Three rows were inserted and two are expected: the invoice write-off of 300 and the
        // workflow row of 40 in state 'P'. The workflow row of 50 in state 'A' is left out, and
        // the "BAI" line of the direct settlement is gone.
        ASSERT_EQ(d.Q_Baixa->recordCount(), 2);
        d.Q_Baixa->first();
        EXPECT_EQ(d.Q_Baixa->fieldByName("ESPECIE").asString(), "FAT");
        EXPECT_EQ(d.Q_Baixa->fieldByName("SITUACAO").asString(), "Aprovação");
        // The origin 'LTP' reads "Pagar". The workflow row that follows has no origin of its own
        // and reads "Receber". The lines come in date order, today's write-off before the one
        // waiting for tomorrow.
        EXPECT_EQ(d.Q_Baixa->fieldByName("DESCRICAO_ORIGEM_LANCAMENTO").asString(), "Pagar");
        d.Q_Baixa->next();
        EXPECT_EQ(d.Q_Baixa->fieldByName("VALOR_LIQUIDO").asFloat(), 40);
        EXPECT_EQ(d.Q_Baixa->fieldByName("SITUACAO").asString(), "Aguardando Aprovação");
        EXPECT_EQ(d.Q_Baixa->fieldByName("DESCRICAO_ORIGEM_LANCAMENTO").asString(), "Receber");
        d.Q_Baixa->first();
        // The amounts panel: the title's original value and what the write-offs liquidated in national currency.
        EXPECT_EQ(d.DBT_LiquidadoN->caption(), "300,00");
        EXPECT_EQ(d.DBT_Original->caption(),
                  d.MainTable->fieldByName("VALOR_CONVERTIDO").displayText());
        EXPECT_FALSE(d.DBT_Original->caption().isEmpty());
        EXPECT_TRUE(d.pnlMoedaEstrangeira->isHidden());
        EXPECT_TRUE(d.Q_HistCancelamentoBaixa->isEmpty());
    });
    // Cancelling the write-off removes its row and, its title following its write-off rows, reopens it; the
    // cancellation history keeps the row with who removed it.
    exec("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7003");
    exec("DELETE FROM KORVA_GER.RECEBIMENTO_FATURA_WF WHERE SEQUENCIAL_TITULO_RECEBER = 7003");
    EXPECT_TRUE(valor("SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7003").isNull());
    lista(7003);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.Q_Baixa->isEmpty());
        // Three rows were deleted, yet the cancellation history has one line, for the 300. The
        // workflow rows of 40 and 50 were not write-offs that had taken effect, so removing them
        // leaves no entry.
        ASSERT_EQ(d.Q_HistCancelamentoBaixa->recordCount(), 1);
        EXPECT_EQ(d.Q_HistCancelamentoBaixa->fieldByName("VALOR").asFloat(), 300);
        EXPECT_FALSE(d.Q_HistCancelamentoBaixa->fieldByName("USUARIO").asString().isEmpty());
        EXPECT_FALSE(d.Q_HistCancelamentoBaixa->fieldByName("DATA_CANCELAMENTO").isNull());
    });
}

TEST_F(Receber, LiquidatedTotalsFollowTheReceiptCurrenciesAndTheExchangeMovements) {
    exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
    exec("UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA1 = 2, MOEDA_ESTRANGEIRA2 = NULL, CONTA_MOEDA_INTERNACIONAL = 1");
    // Index 2 is the dollar, the first foreign currency configured above. The title is thus in
    // dollars while its write-offs below are received in euros (3) and in the national currency
    // (1).
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 7003");
    // Counting international currencies: a write-off received in euros fills the first foreign row.
    exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO,\n"
         " MOEDA_RECEBIMENTO) VALUES (7003, TRUNC(SYSDATE), 100, 100, 3)");
    exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO,\n"
         " MOEDA_RECEBIMENTO) VALUES (7003, TRUNC(SYSDATE), 50, 50, 1)");
    TF_Titulo_Receber_Novo& l = lista(7003);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // With international counting on, the currency in the first foreign row is taken from the
        // receipts, here 3 for the euro, and not from MOEDA_ESTRANGEIRA1, which is 2. There is no
        // other foreign currency among the receipts, so the second stays null.
        EXPECT_EQ(d.Q_ConfigKorva->fieldByName("MOEDA_INTERNACIONAL1").asInteger(), 3);
        EXPECT_TRUE(d.Q_ConfigKorva->fieldByName("MOEDA_INTERNACIONAL2").isNull());
        // The 100 received in currency 3 goes to the first foreign total and the 50 received in
        // currency 1 to the national one. The same 50 also appears in the dollar total, the title
        // itself being in dollars.
        EXPECT_EQ(d.Q_Resumo->fieldByName("VALOR_LIQUIDO_N").asFloat(), 50);
        EXPECT_EQ(d.Q_Resumo->fieldByName("VALOR_LIQUIDO_E1").asFloat(), 100);
        EXPECT_EQ(d.Q_Resumo->fieldByName("VALOR_LIQUIDO_E2").asFloat(), 0);
        EXPECT_EQ(d.Q_Resumo->fieldByName("VALOR_LIQUIDO_DOLAR").asFloat(), 50);
        EXPECT_FALSE(d.lblLiquidadoE1->isHidden());
        EXPECT_EQ(d.lblLiquidadoE1->caption(), "Liquidado (EUR) ");
        EXPECT_TRUE(d.lblLiquidadoE2->isHidden());
        // The national panel's size depends on its neighbours: 87 high with one foreign row shown,
        // 93 with two; 409 wide beside the foreign panel, against 608 in the write-off history
        // test, where that panel is hidden.
        EXPECT_EQ(d.pnlMoedaNacional->height(), 87);
        EXPECT_EQ(d.pnlMoedaNacional->width(), 409);
        EXPECT_FALSE(d.pnlMoedaEstrangeira->isHidden());
    });
    // Settled by an exchange contract: the national total is each movement converted at its rate, the dollar
    // write-off stays in the first foreign currency; without international counting both configured rows show.
    exec("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 7003");
    exec("UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA2 = 3, CONTA_MOEDA_INTERNACIONAL = 0");
    exec("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO)\n"
         " VALUES (7003, TRUNC(SYSDATE), 120, 120)");
    exec("INSERT INTO KORVA_FIN.MOVIMENTO_CONTRATO_CAMBIO (ID_MOVIMENTO_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_RECEBER,\n"
         " VALOR, TAXA_CONVERSAO) VALUES (1, 7003, 100, 5.12345)");
    exec("INSERT INTO KORVA_FIN.MOVIMENTO_CONTRATO_CAMBIO (ID_MOVIMENTO_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_RECEBER,\n"
         " VALOR, TAXA_CONVERSAO) VALUES (2, 7003, 20, 5)");
    lista(7003);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // The movements give 100 x 5.12345 = 512.345 and 20 x 5 = 100, together 612.345, which
        // must be shown as 612.35. The tolerance of 1e-9 absorbs floating-point noise only, so an
        // unrounded total would fail.
        EXPECT_NEAR(d.Q_Resumo->fieldByName("VALOR_LIQUIDO_N").asFloat(), 612.35, 1e-9);
        EXPECT_EQ(d.Q_Resumo->fieldByName("VALOR_LIQUIDO_E1").asFloat(), 120);
        EXPECT_EQ(d.Q_Resumo->fieldByName("VALOR_LIQUIDO_DOLAR").asFloat(), 0);
        EXPECT_EQ(d.lblLiquidadoE1->caption(), "Liquidado (US$) ");
        EXPECT_EQ(d.lblLiquidadoE2->caption(), "Liquidado (EUR) ");
        EXPECT_EQ(d.pnlMoedaNacional->height(), 93);
    });
    // An invoice write-off shows the symbol of its title's currency class: the second foreign currency, the
    // first, or else the national one.
    struct Caso {
        // 0 stands for no second foreign currency and is bound as NULL below. In the last case the
        // title's index 3 then matches neither configured currency, and the symbol falls back to
        // "R$"; the first two cases match the second and the first one.
        int estrangeira2;
        int indice;
        const char* cifra;
    } casos[] = {{3, 3, "EUR"}, {3, 2, "US$"}, {0, 3, "R$"}};
    for (const Caso& k : casos) {
        exec("UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA2 = :E", {{"E", k.estrangeira2 ? QVariant(k.estrangeira2) : QVariant()}});
        exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = :I WHERE SEQUENCIAL_TITULO_RECEBER = 7003", {{"I", k.indice}});
        lista(7003);
        noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            // The rows of the history are searched by species because the symbol under test
            // belongs to the invoice write-off. The ASSERT stops the check if there is none, since
            // the cursor would then be on some other row.
            ASSERT_TRUE(d.Q_Baixa->locate("ESPECIE", "FAT"));
            EXPECT_EQ(d.Q_Baixa->fieldByName("CIFRA").asString(), k.cifra) << k.estrangeira2 << "/" << k.indice;
        });
    }
}

TEST_F(Receber, ThreeInstallmentsAtThirtyDaysNumberedByTheRoutineAndADuplicateStops) {
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('05/01/2027', 'DD/MM/YYYY'),\n"
         " DATA_VENCIMENTO_ORIGINAL = TO_DATE('05/01/2027', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 7001");
    TF_Titulo_Receber_Novo& l = lista(7001);
    // `prepara` captures this variable by reference, so setting it to 2 later changes both the
    // number typed and the message expected. With 3 the generation succeeds; with 2 it meets a
    // number that already exists.
    int quantas = 3;
    auto prepara = [&](TF_GerarParcelasContasReceber& g) {
        EXPECT_EQ(g.Edit1->text(), "1");
        hands::type(g.Edit1, QString::number(quantas));
        return QString(quantas == 3 ? "Parcelas geradas com sucesso !" : "Já existe um título a receber");
    };
    // The editor goes on with the last installment.
    const int ultima = geraParcelas(l, *prompts, prepara);
    EXPECT_EQ(valor("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S", {{"S", ultima}}).toString(),
              "M100/4");
    const db::ResultSet r = c().select(
        "SELECT NUMERO_TITULO, DATA_VENCIMENTO, VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'M100/%'\n"
        " ORDER BY NUMERO_TITULO");
    // The source title M100/1 is counted too, so three installments make four rows. The text order
    // matches the numeric one here because the numbers after the slash have one digit.
    ASSERT_EQ(r.rows.size(), 4) << prompts->texts().join("|").toStdString() << erros.join("|").toStdString();
    const QStringList numeros{"M100/1", "M100/2", "M100/3", "M100/4"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.rows[i][0].toString(), numeros[i]);
        // Row 0 is the source, due 05/01/2027; the others follow at 30, 60 and 90 days: 04/02,
        // 06/03 and 05/04. Steps are counted in days and not in months. The raw select returns
        // dates as Julian day numbers, hence the conversion.
        EXPECT_EQ(db::fromJulian(r.rows[i][1].toDouble()).date(), QDate(2027, 1, 5).addDays(30 * i));
        // Each installment carries the full 850 of the source title. The value is repeated and not
        // divided among them.
        EXPECT_EQ(r.rows[i][2].toDouble(), 850);
    }
    // The routine lists the keys of the titles it created under CHAVE 33 of this table. There are
    // three, as the source title is not among them.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 33").toInt(), 3);
    // Generated again from the same title: the second number exists, nothing more is created or listed.
    // The editor stays on the source title.
    quantas = 2;
    lista(7001);
    // Numbering starts again after the source's own M100/1, so the first new number is M100/2,
    // which the earlier run created. The routine stops there, and both the titles and the key list
    // keep their previous counts.
    EXPECT_EQ(geraParcelas(l, *prompts, prepara), 7001);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'M100/%'").toInt(), 4);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 33").toInt(), 3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The refusal is placed on M100/3 so that the failure comes in the middle: M100/2 has already been
// inserted by then. An error on the first installment would not show whether earlier inserts are
// taken back.
TEST_F(Receber, AnInstallmentThatFailsToBeWrittenTakesTheWholeSplitBackAndNoneJoinsTheNotesList) {
    // The second installment's insert is refused by the database.
    c().executeNative("CREATE TEMP TRIGGER RECUSA_PARCELA BEFORE INSERT ON \"KORVA_FIN.TITULO_RECEBER\"\n"
                      "WHEN NEW.NUMERO_TITULO = 'M100/3' BEGIN SELECT RAISE(ABORT, 'parcela recusada'); END");
    TF_Titulo_Receber_Novo& l = lista(7001);
    ui::ModalDriver driver;
    // The start value differs from the expected 0, so that finding 0 proves the dialog's field was
    // read after the failed generation.
    double ultima = -1;
    driver.on("F_GerarParcelasContasReceber", [&](ui::Form& f) {
        auto& g = static_cast<TF_GerarParcelasContasReceber&>(f);
        hands::type(g.Edit1, "3");
        // Only the confirmation is queued. The failure arrives through `erros` and not as a
        // closing message, which is why geraParcelas, with its second queued answer, is not used
        // here.
        prompts->answer(ui::mrYes, "Confirma a criação das parcelas?");
        hands::press(g.B_OK);
        // Errors are expected in this test, so it does not end with the usual check that `erros`
        // is empty.
        EXPECT_FALSE(erros.isEmpty());
        ultima = g.v_new_sequencial;
        return int(ui::mrCancel);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        // Installments of a stored title: the editor offers its button on a new title only (the stand-alone
        // note test presses it there); the routine is run directly.
        static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f).b_parcelaClick();
        return int(ui::mrCancel);
    });
    hands::press(l.B_Altera);
    EXPECT_EQ(ultima, 0);
    // M100/2, written before the refusal, went back with it: only the source title is left.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'M100/%'").toInt(), 1);
    // The key list must stay empty as well: an entry for M100/2 would point to a title that no
    // longer exists after the rollback.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 33").toInt(), 0);
}

TEST_F(Receber, ProfitAndLossTakesTheOpenValueAtTheIndexOfTheDueDate) {
    exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_LUCRO_PERDA = 1");
    // The quotation is dated 30/01/2027, the due date of title 7001. It is the rate the conversion
    // has to pick, whatever the day on which the test runs.
    exec("INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('30/01/2027', 'DD/MM/YYYY'), 5.25)");
    TF_Titulo_Receber_Novo& l = lista(7001);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.TabLucrosPerdas->tabVisible());
        hands::pickTab(d.TabLucrosPerdas);
        hands::choose(d.DBL_IndiceLucroPerda, "Dólar");
        // Tab leaves the index field, as a user would after choosing. The converted value is
        // checked only after that.
        hands::pressKey(d.DBL_IndiceLucroPerda, "Tab");
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR_LUCRO_PERDA").asFloat(), 4462.5);  // 850 x 5.25
        // The chosen index leaves the title altered, so closing the editor asks whether to save.
        // The answer is queued as the last step because the question comes after this lambda, when
        // noEditor returns mrCancel.
        prompts->answer(ui::mrNo, "Dados alterados");
    });
}

}  // namespace receber_test

namespace receber_test {

TEST_F(Receber, TheCommissionTabShowsTheAgentsEntryWithItsDescriptionsAndPayableTitle) {
    // The commission entry holds codes only, so the rows created here supply the texts and dates
    // the tab has to look up: the species, the commission type and the payable title 880 with its
    // issue and due dates.
    exec("INSERT INTO KORVA_FIN.ESPECIE_COMISSAO (CODIGO_ESPECIE_COMISSAO, DESCRICAO) VALUES (4, 'VENDA DIRETA')");
    exec("INSERT INTO KORVA_FIN.TIPO_COMISSAO_AGENTE (TIPO_COMISSAO, DESCRICAO) VALUES ('L', 'LIQUIDAÇÃO')");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_EMISSAO, DATA_VENCIMENTO)\n"
         " VALUES (880, TO_DATE('05/02/2027', 'DD/MM/YYYY'), TO_DATE('10/03/2027', 'DD/MM/YYYY'))");
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_TITULO_RECEBER, VALOR_BASE,\n"
         " ALIQUOTA_COMISSAO, VALOR, CODIGO_ESPECIE_COMISSAO, TIPO_COMISSAO, OPERACAO, CODIGO_INSTRUCAO_COBRANCA,\n"
         " SEQUENCIAL_TITULO_PAGAR) VALUES (61, 7001, 1234.5, 2, 24.69, 4, 'L', 'BAIXA', 92, 880)");
    TF_Titulo_Receber_Novo& l = lista(7001);
    noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        auto* grade = d.TabComissao->findChild<ui::DBGrid*>("gridComissao");
        ASSERT_NE(grade, nullptr);
        QStringList titulos;
        for (int i = 0; i < grade->columnCount(); ++i) titulos << grade->column(i).caption;
        // The whole list of captions is compared at once, so a missing, renamed or moved column
        // fails the test, as does an additional one.
        EXPECT_EQ(titulos, (QStringList{"Conta Corrente Agente", "Empresa", "Criação", "Liberação", "Status", "Agente",
                                        "Razão Social", "Cód. Especie Comissão", "Descrição Espec. Comissão",
                                        "Documento", "Valor Base", "Aliquota", "Comissão", "Tipo Comissão",
                                        "Descrição Tipo Comissão", "Operação", "Pedido", "Cód. Instrução",
                                        "Descrição Instrução", "Titulo Pagar", "Emissão Titulo Pagar",
                                        "Vencimento Titulo Pagar"}));
        db::Query& q = *d.Q_Comissao;
        ASSERT_FALSE(q.isEmpty());
        EXPECT_EQ(q.fieldByName("VALOR_BASE").displayText(), "1.234,50");
        // The entry's VALOR column appears in the query as VALOR_COMISSAO. The figures fit
        // together, 2% of 1234.5 being 24.69, and both amounts are checked in their displayed
        // form.
        EXPECT_EQ(q.fieldByName("VALOR_COMISSAO").displayText(), "24,69");
        EXPECT_EQ(q.fieldByName("DESCRICAO_ESPECIE_COMISSAO").asString(), "VENDA DIRETA");
        EXPECT_EQ(q.fieldByName("DESCRICAO_TIPO_COMISSAO").asString(), "LIQUIDAÇÃO");
        EXPECT_EQ(q.fieldByName("DESCRICAO_INSTRUCAO").asString(),
                  valor("SELECT DESCRICAO FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE ID_INSTRUCAO_COBRANCA = 92").toString());
        EXPECT_EQ(q.fieldByName("DATA_VENCIMENTO_TITULO_PAGAR").asDateTime().date(), QDate(2027, 3, 10));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace receber_test

namespace receber_test {

TEST_F(Receber, TheReturnEntryNotePanelShowsTheHighestNoteOfTheTitlesOutgoingNote) {
    exec("INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_SAIDA) VALUES (9001)");
    // Both entry notes are linked to outgoing note 9001 below, and number 312 must win over 310.
    // Their series differ, which shows whether the panel takes all its fields from the same note.
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, ESPECIE, SERIE) VALUES (81, 310, 'NFE', '1')");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, ESPECIE, SERIE) VALUES (82, 312, 'NFE', '2')");
    for (int e : {81, 82})
        exec("INSERT INTO KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_ENTRADA) VALUES (9001, :E)",
             {{"E", e}});
    struct Caso {
        int titulo;
        bool painel;
    } casos[] = {{5001, true}, {7001, false}};  // 5001 belongs to note 9001; 7001 is a manual title
    for (const Caso& k : casos) {
        TF_Titulo_Receber_Novo& l = lista(k.titulo);
        noEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            // isHidden reports the panel's own flag. isVisible would also be false when the panel
            // merely sits on a page that is not showing, and so could not tell that case from a
            // panel the editor has hidden.
            EXPECT_EQ(!d.pnlNotaEntrada->isHidden(), k.painel) << k.titulo;
            // This return leaves the lambda only. The loop goes on, and for a title without a
            // panel the fields in it are not examined.
            if (!k.painel) return;
            EXPECT_EQ(d.DBE_NotaEntrada->text(), "312");
            EXPECT_EQ(d.DBE_SerieEntrada->text(), "2");
            EXPECT_EQ(d.DBE_EspecieEntrada->text(), "NFE");
            EXPECT_FALSE(editavel(d.DBE_NotaEntrada));
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace receber_test

namespace receber_test {

TEST_F(Receber, TheFollowUpDialogFollowsItsEntryAndTheObservationViewerItsLength) {
    // The entry is written in the name of the current database user, because a comment can be
    // changed only by the user who created it. With another name the editor would refuse before
    // opening the dialog.
    exec("INSERT INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, COMENTARIO,\n"
         " DATA_OCORRENCIA, USUARIO, DATA_PROX_OCORRENCIA) VALUES (9001, 7002, 'Ligar de novo.', SYSDATE, :U,\n"
         " TO_DATE('15/01/2027', 'DD/MM/YYYY'))",
         {{"U", UsuarioBanco()}});
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, ID_INSTRUCAO_COBRANCA,\n"
         " SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, OBSERVACAO) VALUES (9001, 91, 91, 7002, '.', :O)",
         {{"O", QString(500, 'x')}});
    TF_Titulo_Receber_Novo& l = lista(7002);
    ui::ModalDriver driver;
    driver.on("F_Acompanhamento_Titulo_Receber", [&](ui::Form& f) {
        auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
        // A next date and no situation: the date on, the situation off.
        EXPECT_TRUE(a.cbProxAcompanhamento->isChecked());
        EXPECT_TRUE(a.DBEDATA_PROX_OCORRENCIA->isEnabled());
        EXPECT_FALSE(a.chkModificarSituacaoCobranca->isChecked());
        EXPECT_FALSE(a.dblcbSituacaoCobranca->isEnabled());
        // Switching the situation off again clears what was chosen; switching the date off keeps the date.
        hands::tick(a.chkModificarSituacaoCobranca);
        EXPECT_TRUE(a.dblcbSituacaoCobranca->isEnabled());
        hands::choose(a.dblcbSituacaoCobranca, "Promessa de pagamento");
        // The choice reaches the record at once, as situation 2. This makes the null found after
        // the box is unticked meaningful.
        EXPECT_EQ(a.MainTable->fieldByName("ID_SITUACAO_COBRANCA").asInteger(), 2);
        hands::tick(a.chkModificarSituacaoCobranca, false);
        EXPECT_TRUE(a.MainTable->fieldByName("ID_SITUACAO_COBRANCA").isNull());
        hands::tick(a.cbProxAcompanhamento, false);
        EXPECT_FALSE(a.DBEDATA_PROX_OCORRENCIA->isEnabled());
        // The two boxes behave differently when switched off: the situation is cleared, while the
        // date is merely disabled and keeps 15/01/2027 in the record.
        EXPECT_EQ(a.MainTable->fieldByName("DATA_PROX_OCORRENCIA").asDateTime().date(), QDate(2027, 1, 15));
        return int(ui::mrCancel);
    });
    // The viewer is opened twice, first with 500 characters and then with 501, and each opening
    // adds its scroll-bar policy. The expected list, off and then on, fixes the limit exactly: 500
    // still does without the bar.
    QList<Qt::ScrollBarPolicy> barras;
    driver.on("F_Titulo_Receber_Novo_Observacao_Instrucao", [&](ui::Form& f) {
        auto& v = static_cast<TF_Titulo_Receber_Novo_Observacao_Instrucao&>(f);
        EXPECT_TRUE(v.DBMemo1->isReadOnly());
        barras << v.DBMemo1->verticalScrollBarPolicy();
        return int(ui::mrOk);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        hands::pickTab(d.TabComentarios);
        hands::press(d.b_Mod_Comentario);
        hands::pickTab(d.TabInstrucoes);
        hands::doubleClickRow(d.DBGrid2, 0);
        exec("UPDATE KORVA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :O WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 9001",
             {{"O", QString(501, 'x')}});
        // The longer text was written directly to the table, so the query is reopened to fetch it.
        // Without this the second viewer would show the 500 characters already read.
        d.Q_Instrucao->close();
        d.Q_Instrucao->open();
        hands::doubleClickRow(d.DBGrid2, 0);
        return int(ui::mrCancel);
    });
    hands::press(l.B_Altera);
    EXPECT_EQ(barras, (QList<Qt::ScrollBarPolicy>{Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace receber_test

namespace receber_test {

TEST_F(Receber, FixedInstallmentsKeepTheDueDateAndANumberWithoutSeparatorIsTheInstallment) {
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '7', DATA_VENCIMENTO = TO_DATE('20/01/2027', 'DD/MM/YYYY'),\n"
         " DATA_VENCIMENTO_ORIGINAL = TO_DATE('20/01/2027', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 7004");
    TF_Titulo_Receber_Novo& l = lista(7004);
    geraParcelas(l, *prompts, [](TF_GerarParcelasContasReceber& g) {
        hands::type(g.Edit1, "2");
        // With "Fixo" the installments share the source's due date, so no interval is needed and
        // the field for it is hidden.
        hands::choose(g.MovrenRadioGroup1, "Fixo");
        EXPECT_TRUE(g.Edit2->isHidden());
        return QString("Parcelas geradas com sucesso !");
    });
    // The whole number "7" is the installment: the next ones are 8 and 9, with no prefix before them.
    const db::ResultSet r = c().select(
        "SELECT NUMERO_TITULO, DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 33) ORDER BY SEQUENCIAL_TITULO_RECEBER");
    // The rows come from the keys listed under CHAVE 33, so only generated titles are examined and
    // the source is left out. The prompts and errors are printed on failure because they tell why
    // the generation stopped.
    ASSERT_EQ(r.rows.size(), 2) << prompts->texts().join("|").toStdString() << erros.join("|").toStdString();
    for (int i = 0; i < 2; ++i) {
        // The expected text comes from the module's own formatting routine, given no prefix parts.
        // The two checks that follow do not depend on it: the number must end in 8 or 9, and must
        // not start with 7, as "7/8" would.
        EXPECT_EQ(r.rows[i][0].toString(), FormataNumeroTituloReceber({}, {}, {}, 1, 8 + i));
        EXPECT_TRUE(r.rows[i][0].toString().endsWith(QString::number(8 + i))) << r.rows[i][0].toString().toStdString();
        EXPECT_FALSE(r.rows[i][0].toString().startsWith('7'));
        EXPECT_EQ(db::fromJulian(r.rows[i][1].toDouble()).date(), QDate(2027, 1, 20));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace receber_test
