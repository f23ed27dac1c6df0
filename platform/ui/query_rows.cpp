/*
 * Reads a query's rows by position for callers that must not scroll it. record(), bookmark() and
 * value() look the row up through visible_, whose entries index rows_, while text(),
 * displayText(), editText() and readAt() put cur_ on the row for the length of the read, so the
 * field does its own formatting. While logging is on, these reads are noted per query.
 */
#include "platform/ui/query_rows.h"

#include <QHash>

namespace ui {

namespace {

// The query keeps its rows to itself; grids need them by position without scrolling. Pointers to the
// protected members, formed through a derived class as the language allows, read them in place.
struct Peek : db::Query {
    static constexpr auto rows = &Peek::rows_;
    static constexpr auto visible = &Peek::visible_;
    static constexpr auto cur = &Peek::cur_;
};

bool logging = false;

QHash<const db::Query*, QSet<int>>& readLog() {
    static QHash<const db::Query*, QSet<int>> log;
    return log;
}

void logRead(const db::Query& q, int row) {
    if (logging) readLog()[&q].insert(row);
}

// Points the query's cursor at a row for the length of one field read, with no events.
class CursorAt {
public:
    CursorAt(db::Query& q, int row) : q_(q), saved_(q.*Peek::cur) { q.*Peek::cur = row; }
    // Restoring in the destructor puts the cursor back even when the field read throws.
    ~CursorAt() { q_.*Peek::cur = saved_; }

private:
    db::Query& q_;
    int saved_;
};

bool valid(const db::Query& q, int row, int field) {
    return row >= 0 && row < (q.*Peek::visible).size() && field >= 0 && field < q.fieldCount();
}

}  // namespace

int QueryRows::count(const db::Query& q) { return q.active() ? int((q.*Peek::visible).size()) : 0; }

int QueryRows::current(const db::Query& q) {
    const int c = q.*Peek::cur;
    // A cursor outside the visible rows, or a closed query, counts as no current row.
    return c >= 0 && c < count(q) ? c : -1;
}

const db::Record* QueryRows::record(const db::Query& q, int row) {
    if (row < 0 || row >= count(q)) return nullptr;
    logRead(q, row);
    // With visible_ holding {4, 7}, row 1 is rows_[7]. The pointer leads into the query's own
    // storage, so use it before the rows change.
    return &(q.*Peek::rows)[(q.*Peek::visible)[row]];
}

db::Bookmark QueryRows::bookmark(const db::Query& q, int row) {
    const db::Record* r = record(q, row);
    // 0 stands for no such row.
    return r ? r->id : 0;
}

int QueryRows::rowOfBookmark(const db::Query& q, db::Bookmark b) {
    const auto& visible = q.*Peek::visible;
    const auto& rows = q.*Peek::rows;
    // A linear search over the visible rows, so a record that the filter hides is reported as
    // gone.
    for (int i = 0; i < visible.size(); ++i)
        if (rows[visible[i]].id == b) return i;
    return -1;
}

QVariant QueryRows::value(const db::Query& q, int row, int field) {
    const db::Record* r = record(q, row);
    // Takes the raw value from the record without touching the cursor, so no field formatting
    // applies.
    return r && field >= 0 && field < r->values.size() ? r->values[field] : QVariant();
}

QString QueryRows::text(db::Query& q, int row, int field) {
    if (!valid(q, row, field)) return {};
    logRead(q, row);
    CursorAt at(q, row);
    // The string is built before `at` goes out of scope, so the field still reads the requested
    // row.
    return q.field(field).asString();
}

QString QueryRows::displayText(db::Query& q, int row, int field) {
    if (!valid(q, row, field)) return {};
    logRead(q, row);
    CursorAt at(q, row);
    return q.field(field).displayText();
}

QString QueryRows::editText(db::Query& q, int row, int field) {
    if (!valid(q, row, field)) return {};
    logRead(q, row);
    CursorAt at(q, row);
    return q.field(field).editText();
}

bool QueryRows::readAt(db::Query& q, int row, const std::function<void()>& read) {
    if (row < 0 || row >= count(q)) return false;
    logRead(q, row);
    CursorAt at(q, row);
    // If `read` moves the cursor itself, that move is undone on return.
    read();
    return true;
}

QSet<int> QueryRows::rowsRead(const db::Query& q) { return readLog().value(&q); }

void QueryRows::resetReadLog() { readLog().clear(); }

void QueryRows::setReadLogging(bool on) {
    logging = on;
    // Switching logging off also discards what was logged, so fetch rowsRead() first.
    if (!on) readLog().clear();
}

}  // namespace ui
