#include "platform/db/row_store.h"

#include <QHash>
#include <algorithm>
#include <cstring>

#include "platform/db/dates.h"
#include "platform/db/format.h"

namespace db {

QVariant RowStore::value(const Cell& c) const {
    switch (c.kind) {
        case Kind::Integer:
            return QVariant(c.integer);
        case Kind::Float:
            return QVariant(c.real);
        case Kind::Text:
            return QVariant(text(c));
        case Kind::Blob:
            return QVariant(bytes(c));
        case Kind::DateTime:
            return QVariant(dateTime(c));
        case Kind::Null:
            break;
    }
    return QVariant();
}

QString RowStore::text(const Cell& c) const {
    // An empty text is an empty string, not a null one (as the engine hands it over).
    return QString::fromUtf8(c.size ? c.data : "", qsizetype(c.size));
}

QByteArray RowStore::bytes(const Cell& c) const {
    // The engine has no bytes for an empty blob: a null array, as it reads.
    return c.size ? QByteArray(c.data, qsizetype(c.size)) : QByteArray();
}

RowStore::Cell* RowStore::appendRow() {
    const int per = rowsPerBlock();
    if (rowCount_ % per == 0)
        blocks_.push_back(std::make_unique_for_overwrite<Cell[]>(size_t(per) * size_t(columnCount())));
    return rowAt(rowCount_++);
}

void RowStore::setBytes(Cell& c, Kind kind, const void* data, int size) {
    set(c, kind).data = nullptr;
    if (size <= 0) return;
    const size_t n = size_t(size);
    char* at;
    if (n <= room_) {
        at = free_;
        free_ += n;
        room_ -= n;
    } else if (n >= kByteBlock) {
        // A value as large as a block gets a block of its own; the room left in the current one stays.
        byteBlocks_.push_back(std::make_unique_for_overwrite<char[]>(n));
        at = byteBlocks_.back().get();
    } else {
        byteBlocks_.push_back(std::make_unique_for_overwrite<char[]>(kByteBlock));
        at = byteBlocks_.back().get();
        free_ = at + n;
        room_ = kByteBlock - n;
    }
    std::memcpy(at, data, n);
    c.size = quint32(n);
    c.data = at;
}

void RowStore::convertDates(int column) {
    if (column < 0 || column >= columnCount()) return;
    // Building a local date-time costs a time-zone look-up; the days of a column repeat.
    QHash<double, qint64> seen;
    QHash<QString, qint64> seenText;
    auto index = [this](const QDateTime& dt) {
        dates_.push_back(dt);
        return qint64(dates_.size() - 1);
    };
    for (int r = 0; r < rowCount_; ++r) {
        Cell& c = rowAt(r)[column];
        if (c.kind == Kind::Integer || c.kind == Kind::Float) {
            const double jd = c.kind == Kind::Integer ? double(c.integer) : c.real;
            auto it = seen.constFind(jd);
            if (it == seen.constEnd()) it = seen.insert(jd, index(fromJulian(jd)));
            set(c, Kind::DateTime).integer = *it;
        } else if (c.kind == Kind::Text) {
            const QString s = text(c);
            auto it = seenText.constFind(s);
            if (it == seenText.constEnd()) {
                QDateTime dt;
                if (!strToDateTime(s, &dt)) continue;
                it = seenText.insert(s, index(dt));
            }
            set(c, Kind::DateTime).integer = *it;
        }
    }
}

QVariant RowValues::value(int i) const {
    if (!store_) return own_.value(i);
    const RowStore::Cell* c = cell(i);
    return c ? store_->value(*c) : QVariant();
}

QVector<QVariant> RowValues::toVector() const {
    if (!store_) return own_;
    QVector<QVariant> out;
    const int n = store_->columnCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i) out << store_->value(cells_[i]);
    return out;
}

QVector<QVariant>& RowValues::detach() {
    if (store_) {
        own_ = toVector();
        store_.reset();
        cells_ = nullptr;
    }
    return own_;
}

}  // namespace db
