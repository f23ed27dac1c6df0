#pragma once
// Workstations of a test as processes of their own on one database file: the test program runs one of its
// own disabled tests in a child, with the file named in the environment, and reads back what it printed.
// The child side opens its own session on the file, as a second host would, and may be told to die (kill -9)
// at a chosen statement, to see what a crash in the middle of a save leaves behind.
#include <QProcessEnvironment>
#include <QStringList>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/database.h"

namespace korva::test {

// What a workstation's process printed, one line each, and how it ended.
struct FimEstacao {
    QStringList linhas;
    int codigo = -1;
    bool morta = false;  // ended by a signal (the kill it was told to make)
    QString erros;       // its standard error
};

// What the workstation printed on its line "<NAME> <value>" (empty when none).
QString valorImpresso(const FimEstacao& fim, const QString& nome);

// Runs the test `teste` ("Suite.DISABLED_Name") of this same program in a process of its own with `extra`
// added to the environment, and returns when it ended (it may run `limiteMs` at most before it is killed).
class Estacao {
  public:
    Estacao(const QString& teste, const QProcessEnvironment& extra);
    ~Estacao();
    Estacao(const Estacao&) = delete;
    Estacao& operator=(const Estacao&) = delete;
    FimEstacao espera(int limiteMs = 600000);

  private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

// The child's session on an existing file: its own connection (the busy timeout, the company and the user
// as the host sets them) adopted by the module's "Data_Base", installed as the default one.
class SessaoEstacao {
  public:
    SessaoEstacao(const QString& banco, const QString& usuario = "FATURISTA");
    ~SessaoEstacao();
    db::Database& database() { return *database_; }
    sqlite3* handle() const { return conn_->handle(); }

  private:
    db::ConnectionPtr conn_;
    std::unique_ptr<db::Database> database_;
};

// Kills this process (SIGKILL, nothing flushed or rolled back) as the connection starts its `n`th statement
// of those that write or run inside a transaction.
void morreNaInstrucao(sqlite3* handle, int n);
// Those statements the connection started since morreNaInstrucao (or contaInstrucoes) was called on it.
void contaInstrucoes(sqlite3* handle);
int instrucoesContadas();
// As the parent asked: death at the statement KORVA_ESTACAO_MORRE names, or (unset) the statements counted.
void morreOuConta(sqlite3* handle);

}  // namespace korva::test
