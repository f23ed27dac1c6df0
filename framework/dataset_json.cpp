#include "framework/dataset_json.h"

#include <QLocale>
#include <stdexcept>

#include "platform/db/format.h"

namespace dataset_json {

namespace {

QString fieldMemberName(const db::Field& field) { return QLocale().toLower(field.fieldName()); }

[[noreturn]] void noType(const db::Field& field) {
    throw std::runtime_error(
        QString("Cannot find type for field \"%1\"").arg(fieldMemberName(field)).toStdString());
}

// Numbers in the general format: up to 15 significant digits, a point as the decimal separator.
net::Json floatJson(double value) { return net::jsonNumber(db::numberText(value)); }

}  // namespace

net::Json fieldJson(db::Field& field) {
    const bool null = field.isNull();
    switch (field.dataType()) {
        case db::FieldType::String:
        case db::FieldType::Memo: return net::jsonString(null ? QString() : field.asString());
        case db::FieldType::Integer: return null ? net::Json(0) : net::Json(field.asInteger());
        case db::FieldType::Boolean: return null ? false : field.asBoolean();
        case db::FieldType::Float: return null ? net::Json(0) : floatJson(field.asFloat());
        case db::FieldType::Currency:
            if (null) return nullptr;
            return net::jsonString(db::formatFloat("0.00##", field.asFloat()));
        case db::FieldType::Date:
            if (null) return nullptr;
            return net::jsonString(field.asDateTime().date().toString("yyyy-MM-dd"));
        case db::FieldType::Time:
            if (null) return nullptr;
            return net::jsonString(field.asDateTime().time().toString("HH:mm:ss"));
        case db::FieldType::DateTime:
            if (null) return nullptr;
            return net::jsonString(field.asDateTime().toString("yyyy-MM-dd HH:mm:ss"));
        case db::FieldType::Blob: {
            net::Json bytes = net::Json::array();
            if (!null)
                for (char b : field.asBytes()) bytes.push_back(int(static_cast<unsigned char>(b)));
            return bytes;
        }
        case db::FieldType::Unknown:
            // An expression column whose kind the engine could not tell (it held no value in any row).
            if (null) return nullptr;
            noType(field);
    }
    noType(field);
}

std::optional<net::Json> rowObject(db::Query& query) {
    if (!query.active() || query.isEmpty()) return std::nullopt;
    net::Json object = net::Json::object();
    for (int i = 0; i < query.fieldCount(); ++i) {
        db::Field& field = query.field(i);
        object[fieldMemberName(field).toStdString()] = fieldJson(field);
    }
    return object;
}

std::optional<net::Json> rowArray(db::Query& query) {
    if (!query.active() || query.isEmpty()) return std::nullopt;
    const db::Bookmark current = query.bookmark();
    net::Json array = net::Json::array();
    query.disableControls();
    try {
        for (query.first(); !query.eof(); query.next()) array.push_back(*rowObject(query));
    } catch (...) {
        query.gotoBookmark(current);
        query.enableControls();
        throw;
    }
    query.gotoBookmark(current);
    query.enableControls();
    return array;
}

}  // namespace dataset_json
