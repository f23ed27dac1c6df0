#pragma once
// A database query as a report pipeline: the report walks the query's rows (first/next/eof) and reads
// its fields by name. Field values come back in the query's native form (dates as QDateTime).
#include "platform/report/pipeline.h"

namespace db {
class Query;
}

namespace report {

class QueryPipeline : public DataPipeline {
  public:
    explicit QueryPipeline(db::Query* query = nullptr, QString name = {});

    db::Query* query() const { return query_; }
    void setQuery(db::Query* query) { query_ = query; }

    // An inactive query is opened by first().
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& fieldName) const override;
    QStringList fieldNames() const override;

  private:
    db::Query* query_ = nullptr;
};

}  // namespace report
