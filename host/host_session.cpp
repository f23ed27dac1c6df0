#include "host/host_session.h"

#include <dlfcn.h>

#include <QDir>

namespace host {

db::ConnectionPtr openSession(const Options& o) {
    auto c = db::Connection::open(o.dbPath, false);
    const QString user = o.user.toUpper();
    const QVariant id = c->scalar("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = :U", {{"U", user}});
    if (id.isNull()) throw db::DatabaseError(1017, "ORA-01017: invalid username/password; logon denied");
    c->setSessionValue("USER", user);
    c->setSessionValue("USER_ID", id);
    c->execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    c->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;", {{"empresa", o.company}});
    return c;
}

void writeSessionRows(db::Connection& c, const Options& o) {
    const std::pair<const char*, QString> rows[] = {
        {"SERVER NAME", o.dbPath},
        {"USER NAME", o.user.toUpper()},
        {"LANGUAGE", QString::number(o.language)},
        {"DEFAULT COMPANY", QString::number(o.company)},
    };
    int order = 1;
    for (const auto& [name, value] : rows) {
        c.execute("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :O)",
                  {{"N", QString("*BDE*") + name}, {"C", value}, {"O", order++}});
    }
}

ModuleLibrary::~ModuleLibrary() { unload(); }

bool ModuleLibrary::load(const QString& folder, const QString& module, QString* error) {
    const QString file = QDir(folder).filePath("lib" + module + ".so");
    handle_ = dlopen(file.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        if (error) *error = QString::fromUtf8(dlerror());
        return false;
    }
    return true;
}

void* ModuleLibrary::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

void ModuleLibrary::unload() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

QString windowExport(const QString& module) {
    if (module == "cattlebill") return "Ex_F_Faturamento";
    if (module == "supplyrecv") return "Ex_F_NotasEntrada";
    if (module == "salesnotes") return "Ex_F_NotasFiscais";
    return {};
}

}  // namespace host
