#pragma once
// Grids over a data source: the data grid (DBGrid) and the table view with bands, footers and grouping
// (GridView). Both show the query live through a QueryModel: only the rows on screen are read.
#include <QHash>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "platform/db/data_source.h"
#include "platform/ui/component.h"
#include "platform/ui/query_model.h"

class QLabel;
class QLineEdit;

namespace ui {

class DBGrid : public QTableView, public Control {
    Q_OBJECT
public:
    DBGrid(QWidget* parent, const QString& name);
    QWidget* widget() override { return this; }
    Kind kind() const override { return Kind::DataGrid; }
    // Enter selects the next visible column, wrapping from the last to the first.
    void enterInGrid() override;
    // Writes an open cell editor's text into its field and closes the editor: a key handler that consumes
    // Enter would otherwise leave the typed value unwritten.
    void postEditor();

    void setDataSource(db::DataSource* ds) { model_->setDataSource(ds); applyColumns(); }
    db::DataSource* dataSource() const { return model_->dataSource(); }
    QueryModel* queryModel() const { return model_; }

    // Columns (none declared: every visible field).
    int addColumn(const QString& fieldName, const QString& caption = {}, int width = 64);
    GridColumn& column(int i) { return model_->column(i); }
    int columnCount() const { return model_->columnCount(); }
    int columnOfField(const QString& fieldName) const { return model_->columnOfField(fieldName); }
    void setColumnVisible(int i, bool visible);
    void setColumnWidth(int i, int width);  // 0 hides
    void setColumnCaption(int i, const QString& caption);
    void setColumnReadOnly(int i, bool ro);
    // Applies changes made through column() to the view.
    void applyColumns();

    bool readOnly() const { return model_->readOnly; }
    void setReadOnly(bool ro);
    void setRowSelect(bool on);
    void setMultiSelect(bool on);
    bool multiSelect() const { return multiSelect_; }

    // The selected column (SelectedIndex).
    int selectedIndex() const { return currentIndex().column(); }
    void setSelectedIndex(int column);

    // Multi-select: bookmarks of the selected rows, in the order they were selected.
    QList<db::Bookmark> selectedRows() const { return selected_; }
    void selectRow(int queryRow, bool add = true);
    void selectAll() override;
    void clearSelectedRows();
    bool isRowSelected(int queryRow) const;

    // A button at the right edge of every cell of the column, as a look-up's edit has: an ellipsis or a
    // picture. A click on it makes its row current and runs onColumnButtonClick; while the column or the
    // grid is read-only the button is drawn disabled and does nothing.
    enum class CellButton { None, Ellipsis, Picture };
    void setColumnButton(int column, CellButton kind);
    CellButton columnButton(int column) const { return buttons_.value(column, CellButton::None); }
    // Where the cell's button is drawn (empty when the column has none).
    QRect cellButtonRect(const QModelIndex& index) const;

    // Events.
    std::function<void(DBGrid&, int column)> onTitleClick;
    std::function<void(DBGrid&, int column)> onCellClick;
    std::function<void(DBGrid&, int column)> onColumnButtonClick;
    std::function<void(QObject* sender)> onDblClick;
    // A mouse button released over the grid, on its cells or on its column titles (as after dragging a
    // title's edge to resize a column).
    std::function<void(DBGrid&, Qt::MouseButton)> onMouseUp;
    std::function<void(DBGrid&, int column)> onColExit;
    // Owner drawing: draw the cell yourself, or leave defaultDrawing true to have it drawn as usual.
    std::function<void(DBGrid&, QPainter* p, const QRect& rect, int queryRow, int column, bool selected,
                       bool& defaultDrawing)>
        onDrawColumnCell;
    // A field's text on one of the grid's rows (as onDrawColumnCell's queryRow counts them), without moving
    // the data set: what a draw handler reads to colour the row it draws. Empty without the field.
    QString rowText(int queryRow, const QString& fieldName) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class DBGridDelegate;
    void followQuery(int modelRow);
    bool columnButtonEnabled(int column) const;
    QueryModel* model_;
    QHash<int, CellButton> buttons_;
    QList<db::Bookmark> selected_;
    bool multiSelect_ = false;
    bool syncing_ = false;
};

enum class SummaryKind { Count, Sum, Average, Min, Max };

class GridFilterHeader;

class GridView : public QTableView, public Control {
    Q_OBJECT
public:
    GridView(QWidget* parent, const QString& name);
    ~GridView() override;
    QWidget* widget() override { return this; }
    Kind kind() const override { return Kind::GridSuite; }

    void setDataSource(db::DataSource* ds);
    db::DataSource* dataSource() const { return model_->dataSource(); }
    QueryModel* queryModel() const { return model_; }

    // Columns by field; caption, visibility, editing and focus changeable at run time.
    int addColumn(const QString& fieldName, const QString& caption = {}, int width = 64);
    // Declares all columns at once (an empty list: one column per visible field again).
    void setColumns(const QVector<GridColumn>& columns);
    int columnCount() const { return model_->columnCount(); }
    int columnOfField(const QString& fieldName) const { return model_->columnOfField(fieldName); }
    int columnOfCaption(const QString& caption) const;
    GridColumn& column(int i) { return model_->column(i); }
    void setColumnCaption(int i, const QString& c);
    void setColumnVisible(int i, bool v);
    void setColumnEditable(int i, bool e);
    void setColumnFocusable(int i, bool f);
    // A check-box column storing these values.
    void setCheckColumn(int i, const QString& checked = "1", const QString& unchecked = "0");
    bool editing() const { return !model_->readOnly; }
    void setEditing(bool on) { model_->readOnly = !on; }

    // Footer summaries under a column: "Total:,0" style display formats (empty: plain).
    void addFooterSummary(int column, SummaryKind kind, const QString& displayFormat = {});
    double footerValue(int column) const;
    QString footerText(int column) const;

    // Grouping by a column's field (the column may be hidden); -1 removes the grouping.
    void groupBy(const QString& fieldName);
    QString groupField() const { return groupField_; }
    void expandAll();
    void collapseAll();

    // Sorting: with onSortingChanged set the handler orders the query (SQL); else the view sorts.
    std::function<void(GridView&, int column, Qt::SortOrder order)> onSortingChanged;
    void sortBy(int column, Qt::SortOrder order);
    // The view's own filter over query rows.
    std::function<bool(GridView&, int queryRow)> rowFilter;
    // Rebuilds the display order (after changing rowFilter).
    void refreshView();
    // The filter row: a text box under each column title. A row is displayed only when, for every box
    // holding text, the column's displayed text contains it (whatever the case; a check column's stored
    // value). Boxes of columns that are not filterable are locked. Hiding the row drops its texts. The
    // filter row and rowFilter both apply.
    void setFilterRowVisible(bool on);
    bool filterRowVisible() const;
    void setColumnFilter(int column, const QString& text);
    QString columnFilter(int column) const { return filters_.value(column); }
    void clearFilters();
    // The text box of a column in the filter row (null while the row is hidden or the column missing).
    QLineEdit* filterEditor(int column) const;

    // Rows the view displays, in display order, after its filter (group headers left out).
    int displayedRowCount() const;
    int displayedQueryRow(int i) const;
    QVariant displayedValue(int i, int column) const;
    QString displayedText(int i, int column) const;
    QString displayedText(int i, const QString& caption) const;

    // Selection of displayed rows (query rows, in display order).
    void setMultiSelect(bool on);
    QList<int> selectedQueryRows() const;
    void selectAllRows();
    void selectNone();
    void invertSelection();
    int selectedCount() const { return int(selectedQueryRows().size()); }

    // Per-cell colours.
    std::function<void(GridView&, int queryRow, int column, CellStyle& style)> onCustomDrawCell;
    std::function<void(GridView&, int previousQueryRow, int queryRow)> onFocusedRecordChanged;
    std::function<void(GridView&, int queryRow, int column)> onCellClick;
    std::function<void(QObject* sender)> onDblClick;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    friend class GridFilterHeader;
    bool passesFilters(int queryRow) const;
    void rebuild();
    void updateFooter();
    void followQuery(int modelRow);
    void applyColumn(int i);
    struct Summary {
        int column;
        SummaryKind kind;
        QString format;
    };
    QueryModel* model_;
    QVector<int> displayed_;  // query rows shown, in display order, while a row map is in use
    QList<Summary> summaries_;
    mutable QHash<int, double> footerCache_;
    QWidget* footer_ = nullptr;
    GridFilterHeader* header_ = nullptr;
    QHash<int, QString> filters_;  // column → text of its filter box
    QString groupField_;
    QSet<int> collapsed_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int focusedQueryRow_ = -1;
    bool syncing_ = false;
    bool rebuilding_ = false;
};

// Widens each shown column of a grid to the values of its first `rows` rows (a value wider than `widest` is
// read by widening the column by hand), never narrower than it is: a value cut at the cell's edge cannot be
// read.
void widenColumnsToValues(QTableView& view, int widest = 360, int rows = 500);

}  // namespace ui
