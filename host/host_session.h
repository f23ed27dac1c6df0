#pragma once
// What the host does around a module: its own session on the database, the session rows it leaves for the
// module, and loading, calling and unloading the module library.
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/connection.h"

namespace host {

struct Options {
    QString dbPath;
    QString module = "cattlebill";
    QString modulesDir;
    QString user = "FATURISTA";
    int language = 1;
    int company = 1;
    bool modal = false;
    QString screenshot;
};

// A refusal of the command line: the message and the exit code.
struct OptionError {
    int code = 0;  // 0: the options are valid
    QString message;
};
// Checks and stores the options given as text: --language 1 to 3, --company a code of 1 to 9999 (the
// companies' key holds four digits), --screenshot a file in a folder that can be written. Nothing outside
// the ranges is taken as a default.
OptionError validateOptions(Options& o, const QString& language, const QString& company);

// Opens the host's session: user, national-language settings and current company set as the host does.
db::ConnectionPtr openSession(const Options& o);
// The "*BDE*" rows a module reads in DBSync (no password: the embedded engine has none).
void writeSessionRows(db::Connection& c, const Options& o);

struct ModuleExports;

// Exit codes: 0 ok, 1 database or usage error, 2 module not loadable, 3 export missing, 4 screenshot not
// written.
class ModuleLibrary {
public:
    ~ModuleLibrary();
    // Loads lib<module>.so from the folder; false with `error` set when it cannot.
    bool load(const QString& folder, const QString& module, QString* error);
    // The address of an export, or nullptr.
    void* symbol(const char* name) const;
    void unload();

private:
    void* handle_ = nullptr;
};

// The name of a module's window export ("" for an unknown module).
QString windowExport(const QString& module);

}  // namespace host
