#pragma once
// What the mapper knows of the types in a statement: the declared types of the tables' columns (read
// from the engine's schema) and the types that expressions take from them, so that the SQL the windows
// hold gets Oracle's arithmetic, conversions and storage on the embedded engine.
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>
#include <unordered_map>

#include "platform/db/sql_lexer.h"

namespace db {

enum class SqlType : quint8 { Unknown, Number, Date, Text, Null };

struct ColumnInfo {
    SqlType type = SqlType::Unknown;
    int scale = -1;  // NUMBER(p, s): s; NUMBER(p) and integers: 0; NUMBER, FLOAT: -1 (kept as computed)
    static ColumnInfo fromDeclaredType(const QString& declType);
};

// The columns of the tables a connection sees, read once per table and kept until the schema changes.
class ColumnCatalog {
  public:
    // (schema, table) -> the table's columns as (name, declared type), in order; empty when no such table.
    using Loader =
        std::function<QVector<QPair<QString, QString>>(const QString& schema, const QString& table)>;
    explicit ColumnCatalog(Loader loader) : loader_(std::move(loader)) {}

    struct Table {
        QVector<QPair<QString, ColumnInfo>> columns;  // names upper case, in order
        QHash<QString, ColumnInfo> byName;
    };
    // A table by the name the mapped SQL gives it ("\"KORVA_PEC.ACERTO\"", korva_log."X", DUAL); null
    // when there is none.
    const Table* table(const QString& mappedName);
    void clear() { tables_.clear(); }

  private:
    Loader loader_;
    // By upper-case mapped name; empty columns = no such table. A node map: the tables handed out stay
    // where they are while later look-ups add others (a rehashing QHash would move them).
    std::unordered_map<QString, Table> tables_;
};

// How a statement uses a bound parameter, so the value is converted as Oracle converts it implicitly.
enum class ParamUse : quint8 {
    Any,
    Number,       // compared with a number: text is read with the session's decimal character
    Date,         // compared with a date: text is read with the session's date format
    Text,         // written to a text column or joined into text: a date becomes text in the session's format
    StoreNumber,  // written to a NUMBER column: as Number, then rounded to the column's scale
    StoreDate,    // written to a DATE column: as Date, also "dd/mm/yyyy[ hh:nn[:ss]]" and ISO text
};

struct ParamRule {
    ParamUse use = ParamUse::Any;
    int scale = -1;  // StoreNumber: the column's scale (-1: NUMBER without one)
};

// Rewrites a mapped statement's expressions (tokens in the engine's dialect, parameters as "?N"):
// binary + - * / into ORA_ADD/ORA_SUB/ORA_MUL/ORA_DIV, || into ORA_CONCAT, '' into NULL, DATE,
// TIMESTAMP and INTERVAL literals into numbers, dates turned into text where Oracle does it implicitly,
// text compared with a number or a date converted, and values written to NUMBER(p,s) and DATE columns
// as those columns keep them. `paramRules` is sized to the parameter count and filled.
// `resultTypes`, when given, receives the types of a query's select-list items as their expressions tell them
// (a scalar subquery's from its own first item); empty for a statement that is not a query or whose list
// has a "*".
void rewriteExpressions(QVector<SqlToken>& tokens, ColumnCatalog* catalog, QVector<ParamRule>* paramRules,
                        QVector<SqlType>* resultTypes = nullptr);

}  // namespace db
