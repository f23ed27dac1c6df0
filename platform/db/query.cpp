/*
 * Runs a query's SQL, keeps its rows in memory and lets callers walk, filter, edit and write them
 * back. open reads the result into one shared row store and gives each row a record over it;
 * visible_ holds the indexes of the rows that pass the filter, and cur_ is a position in visible_,
 * not in rows_. Fields hold no value of their own: they read and write the current record through
 * their query. An edit goes through edit or insert, then setValue, then post, which writes at once
 * through updateObject or, with cachedUpdates, leaves the row marked for applyUpdates.
 * applyUpdates leaves those marks in place, and commitUpdates clears them. State and data changes
 * reach the bound sources through setState and dataChanged, which hold them back while controls
 * are disabled.
 */
#include "platform/db/query.h"

#include <cstring>

#include <QFile>
#include <QHash>
#include <QSet>
#include <unordered_map>

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/edit_mask.h"
#include "platform/db/filter_expr.h"
#include "platform/db/format.h"
#include "platform/db/params.h"
#include "platform/db/update_sql.h"

namespace db {

namespace {

// Both forms of "no value" count as NULL; coerce turns empty texts into an invalid variant so that
// they are caught here too.
bool isNullVariant(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A date and time as a field writes it ("dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss", or "HH:mm:ss" for a time
// field), digit by digit: what QDate and QTime write for a year of four digits, without reading the
// format each time. Null for any other year, which goes through Qt.
QString dateTimeText(const QDateTime& dt, FieldType type) {
    // The null text tells asString to take its slower path through the stored variant.
    if (!dt.isValid()) return QString();
    const QDate date = dt.date();
    const QTime time = dt.time();
    const bool timeOnly = type == FieldType::Time;
    int year, month, day;  // worked out of the day number once
    date.getDate(&year, &month, &day);
    // The year is written as two pairs of digits, 2024 as 20 and 24, which is right for four
    // digits and no others.
    if (!timeOnly && (year < 1000 || year > 9999)) return QString();
    // Midnight counts as "no time", so a date and time at 00:00:00 is written as the date alone. A
    // time field writes it in full.
    const bool withTime = timeOnly || time != QTime(0, 0);
    // 8 characters for the time, 10 for the date, 19 for both with the space between. The buffer
    // starts uninitialized, so the branches below must fill exactly the length chosen here.
    QString s(timeOnly ? 8 : withTime ? 19 : 10, Qt::Uninitialized);
    QChar* p = s.data();
    // Writes a number from 0 to 99 as two digits and moves on: 7 gives "07".
    const auto two = [&p](int n) {
        *p++ = QChar(u'0' + n / 10);
        *p++ = QChar(u'0' + n % 10);
    };
    if (!timeOnly) {
        two(day);
        *p++ = u'/';
        two(month);
        *p++ = u'/';
        two(year / 100);
        two(year % 100);
        if (withTime) *p++ = u' ';
    }
    if (withTime) {
        two(time.hour());
        *p++ = u':';
        two(time.minute());
        *p++ = u':';
        two(time.second());
    }
    return s;
}

// A stored value in the form the field hands out.
QVariant toNative(const QVariant& stored, FieldType type) {
    // refreshRecord passes its single row through here; open has the row store convert whole date
    // columns instead.
    if (isNullVariant(stored)) return QVariant();
    switch (type) {
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Time:
            // A number in a date column is a Julian day number.
            if (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong)
                return fromJulian(stored.toDouble());
            if (stored.typeId() == QMetaType::QString) {
                QDateTime dt;
                if (strToDateTime(stored.toString(), &dt)) return dt;
            }
            // A text that does not read as a date is handed out as it is, so a date field can
            // still hold a text and the readers in Field must cope with one.
            return stored;
        default:
            return stored;
    }
}

// A value assigned to a field, converted to the field's type.
QVariant coerce(const QVariant& v, FieldType type, const QString& fieldName) {
    // setValue stores what this returns, so a value that cannot be converted raises before the
    // record is touched. Blank text becomes NULL for dates and numbers, and empty text becomes
    // NULL for text fields.
    if (isNullVariant(v)) return QVariant();
    // Declared as returning a QVariant only so that the branches can write "return bad()"; it
    // always throws.
    auto bad = [&]() -> QVariant { throw ConversionError(v.toString(), fieldName); };
    switch (type) {
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Time: {
            if (v.typeId() == QMetaType::QDateTime) return v;
            if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
            // Numbers are taken as Julian day numbers, the storage form of dates.
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                v.typeId() == QMetaType::Int)
                return fromJulian(v.toDouble());
            const QString s = v.toString().trimmed();
            if (s.isEmpty()) return QVariant();
            QDateTime dt;
            if (strToDateTime(s, &dt)) return dt;
            return bad();
        }
        case FieldType::Integer: {
            if (v.typeId() == QMetaType::QString) {
                const QString s = v.toString().trimmed();
                if (s.isEmpty()) return QVariant();
                double d;
                if (!strToFloat(s, &d)) return bad();
                // Text for an integer field is read as a decimal first and then rounded, halves
                // away from zero: 2.5 gives 3 and -2.5 gives -3.
                return qint64(std::llround(d));
            }
            if (v.typeId() == QMetaType::Double) return qint64(std::llround(v.toDouble()));
            return qint64(v.toLongLong());
        }
        case FieldType::Float:
        case FieldType::Currency: {
            if (v.typeId() == QMetaType::QString) {
                const QString s = v.toString().trimmed();
                if (s.isEmpty()) return QVariant();
                double d;
                if (!strToFloat(s, &d)) return bad();
                return d;
            }
            return v.toDouble();
        }
        case FieldType::String:
        case FieldType::Memo: {
            // A double goes through floatToStr, as in asString, so a number put in a text field
            // reads the same as in a numeric one.
            const QString s = v.typeId() == QMetaType::Double ? floatToStr(v.toDouble()) : v.toString();
            // An empty text is stored as NULL, so a text field never receives an empty string
            // through setValue.
            return s.isEmpty() ? QVariant() : QVariant(s);
        }
        case FieldType::Blob:
            // Text put in a blob is kept as UTF-8, the encoding asString and asBytes assume when
            // they convert back.
            return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
        default:
            return v;
    }
}

// The length a text column was declared with ("VARCHAR2(40)", "char (3)", "NVARCHAR(10)"), or 0. Read by
// hand: every column of every open asks.
int declaredTextSize(const QString& declType) {
    // Reads a word, an opening parenthesis and digits, with spaces allowed between them. " char
    // (3)" gives 3 and "VARCHAR2(40 CHAR)" gives 40, since reading stops at the first character
    // that is not a digit.
    const qsizetype n = declType.size();
    qsizetype i = 0;
    auto skipSpace = [&] {
        while (i < n && declType.at(i).isSpace()) ++i;
    };
    skipSpace();
    const qsizetype wordStart = i;
    while (i < n && (declType.at(i).isLetterOrNumber() || declType.at(i) == u'_')) ++i;
    const QString word = declType.mid(wordStart, i - wordStart).toUpper();
    static const QStringList kTextTypes = {"VARCHAR", "VARCHAR2", "NVARCHAR", "NVARCHAR2", "CHAR", "NCHAR", "CHARACTER"};
    // Other types give 0 even when they carry a number: "NUMBER(10)" has a precision, not a text
    // length.
    if (!kTextTypes.contains(word)) return 0;
    skipSpace();
    if (i >= n || declType.at(i) != u'(') return 0;
    ++i;
    skipSpace();
    const qsizetype digitsStart = i;
    while (i < n && declType.at(i).isDigit()) ++i;
    return declType.mid(digitsStart, i - digitsStart).toInt();
}

// onUpdateError asked to stop applying.
struct ApplyAborted {};

}  // namespace

// ---------------------------------------------------------------- SqlLines

QString SqlLines::text() const {
    // The joined text is built on first use and kept until changed() drops it. A separate flag is
    // needed because an empty text is a valid result.
    if (!joined_) {
        text_ = lines_.join('\n');
        joined_ = true;
    }
    return text_;
}
void SqlLines::setText(const QString& text) {
    lines_ = splitLines(text);
    // A line break at the end closes the last line and does not start another, so the empty piece
    // after it is dropped. Just one goes: blank lines before it stay.
    if (!lines_.isEmpty() && lines_.last().isEmpty() && text.endsWith('\n')) lines_.removeLast();
    changed();
}
void SqlLines::clear() {
    lines_.clear();
    changed();
}
void SqlLines::add(const QString& line) {
    lines_ << line;
    changed();
}
void SqlLines::insert(int index, const QString& line) {
    // The index must be from 0 to the number of lines; the number of lines itself adds at the end.
    lines_.insert(index, line);
    changed();
}
void SqlLines::removeAt(int index) {
    lines_.removeAt(index);
    changed();
}
void SqlLines::replace(int index, const QString& line) {
    // The line must exist already; the list is not extended.
    lines_[index] = line;
    changed();
}
int SqlLines::indexOf(const QString& line) const { return int(lines_.indexOf(line)); }
int SqlLines::indexContaining(const QString& part) const {
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].contains(part)) return i;
    return -1;
}
void SqlLines::setLines(const QStringList& lines) {
    lines_ = lines;
    changed();
}
void SqlLines::changed() {
    // The old text is dropped before the callback runs, because the query's callback parses its
    // parameters from text() and would otherwise read the statement as it was before the change.
    joined_ = false;
    text_.clear();
    if (changed_) changed_();
}

// ---------------------------------------------------------------- Field

Field::Field(Query* owner, int index, const Column& column)
    : owner_(owner), index_(index), name_(column.name), type_(column.type) {
    // The length comes from the column's declared type and is 0 for columns that are not declared
    // as text.
    size_ = declaredTextSize(column.declType);
}

QVariant Field::stored(const Current& c) const {
    // A row still backed by the store is read from its cell; otherwise the value comes from the
    // record. Without a current record the result is NULL.
    if (c.hasCell) return c.store->value(c.cell);
    return c.record ? c.record->values.value(index_) : QVariant();
}

QVariant Field::value() const { return stored(); }

bool Field::isNull() const {
    const Current c = current();
    // The cell's kind answers without building a variant.
    if (c.hasCell) return c.cell.kind == RowStore::Kind::Null;
    return isNullVariant(stored(c));
}

// Gives the current text as raw bytes without making a QString, when all of them are ASCII. The
// view points into the row store and copies nothing, so it must not be kept beyond the row's data.
// On false, NULL included, *bytes is left as it was.
bool Field::asciiText(std::string_view* bytes) const {
    const Current c = current();
    if (!c.hasCell || c.cell.kind != RowStore::Kind::Text) return false;
    // An empty cell gets a real empty string, so the view never starts at a null pointer.
    const char* p = c.cell.size ? c.cell.data : "";
    for (quint32 i = 0; i < c.cell.size; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    *bytes = std::string_view(p, c.cell.size);
    return true;
}

void Field::setValue(const QVariant& v) {
    // Writing is allowed only between edit or insert and the post or cancel that ends it, since
    // cancel relies on the copy edit takes.
    const DataSetState st = owner_->state();
    if (st != DataSetState::Edit && st != DataSetState::Insert)
        throw DatabaseError(0, QString("Dataset not in edit or insert mode"));
    if (readOnly_) throw DatabaseError(0, QString("Field '%1' cannot be modified").arg(name_));
    Record* r = owner_->currentRecordMutable();
    // Converted before anything changes, so a ConversionError leaves the record as it was.
    const QVariant next = coerce(v, type_, name_);
    const QVariant previous = r->values[index_];
    // The new value goes in before validation, because onValidate reads it through this same
    // field. If the handler raises, the previous value comes back and neither onChange nor the
    // sources hear of the attempt.
    r->values[index_] = next;
    if (onValidate) {
        try {
            onValidate(*this);
        } catch (...) {
            r->values[index_] = previous;
            throw;
        }
    }
    // Blob and memo changes are marked by field; modified() reads these marks, and they are
    // cleared once the row is written, committed or put back.
    if (type_ == FieldType::Blob || type_ == FieldType::Memo) {
        r->blobModified.set(index_, owner_->fieldCount());
    }
    owner_->modified_ = true;
    // onChange runs after the value is accepted, and the sources are told last, so they also see
    // what the handler changed in the record.
    if (onChange) onChange(*this);
    owner_->notifyFieldChanged(this);
}

// Remembers the text of the last value, for columns whose value repeats from row to row. `key` is
// the value itself (an address, an integer or a double's bits) and `store` says what it is: 0 for
// an integer, kDecimalText with the decimal separator for a double, the row store's id for a text.
// Equal bits of different kinds are therefore not confused, and a changed separator misses the
// kept text.
QString Field::repeatedText(quint64 key, quint64 store, const RowStore::Cell& cell, const RowStore* from) const {
    const auto make = [&] {
        if (store & kDecimalText) return floatToStr(cell.real);
        return store ? from->text(cell) : QString::number(cell.integer);
    };
    // The text is kept from the second sight on. For 5, 5, 5 the first read notes the key, the
    // second makes and keeps the text, and the third returns it. A column of distinct values never
    // pays for keeping a copy.
    if (!hasKey_ || lastKey_ != key || lastStore_ != store) {
        lastKey_ = key;
        lastStore_ = store;
        hasKey_ = true;
        hasText_ = false;
        return make();
    }
    if (!hasText_) {
        lastText_ = make();
        hasText_ = true;
    }
    return lastText_;
}

QString Field::asString(const Current& c) const {
    if (c.hasCell) {
        switch (c.cell.kind) {
            case RowStore::Kind::Null: return QString();
            case RowStore::Kind::Text:
                return repeatedText(quint64(reinterpret_cast<quintptr>(c.cell.data)), c.store->id(), c.cell, c.store);
            case RowStore::Kind::Integer: return repeatedText(quint64(c.cell.integer), 0, c.cell, c.store);
            // The double is keyed by its bits, so the cache compares exact values and the integer
            // form of the key is shared by all kinds.
            case RowStore::Kind::Float: {
                quint64 bits;
                std::memcpy(&bits, &c.cell.real, sizeof bits);
                return repeatedText(bits, kDecimalText | formatSettings().decimalSeparator.unicode(), c.cell, c.store);
            }
            case RowStore::Kind::DateTime: {
                QString text = dateTimeText(c.store->dateTime(c.cell), type_);
                // A null text means a date the quick writer does not cover, such as the year 999;
                // it goes on to the variant path below.
                if (!text.isNull()) return text;
                break;
            }
            default: break;
        }
    }
    // This path serves rows without a cell and kinds not handled above. Its date forms must stay
    // the same as those of dateTimeText, or a row would read differently depending on where its
    // values are held.
    const QVariant v = stored(c);
    if (isNullVariant(v)) return QString();
    switch (v.typeId()) {
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            if (type_ == FieldType::Time) return dt.time().toString("HH:mm:ss");
            if (dt.time() == QTime(0, 0)) return dt.date().toString("dd/MM/yyyy");
            return dt.toString("dd/MM/yyyy HH:mm:ss");
        }
        case QMetaType::Double:
            return floatToStr(v.toDouble());
        case QMetaType::QByteArray:
            return QString::fromUtf8(v.toByteArray());
        default:
            return v.toString();
    }
}

double Field::asFloat() const {
    // NULL reads as 0, so a caller that must tell the two apart asks isNull first. A date gives
    // its Julian number, and text that is not a number raises.
    const Current c = current();
    if (c.hasCell) {
        switch (c.cell.kind) {
            case RowStore::Kind::Null: return 0.0;
            case RowStore::Kind::Float: return c.cell.real;
            case RowStore::Kind::Integer: return double(c.cell.integer);
            default: break;
        }
    }
    const QVariant v = stored(c);
    if (isNullVariant(v)) return 0.0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        if (!strToFloat(v.toString(), &d))
            throw DatabaseError(0, QString("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    if (v.typeId() == QMetaType::QDateTime) return toJulian(v.toDateTime());
    return v.toDouble();
}

qint64 Field::asInteger() const {
    const Current c = current();
    if (c.hasCell) {
        switch (c.cell.kind) {
            case RowStore::Kind::Null: return 0;
            case RowStore::Kind::Integer: return c.cell.integer;
            // Rounded to the nearest, halves away from zero, as coerce does for integer fields.
            case RowStore::Kind::Float: return qint64(std::llround(c.cell.real));
            default: break;
        }
    }
    const QVariant v = stored(c);
    if (isNullVariant(v)) return 0;
    if (v.typeId() == QMetaType::Double) return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text must be a whole number here: "12" is read, while "12.5" and blank text raise,
        // unlike a double, which is rounded.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok) throw DatabaseError(0, QString("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    return v.toLongLong();
}

QDateTime Field::asDateTime() const {
    const Current c = current();
    if (c.hasCell) {
        // NULL gives an invalid QDateTime, not an error. The error is kept for text that does not
        // read as a date.
        if (c.cell.kind == RowStore::Kind::Null) return QDateTime();
        if (c.cell.kind == RowStore::Kind::DateTime) return c.store->dateTime(c.cell);
    }
    const QVariant v = stored(c);
    if (isNullVariant(v)) return QDateTime();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    // Numbers are read as Julian day numbers, the reverse of what asFloat gives for a date.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) return fromJulian(v.toDouble());
    QDateTime dt;
    if (strToDateTime(v.toString(), &dt)) return dt;
    throw DatabaseError(0, QString("'%1' is not a valid date").arg(v.toString()));
}

bool Field::asBoolean() const {
    const QVariant v = stored();
    if (isNullVariant(v)) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        // These four texts are true in either case, spaces around them ignored. Any other text is
        // false, even a number such as "2", while a numeric 2 is true.
        return s == "1" || s == "T" || s == "TRUE" || s == "S";
    }
    return v.toDouble() != 0;
}

QByteArray Field::asBytes() const {
    const QVariant v = stored();
    if (isNullVariant(v)) return {};
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void Field::setAsString(const QString& s) { setValue(s); }

QVariant Field::oldValue() const {
    const Record* r = owner_->currentRecord();
    // A row being inserted has no original values, so its old value is NULL. For other rows the
    // original is what was read or last written, and with cached updates it stays so through
    // several posts until commitUpdates.
    if (!r || r->original.isEmpty()) return QVariant();
    return r->original.value(index_);
}

QString Field::displayText() const {
    // The order matters: the handler decides first, even for a NULL, then the display format for
    // dates and numbers, then the edit mask for texts, then the plain text. The flag tells the
    // handler that the text is for display; editText passes false.
    if (onGetText) return onGetText(*this, true);
    const QVariant v = stored();
    if (isNullVariant(v)) return QString();
    if (!displayFormat_.isEmpty()) {
        if (v.typeId() == QMetaType::QDateTime) return formatDateTime(displayFormat_, v.toDateTime());
        if (isNumericValue(v)) return formatFloat(displayFormat_, v.toDouble());
    }
    if (!editMask_.isEmpty() && v.typeId() == QMetaType::QString)
        return formatMaskText(editMask_, v.toString());
    return asString();
}

QString Field::editText() const {
    if (onGetText) return onGetText(*this, false);
    return asString();
}

bool Field::modified() const {
    // True only for blob and memo fields, the types setValue marks; a change to a field of another
    // type does not show here.
    const Record* r = owner_->currentRecord();
    return r && r->blobModified.test(index_);
}

void Field::loadFromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString("Cannot open file %1").arg(path).toStdString());
    // The whole file is read into memory and assigned through setValue, so the query must be in
    // edit or insert mode and the handlers run.
    setValue(f.readAll());
}

void Field::saveToFile(const QString& path) const {
    QFile f(path);
    // An existing file is emptied on opening, and a NULL field leaves it with no bytes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QString("Cannot create file %1").arg(path).toStdString());
    f.write(asBytes());
}

// ---------------------------------------------------------------- Query

Query::Query(Database* db)
    : db_(db ? db : defaultDatabase()), sql_([this] {
          // Runs on each change of the SQL lines. The open rows came from the old text, so the
          // query is closed before its parameters are read again.
          close();
          rebuildParams();
      }) {
    // Without a database argument the default one is used, which may be none; open and execSQL
    // then raise.
    if (db_) db_->attach(this);
}

Query::~Query() {
    // The listeners on the master source hold a pointer to this query, so they are removed before
    // it goes.
    if (master_) setMasterSource(nullptr);
    // Each source unbinds itself from sources_ as it goes: walk a copy.
    const auto sources = sources_;
    for (DataSource* ds : sources) ds->setDataSet(nullptr);
    if (db_) db_->detach(this);
}

void Query::setDatabase(Database* db) {
    if (db_ == db) return;
    // The rows belong to the old database, so they are closed while the query is still attached to
    // it.
    close();
    if (db_) db_->detach(this);
    db_ = db;
    if (db_) db_->attach(this);
}

QString Query::databaseName() const { return db_ ? db_->databaseName() : QString(); }

void Query::rebuildParams() { params_.rebuild(parseParameterNames(sql_.text())); }

void Query::setState(DataSetState s) {
    if (state_ == s) return;
    // The state itself changes at once even while controls are disabled; just the telling waits
    // for enableControls.
    state_ = s;
    if (controlsDisabled_ > 0) {
        pendingState_ = true;
        return;
    }
    // A handler may unbind a source while being told: walk a copy.
    const auto sources = sources_;
    for (DataSource* ds : sources) ds->notifyStateChange();
}

void Query::dataChanged(Field* f) {
    // Which field changed is not kept while controls are disabled. enableControls reports the
    // whole row instead, with a null field.
    if (controlsDisabled_ > 0) {
        pendingNotify_ = true;
        return;
    }
    const auto sources = sources_;
    for (DataSource* ds : sources) ds->notifyDataChange(f);
}

void Query::notifyFieldChanged(Field* f) { dataChanged(f); }

void Field::setVisible(bool b) {
    if (visible_ == b) return;
    visible_ = b;
    // A null field stands for a change to the whole row, not to one value.
    if (owner_) owner_->notifyFieldChanged(nullptr);
}

void Query::disableControls() {
    // Calls nest. The outermost one remembers the current row, so that enableControls can tell
    // whether a walk ended elsewhere.
    if (controlsDisabled_++ == 0) disabledAt_ = bookmark();
}

void Query::enableControls() {
    if (controlsDisabled_ > 0) --controlsDisabled_;
    if (controlsDisabled_ > 0) return;
    // What happened while disabled is told once: the state (when it changed), then the whole row. A walk
    // that came back to the row it left is no change: telling it would repaint the grids, and a grid whose
    // drawing walks the rows (row colours) would then repaint for ever.
    const bool moved = pendingScroll_ && bookmark() != disabledAt_;
    const bool state = pendingState_, data = pendingNotify_ || pendingState_ || moved;
    // Cleared before the sources are told, so a handler that disables and enables controls again
    // does not tell the same changes twice.
    pendingState_ = pendingNotify_ = pendingScroll_ = false;
    const auto sources = sources_;
    for (DataSource* ds : sources) {
        if (state) ds->notifyStateChange();
        if (data) ds->notifyDataChange(nullptr);
    }
}

void Query::addDataSource(DataSource* ds) {
    // Binding the same source twice has no effect, so it is not told twice.
    if (!sources_.contains(ds)) sources_.append(ds);
}
void Query::removeDataSource(DataSource* ds) { sources_.removeAll(ds); }

void Query::scrolled() {
    // The handler runs even while controls are disabled; only the bound sources wait.
    if (afterScroll) afterScroll(*this);
    if (controlsDisabled_ > 0) {
        pendingScroll_ = true;
        return;
    }
    dataChanged(nullptr);
}

void Query::reopenFieldsByName() {
    QVector<std::shared_ptr<Field>> fields;
    fields.reserve(columns_.size());
    // The fields of the last open by name, the last of a repeated name winning: a query opened again
    // keeps its fields without comparing every column with every field (a wide query has hundreds).
    struct NoCaseHash {
        size_t operator()(const QString& s) const {
            // Names that NoCaseEqual finds equal must hash alike, so letters are folded first:
            // "ID" and "id" give the same number. ASCII is folded by adding 32, without asking Qt.
            size_t h = 0;
            for (const QChar c : s) {
                const char16_t u = c.unicode();
                h = h * 31 + (u < 0x80 ? (u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode());
            }
            return h;
        }
    };
    struct NoCaseEqual {
        bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) == 0; }
    };
    std::unordered_map<QString, std::shared_ptr<Field>, NoCaseHash, NoCaseEqual> oldByName;
    oldByName.reserve(size_t(fields_.size()));
    for (const auto& old : fields_) oldByName[old->fieldName()] = old;
    for (int i = 0; i < columns_.size(); ++i) {
        const auto found = oldByName.find(columns_.at(i).name);
        std::shared_ptr<Field> f = found == oldByName.end() ? nullptr : found->second;
        if (f) {
            // The field object survives the new open, with the handlers, formats and pointers
            // attached to it; only its place is updated. Fields whose column is gone are left out
            // of the new list.
            f->index_ = i;
            // A type already known is kept over the one the new result reports; just an unknown
            // one is filled in.
            if (f->type_ == FieldType::Unknown) f->type_ = columns_.at(i).type;
        } else {
            f = std::make_shared<Field>(this, i, columns_.at(i));
        }
        fields << f;
    }
    fields_ = fields;
    // -1 means "not worked out": open has to check the names of the new fields again before it may
    // take its short way.
    fieldsNamedApart_ = -1;
}

void Query::open() {
    if (active()) return;
    if (!db_) throw DatabaseError(0, "Query has no database");
    // Runs before the master's values and the SQL are read, so the handler may still set
    // parameters.
    if (beforeOpen) beforeOpen(*this);
    if (master_ && master_->dataSet()) {
        Query* m = master_->dataSet();
        for (Param& p : params_) {
            // Parameters named like a field of the open master take its current value; the others
            // keep what they were given.
            if (Field* f = m->active() ? m->findField(p.name()) : nullptr) p.setValue(f->value());
        }
    }
    QExplicitlySharedDataPointer<RowStore> store(new RowStore);
    // The rows go into a local store, so a failing select leaves the fields and the rows held so
    // far as they were.
    db_->connection().selectInto(sql_.text(), &params_, *store);
    columns_ = store->columns;
    // Read through const references from here on: the columns are shared with the store (and the
    // connection's statement), and a writable access would copy every column for nothing.
    const QVector<Column>& columns = columns_;
    const QVector<std::shared_ptr<Field>>& fields = fields_;
    // A query opened again with the columns of its last open, in the same places and all named apart,
    // keeps its fields as they are: matching them by name would give each column the field it already has.
    bool samePlaces = fields.size() == columns.size();
    // Compared with case, more strictly than findField does; a name that differs only in case goes
    // through the matching by name.
    for (int i = 0; samePlaces && i < columns.size(); ++i) samePlaces = fields[i]->fieldName() == columns[i].name;
    if (samePlaces && fieldsNamedApart_ < 0) {
        // Told apart case-insensitively, as fields are found by name; worked out once for these fields.
        QSet<QString> names;
        names.reserve(columns.size());
        for (const Column& c : columns) names.insert(c.name.toCaseFolded());
        // 1 when no two names are equal but for case, 0 when some are. With repeated names the
        // fields have to be matched again at each open.
        fieldsNamedApart_ = names.size() == columns.size() ? 1 : 0;
    }
    samePlaces = samePlaces && fieldsNamedApart_ == 1;
    if (samePlaces) {
        for (int i = 0; i < columns.size(); ++i) {
            Field& f = *fields[i];
            f.index_ = i;
            if (f.type_ == FieldType::Unknown) f.type_ = columns[i].type;
        }
    } else {
        reopenFieldsByName();
    }
    for (int i = 0; i < fields_.size(); ++i) {
        const FieldType t = fields_.at(i)->dataType();
        // Done after the fields are settled, because the field's type decides, and a kept field
        // may have another type than its column.
        if (t == FieldType::Date || t == FieldType::DateTime || t == FieldType::Time) store->convertDates(i);
    }
    rows_.clear();
    deleted_.clear();
    const int count = store->rowCount();
    rows_.resize(count);
    const QExplicitlySharedDataPointer<const RowStore> shared(store);
    for (int i = 0; i < count; ++i) {
        Record& r = rows_[i];
        // Values and original start as the same view of row i in the shared store.
        r.values = RowValues(shared, i);
        r.original = r.values;
        // Ids go on counting from one open to the next, so a bookmark taken before a reopen does
        // not name another row by chance.
        r.id = nextId_++;
    }
    modified_ = false;
    rebuildVisible();
    cur_ = visible_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.isEmpty();
    // The order seen from outside: the sources hear of the new state, then afterOpen runs, then
    // the sources are told to read the row.
    setState(DataSetState::Browse);
    if (afterOpen) afterOpen(*this);
    dataChanged(nullptr);
}

void Query::close() {
    // Closing writes nothing: an edit in progress and cached changes are dropped with the rows.
    // fields_ stays, so the next open can keep the same field objects.
    if (!active()) return;
    if (beforeClose) beforeClose(*this);
    rows_.clear();
    deleted_.clear();
    visible_.clear();
    cur_ = -1;
    eof_ = bof_ = true;
    modified_ = false;
    setState(DataSetState::Inactive);
    if (afterClose) afterClose(*this);
    dataChanged(nullptr);
}

void Query::execSQL() {
    if (!db_) throw DatabaseError(0, "Query has no database");
    Connection& c = db_->connection();
    // Leaves the query's own rows alone. The count is read right after the statement, before
    // another one on the connection can replace it.
    c.execute(sql_.text(), &params_);
    rowsAffected_ = c.changes();
}

Field* Query::findField(const QString& name) {
    // Names equal but for case are of one length: the length tells most others apart at once.
    for (const auto& f : fields_)
        if (f->fieldName().size() == name.size() && f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Query::fieldByName(const QString& name) {
    if (Field* f = findField(name)) return *f;
    throw DatabaseError(
        0, QString("%1: Field '%2' not found").arg(objectName.isEmpty() ? "Query" : objectName, name));
}

QStringList Query::fieldNames() const {
    QStringList out;
    for (const auto& f : fields_) out << f->fieldName();
    return out;
}

QVariant Query::storageValue(int fieldIndex) const {
    // Gives the value in its storage form, a null one when there is no current row.
    const Record* r = currentRecord();
    if (!r) return QVariant();
    return toStorage(r->values.value(fieldIndex));
}

bool Query::passesFilter(int rowIndex) {
    if (!filtered_) return true;
    // The compiled expression is tested first; the handler sees just the rows that pass it, and a
    // row must pass both.
    if (filterExpr_) {
        const Record& r = rows_[rowIndex];
        if (!filterExpr_->matches([&r](int i) { return r.values.value(i); }, filterCaseInsensitive))
            return false;
    }
    if (!onFilterRecord) return true;
    // The filter handler reads the fields of the row being tested.
    const int saved = cur_;
    // To test row 5, visible_ becomes {5} and cur_ 0, so the fields read that row, while `one`
    // holds the real list. Both must be put back even when the handler raises, as rebuildVisible
    // is still filling that list.
    QVector<int> one{rowIndex};
    std::swap(one, visible_);
    cur_ = 0;
    bool ok = true;
    try {
        ok = onFilterRecord(*this);
    } catch (...) {
        std::swap(one, visible_);
        cur_ = saved;
        throw;
    }
    std::swap(one, visible_);
    cur_ = saved;
    return ok;
}

void Query::rebuildVisible() {
    // Compiled again each time, because the expression holds field indexes and these may change
    // with a new open. A name that is no field is passed on as -1.
    filterExpr_.reset();
    const QString text = filter.trimmed();
    if (filtered_ && !text.isEmpty()) {
        filterExpr_ = FilterExpr::compile(text, [this](const QString& name) {
            Field* f = findField(name);
            return f ? f->index() : -1;
        });
    }
    // Rows are taken in the order of rows_, so the indexes in visible_ always rise.
    visible_.clear();
    visible_.reserve(rows_.size());
    if (!filtered_) {
        for (int i = 0; i < rows_.size(); ++i) visible_ << i;
        return;
    }
    for (int i = 0; i < rows_.size(); ++i)
        if (passesFilter(i)) visible_ << i;
}

void Query::setFilter(const QString& text) {
    if (filter == text) return;
    filter = text;
    // While filtering is off the text is just kept; it takes effect with setFiltered(true).
    if (filtered_) refilter();
}

void Query::setFiltered(bool on) {
    // Turning the filter on when it is already on tests the rows again, which is how a handler
    // whose conditions changed is applied. Turning it off twice does nothing.
    if (filtered_ == on && !on) return;
    filtered_ = on;
    refilter();
}

void Query::refilter() {
    // An edit in progress is posted before the list is rebuilt, since cur_ must still point at the
    // edited row. Afterwards the first row is current, not the one left.
    checkBrowseMode();
    if (!active()) return;
    if (beforeScroll) beforeScroll(*this);
    try {
        rebuildVisible();
    } catch (...) {
        // A filter that does not compile (or a handler that raises) leaves the dataset unfiltered.
        filtered_ = false;
        // Cannot fail for the same reason again: with filtered_ off neither the expression nor the
        // handler is used.
        rebuildVisible();
        cur_ = visible_.isEmpty() ? -1 : 0;
        bof_ = true;
        eof_ = visible_.isEmpty();
        throw;
    }
    cur_ = visible_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.isEmpty();
    scrolled();
}

bool Query::isEmpty() const { return visible_.isEmpty(); }
int Query::recordCount() const { return int(visible_.size()); }
// Counts from 1 among the visible rows; 0 means there is no current row.
int Query::recNo() const { return cur_ < 0 ? 0 : cur_ + 1; }

void Query::first() {
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    cur_ = visible_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.isEmpty();
    scrolled();
}

void Query::last() {
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    // Gives -1 for an empty list, the value that stands for "no current row"; both ends are then
    // true.
    cur_ = int(visible_.size()) - 1;
    eof_ = true;
    bof_ = visible_.isEmpty();
    scrolled();
}

void Query::next() { moveBy(1); }
void Query::prior() { moveBy(-1); }

int Query::moveBy(int distance) {
    // Moving posts an edit in progress; if that post raises, the move does not happen.
    checkBrowseMode();
    if (visible_.isEmpty()) {
        eof_ = bof_ = true;
        return 0;
    }
    if (beforeScroll) beforeScroll(*this);
    const int target = cur_ + distance;
    int moved;
    // With 10 rows and cur_ at 7, moveBy(5) aims at 12: the row at 9 becomes current, eof_ is set
    // and 2 is returned. next() on the last row moves 0 but still sets eof_, which is what ends a
    // loop over the rows.
    if (target >= visible_.size()) {
        moved = int(visible_.size()) - 1 - cur_;
        cur_ = int(visible_.size()) - 1;  // the last row stays current after a walk
        eof_ = true;
        bof_ = false;
    } else if (target < 0) {
        moved = -cur_;
        cur_ = 0;
        bof_ = true;
        eof_ = false;
    } else {
        moved = distance;
        cur_ = target;
        eof_ = bof_ = false;
    }
    // A move stopped at either end tells nobody, as the row is the same; moveBy(0) asks for the
    // row to be told again.
    if (moved != 0 || distance == 0) scrolled();
    return moved;
}

void Query::setRecNo(int n) {
    // A number outside the list is ignored without an error.
    if (n < 1 || n > visible_.size()) return;
    moveBy(n - 1 - cur_);
}

int Query::findVisible(const QString& keyFields, const QVariantList& values, bool caseInsensitive,
                       bool partialKey) {
    const QStringList names = keyFields.split(';', Qt::SkipEmptyParts);
    QVector<int> idx;
    // An unknown field name raises here, before any row is compared.
    for (const QString& n : names) idx << fieldByName(n.trimmed()).index();
    auto matches = [&](const Record& r) {
        for (int k = 0; k < idx.size(); ++k) {
            const QVariant& have = r.values[idx[k]];
            // A key without a value in the list counts as NULL, so it matches rows where that
            // field is NULL.
            const QVariant want = values.value(k);
            if (isNullVariant(have) || isNullVariant(want)) {
                // NULL matches only NULL, unlike in SQL, and then the next key is compared.
                if (isNullVariant(have) != isNullVariant(want)) return false;
                continue;
            }
            const FieldType t = fields_[idx[k]]->dataType();
            if (t == FieldType::String || t == FieldType::Memo || have.typeId() == QMetaType::QString) {
                const QString a = have.toString(), b = want.toString();
                const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                // With partialKey the row's text needs only to begin with the wanted one: "Mar"
                // finds "Maria".
                if (partialKey ? !a.startsWith(b, cs) : a.compare(b, cs) != 0) return false;
            } else if (have.typeId() == QMetaType::QDateTime) {
                // The wanted value may be a text, a date or a Julian number; coerce brings it to a
                // date and time, and raises when it cannot.
                if (have.toDateTime() != coerce(want, FieldType::DateTime, names[k]).toDateTime())
                    return false;
            } else {
                if (have.toDouble() != want.toDouble()) return false;
            }
        }
        return true;
    };
    for (int i = 0; i < visible_.size(); ++i)
        if (matches(rows_[visible_[i]])) return i;
    return -1;
}

bool Query::locate(const QString& keyFields, const QVariantList& values, bool caseInsensitive,
                   bool partialKey) {
    checkBrowseMode();
    const int i = findVisible(keyFields, values, caseInsensitive, partialKey);
    // When nothing is found the current row stays, though an edit in progress has already been
    // posted.
    if (i < 0) return false;
    if (beforeScroll) beforeScroll(*this);
    cur_ = i;
    eof_ = bof_ = false;
    scrolled();
    return true;
}

QVariant Query::lookup(const QString& keyFields, const QVariantList& values, const QString& resultField) {
    const int result = fieldByName(resultField).index();
    // Unlike locate, this neither posts an edit nor moves the current row. Texts must match whole
    // and with their case.
    const int i = findVisible(keyFields, values, false, false);
    return i < 0 ? QVariant() : rows_[visible_[i]].values.value(result);
}

Bookmark Query::bookmark() const {
    const Record* r = currentRecord();
    // A bookmark is the row's id, so it still names the row after inserts, deletes or a new filter
    // shift positions; 0 stands for no row.
    return r ? r->id : 0;
}

bool Query::bookmarkValid(Bookmark b) const {
    // Only visible rows count: a row hidden by the filter has no valid bookmark until it shows
    // again.
    for (int i : visible_)
        if (rows_[i].id == b) return true;
    return false;
}

void Query::gotoBookmark(Bookmark b) {
    checkBrowseMode();
    for (int i = 0; i < visible_.size(); ++i) {
        if (rows_[visible_[i]].id == b) {
            if (beforeScroll) beforeScroll(*this);
            cur_ = i;
            eof_ = bof_ = false;
            scrolled();
            return;
        }
    }
    throw DatabaseError(0, "Record not found");
}

void Query::checkBrowseMode() {
    // The methods that move or replace rows call this first, so an edit is written and not lost. A
    // post that raises stops them before they change anything.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) post();
}

static void requireActive(const Query& q) {
    if (!q.active()) throw DatabaseError(0, "A lista desta janela não está aberta; feche a janela e abra-a de novo.");
}

void Query::edit() {
    requireActive(*this);
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    // Editing an empty list starts a new row instead.
    if (visible_.isEmpty()) {
        insert();
        return;
    }
    if (readOnly) throw DatabaseError(0, "Cannot modify a read-only dataset");
    if (beforeEdit) beforeEdit(*this);
    // A copy of the whole record, status and marks included: cancel puts it back, and post may
    // take the original values from it.
    editBuffer_ = *currentRecord();
    modified_ = false;
    setState(DataSetState::Edit);
    if (afterEdit) afterEdit(*this);
    dataChanged(nullptr);
}

void Query::insert() {
    requireActive(*this);
    checkBrowseMode();
    if (readOnly) throw DatabaseError(0, "Cannot modify a read-only dataset");
    if (beforeInsert) beforeInsert(*this);
    Record r;
    // All values start as NULL, and `original` stays empty, which marks a row that has no old
    // values.
    r.values.resize(fields_.size());
    r.status = Record::Status::Inserted;
    r.id = nextId_++;
    // The new row goes before the current one, or at the end when there is none, which append
    // relies on.
    const int at = cur_ < 0 ? int(rows_.size()) : visible_[cur_];
    rows_.insert(at, r);
    // Rows from `at` on move down one place. With visible_ {0, 2, 5} and cur_ 1, `at` is 2, the
    // list becomes {0, 3, 6} and then, with the new row, {0, 2, 3, 6}.
    for (int& v : visible_)
        if (v >= at) ++v;
    const int previous = cur_;
    const int pos = cur_ < 0 ? int(visible_.size()) : cur_;
    visible_.insert(pos, at);
    cur_ = pos;
    insertedAt_ = at;
    eof_ = bof_ = false;
    modified_ = false;
    setState(DataSetState::Insert);
    try {
        if (onNewRecord) onNewRecord(*this);
        if (afterInsert) afterInsert(*this);
    } catch (...) {
        // Refused: the new row goes without cancel events and the previous row is current again.
        removeRow(pos);
        cur_ = previous < visible_.size() ? previous : int(visible_.size()) - 1;
        eof_ = bof_ = visible_.isEmpty();
        insertedAt_ = -1;
        modified_ = false;
        setState(DataSetState::Browse);
        throw;
    }
    // Values filled in by the two handlers are defaults and do not count as a change by the user.
    modified_ = false;
    dataChanged(nullptr);
}

void Query::append() {
    requireActive(*this);
    checkBrowseMode();
    if (beforeScroll && !visible_.isEmpty()) beforeScroll(*this);
    const int saved = cur_;
    cur_ = -1;  // insert() places the row after the last one
    try {
        insert();
    } catch (...) {
        // insert() was called with no current row, so it could not restore the old one; that is
        // done here. In another state the new row still stands and stays current.
        if (state_ == DataSetState::Browse) {
            cur_ = saved < visible_.size() ? saved : int(visible_.size()) - 1;
            eof_ = bof_ = visible_.isEmpty();
        }
        throw;
    }
}

void Query::post() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    for (const auto& f : fields_) {
        // Checked before beforePost, so a required field must have its value by then; one set in
        // that handler comes too late.
        if (f->required() && f->isNull())
            throw DatabaseError(0, QString("Field '%1' must have a value").arg(f->displayLabel()));
    }
    if (beforePost) beforePost(*this);
    Record* r = currentRecordMutable();
    const bool inserting = state_ == DataSetState::Insert;
    // Only the first change to a row takes the original. A row posted again while still cached
    // keeps its first original, which finds it in the database, and an inserted row stays Inserted
    // so that it is sent as an insert.
    if (!inserting && r->status == Record::Status::Unmodified) {
        r->status = Record::Status::Modified;
        if (r->original.isEmpty()) r->original = editBuffer_.values;
    }
    if (!cachedUpdates) {
        if (!updateObject) {
            throw DatabaseError(0, "Cannot modify a read-only dataset");
        }
        // If the write raises, the query stays in edit or insert mode with the values typed, so
        // they can be corrected and posted again, or cancelled.
        updateObject->apply(*this, *r, inserting ? UpdateKind::Insert : UpdateKind::Modify);
        r->status = Record::Status::Unmodified;
        // The values just written are now the old ones for the next update.
        r->original = r->values;
        r->blobModified.clear();
    }
    insertedAt_ = -1;
    modified_ = false;
    setState(DataSetState::Browse);
    if (afterPost) afterPost(*this);
    dataChanged(nullptr);
}

void Query::cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    if (beforeCancel) beforeCancel(*this);
    if (state_ == DataSetState::Insert) {
        removeRow(cur_);
        // The row after the removed one takes its place as current; if there was none, the last
        // row does.
        if (cur_ >= visible_.size()) cur_ = int(visible_.size()) - 1;
        eof_ = bof_ = visible_.isEmpty();
    } else {
        *currentRecordMutable() = editBuffer_;
    }
    insertedAt_ = -1;
    modified_ = false;
    setState(DataSetState::Browse);
    if (afterCancel) afterCancel(*this);
    dataChanged(nullptr);
}

void Query::removeRow(int visibleIndex) {
    const int at = visible_[visibleIndex];
    // Takes the row out of both lists and closes the gap: removing row 2 from {0, 2, 3} leaves {0,
    // 2}. cur_ is left alone, so the caller must bring it back into range.
    rows_.removeAt(at);
    visible_.removeAt(visibleIndex);
    for (int& v : visible_)
        if (v > at) --v;
}

void Query::deleteRecord() {
    requireActive(*this);
    // A row still being inserted exists nowhere else, so deleting it is the same as cancelling it.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (visible_.isEmpty()) throw DatabaseError(0, "Cannot perform this operation on an empty dataset");
    if (readOnly) throw DatabaseError(0, "Cannot modify a read-only dataset");
    // Puts the values from before the edit back, so the delete works on those and not on
    // half-typed ones.
    if (state_ == DataSetState::Edit) cancel();
    if (beforeDelete) beforeDelete(*this);
    const int at = visible_[cur_];
    Record r = rows_[at];
    if (!cachedUpdates) {
        if (!updateObject) throw DatabaseError(0, "Cannot modify a read-only dataset");
        // Written before the row leaves the list; if the database refuses, the row stays.
        if (r.status != Record::Status::Inserted) updateObject->apply(*this, r, UpdateKind::Delete);
    } else if (r.status != Record::Status::Inserted) {
        // A cached delete moves the record to deleted_ with its original values, for applyRows to
        // send or cancelUpdates to bring back. A row that was only inserted in the cache needs no
        // delete and simply goes.
        if (r.original.isEmpty()) r.original = r.values;
        r.status = Record::Status::Deleted;
        deleted_.push_back(r);
    }
    removeRow(cur_);
    if (cur_ >= visible_.size()) cur_ = int(visible_.size()) - 1;
    eof_ = visible_.isEmpty();
    bof_ = visible_.isEmpty();
    if (afterDelete) afterDelete(*this);
    dataChanged(nullptr);
}

bool Query::updatesPending() const {
    // Deleted rows are no longer in rows_, so both lists have to be looked at.
    if (!deleted_.isEmpty()) return true;
    for (const auto& r : rows_)
        if (r.status != Record::Status::Unmodified) return true;
    return false;
}

int Query::pendingCount() const {
    int n = int(deleted_.size());
    for (const auto& r : rows_)
        if (r.status != Record::Status::Unmodified) ++n;
    return n;
}

bool Query::applyUpdates() {
    checkBrowseMode();
    // With nothing to write this succeeds without a savepoint and without calling afterApply.
    if (!updatesPending()) return true;
    // All or nothing: the rows go inside a savepoint, so a failure leaves none of this apply's writes
    // behind (outside a transaction a half-written cache would otherwise stay committed, and applying
    // the kept cache again would write its first rows twice).
    Database* target = updateObject ? updateObject->database() : db_;
    Connection* conn = target ? &target->connection() : nullptr;
    // Asked before the savepoint is made, as making one may itself open a transaction.
    const bool outside = conn && !conn->inTransaction();
    if (conn) conn->executeNative("SAVEPOINT korva_apply");
    bool aborted = false;
    try {
        if (outside) conn->claimWrite();  // before the apply reads anything, see Connection::claimWrite
        if (updateObject) updateObject->beginBatch();
        try {
            // An abort is caught inside, so that endBatch still runs once and the savepoint is
            // undone below without an error reaching the caller.
            applyRows();
        } catch (const ApplyAborted&) {
            aborted = true;
        }
        if (updateObject) updateObject->endBatch();
    } catch (...) {
        if (updateObject) updateObject->endBatch();
        if (conn && conn->inTransaction()) {
            try {
                conn->executeNative("ROLLBACK TO korva_apply");
                conn->executeNative("RELEASE korva_apply");
            } catch (const DatabaseError&) {
                // The savepoint went with a routine's own commit.
            }
        }
        throw;
    }
    if (conn && conn->inTransaction()) {
        try {
            // Rolling back to a savepoint undoes its writes but keeps the savepoint, so it has to
            // be released as well.
            if (aborted) conn->executeNative("ROLLBACK TO korva_apply");
            conn->executeNative("RELEASE korva_apply");
        } catch (const DatabaseError&) {
        }
    }
    // After an abort the cache is whole and can be applied again.
    if (aborted) return false;
    if (afterApply) afterApply(*this);
    // Success leaves the rows marked as pending. Until commitUpdates clears the marks, another
    // applyUpdates sends the same rows again.
    return true;
}

void Query::applyRows() {
    // By position, the row looked up again after each call: onUpdateError may change the failed row's values
    // and retry, or discard its cached change (cancelRowUpdates), which can take it out of its list.
    auto applyOne = [&](QVector<Record>& list, int& i, UpdateKind kind) {
        for (;;) {
            try {
                if (updateObject) updateObject->apply(*this, list[i], kind);
                return;
            } catch (const std::exception& e) {
                // Without a handler the first failure ends the whole apply.
                if (!onUpdateError) throw;
                const Bookmark id = list[i].id;
                // Names the failed row while the handler runs, and is set back to 0 on both ways
                // out.
                failedUpdate_ = id;
                UpdateAction a;
                try {
                    a = onUpdateError(*this, e, kind);
                } catch (...) {
                    failedUpdate_ = 0;
                    throw;
                }
                failedUpdate_ = 0;
                if (a == UpdateAction::Fail) throw;
                if (a == UpdateAction::Abort) throw ApplyAborted();
                // The handler may have removed the row from this list, so another row, or none,
                // may now be at i.
                const bool taken = i >= list.size() || list[i].id != id;
                const bool discarded = taken || list[i].status == Record::Status::Unmodified;
                // A retry makes sense only while the row still has a change to write. Otherwise,
                // and for the remaining action, the row is passed over and the apply goes on.
                if (a == UpdateAction::Retry && !discarded) continue;
                // The next row has moved into this place. With i at 2 it goes back to 1, and the
                // loop's own step returns to 2 instead of skipping that row.
                if (taken) --i;
                return;
            }
        }
    };
    // Deletes go first, so a new row can use a key that a deleted one held.
    for (int i = 0; i < deleted_.size(); ++i) applyOne(deleted_, i, UpdateKind::Delete);
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].status == Record::Status::Modified) applyOne(rows_, i, UpdateKind::Modify);
        else if (rows_[i].status == Record::Status::Inserted) applyOne(rows_, i, UpdateKind::Insert);
    }
}

void Query::commitUpdates() {
    // Makes the values now in memory the starting point for later changes. It writes nothing
    // itself.
    deleted_.clear();
    for (auto& r : rows_) {
        r.status = Record::Status::Unmodified;
        r.original = r.values;
        r.blobModified.clear();
    }
}

void Query::cancelUpdates() {
    // The open edit is cancelled first, so that what is undone below is just the posted changes.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) cancel();
    QVector<Record> kept;
    for (auto& r : rows_) {
        if (r.status == Record::Status::Inserted) continue;
        if (r.status == Record::Status::Modified) {
            r.values = r.original;
            r.status = Record::Status::Unmodified;
            r.blobModified.clear();
        }
        kept.push_back(r);
    }
    // Deleted rows come back at the end of the list, not where they were.
    for (auto& r : deleted_) {
        r.values = r.original;
        r.status = Record::Status::Unmodified;
        kept.push_back(r);
    }
    deleted_.clear();
    rows_ = kept;
    if (!active()) return;
    // rows_ was replaced, so the old indexes in visible_ no longer hold.
    rebuildVisible();
    if (cur_ >= visible_.size()) cur_ = int(visible_.size()) - 1;
    if (cur_ < 0 && !visible_.isEmpty()) cur_ = 0;
    eof_ = bof_ = visible_.isEmpty();
    dataChanged(nullptr);
}

void Query::cancelRowUpdates(Bookmark row) {
    // Callable from onUpdateError for the row that failed. An edit open on another row is left as
    // it is.
    if ((state_ == DataSetState::Edit || state_ == DataSetState::Insert) && bookmark() == row) cancel();
    const Bookmark current = bookmark();
    for (int i = 0; i < rows_.size(); ++i) {
        Record& r = rows_[i];
        if (r.id != row) continue;
        if (r.status == Record::Status::Inserted) {
            // A new row has no earlier values to return to, so undoing it removes it.
            rows_.remove(i);
        } else if (r.status == Record::Status::Modified) {
            r.values = r.original;
            r.status = Record::Status::Unmodified;
            r.blobModified.clear();
        }
        break;
    }
    for (int i = 0; i < deleted_.size(); ++i) {
        if (deleted_[i].id != row) continue;
        Record r = deleted_[i];
        r.values = r.original;
        r.status = Record::Status::Unmodified;
        deleted_.remove(i);
        // Back among the rows with its original values, at the end and Unmodified, so applyRows
        // passes over it.
        rows_.push_back(r);
        break;
    }
    if (!active()) return;
    const int was = cur_;
    rebuildVisible();
    cur_ = -1;
    // The current row is found again by id, since its position may have changed. If it is gone,
    // the row now at its old position is taken, or the last one.
    for (int i = 0; i < visible_.size(); ++i)
        if (rows_[visible_[i]].id == current) cur_ = i;
    if (cur_ < 0) cur_ = std::min(was, int(visible_.size()) - 1);
    if (cur_ < 0 && !visible_.isEmpty()) cur_ = 0;
    eof_ = bof_ = visible_.isEmpty();
    dataChanged(nullptr);
}

QStringList Query::keyFieldList() const {
    QStringList out;
    // The declared key comes first, then the one read from updateObject's modify statement, then
    // the first field alone.
    for (const QString& k : keyFields.split(';', Qt::SkipEmptyParts)) out << k.trimmed();
    if (out.isEmpty() && updateObject) {
        // The modify statement finds its row by the old key: its OLD_ parameters name the key fields.
        for (const QString& p : parseParameterNames(updateObject->modifySQL.text())) {
            if (!p.startsWith("OLD_", Qt::CaseInsensitive)) continue;
            // OLD_ID gives ID. Just names that are fields of this query are taken.
            const QString name = p.mid(4);
            for (const auto& f : fields_)
                if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0) out << f->fieldName();
        }
    }
    if (out.isEmpty() && !fields_.isEmpty()) out << fields_[0]->fieldName();
    return out;
}

namespace {
QString quotedName(const QString& name) {
    static const QRegularExpression plain("^[A-Z_][A-Z0-9_#$]*$");
    // A plain upper-case name goes as it is; any other, such as one with a space or lower-case
    // letters, is quoted so that the database keeps its exact form.
    return plain.match(name).hasMatch() ? name : "\"" + name + "\"";
}
}  // namespace

bool Query::refreshRecord() {
    checkBrowseMode();
    Record* r = currentRecordMutable();
    if (!r) return false;
    const QStringList keys = keyFieldList();
    // The row is looked for by the key it has in the database, which differs from the current one
    // when a cached edit changed the key.
    const RowValues& was = r->original.isEmpty() ? r->values : r->original;
    // Only the row: the query's own text wrapped, with the key compared (nulls equal).
    Params params = params_;
    QStringList where;
    for (int k = 0; k < keys.size(); ++k) {
        const Field& f = fieldByName(keys[k]);
        const QString p = QString("KORVA_KEY_%1").arg(k);
        params.add(p, toStorage(was.value(f.index()), f.dataType()));
        where << QString("(%1 = :%2 OR (%1 IS NULL AND :%2 IS NULL))").arg(quotedName(f.fieldName()), p);
    }
    // The line breaks around the query's text keep a "--" comment on its last line from swallowing
    // the closing parenthesis.
    const QString text = "SELECT * FROM (\n" + sql_.text() + "\n) WHERE " + where.join(" AND ");
    ResultSet rs = db_->connection().select(text, &params);
    // The row is gone or no longer belongs to the query's result; the record in memory is left as
    // it was.
    if (rs.rows.isEmpty()) return false;
    QVector<QVariant> values = rs.rows.first();
    values.resize(fields_.size());
    for (int c = 0; c < fields_.size(); ++c) values[c] = toNative(values[c], fields_[c]->dataType());
    // The fresh values also replace the original, so a cached change to this row is dropped.
    r->values = values;
    r->original = values;
    r->status = Record::Status::Unmodified;
    r->blobModified.clear();
    dataChanged(nullptr);
    return true;
}

void Query::refresh() {
    checkBrowseMode();
    QStringList keys;
    QVariantList values;
    if (const Record* r = currentRecord()) {
        keys = keyFieldList();
        // Taken before closing, because the rows and their values go with close.
        for (const QString& k : keys) values << r->values.value(fieldByName(k).index());
    }
    close();
    open();
    // If the row is no longer there, the first row stays current, as open left it.
    if (!keys.isEmpty()) locate(keys.join(';'), values);
}

ReopenAtRow::ReopenAtRow(Query& q, const QString& field) : q_(q), field_(field), value_(q.fieldByName(field).value()) {}

ReopenAtRow::~ReopenAtRow() {
    // Reopens the query when the object goes out of scope, at the value the field had when it was
    // made. Errors end here, because an exception leaving a destructor would end the program.
    try {
        q_.close();
        q_.open();
        q_.locate(field_, value_);
    } catch (...) {
    }
}

void Query::setMasterSource(DataSource* ds) {
    if (master_ == ds) return;
    if (master_) {
        // The listeners on the old source go first, or a change there would still reopen this
        // query.
        master_->removeListener(masterListener_);
        master_->removeListener(masterGoneListener_);
    }
    master_ = ds;
    masterListener_ = masterGoneListener_ = 0;
    if (!ds) return;
    masterListener_ = ds->addDataListener([this](Field* f) {
        if (!f) refreshFromMaster();  // a field being typed does not move the detail
    });
    // When the source is destroyed its listeners go with it, so forgetting the pointer is enough.
    masterGoneListener_ = ds->addDestroyListener([this] { master_ = nullptr; });
}

void Query::refreshFromMaster() {
    Query* m = master_ ? master_->dataSet() : nullptr;
    if (!m) return;
    if (!m->active()) {
        // A detail has no rows to show without an open master.
        close();
        return;
    }
    // A closed detail is always opened; an open one only when a parameter really changed, so
    // telling the same master row again does not run the query.
    bool changed = !active();
    for (const Param& p : params_) {
        const Field* f = m->findField(p.name());
        if (!f) continue;
        const QVariant v = f->value();
        // NULL is compared on its own first, since the values of two NULLs need not compare as
        // equal.
        if (isNullVariant(v) != p.isNull() || (!p.isNull() && v != p.value())) changed = true;
    }
    if (!changed) return;
    close();
    open();  // open takes the master's values
}

}  // namespace db
