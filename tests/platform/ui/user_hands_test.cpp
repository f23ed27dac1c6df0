// The tests' user's hands: what they refuse to press (and why), and that pressing, typing, choosing and
// keys reach the window's handlers as a user's do.
#include <gtest/gtest-spi.h>

#include <QApplication>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/menu.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

using korva::test::UiTest;
namespace hands = korva::test;

namespace {

// A window with a control of every kind a user reaches, and some a user cannot.
class TF_Maos : public ui::Form {
public:
    // Builds the window with fixed positions, so that each refusal has one cause that can be
    // named. Handlers come after the controls they read, and finishCreate comes last, once
    // everything is in place.
    TF_Maos() : ui::Form(nullptr, "F_Maos") {
        resize(600, 400);
        B_Grava = new ui::SpeedButton(this, "B_Grava", "&Grava");
        B_Grava->setGeometry(0, 0, 60, 24);
        // No handler is ever assigned to this button, though it is shown and enabled: the missing
        // handler is the only reason to refuse it.
        B_Morto = new ui::SpeedButton(this, "B_Morto", "&Morto");
        B_Morto->setGeometry(60, 0, 60, 24);
        B_Desligado = new ui::SpeedButton(this, "B_Desligado", "&Desligado");
        B_Desligado->setGeometry(120, 0, 60, 24);
        B_Desligado->setEnabled(false);
        B_Fora = new ui::SpeedButton(this, "B_Fora", "&Fora");
        // The window is 600 wide and this button starts at 700, so it is visible to Qt but out of
        // the mouse's reach.
        B_Fora->setGeometry(700, 0, 60, 24);
        Painel = new ui::Panel(this, "Painel");
        Painel->setGeometry(0, 30, 200, 40);
        // The panel is the parent, so hiding the panel takes the button out of reach without
        // changing the button itself.
        B_NoPainel = new ui::SpeedButton(Painel, "B_NoPainel", "&Painel");
        B_Ok = new ui::Button(this, "B_Ok", "&OK");
        B_Ok->setGeometry(200, 0, 60, 24);
        // The button has a modal result and no click handler; pressing it is what ends the modal
        // run with mrOk.
        B_Ok->modalResult = ui::mrOk;
        Paginas = new ui::PageControl(this, "Paginas");
        Paginas->setGeometry(0, 80, 400, 200);
        TS_Um = Paginas->addPage("TS_Um", "Um");
        TS_Dois = Paginas->addPage("TS_Dois", "Dois");
        TS_Tres = Paginas->addPage("TS_Tres", "Tres");
        TS_Tres->setTabVisible(false);
        Edit1 = new ui::Edit(TS_Um, "Edit1");
        Edit1->setGeometry(10, 10, 100, 22);
        Edit2 = new ui::Edit(TS_Um, "Edit2");
        Edit2->setGeometry(10, 40, 100, 22);
        Travado = new ui::Edit(TS_Um, "Travado");
        Travado->setGeometry(10, 70, 100, 22);
        Travado->setReadOnly(true);
        Combo = new ui::ComboBox(TS_Um, "Combo");
        Combo->setGeometry(120, 10, 100, 22);
        Combo->setItems({"Primeiro", "Segundo", "Terceiro"});
        Marca = new ui::CheckBox(TS_Um, "Marca", "&Marca");
        Marca->setGeometry(120, 40, 160, 22);
        B_NaPagina2 = new ui::SpeedButton(TS_Dois, "B_NaPagina2", "&Dois");
        Menu = new ui::PopupMenu(this, "Menu");
        Exclui1 = Menu->addItem("Exclui1", "&Exclui", ui::textToShortCut("Ctrl+Del"));
        Oculto1 = Menu->addItem("Oculto1", "&Oculto");
        Oculto1->setVisible(false);
        // The text is recorded before the abort, so a refused exit leaves its entry in saidas too.
        Edit1->onExit = [this](QObject*) {
            saidas << Edit1->text();
            if (Edit1->text() == "recusa") ui::silentAbort();
        };
        Combo->onChange = [this](QObject*) { escolhas << Combo->text(); };
        Combo->onCloseUp = [this](QObject*) { fechamentos << Combo->text(); };
        B_Grava->onClick = [this](QObject*) { cliques << "Grava:" + Edit1->text(); };
        // The buttons take the handler B_Grava has at this moment, so this line must follow its
        // assignment. All of them record "Grava:" and the text of Edit1, whichever was pressed.
        B_Desligado->onClick = B_Fora->onClick = B_NoPainel->onClick = B_NaPagina2->onClick = B_Grava->onClick;
        Exclui1->onClick = [this](QObject*) { cliques << "Exclui"; };
        Oculto1->onClick = Exclui1->onClick;
        // The menu opens only from Edit2, so its items and its shortcut are within reach only
        // while that field is.
        ui::setPopupMenu(Edit2, Menu);
        Paginas->setActivePage(TS_Um);
        finishCreate();
    }
    // These pointers own nothing: each control was given a parent, and Qt deletes it with that
    // parent.
    ui::SpeedButton *B_Grava, *B_Morto, *B_Desligado, *B_Fora, *B_NoPainel, *B_NaPagina2;
    ui::Button* B_Ok;
    ui::Panel* Painel;
    ui::PageControl* Paginas;
    ui::TabSheet *TS_Um, *TS_Dois, *TS_Tres;
    ui::Edit *Edit1, *Edit2, *Travado;
    ui::ComboBox* Combo;
    ui::CheckBox* Marca;
    ui::PopupMenu* Menu;
    ui::MenuItem *Exclui1, *Oculto1;
    // What the handlers recorded, in call order: field exits, combo changes, combo close-ups, and
    // clicks of buttons and menu items.
    QStringList saidas, escolhas, fechamentos, cliques;
};

}  // namespace

TEST_F(UiTest, HandsRefuseWhatAUserCannotPressAndSayWhy) {
    TF_Maos f;
    // The window has not been shown yet, so even a button with nothing else against it is refused.
    EXPECT_NONFATAL_FAILURE(hands::press(f, "B_Grava"), "is not shown");
    f.show();
    f.Painel->hide();
    // Each entry is a control's name and a part of the message expected. Where the obstacle is a
    // container, the message must name the container and its state, not just the button.
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"B_Morto", "has no click handler"},
        {"B_Desligado", "is disabled"},
        {"B_Fora", "lies outside F_Maos"},
        {"B_NoPainel", "inside Painel (TPanel), which is hidden"},
        {"B_NaPagina2", "on page TS_Dois (TTabSheet), which is not the current one"},
        {"Oculto1", "is hidden"},
        {"B_Nenhum", "has no such control"},
    };
    // The macro accepts exactly one failure. If a press wrongly returned true, EXPECT_FALSE would
    // add a second one, so this checks the message and the returned value together.
    for (const auto& c : cases)
        EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(hands::press(f, c.name)), c.why);
    EXPECT_NONFATAL_FAILURE(hands::type(f, "Travado", "x"), "is read-only");
    EXPECT_NONFATAL_FAILURE(hands::pickTab(f, "TS_Tres"), "its tab is hidden");
    EXPECT_NONFATAL_FAILURE(hands::choose(f, "Combo", "Quarto"), "its items are Primeiro, Segundo, Terceiro");
    f.Edit2->hide();
    // The item itself is visible and has a handler; only the field that opens its menu is hidden.
    EXPECT_NONFATAL_FAILURE(hands::press(f, "Exclui1"), "the control that opens its menu, Edit2 (TEdit): it is hidden");
    // None of the refused presses above may have run a handler on its way to the refusal.
    EXPECT_TRUE(f.cliques.isEmpty());
    // A disabled button does not answer the real click either: the refusal is the window's, not the hands'.
    f.B_Desligado->setEnabled(true);
    EXPECT_TRUE(hands::press(f.B_Desligado));
    // Nothing follows the colon because Edit1 is still empty in this test.
    EXPECT_EQ(f.cliques, QStringList{"Grava:"});
}

TEST_F(UiTest, HandsTypeLeaveTheFieldAndPressAsAUserDoes) {
    TF_Maos f;
    f.show();
    // Typed text replaces what the field showed; leaving it runs its exit before the next click.
    f.Edit1->setText("antigo");
    EXPECT_TRUE(hands::type(f, "Edit1", "1234"));
    EXPECT_EQ(f.Edit1->text(), "1234");
    // One entry only: the exit ran once, on the new text, and "antigo" never reached it.
    EXPECT_EQ(f.saidas, QStringList{"1234"});
    EXPECT_TRUE(hands::press(f, "B_Grava"));
    EXPECT_EQ(f.cliques, QStringList{"Grava:1234"});

    // An exit that refuses keeps the focus in the field.
    EXPECT_FALSE(hands::type(f.Edit1, "recusa"));
    // The refused exit shows only in the false returned. A failure reported by the hands would
    // fail this test, as nothing intercepts it here.
    EXPECT_EQ(f.activeControl(), f.Edit1);
    EXPECT_TRUE(hands::type(f.Edit1, "ok"));

    // Staying in a field, then a shortcut of its pop-up menu.
    EXPECT_TRUE(hands::type(f.Edit2, "x", hands::Leave::Stay));
    EXPECT_EQ(f.activeControl(), f.Edit2);
    // This works because Edit2 still has the focus: the shortcut belongs to its pop-up menu.
    EXPECT_TRUE(hands::pressKey(f, "Ctrl+Del"));
    EXPECT_TRUE(hands::chooseMenu(f, "Exclui"));
    // The first entry is the earlier "Grava:1234"; the other two come from the shortcut and from
    // the menu item, one each.
    EXPECT_EQ(f.cliques.mid(1), (QStringList{"Exclui", "Exclui"}));

    EXPECT_TRUE(hands::choose(f, "Combo", "Segundo"));
    EXPECT_EQ(f.escolhas, QStringList{"Segundo"});
    // The list's close-up reads the entry just chosen.
    EXPECT_EQ(f.fechamentos, QStringList{"Segundo"});
    EXPECT_TRUE(hands::tick(f, "Marca"));
    EXPECT_TRUE(f.Marca->isChecked());
    EXPECT_TRUE(hands::tick(f.Marca, false));
    EXPECT_FALSE(f.Marca->isChecked());

    EXPECT_TRUE(hands::pickTab(f, "TS_Dois"));
    EXPECT_TRUE(hands::press(f, "B_NaPagina2"));
    // The four are Grava, Exclui twice, and now the button on the second page, which shares the
    // handler of B_Grava.
    EXPECT_EQ(f.cliques.size(), 4);

    // Accented letters are typed as a user types them; a control on another page is reached through its tab.
    EXPECT_TRUE(hands::typeOnPage(f.Edit1, "Crédito Ação"));
    EXPECT_EQ(f.Edit1->text(), QString::fromUtf8("Crédito Ação"));
    // The second page was current until now, so typeOnPage itself must have changed the page;
    // pressOnPage then changes it back.
    EXPECT_EQ(f.Paginas->activePage(), f.TS_Um);
    EXPECT_TRUE(hands::pressOnPage(f.B_NaPagina2));
    EXPECT_EQ(f.Paginas->activePage(), f.TS_Dois);
    EXPECT_EQ(f.cliques.size(), 5);

    // Its pages and the window hiding close up no list: none was open.
    f.close();
    EXPECT_EQ(f.fechamentos, QStringList{"Segundo"});
}

TEST_F(UiTest, HandsAnswerTheNextDialogAndCloseAModalRun) {
    TF_Maos f;
    // Replaces the recording handler, for this window only, with one that asks a question.
    f.B_Grava->onClick = [](QObject*) { ui::ask("Gravar?"); };
    ui::ModalDriver driver;
    // Registered before showModal, which does not return until the window closes; the steps run
    // while it is open.
    driver.on("F_Maos", [](ui::Form& form) {
        // The answer is queued before the press because the question is asked inside the click
        // handler, before press returns.
        EXPECT_TRUE(hands::answerNext(ui::mrYes, "Gravar?"));
        EXPECT_TRUE(hands::press(form, "B_Grava"));
        EXPECT_TRUE(hands::press(form, "B_Ok"));
        // Returning mrNone leaves the result to the window, so the mrOk expected below comes from
        // the press of B_Ok.
        return ui::mrNone;
    });
    EXPECT_EQ(f.showModal(), ui::mrOk);
    EXPECT_EQ(prompts->texts(), QStringList{"Gravar?"});
}

TEST_F(UiTest, HandsDoubleClickTheGridRowShown) {
    korva::test::TempDatabase tdb(false);
    tdb.host().executeNative("CREATE TABLE T_ROW (ID INTEGER, NOME VARCHAR(10))");
    tdb.host().executeNative("INSERT INTO T_ROW VALUES (1, 'Boi'), (2, 'Vaca'), (3, 'Porco')");
    db::Query q;
    // The order fixes which record each grid row shows: row 0 is Boi, row 1 Vaca, row 2 Porco.
    q.setSql("SELECT ID, NOME FROM T_ROW ORDER BY ID");
    q.open();
    db::DataSource ds(&q);
    ui::Form f(nullptr, "F_Grade");
    f.resize(300, 200);
    auto* grid = new ui::DBGrid(&f, "DBGrid1");
    grid->setGeometry(0, 0, 300, 200);
    grid->setDataSource(&ds);
    grid->setReadOnly(true);
    f.show();
    EXPECT_NONFATAL_FAILURE(hands::doubleClickRow(grid, 1), "has no double-click handler");
    QStringList abertos;
    // Reads the query's current record, so the name is right only if the double click moved the
    // query to that row before the handler ran.
    grid->onDblClick = [&](QObject*) { abertos << q.fieldByName("NOME").asString(); };
    EXPECT_TRUE(hands::doubleClickRow(grid, 2));
    EXPECT_EQ(abertos, QStringList{"Porco"});
    EXPECT_TRUE(hands::clickRow(grid, 0));
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 1);
    // Rows count from 0, so with three rows the last is 2 and 3 is already refused.
    EXPECT_NONFATAL_FAILURE(hands::clickRow(grid, 3), "shows 3 rows, not row 3");
    // A cell click reaches the handler with the column clicked, on that row.
    QStringList celulas;
    grid->onCellClick = [&](ui::DBGrid&, int coluna) { celulas << QString("%1:%2").arg(q.fieldByName("NOME").asString()).arg(coluna); };
    EXPECT_TRUE(hands::clickCell(grid, 1, 1));
    EXPECT_EQ(celulas, QStringList{"Vaca:1"});
    // The query has two fields, so the grid has no column 5 to click.
    EXPECT_NONFATAL_FAILURE(hands::clickCell(grid, 1, 5), "column 5 is not shown");
}

TEST_F(UiTest, HandsTypeIntoAGridCellAndLeaveItThroughItsColumnExit) {
    korva::test::TempDatabase tdb(false);
    tdb.host().executeNative("CREATE TABLE T_CEL (ID INTEGER, NOME VARCHAR(10), FORMA VARCHAR(2), OCULTO VARCHAR(5))");
    tdb.host().executeNative("INSERT INTO T_CEL VALUES (1, 'Boi', 'DI', 'x'), (2, 'Vaca', 'CH', 'y')");
    db::Query q;
    q.setSql("SELECT ID, NOME, FORMA, OCULTO FROM T_CEL ORDER BY ID");
    // The edits stay in the query's cache and nothing here applies them, so the checks read the
    // query, not the table.
    q.cachedUpdates = true;
    q.open();
    db::DataSource ds(&q);
    ui::Form f(nullptr, "F_Grade");
    f.resize(400, 200);
    auto* grid = new ui::DBGrid(&f, "DBGrid1");
    grid->setGeometry(0, 0, 400, 200);
    grid->setDataSource(&ds);
    // The columns are added in the order of the SELECT, so a column's number is also its field's
    // number; the exit handler below relies on it.
    for (const char* campo : {"ID", "NOME", "FORMA", "OCULTO"}) grid->addColumn(campo);
    grid->setColumnReadOnly(0, true);
    // The two lists pair by position: the user picks "Dinheiro" and the field receives "DI".
    grid->column(2).pickValues = {"DI", "CH"};
    grid->column(2).pickItems = {"Dinheiro", "Cheque"};
    grid->setColumnVisible(3, false);
    QStringList saidas;
    // Records the column left and its value on the record current at that moment, which shows both
    // when the exit ran and on which row.
    grid->onColExit = [&](ui::DBGrid&, int column) {
        saidas << QString("%1=%2").arg(column).arg(q.field(column).asString());
    };
    f.show();

    // The click leaves the current column (its exit runs on the row it stood on); Tab writes the value and
    // runs the exit of the column typed into. Enter writes the value too.
    EXPECT_TRUE(hands::typeCell(grid, 1, 1, "Novilha"));
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(q.fieldByName("NOME").asString(), "Novilha");
    // "0=1" is the ID of the first row, left before the query moved to the second; "1=Novilha"
    // shows that the value was written before the exit of its column ran.
    EXPECT_EQ(saidas, (QStringList{"0=1", "1=Novilha"}));
    EXPECT_TRUE(hands::typeCell(grid, 1, 2, "Dinheiro", hands::CellLeave::Enter));
    EXPECT_EQ(q.fieldByName("FORMA").asString(), "DI");

    struct Recusa {
        int row, column;
        const char* why;
    };
    // One refusal for each cause: a read-only column, a hidden column, and a row past the last,
    // since two rows are numbered 0 and 1.
    for (const Recusa& r : {Recusa{0, 0, "the cell is read-only"}, Recusa{0, 3, "its column 3 is hidden"},
                            Recusa{2, 1, "it shows 2 rows, not row 2"}})
        EXPECT_NONFATAL_FAILURE(hands::typeCell(grid, r.row, r.column, "9"), r.why);
    // The message lists the items as the user sees them, not the codes stored.
    EXPECT_NONFATAL_FAILURE(hands::typeCell(grid, 0, 2, "Pix"), "its items are Dinheiro, Cheque");
    // Column 1 accepted text earlier, so the refusal that follows comes from the whole grid being
    // read-only.
    grid->setReadOnly(true);
    EXPECT_NONFATAL_FAILURE(hands::typeCell(grid, 0, 1, "Touro"), "the cell is read-only");
    // Boi is the name on row 0: the refused typing changed nothing there, and the query stands on
    // that row.
    EXPECT_EQ(q.fieldByName("NOME").asString(), "Boi");
}
