#pragma once
// The schema and demo SQL files, embedded at build time, and the routine that builds a database from them.
#include <QString>
#include <QVector>
#include <vector>

namespace db {
class Connection;
}

namespace korva::dbfiles {

struct SqlFile {
    const char* name;
    const char* text;
};

const std::vector<SqlFile>& schemaFiles();

// A statement of the scripts as it runs: the script it came from and its text.
struct PlannedStatement {
    const char* file;
    QString text;
};
// The scripts' statements in the order they run, with the columns a script adds to its own tables made
// with the table when `fold` (see createDatabase).
QVector<PlannedStatement> plannedStatements(const std::vector<SqlFile>& files, bool fold = true);
const std::vector<SqlFile>& demoFiles();
// The rows of the demo plant's master database (the link MASTER), loaded over the same schema.
const std::vector<SqlFile>& masterFiles();

// Where `erp-host --init-db PATH --demo` makes the master database of the demo plant: beside PATH, its
// base name followed by "-master".
QString demoMasterPath(const QString& path);

// Creates the database file (and its log file) from the schema, and loads the demo plant when asked.
// Refuses a file that already holds tables. Prints nothing; raises db::DatabaseError naming the file and
// statement that failed. Columns that the scripts add to their own tables are made with the table
// (`fold`); without it every statement runs as written, one by one (slower; what folding must equal).
void createDatabase(const QString& path, bool demo, bool fold = true);
// As above, from the scripts given (the demo plant's may be empty).
void createDatabase(const QString& path, const std::vector<SqlFile>& schema, const std::vector<SqlFile>& demo,
                    bool fold = true);

// Makes the schema's tables of the log file beside a database (no rows) on a new, empty log file: what
// db::Connection::open runs when a database comes without its log file.
void makeLogFile(db::Connection& conn);

// Runs every statement of an SQL script (statements end with ";" outside literals and comments).
class ScriptRunner {
public:
    static QStringList statements(const QString& script);
};

}  // namespace korva::dbfiles
