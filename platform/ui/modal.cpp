/*
 * Keeps the live modal drivers as a stack linked through outer_ and finds the callback that takes
 * a form's run over.
 */
#include "platform/ui/modal.h"

#include "platform/ui/form.h"

namespace ui {

namespace {
ModalDriver*& innermost() {
    static ModalDriver* d = nullptr;
    return d;
}
}  // namespace

ModalDriver::ModalDriver() : outer_(innermost()) { innermost() = this; }

// Drivers must be destroyed in reverse order of construction, or the stack would point at the
// wrong one.
ModalDriver::~ModalDriver() { innermost() = outer_; }

ModalDriver& ModalDriver::on(const QString& key, Callback cb) {
    callbacks_.insert(key, std::move(cb));
    return *this;
}

ModalDriver& ModalDriver::otherwise(Callback cb) {
    otherwise_ = std::move(cb);
    return *this;
}

ModalDriver* ModalDriver::current() { return innermost(); }

ModalDriver::Callback ModalDriver::callbackFor(Form& form) {
    for (ModalDriver* d = innermost(); d; d = d->outer_) {
        // Object name beats class name, and both beat otherwise_, before an outer driver is asked.
        Callback cb = d->callbacks_.value(form.objectName());
        if (!cb) cb = d->callbacks_.value(QString::fromLatin1(form.metaObject()->className()));
        if (!cb) cb = d->otherwise_;
        if (cb) {
            d->runs_ << form.objectName();
            return cb;
        }
    }
    return {};
}

}  // namespace ui
