/*
 * Sends what an event handler throws down one path. guard() swallows Abort and passes the rest to
 * handleException(), which calls the installed handler. The message box of defaultHandler() steps
 * in when no handler is set or the installed one fails.
 */
#include "platform/ui/guard.h"

#include <QDebug>
#include <QObject>
#include <stdexcept>

#include "platform/ui/prompter.h"

namespace ui {

namespace {
ExceptionHandler& installed() {
    static ExceptionHandler h;
    return h;
}

void defaultHandler(const std::exception& e) {
    try {
        prompter().message(MessageKind::Error, QString(), exceptionText(e), Buttons::Ok);
    } catch (const std::exception& inner) {
        // Nowhere left to show it: keep a trace instead of letting it reach Qt.
        qCritical().noquote() << "unhandled error:" << exceptionText(e) << "/" << exceptionText(inner);
    }
}
}  // namespace

void silentAbort() { throw Abort(); }

void setExceptionHandler(ExceptionHandler handler) { installed() = std::move(handler); }

const ExceptionHandler& exceptionHandler() { return installed(); }

QString exceptionText(const std::exception& e) { return QString::fromUtf8(e.what()); }

void handleException(QObject* sender, const std::exception& e) noexcept {
    // guard() has already dealt with aborts; this test serves code that calls handleException()
    // directly.
    if (dynamic_cast<const Abort*>(&e)) return;
    const ExceptionHandler handler = installed();  // a copy: the handler may replace itself
    if (!handler) {
        defaultHandler(e);
        return;
    }
    // An Abort from the handler ends the matter quietly. After any other failure the user still
    // sees the original e.
    try {
        handler(sender, e);
    } catch (const Abort&) {
    } catch (const std::exception& failure) {
        qWarning().noquote() << "exception handler failed:" << exceptionText(failure);
        defaultHandler(e);
    } catch (...) {
        defaultHandler(e);
    }
}

bool guard(QObject* sender, const std::function<void()>& handler) noexcept {
    if (!handler) return true;
    try {
        handler();
        return true;
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        handleException(sender, e);
    } catch (...) {
        handleException(sender, std::runtime_error("Unknown error"));
    }
    return false;
}

}  // namespace ui
