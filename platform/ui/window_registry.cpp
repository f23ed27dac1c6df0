/*
 * Keeps one process-wide table of window factories, keyed by upper-cased form name, which
 * registerWindow fills and createWindow reads.
 */
#include "platform/ui/window_registry.h"

#include <QHash>

namespace ui {

namespace {
QHash<QString, std::function<Form*()>>& registry() {
    // Built on first use, so registrations made during static initialisation already find it.
    static QHash<QString, std::function<Form*()>> r;
    return r;
}
}  // namespace

void registerWindow(const QString& formName, std::function<Form*()> factory) {
    registry().insert(formName.toUpper(), std::move(factory));
}

Form* createWindow(const QString& formName) {
    const auto it = registry().constFind(formName.trimmed().toUpper());
    return it == registry().constEnd() ? nullptr : (*it)();
}

QStringList registeredWindows() { return registry().keys(); }

}  // namespace ui
