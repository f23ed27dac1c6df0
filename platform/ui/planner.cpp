/*
 * Lays boxes out in a table, days as columns and resources as rows, and turns mouse and keyboard
 * events into callbacks. items_ is the source of truth: a change of period, rows, boxes or
 * selection ends in rebuild(), which recreates the cell widgets from it. The selection is a key,
 * not a pointer, so it survives a change of list. A move is only reported through onItemMove; the
 * box stays where it is until the owner supplies changed items. Handlers get a copy of the box,
 * because they may replace items_ while they run.
 */
#include "platform/ui/planner.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/ui/guard.h"

namespace ui {

namespace {
// Monday first, to match QDate::dayOfWeek(), which runs from 1 (Monday) to 7 (Sunday).
const char* kDias[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
}

Planner::Planner(QWidget* parent, const QString& name) : QTableWidget(parent) {
    setObjectName(name);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // The keyboard walks and opens the boxes (it does not move them); Tab leaves the planner.
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    horizontalHeader()->setDefaultSectionSize(90);
    verticalHeader()->setDefaultSectionSize(86);
    setRowCount(100);
}

void Planner::setPeriod(const QDate& first, const QDate& last) {
    if (first == first_ && last == last_) return;  // the boxes stand as they are
    first_ = first;
    last_ = last;
    rebuild();
}

void Planner::setResourceCount(int n) {
    setRowCount(n);
    rebuild();
}

void Planner::scrollToColumn(int column) {
    // Clamped to the existing columns: with 7 of them, 9 becomes 6. focusInEvent() also starts its
    // search for a box here.
    firstVisible_ = qBound(0, column, qMax(0, columnCount() - 1));
    // The column in the middle of what fits on screen.
    if (columnCount() > 0 && rowCount() > 0)
        scrollTo(model()->index(0, firstVisible_), QAbstractItemView::PositionAtCenter);
}

void Planner::clearItems() {
    items_.clear();
    rebuild();
}

void Planner::addItem(const PlannerItem& item) {
    items_ << item;
    rebuild();
}

void Planner::setItems(const QList<PlannerItem>& items) {
    items_ = items;
    rebuild();
}

// The pointer reaches into items_, so it holds only until the list changes. When two boxes share a
// day and row, the first in the list is returned.
const PlannerItem* Planner::itemAt(const QDate& day, int resource) const {
    for (const PlannerItem& i : items_)
        if (i.day == day && i.resource == resource) return &i;
    return nullptr;
}

const PlannerItem* Planner::itemAtCell(int row, int column) const {
    // A point outside the cells gives row and column -1, and columnDate(-1) would be the day
    // before the period.
    if (row < 0 || column < 0) return nullptr;
    return itemAt(columnDate(column), row);
}

// An invalid key clears the selection. onItemSelect is not called from here; the event handlers do
// that themselves.
void Planner::selectItem(const QVariant& key) {
    selected_ = key;
    rebuild();
}

void Planner::rebuild() {
    // Clearing the cells resets the model: the current cell, where the keyboard stands, is put back.
    const int linhaAtual = currentRow(), colunaAtual = currentColumn();
    clearContents();
    // Both ends count: the 1st to the 7th is 6 days apart and gives 7 columns. A reversed period
    // gives zero or less, which means no columns.
    const int dias = first_.isValid() && last_.isValid() ? int(first_.daysTo(last_)) + 1 : 0;
    setColumnCount(qMax(0, dias));
    for (int c = 0; c < dias; ++c) {
        const QDate d = columnDate(c);
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kDias[d.dayOfWeek() - 1]) + "\n" +
                                                        d.toString("dd/MM/yyyy")));
    }
    // Each day is as wide as its two-line title, and each row as tall as its tallest box: nothing is cut.
    QHeaderView* titulos = horizontalHeader();
    // Widths are settled before the boxes are made, as a box's height depends on the width its
    // text wraps in.
    for (int c = 0; c < dias; ++c) setColumnWidth(c, qMax(titulos->defaultSectionSize(), titulos->sectionSizeHint(c)));
    QHash<int, int> alturas;
    for (const PlannerItem& i : items_) {
        const int c = dateColumn(i.day);
        if (c < 0 || c >= dias || i.resource < 0 || i.resource >= rowCount()) continue;
        auto* l = new QLabel;
        l->setTextFormat(Qt::RichText);
        l->setWordWrap(true);
        // The label covers its cell, so mouse events have to pass through it to the planner's
        // handlers.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Two invalid variants compare equal; without isValid() a box with no key would look
        // selected when nothing is.
        const bool sel = selected_.isValid() && selected_ == i.key;
        const QColor fundo =
            sel ? QColor(10, 36, 106) : (i.background.isValid() ? i.background : defaultItemColor);
        const QColor letra =
            sel ? QColor(Qt::white) : (i.fontColor.isValid() ? i.fontColor : QColor(Qt::black));
        l->setStyleSheet(QString("background-color: %1; color: %2; border: 1px solid gray;")
                             .arg(fundo.name(), letra.name()));
        l->setText(i.html);
        setCellWidget(i.resource, c, l);
        // The border and the cell's grid line take a few pixels of the cell.
        alturas[i.resource] = qMax(alturas.value(i.resource), l->heightForWidth(columnWidth(c) - 4) + 6);
    }
    const int padrao = verticalHeader()->defaultSectionSize();
    // A box needing 100 pixels asks for 106 and beats the default of 86; a row without boxes has
    // no entry, reads as 0 and gets the default.
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, qMax(padrao, alturas.value(r)));
    if (linhaAtual >= 0 && colunaAtual >= 0 && linhaAtual < rowCount() && colunaAtual < columnCount()) {
        // Without this flag currentChanged() would select the box under the restored cell, undoing
        // a selectItem() for another box and starting a rebuild inside this one.
        restoring_ = true;
        setCurrentCell(linhaAtual, colunaAtual);
        restoring_ = false;
    }
}

void Planner::moveItem(const QVariant& key, int toColumn) {
    for (const PlannerItem& i : items_) {
        if (i.key != key) continue;
        const QDate destino = columnDate(toColumn);
        // Dropping a box on its own day is no move, so the handler is not called.
        if (destino == i.day) return;
        const PlannerItem copia = i;
        if (onItemMove) guard(this, [&] { onItemMove(copia, destino); });
        return;
    }
}

void Planner::doubleClickItem(const QVariant& key) {
    for (const PlannerItem& i : items_) {
        if (i.key != key) continue;
        const PlannerItem copia = i;
        if (onItemDblClick) guard(this, [&] { onItemDblClick(copia); });
        return;
    }
}

void Planner::mousePressEvent(QMouseEvent* e) {
    const QModelIndex idx = indexAt(e->position().toPoint());
    dragKey_ = QVariant();
    if (const PlannerItem* i = itemAtCell(idx.row(), idx.column())) {
        dragKey_ = i->key;
        dragStart_ = e->position().toPoint();
        const PlannerItem copia = *i;
        selectItem(copia.key);
        if (onItemSelect) guard(this, [&] { onItemSelect(copia); });
    }
    // selected_ already holds the pressed box here, so the currentChanged() set off by the base
    // class does not report it again.
    QTableWidget::mousePressEvent(e);
}

void Planner::mouseMoveEvent(QMouseEvent* e) { QTableWidget::mouseMoveEvent(e); }

void Planner::mouseReleaseEvent(QMouseEvent* e) {
    if (dragKey_.isValid() &&
        (e->position().toPoint() - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
        // Only the column counts; the row of the drop is ignored. columnAt() gives -1 beyond the
        // last column, and the drag is then dropped.
        const int coluna = columnAt(int(e->position().x()));
        const QVariant key = dragKey_;
        // Cleared before the handler runs: a dialog opened there processes further events, which
        // must not find a drag still under way.
        dragKey_ = QVariant();
        if (coluna >= 0) moveItem(key, coluna);
    }
    dragKey_ = QVariant();
    QTableWidget::mouseReleaseEvent(e);
}

void Planner::mouseDoubleClickEvent(QMouseEvent* e) {
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (const PlannerItem* i = itemAtCell(idx.row(), idx.column())) doubleClickItem(i->key);
    QTableWidget::mouseDoubleClickEvent(e);
}

void Planner::focusInEvent(QFocusEvent* e) {
    QTableWidget::focusInEvent(e);
    if (selected_.isValid()) {
        for (const PlannerItem& i : items_)
            if (i.key == selected_ && dateColumn(i.day) >= 0 && dateColumn(i.day) < columnCount()) {
                setCurrentCell(i.resource, dateColumn(i.day));
                return;
            }
    }
    // The first box on screen, left to right, top to bottom.
    const PlannerItem* primeiro = nullptr;
    // Column decides before row: a box in column 1, row 5 comes before one in column 2, row 0.
    // Making its cell current lets currentChanged() select and report it.
    for (const PlannerItem& i : items_) {
        const int c = dateColumn(i.day);
        if (c < firstVisible_ || c >= columnCount() || i.resource < 0 || i.resource >= rowCount()) continue;
        if (!primeiro || c < dateColumn(primeiro->day) ||
            (c == dateColumn(primeiro->day) && i.resource < primeiro->resource))
            primeiro = &i;
    }
    if (primeiro) setCurrentCell(primeiro->resource, dateColumn(primeiro->day));
}

void Planner::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    if (restoring_) return;
    const PlannerItem* i = itemAtCell(current.row(), current.column());
    // Walking onto an empty cell keeps the last selection, so Enter still opens that box.
    if (!i || i->key == selected_) return;
    const PlannerItem copia = *i;
    selectItem(copia.key);
    if (onItemSelect) guard(this, [&] { onItemSelect(copia); });
}

void Planner::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && selected_.isValid()) {
        doubleClickItem(selected_);
        return;
    }
    QTableWidget::keyPressEvent(e);
}

}  // namespace ui
