#include "tests/support/user_hands.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include "platform/ui/component.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace korva::test {

namespace {

void fail(const Where& where, const QString& what) {
    ADD_FAILURE_AT(where.file_name(), int(where.line())) << what.toStdString();
}

QString nameOf(const QObject* o) {
    if (!o) return "(none)";
    const QString n = o->objectName().isEmpty() ? QString(o->metaObject()->className()) : o->objectName();
    return QString("%1 (%2)").arg(n, ui::className(o));
}

QString windowName(const QWidget* w) { return w ? nameOf(w->window()) : "(no window)"; }

// The page of a tab widget that `hidden` is, when it is not the current one.
QWidget* pageNotCurrent(QWidget* hidden) {
    auto* stack = qobject_cast<QStackedWidget*>(hidden->parentWidget());
    if (!stack || !qobject_cast<QTabWidget*>(stack->parentWidget())) return nullptr;
    return stack->currentWidget() != hidden ? hidden : nullptr;
}

// Why a widget cannot be reached by the mouse; empty when it can.
QString widgetUnreachable(QWidget* w) {
    QWidget* window = w->window();
    if (!window->isVisible()) return QString("its window %1 is not shown").arg(nameOf(window));
    if (!w->isVisible()) {
        // The outermost hidden widget names why.
        QWidget* outer = w;
        for (QWidget* p = w; p && p != window; p = p->parentWidget())
            if (p->isHidden()) outer = p;
        if (QWidget* page = pageNotCurrent(outer))
            return QString("it is on page %1, which is not the current one").arg(nameOf(page));
        if (outer == w) return "it is hidden";
        return QString("it is inside %1, which is hidden").arg(nameOf(outer));
    }
    // Clipped away by the panels or the window that hold it (scroll areas scroll instead).
    QRect r = w->rect();
    QWidget* child = w;
    for (QWidget* p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
        r.translate(child->pos());
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p); area && child == area->viewport()) break;
        r = r.intersected(p->rect());
        if (r.isEmpty()) return QString("it lies outside %1, which clips it away").arg(nameOf(p));
        if (p == window) break;
    }
    if (!w->isEnabled()) {
        QWidget* outer = w;
        for (QWidget* p = w; p && p != window; p = p->parentWidget())
            if (p->testAttribute(Qt::WA_Disabled)) outer = p;
        if (outer == w) return "it is disabled";
        return QString("it is inside %1, which is disabled").arg(nameOf(outer));
    }
    return {};
}

// The widgets of `window` a pop-up menu opens from.
QList<QWidget*> menuOwners(QWidget* window, ui::PopupMenu* menu) {
    QList<QWidget*> out;
    if (ui::popupMenu(window) == menu) out << window;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (ui::popupMenu(w) == menu) out << w;
    return out;
}

QWidget* windowOf(QObject* control) {
    if (auto* w = qobject_cast<QWidget*>(control)) return w->window();
    if (auto* a = qobject_cast<QAction*>(control)) {
        QWidget* menu = qobject_cast<QWidget*>(a->parent());
        while (menu && qobject_cast<QMenu*>(menu) && menu->parentWidget()) menu = menu->parentWidget();
        return menu ? menu->window() : nullptr;
    }
    return nullptr;
}

// The item whose sub-menu `menu` is.
ui::MenuItem* itemOpening(ui::PopupMenu* menu) {
    if (auto* outer = qobject_cast<ui::PopupMenu*>(menu->parentWidget()))
        for (ui::MenuItem* i : outer->items())
            if (i->existingSubMenu() == menu) return i;
    return nullptr;
}

QString menuItemUnusable(ui::MenuItem* item, bool needsHandler) {
    if (!item->isVisible()) return "it is hidden";
    if (!item->isEnabled()) return "it is disabled";
    if (needsHandler && item->existingSubMenu()) return "it opens a sub-menu: choose one of its items";
    if (needsHandler && !item->onClick) return "it has no click handler";
    ui::PopupMenu* menu = item->parentMenu();
    while (menu) {
        ui::MenuItem* parentItem = itemOpening(menu);
        if (!parentItem) break;
        if (!parentItem->isVisible() || !parentItem->isEnabled())
            return QString("it hangs under %1, which is %2")
                .arg(nameOf(parentItem), parentItem->isVisible() ? "disabled" : "hidden");
        menu = parentItem->parentMenu();
    }
    QWidget* window = windowOf(item);
    if (!window || !window->isVisible()) return QString("its window %1 is not shown").arg(nameOf(window));
    // A menu no control opens is dropped down by a button's handler: its items are reached from there.
    const QList<QWidget*> owners = menu ? menuOwners(window, menu) : QList<QWidget*>{};
    QString why;
    for (QWidget* o : owners) {
        const QString w = widgetUnreachable(o);
        if (w.isEmpty()) return {};
        why = QString("the control that opens its menu, %1: %2").arg(nameOf(o), w);
    }
    return why;
}

bool hasHandler(QObject* c) {
    if (auto* b = qobject_cast<ui::SpeedButton*>(c)) return bool(b->onClick);
    if (auto* b = qobject_cast<ui::Button*>(c)) return b->onClick || b->modalResult != 0;
    if (auto* l = qobject_cast<ui::Label*>(c)) return bool(l->onClick);
    return true;
}

void activate(QWidget* window) {
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
}

// Clicks where a user clicks a control: a button anywhere, a check or radio box on its box.
void clickWidget(QWidget* w) {
    activate(w->window());
    QPoint at = w->rect().center();
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) at = QPoint(qMin(8, w->width() / 2), w->height() / 2);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

bool usable(QObject* c, bool needsHandler, const Where& where, const QString& action) {
    if (!c) {
        fail(where, QString("cannot %1: no such control").arg(action));
        return false;
    }
    const QString why = whyUnusable(c, needsHandler);
    if (why.isEmpty()) return true;
    fail(where, QString("cannot %1 %2 in %3: %4").arg(action, nameOf(c), windowName(windowOf(c)), why));
    return false;
}

QObject* found(QWidget& window, const QString& name, const Where& where, const QString& action) {
    QObject* c = findControl(window, name);
    if (!c) fail(where, QString("cannot %1 %2: %3 has no such control").arg(action, name, nameOf(&window)));
    return c;
}

bool isReadOnly(QWidget* f) {
    if (auto* e = qobject_cast<QLineEdit*>(f)) return e->isReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(f)) return e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(f)) return e->isReadOnly();
    return false;
}

bool focusInside(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// Focuses a control as clicking into it does; false (and a failure) when the control left refuses.
bool focus(QWidget* w, const Where& where) {
    activate(w->window());
    if (focusInside(w)) return true;
    QWidget* before = QApplication::focusWidget();
    w->setFocus(Qt::MouseFocusReason);
    if (focusInside(w)) return true;
    fail(where, QString("cannot focus %1: the focus stayed in %2").arg(nameOf(w), nameOf(before)));
    return false;
}

QString plain(QString caption) { return caption.remove('&'); }


}  // namespace

QString whyUnusable(QObject* control, bool needsHandler) {
    if (auto* item = qobject_cast<ui::MenuItem*>(control)) return menuItemUnusable(item, needsHandler);
    auto* w = qobject_cast<QWidget*>(control);
    if (!w) return "it is not a control a user can reach";
    QString why = widgetUnreachable(w);
    if (why.isEmpty() && needsHandler && !hasHandler(control)) why = "it has no click handler";
    return why;
}

QObject* findControl(QWidget& window, const QString& name) {
    QObject* first = nullptr;
    for (QObject* o : window.findChildren<QObject*>(name)) {
        if (!qobject_cast<QWidget*>(o) && !qobject_cast<QAction*>(o)) continue;
        if (!first) first = o;
        // Two components of one name (a frame used twice): the one a user can reach.
        if (whyUnusable(o, false).isEmpty()) return o;
    }
    return first;
}

bool press(QWidget& window, const QString& name, Where where) {
    QObject* c = found(window, name, where, "press");
    return c && press(c, where);
}

bool press(QObject* control, Where where) {
    if (!usable(control, true, where, "press")) return false;
    if (auto* item = qobject_cast<ui::MenuItem*>(control)) {
        activate(windowOf(item));
        item->trigger();
        return true;
    }
    auto* w = qobject_cast<QWidget*>(control);
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) {
        clickWidget(w);
        return true;
    }
    fail(where, QString("cannot press %1: it is not a button, menu item or clickable label").arg(nameOf(control)));
    return false;
}

bool chooseMenu(QWidget& window, const QString& caption, Where where) {
    QList<ui::MenuItem*> matches;
    for (ui::MenuItem* item : window.findChildren<ui::MenuItem*>())
        if (plain(item->caption()).compare(plain(caption), Qt::CaseInsensitive) == 0) matches << item;
    if (matches.isEmpty()) {
        fail(where, QString("cannot choose \"%1\": %2 has no menu item with that caption").arg(caption, nameOf(&window)));
        return false;
    }
    // The same caption in several menus: the one a user can reach.
    for (ui::MenuItem* item : matches)
        if (whyUnusable(item).isEmpty()) return press(item, where);
    return press(matches.first(), where);
}

namespace {
// Types `text` key by key: a line break as Return, a letter outside ASCII (an accented one) as the key
// event a keyboard layout that has it sends.
void typeKeys(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(target, Qt::Key_Return);
            continue;
        }
        if (c.unicode() >= 32 && c.unicode() < 127) {
            QTest::keyClick(target, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}
}  // namespace

bool type(QWidget& window, const QString& name, const QString& text, Leave leave, Where where) {
    QObject* c = found(window, name, where, "type into");
    if (!c) return false;
    auto* w = qobject_cast<QWidget*>(c);
    if (!w) {
        fail(where, QString("cannot type into %1: it is not a field").arg(nameOf(c)));
        return false;
    }
    return type(w, text, leave, where);
}

bool type(QWidget* field, const QString& text, Leave leave, Where where) {
    if (!usable(field, false, where, "type into")) return false;
    if (isReadOnly(field)) {
        fail(where, QString("cannot type into %1 in %2: it is read-only").arg(nameOf(field), windowName(field)));
        return false;
    }
    QWidget* target = field;
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        if (!combo->isEditable()) {
            fail(where, QString("cannot type into %1: it is a list to choose from").arg(nameOf(field)));
            return false;
        }
        target = combo->lineEdit();
    }
    if (!focus(field, where)) return false;
    // Select what the field shows so the typed text replaces it, as a user selecting it all does.
    if (auto* e = qobject_cast<QLineEdit*>(target)) e->selectAll();
    else if (auto* e = qobject_cast<QPlainTextEdit*>(target)) e->selectAll();
    else if (auto* e = qobject_cast<QTextEdit*>(target)) e->selectAll();
    if (text.isEmpty()) QTest::keyClick(target, Qt::Key_Delete);
    else typeKeys(target, text);
    if (leave == Leave::Stay) return true;
    bool tabTyped = false;
    if (auto* e = qobject_cast<QPlainTextEdit*>(target)) tabTyped = !e->tabChangesFocus();
    if (auto* e = qobject_cast<QTextEdit*>(target)) tabTyped = !e->tabChangesFocus();
    if (!tabTyped) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target, Qt::Key_Tab);
    } else {
        // Tab is typed into the text: click the next control instead.
        for (QWidget* n = field->nextInFocusChain(); n && n != field; n = n->nextInFocusChain())
            if (n->window() == field->window() && n->isVisible() && n->isEnabled() &&
                (n->focusPolicy() & Qt::ClickFocus) && !field->isAncestorOf(n)) {
                n->setFocus(Qt::MouseFocusReason);
                break;
            }
    }
    return !focusInside(field);
}

bool choose(QWidget& window, const QString& name, const QString& shown, Where where) {
    QObject* c = found(window, name, where, "choose in");
    return c && choose(qobject_cast<QWidget*>(c), shown, where);
}

bool choose(QWidget* control, const QString& shown, Where where) {
    if (!usable(control, false, where, "choose in")) return false;
    if (auto* group = qobject_cast<ui::RadioGroup*>(control)) {
        for (int i = 0; i < group->items().size(); ++i)
            if (plain(group->items()[i]) == plain(shown)) {
                QAbstractButton* b = group->button(i);
                if (!usable(b, false, where, QString("choose \"%1\" in").arg(shown))) return false;
                clickWidget(b);
                return true;
            }
        fail(where, QString("cannot choose \"%1\" in %2: its items are %3")
                        .arg(shown, nameOf(control), group->items().join(", ")));
        return false;
    }
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo) {
        fail(where, QString("cannot choose in %1: it is not a combo or radio group").arg(nameOf(control)));
        return false;
    }
    const int index = combo->findText(shown, Qt::MatchExactly);
    if (index < 0) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        fail(where,
             QString("cannot choose \"%1\" in %2: its items are %3").arg(shown, nameOf(control), items.join(", ")));
        return false;
    }
    if (!focus(combo, where)) return false;
    // Drop the list down and pick the row, as the mouse does: the choice, its change and the list's
    // closing run the combo's handlers.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
    QTest::keyClick(view, Qt::Key_Return);
    if (combo->view()->isVisible()) combo->hidePopup();
    if (combo->currentIndex() != index) {
        fail(where, QString("choosing \"%1\" in %2 did not take").arg(shown, nameOf(control)));
        return false;
    }
    return true;
}

bool tick(QWidget& window, const QString& name, bool ticked, Where where) {
    QObject* c = found(window, name, where, "tick");
    return c && tick(qobject_cast<QWidget*>(c), ticked, where);
}

bool tick(QWidget* box, bool ticked, Where where) {
    if (!usable(box, false, where, "tick")) return false;
    auto* b = qobject_cast<QAbstractButton*>(box);
    if (!b || !b->isCheckable()) {
        fail(where, QString("cannot tick %1: it is not a check box").arg(nameOf(box)));
        return false;
    }
    if (b->isChecked() == ticked) return true;
    clickWidget(b);
    if (b->isChecked() != ticked) {
        fail(where, QString("clicking %1 did not %2 it").arg(nameOf(box), ticked ? "tick" : "clear"));
        return false;
    }
    return true;
}

bool pickTab(QWidget& window, const QString& pageName, Where where) {
    QObject* c = found(window, pageName, where, "pick the tab of");
    return c && pickTab(qobject_cast<QWidget*>(c), where);
}

bool pickTab(QWidget* page, Where where) {
    auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs) {
        fail(where, QString("cannot pick the tab of %1: it is not a page").arg(nameOf(page)));
        return false;
    }
    if (!usable(tabs, false, where, QString("pick the tab of %1 in").arg(nameOf(page)))) return false;
    const int i = tabs->indexOf(page);
    QTabBar* bar = tabs->tabBar();
    QString why;
    if (!bar->isVisible()) why = "its page control shows no tabs";
    else if (!tabs->isTabVisible(i)) why = "its tab is hidden";
    else if (!tabs->isTabEnabled(i)) why = "its tab is disabled";
    if (!why.isEmpty()) {
        fail(where, QString("cannot pick the tab of %1 in %2: %3").arg(nameOf(page), windowName(tabs), why));
        return false;
    }
    activate(tabs->window());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
    if (tabs->currentIndex() != i) {
        fail(where, QString("clicking the tab of %1 did not show it").arg(nameOf(page)));
        return false;
    }
    return true;
}

bool pickTabsOf(QWidget* control, Where where) {
    QList<QWidget*> pages;
    for (QWidget* w = control; w; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->currentWidget() != w) pages.prepend(w);
    }
    for (QWidget* page : pages)
        if (!pickTab(page, where)) return false;
    return true;
}

bool pressOnPage(QWidget* control, Where where) { return pickTabsOf(control, where) && press(control, where); }

bool typeOnPage(QWidget* field, const QString& text, Leave leave, Where where) {
    return pickTabsOf(field, where) && type(field, text, leave, where);
}

namespace {
bool clickGridRow(QWidget* grid, int row, bool twice, const Where& where, int column = -1,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QString action = twice ? "double-click a row of" : "click a row of";
    if (!usable(grid, false, where, action)) return false;
    auto* view = qobject_cast<QTableView*>(grid);
    if (!view || !view->model()) {
        fail(where, QString("cannot %1 %2: it is not a grid").arg(action, nameOf(grid)));
        return false;
    }
    if (twice) {
        bool handler = true;
        if (auto* g = qobject_cast<ui::DBGrid*>(grid)) handler = bool(g->onDblClick);
        if (auto* g = qobject_cast<ui::GridView*>(grid)) handler = bool(g->onDblClick);
        if (!handler) {
            fail(where, QString("cannot %1 %2: it has no double-click handler").arg(action, nameOf(grid)));
            return false;
        }
    }
    const int rows = view->model()->rowCount();
    if (row < 0 || row >= rows) {
        fail(where, QString("cannot %1 %2: it shows %3 rows, not row %4").arg(action, nameOf(grid)).arg(rows).arg(row));
        return false;
    }
    if (column < 0) {
        column = 0;
        while (column < view->model()->columnCount() && view->isColumnHidden(column)) ++column;
    } else if (column >= view->model()->columnCount() || view->isColumnHidden(column)) {
        fail(where, QString("cannot %1 %2: column %3 is not shown").arg(action, nameOf(grid)).arg(column));
        return false;
    }
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    activate(view->window());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
    if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

bool sendKey(QWidget* target, const QString& key, const Where& where) {
    const QKeyCombination k = ui::textToShortCut(key);
    if (ui::isNoShortCut(k)) {
        fail(where, QString("\"%1\" is not a key").arg(key));
        return false;
    }
    QTest::keyClick(target, k.key(), k.keyboardModifiers());
    return true;
}

ui::ScriptedPrompter* scripted(const Where& where) {
    auto* p = dynamic_cast<ui::ScriptedPrompter*>(&ui::prompter());
    if (!p) fail(where, "no scripted prompter is installed to answer the dialog");
    return p;
}
}  // namespace

bool clickRow(QWidget* grid, int row, Where where) { return clickGridRow(grid, row, false, where); }

int rowShowing(QWidget* grid, const QString& text) {
    auto* view = qobject_cast<QTableView*>(grid);
    if (!view || !view->model()) return -1;
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (!view->isColumnHidden(c) && m->index(r, c).data().toString().trimmed() == text) return r;
    return -1;
}

bool ctrlClickRow(QWidget* grid, int row, Where where) {
    return clickGridRow(grid, row, false, where, -1, Qt::ControlModifier);
}
bool doubleClickRow(QWidget* grid, int row, Where where) { return clickGridRow(grid, row, true, where); }
bool clickCell(QWidget* grid, int row, int column, Where where) { return clickGridRow(grid, row, false, where, column); }

bool clickTitle(QWidget* grid, int column, Where where) {
    if (!usable(grid, false, where, "click a column title of")) return false;
    auto* view = qobject_cast<QTableView*>(grid);
    if (!view || !view->model()) {
        fail(where, QString("cannot click a column title of %1: it is not a grid").arg(nameOf(grid)));
        return false;
    }
    // A title click does something when the window handles it or the grid sorts by it.
    auto* g = qobject_cast<ui::DBGrid*>(grid);
    if (!(g && g->onTitleClick) && !view->isSortingEnabled()) {
        fail(where, QString("cannot click a title of %1: it has no title-click handler").arg(nameOf(grid)));
        return false;
    }
    QHeaderView* header = view->horizontalHeader();
    if (!header->isVisible() || column < 0 || column >= view->model()->columnCount() ||
        header->isSectionHidden(column)) {
        fail(where,
             QString("cannot click the title of column %1 of %2: it is not shown").arg(column).arg(nameOf(grid)));
        return false;
    }
    view->scrollTo(view->model()->index(0, column));
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    activate(view->window());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

bool typeCell(QWidget* grid, int row, int column, const QString& text, CellLeave leave, Where where) {
    if (!usable(grid, false, where, "type into a cell of")) return false;
    auto* view = qobject_cast<QTableView*>(grid);
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model) {
        fail(where, QString("cannot type into a cell of %1: it is not a grid").arg(nameOf(grid)));
        return false;
    }
    QString why;
    if (row < 0 || row >= model->rowCount()) why = QString("it shows %1 rows, not row %2").arg(model->rowCount()).arg(row);
    else if (column < 0 || column >= model->columnCount()) why = QString("it has no column %1").arg(column);
    else if (view->isColumnHidden(column)) why = QString("its column %1 is hidden").arg(column);
    else if (!(model->flags(model->index(row, column)) & Qt::ItemIsEditable)) why = "the cell is read-only";
    else if (!(view->editTriggers() & QAbstractItemView::EditKeyPressed)) why = "it does not edit its cells";
    if (!why.isEmpty()) {
        fail(where, QString("cannot type into cell (%1, %2) of %3: %4").arg(row).arg(column).arg(nameOf(grid), why));
        return false;
    }
    const QModelIndex index = model->index(row, column);
    view->scrollTo(index);
    // Clicked near the cell's left edge, away from a button drawn at its right.
    const QRect cell = view->visualRect(index);
    activate(view->window());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.left() + qMin(6, cell.width() / 2), cell.center().y()));
    if (view->currentIndex() != index) {
        fail(where, QString("clicking cell (%1, %2) of %3 did not make it current").arg(row).arg(column).arg(nameOf(grid)));
        return false;
    }
    if (!view->indexWidget(index)) QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = view->indexWidget(index);
    if (!editor) {
        fail(where, QString("F2 did not open the editor of cell (%1, %2) of %3").arg(row).arg(column).arg(nameOf(grid)));
        return false;
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int i = combo->findText(text, Qt::MatchExactly);
        if (i < 0) {
            QStringList items;
            for (int n = 0; n < combo->count(); ++n) items << combo->itemText(n);
            fail(where, QString("cannot choose \"%1\" in cell (%2, %3) of %4: its items are %5")
                            .arg(text).arg(row).arg(column).arg(nameOf(grid), items.join(", ")));
            return false;
        }
        combo->setCurrentIndex(i);
    } else {
        if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
        if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
        else typeKeys(editor, text);
    }
    QTest::keyClick(editor, leave == CellLeave::Tab ? Qt::Key_Tab : Qt::Key_Return);
    // The grid closes the editor on Enter through a queued call: let it run as the event loop does.
    if (leave == CellLeave::Enter) QCoreApplication::sendPostedEvents();
    return view->indexWidget(index) == nullptr;
}

bool pressKey(QWidget& window, const QString& key, Where where) {
    QWidget* top = window.window();
    if (!top->isVisible()) {
        fail(where, QString("cannot press %1 in %2: the window is not shown").arg(key, nameOf(top)));
        return false;
    }
    activate(top);
    QWidget* f = QApplication::focusWidget();
    return sendKey(f && (f == top || top->isAncestorOf(f)) ? f : top, key, where);
}

bool pressKey(QWidget* control, const QString& key, Where where) {
    if (!usable(control, false, where, QString("press %1 in").arg(key))) return false;
    if (!focus(control, where)) return false;
    return sendKey(QApplication::focusWidget(), key, where);
}

bool answerNext(int result, const QString& textContains, Where where) {
    ui::ScriptedPrompter* p = scripted(where);
    if (p) p->answer(result, textContains);
    return p;
}

bool answerNextInput(const QString& value, const QString& textContains, Where where) {
    ui::ScriptedPrompter* p = scripted(where);
    if (p) p->answerInput(value, ui::mrOk, textContains);
    return p;
}

QChar altLetter(const QString& caption) {
    const QString m = QKeySequence::mnemonic(caption).toString();
    return m.isEmpty() ? QChar() : m.back().toLower();
}

QStringList tabStops(QWidget& window, const QString& from) {
    QStringList nomes;
    QWidget* w = &window;
    for (int passos = 0; passos < 100000; ++passos) {
        w = w->nextInFocusChain();
        if (!w || w == &window) break;
        // A widget that hands its focus to another (a page control to its tab bar) is passed by, as Tab does.
        if (w->window() != &window || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
            !w->isVisibleTo(&window) || w->focusProxy())
            continue;
        // An unnamed part of a control (a combo's edit, a page control's tab bar) counts as the control.
        QWidget* nomeado = w;
        while (nomeado && nomeado != &window &&
               (nomeado->objectName().isEmpty() || nomeado->objectName().startsWith("qt_")))
            nomeado = nomeado->parentWidget();
        const QString nome = nomeado && nomeado != &window ? nomeado->objectName() : QString();
        if (!nome.isEmpty() && !nomes.contains(nome)) nomes << nome;
    }
    // Tab wraps from the last stop to the first: the round told from `from`.
    const qsizetype inicio = from.isEmpty() ? 0 : nomes.indexOf(from);
    if (inicio > 0) nomes = nomes.mid(inicio) + nomes.mid(0, inicio);
    return nomes;
}

QMap<QChar, int> altLetters(QWidget& window) {
    QMap<QChar, int> letras;
    auto conta = [&](const QString& texto) {
        if (const QChar c = altLetter(texto); !c.isNull()) ++letras[c];
    };
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&window)) conta(b->text());
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy() && l->isVisibleTo(&window)) conta(l->text());
    for (QTabBar* t : window.findChildren<QTabBar*>())
        if (t->isVisibleTo(&window))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) conta(t->tabText(i));
    return letras;
}

}  // namespace korva::test
