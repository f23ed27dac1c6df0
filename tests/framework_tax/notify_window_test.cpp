// The notification composer as a user meets it: side buttons that say what they do, and a batch in
// which one recipient's row cannot be written.
#include <gtest/gtest.h>

#include "framework/notify.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

// Sends a batch of two from a visible composer while the database refuses one of the rows. SetUp
// prepares the database, the scripted prompter and entities 5 and 6; the test adds a trigger
// against 6, fills the window in and presses send. Row 5 must be written, the error must name
// entity 6, and the window must stay open.
class ComposerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        prompter_ = new ui::ScriptedPrompter;
        scope_ = std::make_unique<ui::ScopedPrompter>(std::unique_ptr<ui::Prompter>(prompter_));
        for (double id : {5, 6}) {
            auto e = std::make_shared<TEntidade>();
            e->idEntidade = id;
            entidades_ << e;
        }
    }
    db::Connection& c() { return db_->database().connection(); }
    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompter_;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    ListaEntidades entidades_;
};

// The trigger aborts just the insert whose CHAVE is 6, and its text is looked for in the error
// dialog at the end.
TEST_F(ComposerWindow, OneRecipientThatCannotBeWrittenIsNamedAndTheOthersAreWritten) {
    // The second entity's row is refused by the database (a rule the plant's data lacks).
    c().executeNative("CREATE TRIGGER falha_notificacao BEFORE INSERT ON \"KORVA.NOTIFICACAO\" WHEN NEW.CHAVE = '6'\n"
                      "BEGIN SELECT RAISE(ABORT, 'destinatário bloqueado'); END");
    TF_Notify f;
    f.gerenciarNotificacoes(1, "KORVA_VEN.ENTIDADE", entidades_, 1, false);
    f.show();
    f.grab().save("/tmp/bc1f_shots/notify.png");
    // Runs after show(), once the buttons have their real widths. Each needs a caption or an icon,
    // and its preferred width must fit the width it was given.
    for (ui::SpeedButton* b : {f.b_SelecionarTodos, f.b_DesmarcarTodos, f.b_InverterSelecao}) {
        EXPECT_FALSE(b->caption().trimmed().isEmpty() && b->icon().isNull()) << b->objectName().toStdString();
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString() << " cuts its caption";
    }
    ASSERT_TRUE(korva::test::type(f, "edtAssunto", "Aviso"));
    ASSERT_TRUE(korva::test::type(f, "meMensagens", "Mensagem"));
    // Entity 6 has no financial address: the user types one into its row.
    f.qryDestinatario.last();
    // Without an address, entity 6 would be stopped by the composer's own check and the insert
    // would never reach the trigger.
    f.qryDestinatario.edit();
    f.qryDestinatario.fieldByName("EMAIL").setValue("gerencia@paulista.com.br");
    f.qryDestinatario.post();
    ASSERT_TRUE(korva::test::press(f, "b_SelecionarTodos"));
    korva::test::answerNext(ui::mrYes, "Deseja Enviar as Notificações?");
    korva::test::answerNext(ui::mrOk, "Erro ao gerar Notificação. Erro: Entidade 6 - ");
    ASSERT_TRUE(korva::test::press(f, "btnEnviar"));
    // The dialog carries both the database's reason and the news that the other messages were
    // saved.
    EXPECT_TRUE(prompter_->prompts().last().text.contains("destinatário bloqueado"));
    EXPECT_TRUE(prompter_->prompts().last().text.contains("As demais notificações foram gravadas."));
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
    const db::ResultSet rs = c().select("SELECT CHAVE, DESTINATARIO FROM KORVA.NOTIFICACAO");
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toString(), "5");
    EXPECT_EQ(rs.rows[0][1].toString(), "financeiro@pantanal.com.br;contas@pantanal.com.br");
    EXPECT_TRUE(f.isVisible()) << "the window stays open on a failure";
}

}  // namespace
