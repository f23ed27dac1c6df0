/*
 * Keeps named, typed values in an ordered list, found by name regardless of case or taken by
 * position, and turns them into the form SQLite stores. Lookups by name go through find, which
 * scans a short list and uses an upper-case name index on a longer one. That index is a cache of
 * positions: empty means not built, and whatever reorders the list must clear it. Dates become
 * Julian day numbers on the way to storage, and asDateTime reads that form back.
 */
#include "platform/db/params.h"

#include "platform/db/dates.h"
#include "platform/db/error.h"

namespace db {

// Infers the type from the value only while it is Unknown; a declared type stays, so a String
// parameter given the integer 5 is still String.
void Param::setValue(const QVariant& v) {
    value_ = v;
    if (type_ == FieldType::Unknown) {
        switch (v.typeId()) {
            case QMetaType::QString:
                type_ = FieldType::String;
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                type_ = FieldType::Integer;
                break;
            case QMetaType::Double:
                type_ = FieldType::Float;
                break;
            case QMetaType::QDate:
                type_ = FieldType::Date;
                break;
            case QMetaType::QDateTime:
                type_ = FieldType::DateTime;
                break;
            case QMetaType::QByteArray:
                type_ = FieldType::Blob;
                break;
            case QMetaType::Bool:
                type_ = FieldType::Boolean;
                break;
            default:
                break;
        }
    }
}

// The typed setters replace the type whatever it was, unlike setValue.
void Param::setAsString(const QString& v) {
    type_ = FieldType::String;
    value_ = v;
}
void Param::setAsInteger(qint64 v) {
    type_ = FieldType::Integer;
    value_ = v;
}
void Param::setAsFloat(double v) {
    type_ = FieldType::Float;
    value_ = v;
}
void Param::setAsDateTime(const QDateTime& v) {
    type_ = FieldType::DateTime;
    value_ = v;
}
void Param::setAsDate(const QDate& v) {
    type_ = FieldType::Date;
    value_ = v;
}
void Param::setAsMemo(const QString& v) {
    type_ = FieldType::Memo;
    value_ = v;
}
void Param::setAsBlob(const QByteArray& v) {
    type_ = FieldType::Blob;
    value_ = v;
}
// The type survives without a value, so a null can still be told as, say, a null Date.
void Param::setNull(FieldType t) {
    type_ = t;
    value_ = QVariant();
}

// Null reads as an empty string or 0 here, so only isNull tells it from a real 0.
QString Param::asString() const { return isNull() ? QString() : value_.toString(); }
double Param::asFloat() const { return isNull() ? 0.0 : value_.toDouble(); }
qint64 Param::asInteger() const { return isNull() ? 0 : value_.toLongLong(); }
QDateTime Param::asDateTime() const {
    if (isNull()) return {};
    if (value_.typeId() == QMetaType::Double) return fromJulian(value_.toDouble());
    return value_.toDateTime();
}

// Returns null when no name matches. The pointer goes into items_, so adding a parameter or
// rebuilding the list can invalidate it.
Param* Params::find(const QString& name) {
    if (items_.size() < kIndexFrom) {
        // Names equal but for case are of one length: the length tells most others apart at once.
        for (auto& p : items_)
            if (p.name().size() == name.size() && p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
        return nullptr;
    }
    if (index_.size() == 0) reindex();
    const QString key = name.toUpper();
    // The second pass looks again after a stale entry has forced a reindex.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto it = index_.constFind(key);
        if (it == index_.cend()) return nullptr;
        if (*it < items_.size() && items_[*it].name().compare(name, Qt::CaseInsensitive) == 0) return &items_[*it];
        reindex();  // a parameter was replaced by one of another name
    }
    return nullptr;
}

// The first of several equal names wins, as in the linear scan: with "id" at 0 and "ID" at 3, the
// key "ID" gives 0.
void Params::reindex() const {
    index_.clear();
    index_.reserve(items_.size());
    for (int i = 0; i < items_.size(); ++i) {
        const QString key = items_[i].name().toUpper();
        if (!index_.contains(key)) index_.insert(key, i);
    }
}

const Param* Params::find(const QString& name) const { return const_cast<Params*>(this)->find(name); }

Param& Params::byName(const QString& name) {
    if (Param* p = find(name)) return *p;
    throw DatabaseError(0, QString("Parameter '%1' not found").arg(name));
}

const Param& Params::byName(const QString& name) const { return const_cast<Params*>(this)->byName(name); }

Param& Params::add(const QString& name, const QVariant& value, FieldType type) {
    items_.append(Param(name, value, type));
    // An index not built yet stays empty: with just this one name in it, find would take it for
    // complete.
    if (!index_.isEmpty()) {
        const QString key = name.toUpper();
        if (!index_.contains(key)) index_.insert(key, int(items_.size() - 1));
    }
    return items_.last();
}

// Parameters whose name remains keep value, type and direction; new names start fresh, and a name
// listed twice gets two copies.
void Params::rebuild(const QStringList& names) {
    QList<Param> next;
    for (const QString& n : names) {
        if (const Param* old = find(n)) {
            next.append(Param(n, old->value(), old->dataType()));
            next.last().setDirection(old->direction());
        } else
            next.append(Param(n));
    }
    // Replaced only after the loop, since find still reads the old list there; the old positions
    // then no longer hold.
    items_ = next;
    index_.clear();
}

QStringList Params::names() const {
    QStringList out;
    for (const auto& p : items_) out << p.name();
    return out;
}

void Params::assignValuesByPosition(const Params& other) {
    const int n = std::min(count(), other.count());
    for (int i = 0; i < n; ++i) {
        // The type goes first, so setValue keeps it and infers one only if it is Unknown.
        items_[i].setDataType(other[i].dataType());
        items_[i].setValue(other[i].value());
    }
}

QList<FieldType> Params::types() const {
    QList<FieldType> out;
    for (const auto& p : items_) out << p.dataType();
    return out;
}

// Goes by the held type alone: the text "12" and a Bool are not numeric.
bool isNumericValue(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

QVariant toStorage(const QVariant& v, FieldType declared) {
    if (v.isNull() || !v.isValid()) return QVariant();
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            return toJulian(v.toDateTime());
        case QMetaType::QDate:
            return toJulian(v.toDate());
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        case QMetaType::QString:
            // Oracle keeps no empty strings: '' is NULL.
            if (v.toString().isEmpty() && declared != FieldType::Blob) return QVariant();
            return v;
        default:
            return v;
    }
}

}  // namespace db
