/*
 * Prepares what a module needs before it runs: options checked from their text, a database session
 * with user and company set, the parameter rows and the loaded library. validateOptions stores the
 * numbers that openSession and writeSessionRows use, so it comes first. ModuleLibrary holds one
 * dlopen handle, which symbol looks names up in and unload gives back.
 */
#include "host/host_session.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace host {

namespace {

// A whole number in [low, high] written in plain digits (a sign only for negatives, which are refused).
bool wholeNumber(const QString& text, qint64 low, qint64 high, int* out) {
    // Eighteen digits always fit a qint64, so toLongLong cannot overflow before the range test.
    // Leading zeros pass: "0002" gives 2.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(text.trimmed()).hasMatch()) return false;
    const qint64 v = text.trimmed().toLongLong();
    if (v < low || v > high) return false;
    *out = int(v);
    return true;
}

}  // namespace

OptionError validateOptions(Options& o, const QString& language, const QString& company) {
    if (!wholeNumber(language, 1, 3, &o.language))
        return {1, QString("--language %1 is not accepted: give 1 (Portuguese), 2 (Spanish) or 3 (English)").arg(language)};
    if (!wholeNumber(company, 1, 9999, &o.company))
        return {1, QString("--company %1 is not accepted: give a company code from 1 to 9999").arg(company)};
    if (!o.screenshot.isEmpty()) {
        const QFileInfo target(o.screenshot);
        const QFileInfo folder(target.absolutePath());
        if (!folder.isDir() || !folder.isWritable() || (target.exists() && !target.isWritable()))
            return {4, QString("the screenshot cannot be written to %1").arg(target.absoluteFilePath())};
    }
    return {};
}

db::ConnectionPtr openSession(const Options& o) {
    auto c = db::Connection::open(o.dbPath, false);
    const QString user = o.user.toUpper();
    const QVariant id = c->scalar("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = :U", {{"U", user}});
    // The name was put in upper case before the lookup, so "faturista" finds FATURISTA. A null id
    // means no such user, and no session is returned.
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
    // N_VALUE numbers the rows 1 to 4 in the order of the array above.
    int order = 1;
    for (const auto& [name, value] : rows) {
        c.execute("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :O)",
                  {{"N", QString("*BDE*") + name}, {"C", value}, {"O", order++}});
    }
}

ModuleLibrary::~ModuleLibrary() { unload(); }

bool ModuleLibrary::load(const QString& folder, const QString& module, QString* error) {
    const QString file = QDir(folder).filePath("lib" + module + ".so");
    // RTLD_NOW resolves the module's symbols here, so a missing one fails the load and not a later
    // call.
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
    // Clearing the handle makes a second call harmless, such as the destructor's after an explicit
    // unload. Addresses got from symbol must not be used afterwards.
    handle_ = nullptr;
}

QString windowExport(const QString& module) {
    if (module == "cattlebill") return "Ex_F_Faturamento";
    if (module == "supplyrecv") return "Ex_F_NotasEntrada";
    if (module == "salesnotes") return "Ex_F_NotasFiscais";
    return {};
}

}  // namespace host
