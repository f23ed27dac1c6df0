// The parameter dialogs and the inquiry windows as a user meets them: what OK and Cancel answer, Enter in
// the last edit, the tool bars the derived windows fill, and the search button posting typed text.
#include <QApplication>
#include <QVBoxLayout>

#include "framework/consult_form.h"
#include "framework/consult_form5.h"
#include "framework/filter.h"
#include "framework/filter5.h"
#include "framework/pesquisa5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "tests/framework_forms/forms_fixture.h"
#include "tests/support/user_hands.h"

namespace {

class DialogBases : public korva::test::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        q = std::make_unique<db::Query>(db::defaultDatabase());
        q->setSql("SELECT 'Boi' AS NOME FROM DUAL");
        q->open();
        ds = std::make_unique<db::DataSource>(q.get());
    }
    void TearDown() override {
        ds.reset();
        q.reset();
        FormsTest::TearDown();
    }
    // Types over an edit's text without leaving it.
    static void digita(ui::Edit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        for (const QChar c : texto) press(e, Qt::Key_unknown, Qt::NoModifier, QString(c));
    }
    ui::DBEdit* editNome(ui::Form& f, QVBoxLayout* corpo) {
        auto* e = new ui::DBEdit(&f, "EditNome");
        e->bind(ds.get(), "NOME");
        corpo->addWidget(e);
        return e;
    }
    std::unique_ptr<db::Query> q;
    std::unique_ptr<db::DataSource> ds;
};

TEST_F(DialogBases, Filter5OkPostsTheTypedTextAndAnswersThroughTheModalResult) {
    for (const bool ok : {true, false}) {
        TFilter5 d(nullptr, "F_Parametros");
        ui::DBEdit* nome = editNome(d, d.Corpo);
        d.finishCreate();
        ui::ModalDriver driver;
        driver.on("F_Parametros", [&](ui::Form&) {
            digita(nome, "Vaca");
            korva::test::press(ok ? d.SpeedButton2 : d.SpeedButton1);
            return int(ui::mrNone);
        });
        EXPECT_EQ(d.showModal(), ok ? ui::mrOk : ui::mrCancel);
        EXPECT_EQ(q->fieldByName("NOME").asString(), "Vaca");
        q->cancel();
    }
}

TEST_F(DialogBases, FilterClosesWithTheSameResultEitherWayAndEnterInTheLastEditDoesNotPressOk) {
    int resultados[2] = {};
    for (int i = 0; i < 2; ++i) {
        TFilter d(nullptr, "F_Parametros");
        auto* primeiro = new ui::Edit(&d, "primeiro");
        auto* ultimo = new ui::Edit(&d, "ultimo");
        d.Corpo->addWidget(primeiro);
        d.Corpo->addWidget(ultimo);
        int oks = 0;
        d.B_OK->onClick = [&](QObject*) {
            ++oks;
            d.B_OKClick();
        };
        d.finishCreate();
        ui::ModalDriver driver;
        driver.on("F_Parametros", [&](ui::Form& f) {
            f.setActiveControl(ultimo);
            tecla(&f, Qt::Key_Return, "\r");
            EXPECT_NE(f.activeControl(), ultimo);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(oks, 0);
            korva::test::press(i == 0 ? d.B_OK : d.B_Cancela);
            return int(ui::mrNone);
        });
        resultados[i] = d.showModal();
    }
    EXPECT_EQ(resultados[0], resultados[1]);
}

// Tool-bar buttons from left to right, the hidden ones left out.
QStringList botoesVisiveis(ToolBarBase* bar) {
    QList<QWidget*> ws;
    for (QObject* o : bar->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) ws << w;
    std::sort(ws.begin(), ws.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QStringList nomes;
    for (QWidget* w : ws) nomes << w->objectName();
    return nomes;
}

class Consulta : public TF_Consult_Form5 {
public:
    Consulta() : TF_Consult_Form5(nullptr, "F_Consulta") {}
    void B_LocalizaClick() override {
        TF_Consult_Form5::B_LocalizaClick();
        nomeNaBusca = q->fieldByName("NOME").asString();
    }
    void B_SairClick(QObject* s) override {
        ++saidas;
        TF_Consult_Form5::B_SairClick(s);
    }
    db::Query* q = nullptr;
    QString nomeNaBusca;
    int saidas = 0;
};

TEST_F(DialogBases, ConsultWindowSearchesWithTheTypedTextAndClosesWithEsc) {
    Consulta w;
    w.q = q.get();
    ui::DBEdit* nome = editNome(w, w.corpo);
    w.finishCreate();
    EXPECT_EQ(w.caption(), "F_Consult_Form5");
    EXPECT_EQ(botoesVisiveis(w.ToolBar1), QStringList({"Panel_Separator_1", "B_Sair", "ToolButton1", "B_Localiza", "b_detalhe", "b_imprime"}));
    EXPECT_EQ(w.B_Sair->hint(), "Fechar a janela");
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    ui::ModalDriver driver;
    driver.on("F_Consulta", [&](ui::Form& f) {
        digita(nome, "Novilha");
        korva::test::press(w.B_Localiza);
        EXPECT_EQ(w.nomeNaBusca, "Novilha");
        tecla(&f, Qt::Key_Escape);
        return int(ui::mrNone);
    });
    w.showModal();
    EXPECT_EQ(w.saidas, 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(DialogBases, OlderConsultWindowAndSearchToolFrames) {
    TF_Consult_Form w;
    w.finishCreate();
    EXPECT_EQ(w.caption(), "F_Consult_Form");
    EXPECT_EQ(botoesVisiveis(w.ToolBar1), QStringList({"B_Sair", "ToolButton1", "b_detalhe", "b_imprime"}));
    EXPECT_EQ(w.B_Sair->hint(), "Cerra la pantalla");
    EXPECT_EQ(w.b_imprime->hint(), "Imprime os dados");

    TF_Pesquisa5 p;
    EXPECT_TRUE(p.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(p.Sair1->shortCut(), QKeyCombination(Qt::Key_Escape));
    EXPECT_EQ(p.Localizar1->shortCut(), QKeyCombination(Qt::Key_F9));
}

}  // namespace
