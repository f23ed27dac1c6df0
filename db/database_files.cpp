#include "db/database_files.h"

#include <QFileInfo>

#include "platform/db/connection.h"
#include "platform/db/sql_lexer.h"

namespace korva::dbfiles {

QStringList ScriptRunner::statements(const QString& script) {
    QStringList out;
    QString cur;
    // A trigger's body keeps its own statements: it ends at "END;".
    bool gatilho = false;
    QString ultimaPalavra;
    for (const db::SqlToken& t : db::lexSql(script)) {
        if (t.isPunct(";") && !(gatilho && ultimaPalavra.compare("END", Qt::CaseInsensitive) != 0)) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            gatilho = false;
            ultimaPalavra.clear();
            continue;
        }
        if (!t.isBlank() && t.kind != db::SqlToken::Kind::Comment) {
            ultimaPalavra = t.text;
            if (!gatilho && t.text.compare("TRIGGER", Qt::CaseInsensitive) == 0 &&
                cur.trimmed().startsWith("CREATE", Qt::CaseInsensitive))
                gatilho = true;
        }
        if (t.kind == db::SqlToken::Kind::Comment && t.text.startsWith("--")) continue;
        cur += t.text;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

void createDatabase(const QString& path, bool demo) {
    if (QFileInfo::exists(path) && QFileInfo(path).size() > 0)
        throw db::DatabaseError(0, QString("The database %1 already exists").arg(path));
    auto conn = db::Connection::open(path, true);
    conn->setSessionValue("USER", "KORVA");
    auto run = [&](const std::vector<SqlFile>& files) {
        for (const SqlFile& f : files) {
            for (const QString& stmt : ScriptRunner::statements(QString::fromUtf8(f.text))) {
                try {
                    conn->execute(stmt);
                } catch (const db::DatabaseError& e) {
                    throw db::DatabaseError(e.code(), QString("%1: %2\n%3").arg(f.name, e.text(), stmt));
                }
            }
        }
    };
    conn->begin();
    try {
        run(schemaFiles());
        if (demo) run(demoFiles());
        conn->commit();
    } catch (...) {
        conn->rollback();
        throw;
    }
}

}  // namespace korva::dbfiles
