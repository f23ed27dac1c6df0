#pragma once
// Event handlers of forms and components never let an exception reach Qt. Every handler runs through
// one guard: a silent abort (`ui::Abort`) ends it quietly; any other exception goes to the application's
// exception handler (the module sets it to its error window; by default a critical message box).
#include <QString>
#include <exception>
#include <functional>

class QObject;

namespace ui {

// The silent abort: ends the current handler without a message.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] void silentAbort();

// sender: the component whose handler raised (may be null); e: the exception.
using ExceptionHandler = std::function<void(QObject* sender, const std::exception& e)>;

// An empty handler restores the default (a critical message box through the prompter).
void setExceptionHandler(ExceptionHandler handler);
const ExceptionHandler& exceptionHandler();

// Hands an exception to the application's handler. A handler that itself fails falls back to the
// default message box with the error it was handling, so that error is never lost; nothing leaves.
void handleException(QObject* sender, const std::exception& e) noexcept;

// Runs one handler under the guard. Returns true when it ended normally, false after an abort or error.
bool guard(QObject* sender, const std::function<void()>& handler) noexcept;

// The exception's message as text (UTF-8 of what()).
QString exceptionText(const std::exception& e);

}  // namespace ui
