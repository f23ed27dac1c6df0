#pragma once
// What every component of a window carries: its own name (objectName, as the windows name it) and the
// class name windows test it by, exactly ("TSpeedButton", "TMenuItem", "TDBGrid"). Input controls also carry enter and exit handlers; an exit handler that raises keeps the
// focus in the control.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class QWidget;

namespace ui {

class Form;

// Names a component and records its class-library class name; registers it with the form that owns it
// (the first ui::Form among its parents), in creation order.
void initComponent(QObject* obj, const QString& name, const char* className);

// The class-library class name ("TSpeedButton"); for objects that were not named through initComponent,
// the Qt class name.
QString className(const QObject* obj);

// The form a component belongs to.
Form* ownerForm(const QObject* obj);

// The caption of a component: button and label text, group box title, menu item text, tab caption of a
// page, window title of a form. "&" accelerators are kept.
QString caption(const QObject* obj);
void setCaption(QObject* obj, const QString& text);

// Tag, as windows keep small integers on components.
int tag(const QObject* obj);
void setTag(QObject* obj, int tag);

// Input controls: enter/exit handlers and, for data-aware ones, posting the typed text to the field.
class Control {
public:
    virtual ~Control() = default;

    // Sender is the control. Run through the guard when focus moves; callable directly by other handlers.
    std::function<void(QObject* sender)> onEnter;
    std::function<void(QObject* sender)> onExit;

    // The widget this control is.
    virtual QWidget* widget() = 0;
    // Writes a pending edit to the data field (data-aware controls); may raise (field validation).
    virtual void updateRecord() {}
    // Called when focus enters/leaves, before the handlers (display format removed/applied).
    virtual void focusEntered() {}
    virtual void focusLeft() {}

    // How Enter behaves in the control when the form moves on with Enter.
    enum class Kind { Input, Memo, DataGrid, GridSuite };
    virtual Kind kind() const { return Kind::Input; }
    // Data grids: Enter selects the next column, wrapping from the last to the first.
    virtual void enterInGrid() {}

    // Key handlers of the control, after the form's (key set to 0 / null swallows it).
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> onKeyDown;
    std::function<void(QObject* sender, QChar& key)> onKeyPress;

    // Runs the exit steps as leaving the control does: post the pending edit, then the exit handler.
    // Raises what they raise.
    void doExit();
    void doEnter();

    // The control a widget belongs to (the widget itself or the nearest parent that is a Control).
    static Control* of(QWidget* w);

    // Refuses a typed text that does not convert to the control's value: the first time with "Valor
    // inválido em <caption>: <text>", then silently while the text stays as it was, so that no path that
    // posts the text again by itself (a grid, the window coming back to the front after the message)
    // repeats the message; what the user does clears this first, so that it says why again: a button or
    // menu item pressed (FieldLink::flushPendingIn), Tab, Enter or a click leaving the field (the focus
    // dispatcher). The caller keeps the text, and leaving the control is refused, so the focus stays for
    // correction.
    [[noreturn]] void refuseInput(const QString& typed);
    // The user changed the text: a new refusal shows its message again.
    void inputChanged() { refused_.reset(); }
    // The caption the user reads beside the control (its label), for messages about it.
    QString inputCaption();

protected:
    // A name for the control when no label names it (the field's display label).
    virtual QString fallbackCaption() const { return {}; }

private:
    std::optional<QString> refused_;
};

// A value the user typed that does not convert ("Valor inválido em Frete: abc").
class InvalidInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ui
