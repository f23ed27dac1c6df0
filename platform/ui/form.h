#pragma once
// The base of every window, on a QDialog: creation/show/activate/close/destroy events, key preview, modal
// result, the owned components in creation order, the active control, Enter moving to the next control,
// and modal runs through the one port (ModalDriver in tests).
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

#include "platform/ui/modal.h"

namespace db {
class Query;
}

namespace ui {

class PopupMenu;

enum class CloseAction { None, Hide, Free, Minimize };

// What Enter does when the focus is in an ordinary control.
enum class EnterKey {
    Normal,                  // nothing special
    NextControl,             // move to the next control, except in grids and memos
    NextControlExceptGrids,  // move to the next control, except in grids (memos too move on)
};

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* owner = nullptr, const QString& name = {});
    ~Form() override;

    // Events. Each runs through the guard.
    std::function<void(Form&)> onCreate, onShow, onActivate, onDeactivate, onHide, onDestroy;
    std::function<void(Form&, bool& canClose)> onCloseQuery;
    std::function<void(Form&, CloseAction& action)> onClose;
    // With keyPreview on the form sees every key before the focused control. Setting the key to 0 (or a
    // null QChar) swallows it. Keys are Qt key codes; onKeyPress gets characters ('\r' Enter, '\x1b' Esc).
    std::function<void(Form&, int& key, Qt::KeyboardModifiers shift)> onKeyDown;
    std::function<void(Form&, QChar& key)> onKeyPress;
    bool keyPreview = false;
    EnterKey enterKey = EnterKey::Normal;
    bool closeOnEscape = false;

    // Runs onCreate once; call at the end of the most derived constructor (also run by the first show).
    void finishCreate();
    // Runs onDestroy once; a form whose handler touches members of a derived class calls it from the
    // derived destructor (the base destructor runs it otherwise).
    void runDestroy();

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }

    // Non-zero on a form running modally closes it (after onCloseQuery/onClose).
    int modalResult() const { return modalResult_; }
    void setModalResult(int r);
    // Runs the form modally (exec(), or the test's ModalDriver) and returns its modal result.
    int showModal();
    bool inModalRun() const { return inExec_ || inTakeOver_; }
    // Closes through onCloseQuery/onClose; false when refused.
    bool closeForm();

    // The focused control (the component, not an inner widget).
    QWidget* activeControl() const;
    // Moves the focus, running the exit steps of the control left (posting a data-aware editor's text,
    // its exit handler). nullptr leaves the focused control without focusing another. Raises what the
    // exit steps raise; the focus then stays.
    void setActiveControl(QWidget* w);
    // Moves to the next control in tab order, as Tab does (exit handlers may refuse).
    void selectNext(bool forward = true);

    // Owned components in creation order.
    const QList<QPointer<QObject>>& components() const { return components_; }
    QList<QObject*> componentList() const;
    QObject* findComponent(const QString& name) const;
    template <class T>
    T* component(const QString& name) const {
        return qobject_cast<T*>(findComponent(name));
    }
    void registerComponent(QObject* obj);

    // Queries the form owns (closed together by the windows' FechaQuerys).
    void registerDataSet(db::Query* q);
    const QList<db::Query*>& dataSets() const { return dataSets_; }

    // The form's own pop-up menu (its shortcuts are answered anywhere in the form).
    void setPopupMenu(PopupMenu* m);
    PopupMenu* popupMenu() const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void done(int r) override;

private:
    bool tryClose(int result, bool fromCloseEvent = false);
    // Keeps the window on its screen: moved back inside when it sticks out, and (`shrink`) made no larger
    // than the screen, down to its layout's minimum.
    void fitScreen(bool shrink);
    int takeOver(const std::function<int(Form&)>& cb);

    QList<QPointer<QObject>> components_;
    QList<db::Query*> dataSets_;
    int modalResult_ = mrNone;
    bool created_ = false, destroyed_ = false;
    bool inExec_ = false, inTakeOver_ = false, closedInTakeOver_ = false;
    bool closing_ = false;
    bool fitting_ = false;
    CloseAction lastAction_ = CloseAction::Hide;
};

}  // namespace ui
