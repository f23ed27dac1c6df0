/*
 * Copies the current row out of a pipeline and implements the in-memory pipeline over a list of
 * maps, where a row index selects what value() reads.
 */
#include "platform/report/pipeline.h"

#include <stdexcept>

namespace report {

QVariantMap DataPipeline::currentRow() const {
    QVariantMap row;
    if (eof()) return row;
    for (const QString& field : fieldNames()) row.insert(field, value(field));
    return row;
}

MemoryPipeline::MemoryPipeline(QList<QVariantMap> rows, QStringList fields, QString name)
    : DataPipeline(std::move(name)) {
    setRows(std::move(rows), std::move(fields));
}

void MemoryPipeline::setRows(QList<QVariantMap> rows, QStringList fields) {
    rows_ = std::move(rows);
    // rows_ must be assigned first, since its first row supplies the missing names. QVariantMap
    // sorts its keys, so these fields come in key order.
    fields_ = fields.isEmpty() && !rows_.isEmpty() ? rows_.first().keys() : std::move(fields);
    pos_ = 0;
}

QVariant MemoryPipeline::value(const QString& fieldName) const {
    for (const QString& field : fields_) {
        if (field.compare(fieldName, Qt::CaseInsensitive) != 0) continue;
        // Past the last row a known field gives a null value, while an unknown one still throws
        // below.
        if (pos_ >= rows_.size()) return {};
        const QVariantMap& row = rows_[pos_];
        auto it = row.constFind(field);
        if (it != row.constEnd()) return *it;
        for (auto i = row.constBegin(); i != row.constEnd(); ++i)
            if (i.key().compare(fieldName, Qt::CaseInsensitive) == 0) return *i;
        return {};
    }
    throw std::runtime_error(QStringLiteral("Campo '%1' não encontrado").arg(fieldName).toStdString());
}

}  // namespace report
