#pragma once
// What the benches of the windows' searches share: grown plants kept in the build folder, a working copy of
// one with the module's "Data_Base" on it, the window's datasets rebuilt from their text and values, the
// statements they run captured from the engine, and those statements run bare, prepared once.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/plant/plant_generator.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/vector_state.h"
#include "tests/support/database_templates.h"
#include "korva_paths.h"

namespace bench {

// The grown plant for `options`, made once per demo plant (the demo plant's time in the name). `tag` tells
// the plant's kind apart in the file's name.
inline QString grownPlant(const QString& tag, const plant::GrowOptions& options) {
    const QString demo = korva::test::demoTemplateForToday();
    QDir folder(QStringLiteral(KORVA_BINARY_DIR "/bench-plants"));
    folder.mkpath(".");
    const QString name = QString("%1-%2-%3-%4").arg(tag).arg(options.orders).arg(options.headsPerLot).arg(options.seed);
    const QString file = folder.filePath(QString("%1-%2.db").arg(name).arg(QFileInfo(demo).lastModified().toSecsSinceEpoch()));
    if (QFileInfo::exists(file)) return file;
    // Plants grown from an earlier demo plant are not used again.
    for (const QString& old : folder.entryList({name + "-*.db", name + "-*-log.db"}, QDir::Files)) folder.remove(old);
    const QString part = folder.filePath(QString("part-%1.db").arg(name));
    korva::test::copyDatabase(demo, part);
    plant::grow(part, options);
    korva::test::copyDatabase(part, file);
    QFile::remove(part);
    QFile::remove(part.left(part.size() - 3) + "-log.db");
    return file;
}

// Runs `work` and keeps the first statement whose text passes `match`, with its values written in.
inline QString capture(sqlite3* h, const std::function<bool(const QString&)>& match, const std::function<void()>& work) {
    struct Ctx {
        const std::function<bool(const QString&)>* match;
        QString found;
    } ctx{&match, {}};
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* c, void* p, void*) {
            auto* ctx = static_cast<Ctx*>(c);
            auto* stmt = static_cast<sqlite3_stmt*>(p);
            if (!ctx->found.isEmpty() || !(*ctx->match)(QString::fromUtf8(sqlite3_sql(stmt)))) return 0;
            char* text = sqlite3_expanded_sql(stmt);
            ctx->found = QString::fromUtf8(text);
            sqlite3_free(text);
            return 0;
        },
        &ctx);
    work();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    if (ctx.found.isEmpty()) throw std::runtime_error("the statement was not run");
    return ctx.found;
}

// A statement on the bare SQLite API, prepared once: each run steps it through, every column of every row
// read as a dataset reads them from the engine (text as text, numbers as numbers).
class BareStatement {
public:
    BareStatement(sqlite3* h, const QByteArray& sql) : h_(h) {
        if (sqlite3_prepare_v3(h, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(h));
    }
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;
    ~BareStatement() { sqlite3_finalize(st_); }
    qint64 run() {
        // One run of the statement, as the connection steps its own: SYSDATE read once for it, and the
        // vector registers clear, whatever the dataset side left them in.
        const db::StatementRun once;
        db::clearVectorUpperHalves();
        qint64 n = 0;
        const int cols = sqlite3_column_count(st_);
        while (sqlite3_step(st_) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c) {
                switch (sqlite3_column_type(st_, c)) {
                case SQLITE_TEXT: n += sqlite3_column_bytes(st_, c); break;
                case SQLITE_INTEGER: n += sqlite3_column_int64(st_, c) & 1; break;
                case SQLITE_FLOAT: n += qint64(sqlite3_column_double(st_, c)) & 1; break;
                default: break;
                }
            }
            ++n;
        }
        const int rc = sqlite3_reset(st_);
        if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(h_));
        return n;
    }
    sqlite3_stmt* handle() const { return st_; }

private:
    sqlite3* h_;
    sqlite3_stmt* st_ = nullptr;
};

inline qint64 readAll(db::Query& q) {
    qint64 n = 0;
    const int cols = q.fieldCount();
    for (q.first(); !q.eof(); q.next()) {
        for (int c = 0; c < cols; ++c) n += q.field(c).asString().size();
        ++n;
    }
    return n;
}

// The window's datasets as they stand after its search (text and values), on datasets of their own: what
// the engine and the dataset layer cost, without the window's handlers (calendar, colours, labels).
struct Datasets {
    std::vector<std::unique_ptr<db::Query>> queries;
    Datasets(db::Database* database, const QList<db::Query*>& of) {
        for (db::Query* q : of) {
            auto copy = std::make_unique<db::Query>(database);
            copy->setSql(q->sql().text());
            for (const db::Param& p : q->params())
                if (db::Param* target = copy->params().find(p.name())) *target = p;
            queries.push_back(std::move(copy));
        }
    }
    qint64 reopen() {
        qint64 n = 0;
        for (auto& q : queries) {
            q->close();
            q->open();
            n += readAll(*q);
        }
        return n;
    }
};

// A search measured: its production run, and the statements it runs, each prepared once for the bare side.
// The lists' situations live in KORVA.CLAUSULA_IN, which each window fills before it opens its list:
// `restore` puts back the rows it held when the search was captured (untimed, before either side runs).
struct Search {
    std::function<qint64()> run;
    std::vector<std::shared_ptr<BareStatement>> bare;
    qint64 rows = 0;
    std::function<void()> restore = [] {};
    qint64 runBare() {
        qint64 n = 0;
        for (auto& s : bare) n += s->run();
        return n;
    }
};

// The window's search on datasets of its own (kept in `keep`), and the statements they run, captured while
// they open.
inline Search searchOf(db::Connection& c, db::Database* database, std::vector<std::unique_ptr<Datasets>>& keep,
                       const QList<db::Query*>& window) {
    keep.push_back(std::make_unique<Datasets>(database, window));
    Datasets* d = keep.back().get();
    Search s;
    for (auto& owned : d->queries) {
        db::Query* q = owned.get();
        const QString mapped = c.mapper().map(q->sql().text()).sql;
        const QString text = capture(c.handle(), [&](const QString& t) { return t == mapped; }, [&] { q->close(); q->open(); });
        s.bare.push_back(std::make_shared<BareStatement>(c.handle(), text.toUtf8()));
    }
    s.rows = window.isEmpty() ? 0 : window.front()->recordCount();
    s.run = [d] { return d->reopen(); };
    const db::ResultSet in = c.select("SELECT CHAVE, NUMERO, DATA, CARACTER FROM KORVA.CLAUSULA_IN");
    db::Connection* conn = &c;
    s.restore = [conn, in] {
        conn->execute("DELETE FROM KORVA.CLAUSULA_IN");
        for (const auto& r : in.rows)
            conn->execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES (:C, :N, :D, :T)",
                          {{"C", r.value(0)}, {"N", r.value(1)}, {"D", r.value(2)}, {"T", r.value(3)}});
    };
    return s;
}

// Every statement `work` runs (the routines' own included), once each, with the engine's plan for it.
inline void printPlans(sqlite3* h, const std::string& title, const std::function<void()>& work) {
    QStringList texts;
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* c, void* stmt, void*) {
            auto* texts = static_cast<QStringList*>(c);
            const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            if (!texts->contains(sql)) texts->append(sql);
            return 0;
        },
        &texts);
    work();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    std::printf("\n== plans of the %s\n", title.c_str());
    for (const QString& sql : texts) {
        std::printf("-- %s\n", sql.simplified().left(160).toUtf8().constData());
        sqlite3_stmt* st = nullptr;
        const QByteArray explain = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
        if (sqlite3_prepare_v2(h, explain.constData(), int(explain.size()), &st, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(st) == SQLITE_ROW)
            std::printf("   %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
    }
}

// A working copy of a grown plant with the module's "Data_Base" on it, set up as the tests' databases are.
struct Session {
    QTemporaryDir dir;
    db::ConnectionPtr conn;
    std::unique_ptr<db::Database> database;
    explicit Session(const QString& from) {
        const QString path = dir.filePath("plant.db");
        korva::test::copyDatabase(from, path);
        conn = db::Connection::open(path);
        conn->setSessionValue("USER", "FATURISTA");
        conn->execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
        conn->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
        database = std::make_unique<db::Database>("Data_Base");
        database->setHandle(conn->handle());
        db::setDefaultDatabase(database.get());
    }
    ~Session() {
        if (db::defaultDatabase() == database.get()) db::setDefaultDatabase(nullptr);
    }
    db::Connection& host() { return *conn; }
};

// Pairs per benchmark: `fallback`, or --pairs=N as the first argument (before the library's own flags).
inline int pairsFromArguments(int& argc, char** argv, int fallback) {
    if (argc > 1 && QByteArray(argv[1]).startsWith("--pairs=")) {
        fallback = std::max(1, QByteArray(argv[1]).mid(8).toInt());
        for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
        --argc;
    }
    return fallback;
}

}  // namespace bench
