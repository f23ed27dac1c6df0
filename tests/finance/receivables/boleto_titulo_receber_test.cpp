// The slip issue window and the list's slip batch over the demo receivables: the web-service way against the
// fake slip service, the local way through the invoice-slip dialog, the batch showing its window once and
// recording each refused title, and the refusals of the editor's slip actions.
#include "finance/receivables/boleto_complementar.h"
#include "finance/receivables/boleto_titulo_receber.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/notify.h"
#include "framework/preview.h"
#include "framework/pesquisa_global.h"
#include "platform/db/dates.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/edoc/control/boleto_fixture.h"
#include "tests/finance/receivables/plug_boleto_fixture.h"
#include "tests/support/user_hands.h"

namespace {

namespace hands = korva::test;

// The fake service is built with this CNPJ and token, and SetUp hands the same pair to the
// program's configuration, so both ends agree on the credentials. Change them here rather than at
// one of the two uses.
const char* const kCnpjSh = "11222333000181";
const char* const kToken = "0123456789abcdef0123456789abcdef";
// Name under which the tests register their callback for the slip window. The driver reports it
// back in runs(), so the tests that check which dialogs opened compare against it too.
const char* const kJanela = "F_Titulo_Receber_Novo_Detalhe_Boleto";

// Fixture for the tests of this suite. It ties a fake slip service to the program's configuration,
// builds the receivables list only when a test asks for it, and scripts the user's part in the
// modal dialogs. A test prepares rows with SQL, queues the expected prompts, presses a button and
// then reads the database.
class SlipWindowTest : public korva::test::BoletoTest {
  protected:
    void SetUp() override {
        BoletoTest::SetUp();
        korva::test::configuraPlugBoleto(servico, kCnpjSh, kToken);
    }
    // Runs in the reverse order of SetUp: the list form goes first, while the things the base
    // fixture prepared still stand, then the service configuration, and the base fixture last.
    void TearDown() override {
        lista_.reset();
        korva::test::limpaPlugBoleto();
        BoletoTest::TearDown();
    }
    // The list shown over every title of the demo company, the given ones marked.
    TF_Titulo_Receber_Novo& lista(const QList<int>& marcados = {}) {
        // The form is created on the first call and kept. A later call returns the same object
        // with its query run again, so a reference from an earlier call stays valid but sees the
        // new rows and marks.
        if (!lista_) {
            lista_ = std::make_unique<TF_Titulo_Receber_Novo>();
            lista_->show();
        }
        db::Query& q = *lista_->Q_Titulo_Receber;
        // Closed before the parameters change, so that the open below runs with the new values
        // even when an earlier call left the query open.
        q.close();
        q.paramByName("EMPRESA").setValue(0);
        q.paramByName("CHAVE").setValue(0);
        q.paramByName("ABERTO").setValue("S");
        q.paramByName("LIQUIDADO").setValue("S");
        q.paramByName("VENCIDO").setValue("S");
        // The query runs here, so titles a test adds with copias() have to be inserted before it
        // calls lista().
        q.open();
        // Ticks the wanted rows one at a time as dataset edits. With no keys given, no row is
        // touched; a key that the query did not return is passed over without an error.
        for (q.first(); !q.eof(); q.next()) {
            if (!marcados.contains(int(q.fieldByName("CHAVE").asInteger()))) continue;
            q.edit();
            q.fieldByName("check").setValue(1);
            q.post();
        }
        return *lista_;
    }
    // Copies of receivable 5001 under new keys (same account, species and client).
    void copias(const QList<int>& chaves) {
        // One INSERT per key, reading 5001 as it stands at that moment, so changes a test made
        // earlier to a copied column carry over. The number is rebuilt from the key (5101 becomes
        // T5101) and the origin is fixed at 'D'. The bank number is not in the column list and
        // stored slips are not copied, so a copy does not inherit either from 5001.
        for (int k : chaves)
            c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
                        "       NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO, DATA_VENCIMENTO,\n"
                        "       DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, CODIGO_INDICE, CODIGO_BANCO, ID_ESPECIE_COBRANCA,\n"
                        "       SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM)\n"
                        "SELECT :K, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, 'T' || :K, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,\n"
                        "       DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, CODIGO_INDICE,\n"
                        "       CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO,\n"
                        "       CODIGO_EMPENHO, 'D'\n"
                        "  FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001",
                        {{"K", k}});
    }
    // Counts the slip rows stored for the title, whatever their origin or content; 0 means that no
    // slip was kept.
    int arquivos(int titulo) {
        return valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", titulo}})
            .toInt();
    }
    // The messages recorded against a title, or an empty list when there are none. The query has
    // no ORDER BY, so compare whole lists only where at most one message is expected.
    QStringList inconsistencias(int titulo) {
        db::Query q;
        q.setSql("SELECT MENSAGEM FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T");
        q.paramByName("T").setValue(titulo);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.fieldByName("MENSAGEM").asString();
        return r;
    }
    // The user's part in the slip window: a justification, then preview or print.
    ui::ModalDriver::Callback usuario(bool visualizar, const QString& justificativa = "pedido do cliente") {
        // Captures the arguments by value, because the driver calls this long after usuario() has
        // returned. The window is cast to its concrete type without a check, so register the
        // callback under kJanela only.
        return [=, this](ui::Form& f) {
            auto& j = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
            // Only this callback counts showings; a test that registers its own lambda for the
            // window leaves mostradas at 0.
            ++mostradas;
            hands::type(j.mmJustificativa, justificativa);
            hands::press(visualizar ? j.B_Visualiza : j.B_Imprime);
            return int(ui::mrOk);
        };
    }
    // Opens the editor on the list's title `chave` as the list's "Altera" does, hands it to `passo` on
    // the tab `aba` and leaves it without saving.
    template <class F>
    void noEditor(TF_Titulo_Receber_Novo& l, int chave, ui::TabSheet* TF_Titulo_Receber_Novo_Detalhe::*aba, F passo) {
        // A driver of its own for the editor, alive until the button press below returns. Dialogs
        // opened from inside the editor are answered by the driver of the calling test, whose
        // runs() therefore does not list the editor.
        ui::ModalDriver editor;
        editor.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            if (hands::pickTab(d.*aba)) passo(d);
            // An edit or insert still pending is dropped before the form closes, so that whatever
            // the step changed in the dataset is not saved. What it wrote through SQL or through
            // the buttons stays.
            if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
            return int(ui::mrCancel);
        });
        // In a helper, a failed ASSERT leaves just the helper: the editor is not opened and the
        // calling test goes on to its next line.
        ASSERT_TRUE(l.Q_Titulo_Receber->locate("CHAVE", chave));
        // The press runs the editor modally and comes back after it has closed, which is why a
        // step may capture the test's local variables by reference.
        hands::press(l.B_Altera);
    }

    // Declared here because a test uses it before its definition further down. It returns void, as
    // the ASSERT macros inside it demand.
    void listaDeBoletos(TF_Titulo_Receber_Novo_Detalhe& d);

    fakes::FakePlugBoleto servico{fakes::testPki(), kCnpjSh, kToken};
    // Empty until lista() is first called, so tests that open the slip window directly never build
    // the list.
    std::unique_ptr<TF_Titulo_Receber_Novo> lista_;
    int mostradas = 0;
};

// Four windows run in turn on one driver: a title without a bank number, one that already has its
// number, one without collection parameters, and one with too short a justification. The first
// three share a callback; the fourth registers another under the same name.
TEST_F(SlipWindowTest, AnAgreementTakesTheTitleToTheServiceWhereItsPdfBecomesAManualSlip) {
    // Species 31 has an agreement; its account has no remittance type of the service.
    c().execute("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = 'conv-31' WHERE ID_ESPECIE_COBRANCA = 31");
    // Cleared first, so that a bank number found after the window closes can only have been
    // assigned during the run.
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5002)");
    // The 'P' row for this company, account and species is what lets the title go out: further
    // down, once the rows are deleted, the same kind of title sends no request.
    c().execute("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, "
                "TIPO_COBRANCA_CONTA) VALUES (1, 10, 31, 'P')");
    ui::ModalDriver driver;
    driver.on(kJanela, usuario(true));
    TF_Titulo_Receber_Novo_Detalhe_Boleto janela(nullptr);
    janela.setSequencialTitulo(5001);
    // The remittance kind can be read as soon as the title is set, before the window is shown. PB
    // here follows from the agreement of the species, not from the account.
    EXPECT_EQ(janela.tipoRemessa(), "PB");
    janela.showModal();
    EXPECT_FALSE(valor("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001")
                     .toString()
                     .isEmpty());
    // Origin and justification are joined into one string so that a single comparison covers both:
    // M for a manual slip, then the text that usuario() typed.
    EXPECT_EQ(valor("SELECT ORIGEM || '/' || JUSTIFICATIVA FROM KORVA_FIN.TITULO_RECEBER_BOLETO "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 5001").toString(),
              "M/pedido do cliente");
    // ASSERT rather than EXPECT, because the next line indexes the first entry.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].startsWith("open:")) << abertos[0].toStdString();

    // A title that already has its bank number keeps it.
    copias({5150});
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000000777' WHERE SEQUENCIAL_TITULO_RECEBER = 5150");
    TF_Titulo_Receber_Novo_Detalhe_Boleto numerado(nullptr);
    numerado.setSequencialTitulo(5150);
    numerado.showModal();
    EXPECT_EQ(valor("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5150").toString(),
              "00000000777");
    // Keeping the old bank number does not stop the slip from being made: one is stored for this
    // title as well.
    EXPECT_EQ(arquivos(5150), 1);

    // Without collection parameters of the service's kind nothing is sent and nothing stored.
    c().execute("DELETE FROM KORVA_FIN.PARAMETROS_COBRANCA");
    // The two windows before this one talked to the service. Clearing the log makes the zero below
    // speak for the third window alone.
    servico.http().clearRequests();
    TF_Titulo_Receber_Novo_Detalhe_Boleto outra(nullptr);
    outra.setSequencialTitulo(5002);
    outra.showModal();
    EXPECT_EQ(servico.http().requestCount(), 0u);
    EXPECT_EQ(arquivos(5002), 0);

    // A justification under ten characters stops the action.
    driver.on(kJanela, usuario(true, "curta"));
    // Prompt answers are queued before the action that raises the prompt, since showModal() runs
    // the whole dialog before it returns.
    prompts->answer(ui::mrOk, "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres.");
    TF_Titulo_Receber_Novo_Detalhe_Boleto terceira(nullptr);
    terceira.setSequencialTitulo(5002);
    terceira.showModal();
    EXPECT_EQ(arquivos(5002), 0);
}

// An agreement decides the way whatever the type of the charging species: a species of another type than
// collection goes to the service too.
TEST_F(SlipWindowTest, AnAgreementOfASpeciesOfAnotherTypeStillGoesToTheService) {
    // Agreement and species type change in one statement, so the run differs from the first test
    // in TIPO = 'CA' while the agreement is still there.
    c().execute("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = 'conv-31', TIPO = 'CA' WHERE ID_ESPECIE_COBRANCA = 31");
    c().execute("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, "
                "TIPO_COBRANCA_CONTA) VALUES (1, 10, 31, 'P')");
    copias({5171});
    ui::ModalDriver driver;
    driver.on(kJanela, usuario(true));
    TF_Titulo_Receber_Novo_Detalhe_Boleto janela(nullptr);
    janela.setSequencialTitulo(5171);
    EXPECT_EQ(janela.tipoRemessa(), "PB");
    janela.showModal();
    int inclusoes = 0;
    // Each comparison adds 1 or 0, so only POSTs to the batch path are counted. Other calls of the
    // same run, to other paths or with other methods, leave the count alone.
    for (const auto& r : servico.http().requests()) inclusoes += r.method == "POST" && r.path == "/api/v1/boletos/lote";
    EXPECT_EQ(inclusoes, 1);
    EXPECT_EQ(arquivos(5171), 1);
}

// Without an agreement, an account whose remittance kind is one of the service's takes the title there too.
TEST_F(SlipWindowTest, AnAccountOfTheServicesRemittanceKindsTakesTheTitleThereWithoutAnAgreement) {
    c().execute("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, "
                "TIPO_COBRANCA_CONTA) VALUES (1, 10, 31, 'P')");
    ui::ModalDriver driver;
    driver.on(kJanela, usuario(true));
    // Each case has its own title key, so a slip stored for PM cannot satisfy the checks made for
    // PA.
    const struct {
        int chave;
        const char* remessa;
    } casos[] = {{5161, "PM"}, {5162, "PA"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.remessa);
        copias({k.chave});
        // The copies share the account of 5001, so its remittance kind is switched before the
        // window reads it. The kind belongs to the account and not to the title, which is why the
        // cases run one after the other.
        c().execute("UPDATE KORVA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = :R WHERE SEQUENCIAL_CONTA_CORRENTE = 10",
                    {{"R", k.remessa}});
        // Without this the second pass would also count the first one's POST, giving 2 where 1 is
        // expected.
        servico.http().clearRequests();
        TF_Titulo_Receber_Novo_Detalhe_Boleto janela(nullptr);
        janela.setSequencialTitulo(k.chave);
        EXPECT_EQ(janela.tipoRemessa(), k.remessa);
        janela.showModal();
        int inclusoes = 0;
        for (const auto& r : servico.http().requests()) inclusoes += r.method == "POST" && r.path == "/api/v1/boletos/lote";
        EXPECT_EQ(inclusoes, 1);
        EXPECT_EQ(valor("SELECT ORIGEM FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                        {{"T", k.chave}})
                      .toString(),
                  "M");
    }
}

// The title keeps the demo defaults, with no agreement and no service remittance kind set, so the
// slip is made locally and the service receives no request.
TEST_F(SlipWindowTest, ALocalSlipIsGeneratedOnceAndShownAgainOnASecondClick) {
    ui::ModalDriver driver;
    // Both clicks fall within one showing of the window. If the second made a slip again, two rows
    // would be stored for 5001; the single row shows that it used the one just made.
    driver.on(kJanela, [this](ui::Form& f) {
        auto& j = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        hands::type(j.mmJustificativa, "pedido do cliente");
        hands::press(j.B_Visualiza);
        hands::press(j.B_Visualiza);
        return int(ui::mrOk);
    });
    TF_Titulo_Receber_Novo_Detalhe_Boleto janela(nullptr);
    janela.setSequencialTitulo(5001);
    janela.showModal();
    // The window object outlives its modal run, so its result can still be asked for after it has
    // closed.
    EXPECT_TRUE(janela.getNovoBoletoGerado());
    EXPECT_EQ(arquivos(5001), 1);
    EXPECT_EQ(servico.http().requestCount(), 0u);
}

// The state the list's batch puts the window in: controls switched off and the batch flag set.
// Nothing is typed in the callback, and the print still goes through without the checks on date
// and justification.
TEST_F(SlipWindowTest, ABatchWithItsControlsOffAsksForNeitherDateNorJustification) {
    ui::ModalDriver driver;
    driver.on(kJanela, [this](ui::Form& f) {
        auto& j = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        // The controls are not all switched off in the same way: the date field becomes read-only,
        // while the justification and the choice of value are disabled.
        j.HabilitaDesabilitaComponentes(false);
        EXPECT_TRUE(j.edtDataBase->isReadOnly());
        EXPECT_FALSE(j.mmJustificativa->isEnabled());
        EXPECT_FALSE(j.rdgValorDocumento->isEnabled());
        hands::press(j.B_Imprime);
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrOk, "ATENÇÃO! Conta Corrente em Homologação!");
    TF_Titulo_Receber_Novo_Detalhe_Boleto janela(nullptr);
    // Set before the window is shown, together with the title, so that the flag is in place when
    // the print button is pressed.
    janela.ImpressaoBoletoPelaTelaTituloReceber = true;
    janela.setSequencialTitulo(5001);
    janela.showModal();
    EXPECT_EQ(arquivos(5001), 1);
    EXPECT_EQ(impressos().size(), 1);
    // No answer left over means that the homologation notice really came up; an unused answer
    // would still be waiting here.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// With the updated value chosen, the window proposes the original due date as base date and
// refuses an earlier one. With the due date at today + 10, today + 5 is refused and no slip is
// stored.
TEST_F(SlipWindowTest, TheUpdatedValueTakesABaseDateFromTheOriginalDueDateOn) {
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) + 10 "
                "WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    // Taken from the database clock, like the SYSDATE in the update above, so the expected dates
    // do not depend on the clock of the machine running the test.
    const QDate hoje = db::serverToday();
    QDate proposta;
    ui::ModalDriver driver;
    driver.on(kJanela, [&](ui::Form& f) {
        auto& j = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        hands::type(j.mmJustificativa, "pedido do cliente");
        hands::choose(j.rdgValorDocumento, "Valor Atualizado");
        // Read between the choice of value and the typing, since the next line overwrites what the
        // window proposed.
        proposta = j.edtDataBase->date();
        // Dates are typed as eight digits without separators: 7 March 2030 goes in as 07032030.
        hands::type(j.edtDataBase, hoje.addDays(5).toString("ddMMyyyy"));
        hands::press(j.B_Visualiza);
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrOk, "A Data Base não pode ser menor que a data de vencimento!");
    TF_Titulo_Receber_Novo_Detalhe_Boleto janela(nullptr);
    janela.setSequencialTitulo(5001);
    janela.showModal();
    EXPECT_EQ(proposta, hoje.addDays(10));
    EXPECT_EQ(arquivos(5001), 0);
}

// Thirteen titles are marked and eleven get a slip: the ten copies and 5122. The two refused ones
// stand before 5122 in key order, and a refusal must neither end the run nor lose its message.
TEST_F(SlipWindowTest, ABatchShowsTheWindowOnceAndRecordsEachRefusedTitle) {
    QList<int> dez;
    for (int k = 5101; k <= 5110; ++k) dez << k;
    copias(dez);
    copias({5120, 5121, 5122});
    // 5120: an account not homologated for its species; 5121, later in the run, no account at all; 5122 an
    // ordinary title issued after them.
    c().execute("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, ID_AGENCIA, CODIGO_EMPRESA, "
                "NUMERO_CONTA, DIGITO, NOME) VALUES (9120, 237, 1, 1, '0999', '1', 'SEM HOMOLOGACAO')");
    // Only 5120 moves to the new account; the other copies keep that of 5001 and pass the
    // homologation check.
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 9120 WHERE SEQUENCIAL_TITULO_RECEBER = 5120");
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 5121");
    ui::ModalDriver driver;
    driver.on(kJanela, usuario(false));
    int relatorios = 0;
    // This stands in for the user closing the divergence report. The count is checked at the end,
    // because the report must come once for the whole batch and not once for each refused title.
    driver.on("F_Preview", [&](ui::Form&) {
        ++relatorios;
        return int(ui::mrOk);
    });
    TF_Titulo_Receber_Novo& l = lista(dez + QList<int>{5120, 5121, 5122});
    prompts->answer(ui::mrYes, "Confirma a geração dos boletos dos Títulos selecionados?");
    // One notice for each title that gets as far as printing: ten copies plus 5122 makes 11. The
    // refused 5120 and 5121 stop before it, so thirteen answers would be two too many.
    for (int i = 0; i < 11; ++i) prompts->answer(ui::mrOk, "ATENÇÃO! Conta Corrente em Homologação!");
    hands::press(l.b_Boleto);
    EXPECT_EQ(inconsistencias(5101), QStringList{});
    // The window appeared for one title only, and its justification and choice of button served
    // the rest of the batch.
    EXPECT_EQ(mostradas, 1);
    for (int k : dez + QList<int>{5122}) EXPECT_EQ(arquivos(k), 1) << k;
    EXPECT_EQ(impressos().size(), 11);
    // The list remembers which button was used in that one showing: "I" after printing.
    EXPECT_EQ(l.ImprimeVisualiza, "I");
    EXPECT_EQ(inconsistencias(5121), QStringList{"Não foi informado a Conta Corrente no Título a Receber!"});
    // The size is asserted first because the next line indexes the list. That line compares just
    // the beginning of the message, which carries the account number 0999 inserted above.
    ASSERT_EQ(inconsistencias(5120).size(), 1);
    EXPECT_TRUE(inconsistencias(5120)[0].startsWith("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 0999 \""));
    // The homologation error of 5120 stands although 5121 and 5122 came after it: the divergence report is printed.
    EXPECT_EQ(relatorios, 1);
}

TEST_F(SlipWindowTest, SendingFromTheWindowGeneratesLocallyAndNotifies) {
    // Species 31 has an agreement with the slip service: sending still generates the slip here.
    c().execute("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = 'conv-31' WHERE ID_ESPECIE_COBRANCA = 31");
    c().execute("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
    bool enviaLivre = false;
    ui::ModalDriver driver;
    driver.on(kJanela, [&](ui::Form& f) {
        auto& j = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        // Recorded here and checked after the window closes. In Qt, isHidden() looks at the
        // widget's own flag, so unlike isVisible() it does not depend on whether the parents are
        // on screen.
        enviaLivre = j.B_Envia->isEnabled() && !j.B_Envia->isHidden();
        // Neither a base date nor a short justification will do; the send path has its own wording.
        hands::type(j.edtDataBase, "");
        // Nothing has been typed as justification yet, and still the prompt is about the date: the
        // date is checked first.
        prompts->answer(ui::mrOk, "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
        hands::press(j.B_Envia);
        hands::type(j.edtDataBase, db::serverToday().toString("ddMMyyyy"));
        hands::type(j.mmJustificativa, "curta");
        prompts->answer(ui::mrOk, "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres.");
        hands::press(j.B_Envia);
        // Checked inside the window, after two refused sends and before the valid one, so that a
        // slip made too early is not mistaken for the good one.
        EXPECT_EQ(arquivos(5001), 0);
        hands::type(j.mmJustificativa, "pedido do cliente");
        prompts->answer(ui::mrOk, "Notificação de Envio de E-mail gerado com sucesso!");
        hands::press(j.B_Envia);
        EXPECT_TRUE(j.getNovoBoletoGerado());
        // A second send notifies the slip just made; without a sender the notice fails and says so.
        c().execute("UPDATE KORVA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL");
        // The failed send raises two prompts, first the cause and then the general failure, and
        // the answers are queued in that order.
        prompts->answer(ui::mrOk, "É necessário informar o email do remetente");
        prompts->answer(ui::mrOk, "Não foi possível gerar a notificação. Verifique se o email do destinatário para o "
                                  "tipo Financeiro está preenchido!");
        hands::press(j.B_Envia);
        return int(ui::mrOk);
    });
    TF_Titulo_Receber_Novo_Detalhe_Boleto janela(nullptr);
    janela.setSequencialTitulo(5001);
    janela.showModal();
    EXPECT_TRUE(enviaLivre);
    // Still one slip after two sends that passed the checks: the second reuses the slip of the
    // first instead of making another.
    EXPECT_EQ(arquivos(5001), 1);
    EXPECT_EQ(servico.http().requestCount(), 0u);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE CHAVE = '5001'"), 1);  // one click, one e-mail

    // A company that does not mail slips has no send button.
    c().execute("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0 WHERE CODIGO_EMPRESA = 1");
    driver.on(kJanela, [&](ui::Form& f) {
        auto& j = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        // The sense is turned round here: with "or", the variable ends up false only if the button
        // is both disabled and hidden. The earlier "and" was true only if it was both enabled and
        // not hidden.
        enviaLivre = j.B_Envia->isEnabled() || !j.B_Envia->isHidden();
        EXPECT_FALSE(hands::whyUnusable(j.B_Envia).isEmpty());  // a user cannot send
        return int(ui::mrOk);
    });
    TF_Titulo_Receber_Novo_Detalhe_Boleto outra(nullptr);
    outra.setSequencialTitulo(5002);
    outra.showModal();
    EXPECT_FALSE(enviaLivre);
    EXPECT_EQ(arquivos(5002), 0);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// The window is reached through the editor this time, by the update button of the slip tab. The
// parameter locks the choice of value at its first option; the base date is proposed as today but
// can still be changed and is still required.
TEST_F(SlipWindowTest, TheSalesDiscountParameterFixesTheValueButLeavesTheDateToTheUser) {
    c().execute("UPDATE KORVA_VEN.PARAMETROS SET DESCONTO_ABATIMENTO_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
    TF_Titulo_Receber_Novo& l = lista();
    ui::ModalDriver driver;
    driver.on(kJanela, [&](ui::Form& f) {
        auto& j = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        EXPECT_FALSE(j.rdgValorDocumento->isEnabled());
        EXPECT_EQ(j.rdgValorDocumento->itemIndex(), 0);
        EXPECT_EQ(j.edtDataBase->date(), db::serverToday());
        // Skipped by the tab key, yet a click reaches it and it can be typed in.
        EXPECT_FALSE(j.edtDataBase->isReadOnly());
        // Qt::ClickFocus takes the focus from a mouse click but not from the Tab key.
        EXPECT_EQ(j.edtDataBase->focusPolicy(), Qt::ClickFocus);
        hands::type(j.edtDataBase, "");
        hands::type(j.mmJustificativa, "pedido do cliente");
        // The justification is valid at this point, so the missing date alone is what stops the
        // action. The next attempt swaps the two: a good date with a five-character justification.
        prompts->answer(ui::mrOk, "ATENÇÃO: É necessário informar a Data Base.");
        hands::press(j.B_Visualiza);
        hands::type(j.edtDataBase, db::serverToday().toString("ddMMyyyy"));
        hands::type(j.mmJustificativa, "curta");
        prompts->answer(ui::mrOk, "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres.");
        hands::press(j.B_Visualiza);
        EXPECT_EQ(arquivos(5001), 0);
        hands::type(j.mmJustificativa, "pedido do cliente");
        hands::press(j.B_Visualiza);
        return int(ui::mrOk);
    });
    noEditor(l, 5001, &TF_Titulo_Receber_Novo_Detalhe::TabBoleto, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        hands::press(d.btnAtualizar);
        // Checked while the editor is still open, right after the slip window has closed, so the
        // slip must already be in the database without the editor saving anything.
        EXPECT_EQ(arquivos(5001), 1);
        // The slip tab lists it: origin in words, its user, the value as money, the key hidden.
        listaDeBoletos(d);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// Checks the slip tab's query and grid against the single slip the caller has just made; it
// expects exactly one row and fails if the title already had others. A failed ASSERT ends this
// helper but not the test that called it.
void SlipWindowTest::listaDeBoletos(TF_Titulo_Receber_Novo_Detalhe& d) {
    db::Query& b = *d.Q_Boletos;
    ASSERT_TRUE(b.active());
    ASSERT_EQ(b.recordCount(), 1);
    EXPECT_EQ(b.fieldByName("DESCRICAO_ORIGEM").asString(), "Manual");
    // displayText() is the formatted value, with a dot for thousands and a comma for decimals:
    // 1500.25 reads 1.500,25.
    EXPECT_EQ(b.fieldByName("VALOR_BOLETO").displayText(), "1.500,25");
    QStringList titulos;
    // Collects the captions of the visible columns from left to right, so the comparison fails on
    // a wrong order, a missing column or an extra one such as the key.
    for (int i = 0; i < d.gridBoletos->columnCount(); ++i)
        if (d.gridBoletos->column(i).visible) titulos << d.gridBoletos->queryModel()->columnCaption(i);
    EXPECT_EQ(titulos, QStringList({"Origem", "Criação", "Usuário", "Valor Boleto", "Justificativa"}));
    // Found by field name rather than by position, so moving the column does not send this check
    // to another one.
    const int justificativa = d.gridBoletos->columnOfField("JUSTIFICATIVA");
    EXPECT_TRUE(d.gridBoletos->column(justificativa).multiLine);
}

TEST_F(SlipWindowTest, TheAssignorsLookupWritesTheChosenCustomerAndNamesIt) {
    TF_Titulo_Receber_Novo& l = lista();
    db::Query& q = *l.Q_Titulo_Receber;
    // Picks a customer who must make a difference: with a name, active (a null flag counts as
    // active) and not the one on 5001. The ORDER BY makes the first row the same on each run over
    // the same data.
    const db::ResultSet outro = c().select(
        "SELECT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE C JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        " WHERE C.RAZAO_SOCIAL IS NOT NULL AND NVL(E.ATIVA, 1) = 1 AND C.CODIGO_CLIENTE <> (SELECT CODIGO_CLIENTE FROM\n"
        "       KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001) ORDER BY C.CODIGO_CLIENTE");
    // Without a second customer there is nothing to choose, and first() on an empty list would be
    // invalid.
    ASSERT_FALSE(outro.rows.isEmpty());
    const QVariant codigo = outro.rows.first()[0];
    ui::ModalDriver driver;
    QString consulta;
    driver.on("F_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        hands::press(p.B_Pesquisa);
        // Read after the search has been pressed and copied out, because the dialog's query is not
        // at hand once the lookup has closed.
        consulta = p.Query->sql().text();
        // Moves the cursor to the wanted customer; returning OK then stands for choosing the
        // current row.
        EXPECT_TRUE(p.Query->locate("Código", codigo));
        return int(ui::mrOk);
    });
    noEditor(l, 5001, &TF_Titulo_Receber_Novo_Detalhe::TabDocumento, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // F3 in the field presses the lookup.
        hands::pressKey(d.DBE_Cedente, "F3");
        EXPECT_TRUE(consulta.contains("KORVA_VEN.ENTIDADE")) << consulta.toStdString();
        // q is the dataset of the list, so the check also shows that the editor works on the
        // list's own query: the choice appears there before anything is saved.
        EXPECT_EQ(q.fieldByName("CODIGO_CEDENTE").asFloat(), codigo.toDouble());
        EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_CEDENTE").asString(), outro.rows.first()[1].toString());
        prompts->answer(ui::mrNo, "Dados alterados");
    });
}

// "Visualiza" of the slip tab, pressed with no desktop program standing in: the title's newest stored slip
// opens in the program's own preview; a title without slips asks whether to make one, and Yes opens the
// new-slip window.
TEST_F(SlipWindowTest, VisualizaShowsTheNewestSlipInThePreviewOrOffersANewOne) {
    DefineAbridorArquivos({});
    // Two slips stored for 5001 (a fixture: the window under test only reads them), the older one page long,
    // the newer two pages.
    auto boleto = [this](int id, int paginas, const QString& criacao) {
        report::Document doc;
        for (int i = 0; i < paginas; ++i)
            doc.addPage(210, 297).add(report::Item::makeText({20, 20, 150, 20}, QString("BOLETO %1").arg(id)));
        const QString pdf = QDir::temp().filePath(QString("boleto_visualiza_%1.pdf").arg(id));
        report::renderPdf(doc, pdf);
        QFile f(pdf);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The creation date is stored to the day, so two slips made here need different days for
        // one to count as newer.
        c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, ORIGEM,\n"
                    "       NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (:I, 5001, 'M', :N, :B, TO_DATE(:D, 'DD/MM/YYYY'))",
                    {{"I", id}, {"N", QString("Tit5001_%1.pdf").arg(id)}, {"B", f.readAll()}, {"D", criacao}});
        QFile::remove(pdf);
    };
    const QDate hoje = db::serverToday();
    // The newer one has the lower key and was stored last: only its date makes it the newest.
    boleto(9902, 1, hoje.addDays(-3).toString("dd/MM/yyyy"));
    boleto(9901, 2, hoje.toString("dd/MM/yyyy"));
    TF_Titulo_Receber_Novo& l = lista();
    ui::ModalDriver driver;
    QList<int> paginas;
    driver.on("F_Preview", [&](ui::Form& f) {
        // The page count says which slip was opened: 2 for the one dated today, 1 for the one from
        // three days ago.
        paginas << static_cast<TF_Preview&>(f).ppViewer1->pageCount();
        return int(ui::mrOk);
    });
    driver.on(kJanela, [](ui::Form&) { return int(ui::mrCancel); });
    noEditor(l, 5001, &TF_Titulo_Receber_Novo_Detalhe::TabBoleto, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ASSERT_TRUE(d.btnVisualiza->isVisible() && d.btnVisualiza->isEnabled());
        EXPECT_TRUE(hands::press(d.btnVisualiza));
    });
    EXPECT_EQ(paginas, QList<int>{2}) << "the newest slip, in the program's preview";
    // The preview is the only dialog this driver handled, so with a slip at hand the new-slip
    // window was not opened; the next line adds that no outside program was called.
    EXPECT_TRUE(driver.runs() == QStringList{"F_Preview"});
    EXPECT_TRUE(abertos.isEmpty());

    // No slip: the question; No leaves, Yes goes to the new slip.
    c().execute("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO");
    noEditor(l, 5001, &TF_Titulo_Receber_Novo_Detalhe::TabBoleto, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        prompts->answer(ui::mrNo, QString::fromUtf8("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"));
        hands::press(d.btnVisualiza);
        // After the No, the list of runs still holds just the preview from the first part, so the
        // refusal opened nothing.
        EXPECT_EQ(driver.runs().size(), 1);
        prompts->answer(ui::mrYes, QString::fromUtf8("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"));
        hands::press(d.btnVisualiza);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(driver.runs(), QStringList({"F_Preview", kJanela}));
    EXPECT_EQ(paginas.size(), 1);
}

// Presses the three slip buttons against a changing history. Every step expects one particular
// refusal, which also fixes the order of the checks wherever more than one reason applies.
TEST_F(SlipWindowTest, TheEditorRefusesWhatTheTitlesHistoryForbids) {
    TF_Titulo_Receber_Novo& l = lista();
    // A slip of a species with an agreement cannot be updated.
    c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, ORIGEM) "
                "VALUES (9901, 5001, 'A')");
    c().execute("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = 'conv-31' WHERE ID_ESPECIE_COBRANCA = 31");
    noEditor(l, 5001, &TF_Titulo_Receber_Novo_Detalhe::TabBoleto, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // The title has a slip but no receipt and no withdrawal instruction, so each button is
        // stopped by a different reason. The last text ends at the bracket because what follows it
        // depends on the company's settings.
        const struct {
            ui::SpeedButton* botao;
            const char* mensagem;
        } casos[] = {
            {d.btnAtualizar, "Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza PlugBoleto!"},
            {d.btnComplementar,
             "Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"},
            {d.btnSubstituir, "Operação não permitida! O título não possui a instrução ("},
        };
        for (const auto& k : casos) {
            prompts->answer(ui::mrOk, k.mensagem);
            hands::press(k.botao);
            // Checked after each press, so a message that did not come is reported against its own
            // button and is not taken up by the next one.
            EXPECT_EQ(prompts->pendingAnswers(), 0) << k.mensagem;
        }
        // A title made by a substitute or complementary slip gets neither.
        c().execute("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, "
                    "SEQUENCIAL_TITULO_RECEBER, ORIGEM) VALUES (9901, 5002, 5001, 'B')");
        // The row was added with the editor open and is noticed at the next press. The title still
        // lacks the instruction, so getting this message instead shows that the origin of the
        // title is checked before the instruction.
        prompts->answer(ui::mrOk, "Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto");
        hands::press(d.btnSubstituir);
        // Without slips the complement is refused first.
        c().execute("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO");
        // There is no receipt history here either, yet the missing slip is what gets reported:
        // that check comes before the one on receipts.
        prompts->answer(ui::mrOk, "Não é permitido gerar um complemento se não foi gerado boleto!");
        hands::press(d.btnComplementar);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// A receipt with status 'P' in the workflow counts like a completed one: it blocks updating and
// substituting, lets the complement pass its history check, and refuses the title in the batch.
TEST_F(SlipWindowTest, AnInvoiceReceiptAwaitingApprovalIsWriteOffHistory) {
    // 5001 has a slip and an invoice receipt still waiting in the approval workflow.
    c().execute("INSERT INTO KORVA_GER.RECEBIMENTO_FATURA_WF (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO, "
                "SITUACAO) VALUES (5001, SYSDATE, 100, 100, 'P')");
    c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, ORIGEM) "
                "VALUES (9901, 5001, 'A')");
    TF_Titulo_Receber_Novo& l = lista();
    ui::ModalDriver driver;
    driver.on(kJanela, [](ui::Form&) { return int(ui::mrCancel); });  // reached only if the history were missed
    // The common beginning of two messages. The editor's expectation stops here, while the batch
    // check further down appends the sentence recommending the complement.
    const QString historico = "Operação não permitida porque o título já possui histórico de recebimento.";
    noEditor(l, 5001, &TF_Titulo_Receber_Novo_Detalhe::TabBoleto, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        const struct {
            ui::SpeedButton* botao;
            QString mensagem;
        } casos[] = {
            {d.btnAtualizar, historico},
            {d.btnSubstituir, historico},
            // The complement needs that history: it goes on to the withdrawal instruction.
            {d.btnComplementar, "Operação não permitida! O título não possui a instrução ("},
        };
        for (const auto& k : casos) {
            prompts->answer(ui::mrOk, k.mensagem);
            hands::press(k.botao);
            EXPECT_EQ(prompts->pendingAnswers(), 0) << k.mensagem.toStdString();
        }
    });
    EXPECT_TRUE(driver.runs().isEmpty());

    // In the list's batch the history refuses only its own title, and the list follows its rows again.
    copias({5140, 5141});
    // Without a WHERE clause, every workflow row moves to 5140, so 5141 enters the batch with no
    // history.
    c().execute("UPDATE KORVA_GER.RECEBIMENTO_FATURA_WF SET SEQUENCIAL_TITULO_RECEBER = 5140");
    driver.on(kJanela, usuario(false));
    // This is the same form as l, with its query run again: the copies did not exist when it was
    // first opened.
    TF_Titulo_Receber_Novo& lote = lista({5140, 5141});
    prompts->answer(ui::mrYes, "Confirma a geração dos boletos dos Títulos selecionados?");
    // One notice for two marked titles, because 5140 is refused before it would print.
    prompts->answer(ui::mrOk, "ATENÇÃO! Conta Corrente em Homologação!");
    hands::press(lote.b_Boleto);
    EXPECT_EQ(inconsistencias(5140), QStringList{historico + " Por favor utilize a opção Complementar!"});
    EXPECT_EQ(arquivos(5140), 0);
    EXPECT_EQ(arquivos(5141), 1);
    // The refused title neither uses up the window nor makes it appear twice: 5141 alone brings it
    // up.
    EXPECT_EQ(mostradas, 1);
    EXPECT_FALSE(lote.Q_Titulo_Receber->controlsDisabled());
}

// The stored name carries folder parts, '../../tmp/x/', which must not decide where the file is
// written. What counts is the last part, Tit5001.pdf, placed in a fresh folder under the temporary
// directory.
TEST_F(SlipWindowTest, SendingTheSlipAttachesItUnderItsBareNameInAFolderOfItsOwn) {
    c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, ORIGEM, "
                "NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (9903, 5001, 'A', '../../tmp/x/Tit5001.pdf', "
                "'%PDF-1.4 boleto', SYSDATE)");
    c().execute("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0 WHERE CODIGO_EMPRESA = 1");
    TF_Titulo_Receber_Novo& l = lista();
    QStringList anexos;
    // Starts as a dash so that the empty string expected at the end proves the dialog was opened
    // and its subject read.
    QString assunto = "-";
    ui::ModalDriver driver;
    driver.on("F_Notify", [&](ui::Form& f) {
        auto& n = static_cast<TF_Notify&>(f);
        // Two entries for each attachment, name and then path, so the size of 2 asserted below
        // means exactly one attachment.
        for (const auto& a : n.listaAnexos) anexos << a->nomeArquivo << a->caminhoArquivo;
        assunto = n.edtAssunto->text();
        return int(ui::mrCancel);
    });
    prompts->answer(ui::mrYes, "Deseja Gerar Notificação para o Título Selecionado?");
    noEditor(l, 5001, &TF_Titulo_Receber_Novo_Detalhe::TabBoleto,
             [&](TF_Titulo_Receber_Novo_Detalhe& d) { hands::press(d.btnEnvia); });
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0], "Tit5001.pdf");
    EXPECT_TRUE(anexos[1].startsWith(QDir::temp().filePath("korva-boleto-"))) << anexos[1].toStdString();
    EXPECT_TRUE(anexos[1].endsWith("/Tit5001.pdf"));
    EXPECT_EQ(assunto, "");  // the company does not mail slips: no subject from its automatic text
    // The dialog is cancelled and the folder stays behind, so the test removes it through the path
    // of the attached file.
    QDir(QFileInfo(anexos[1]).path()).removeRecursively();
}

// The slip of a Serasa notice is printed through a title created just for it. The test makes the
// storing of that slip fail and then checks that the title is gone and that the item no longer
// points to it.
TEST_F(SlipWindowTest, TheNoticeSlipsTemporaryTitleNeverOutlivesThePrint) {
    // Remittance 77 is inserted without a closing date, so it counts as open for the first press.
    // The item carries its own slip value and base date, and the document row ties it to 5001.
    c().execute("INSERT INTO KORVA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, NUMERO_REMESSA) VALUES (9901, 77)");
    c().execute("INSERT INTO KORVA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO, "
                "VALOR_BOLETO, DATA_BASE) VALUES (9901, 9901, 'B', 321.5, TRUNC(SYSDATE) + 3)");
    c().execute("INSERT INTO KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) "
                "VALUES (9901, 5001)");
    TF_Titulo_Receber_Novo& l = lista();
    // Baseline for the end of the test: a leftover temporary title would raise the count by one.
    const int titulos = valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").toInt();
    noEditor(l, 5001, &TF_Titulo_Receber_Novo_Detalhe::TabSerasa, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // An open remittance: refused.
        prompts->answer(ui::mrOk, "Atenção! Não é possivel visualizar o boleto pois a remessa 77 ainda não foi fechada.");
        hands::press(d.btnVisualizaBoletoSerasa);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        // Closed, and the slip's storage fails: the temporary title is still gone and the item forgets it.
        c().execute("UPDATE KORVA_FIN.SERASA_PEFIN SET DATA_FECHAMENTO = SYSDATE, USUARIO_FECHAMENTO = 'ANA'");
        // The trigger lets the work go on up to the insert of the slip row and aborts it there,
        // when the temporary title has already been made.
        c().execute("CREATE TRIGGER TRG_TESTE_FALHA_BOLETO BEFORE INSERT ON KORVA_FIN.TITULO_RECEBER_BOLETO "
                    "BEGIN SELECT RAISE(ABORT, 'falha ao gravar o boleto'); END");
        prompts->answer(ui::mrOk, "ATENÇÃO! Conta Corrente em Homologação!");
        hands::press(d.btnVisualizaBoletoSerasa);  // the slip dialog reports the failed store itself
    });
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").toInt(), titulos);
    EXPECT_TRUE(valor("SELECT SEQUENCIAL_TITULO_GERADO FROM KORVA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 9901")
                    .isNull());
}

// Covers the whole life of a substitute title: created, offered for printing, protected while it
// has a slip, and undone once the slip is gone.
TEST_F(SlipWindowTest, ASubstituteSlipMakesTheNextInstallmentAndIsUndoneWhileItHasNoSlip) {
    // 5001 has a slip and the bank-withdrawal instruction of its company.
    c().execute("UPDATE KORVA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-' WHERE CODIGO_EMPRESA = 1");
    // The number reads as base NF900, installment 2 and suffix /B. A copy takes NF900-3/B, so the
    // next free installment is 4 and the proposal has to be NF900-4/B, with the suffix kept.
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'NF900-2/B' WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    copias({5130});
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'NF900-3/B' WHERE SEQUENCIAL_TITULO_RECEBER = 5130");
    c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, ORIGEM) "
                "VALUES (9901, 5001, 'A')");
    // Three rows work together here: the instruction itself, its assignment to 5001, and the
    // company parameter naming it as the cancellation instruction. If one were missing, the
    // substitute would be refused for lack of the instruction.
    c().execute("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CODIGO_INSTRUCAO_COBRANCA) "
                "VALUES (9901, 'RETIRADA DO BANCO', 9901)");
    c().execute("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) VALUES (5001, 9901)");
    c().execute("UPDATE KORVA_VEN.PARAMETROS SET CODIGO_INSTRUCAO_CANCELAMENTO = 9901 WHERE CODIGO_EMPRESA = 1");
    TF_Titulo_Receber_Novo& l = lista();
    double novo = 0;
    QString proposto, legenda;
    ui::ModalDriver driver;
    // Cancelled on purpose: the new title must still be without a slip when the test inserts one
    // by hand.
    driver.on(kJanela, [](ui::Form&) { return int(ui::mrCancel); });
    driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](ui::Form& f) {
        auto& j = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(f);
        legenda = j.caption();
        proposto = j.edtTitulo->text();  // NF900-3/B exists: the installment after it
        // The same button creates and undoes. This first press makes the title; once it exists,
        // the later presses ask whether to undo it.
        hands::press(j.B_Gravar);
        // Read right after creation, while the title exists, because the final checks need its key
        // after the undo.
        novo = j.tituloGerado();
        hands::press(j.b_imprime);  // no slip yet: the slip window opens for the new title
        c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                    "ORIGEM) VALUES (9902, :T, 'M')",
                    {{"T", novo}});
        hands::press(j.B_Gravar);  // undo refused: the new title has a slip
        c().execute("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 9902");
        hands::press(j.B_Gravar);
        return int(ui::mrOk);
    });
    // Queued in the order in which the three presses raise them: creation, a confirmed undo that
    // is refused because of the slip, and a confirmed undo that succeeds. The first text ends
    // before the key, which is not known in advance.
    prompts->answer(ui::mrOk, "Conversão realizada com sucesso! Gerado a Chave ");
    prompts->answer(ui::mrYes, "Deseja realmente desfazer a Conversão do Título?");
    prompts->answer(ui::mrOk, "Operação não permitida o boleto já foi impresso!");
    prompts->answer(ui::mrYes, "Deseja realmente desfazer a Conversão do Título?");
    prompts->answer(ui::mrOk, "Conversão desfeita com sucesso!");
    noEditor(l, 5001, &TF_Titulo_Receber_Novo_Detalhe::TabBoleto,
             [&](TF_Titulo_Receber_Novo_Detalhe& d) { hands::press(d.btnSubstituir); });
    EXPECT_EQ(legenda, "Título a Receber Detalhe - Boleto Substituto");
    EXPECT_EQ(proposto, "NF900-4/B");
    EXPECT_GT(novo, 0);
    // The undo has to remove both the generated title and the conversion row that links it to
    // 5001.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", novo}}).toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = 5001").toInt(), 0);
}

}  // namespace
