/*
 * Feeds a Qt table view from a live query: data() and setData() turn a model cell into a query row
 * and a field index, then read through QueryRows or write through the field. resolveFields()
 * derives the row count, the default columns and the field indexes from the query, and setRowMap()
 * can lay a display order with group headers over the rows. State changes, and data changes that
 * name no field, lead to resync(), which resets the model when its shape changed and otherwise
 * repaints it. A reset there drops the row map before rowsChanged goes out, so a listener can
 * supply a fresh one.
 */
#include "platform/ui/query_model.h"

#include <stdexcept>

#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/query_rows.h"

namespace ui {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

// The listeners capture `this`, so they have to be off the data source before the model is gone.
QueryModel::~QueryModel() { detach(); }

void QueryModel::detach() {
    if (ds_) {
        ds_->removeListener(dataListener_);
        ds_->removeListener(stateListener_);
        ds_->removeListener(goneListener_);
    }
    dataListener_ = stateListener_ = goneListener_ = 0;
}

void QueryModel::setDataSource(db::DataSource* ds) {
    if (ds == ds_) return;
    beginResetModel();
    detach();
    ds_ = ds;
    if (ds_) {
        dataListener_ = ds_->addDataListener([this](db::Field* f) { queryDataChanged(f); });
        stateListener_ = ds_->addStateListener([this] { queryStateChanged(); });
        // The source is going away, so its listeners are forgotten rather than removed. ds_ is
        // nulled before resolveFields(), which then finds no query and leaves zero rows, and a
        // later detach() has no dead pointer to follow.
        goneListener_ = ds_->addDestroyListener([this] {
            beginResetModel();
            ds_ = nullptr;
            dataListener_ = stateListener_ = goneListener_ = 0;
            map_.reset();
            resolveFields();
            endResetModel();
        });
    }
    map_.reset();
    resolveFields();
    endResetModel();
    // Emitted after endResetModel() because a listener may answer with setRowMap(), which opens a
    // reset of its own.
    emit rowsChanged();
}

// Rebuilds what the model caches about the query; callers wrap it in a model reset because both
// row and column counts may change. fieldIndex_ stays parallel to the columns shown, with -1 for a
// column whose field is missing or while the query is closed. A closed query with no declared
// columns therefore shows no columns at all.
void QueryModel::resolveFields() {
    db::Query* q = query();
    active_ = q && q->active();
    rowCount_ = q ? QueryRows::count(*q) : 0;
    autoColumns_.clear();
    if (columns_.isEmpty() && active_) {
        for (int i = 0; i < q->fieldCount(); ++i) {
            const db::Field& f = q->field(i);
            if (!f.visible()) continue;
            GridColumn c;
            c.fieldName = f.fieldName();
            autoColumns_ << c;
        }
    }
    const auto& cols = columns_.isEmpty() ? autoColumns_ : columns_;
    fieldIndex_.clear();
    for (const GridColumn& c : cols) {
        db::Field* f = active_ ? q->findField(c.fieldName) : nullptr;
        fieldIndex_ << (f ? f->index() : -1);
    }
}

GridColumn& QueryModel::column(int i) {
    // The adopted defaults have the same count and order as the ones on show, so fieldIndex_ still
    // fits and no reset is needed. A new fieldName set through the returned reference takes effect
    // only at the next resolveFields(); columnChanged() just repaints.
    if (columns_.isEmpty()) columns_ = autoColumns_;
    if (i < 0 || i >= columns_.size())
        throw std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(i).toStdString());
    return columns_[i];
}

const GridColumn& QueryModel::shownColumn(int i) const {
    const auto& cols = columns_.isEmpty() ? autoColumns_ : columns_;
    if (i < 0 || i >= cols.size())
        throw std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(i).toStdString());
    return cols[i];
}

// An empty list brings the default columns back. The row map is kept, since the rows do not
// change.
void QueryModel::setColumns(const QVector<GridColumn>& c) {
    beginResetModel();
    columns_ = c;
    resolveFields();
    endResetModel();
}

int QueryModel::addColumn(const GridColumn& c) {
    beginResetModel();
    // The first declared column replaces all the default ones: a grid showing five fields by
    // default shows one column after this.
    columns_ << c;
    resolveFields();
    endResetModel();
    return int(columns_.size()) - 1;
}

int QueryModel::addColumn(const QString& fieldName, const QString& caption, int width) {
    GridColumn c;
    c.fieldName = fieldName;
    c.caption = caption;
    c.width = width;
    return addColumn(c);
}

int QueryModel::columnOfField(const QString& name) const {
    const auto& cols = columns_.isEmpty() ? autoColumns_ : columns_;
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].fieldName.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int QueryModel::fieldIndex(int column) const { return fieldIndex_.value(column, -1); }

QString QueryModel::columnCaption(int column) const {
    const auto& cols = columns_.isEmpty() ? autoColumns_ : columns_;
    if (column < 0 || column >= cols.size() || cols[column].blankCaption) return {};
    if (!cols[column].caption.isEmpty()) return cols[column].caption;
    const int fi = fieldIndex(column);
    // With no caption of its own the title is the field's display label, and the bare field name
    // when the field cannot be found, as on a closed query.
    return fi >= 0 ? query()->field(fi).displayLabel() : cols[column].fieldName;
}

void QueryModel::columnChanged(int column) {
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

// Takes a display order whose entries refer to the present query rows, and builds the inverse for
// modelRow(). With 3 query rows, the map {-1, 2, 0, -2, 1} shows header 0, rows 2 and 0, header 1,
// then row 1, and inverse_ becomes {2, 4, 1}.
void QueryModel::setRowMap(std::optional<QVector<int>> map, const QStringList& groupCaptions) {
    beginResetModel();
    map_ = std::move(map);
    groupCaptions_ = groupCaptions;
    inverse_.clear();
    if (map_) {
        // Rows the map leaves out keep -1, which modelRow() returns as not shown. The size comes
        // from rowCount_, so the map must be set after resolveFields() has counted the rows.
        inverse_.fill(-1, rowCount_);
        for (int i = 0; i < map_->size(); ++i) {
            const int r = (*map_)[i];
            // Headers are negative and are skipped here. If a query row is listed twice, its last
            // position wins.
            if (r >= 0 && r < inverse_.size()) inverse_[r] = i;
        }
    }
    endResetModel();
}

int QueryModel::queryRow(int modelRow) const {
    if (!map_) return modelRow >= 0 && modelRow < rowCount_ ? modelRow : -1;
    const int r = map_->value(modelRow, -1);
    return r >= 0 ? r : -1;
}

int QueryModel::modelRow(int queryRow) const {
    if (!map_) return queryRow >= 0 && queryRow < rowCount_ ? queryRow : -1;
    return inverse_.value(queryRow, -1);
}

int QueryModel::groupOf(int modelRow) const {
    if (!map_) return -1;
    // The default for a row out of range is 0, not -1, because -1 would read as the header of
    // group 0. An entry of -2 gives -1 - (-2) = 1, the second group.
    const int r = map_->value(modelRow, 0);
    return r < 0 ? -1 - r : -1;
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return map_ ? int(map_->size()) : rowCount_;
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return int((columns_.isEmpty() ? autoColumns_ : columns_).size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    db::Query* q = query();
    if (!q || !index.isValid()) return {};
    const int g = groupOf(index.row());
    // Header rows are answered first, since they have no query row behind them: a caption in
    // column 0, bold type, and nothing for other roles.
    if (g >= 0) {
        if (role == Qt::DisplayRole && index.column() == 0) return groupCaptions_.value(g);
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    const int row = queryRow(index.row());
    const int fi = fieldIndex(index.column());
    if (row < 0 || fi < 0) return {};
    const GridColumn& col = (columns_.isEmpty() ? autoColumns_ : columns_)[index.column()];
    switch (role) {
        case Qt::DisplayRole:
            // A check column draws only its box, so the stored value is not shown as text beside
            // it.
            if (col.checkBox) return {};
            return cellText(row, index.column());
        case Qt::EditRole: return QueryRows::editText(*q, row, fi);
        case Qt::CheckStateRole:
            if (!col.checkBox) return {};
            // Compared as stored text: anything other than checkedValue, an empty value included,
            // shows unchecked.
            return QueryRows::text(*q, row, fi) == col.checkedValue ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (col.alignment) return int(col.alignment);
            {
                const db::FieldType t = q->field(fi).dataType();
                // Numbers go to the right unless the column sets its own alignment.
                if (t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Currency)
                    return int(Qt::AlignRight | Qt::AlignVCenter);
            }
            return {};
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole: {
            CellStyle s;
            // The column's colour goes in first, so cellStyle sees it and may override it. The
            // callback runs anew for each of the three roles and should stay cheap.
            s.background = col.color;
            if (cellStyle) {
                guard(nullptr, [&] { cellStyle(row, index.column(), s); });
            }
            if (role == Qt::BackgroundRole) return s.background.isValid() ? QVariant(s.background) : QVariant();
            if (role == Qt::ForegroundRole) return s.foreground.isValid() ? QVariant(s.foreground) : QVariant();
            if (s.bold) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        }
        default: return {};
    }
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // A group header is enabled but can be neither selected nor edited.
    if (groupOf(index.row()) >= 0) return Qt::ItemIsEnabled;
    const GridColumn& col = (columns_.isEmpty() ? autoColumns_ : columns_)[index.column()];
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (col.focusable) f |= Qt::ItemIsSelectable;
    const int fi = fieldIndex(index.column());
    const bool editable = !readOnly && !col.readOnly && fi >= 0 && query() && query()->canModify() &&
                          !query()->field(fi).readOnly() &&
                          (!col.rowEditable || col.rowEditable(queryRow(index.row())));
    // A check column is never ItemIsEditable, so the view opens no text editor on it.
    if (editable) f |= col.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QString QueryModel::cellText(int queryRow, int column) const {
    db::Query* q = query();
    const int fi = fieldIndex(column);
    if (!q || queryRow < 0 || fi < 0) return {};
    const GridColumn& col = shownColumn(column);
    if (col.checkBox) return QueryRows::text(*q, queryRow, fi);
    if (!col.pickValues.isEmpty()) {
        // A stored value missing from pickValues falls through to the field's display text, so the
        // cell does not go blank. If pickItems is shorter than pickValues, value(i) gives an empty
        // string.
        const int i = int(col.pickValues.indexOf(QueryRows::text(*q, queryRow, fi)));
        if (i >= 0) return col.pickItems.value(i);
    }
    return QueryRows::displayText(*q, queryRow, fi);
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return columnCaption(section);
    return {};
}

bool QueryModel::moveQueryTo(int queryRow) {
    db::Query* q = query();
    if (!q || queryRow < 0) return false;
    if (QueryRows::current(*q) == queryRow) return true;
    return guard(nullptr, [&] {
               // Flushing comes before the move, while the query still stands on the row being
               // left. setRecNo() counts from 1, so row 0 is record 1.
               FieldLink::flushPending(q);
               q->setRecNo(queryRow + 1);
           }) &&
           QueryRows::current(*q) == queryRow;
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    db::Query* q = query();
    if (!q || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    const int row = queryRow(index.row());
    const int fi = fieldIndex(index.column());
    // Field writes go to the query's current record, so the query must stand on the cell's row
    // first; if it cannot get there, nothing is written.
    if (row < 0 || fi < 0 || !moveQueryTo(row)) return false;
    const GridColumn& col = (columns_.isEmpty() ? autoColumns_ : columns_)[index.column()];
    QString text;
    if (role == Qt::CheckStateRole) {
        text = value.toInt() == Qt::Checked ? col.checkedValue : col.uncheckedValue;
    } else if (role == Qt::EditRole) {
        text = value.toString();
    } else {
        return false;
    }
    return guard(nullptr, [&] {
        // A query already editing or inserting skips this and takes the value into the record it
        // has open.
        if (q->state() == db::DataSetState::Browse) {
            if (ds_ && !ds_->autoEdit) return;
            q->edit();
        }
        q->field(fi).setAsString(text);
        // A click on a box or a pick from a list is a complete entry and may post at once; typed
        // text leaves the query in edit state.
        if ((role == Qt::CheckStateRole || !col.pickValues.isEmpty()) && col.immediatePost) q->post();
    });
}

// Walks the visible fields and the default columns in step, so a field added, hidden, renamed or
// moved is noticed even when the row count stays the same. With A, B, C on show and C now hidden,
// k ends at 2 against 3 columns. Declared columns are never stale in this sense.
bool QueryModel::defaultColumnsStale() const {
    db::Query* q = query();
    if (!columns_.isEmpty() || !active_ || !q) return false;
    int k = 0;
    for (int i = 0; i < q->fieldCount(); ++i) {
        if (!q->field(i).visible()) continue;
        if (k >= autoColumns_.size() || autoColumns_[k].fieldName != q->field(i).fieldName()) return true;
        ++k;
    }
    return k != autoColumns_.size();
}

void QueryModel::resync() {
    db::Query* q = query();
    const int count = q ? QueryRows::count(*q) : 0;
    const bool active = q && q->active();
    if (count != rowCount_ || active != active_ || defaultColumnsStale()) {
        beginResetModel();
        // The map holds row numbers of the old row set, so it goes before the new count is taken.
        map_.reset();
        resolveFields();
        endResetModel();
        emit rowsChanged();
    } else if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    // Comes after rowsChanged, so if a listener has set a new map, the current row is already
    // translated through it.
    emit currentRowChanged(q ? modelRow(QueryRows::current(*q)) : -1);
}

void QueryModel::queryDataChanged(db::Field* f) {
    db::Query* q = query();
    if (f && q) {
        const int r = modelRow(QueryRows::current(*q));
        const int c = columnOfField(f->fieldName());
        if (r >= 0 && c >= 0) emit dataChanged(index(r, c), index(r, c));
        else if (r >= 0 && columnCount() > 0) emit dataChanged(index(r, 0), index(r, columnCount() - 1));
        return;
    }
    resync();
}

void QueryModel::queryStateChanged() { resync(); }

}  // namespace ui
