#pragma once
// The dataset every window works with: SQL held as lines, parameters,
// fields, navigation, edit states with events, and cached updates written through an update object.
#include <QDateTime>
#include <string_view>
#include <utility>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/params.h"

namespace db {

class Database;
class Query;
struct Record;
class UpdateSql;
class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert };

// SQL text held as lines, as the windows edit it (find a marker line, insert at an index, ...). Any change
// closes the query and re-reads the parameter names.
class SqlLines {
  public:
    explicit SqlLines(std::function<void()> changed = {}) : changed_(std::move(changed)) {}
    int count() const { return int(lines_.size()); }
    const QString& operator[](int i) const { return lines_[i]; }
    QString text() const;  // lines joined by "\n" (joined once until the lines change)
    void setText(const QString& text);
    void clear();
    void add(const QString& line);
    void insert(int index, const QString& line);
    void removeAt(int index);
    void replace(int index, const QString& line);
    int indexOf(const QString& line) const;  // exact line, -1 when missing
    int indexContaining(const QString& part) const;
    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines);

  private:
    void changed();
    QStringList lines_;
    mutable QString text_;
    mutable bool joined_ = false;
    std::function<void()> changed_;
};

class Field {
  public:
    Field(Query* owner, int index, const Column& column);

    const QString& fieldName() const { return name_; }
    int index() const { return index_; }
    FieldType dataType() const { return type_; }
    void setDataType(FieldType t) { type_ = t; }
    Query* dataSet() const { return owner_; }

    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayLabel(const QString& s) { displayLabel_ = s; }
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& s) { displayFormat_ = s; }
    QString editMask() const { return editMask_; }
    void setEditMask(const QString& s) { editMask_ = s; }
    bool required() const { return required_; }
    void setRequired(bool b) { required_ = b; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool b) { readOnly_ = b; }
    // The characters a text column holds ("VARCHAR2(4000)": 4000); 0 when its declaration gives none.
    int size() const { return size_; }
    bool visible() const { return visible_; }
    // A change reaches the bound grids, which lay out their default columns again.
    void setVisible(bool b);

    // Current record's value in the query's native form (dates as QDateTime for date fields).
    QVariant value() const;
    void setValue(const QVariant& v);
    bool isNull() const;
    // The value's bytes where the row keeps them, when it is a text of ASCII characters only (asString is
    // then those characters); false for any other value, one being edited included.
    bool asciiText(std::string_view* bytes) const;
    void clear() { setValue(QVariant()); }

    // Dates "dd/mm/yyyy" (with time when it has one), numbers with a decimal comma, null "". Inline for a
    // null cell (most cells of a wide list): a window reads every cell of every row through it.
    inline QString asString() const;
    double asFloat() const;
    qint64 asInteger() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    void setAsString(const QString& s);
    void setAsFloat(double v) { setValue(v); }
    void setAsInteger(qint64 v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }
    void setAsBytes(const QByteArray& b) { setValue(b); }

    // The cached row's value when it was read (none for an inserted row) and the value it has now.
    QVariant oldValue() const;
    QVariant newValue() const { return value(); }

    // Text for display: onGetText, else the display format, else the edit mask laid over asString,
    // else asString.
    QString displayText() const;
    // Text for editing: onGetText(displayText = false), else asString.
    QString editText() const;

    // Blobs.
    bool modified() const;
    void loadFromFile(const QString& path);
    void saveToFile(const QString& path) const;

    std::function<void(Field&)> onChange;
    std::function<void(Field&)> onValidate;  // may raise to refuse the value
    std::function<QString(const Field&, bool displayText)> onGetText;

  private:
    friend class Query;
    // The current row's value. While the row is as read, `cell` is set instead (with its store): the
    // getters read it directly and build a variant only for the kinds they do not convert themselves.
    struct Current {
        const Record* record = nullptr;
        bool hasCell = false;
        RowStore::Cell cell;
        const RowStore* store = nullptr;
    };
    [[gnu::always_inline]] Current current() const;
    QString asString(const Current& c) const;
    QVariant stored(const Current& c) const;
    QVariant stored() const { return stored(current()); }
    Query* owner_;
    int index_;
    QString name_;
    FieldType type_;
    QString displayLabel_, displayFormat_, editMask_;
    bool required_ = false, readOnly_ = false, visible_ = true;
    int size_ = 0;
    // The value asString read last from a text or number cell, and its text once the value came again: a
    // value repeated down the rows (a text the store keeps once for consecutive rows, the same number) is
    // handed out again instead of being converted again, while a value met once costs no copy.
    // A text is known by its bytes' place and its store, a whole number by its value, a decimal by its bits
    // and the decimal separator its text is written with.
    static constexpr quint64 kDecimalText = quint64(1) << 63;
    QString repeatedText(quint64 key, quint64 store, const RowStore::Cell& cell, const RowStore* from) const;
    mutable QString lastText_;
    mutable quint64 lastKey_ = 0;
    mutable quint64 lastStore_ = 0;  // 0: a whole number's text, kDecimalText | separator: a decimal's (stores count from 1)
    mutable bool hasKey_ = false;    // lastKey_ and lastStore_ tell the last value read
    mutable bool hasText_ = false;   // lastText_ is that value's text
};

// Which columns of a row were set; nothing allocated until one is (a query holds one per row).
class ColumnFlags {
  public:
    ColumnFlags() = default;
    ColumnFlags(const ColumnFlags& o) : set_(o.set_ ? new QVector<bool>(*o.set_) : nullptr) {}
    ColumnFlags(ColumnFlags&& o) noexcept : set_(std::exchange(o.set_, nullptr)) {}
    ColumnFlags& operator=(ColumnFlags o) noexcept {
        std::swap(set_, o.set_);
        return *this;
    }
    ~ColumnFlags() { delete set_; }
    bool test(int i) const { return set_ && i >= 0 && i < set_->size() && (*set_)[i]; }
    void set(int i, int columns) {
        if (!set_) set_ = new QVector<bool>(columns);
        if (set_->size() <= i) set_->resize(i + 1);
        (*set_)[i] = true;
    }
    void clear() {
        delete set_;
        set_ = nullptr;
    }

  private:
    QVector<bool>* set_ = nullptr;
};

// One cached row.
struct Record {
    enum class Status : quint8 { Unmodified, Modified, Inserted, Deleted };
    RowValues values;    // native values
    RowValues original;  // values when read (empty for inserted rows)
    ColumnFlags blobModified;
    quint64 id = 0;  // bookmark
    Status status = Status::Unmodified;
};

using Bookmark = quint64;

enum class UpdateKind { Modify, Insert, Delete };
enum class UpdateAction { Fail, Abort, Skip, Retry, Applied };

class Query {
  public:
    explicit Query(Database* db = nullptr);  // nullptr: the module's "Data_Base"
    virtual ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Component name (tests find queries by it).
    QString objectName;

    Database* database() const { return db_; }
    void setDatabase(Database* db);
    QString databaseName() const;

    SqlLines& sql() { return sql_; }
    const SqlLines& sql() const { return sql_; }
    void setSql(const QString& text) { sql_.setText(text); }

    Params& params() { return params_; }
    const Params& params() const { return params_; }
    Param& paramByName(const QString& name) { return params_.byName(name); }
    void prepare() {}

    // Running.
    void open();
    void close();
    void execSQL();
    bool active() const { return state_ != DataSetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    int rowsAffected() const { return rowsAffected_; }

    // Fields.
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int i) { return *fields_.at(i); }  // read-only access: no detach check per field read
    Field& fieldByName(const QString& name);  // raises "Field 'X' not found"
    Field* findField(const QString& name);
    QStringList fieldNames() const;
    // Per-field settings the query keeps by field name, so they outlive a reopen as those of persistent
    // fields do, and go with the query (e.g. how a provider writes the field back).
    QVariant fieldSetting(const QString& fieldName, const QString& key) const {
        return fieldSettings_.value(fieldName.toUpper() + u'\n' + key);
    }
    void setFieldSetting(const QString& fieldName, const QString& key, const QVariant& value) {
        fieldSettings_.insert(fieldName.toUpper() + u'\n' + key, value);
    }

    // Navigation over the visible rows (after the filter).
    void first();
    void next();
    void prior();
    void last();
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const;
    int recordCount() const;
    int recNo() const;  // 1-based, 0 when empty
    void setRecNo(int n);
    // Moves to the first visible row whose key fields ("A;B") hold the values; false (and no move) when
    // none does. Numbers compare by value whatever their type ("12" finds 12).
    bool locate(const QString& keyFields, const QVariantList& values, bool caseInsensitive = false,
                bool partialKey = false);
    bool locate(const QString& keyField, const QVariant& value) {
        return locate(keyField, QVariantList{value});
    }
    // The result field of the row that locate would find, without moving or scroll events; null when none.
    QVariant lookup(const QString& keyFields, const QVariantList& values, const QString& resultField);
    QVariant lookup(const QString& keyField, const QVariant& value, const QString& resultField) {
        return lookup(keyField, QVariantList{value}, resultField);
    }
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b);

    // Edit states. Any exception from a before-event (and from onNewRecord/afterInsert) cancels the
    // operation and leaves the state as it was, then propagates; a refused post stays in edit.
    DataSetState state() const { return state_; }
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const { return modified_; }
    bool canModify() const { return !readOnly; }
    bool readOnly = false;
    void checkBrowseMode();  // posts a pending edit or insert

    // Cached updates.
    bool cachedUpdates = false;
    UpdateSql* updateObject = nullptr;
    // Writes every cached change (deletes first, then changed and inserted rows in order) through the update
    // object, all or nothing: a failure rolls back what this apply wrote, keeps the cache and raises.
    // onUpdateError may retry, skip the row, or abort (false is returned, nothing written, cache kept).
    bool applyUpdates();
    void commitUpdates();
    void cancelUpdates();
    bool updatesPending() const;
    int pendingCount() const;
    // While onUpdateError runs: the bookmark of the cached row whose write failed (a deleted row's too);
    // 0 otherwise.
    Bookmark failedUpdate() const { return failedUpdate_; }
    // Discards the cached change of one row only: a changed row gets its values as read back, an inserted row
    // goes, a deleted row comes back. The other rows keep theirs. May be called from onUpdateError.
    void cancelRowUpdates(Bookmark row);
    // Re-reads the current row from the database, leaving no pending change for it. The row is found by
    // `keyFields` ("A;B"), else by the fields whose OLD_ values the update object's modify statement uses,
    // else by the first column. False when the row is no longer there (the cached row is left as it was).
    bool refreshRecord();
    QString keyFields;
    QStringList keyFieldList() const;  // the key refreshRecord and refresh use
    void refresh();  // reopen keeping the current row (by key); the first row when it vanished

    // Client filter: the `filter` expression (see FilterExpr) and onFilterRecord, both applied while
    // filtered. Assigning `filter` directly takes effect at the next setFiltered/refilter.
    QString filter;
    bool filterCaseInsensitive = false;
    bool filtered() const { return filtered_; }
    void setFiltered(bool on);
    void setFilter(const QString& text);
    void refilter();
    std::function<bool(Query&)> onFilterRecord;

    // Master/detail: the parameters take the master's fields of the same name; when the master moves to
    // another row (or its row is reposted) the detail reopens if any of those values changed.
    DataSource* masterSource() const { return master_; }
    void setMasterSource(DataSource* ds);

    // Controls bound through data sources.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }
    void addDataSource(DataSource* ds);
    void removeDataSource(DataSource* ds);

    // Events (a silent abort in a before-event cancels the operation and leaves the state as it was).
    std::function<void(Query&)> beforeOpen, afterOpen, beforeClose, afterClose;
    std::function<void(Query&)> beforeInsert, afterInsert, onNewRecord;
    std::function<void(Query&)> beforeEdit, afterEdit, beforePost, afterPost, beforeCancel, afterCancel;
    std::function<void(Query&)> beforeDelete, afterDelete, beforeScroll, afterScroll;
    std::function<void(Query&)> afterApply;  // after applyUpdates wrote every cached row
    std::function<UpdateAction(Query&, const std::exception&, UpdateKind)> onUpdateError;

    // For update objects and controls.
    const Record* currentRecord() const {
        return cur_ < 0 || cur_ >= visible_.size() ? nullptr : &rows_[visible_[cur_]];
    }
    Record* currentRecordMutable() {
        return cur_ < 0 || cur_ >= visible_.size() ? nullptr : &rows_[visible_[cur_]];
    }
    const QVector<Column>& columns() const { return columns_; }
    QVariant storageValue(int fieldIndex) const;  // current row, as stored
    void notifyFieldChanged(Field* f);

  protected:
    QHash<QString, QVariant> fieldSettings_;
    void rebuildParams();
    void reopenFieldsByName();
    void setState(DataSetState s);
    void dataChanged(Field* f);
    void scrolled();
    bool passesFilter(int rowIndex);
    void rebuildVisible();
    int findVisible(const QString& keyFields, const QVariantList& values, bool caseInsensitive,
                    bool partialKey);
    void removeRow(int visibleIndex);
    void refreshFromMaster();
    void applyRows();

    Database* db_;
    SqlLines sql_;
    Params params_;
    QVector<Column> columns_;
    QVector<std::shared_ptr<Field>> fields_;
    int fieldsNamedApart_ = -1;  // no two fields share a name: 1, some do: 0, not worked out yet: -1
    QVector<Record> rows_;
    QVector<Record> deleted_;
    QVector<int> visible_;  // indexes into rows_
    int cur_ = -1;          // index into visible_
    bool eof_ = true, bof_ = true;
    bool modified_ = false;
    bool filtered_ = false;
    DataSetState state_ = DataSetState::Inactive;
    Record editBuffer_;  // the row as it was when edit/insert began
    int insertedAt_ = -1;
    quint64 nextId_ = 1;
    Bookmark failedUpdate_ = 0;
    int rowsAffected_ = 0;
    int controlsDisabled_ = 0;
    bool pendingNotify_ = false;
    bool pendingState_ = false;
    bool pendingScroll_ = false;  // moved while disabled (a walk that may end where it began)
    Bookmark disabledAt_ = 0;     // the current row when the controls were disabled
    std::shared_ptr<const class FilterExpr> filterExpr_;
    DataSource* master_ = nullptr;
    int masterListener_ = 0;
    int masterGoneListener_ = 0;
    QList<DataSource*> sources_;
    friend class Field;
};

// Inline: every getter of every field read starts here.
inline Field::Current Field::current() const {
    Current c;
    c.record = owner_->currentRecord();
    if (c.record && (c.hasCell = c.record->values.cell(index_, &c.cell))) c.store = &c.record->values.store();
    return c;
}

inline QString Field::asString() const {
    const Current c = current();
    if (c.hasCell && c.cell.kind == RowStore::Kind::Null) return QString();
    return asString(c);
}

// While in scope, remembers the value `field` holds in the current row of `q`; on leaving (also by an exception)
// reopens `q` and goes back to the row with that value. A failure to reopen is swallowed, so that the failure
// leaving the scope, if any, is the one reported. For lists that another window may change under them.
class ReopenAtRow {
public:
    ReopenAtRow(Query& q, const QString& field);
    ~ReopenAtRow();
    ReopenAtRow(const ReopenAtRow&) = delete;
    ReopenAtRow& operator=(const ReopenAtRow&) = delete;

private:
    Query& q_;
    QString field_;
    QVariant value_;
};

}  // namespace db
