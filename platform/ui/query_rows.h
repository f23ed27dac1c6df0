#pragma once
// Reading a query's rows by position for grids: without moving the query's cursor (no scroll events) and
// without copying the rows. Rows are counted 0-based in the query's visible order (after its filter).
// Reads can be logged per query so tests can check that a grid reads only the rows it shows.
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/db/query.h"

namespace ui {

class QueryRows {
public:
    static int count(const db::Query& q);
    static int current(const db::Query& q);  // -1 when none
    static const db::Record* record(const db::Query& q, int row);
    static db::Bookmark bookmark(const db::Query& q, int row);
    static int rowOfBookmark(const db::Query& q, db::Bookmark b);  // -1 when gone
    // The field's value, text (asString) and display text (onGetText / display format) on that row.
    static QVariant value(const db::Query& q, int row, int field);
    static QString text(db::Query& q, int row, int field);
    static QString displayText(db::Query& q, int row, int field);
    static QString editText(db::Query& q, int row, int field);
    // Runs `read` with the query's fields reading that row, with no events; false (and `read` not run) when
    // the row is out of range.
    static bool readAt(db::Query& q, int row, const std::function<void()>& read);

    // Distinct rows read per query since the last reset, while logging is on (tests switch it on).
    static void setReadLogging(bool on);
    static QSet<int> rowsRead(const db::Query& q);
    static void resetReadLog();
};

}  // namespace ui
