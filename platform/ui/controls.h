#pragma once
// The components windows are made of, created in code with their own names (member + objectName) and the
// class names the windows test ("TEdit", "TSpeedButton"). Click and change handlers run through the guard.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QTime>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVariant>
#include <functional>

#include "platform/ui/component.h"

namespace ui {

using NotifyEvent = std::function<void(QObject* sender)>;

// Flat tool-bar button. Takes no focus (clicking it leaves the focused field alone, as the class
// library's speed buttons did).
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget* parent, const QString& name, const QString& caption = {}, const QString& hint = {});
    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    QString hint() const { return toolTip(); }
    void setHint(const QString& h) { setToolTip(h); }
    void setGlyph(const QIcon& icon, bool above = true);
    bool flat() const { return autoRaise(); }
    void setFlat(bool f) { setAutoRaise(f); }

    NotifyEvent onClick;
    // Runs the handler (through the guard) as a user click does.
    void click();
};

class Button : public QPushButton, public Control {
    Q_OBJECT
public:
    Button(QWidget* parent, const QString& name, const QString& caption = {});
    QWidget* widget() override { return this; }
    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    NotifyEvent onClick;
    // A non-zero modal result closes the owning modal form after the click.
    int modalResult = 0;
    void click();
};

class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& name, const QString& caption = {});
    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    void setFontStyle(const QColor& color, bool bold = false, int pointSize = 0);
    NotifyEvent onClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

enum class CharCase { Normal, Upper, Lower };

class Edit : public QLineEdit, public Control {
    Q_OBJECT
public:
    Edit(QWidget* parent, const QString& name, const char* className = "TEdit");
    QWidget* widget() override { return this; }
    // 0: no limit.
    int maxLength() const { return QLineEdit::maxLength() == 32767 ? 0 : QLineEdit::maxLength(); }
    void setMaxLength(int n) { QLineEdit::setMaxLength(n <= 0 ? 32767 : n); }
    CharCase charCase() const { return charCase_; }
    void setCharCase(CharCase c);
    QColor color() const;
    void setColor(const QColor& c);
    // Called on every change of the text, typed or set.
    NotifyEvent onChange;

protected:
    void applyCase();
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // Where typing starts in a masked field: its first position still blank (else its first typed one).
    int firstFreePosition() const;
    CharCase charCase_ = CharCase::Normal;
    bool changing_ = false;
    bool clickedIn_ = false;
};

// Masked edit: masks written as the windows hold them ("!99/99/9999;1;_", "aaa 9a99;0;_"): '0' required digit,
// '9' optional digit, 'L'/'l' letter, 'A'/'a' letter or digit, 'C'/'c' any character, '>' '<' case,
// '\' literal; the second part 1 keeps literals in text(), 0 strips them; the third is the blank.
class MaskEdit : public Edit {
    Q_OBJECT
public:
    MaskEdit(QWidget* parent, const QString& name, const QString& editMask = {});
    QString editMask() const { return mask_; }
    void setEditMask(const QString& mask);
    // The text as stored: with or without literals as the mask says; blanks trimmed.
    QString value() const;

    static QString toQtMask(const QString& mask, bool* saveLiterals = nullptr);

private:
    QString mask_;
    bool saveLiterals_ = true;
};

// Numeric edit (numeric, currency and calculator edits): a float value shown with the display format
// (Brazilian separators) when not focused and plainly while typing.
class NumericEdit : public Edit {
    Q_OBJECT
public:
    NumericEdit(QWidget* parent, const QString& name, const char* className = "TCurrencyEdit");
    double value() const { return value_; }
    void setValue(double v);
    QString displayFormat() const { return format_; }
    void setDisplayFormat(const QString& f);
    int decimalPlaces = 2;
    QString displayText() const;

    void focusEntered() override;
    void focusLeft() override;
    void updateRecord() override;

private:
    void show();
    double value_ = 0;
    QString format_ = ",0.00;-,0.00";
};

class Memo : public QPlainTextEdit, public Control {
    Q_OBJECT
public:
    Memo(QWidget* parent, const QString& name, const char* className = "TMemo");
    QWidget* widget() override { return this; }
    Kind kind() const override { return Kind::Memo; }
    // The lines as the memo shows them: with a wrap width (characters, 0: none) every typed line longer than
    // it is word-wrapped, breaking at the last blank that fits or, in a word longer than the width, at it.
    QStringList lines() const;
    void setLines(const QStringList& lines);
    int wrapColumns = 0;
    QString text() const { return toPlainText(); }
    void setText(const QString& t) { setPlainText(t); }
    void addLine(const QString& line) { appendPlainText(line); }
    // The limit in force: the one set (0: none), or the bound column's size when that is smaller.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);
    // Tab and Enter typed into the text (WantTabs/WantReturns).
    void setWantTabs(bool on) { setTabChangesFocus(!on); }
    NotifyEvent onChange;

protected:
    // The size of the column a data-aware memo writes (0: unknown).
    void setColumnLimit(int n);

private:
    void applyLimit();
    int maxLength_ = 0, requested_ = 0, column_ = 0;
    bool limitTold_ = false;
};

class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, const QString& name, const QString& caption = {}, const char* className = "TCheckBox");
    QWidget* widget() override { return this; }
    QString caption() const { return text(); }
    NotifyEvent onClick;
};

class RadioGroup : public QGroupBox, public Control {
    Q_OBJECT
public:
    RadioGroup(QWidget* parent, const QString& name, const QString& caption = {}, const char* className = "TRadioGroup");
    QWidget* widget() override { return this; }
    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    int itemIndex() const { return index_; }
    void setItemIndex(int i);
    int columns() const { return columns_; }
    void setColumns(int n);
    void setItemEnabled(int i, bool enabled);
    QAbstractButton* button(int i) const;
    NotifyEvent onClick;

protected:
    virtual void userChose(int index);
    void rebuild();
    QStringList items_;
    int index_ = -1;
    int columns_ = 1;
    QButtonGroup group_;
    bool setting_ = false;
};

class ComboBox : public QComboBox, public Control {
    Q_OBJECT
public:
    enum class Style { DropDown, DropDownList };
    ComboBox(QWidget* parent, const QString& name, Style style = Style::DropDownList, const char* className = "TComboBox");
    QWidget* widget() override { return this; }
    QStringList items() const;
    void setItems(const QStringList& items);
    // Items with an object (Items.Objects).
    void addItem(const QString& text, const QVariant& object = {}) { QComboBox::addItem(text, object); }
    QVariant itemObject(int i) const { return itemData(i); }
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int i) { setCurrentIndex(i); }
    QString text() const { return currentText(); }
    void setText(const QString& t);
    NotifyEvent onChange, onCloseUp;

protected:
    void hidePopup() override;

private:
    void fechaLista();
    QMetaObject::Connection fechamento_;
};

// Date edit: empty when the date is invalid or its day number is <= 0 (day 0 is 30/12/1899, "no date").
class DateEdit : public MaskEdit {
    Q_OBJECT
public:
    DateEdit(QWidget* parent, const QString& name, const char* className = "TDateEdit");
    QDate date() const;
    void setDate(const QDate& d);
    // The date as a day number (days since 30/12/1899); <= 0 empties the box.
    double dateValue() const;
    void setDateValue(double days);
    bool isEmpty() const { return !date().isValid(); }
    // Leaving it with a text that is no date ("31/02/2026", a half-typed one) is refused.
    void updateRecord() override;
};

// Time edit (hour:minute): the time as a fraction of a day; 0 (empty or 00:00) means no time given.
class TimeEdit : public MaskEdit {
    Q_OBJECT
public:
    TimeEdit(QWidget* parent, const QString& name, const char* className = "TDateTimeEdit");
    QTime time() const;  // invalid when empty or not a time
    void setTime(const QTime& t);
    double value() const;
    void setValue(double fractionOfDay);
};

class TabSheet;

class PageControl : public QTabWidget, public Control {
    Q_OBJECT
public:
    PageControl(QWidget* parent, const QString& name);
    QWidget* widget() override { return this; }
    TabSheet* addPage(const QString& name, const QString& caption);
    TabSheet* page(int i) const;
    int pageCount() const { return count(); }
    TabSheet* activePage() const;
    // Also activates a page whose tab is hidden (windows show such pages by code).
    void setActivePage(TabSheet* p);
    // A tabless notebook: pages switched in code only.
    void setTabsShown(bool shown);
    NotifyEvent onChange;
};

class TabSheet : public QWidget {
    Q_OBJECT
public:
    TabSheet(PageControl* owner, const QString& name, const QString& caption);
    PageControl* pageControl() const { return owner_; }
    int pageIndex() const { return owner_->indexOf(const_cast<TabSheet*>(this)); }
    bool tabVisible() const { return owner_->isTabVisible(pageIndex()); }
    // Hides the tab only; the page may stay the active one.
    void setTabVisible(bool v) { owner_->setTabVisible(pageIndex(), v); }
    QString caption() const { return owner_->tabText(pageIndex()); }
    void setCaption(const QString& c) { owner_->setTabText(pageIndex(), c); }

private:
    PageControl* owner_;
};

// Panel and group box: disabling one disables everything inside it.
class Panel : public QFrame {
    Q_OBJECT
public:
    Panel(QWidget* parent, const QString& name, const QString& caption = {});
    QColor color() const;
    void setColor(const QColor& c);
};

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    GroupBox(QWidget* parent, const QString& name, const QString& caption = {});
};

class Timer : public QObject {
    Q_OBJECT
public:
    Timer(QObject* parent, const QString& name, int intervalMs = 1000, bool enabled = false);
    int interval() const { return timer_.interval(); }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    std::function<void(QObject* sender)> onTimer;
    // Runs the handler as an expiry does (tests).
    void fire();

private:
    QTimer timer_;
    bool enabled_ = false;
};

// Rich-text log: progress lines black, errors red and bold, confirmations green. The message loop runs
// after each line so the window repaints during long work.
class LogView : public QTextEdit {
    Q_OBJECT
public:
    LogView(QWidget* parent, const QString& name);
    enum class Style { Progress, Error, Confirmation };
    void addLine(const QString& text, Style style = Style::Progress);
    // A line in any colour, bold unless black.
    void addLine(const QString& text, const QColor& color);
    void addProgress(const QString& t) { addLine(t, Style::Progress); }
    void addError(const QString& t) { addLine(t, Style::Error); }
    void addConfirmation(const QString& t) { addLine(t, Style::Confirmation); }
    QStringList lines() const;
    void clearLog() { clear(); }

private:
    void appendLine(const QString& text, const QTextCharFormat& format);
};

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    ProgressBar(QWidget* parent, const QString& name);
    int position() const { return value(); }
    void setPosition(int p) { setValue(p); }
    void stepIt(int step = 1) { setValue(value() + step); }
};

class Image : public QLabel {
    Q_OBJECT
public:
    Image(QWidget* parent, const QString& name);
    void loadFromFile(const QString& path);  // raises when the file cannot be read
    void setStretch(bool on) { setScaledContents(on); }
    bool isEmpty() const { return pixmap().isNull(); }
};

}  // namespace ui
