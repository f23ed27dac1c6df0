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
    struct Cell {
        Kind kind;
        quint32 size;  // bytes of a text or blob
        union {
            qint64 integer;    // Integer; the index of a date-time
            double real;       // Float
            const char* data;  // Text, Blob
        };
    };

    QVector<Column> columns;  // set before the first row

    int columnCount() const { return int(columns.size()); }
    int rowCount() const { return rowCount_; }
    // A row's cells, one per column; they stay where they are for the store's life.
    const Cell* row(int r) const { return rowAt(r); }

    // A cell in the form a field hands out (text as QString, dates as QDateTime, null as QVariant()).
    QVariant value(const Cell& c) const;
    QString text(const Cell& c) const;  // a Text or Blob cell read as UTF-8
    QByteArray bytes(const Cell& c) const;
    const QDateTime& dateTime(const Cell& c) const { return dates_[c.integer]; }

    // Filling: a new row's cells, each then set once.
    Cell* appendRow();
    static void setNull(Cell& c) { set(c, Kind::Null).integer = 0; }
    static void setInteger(Cell& c, qint64 v) { set(c, Kind::Integer).integer = v; }
    static void setFloat(Cell& c, double v) { set(c, Kind::Float).real = v; }
    void setText(Cell& c, const char* utf8, int size) { setBytes(c, Kind::Text, utf8, size); }
    void setBlob(Cell& c, const void* data, int size) { setBytes(c, Kind::Blob, data, size); }

    // The stored values of a date, date-time or time column (Julian day numbers, or text in a date
    // format) as date-times, each distinct value converted once. Text that is not a date stays text.
    void convertDates(int column);

  private:
    // Rows and bytes live in blocks that never move: filling copies nothing twice, and a row's cells
    // can be pointed at.
    static constexpr size_t kBlockCells = 4096;
    static constexpr size_t kByteBlock = 64 * 1024;
    static Cell& set(Cell& c, Kind kind) {
        c.kind = kind;
        c.size = 0;
        return c;
    }
    int rowsPerBlock() const { return std::max(1, int(kBlockCells) / std::max(1, columnCount())); }
    Cell* rowAt(int r) const {
        const int per = rowsPerBlock();
        return blocks_[size_t(r / per)].get() + size_t(r % per) * size_t(columnCount());
    }
    void setBytes(Cell& c, Kind kind, const void* data, int size);

    std::vector<std::unique_ptr<Cell[]>> blocks_;
    int rowCount_ = 0;
    std::vector<std::unique_ptr<char[]>> byteBlocks_;
    char* free_ = nullptr;  // unused room at the end of the last byte block
    size_t room_ = 0;
    QVector<QDateTime> dates_;
};

// One row's values: a row of a RowStore until something writes to it, then a vector of its own.
class RowValues {
  public:
    RowValues() = default;
    RowValues(QVector<QVariant> values) : own_(std::move(values)) {}  // implicit: rows are assigned vectors
    RowValues(QExplicitlySharedDataPointer<const RowStore> store, int row)
        : store_(std::move(store)), cells_(store_->row(row)) {}

    int size() const { return store_ ? store_->columnCount() : int(own_.size()); }
    bool isEmpty() const { return size() == 0; }
    QVariant value(int i) const;  // null when out of range
    QVariant operator[](int i) const { return value(i); }
    QVariant& operator[](int i) { return detach()[i]; }
    void resize(int n) { detach().resize(n); }
    QVector<QVariant> toVector() const;

    // The cell of value i while the row is as read (nullptr once it has values of its own, or out of range).
    const RowStore::Cell* cell(int i) const {
        return store_ && i >= 0 && i < store_->columnCount() ? cells_ + i : nullptr;
    }
    const RowStore& store() const { return *store_; }

  private:
    QVector<QVariant>& detach();
    QExplicitlySharedDataPointer<const RowStore> store_;
    const RowStore::Cell* cells_ = nullptr;
    QVector<QVariant> own_;
};

}  // namespace db
