/*
 * Forwards a report's row walk and field reads to a db::Query that it points to but does not
 * delete; without a query, first() and next() do nothing and eof() is true.
 */
#include "platform/report/query_pipeline.h"

#include <stdexcept>

#include "platform/db/query.h"

namespace report {

QueryPipeline::QueryPipeline(db::Query* query, QString name) : DataPipeline(std::move(name)), query_(query) {}

void QueryPipeline::first() {
    if (!query_) return;
    if (!query_->active()) query_->open();
    query_->first();
}

void QueryPipeline::next() {
    if (query_ && query_->active()) query_->next();
}

bool QueryPipeline::eof() const { return !query_ || !query_->active() || query_->isEmpty() || query_->eof(); }

QVariant QueryPipeline::value(const QString& fieldName) const {
    db::Field* field = query_ ? query_->findField(fieldName) : nullptr;
    // A missing query and an unknown field end in the same exception.
    if (!field) throw std::runtime_error(QStringLiteral("Campo %1 não encontrado").arg(fieldName).toStdString());
    return field->value();
}

QStringList QueryPipeline::fieldNames() const { return query_ ? query_->fieldNames() : QStringList(); }

}  // namespace report
