#include "platform/ui/form.h"

#include <QLayout>
#include <QScreen>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QHash>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/ui/component.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"

namespace ui {

namespace {

Form* formOf(QWidget* w) { return w ? qobject_cast<Form*>(w->window()) : nullptr; }

// Watches the whole application: keys of widgets inside forms (shortcuts, key preview, Enter) and focus
// moves (enter and exit handlers; an exit that raises keeps the focus).
class Dispatcher : public QObject {
public:
    static Dispatcher& instance() {
        static Dispatcher* d = new Dispatcher(qApp);
        return *d;
    }

    // Moves the focus from -> to (to may be null: leave without focusing another). With `raise` the exit
    // steps' exception propagates; else it goes through the guard. False when the exit refused.
    bool move(QWidget* from, QWidget* to, bool raise) {
        Control* co = Control::of(from);
        Control* cn = Control::of(to);
        if (co && co != cn) {
            // A move that does not raise is the user's Enter moving on, as Tab does: a refused text says why
            // again.
            if (!raise) co->inputChanged();
            if (raise) {
                Busy busy(this);
                co->doExit();
            } else if (std::exception_ptr refused = quietly([co] { co->doExit(); })) {
                report(co->widget(), refused);
                return false;
            }
            left(co);
        }
        {
            Busy busy(this);
            if (to) to->setFocus(Qt::OtherFocusReason);
            else if (from) from->clearFocus();
        }
        if (cn && cn != co) enter(cn);
        return true;
    }

    // A window hidden by the program ends its field's entry: shown again, its first focus enters anew.
    void hidden(Form* f) {
        if (entered_.contains(f)) entered_[f] = nullptr;
    }

    // A modal window run from inside a focus move (an exit handler's lookup, a message) handles its own
    // keys and focus moves as any window does: the move's busy state is set aside until it ends.
    int setBusyAside() { return std::exchange(busy_, 0); }
    void restoreBusy(int busy) { busy_ = busy; }

private:
    struct Busy {
        explicit Busy(Dispatcher* d) : d(d) { ++d->busy_; }
        ~Busy() { --d->busy_; }
        Dispatcher* d;
    };

    explicit Dispatcher(QObject* parent) : QObject(parent) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &Dispatcher::focusChanged);
    }

    void enter(Control* c) {
        if (Form* f = formOf(c->widget())) remember(f, c->widget());
        c->focusEntered();
        if (std::exception_ptr e = quietly([c] { c->doEnter(); })) report(c->widget(), e);
    }

    // Runs a focus step with the dispatcher busy (the focus moves it makes are not steps of their own) and
    // returns what it raised. The error is shown by `report` once the step is over and the dispatcher is no
    // longer busy, so that the message box answers its keys and buttons.
    std::exception_ptr quietly(const std::function<void()>& step) {
        Busy busy(this);
        try {
            step();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
    static void report(QObject* sender, std::exception_ptr e) {
        guard(sender, [&] { std::rethrow_exception(e); });
    }

    void focusChanged(QWidget* old, QWidget* now) {
        if (busy_ || !now) return;
        if (!old || old->window() != now->window() || !formOf(old)) {
            arrive(now);
            return;
        }
        Control* co = Control::of(old);
        Control* cn = Control::of(now);
        if (co == cn) return;
        if (co) {
            // The user's own attempt to leave (Tab, a click, a mnemonic) is answered every time: a text
            // refused before says why again. A move the program makes (the field taking the focus back, a
            // window coming back to the front after a message) repeats nothing, so that no message box can
            // bring about another.
            if (lastFocusIn_ == now && userMove(lastReason_)) co->inputChanged();
            if (std::exception_ptr refused = quietly([co] { co->doExit(); })) {
                // The focus goes back to the refused field first; only then is the refusal shown, from
                // a window whose focus is settled.
                {
                    Busy busy(this);
                    if (old->isVisible() && old->isEnabled()) old->setFocus(Qt::OtherFocusReason);
                }
                report(co->widget(), refused);
                return;
            }
            left(co);
        }
        if (cn) enter(cn);
    }

    // Focus coming into a window from no widget or from another window: the window's first focus enters
    // its control like any other move; coming back to a window whose control already holds the focus
    // (switching windows) enters nothing, as nothing left it.
    void arrive(QWidget* now) {
        Form* f = formOf(now);
        Control* cn = Control::of(now);
        if (!f || !cn) return;
        if (entered_.value(f) == cn->widget()) return;
        enter(cn);
    }

    void left(Control* c) {
        c->focusLeft();
        if (Form* f = formOf(c->widget()); f && entered_.value(f) == c->widget()) entered_[f] = nullptr;
    }

    void remember(Form* f, QWidget* w) {
        if (!entered_.contains(f)) connect(f, &QObject::destroyed, this, [this, f] { entered_.remove(f); });
        entered_[f] = w;
    }

    // Per window, the control whose entry ran last and that has not been left since.
    QHash<const Form*, QPointer<QWidget>> entered_;

    static QChar keyChar(const QKeyEvent* e) {
        switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: return QChar('\r');
            case Qt::Key_Escape: return QChar(0x1b);
            case Qt::Key_Backspace: return QChar('\b');
            default: break;
        }
        const QString t = e->text();
        return t.isEmpty() || !t[0].isPrint() ? QChar() : t[0];
    }

    bool shortCut(Form* form, QWidget* w, QKeyCombination k) {
        for (QWidget* p = w; p; p = p->parentWidget()) {
            if (PopupMenu* m = ui::popupMenu(p))
                if (m->isShortCut(k)) return true;
            if (p == form) break;
        }
        return false;
    }

    // True when the key was consumed.
    bool key(Form* form, QWidget* w, QKeyEvent* e) {
        const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const int qtKey = e->key();
        if (qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta)
            return false;
        const Qt::Key normalized = qtKey == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(qtKey);
        if (shortCut(form, w, QKeyCombination(mods, normalized))) return true;

        Control* c = Control::of(w);
        int k = qtKey;
        if (form->keyPreview && form->onKeyDown) {
            guard(form, [&] { form->onKeyDown(*form, k, mods); });
            if (k == 0) return true;
        }
        if (c && c->onKeyDown) {
            guard(c->widget(), [&] { c->onKeyDown(c->widget(), k, mods); });
            if (k == 0) return true;
        }
        QChar ch = keyChar(e);
        if (!ch.isNull()) {
            if (form->keyPreview && form->onKeyPress) {
                guard(form, [&] { form->onKeyPress(*form, ch); });
                if (ch.isNull()) return true;
            }
            if (c && c->onKeyPress) {
                const QChar before = ch;
                guard(c->widget(), [&] { c->onKeyPress(c->widget(), ch); });
                if (ch.isNull()) return true;
                if (ch != before) {
                    // A handler that changed the character (upper case, a digit filter) types the new one.
                    QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), QString(ch));
                    Busy busy(this);
                    QApplication::sendEvent(w, &replaced);
                    return true;
                }
            }
        }
        if ((qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) && form->enterKey != EnterKey::Normal &&
            !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
            const Control::Kind kind = c ? c->kind() : Control::Kind::Input;
            const bool grid = kind == Control::Kind::DataGrid || kind == Control::Kind::GridSuite ||
                              qobject_cast<QAbstractItemView*>(w);
            const bool memo = kind == Control::Kind::Memo || qobject_cast<QPlainTextEdit*>(w) ||
                              qobject_cast<QTextEdit*>(w);
            if (kind == Control::Kind::DataGrid) {
                guard(c->widget(), [c] { c->enterInGrid(); });
                return false;
            }
            if (grid || (memo && form->enterKey == EnterKey::NextControl)) return false;
            form->selectNext(true);
            return true;
        }
        if (qtKey == Qt::Key_Escape && mods == Qt::NoModifier && form->closeOnEscape) {
            guard(form, [form] { form->closeForm(); });
            return true;
        }
        return false;
    }

    static bool userMove(Qt::FocusReason r) {
        return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
               r == Qt::ShortcutFocusReason;
    }

    bool eventFilter(QObject* obj, QEvent* ev) override {
        // Why the focus came to a widget, read by the focus change that follows the event.
        if (ev->type() == QEvent::FocusIn) {
            if (auto* w = qobject_cast<QWidget*>(obj)) {
                lastFocusIn_ = w;
                lastReason_ = static_cast<QFocusEvent*>(ev)->reason();
            }
            return false;
        }
        if (ev->type() != QEvent::KeyPress || busy_) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        Form* form = formOf(w);
        if (!form) return false;
        // A key travels up the parents when not accepted: handle it once, at the focused widget.
        QWidget* focus = QApplication::focusWidget();
        if (focus ? w != focus : w != form) return false;
        return key(form, w, static_cast<QKeyEvent*>(ev));
    }

    int busy_ = 0;
    QPointer<QWidget> lastFocusIn_;
    Qt::FocusReason lastReason_ = Qt::OtherFocusReason;
};

}  // namespace

Form::Form(QWidget* owner, const QString& name) : QDialog(owner) {
    Dispatcher::instance();
    if (!name.isEmpty()) setObjectName(name);
    setProperty("korvaClassName", QString::fromLatin1(metaObject()->className()));
}

Form::~Form() { runDestroy(); }

void Form::finishCreate() {
    if (created_) return;
    created_ = true;
    if (onCreate) guard(this, [this] { onCreate(*this); });
    // A window made unsized (Qt's first 640 x 480) narrower or lower than its layout needs would be shown
    // with its captions cut until it grows: it takes now the size its first show would give it (its layout's
    // size, within two thirds of the screen, never below the layout's minimum), the minimum left unset.
    if (isWindow() && layout() && !testAttribute(Qt::WA_Resized)) {
        const QSize minimo = layout()->totalMinimumSize();
        if (width() < minimo.width() || height() < minimo.height()) {
            QSize tamanho = sizeHint();
            if (screen()) tamanho = tamanho.boundedTo(screen()->availableGeometry().size() * 2 / 3);
            resize(tamanho.expandedTo(minimo));
        }
    }
}

void Form::runDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (onDestroy) guard(this, [this] { onDestroy(*this); });
}

void Form::registerComponent(QObject* obj) {
    if (!components_.contains(obj)) components_.append(obj);
}

QList<QObject*> Form::componentList() const {
    QList<QObject*> out;
    for (const auto& p : components_)
        if (p) out << p.data();
    return out;
}

QObject* Form::findComponent(const QString& name) const {
    for (const auto& p : components_)
        if (p && p->objectName().compare(name, Qt::CaseInsensitive) == 0) return p.data();
    return nullptr;
}

void Form::registerDataSet(db::Query* q) {
    if (!dataSets_.contains(q)) dataSets_.append(q);
}

void Form::setPopupMenu(PopupMenu* m) { ui::setPopupMenu(this, m); }

PopupMenu* Form::popupMenu() const { return ui::popupMenu(this); }

QWidget* Form::activeControl() const {
    QWidget* f = focusWidget();
    if (!f) return nullptr;
    if (Control* c = Control::of(f)) return c->widget();
    return f;
}

void Form::setActiveControl(QWidget* w) {
    QWidget* from = focusWidget();
    if (w && Control::of(from) && Control::of(from) == Control::of(w)) return;
    Dispatcher::instance().move(from, w, true);
}

void Form::selectNext(bool forward) {
    QWidget* from = focusWidget();
    QWidget* start = from ? from : this;
    QWidget* w = start;
    Control* current = Control::of(from);
    for (int guardCount = 0; guardCount < 10000; ++guardCount) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) return;
        if (w->window() != this || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this))
            continue;
        if (current && Control::of(w) == current) continue;
        Dispatcher::instance().move(from, w, false);
        return;
    }
}

void Form::setModalResult(int r) {
    modalResult_ = r;
    if (r != mrNone && inModalRun()) tryClose(r);
}

bool Form::closeForm() {
    return tryClose(inModalRun() ? mrCancel : modalResult_);
}

bool Form::tryClose(int result, bool fromCloseEvent) {
    if (closing_) return false;
    struct Flag {
        bool& f;
        explicit Flag(bool& f) : f(f) { f = true; }
        ~Flag() { f = false; }
    } flag(closing_);
    bool canClose = true;
    if (onCloseQuery) onCloseQuery(*this, canClose);
    if (!canClose) {
        modalResult_ = mrNone;
        return false;
    }
    CloseAction action = CloseAction::Hide;
    if (onClose) onClose(*this, action);
    if (action == CloseAction::None) {
        modalResult_ = mrNone;
        return false;
    }
    lastAction_ = action;
    modalResult_ = result;
    if (inExec_) {
        QDialog::done(result);
    } else if (inTakeOver_) {
        closedInTakeOver_ = true;
        hide();
    } else if (action == CloseAction::Minimize) {
        showMinimized();
    } else {
        // A window on its own is closed, not only hidden: the application counts it closed, so that closing
        // the last one ends the program. Inside its close event the accepted event does the closing.
        if (!fromCloseEvent) {
            if (isWindow() && isVisible()) close();
            else hide();
        }
        if (action == CloseAction::Free) deleteLater();
    }
    return true;
}

void Form::done(int r) {
    if (closing_) {
        QDialog::done(r);
        return;
    }
    guard(this, [&] { tryClose(r == QDialog::Rejected ? mrCancel : r); });
}

void Form::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    bool closed = false;
    const bool modal = inModalRun();
    guard(this, [&] { closed = tryClose(modal ? mrCancel : modalResult_, true); });
    // A modal run was ended by tryClose itself; a window on its own closes by the accepted event.
    if (closed && !modal && lastAction_ != CloseAction::Minimize) e->accept();
    else e->ignore();
}

void Form::keyPressEvent(QKeyEvent* e) {
    // Esc closes only where the form asks for it (handled by the dispatcher); Enter clicks no default button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    finishCreate();
    if (!e->spontaneous() && onShow) guard(this, [this] { onShow(*this); });
    // What the window shows is settled by its show handler: only then does it get its size on screen.
    if (!e->spontaneous() && isWindow()) fitScreen(true);
}

void Form::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // A window that grows while shown (a panel shown by its handlers) stays on the screen.
    if (isVisible() && isWindow()) fitScreen(false);
}

void Form::fitScreen(bool shrink) {
    if (fitting_ || !screen()) return;
    fitting_ = true;
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{fitting_};
    const QRect area = screen()->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    if (shrink) {
        // Panels hidden by the show handler no longer count in the layout's minimum.
        if (layout()) {
            layout()->invalidate();
            layout()->activate();
        }
        const QSize fits = size().boundedTo(area.size() - frame).expandedTo(minimumSize());
        if (fits != size()) resize(fits);
    }
    const QRect f = frameGeometry();
    const int x = qBound(area.left(), f.x(), qMax(area.left(), area.right() + 1 - f.width()));
    const int y = qBound(area.top(), f.y(), qMax(area.top(), area.bottom() + 1 - f.height()));
    if (x != f.x() || y != f.y()) move(x, y);
}

void Form::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (!e->spontaneous()) Dispatcher::instance().hidden(this);
    if (!e->spontaneous() && onHide) guard(this, [this] { onHide(*this); });
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && onActivate) guard(this, [this] { onActivate(*this); });
    if (e->type() == QEvent::WindowDeactivate && onDeactivate) guard(this, [this] { onDeactivate(*this); });
    return QDialog::event(e);
}

int Form::showModal() {
    finishCreate();
    if (isVisible() && !inModalRun()) throw std::runtime_error("Cannot make a visible window modal");
    modalResult_ = mrNone;
    lastAction_ = CloseAction::Hide;
    // A window made without an owner leaves the window manager nothing to hand the keyboard back to when it
    // closes: the window that had it takes it back, its last focused control with it.
    const QPointer<QWidget> antes = QApplication::activeWindow();
    int result;
    if (ModalDriver::current()) {
        const ModalDriver::Callback cb = ModalDriver::callbackFor(*this);
        if (!cb)
            throw std::runtime_error(
                QString("unexpected modal window %1 (%2)").arg(objectName(), metaObject()->className()).toStdString());
        result = takeOver(cb);
    } else {
        inExec_ = true;
        struct Reset {
            bool& f;
            int busy;
            ~Reset() {
                f = false;
                Dispatcher::instance().restoreBusy(busy);
            }
        } reset{inExec_, Dispatcher::instance().setBusyAside()};
        QDialog::exec();
        result = modalResult_;
    }
    if (antes && antes != this && antes->isVisible()) antes->activateWindow();
    if (lastAction_ == CloseAction::Free) deleteLater();
    return result;
}

int Form::takeOver(const std::function<int(Form&)>& cb) {
    inTakeOver_ = true;
    closedInTakeOver_ = false;
    struct Reset {
        Form* f;
        ~Reset() {
            f->inTakeOver_ = false;
            if (f->isVisible()) f->hide();
        }
    } reset{this};
    setVisible(true);
    QApplication::setActiveWindow(this);
    for (int round = 0; round < 50; ++round) {
        const int answer = cb(*this);
        if (closedInTakeOver_) return modalResult_;
        const int r = answer != mrNone ? answer : modalResult_;
        if (r == mrNone) throw std::runtime_error(QString("modal window %1 was left without a result").arg(objectName()).toStdString());
        bool closed = false;
        guard(this, [&] { closed = tryClose(r); });
        if (closed) return modalResult_;
    }
    throw std::runtime_error(QString("modal window %1 refused to close").arg(objectName()).toStdString());
}

}  // namespace ui
