// A sample browse window and its editor over a table of its own, driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/detail_grid5.h"
#include "framework/entry_grid2.h"
#include "framework/entry_grid5.h"
#include "framework/filtro_global.h"
#include "framework/filtro_global2.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5.h"
#include "framework/pesquisa_global5_report.h"
#include "framework/pesquisa_global_xe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

// The editor half of the sample: a modal window that edits the current row of the browse window's
// table through a shared data source. TF_Demo opens it for its new, alter and delete commands, and
// the Browse fixture supplies the table, the scripted answers and a list of caught errors. Tests
// press controls on the browse window, act inside the editor from a ModalDriver handler, then
// check the table with SQL.
class TF_DemoEditor : public TF_DetailGrid5 {
public:
    // The data source comes from the caller, so the field shows whatever row the browse window
    // stands on. GradeItens has no data source; it is there so that tests can check its read-only
    // state.
    explicit TF_DemoEditor(QWidget* owner, db::DataSource* ds) : TF_DetailGrid5(owner, "F_DemoEditor") {
        EditNome = new ui::DBEdit(this, "EditNome");
        EditNome->bind(ds, "NOME");
        Corpo->addWidget(EditNome);
        GradeItens = new ui::DBGrid(this, "GradeItens");
        Corpo->addWidget(GradeItens);
        finishCreate();
    }
    ui::DBEdit* EditNome;
    ui::DBGrid* GradeItens;
};

// A browse window needs its SQL, a grid and an editor; buttons, menu and permission handling come
// from the base. Each command ends in a call on Editor that is given MainTable.
class TF_Demo : public TF_EntryGrid5 {
public:
    TF_Demo() : TF_EntryGrid5(nullptr, "F_Demo") {
        MainTable->setSql("SELECT CODIGO, NOME, VALOR FROM KORVA.BROWSE_DEMO");
        // The row is found by OLD_CODIGO, the key as it was read, so the statement still finds it
        // if CODIGO has been changed in the dataset.
        UPD_MainTable->modifySQL.setText(
            "UPDATE KORVA.BROWSE_DEMO SET NOME = :NOME, VALOR = :VALOR WHERE CODIGO = :OLD_CODIGO");
        UPD_MainTable->insertSQL.setText(
            "INSERT INTO KORVA.BROWSE_DEMO (CODIGO, NOME, VALOR) VALUES (:CODIGO, :NOME, :VALOR)");
        UPD_MainTable->deleteSQL.setText("DELETE FROM KORVA.BROWSE_DEMO WHERE CODIGO = :OLD_CODIGO");
        // A new row gets its key as soon as it is inserted, before the editor shows it. The
        // sequence starts at 10, clear of the seeded keys 1 to 3, so the first new row is 10.
        MainTable->afterInsert = [](db::Query& q) { q.fieldByName("CODIGO").setAsFloat(ProximoSequencial("KORVA.SEQ_BROWSE_DEMO")); };
        DBGrid1 = new ui::DBGrid(this, "DBGrid1");
        DBGrid1->setDataSource(DS_MainTable);
        DBGrid1->onTitleClick = [this](ui::DBGrid& g, int c) { CliqueTitulo(g, c); };
        Corpo->addWidget(DBGrid1);
        // The base works with the grid through its own pointer, so it is set before finishCreate.
        Grid = DBGrid1;
        finishCreate();
    }
    // Editor is null until this has run, and the three commands below use it without a check. The
    // base part comes first, then the editor is built on the window's data source.
    void FormCreate() override {
        TF_EntryGrid5::FormCreate();
        Editor = new TF_DemoEditor(this, DS_MainTable);
    }
    void B_NovoClick() override { Editor->NovoRegistro(*MainTable); }
    void B_AlteraClick() override {
        TF_EntryGrid5::B_AlteraClick();
        Editor->AlteraRegistro(*MainTable);
    }
    // Passing true makes the editor ask for confirmation itself, so the starting value of retorno
    // is not an answer given by the user.
    void B_ExcluiClick() override {
        TF_EntryGrid5::B_ExcluiClick();
        int retorno = 0;
        Editor->ExcluiRegistro(*MainTable, true, retorno);
    }
    ui::DBGrid* DBGrid1;
    TF_DemoEditor* Editor = nullptr;
};

// Each test calls abre itself instead of relying on a SetUp, because the user name decides the
// permissions and must be known when the database is created.
class Browse : public ::testing::Test {
protected:
    void abre(const QString& usuario = "FATURISTA") {
        db_ = std::make_unique<korva::test::TempDatabase>(true, usuario);
        db_->host().execute("CREATE TABLE KORVA.BROWSE_DEMO (CODIGO NUMBER PRIMARY KEY, NOME VARCHAR2(40), "
                            "VALOR NUMBER, DATA DATE)");
        db_->host().execute("CREATE SEQUENCE KORVA.SEQ_BROWSE_DEMO START WITH 10");
        // The first element fixes the tuple type for the braced ones after it. The name with an
        // apostrophe goes in as a bound value, so it needs no escaping.
        for (auto [c, n, v] : {std::tuple{1, "Bezerro", 10.5}, {2, "D'Ávila", 20.0}, {3, "Novilha", 30.0}})
            db_->host().execute("INSERT INTO KORVA.BROWSE_DEMO (CODIGO, NOME, VALOR, DATA) VALUES (:C, :N, :V, SYSDATE)",
                                {{"C", c}, {"N", QString::fromUtf8(n)}, {"V", v}});
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope = std::make_unique<ui::ScopedPrompter>(std::move(p));
        // An exception raised while a pressed control is handled ends up in erros, where the test
        // can count it. A direct call on the editor still throws to the test.
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
    }
    // The handler captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override {
        ui::setExceptionHandler({});
        scope.reset();
    }
    // Reads the table with SQL, not through the window's dataset, so an edit that was typed but
    // not saved does not show.
    QString nome(int codigo) {
        return db_->host().scalar("SELECT NOME FROM KORVA.BROWSE_DEMO WHERE CODIGO = :C", {{"C", codigo}}).toString();
    }
    qint64 linhas() { return db_->host().scalar("SELECT COUNT(*) FROM KORVA.BROWSE_DEMO").toLongLong(); }

    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope;
    QStringList erros;
};

TEST_F(Browse, InsertAlterAndDeleteAsAUserWithEveryRight) {
    abre();
    TF_Demo janela;
    janela.show();
    EXPECT_TRUE(LogAuditoriaAtivo);
    EXPECT_EQ(FormularioAtual, "F_Demo");
    EXPECT_TRUE(janela.B_Novo->isEnabled());
    EXPECT_TRUE(janela.Exclui1->isEnabled());

    ui::ModalDriver driver;
    // The handler runs when a form of this name is shown modally, and works in the editor as the
    // user would. It serves both the new row, which gets key 10, and the later change to row 2.
    driver.on("F_DemoEditor", [&](ui::Form& f) {
        auto& ed = static_cast<TF_DemoEditor&>(f);
        korva::test::type(ed, "EditNome", "Garrote");
        korva::test::press(ed, "B_Grava");
        return int(ui::mrNone);
    });
    korva::test::press(janela, "Novo1");
    EXPECT_EQ(nome(10), "Garrote");
    EXPECT_FALSE(db_->database().inTransaction());

    janela.MainTable->locate("CODIGO", 2);
    korva::test::press(janela, "B_Altera");  // the same driver renames the current row
    EXPECT_EQ(nome(2), "Garrote");

    // Closing an unchanged editor asks nothing; a changed one asks, and Cancel keeps it open.
    int rodadas = 0;
    ui::ModalDriver sair;
    sair.on("F_DemoEditor", [&](ui::Form& f) {
        auto& ed = static_cast<TF_DemoEditor&>(f);
        // The first showing types a name and cancels; the prompt is answered Cancel, so the editor
        // is shown again. The second showing types nothing, but the change is still pending, so it
        // asks once more and No discards it. That makes two rounds, and row 2 keeps "Garrote".
        if (++rodadas == 1) korva::test::type(ed, "EditNome", "Touro");
        return int(ui::mrCancel);
    });
    prompts->answer(ui::mrCancel, "Dados alterados").answer(ui::mrNo, "Dados alterados");
    korva::test::press(janela, "B_Altera");
    EXPECT_EQ(rodadas, 2);
    EXPECT_EQ(nome(2), "Garrote");
    EXPECT_EQ(janela.MainTable->state(), db::DataSetState::Browse);

    // Delete: asked (No keeps, Yes deletes), and not asked when the caller already did.
    const qint64 antes = linhas();
    // The two answers are used in order by the two presses below: No keeps the row, Yes deletes
    // it.
    prompts->answer(ui::mrNo, "Deseja excluir").answer(ui::mrYes, "Deseja excluir");
    korva::test::press(janela, "B_Exclui");
    EXPECT_EQ(linhas(), antes);
    korva::test::press(janela, "B_Exclui");
    EXPECT_EQ(linhas(), antes - 1);
    int retorno = 0;
    // With false the editor asks nothing and goes by retorno. Zero deletes nothing; mrYes deletes
    // the current row. From four rows the count goes to three after the confirmed press and to two
    // here.
    janela.Editor->ExcluiRegistro(*janela.MainTable, false, retorno);
    EXPECT_EQ(linhas(), antes - 1);
    retorno = ui::mrYes;
    janela.Editor->ExcluiRegistro(*janela.MainTable, false, retorno);
    EXPECT_EQ(linhas(), antes - 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();

    // Consult disables saving and new rows for the run only.
    janela.Editor->B_Novo->setEnabled(false);
    ui::ModalDriver consulta;
    consulta.on("F_DemoEditor", [](ui::Form& f) {
        auto& ed = static_cast<TF_DemoEditor&>(f);
        EXPECT_FALSE(ed.B_Grava->isEnabled());
        EXPECT_FALSE(ed.Grava1->isEnabled());
        return int(ui::mrCancel);
    });
    janela.Editor->ConsultaRegistro(*janela.MainTable);
    EXPECT_TRUE(janela.Editor->B_Grava->isEnabled());
    EXPECT_FALSE(janela.Editor->B_Novo->isEnabled());
}

TEST_F(Browse, AFailedSaveRollsBackAndLeavesTheRowEditable) {
    abre();
    TF_Demo janela;
    janela.show();
    QStringList commits;
    // The hook adds a dependent row on the same database and records its argument. The single "0"
    // collected below shows that it ran for the successful save and not for the failed one.
    janela.Editor->OnCommit = [&](quint8 acao) {
        commits << QString::number(acao);
        db_->database().connection().execute("INSERT INTO KORVA.BROWSE_DEMO (CODIGO, NOME) VALUES (99, 'dependente')");
    };
    // The new row takes a key that is already there: the apply fails.
    janela.MainTable->afterInsert = [](db::Query& q) { q.fieldByName("CODIGO").setAsInteger(1); };
    ui::ModalDriver driver;
    int rodadas = 0;
    driver.on("F_DemoEditor", [&](ui::Form& f) {
        auto& ed = static_cast<TF_DemoEditor&>(f);
        if (++rodadas == 1) {
            korva::test::type(ed, "EditNome", "Repetido");
            korva::test::press(ed, "B_Grava");
            // After the rollback the row is open for editing with its typed name kept, so changing
            // the key is enough to try again.
            EXPECT_EQ(ed.MainTable->state(), db::DataSetState::Edit);
            EXPECT_FALSE(db_->database().inTransaction());
            // A second try with a free key saves, the dependent row inside the same transaction (the key has
            // no field in the editor: it is the row's).
            ed.MainTable->fieldByName("CODIGO").setAsInteger(50);
            korva::test::press(ed, "B_Grava");
        }
        return int(ui::mrNone);
    });
    korva::test::press(janela, "B_Novo");
    // Two presses of B_Grava, one error: the second save went through.
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(commits, QStringList({"0"}));
    EXPECT_EQ(nome(50), "Repetido");
    EXPECT_EQ(nome(99), "dependente");
    EXPECT_EQ(nome(1), "Bezerro");

    // A failing delete rolls back and brings the row back.
    janela.Editor->OnCommit = [](quint8) { throw std::runtime_error("falha no gancho"); };
    janela.MainTable->locate("CODIGO", 3);
    int retorno = ui::mrYes;
    // Called directly and not through a button, so the exception reaches the test instead of the
    // erros list.
    EXPECT_THROW(janela.Editor->ExcluiRegistro(*janela.MainTable, false, retorno), std::runtime_error);
    EXPECT_EQ(nome(3), "Novilha");
    EXPECT_TRUE(janela.MainTable->locate("CODIGO", 3));
}

TEST_F(Browse, PermissionsOfTheUserShapeTheWindowAndTheEditor) {
    // This user starts without insert, update or delete rights on the window.
    abre("CONSULTA");
    TF_Demo janela;
    janela.show();
    EXPECT_TRUE(janela.noInsert() && janela.noUpdate() && janela.noDelete());
    EXPECT_FALSE(janela.B_Novo->isEnabled());
    EXPECT_FALSE(janela.Novo1->isEnabled());
    EXPECT_FALSE(janela.B_Exclui->isEnabled());
    EXPECT_TRUE(janela.B_Altera->isEnabled());  // the editor opens read-only instead

    TF_DemoEditor& ed = *janela.Editor;
    ui::ModalDriver driver;
    driver.on("F_DemoEditor", [&](ui::Form&) {
        ed.FormActivate();  // activated once more: must not record the disabled states
        EXPECT_FALSE(ed.B_Grava->isEnabled());
        EXPECT_FALSE(ed.B_Novo->isEnabled());
        EXPECT_FALSE(ed.Grava1->isEnabled());
        EXPECT_TRUE(ed.B_Sair->isEnabled());
        EXPECT_TRUE(ed.Sair1->isEnabled());
        EXPECT_TRUE(ed.GradeItens->readOnly());
        return int(ui::mrCancel);
    });
    korva::test::press(janela, "B_Altera");
    // Opens the editor again without going through the button, to show that the read-only state
    // comes from the editor itself. The same handler checks both openings.
    ed.AlteraRegistro(*janela.MainTable);
    EXPECT_EQ(nome(1), "Bezerro");

    // The older window shows the row instead of altering it.
    db::Query q;
    q.setSql("SELECT CODIGO, NOME FROM KORVA.BROWSE_DEMO");
    TF_EntryGrid2 antiga;
    antiga.MainTable = &q;
    antiga.show();
    EXPECT_EQ(antiga.B_Altera->caption(), "&Visualiza");
    EXPECT_TRUE(antiga.B_Altera->isEnabled());
    EXPECT_FALSE(antiga.B_Novo->isEnabled() || antiga.Novo1->isEnabled() || antiga.B_Exclui->isEnabled());

    // The insert right is the caller's to apply: the editor itself still opens a new row.
    bool aberto = false;
    ui::ModalDriver semDireito;
    // The state is read while the editor is open, since the row is gone once it is cancelled.
    semDireito.on("F_DemoEditor", [&](ui::Form&) {
        aberto = janela.MainTable->state() == db::DataSetState::Insert;
        return int(ui::mrCancel);
    });
    EXPECT_NO_THROW(ed.NovoRegistro(*janela.MainTable));
    EXPECT_TRUE(aberto);

    // Once the user may insert, a new row shows every control restored.
    db_->host().execute("UPDATE KORVA.USUARIO_PERMISSAO SET NO_INSERT = 0, NO_UPDATE = 0 WHERE USUARIO = 'CONSULTA'");
    ui::ModalDriver novo;
    novo.on("F_DemoEditor", [&](ui::Form&) {
        EXPECT_TRUE(ed.B_Grava->isEnabled());
        EXPECT_TRUE(ed.B_Novo->isEnabled());
        EXPECT_TRUE(ed.Grava1->isEnabled());
        EXPECT_FALSE(ed.GradeItens->readOnly());
        return int(ui::mrCancel);
    });
    // No discards the new row, so the table still has its three seeded rows at the end.
    prompts->answer(ui::mrNo, "Dados alterados");
    ed.NovoRegistro(*janela.MainTable);
    // The editor keeps the earlier state of controls it disabled; none may be left over after a
    // run in which they were restored.
    EXPECT_EQ(ed.savedObjectsCount(), 0);
    EXPECT_EQ(linhas(), 3);
}
TEST_F(Browse, AnEmptyListOffersItsRowCommandsFromItsFirstRow) {
    abre();
    db_->host().execute("DELETE FROM KORVA.BROWSE_DEMO");
    TF_Demo janela;
    janela.show();
    // Reads the six states afresh on each call, so the same list can be compared before and after
    // the first row.
    auto comandos = [&] {
        return QList<bool>{janela.B_Altera->isEnabled(), janela.B_Exclui->isEnabled(), janela.B_Print->isEnabled(),
                           janela.Altera1->isEnabled(), janela.Exclui1->isEnabled(), janela.Imprime1->isEnabled()};
    };
    EXPECT_EQ(comandos(), QList<bool>(6, false));
    // The row is added to the dataset directly, with no button pressed, so the commands must
    // follow the table's own change from empty to one row.
    janela.MainTable->append();
    janela.MainTable->fieldByName("NOME").setAsString("Primeiro");
    janela.MainTable->post();
    EXPECT_EQ(comandos(), QList<bool>(6, true));
}

TEST_F(Browse, EnterMovesOnOnlyInAWindowThatTurnedKeyPreviewOn) {
    abre();
    for (bool previa : {false, true}) {
        // The base window is used as it is, with two plain edits, so nothing from the sample
        // window affects the key handling.
        TF_EntryGrid5 janela(nullptr, "F_Teclas");
        janela.MainTable->setSql("SELECT CODIGO, NOME FROM KORVA.BROWSE_DEMO");
        auto* primeiro = new ui::Edit(&janela, "primeiro");
        auto* segundo = new ui::Edit(&janela, "segundo");
        janela.Corpo->addWidget(primeiro);
        janela.Corpo->addWidget(segundo);
        janela.keyPreview = previa;
        ui::ModalDriver driver;
        driver.on("F_Teclas", [&](ui::Form& f) {
            f.setActiveControl(primeiro);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            // Sent to the focused control, as a real key would be. Without key preview the focus
            // stays on primeiro; with it, the form handles Enter and moves to segundo.
            QApplication::sendEvent(QApplication::focusWidget(), &enter);
            EXPECT_EQ(f.activeControl(), previa ? segundo : primeiro) << previa;
            return int(ui::mrCancel);
        });
        // The checks sit in the handler, which runs during this call because the focus matters
        // while the window is shown.
        janela.showModal();
    }
}
}  // namespace
