/*
 * Runs a single test of this same program in a child process, as a second station on the database,
 * and collects what it prints and how it ends. The parent uses Estacao, espera() and
 * valorImpresso(); the child opens its session with SessaoEstacao and may have its statements
 * counted, or be killed at a chosen one. The counters are global, so they serve one traced
 * connection per process.
 */
#include "tests/support/estacoes.h"

#include <csignal>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>

#include "tests/support/temp_database.h"

namespace korva::test {

struct Estacao::Dados {
    QProcess processo;
};

Estacao::Estacao(const QString& teste, const QProcessEnvironment& extra) : d_(std::make_unique<Dados>()) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Entries in extra replace inherited ones of the same name.
    ambiente.insert(extra);
    d_->processo.setProcessEnvironment(ambiente);
    d_->processo.start(QCoreApplication::applicationFilePath(),
                       {"--gtest_also_run_disabled_tests", "--gtest_filter=" + teste});
}

Estacao::~Estacao() {
    if (d_->processo.state() != QProcess::NotRunning) {
        d_->processo.kill();
        d_->processo.waitForFinished();
    }
}

// A station that overruns the limit is killed and so also comes back with morta set, just like one
// that killed itself.
FimEstacao Estacao::espera(int limiteMs) {
    FimEstacao fim;
    if (!d_->processo.waitForFinished(limiteMs)) {
        d_->processo.kill();
        d_->processo.waitForFinished();
    }
    const QString saida = QString::fromUtf8(d_->processo.readAllStandardOutput());
    for (const QString& l : saida.split('\n', Qt::SkipEmptyParts)) fim.linhas << l.trimmed();
    fim.erros = QString::fromUtf8(d_->processo.readAllStandardError());
    fim.morta = d_->processo.exitStatus() == QProcess::CrashExit;
    fim.codigo = d_->processo.exitCode();
    return fim;
}

// For "total", the line "total 12" gives "12"; the added space keeps "totals 3" from matching. The
// first match wins, and no match gives a null string.
QString valorImpresso(const FimEstacao& fim, const QString& nome) {
    for (const QString& l : fim.linhas)
        if (l.startsWith(nome + ' ')) return l.mid(nome.size() + 1);
    return {};
}

SessaoEstacao::SessaoEstacao(const QString& banco, const QString& usuario) {
    conn_ = openHostSession(banco, usuario);
    database_ = std::make_unique<db::Database>("Data_Base");
    database_->setHandle(conn_->handle());
    db::setDefaultDatabase(database_.get());
}

// The wrapper goes before the connection whose handle it uses, and the default is cleared only if
// it is still this one.
SessaoEstacao::~SessaoEstacao() {
    if (db::defaultDatabase() == database_.get()) db::setDefaultDatabase(nullptr);
    database_.reset();
    conn_.reset();
}

namespace {

int g_contadas = 0;
int g_morre = 0;

// Only writes and what runs inside a transaction count: the kills fall within the saves, not among the
// many reads that open the windows.
int aCadaInstrucao(unsigned, void*, void* p, void*) {
    auto* instrucao = static_cast<sqlite3_stmt*>(p);
    // A plain BEGIN is read-only and still outside the transaction, so it is not counted, but
    // COMMIT is: BEGIN, two INSERTs and COMMIT count 3.
    if (sqlite3_stmt_readonly(instrucao) && sqlite3_get_autocommit(sqlite3_db_handle(instrucao))) return 0;
    ++g_contadas;
    // The trace fires as a statement starts, so with n = 3 two counted statements have run and the
    // third has not. SIGKILL lets no destructor or rollback run.
    if (g_morre > 0 && g_contadas >= g_morre) ::kill(::getpid(), SIGKILL);
    return 0;
}

}  // namespace

void morreNaInstrucao(sqlite3* handle, int n) {
    g_contadas = 0;
    g_morre = n;
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, aCadaInstrucao, nullptr);
}

void contaInstrucoes(sqlite3* handle) { morreNaInstrucao(handle, 0); }

int instrucoesContadas() { return g_contadas; }

void morreOuConta(sqlite3* handle) {
    // Unset, zero or not a number all read as 0, which means counting only.
    if (const int k = qEnvironmentVariableIntValue("KORVA_ESTACAO_MORRE"))
        morreNaInstrucao(handle, k);
    else
        contaInstrucoes(handle);
}

}  // namespace korva::test
