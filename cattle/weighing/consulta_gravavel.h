#pragma once
// A query handed out on its own (a list or a record for an editor) that writes through an update object of
// its own: db::Query only points at its update object, so this one keeps it and frees it with itself.
#include <memory>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

class ConsultaGravavel : public db::Query {
  public:
    ConsultaGravavel()
        : db::Query(db::defaultDatabase()), atualizacao_(std::make_unique<db::UpdateSql>(db::defaultDatabase())) {
        updateObject = atualizacao_.get();
    }
    db::UpdateSql& atualizacao() { return *atualizacao_; }

  private:
    std::unique_ptr<db::UpdateSql> atualizacao_;
};
