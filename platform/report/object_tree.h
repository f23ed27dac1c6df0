#pragma once
// The report designer's text format: a tree of objects, each "object Name: TClass" followed by its
// properties ("Name = value", dotted names for nested properties) and its child objects, closed by "end".
// Values are numbers, identifiers (True, taCenter, a pipeline's name), strings ('it''s', #13#10, joined
// by +), sets ([fsBold, fsItalic]), lists (('a' 'b')), binary data ({0A1B...}) and collections (<item
// ... end>).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace report {

struct ObjectValue {
    enum class Kind { Number, Identifier, String, Set, List, Binary, Collection };
    Kind kind = Kind::Identifier;
    QString text;       // identifier, string; a number as written
    double number = 0;  // Number
    QStringList items;  // Set: the names; List: the strings (or values as written)
    QByteArray data;    // Binary
};

struct ObjectNode {
    QString name;
    QString className;
    QList<QPair<QString, ObjectValue>> properties;  // in the order written
    QList<ObjectNode> children;

    const ObjectValue* property(const QString& name) const;  // case-insensitive; nullptr when absent
    QString text(const QString& name, const QString& fallback = {}) const;
    double number(const QString& name, double fallback = 0) const;
    bool flag(const QString& name, bool fallback) const;
    QStringList set(const QString& name) const;
};

class ObjectTreeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Whether the text starts (after blanks) as an object tree does.
bool looksLikeObjectTree(const QString& text);
// The root object. Raises ObjectTreeError naming the line of the first thing that does not fit.
ObjectNode parseObjectTree(const QString& text);

}  // namespace report
