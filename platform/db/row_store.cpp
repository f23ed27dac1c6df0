#include "platform/db/row_store.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/db/dates.h"
#include "platform/db/format.h"

namespace db {

namespace {
std::atomic<quint64> g_nextStoreId{1};
}

RowStore::RowStore() : id_(g_nextStoreId.fetch_add(1, std::memory_order_relaxed)) {}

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

quint64* RowStore::appendRow() {
    const int per = rowsPerBlock();
    if (rowCount_ % per == 0) blocks_.push_back(std::make_unique_for_overwrite<quint64[]>(size_t(per) * rowWords()));
    previous_ = rowCount_ > 0 ? rowAt(rowCount_ - 1) : nullptr;
    quint64* row = rowAt(rowCount_++);
    row[rowWords() - 1] = 0;  // the padding after the kind bytes
    return row;
}

void RowStore::setBytes(quint64* row, int c, Kind kind, const void* data, int size) {
    if (size <= 0) {
        set(row, c, kind, 0);  // an empty text or blob: no bytes kept
        return;
    }
    const quint32 count = quint32(size);
    const size_t n = sizeof count + count;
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
    std::memcpy(at, &count, sizeof count);
    std::memcpy(at + sizeof count, data, count);
    set(row, c, kind, quint64(reinterpret_cast<quintptr>(at)));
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
    // The day of the row before is tried first (rows often come in runs of one day), and a result of one
    // day needs no table at all: the last value enters the table only when another one follows it.
    bool haveLast = false;
    double lastJd = 0;
    qint64 lastIndex = 0;
    for (int r = 0; r < rowCount_; ++r) {
        quint64* row = rowAt(r);
        const Cell c = cell(row, column);
        if (c.kind == Kind::Integer || c.kind == Kind::Float) {
            const double jd = c.kind == Kind::Integer ? double(c.integer) : c.real;
            if (!haveLast || jd != lastJd) {
                if (haveLast) seen.insert(lastJd, lastIndex);
                auto it = seen.constFind(jd);
                lastIndex = it == seen.constEnd() ? index(fromJulian(jd)) : *it;
                lastJd = jd;
                haveLast = true;
            }
            set(row, column, Kind::DateTime, quint64(lastIndex));
        } else if (c.kind == Kind::Text) {
            const QString s = text(c);
            auto it = seenText.constFind(s);
            if (it == seenText.constEnd()) {
                QDateTime dt;
                if (!strToDateTime(s, &dt)) continue;
                it = seenText.insert(s, index(dt));
            }
            set(row, column, Kind::DateTime, quint64(*it));
        }
    }
}

QVariant RowValues::value(int i) const {
    if (!store_) return own_ ? own_->value(i) : QVariant();
    RowStore::Cell c;
    return cell(i, &c) ? store_->value(c) : QVariant();
}

QVector<QVariant> RowValues::toVector() const {
    if (!store_) return own_ ? *own_ : QVector<QVariant>();
    QVector<QVariant> out;
    const int n = store_->columnCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i) out << store_->value(store_->cell(row_, i));
    return out;
}

QVector<QVariant>& RowValues::detach() {
    if (store_) {
        auto* own = new QVector<QVariant>(toVector());
        store_.reset();
        own_ = own;
    } else if (!own_) {
        own_ = new QVector<QVariant>();
    }
    return *own_;
}

}  // namespace db
