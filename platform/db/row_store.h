#pragma once
// The rows a dataset keeps, as the engine handed them over: one small cell per value, the bytes of texts
// and blobs copied into blocks beside them. Strings and variants are built only when a value is read, so
// opening a large query costs little more than stepping through it. A row that is written to gets values
// of its own.
#include <QDateTime>
#include <QSharedData>
#include <QString>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <cstring>
#include <utility>
#include <memory>
#include <vector>

#include "platform/db/params.h"

namespace db {

struct Column {
    QString name;      // as the engine reports it: unquoted names upper case, quoted aliases as written
    QString declType;  // declared type of a table column, empty for expressions
    FieldType type = FieldType::Unknown;
};

class RowStore : public QSharedData {
  public:
    enum class Kind : quint8 { Null, Integer, Float, Text, Blob, DateTime };
    // A cell as read out of a row (a view: texts and blobs point into the store).
    struct Cell {
        Kind kind = Kind::Null;
        quint32 size = 0;  // bytes of a text or blob
        union {
            qint64 integer = 0;  // Integer; the index of a date-time
            double real;         // Float
            const char* data;    // Text, Blob
        };
    };
    // A row as kept: one 8-byte value per column, then one kind byte per column (padded to 8 bytes).
    // Texts and blobs are kept as their byte count followed by their bytes, in blocks beside the rows.
    using Row = const quint64*;

    RowStore();

    QVector<Column> columns;  // set before the first row

    // Tells this store apart from every other of the process, one freed before it included (whose bytes
    // may have lived where this one's do).
    quint64 id() const { return id_; }

    int columnCount() const { return int(columns.size()); }
    int rowCount() const { return rowCount_; }
    // A row's values; they stay where they are for the store's life.
    Row row(int r) const { return rowAt(r); }
    // Inline: a window reads every cell of every row through it.
    Cell cell(Row row, int column) const {
        Cell c;
        c.kind = kindAt(row, column);
        const quint64 bits = row[column];
        switch (c.kind) {
            case Kind::Text:
            case Kind::Blob: {
                const char* at = reinterpret_cast<const char*>(bits);
                if (at) {
                    quint32 n;
                    std::memcpy(&n, at, sizeof n);
                    c.size = n;
                    c.data = at + sizeof n;
                } else {
                    c.data = nullptr;
                }
                break;
            }
            case Kind::Float:
                std::memcpy(&c.real, &bits, sizeof c.real);
                break;
            default:
                c.integer = qint64(bits);
        }
        return c;
    }

    // A cell in the form a field hands out (text as QString, dates as QDateTime, null as QVariant()).
    QVariant value(const Cell& c) const;
    QString text(const Cell& c) const;  // a Text or Blob cell read as UTF-8
    QByteArray bytes(const Cell& c) const;
    const QDateTime& dateTime(const Cell& c) const { return dates_[c.integer]; }

    // Filling: a new row, each of its cells then set once (the row last appended). A text equal to the one
    // in the same column of the row before is not copied again: both cells point at the same bytes.
    quint64* appendRow();
    void setNull(quint64* row, int c) { set(row, c, Kind::Null, 0); }
    void setInteger(quint64* row, int c, qint64 v) { set(row, c, Kind::Integer, quint64(v)); }
    void setFloat(quint64* row, int c, double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        set(row, c, Kind::Float, bits);
    }
    void setText(quint64* row, int c, const char* utf8, int size) {
        if (previous_ && size > 0) {
            const Cell before = cell(previous_, c);
            if (before.kind == Kind::Text && before.data && before.size == quint32(size) &&
                std::memcmp(before.data, utf8, size_t(size)) == 0) {
                set(row, c, Kind::Text, previous_[c]);
                return;
            }
        }
        setBytes(row, c, Kind::Text, utf8, size);
    }
    void setBlob(quint64* row, int c, const void* data, int size) { setBytes(row, c, Kind::Blob, data, size); }

    // The stored values of a date, date-time or time column (Julian day numbers, or text in a date
    // format) as date-times, each distinct value converted once. Text that is not a date stays text.
    void convertDates(int column);

  private:
    // Rows and bytes live in blocks that never move: filling copies nothing twice, and a row can be
    // pointed at.
    static constexpr size_t kBlockWords = 8192;
    static constexpr size_t kByteBlock = 64 * 1024;
    size_t rowWords() const { return size_t(columnCount()) + (size_t(columnCount()) + 7) / 8; }
    int rowsPerBlock() const { return std::max(1, int(kBlockWords / std::max<size_t>(1, rowWords()))); }
    quint64* rowAt(int r) const {
        const int per = rowsPerBlock();
        return blocks_[size_t(r / per)].get() + size_t(r % per) * rowWords();
    }
    Kind kindAt(Row row, int c) const { return Kind(reinterpret_cast<const quint8*>(row + columnCount())[c]); }
    void set(quint64* row, int c, Kind kind, quint64 bits) {
        row[c] = bits;
        reinterpret_cast<quint8*>(row + columnCount())[c] = quint8(kind);
    }
    void setBytes(quint64* row, int c, Kind kind, const void* data, int size);

    std::vector<std::unique_ptr<quint64[]>> blocks_;
    int rowCount_ = 0;
    const quint64* previous_ = nullptr;  // the row before the one being filled
    const quint64 id_;
    std::vector<std::unique_ptr<char[]>> byteBlocks_;
    char* free_ = nullptr;  // unused room at the end of the last byte block
    size_t room_ = 0;
    QVector<QDateTime> dates_;
};

// One row's values: a row of a RowStore until something writes to it, then a vector of its own.
class RowValues {
  public:
    RowValues() = default;
    RowValues(QVector<QVariant> values) : own_(new QVector<QVariant>(std::move(values))) {}  // implicit: rows are assigned vectors
    RowValues(QExplicitlySharedDataPointer<const RowStore> store, int row)
        : store_(std::move(store)), row_(store_->row(row)) {}
    RowValues(const RowValues& o) : store_(o.store_) {
        if (store_)
            row_ = o.row_;
        else if (o.own_)
            own_ = new QVector<QVariant>(*o.own_);
    }
    RowValues(RowValues&& o) noexcept { take(o); }
    RowValues& operator=(const RowValues& o) {
        if (this != &o) *this = RowValues(o);
        return *this;
    }
    RowValues& operator=(RowValues&& o) noexcept {
        if (this != &o) {
            dropOwn();
            take(o);
        }
        return *this;
    }
    ~RowValues() { dropOwn(); }

    int size() const { return store_ ? store_->columnCount() : (own_ ? int(own_->size()) : 0); }
    bool isEmpty() const { return size() == 0; }
    QVariant value(int i) const;  // null when out of range
    QVariant operator[](int i) const { return value(i); }
    QVariant& operator[](int i) { return detach()[i]; }
    void resize(int n) { detach().resize(n); }
    QVector<QVariant> toVector() const;

    // Cell i while the row is as read (false once it has values of its own, or out of range).
    bool cell(int i, RowStore::Cell* out) const {
        if (!store_ || i < 0 || i >= store_->columnCount()) return false;
        *out = store_->cell(row_, i);
        return true;
    }
    const RowStore& store() const { return *store_; }

  private:
    // Takes over what `o` holds, leaving it empty.
    void take(RowValues& o) noexcept {
        store_ = std::move(o.store_);
        if (store_)
            row_ = o.row_;
        else
            own_ = o.own_;
        o.store_.reset();
        o.own_ = nullptr;
    }
    void dropOwn() {
        if (!store_) delete own_;
        own_ = nullptr;
    }
    QVector<QVariant>& detach();
    // Kept small (a query holds two per row): the store and its row, or values of the row's own.
    QExplicitlySharedDataPointer<const RowStore> store_;
    union {
        RowStore::Row row_;
        QVector<QVariant>* own_ = nullptr;
    };
};

}  // namespace db
