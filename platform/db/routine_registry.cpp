/*
 * Keeps routines under their upper-case qualified names and indexes each shorter tail of a name,
 * so lookup tries the full name first and then an unambiguous tail. The first call to instance()
 * fills the registry; RoutineCall carries one call's arguments and takes its outputs back in the
 * same vector.
 */
#include "platform/db/routine_registry.h"

#include <mutex>

#include "platform/db/connection.h"

namespace db {

QString RoutineCall::text(int i) const { return isNull(i) ? QString() : arg(i).toString(); }
double RoutineCall::number(int i) const { return isNull(i) ? 0.0 : arg(i).toDouble(); }

void RoutineCall::setOut(int i, const QVariant& v) {
    // Writing index 2 with one argument present grows the list to three; the skipped index 1 reads
    // as null.
    if (i >= args_.size()) args_.resize(i + 1);
    args_[i] = v;
}

RoutineRegistry& RoutineRegistry::instance() {
    static RoutineRegistry registry;
    static std::once_flag once;
    // The installer must use the reference it is given: calling instance() from inside it would
    // deadlock on this flag.
    std::call_once(once, [] { installStandardRoutines(registry); });
    return registry;
}

void RoutineRegistry::add(Routine r) {
    r.name = r.name.toUpper();
    for (QString& p : r.params) p = p.toUpper();
    const QStringList parts = r.name.split('.');
    // Every tail of the qualified name finds it: "PKG.FN" and "FN" for "SCHEMA.PKG.FN".
    for (int i = 1; i < parts.size(); ++i) {
        const QString tail = parts.mid(i).join('.');
        QStringList& owners = bySuffix_[tail];
        // Adding the same routine again must not make its tail look ambiguous.
        if (!owners.contains(r.name)) owners << r.name;
    }
    // "SCHEMA.FN" for a packaged routine is not valid Oracle and is not registered.
    const QString key = r.name;
    byName_[key] = std::move(r);
}

const Routine* RoutineRegistry::find(const QString& name) const {
    const QString up = name.trimmed().toUpper();
    auto it = byName_.find(up);
    if (it != byName_.end()) return &it->second;
    auto s = bySuffix_.constFind(up);
    if (s != bySuffix_.constEnd() && s->size() == 1) return &byName_.find(s->first())->second;
    return nullptr;
}

QList<const Routine*> RoutineRegistry::all() const {
    QList<const Routine*> out;
    for (const auto& [name, routine] : byName_) out << &routine;
    return out;
}

QString RoutineRegistry::sqlName(const Routine& r) {
    QString n = r.name;
    n.replace('.', "__");
    return n;
}

}  // namespace db
