#pragma once
// The schema and demo SQL files, embedded at build time, and the routine that builds a database from them.
#include <QString>
#include <vector>

namespace korva::dbfiles {

struct SqlFile {
    const char* name;
    const char* text;
};

const std::vector<SqlFile>& schemaFiles();
const std::vector<SqlFile>& demoFiles();

// Creates the database file (and its log file) from the schema, and loads the demo plant when asked.
// Refuses a file that already holds tables. Prints nothing; raises db::DatabaseError naming the file and
// statement that failed.
void createDatabase(const QString& path, bool demo);

// Runs every statement of an SQL script (statements end with ";" outside literals and comments).
class ScriptRunner {
public:
    static QStringList statements(const QString& script);
};

}  // namespace korva::dbfiles
