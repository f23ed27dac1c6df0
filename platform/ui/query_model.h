#pragma once
// A Qt table model showing a query LIVE through its data source: cells are read from the query's rows
// when the view asks for them (never copied), scrolling the query moves the view's current row and the
// reverse, and editing a cell edits the field (the query goes into edit state as a typing user puts it).
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/db/data_source.h"
#include "platform/db/query.h"

namespace ui {

struct GridColumn {
    QString fieldName;
    QString caption;  // empty: the field's display label
    bool blankCaption = false;  // no title at all (a check column's)
    int width = 64;
    bool visible = true;
    bool readOnly = false;
    bool focusable = true;
    // A check-box column: the stored values for checked and unchecked.
    bool checkBox = false;
    QString checkedValue = "1", uncheckedValue = "0";
    bool immediatePost = true;  // a click on the box (or a choice from the pick list) posts at once
    // A lookup column: the choices shown (pickItems) and the values stored for them (pickValues); the cell
    // shows the choice of its value and is edited with a drop-down list.
    QStringList pickItems{}, pickValues{};
    // The cell editor's mask, in MaskEdit's notation (empty: free text).
    QString editMask{};
    bool sortable = true;       // a click on the title orders by it
    bool filterable = true;     // the grid's filter row takes a text for it
    bool multiLine = false;     // edited as multi-line text
    QColor color{};             // background, invalid: the grid's
    Qt::Alignment alignment = {};
    // Whether the cells of an editable column may be edited on a given row (a query row); empty: every row.
    std::function<bool(int queryRow)> rowEditable{};
};

struct CellStyle {
    QColor background, foreground;
    bool bold = false;
};

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(QObject* parent = nullptr);
    ~QueryModel() override;

    void setDataSource(db::DataSource* ds);
    db::DataSource* dataSource() const { return ds_; }
    db::Query* query() const { return ds_ ? ds_->dataSet() : nullptr; }

    // No columns declared: one per visible field of the query.
    QVector<GridColumn>& columns() { return columns_; }
    const QVector<GridColumn>& columns() const { return columns_; }
    // Column i as shown. Changing a column of a grid without declared columns declares the ones it shows
    // (default columns become customised ones), so the change survives a reopen; an index
    // outside the columns raises.
    GridColumn& column(int i);
    // Column i as shown, read only (declares nothing).
    const GridColumn& shownColumn(int i) const;
    void setColumns(const QVector<GridColumn>& c);
    int addColumn(const GridColumn& c);
    int addColumn(const QString& fieldName, const QString& caption, int width);
    int columnOfField(const QString& fieldName) const;  // -1 when none
    int fieldIndex(int column) const;                   // the query field of a column, -1 when missing
    QString columnCaption(int column) const;
    // The text a cell shows: the choice of a lookup column, a check column's stored value.
    QString cellText(int queryRow, int column) const;
    void columnChanged(int column);

    // Display order: empty = the query's order. Entries >= 0 are query rows; -1 - g is the header of
    // group g (captions in groupCaptions).
    void setRowMap(std::optional<QVector<int>> map, const QStringList& groupCaptions = {});
    bool hasRowMap() const { return map_.has_value(); }
    int queryRow(int modelRow) const;  // -1 for a group header or out of range
    int modelRow(int queryRow) const;  // -1 when not shown
    int groupOf(int modelRow) const;   // -1 when not a group header

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    bool readOnly = false;
    // Per-cell colours (query row, column).
    std::function<void(int queryRow, int column, CellStyle& style)> cellStyle;

    // Moves the query to a row (its scroll events run); false when a handler refused.
    bool moveQueryTo(int queryRow);

signals:
    // The query's current row, as a model row (-1 when none), after any scroll or change.
    void currentRowChanged(int modelRow);
    // Rows came or went (open, close, insert, delete, filter): a row map must be rebuilt.
    void rowsChanged();

private:
    void attach();
    void detach();
    void queryDataChanged(db::Field* f);
    void queryStateChanged();
    void resync();
    // Without declared columns: whether the visible fields no longer match the columns shown.
    bool defaultColumnsStale() const;
    void resolveFields();

    db::DataSource* ds_ = nullptr;
    int dataListener_ = 0, stateListener_ = 0, goneListener_ = 0;
    QVector<GridColumn> columns_;
    QVector<GridColumn> autoColumns_;
    QVector<int> fieldIndex_;
    std::optional<QVector<int>> map_;
    QVector<int> inverse_;
    QStringList groupCaptions_;
    int rowCount_ = 0;
    bool active_ = false;
    bool editing_ = false;
};

}  // namespace ui
