#pragma once
// The point-of-sale connection: a second connection on the module's database with its own transaction
// state (each statement commits at once unless the caller started a transaction). The application that
// embeds the point-of-sale use provides it in `conexaoFireDAC` before any point-of-sale operation runs; the
// modules never assign it.
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/database.h"

class TConexaoFireDAC {
  public:
    // A connection of its own on the same database file as `modulo`, carrying the module session's values
    // (user, company, language settings).
    explicit TConexaoFireDAC(db::Database& modulo);
    ~TConexaoFireDAC();
    TConexaoFireDAC(const TConexaoFireDAC&) = delete;
    TConexaoFireDAC& operator=(const TConexaoFireDAC&) = delete;

    // The connection component the point-of-sale queries run on.
    db::Database& FDConnection() { return *database_; }

  private:
    db::ConnectionPtr conexao_;
    std::unique_ptr<db::Database> database_;
};

extern TConexaoFireDAC* conexaoFireDAC;
