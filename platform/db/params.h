#pragma once
// Statement parameters: by name (case-insensitive; one name used several times is one value) and by
// position, typed, input or input/output.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {

enum class FieldType { Unknown, String, Integer, Float, Currency, Date, DateTime, Time, Boolean, Memo, Blob };

// Result: a stored function's return value (db::StoredProc).
enum class ParamDirection { Input, Output, InputOutput, Result };

class Param {
  public:
    Param() = default;
    Param(const QString& name, const QVariant& value = {}, FieldType type = FieldType::Unknown)
        : name_(name), value_(value), type_(type) {}

    const QString& name() const { return name_; }
    FieldType dataType() const { return type_; }
    void setDataType(FieldType t) { type_ = t; }
    ParamDirection direction() const { return direction_; }
    void setDirection(ParamDirection d) { direction_ = d; }

    const QVariant& value() const { return value_; }
    void setValue(const QVariant& v);
    bool isNull() const { return value_.isNull() || !value_.isValid(); }
    void clear() { value_ = QVariant(); }

    // Typed setters fix the parameter's type as well as its value.
    void setAsString(const QString& v);
    void setAsInteger(qint64 v);
    void setAsFloat(double v);
    void setAsDateTime(const QDateTime& v);
    void setAsDate(const QDate& v);
    void setAsMemo(const QString& v);
    void setAsBlob(const QByteArray& v);
    void setNull(FieldType t);

    QString asString() const;
    double asFloat() const;
    qint64 asInteger() const;
    QDateTime asDateTime() const;

  private:
    QString name_;
    QVariant value_;
    FieldType type_ = FieldType::Unknown;
    ParamDirection direction_ = ParamDirection::Input;
};

class Params {
  public:
    int count() const { return int(items_.size()); }
    bool isEmpty() const { return items_.isEmpty(); }
    // Writable access may rename a parameter (by assigning another): the name index is rebuilt when next
    // needed. A Param reached through find() keeps its name (callers assign values or the same name).
    Param& operator[](int i) {
        index_.clear();
        return items_[i];
    }
    const Param& operator[](int i) const { return items_[i]; }
    Param* find(const QString& name);
    const Param* find(const QString& name) const;
    // Raises "Parameter 'X' not found" (a text callers show).
    Param& byName(const QString& name);
    const Param& byName(const QString& name) const;
    Param& add(const QString& name, const QVariant& value = {}, FieldType type = FieldType::Unknown);
    // Replaces the list by these names, keeping the values (and types) of names that stay.
    void rebuild(const QStringList& names);
    QStringList names() const;
    void clear() {
        items_.clear();
        index_.clear();
    }
    // Copies values and types by position (the count of the shorter list).
    void assignValuesByPosition(const Params& other);
    // Enumeration as the windows walk it: names and types in order.
    QList<FieldType> types() const;

    QList<Param>::iterator begin() {
        index_.clear();
        return items_.begin();
    }
    QList<Param>::iterator end() {
        index_.clear();
        return items_.end();
    }
    QList<Param>::const_iterator begin() const { return items_.begin(); }
    QList<Param>::const_iterator end() const { return items_.end(); }

  private:
    // Long lists (a criterion's literals run to thousands) are found through an index of upper-case names
    // to the first position holding each; it is checked on every hit and rebuilt when stale.
    static constexpr int kIndexFrom = 16;
    void reindex() const;
    QList<Param> items_;
    mutable QHash<QString, int> index_;
};

// An integer or floating-point value.
bool isNumericValue(const QVariant& v);

// Value -> SQL storage value (dates to Julian numbers, booleans to 0/1).
QVariant toStorage(const QVariant& v, FieldType declared = FieldType::Unknown);

}  // namespace db
