#pragma once
// A user's hands for tests: they act on a shown window only through what a user can reach. A control is
// found by its name (or a menu item by its caption); when it is missing, hidden from the user (the window
// not shown, the control or a panel around it hidden, on a page that is not current, outside its
// window), disabled or without a handler, the test fails at the caller's line and nothing is pressed.
// Otherwise it is pressed as the mouse or the keyboard does, so focus moves, the field left runs its
// exit handler and the pressed control's handler runs through the guard as in the application.
//
// Every function returns whether it acted; a caller that cannot go on without it asserts on that.
#include <QMap>
#include <QString>
#include <QStringList>
#include <source_location>

class QObject;
class QWidget;

namespace korva::test {

using Where = std::source_location;

// Why a control cannot be used by a user now; empty when it can. `needsHandler`: a button, speed button
// or menu item that has no click handler (nor a modal result) does nothing and counts as unusable.
QString whyUnusable(QObject* control, bool needsHandler = true);
// The component of that name in the window (a widget, menu item or page); null when none.
QObject* findControl(QWidget& window, const QString& name);

// Presses a button, speed button, check box, label with a click handler or menu item, by name or by pointer,
// as the mouse does.
bool press(QWidget& window, const QString& name, Where where = Where::current());
bool press(QObject* control, Where where = Where::current());
// Chooses the menu item with this caption ("&" accelerators ignored) among the window's menus.
bool chooseMenu(QWidget& window, const QString& caption, Where where = Where::current());

// Typing: focuses the field, replaces its text with `text` typed key by key and leaves it (Tab, or a
// click on the next control where Tab is typed into the field) so its exit and change handlers run.
// Stay: keeps the focus in the field (to press a key there next). Returns false when the field refused
// to be left (its exit handler raised: the focus stays in it).
enum class Leave { Tab, Stay };
bool type(QWidget& window, const QString& name, const QString& text, Leave leave = Leave::Tab,
          Where where = Where::current());
bool type(QWidget* field, const QString& text, Leave leave = Leave::Tab, Where where = Where::current());

// Chooses the item showing `shown` in a combo, lookup combo or radio group, as picking it with the mouse.
bool choose(QWidget& window, const QString& name, const QString& shown, Where where = Where::current());
bool choose(QWidget* control, const QString& shown, Where where = Where::current());

// Ticks (or clears) a check box with a click, unless it already shows that state.
bool tick(QWidget& window, const QString& name, bool ticked = true, Where where = Where::current());
bool tick(QWidget* box, bool ticked = true, Where where = Where::current());

// Clicks the tab of a page (by the page's name or pointer); the tab must be shown and its page control
// reachable.
bool pickTab(QWidget& window, const QString& pageName, Where where = Where::current());
bool pickTab(QWidget* page, Where where = Where::current());
// Clicks, outermost first, the tabs of the pages around `control` that are not current, as a user goes to
// the page that shows a field before typing into it.
bool pickTabsOf(QWidget* control, Where where = Where::current());
// Press and type on the control's own page: its tabs picked first (pickTabsOf), as a user goes there.
bool pressOnPage(QWidget* control, Where where = Where::current());
bool typeOnPage(QWidget* field, const QString& text, Leave leave = Leave::Tab, Where where = Where::current());

// Grids (data grid and table view): clicks / double-clicks the displayed row `row` (0 = first shown).
// A double-click fails when the grid has no double-click handler.
bool clickRow(QWidget* grid, int row, Where where = Where::current());
// The displayed row of a grid holding a shown cell with this text (trimmed), as a user finds it by eye;
// -1 when none.
int rowShowing(QWidget* grid, const QString& text);
// Clicks the row with Ctrl held: a grid that selects several rows adds it to (or takes it from) the selection.
bool ctrlClickRow(QWidget* grid, int row, Where where = Where::current());
bool doubleClickRow(QWidget* grid, int row, Where where = Where::current());
// Clicks the cell of the displayed row `row` in the model column `column`, as a user clicking a given column does.
bool clickCell(QWidget* grid, int row, int column, Where where = Where::current());
// Clicks the title of the grid's column `column` (a model column), as a user sorting by it does; fails when
// the grid neither handles a title click nor sorts.
bool clickTitle(QWidget* grid, int column, Where where = Where::current());

// Types into a grid's cell (a model row and column) as a user does: clicks the cell so its row and column
// become current, opens its editor with F2, replaces the cell's text with `text` typed key by key (a cell
// edited with a list picks the item showing `text`) and leaves it with Tab (on to the next cell) or Enter,
// so the value is written and the grid's column exit runs. Fails when the column is hidden, the cell is
// read-only or the grid does not start editing; false also when the editor stayed open.
enum class CellLeave { Tab, Enter };
bool typeCell(QWidget* grid, int row, int column, const QString& text, CellLeave leave = CellLeave::Tab,
              Where where = Where::current());

// Presses a key ("F3", "Ctrl+Del", "Enter", "Esc", "Ins", "Ctrl+Shift+F12"): in the window's focused
// control, or first focusing `control` as a click on it does.
bool pressKey(QWidget& window, const QString& key, Where where = Where::current());
bool pressKey(QWidget* control, const QString& key, Where where = Where::current());

// Queues the answer to the next dialog the window shows (a scripted prompter must be installed): the
// button's modal result and, when given, a text the dialog must contain.
bool answerNext(int result, const QString& textContains = {}, Where where = Where::current());
bool answerNextInput(const QString& value, const QString& textContains = {}, Where where = Where::current());

// The Alt+letter accelerators a user sees in the window: each letter underlined on a shown button, on a
// shown tab or on a shown label with a buddy, with how many of them show it (more than one: Alt+letter
// only moves between them).
QMap<QChar, int> altLetters(QWidget& window);
// The letter underlined in a caption ("&Inclui": 'i'); null when none.
QChar altLetter(const QString& caption);

// The named controls Tab reaches in the window, in the order Tab reaches them starting at `from` (empty:
// where the window's focus chain starts): the focus chain walked as Tab walks it (shown, enabled controls
// that take the focus by Tab), each name once, round to where it started.
QStringList tabStops(QWidget& window, const QString& from = {});

}  // namespace korva::test
