#pragma once
// A day planner: one column per day of a period, resource rows under each day, and boxes of simple HTML
// text (centred lines, background colours, bold) placed by day and row. A box can be double-clicked or
// dragged to another day; the window decides what a move means.
#include <QColor>
#include <QDate>
#include <QTableWidget>
#include <QVariant>
#include <functional>

namespace ui {

struct PlannerItem {
    QVariant key;
    QDate day;
    int resource = 0;
    QString html;
    QColor fontColor;   // invalid: the default
    QColor background;  // invalid: the planner's default box colour
};

class Planner : public QTableWidget {
  public:
    Planner(QWidget* parent, const QString& name);

    // The days shown, one column each ("Domingo" .. "Sábado" and the date as titles).
    void setPeriod(const QDate& first, const QDate& last);
    QDate periodStart() const { return first_; }
    QDate periodEnd() const { return last_; }
    void setResourceCount(int n);
    // The first column in view.
    void scrollToColumn(int column);
    int firstVisibleColumn() const { return firstVisible_; }

    void clearItems();
    // A box outside the period is kept but not shown.
    void addItem(const PlannerItem& item);
    // Every box at once: the boxes are laid out once, not once per box added.
    void setItems(const QList<PlannerItem>& items);
    const QList<PlannerItem>& items() const { return items_; }
    // The visible box at a day and row; nullptr when none.
    const PlannerItem* itemAt(const QDate& day, int resource) const;
    QDate columnDate(int column) const { return first_.addDays(column); }
    int dateColumn(const QDate& day) const { return int(first_.daysTo(day)); }

    // The box selected by a click.
    QVariant selectedKey() const { return selected_; }
    void selectItem(const QVariant& key);

    QColor defaultItemColor = QColor(0xFF, 0xFF, 0x80);  // light yellow

    // A box dragged to another day (the day of the drop column); a double click on a box.
    std::function<void(const PlannerItem& item, const QDate& toDay)> onItemMove;
    std::function<void(const PlannerItem& item)> onItemDblClick;
    std::function<void(const PlannerItem& item)> onItemSelect;

    // The drop of a box on a column, as a drag ends (also used by tests and keyboard-free runs).
    void moveItem(const QVariant& key, int toColumn);
    void doubleClickItem(const QVariant& key);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // At the keyboard: the planner takes the focus (its first box selected when none is), the arrows go
    // from cell to cell selecting the box there, Enter opens the selected box as a double click does.
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    void rebuild();
    const PlannerItem* itemAtCell(int row, int column) const;
    QDate first_, last_;
    int firstVisible_ = 0;
    QList<PlannerItem> items_;
    QVariant selected_;
    QVariant dragKey_;
    QPoint dragStart_;
    bool restoring_ = false;
};

}  // namespace ui
