// The day planner: boxes placed by day and row, dragged with the mouse to another day, double-clicked.
#include "platform/ui/planner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/layout.h"
#include "tests/support/user_hands.h"

namespace {

// Sends one left-button event straight to the widget, handled before the call returns. Qt reports
// the buttons held after an event, so a release carries none, while a press or a move carries the
// left one and a move reads as a drag.
void mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(Planner, BoxesAreDraggedToAnotherDayAndDoubleClicked) {
    ui::Planner p(nullptr, "DBPlanner2");
    p.resize(900, 500);
    const QDate inicio(2026, 12, 4);
    p.setPeriod(inicio, inicio.addDays(28));
    // Both ends of the period get a column: 4 December plus 28 days is 1 January, which makes 29
    // days, not 28.
    EXPECT_EQ(p.columnCount(), 29);
    EXPECT_EQ(p.horizontalHeaderItem(0)->text(), "Sexta\n04/12/2026");
    p.addItem({7, inicio.addDays(2), 0, "<b>O.C: Nº 7</b>", Qt::red, {}});
    p.addItem({8, inicio.addDays(2), 1, "O.C: Nº 8", {}, {}});
    // Offset 40 lies past the last column, 28, so this box has no cell to sit in; adding it must
    // still be harmless.
    p.addItem({9, inicio.addDays(40), 0, "fora do período", {}, {}});
    EXPECT_EQ(p.itemAt(inicio.addDays(2), 1)->key.toInt(), 8);
    // Cells are addressed as row, then column, and the column is the day's offset from the start
    // of the period; itemAt takes the day first.
    EXPECT_TRUE(p.cellWidget(1, 2) != nullptr);
    EXPECT_TRUE(p.cellWidget(0, 3) == nullptr);
    p.show();
    p.scrollToColumn(0);

    QList<std::pair<int, QDate>> movidos;
    QList<int> abertos;
    p.onItemMove = [&](const ui::PlannerItem& i, const QDate& d) { movidos.append({i.key.toInt(), d}); };
    p.onItemDblClick = [&](const ui::PlannerItem& i) { abertos << i.key.toInt(); };
    // Item views receive the mouse on their viewport, and visualRect answers in the viewport's
    // coordinates, so both points can be used as they are.
    QWidget* vp = p.viewport();
    const QPoint de = p.visualRect(p.model()->index(0, 2)).center();
    const QPoint para = p.visualRect(p.model()->index(0, 5)).center();
    mouse(vp, QEvent::MouseButtonPress, de);
    EXPECT_EQ(p.selectedKey().toInt(), 7);
    mouse(vp, QEvent::MouseMove, para);
    mouse(vp, QEvent::MouseButtonRelease, para);
    // Stops the test here when no move was reported, since the next lines read the first entry.
    ASSERT_EQ(movidos.size(), 1);
    EXPECT_EQ(movidos[0].first, 7);
    EXPECT_EQ(movidos[0].second, inicio.addDays(5));
    // A click without moving moves nothing; a double click opens the box.
    mouse(vp, QEvent::MouseButtonPress, de);
    mouse(vp, QEvent::MouseButtonRelease, de);
    EXPECT_EQ(movidos.size(), 1);
    // Row 1 of column 2 holds box 8, so the handler must get the box under the mouse and not box
    // 7, the last one pressed.
    mouse(vp, QEvent::MouseButtonDblClick, p.visualRect(p.model()->index(1, 2)).center());
    EXPECT_EQ(abertos, QList<int>{8});
    // An empty cell opens nothing.
    mouse(vp, QEvent::MouseButtonDblClick, p.visualRect(p.model()->index(3, 3)).center());
    EXPECT_EQ(abertos.size(), 1);
}

// At the keyboard: Tab brings the focus in with the first box selected, the arrows select the box of the
// cell they reach, Enter opens it, Tab leaves.
TEST(Planner, TheKeyboardWalksAndOpensTheBoxes) {
    ui::Form f(nullptr, "F_Agenda");
    auto* coluna = new QVBoxLayout(&f);
    auto* antes = ui::labelledEdit(ui::addRow(coluna), &f, "E_Antes", "Antes");
    auto* p = new ui::Planner(&f, "DBPlanner2");
    coluna->addWidget(p);
    auto* depois = ui::labelledEdit(ui::addRow(coluna), &f, "E_Depois", "Depois");
    f.resize(900, 600);
    const QDate inicio(2026, 12, 4);
    p->setPeriod(inicio, inicio.addDays(28));
    p->addItem({7, inicio.addDays(2), 0, "O.C: Nº 7", {}, {}});
    p->addItem({8, inicio.addDays(2), 1, "O.C: Nº 8", {}, {}});
    QList<int> abertos;
    p->onItemDblClick = [&](const ui::PlannerItem& i) { abertos << i.key.toInt(); };
    f.show();
    // QApplication::focusWidget answers only for the active window, so the focus checks below need
    // the form activated first.
    QApplication::setActiveWindow(&f);
    p->scrollToColumn(0);

    ASSERT_TRUE(korva::test::pressKey(antes, "Tab"));
    EXPECT_EQ(QApplication::focusWidget(), p);
    EXPECT_EQ(p->selectedKey().toInt(), 7);
    // Both boxes stand on the same day, in rows 0 and 1, so one step down goes from 7 to 8. The
    // key is given to the form, and the planner must react because it holds the focus.
    ASSERT_TRUE(korva::test::pressKey(&f, "Down"));
    EXPECT_EQ(p->selectedKey().toInt(), 8);
    ASSERT_TRUE(korva::test::pressKey(&f, "Enter"));
    EXPECT_EQ(abertos, QList<int>{8});
    ASSERT_TRUE(korva::test::pressKey(&f, "Tab"));
    EXPECT_EQ(QApplication::focusWidget(), depois);
}

}  // namespace
