// The base windows as the user meets them: Esc closes through the close button, Enter moves on, the
// module-wide FormularioAtual follows the window shown last; and the password dialog.
#include <QPlainTextEdit>

#include "framework/autentica_senha.h"
#include "framework/form.h"
#include "framework/form5.h"
#include "framework/global_form7.h"
#include "framework/korva.h"
#include <QVBoxLayout>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"
#include "platform/ui/modal.h"
#include "tests/framework_forms/forms_fixture.h"
#include "tests/support/user_hands.h"

namespace {

using BaseWindows = korva::test::FormsTest;

// A derived window whose own close handler must run when Esc is pressed.
template <class Base>
class JanelaDerivada : public Base {
public:
    JanelaDerivada() : Base(nullptr, "F_Derivada") {
        primeiro = new ui::Edit(this, "primeiro");
        memo = new ui::Memo(this, "memo");
        ultimo = new ui::Edit(this, "ultimo");
        this->corpo->addWidget(primeiro);
        this->corpo->addWidget(memo);
        this->corpo->addWidget(ultimo);
        this->finishCreate();
    }
    void B_SairClick(QObject* sender) override {
        ++saidas;
        Base::B_SairClick(sender);
    }
    ui::Edit* primeiro;
    ui::Memo* memo;
    ui::Edit* ultimo;
    int saidas = 0;
};

template <class Janela>
void escFechaPeloBotaoSair(korva::test::FormsTest& t) {
    (void)t;
    Janela w;
    ui::ModalDriver driver;
    driver.on("F_Derivada", [&](ui::Form& f) {
        w.setActiveControl(w.ultimo);
        korva::test::FormsTest::tecla(&f, Qt::Key_Escape);
        return int(ui::mrNone);
    });
    w.showModal();
    EXPECT_EQ(w.saidas, 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(BaseWindows, EscClosesThroughTheCloseButtonSoTheDerivedHandlerRuns) {
    escFechaPeloBotaoSair<JanelaDerivada<TF_Single_Form5>>(*this);
    escFechaPeloBotaoSair<JanelaDerivada<TF_Single_Form>>(*this);
}

TEST_F(BaseWindows, EnterInAMemoAddsALineInTheNewerWindowAndMovesOnInTheOlder) {
    {
        JanelaDerivada<TF_Single_Form5> w;
        ui::ModalDriver driver;
        driver.on("F_Derivada", [&](ui::Form& f) {
            w.setActiveControl(w.primeiro);
            tecla(&f, Qt::Key_Return, "\r");
            EXPECT_EQ(w.activeControl(), w.memo);
            korva::test::type(w.memo, "a", korva::test::Leave::Stay);
            tecla(&f, Qt::Key_Return, "\r");
            EXPECT_EQ(w.activeControl(), w.memo);
            EXPECT_EQ(w.memo->lines().size(), 2);
            return int(ui::mrOk);
        });
        w.showModal();
    }
    {
        JanelaDerivada<TF_Single_Form> w;
        ui::ModalDriver driver;
        driver.on("F_Derivada", [&](ui::Form& f) {
            w.setActiveControl(w.memo);
            korva::test::type(w.memo, "a", korva::test::Leave::Stay);
            tecla(&f, Qt::Key_Return, "\r");
            EXPECT_EQ(w.activeControl(), w.ultimo);
            EXPECT_EQ(w.memo->lines().size(), 1);
            return int(ui::mrOk);
        });
        w.showModal();
    }
}

TEST_F(BaseWindows, EnterOnTheLastColumnOfADataGridSelectsTheFirst) {
    TF_Single_Form5 w(nullptr, "F_Grade");
    db::Query q(db::defaultDatabase());
    q.setSql("select 1 a, 2 b, 3 c from dual");
    q.open();
    db::DataSource ds(&q);
    auto* grade = new ui::DBGrid(&w, "DBGrid1");
    grade->setDataSource(&ds);
    w.corpo->addWidget(grade);
    ui::ModalDriver driver;
    driver.on("F_Grade", [&](ui::Form& f) {
        w.setActiveControl(grade);
        grade->setSelectedIndex(1);
        tecla(&f, Qt::Key_Return, "\r");
        EXPECT_EQ(grade->selectedIndex(), 2);
        tecla(&f, Qt::Key_Return, "\r");
        EXPECT_EQ(grade->selectedIndex(), 0);
        EXPECT_EQ(w.activeControl(), grade);
        return int(ui::mrOk);
    });
    w.showModal();
    grade->setDataSource(nullptr);
}

TEST_F(BaseWindows, ShowingAndDestroyingTrackTheCurrentWindow) {
    FormularioAtual.clear();
    FormularioCriado = false;
    auto w = std::make_unique<TF_Single_Form5>(nullptr, "F_Clientes");
    w->finishCreate();
    EXPECT_TRUE(FormularioCriado);
    ui::ModalDriver driver;
    QString duranteExibicao;
    driver.on("F_Clientes", [&](ui::Form&) {
        duranteExibicao = FormularioAtual;
        return int(ui::mrOk);
    });
    w->showModal();
    EXPECT_EQ(duranteExibicao, "F_Clientes");
    EXPECT_EQ(FormularioAtual, "F_Clientes");
    w.reset();
    EXPECT_TRUE(FormularioAtual.isEmpty());

    // The older window does the same.
    auto antiga = std::make_unique<TF_Single_Form>(nullptr, "F_Antiga");
    driver.on("F_Antiga", [&](ui::Form&) { return int(ui::mrOk); });
    antiga->showModal();
    EXPECT_EQ(FormularioAtual, "F_Antiga");
    antiga.reset();
    EXPECT_TRUE(FormularioAtual.isEmpty());
}

TEST_F(BaseWindows, PasswordDialogAcceptsOnlyAPasswordThatIsNotBlank) {
    TF_AutenticaSenha w;
    EXPECT_EQ(w.caption(), "Autenticação da Senha de Email");
    EXPECT_EQ(w.B_Sair->caption(), "C&ancelar");
    EXPECT_FALSE(w.edtEmail->isEnabled());
    EXPECT_EQ(w.edtSenha->echoMode(), QLineEdit::Password);
    w.edtSenha->setText("abc");
    EXPECT_EQ(w.edtSenha->displayText(), "***");
    w.edtSenha->clear();
    w.edtEmail->setText("compras@frigorifico.com.br");
    w.Autenticou = false;
    prompts->answer(ui::mrOk, "Informe a senha e confirme!");
    ui::ModalDriver driver;
    int rodada = 0;
    driver.on("F_AutenticaSenha", [&](ui::Form&) {
        ++rodada;
        EXPECT_EQ(w.B_Sair->x(), 70);
        korva::test::type(w.edtSenha, "   ", korva::test::Leave::Stay);
        korva::test::press(w.B_Confirma);
        // Refused: the dialog stays open with the focus on the password.
        EXPECT_FALSE(w.Autenticou);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.activeControl(), w.edtSenha);
        korva::test::type(w.edtSenha, "s3nh@", korva::test::Leave::Stay);
        korva::test::press(w.B_Confirma);
        return int(ui::mrNone);
    });
    w.showModal();
    EXPECT_EQ(rodada, 1);
    EXPECT_TRUE(w.Autenticou);
    EXPECT_EQ(prompts->texts(), QStringList{"Informe a senha e confirme!"});

    // Cancelling leaves it unauthenticated, also after an earlier success.
    driver.on("F_AutenticaSenha", [&](ui::Form&) {
        korva::test::press(w.B_Sair);
        return int(ui::mrNone);
    });
    w.showModal();
    EXPECT_FALSE(w.Autenticou);
}

TEST_F(BaseWindows, ProviderFlagsMarkKeysAndWrittenFields) {
    TCF_Global_Form7 w;
    db::Query q(db::defaultDatabase());
    q.setSql("select 1 id_a, 2 id_b, 'x' nome, 'y' obs from dual");
    q.open();
    q.fieldByName("OBS").setRequired(true);
    setProviderFlags(q, "NOME", ProviderFlag::pfInUpdate | ProviderFlag::pfInKey);
    w.SetFlagKey(q, {"id_a", "ID_B"});
    const ProviderFlags chave = ProviderFlag::pfInUpdate | ProviderFlag::pfInWhere | ProviderFlag::pfInKey;
    EXPECT_EQ(providerFlags(q, "ID_A"), chave);
    EXPECT_EQ(providerFlags(q, "ID_B"), chave);
    EXPECT_EQ(providerFlags(q, "NOME"), ProviderFlags(ProviderFlag::pfInUpdate));
    EXPECT_EQ(providerFlags(q, "OBS"), ProviderFlag::pfInUpdate | ProviderFlag::pfInWhere);

    w.SetFlagField(q, {"OBS"}, ProviderFlags(ProviderFlag::pfHidden));
    EXPECT_EQ(providerFlags(q, "OBS"), ProviderFlags(ProviderFlag::pfHidden));
    EXPECT_FALSE(q.fieldByName("OBS").required());
    EXPECT_THROW(w.SetFlagField(q, {"INEXISTENTE"}, {}), std::exception);

    // The flags outlive a reopen and belong to their data set alone: a new one starts unmarked, even where
    // it takes the memory of a freed one.
    q.close();
    q.open();
    EXPECT_EQ(providerFlags(q, "ID_A"), chave);
    for (int i = 0; i < 3; ++i) {
        auto outra = std::make_unique<db::Query>(db::defaultDatabase());
        EXPECT_EQ(providerFlags(*outra, "ID_A"), ProviderFlag::pfInUpdate | ProviderFlag::pfInWhere);
        setProviderFlags(*outra, "ID_A", ProviderFlags(ProviderFlag::pfHidden));
    }
}

TEST_F(BaseWindows, TheNewestFrameMovesOnWithEnterAlsoFromAMemo) {
    TCF_Global_Form7 w(nullptr, "F_Sete");
    auto* memo = new ui::Memo(&w, "memo");
    auto* depois = new ui::Edit(&w, "depois");
    w.corpo->addWidget(memo);
    w.corpo->addWidget(depois);
    ui::ModalDriver driver;
    driver.on("F_Sete", [&](ui::Form& f) {
        w.setActiveControl(memo);
        tecla(&f, Qt::Key_Return, "\r");
        EXPECT_EQ(w.activeControl(), depois);
        return int(ui::mrOk);
    });
    w.showModal();
}

}  // namespace
