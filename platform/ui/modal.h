#pragma once
// Modal results and the port every modal run goes through. In the application Form::showModal() runs
// exec(); a test installs a ModalDriver that takes the run over: a callback per form class or object name
// receives the form, drives it (fills fields, clicks) and returns the modal result.
#include <QHash>
#include <QString>
#include <functional>

namespace ui {

class Form;

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// A take-over of modal runs. Installed for a scope; nested drivers stack (the innermost answers first and
// passes on forms it has no callback for).
class ModalDriver {
public:
    using Callback = std::function<int(Form&)>;

    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Key: the form's object name or its class name (metaObject()->className()).
    ModalDriver& on(const QString& key, Callback cb);
    // Used for forms no key matches. Without one, an unexpected modal run raises.
    ModalDriver& otherwise(Callback cb);

    // The forms run, by object name, in order.
    const QStringList& runs() const { return runs_; }

    static ModalDriver* current();
    // The callback for this form, from the innermost driver that has one; empty when none.
    static Callback callbackFor(Form& form);

private:
    QHash<QString, Callback> callbacks_;
    Callback otherwise_;
    QStringList runs_;
    ModalDriver* outer_ = nullptr;
};

}  // namespace ui
