#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

#include <algorithm>
#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"
#include "platform/db/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"

namespace ui {

// --- SpeedButton ---

SpeedButton::SpeedButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
    : QToolButton(parent) {
    initComponent(this, name, "TSpeedButton");
    setText(caption);
    setToolTip(hint);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] { click(); });
}

void SpeedButton::setGlyph(const QIcon& icon, bool above) {
    setIcon(icon);
    setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly
                                     : (above ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon));
}

void SpeedButton::click() {
    if (onClick) guard(this, [this] {
        FieldLink::flushPendingIn(this);
        onClick(this);
    });
}

// --- Button ---

Button::Button(QWidget* parent, const QString& name, const QString& caption) : QPushButton(caption, parent) {
    initComponent(this, name, "TButton");
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { click(); });
}

void Button::click() {
    const bool ok = guard(this, [this] {
        if (onClick) onClick(this);
    });
    if (ok && modalResult != 0)
        if (Form* f = qobject_cast<Form*>(window())) guard(f, [&] { f->setModalResult(modalResult); });
}

// --- Label ---

Label::Label(QWidget* parent, const QString& name, const QString& caption) : QLabel(caption, parent) {
    initComponent(this, name, "TLabel");
    setTextFormat(Qt::PlainText);
}

void Label::setFontStyle(const QColor& c, bool bold, int pointSize) {
    ui::setFontColor(this, c);
    QFont f = font();
    f.setBold(bold);
    if (pointSize > 0) f.setPointSize(pointSize);
    setFont(f);
}

void Label::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && onClick) guard(this, [this] { onClick(this); });
}

// --- Edit ---

namespace {
// A box the user cannot change looks so: the window's colour behind its text.
class ReadOnlyLook : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::ReadOnlyChange) return false;
        auto* edit = static_cast<QLineEdit*>(watched);
        QPalette p = edit->palette();
        if (edit->isReadOnly()) {
            edit->setProperty("korvaEditableBase", p.color(QPalette::Base));
            p.setColor(QPalette::Base, p.color(QPalette::Window));
        } else if (edit->property("korvaEditableBase").isValid()) {
            p.setColor(QPalette::Base, edit->property("korvaEditableBase").value<QColor>());
        }
        edit->setPalette(p);
        return false;
    }
};
}  // namespace

Edit::Edit(QWidget* parent, const QString& name, const char* cls) : QLineEdit(parent) {
    initComponent(this, name, cls);
    installEventFilter(new ReadOnlyLook(this));
    connect(this, &QLineEdit::textEdited, this, [this] { inputChanged(); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (changing_) return;
        applyCase();
        if (onChange) guard(this, [this] { onChange(this); });
    });
}

void Edit::setCharCase(CharCase c) {
    charCase_ = c;
    applyCase();
}

void Edit::applyCase() {
    if (charCase_ == CharCase::Normal) return;
    const QString t = charCase_ == CharCase::Upper ? text().toUpper() : text().toLower();
    if (t == text()) return;
    const int pos = cursorPosition();
    changing_ = true;
    setText(t);
    setCursorPosition(pos);
    changing_ = false;
}

void Edit::focusInEvent(QFocusEvent* e) {
    clickedIn_ = e->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(e);
}

void Edit::mousePressEvent(QMouseEvent* e) {
    const bool entering = std::exchange(clickedIn_, false);
    QLineEdit::mousePressEvent(e);
    // A masked field entered by a click is typed from its first free position, not from where the mouse
    // fell (typing from the middle of a date would push its digits off the mask).
    if (entering && !inputMask().isEmpty() && e->button() == Qt::LeftButton) setCursorPosition(firstFreePosition());
}

int Edit::firstFreePosition() const {
    // The positions of Qt's mask: its letters and digits are typed, anything else (escaped by '\' or
    // not) stands as it is; '>', '<' and '!' switch the case and take no position.
    const QString mask = inputMask();
    const int semi = mask.lastIndexOf(';');
    const QString body = semi >= 0 ? mask.left(semi) : mask;
    const QChar blank = semi >= 0 && semi + 1 < mask.size() ? mask[semi + 1] : QChar(' ');
    const QString shown = displayText();
    int pos = 0, firstTyped = -1;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == '>' || c == '<' || c == '!') continue;
        if (c == '\\') {
            ++i;
            ++pos;
            continue;
        }
        if (QStringLiteral("AaNnXx90DdHhBb#").contains(c)) {
            if (firstTyped < 0) firstTyped = pos;
            if (pos >= shown.size() || shown[pos] == blank) return pos;
        }
        ++pos;
    }
    return qMax(0, firstTyped);
}

QColor Edit::color() const { return ui::color(this); }

void Edit::setColor(const QColor& c) { ui::setColor(this, c); }

// --- MaskEdit ---

MaskEdit::MaskEdit(QWidget* parent, const QString& name, const QString& editMask) : Edit(parent, name, "TMaskEdit") {
    setEditMask(editMask);
}

QString MaskEdit::toQtMask(const QString& mask, bool* saveLiterals) {
    const QStringList parts = mask.split(';');
    if (saveLiterals) *saveLiterals = parts.size() < 2 || parts[1].trimmed() != "0";
    const QChar blank = parts.size() > 2 && !parts[2].isEmpty() ? parts[2][0] : QChar('_');
    QString out;
    const QString m = parts[0];
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        switch (c.unicode()) {
            case '!': break;  // trailing-blank handling: no Qt counterpart needed
            case '0': out += '9'; break;
            case '9': out += '0'; break;
            case 'L': out += 'A'; break;
            case 'l': out += 'a'; break;
            case 'A': out += 'N'; break;
            case 'a': out += 'n'; break;
            case 'C': out += 'X'; break;
            case 'c': out += 'x'; break;
            case '#': out += '#'; break;
            case '>':
            case '<': out += c; break;
            case '\\':
                if (i + 1 < m.size()) out += QString("\\") + m[++i];
                break;
            default:
                // Literal characters; Qt's mask characters among them need escaping.
                if (QString("AaNnXx90Dd#HhBb><!{}[]").contains(c)) out += '\\';
                out += c;
        }
    }
    return out.isEmpty() ? QString() : out + ';' + blank;
}

void MaskEdit::setEditMask(const QString& mask) {
    mask_ = mask;
    setInputMask(toQtMask(mask, &saveLiterals_));
}

QString MaskEdit::value() const {
    if (mask_.isEmpty()) return text();
    QString typed;
    for (const QChar c : text())
        if (c.isLetterOrNumber()) typed += c;
    if (typed.isEmpty()) return {};
    return saveLiterals_ ? text().trimmed() : typed;
}

// --- NumericEdit ---

NumericEdit::NumericEdit(QWidget* parent, const QString& name, const char* cls) : Edit(parent, name, cls) {
    setAlignment(Qt::AlignRight);
    show();
}

void NumericEdit::setValue(double v) {
    value_ = v;
    show();
}

void NumericEdit::setDisplayFormat(const QString& f) {
    format_ = f;
    show();
}

QString NumericEdit::displayText() const { return db::formatFloat(format_, value_); }

void NumericEdit::show() {
    changing_ = true;
    setText(hasFocus() ? db::formatFloat(decimalPlaces > 0 ? "0." + QString(decimalPlaces, '#') : "0", value_)
                       : displayText());
    changing_ = false;
}

void NumericEdit::focusEntered() { show(); }

void NumericEdit::updateRecord() {
    double v = 0;
    const QString t = text().trimmed();
    if (t.isEmpty()) v = 0;
    else if (!db::strToFloat(t, &v)) refuseInput(t);
    value_ = v;
}

void NumericEdit::focusLeft() {
    changing_ = true;
    setText(displayText());
    changing_ = false;
}

// --- Memo ---

Memo::Memo(QWidget* parent, const QString& name, const char* cls) : QPlainTextEdit(parent) {
    initComponent(this, name, cls);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (maxLength_ > 0 && toPlainText().size() > maxLength_) {
            {
                const QSignalBlocker block(this);
                setPlainText(toPlainText().left(maxLength_));
                moveCursor(QTextCursor::End);
            }
            // What the user typed or pasted beyond the column is not kept: said once, until the text is
            // shorter again, so that every further key at the limit does not repeat it.
            if (hasFocus() && !limitTold_) {
                limitTold_ = true;
                const QString caption = inputCaption();
                showMessage(QString("%1 comporta no máximo %2 caracteres: o texto além disso não foi aceito.")
                                .arg(caption.isEmpty() ? QString("O campo") : "O campo " + caption)
                                .arg(maxLength_),
                            MessageKind::Warning);
            }
        } else if (maxLength_ <= 0 || toPlainText().size() < maxLength_) {
            limitTold_ = false;
        }
        if (onChange) guard(this, [this] { onChange(this); });
    });
}

QStringList Memo::lines() const {
    const QString t = toPlainText();
    if (t.isEmpty()) return {};
    const QStringList typed = t.split('\n');
    if (wrapColumns <= 0) return typed;
    QStringList out;
    for (QString rest : typed) {
        while (rest.size() > wrapColumns) {
            int cut = int(rest.lastIndexOf(' ', wrapColumns));
            if (cut <= 0) cut = wrapColumns;
            out << rest.left(cut);
            rest = rest.mid(cut);
            if (rest.startsWith(' ')) rest.remove(0, 1);
        }
        out << rest;
    }
    return out;
}

void Memo::setLines(const QStringList& lines) { setPlainText(lines.join('\n')); }

void Memo::setMaxLength(int n) {
    requested_ = n;
    applyLimit();
}

void Memo::setColumnLimit(int n) {
    column_ = n;
    applyLimit();
}

void Memo::applyLimit() {
    const int n = column_ > 0 && (requested_ <= 0 || requested_ > column_) ? column_ : requested_;
    maxLength_ = n;
    if (n > 0 && toPlainText().size() > n) setPlainText(toPlainText().left(n));
}

// --- TimeEdit ---

TimeEdit::TimeEdit(QWidget* parent, const QString& name, const char* cls) : MaskEdit(parent, name, "!99:99;1;_") {
    initComponent(this, name, cls);
}

QTime TimeEdit::time() const {
    const QString t = text().trimmed();
    return t.size() == 5 ? QTime::fromString(t, "HH:mm") : QTime();
}

void TimeEdit::setTime(const QTime& t) { setText(t.isValid() ? t.toString("HH:mm") : QString()); }

double TimeEdit::value() const {
    const QTime t = time();
    return t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

void TimeEdit::setValue(double fractionOfDay) {
    if (fractionOfDay <= 0) {
        setText({});
        return;
    }
    setTime(QTime::fromMSecsSinceStartOfDay(int(fractionOfDay * 86400000.0 + 0.5) % 86400000));
}

// --- CheckBox ---

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption, const char* cls)
    : QCheckBox(caption, parent) {
    initComponent(this, name, cls);
    connect(this, &QCheckBox::clicked, this, [this] {
        if (onClick) guard(this, [this] { onClick(this); });
    });
}

// --- RadioGroup ---

RadioGroup::RadioGroup(QWidget* parent, const QString& name, const QString& caption, const char* cls)
    : QGroupBox(caption, parent) {
    initComponent(this, name, cls);
    new QGridLayout(this);
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) { userChose(id); });
}

void RadioGroup::userChose(int index) {
    if (index == index_) return;
    index_ = index;
    if (onClick) guard(this, [this] { onClick(this); });
}

void RadioGroup::rebuild() {
    auto* grid = static_cast<QGridLayout*>(layout());
    for (QAbstractButton* b : group_.buttons()) {
        group_.removeButton(b);
        delete b;
    }
    const int perColumn = (int(items_.size()) + columns_ - 1) / qMax(1, columns_);
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        group_.addButton(b, i);
        grid->addWidget(b, perColumn ? i % perColumn : i, perColumn ? i / perColumn : 0);
    }
    setItemIndex(index_ < items_.size() ? index_ : -1);
}

void RadioGroup::setItems(const QStringList& items) {
    items_ = items;
    rebuild();
}

void RadioGroup::setColumns(int n) {
    columns_ = qMax(1, n);
    rebuild();
}

void RadioGroup::setItemIndex(int i) {
    index_ = (i >= 0 && i < items_.size()) ? i : -1;
    group_.setExclusive(false);
    for (QAbstractButton* b : group_.buttons()) b->setChecked(group_.id(b) == index_);
    group_.setExclusive(true);
}

QAbstractButton* RadioGroup::button(int i) const { return group_.button(i); }

void RadioGroup::setItemEnabled(int i, bool enabled) {
    if (QAbstractButton* b = group_.button(i)) b->setEnabled(enabled);
}

// --- ComboBox ---

ComboBox::ComboBox(QWidget* parent, const QString& name, Style style, const char* cls) : QComboBox(parent) {
    initComponent(this, name, cls);
    setEditable(style == Style::DropDown);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (onChange) guard(this, [this] { onChange(this); });
    });
}

QStringList ComboBox::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

void ComboBox::setItems(const QStringList& items) {
    const QSignalBlocker block(this);
    clear();
    addItems(items);
    setCurrentIndex(-1);
}

void ComboBox::setText(const QString& t) {
    const int i = findText(t, Qt::MatchExactly);
    if (i >= 0 || !isEditable()) setCurrentIndex(i);
    if (isEditable()) setEditText(t);
}

void ComboBox::hidePopup() {
    const QModelIndex marcado = view()->currentIndex();
    // Qt asks a combo box to hide its list whenever the box hides, with its window: no list was open, and
    // nothing closes up.
    const bool aberta = view()->isVisible();
    QComboBox::hidePopup();
    if (!onCloseUp || !aberta) return;
    // An entry picked in the list is taken (and its activation signalled) only after the list hides: the
    // close-up, which reads the entry chosen, then runs once that is done, after the window's own handlers
    // of the choice. A list left on the current entry, or on one that cannot be taken, closes up now; one
    // left on another entry without taking it (Esc) at the next turn of the event loop.
    disconnect(fechamento_);
    if (!marcado.isValid() || !(marcado.flags() & Qt::ItemIsEnabled) || marcado.row() == currentIndex()) {
        fechaLista();
        return;
    }
    fechamento_ = connect(this, &QComboBox::activated, this, [this](int) { fechaLista(); }, Qt::SingleShotConnection);
    QTimer::singleShot(0, this, [this] {
        if (fechamento_) fechaLista();
    });
}

void ComboBox::fechaLista() {
    disconnect(fechamento_);
    fechamento_ = {};
    if (onCloseUp) guard(this, [this] { onCloseUp(this); });
}

// --- DateEdit ---

DateEdit::DateEdit(QWidget* parent, const QString& name, const char* cls) : MaskEdit(parent, name, "!99/99/9999;1;_") {
    initComponent(this, name, cls);
}

QDate DateEdit::date() const { return QDate::fromString(text().trimmed(), "dd/MM/yyyy"); }

void DateEdit::setDate(const QDate& d) { setText(d.isValid() ? d.toString("dd/MM/yyyy") : QString()); }

void DateEdit::updateRecord() {
    const QString t = text().trimmed();
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }) && !date().isValid()) refuseInput(t);
}

namespace {
const QDate kDateZero(1899, 12, 30);
}

double DateEdit::dateValue() const {
    const QDate d = date();
    return d.isValid() ? double(kDateZero.daysTo(d)) : 0.0;
}

void DateEdit::setDateValue(double days) { setDate(days <= 0 ? QDate() : kDateZero.addDays(qint64(days))); }

// --- PageControl / TabSheet ---

namespace {
// Turns the tab bar's right arrow back on when it was turned off while a shown tab still reaches under the arrows.
class SetaDireita : public QObject {
public:
    explicit SetaDireita(QTabBar* bar) : QObject(bar), bar_(bar) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* seta = qobject_cast<QToolButton*>(watched);
        if (e->type() != QEvent::EnabledChange || !seta || seta->isEnabled()) return false;
        int inicioSetas = seta->x();
        for (QToolButton* outra : bar_->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (!outra->isHidden()) inicioSetas = std::min(inicioSetas, outra->x());
        for (int i = bar_->count() - 1; i >= 0; --i) {
            if (!bar_->isTabVisible(i)) continue;
            if (bar_->tabRect(i).right() >= inicioSetas) seta->setEnabled(true);
            break;
        }
        return false;
    }

private:
    QTabBar* bar_;
};
}  // namespace

PageControl::PageControl(QWidget* parent, const QString& name) : QTabWidget(parent) {
    initComponent(this, name, "TPageControl");
    // The tab bar's scroll arrows are clicked, never Tab stops: Tab goes from the tabs to the page.
    for (QWidget* seta : tabBar()->findChildren<QToolButton*>()) seta->setFocusPolicy(Qt::NoFocus);
    // The tab bar weighs the right arrow by its last tab even when that tab is hidden, and then turns the
    // arrow off while shown tabs still lie past it: keep it on as long as one of them does.
    for (QToolButton* seta : tabBar()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (seta->objectName() == QLatin1String("ScrollRightButton")) seta->installEventFilter(new SetaDireita(tabBar()));
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (onChange) guard(this, [this] { onChange(this); });
    });
}

TabSheet* PageControl::addPage(const QString& name, const QString& caption) { return new TabSheet(this, name, caption); }

TabSheet* PageControl::page(int i) const { return qobject_cast<TabSheet*>(QTabWidget::widget(i)); }

namespace {
QStackedWidget* pagesOf(const QTabWidget* tabs) { return tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly); }
}  // namespace

TabSheet* PageControl::activePage() const {
    QStackedWidget* stack = pagesOf(this);
    return qobject_cast<TabSheet*>(stack ? stack->currentWidget() : currentWidget());
}

void PageControl::setActivePage(TabSheet* p) {
    const int i = indexOf(p);
    if (i < 0) return;
    if (isTabVisible(i)) {
        setCurrentIndex(i);
        return;
    }
    // A page whose tab is hidden can still be the one shown: switch the pages, leave the tab bar alone.
    QStackedWidget* stack = pagesOf(this);
    if (!stack || stack->currentWidget() == p) return;
    stack->setCurrentWidget(p);
    if (onChange) guard(this, [this] { onChange(this); });
}

void PageControl::setTabsShown(bool shown) { tabBar()->setVisible(shown); }

TabSheet::TabSheet(PageControl* owner, const QString& name, const QString& caption) : QWidget(owner), owner_(owner) {
    owner->addTab(this, caption);
    initComponent(this, name, "TTabSheet");
}

// --- Panel / GroupBox ---

Panel::Panel(QWidget* parent, const QString& name, const QString& caption) : QFrame(parent) {
    initComponent(this, name, "TPanel");
    setProperty("caption", caption);
}

QColor Panel::color() const { return ui::color(this); }

void Panel::setColor(const QColor& c) { ui::setColor(this, c); }

GroupBox::GroupBox(QWidget* parent, const QString& name, const QString& caption) : QGroupBox(caption, parent) {
    initComponent(this, name, "TGroupBox");
}

// --- Timer ---

Timer::Timer(QObject* parent, const QString& name, int intervalMs, bool enabled) : QObject(parent) {
    initComponent(this, name, "TTimer");
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
    setEnabled(enabled);
}

void Timer::setInterval(int ms) {
    timer_.setInterval(ms);
    if (enabled_) timer_.start();
}

void Timer::setEnabled(bool on) {
    enabled_ = on;
    if (on && timer_.interval() > 0) timer_.start();
    else timer_.stop();
}

void Timer::fire() {
    if (onTimer) guard(this, [this] { onTimer(this); });
}

// --- LogView ---

LogView::LogView(QWidget* parent, const QString& name) : QTextEdit(parent) {
    initComponent(this, name, "TRichEdit");
    setReadOnly(true);
}

void LogView::addLine(const QString& text, Style style) {
    QTextCharFormat f;
    f.setForeground(style == Style::Error ? QColor(Qt::red) : style == Style::Confirmation ? QColor(0, 128, 0) : QColor(Qt::black));
    f.setFontWeight(style == Style::Error ? QFont::Bold : QFont::Normal);
    appendLine(text, f);
}

void LogView::addLine(const QString& text, const QColor& color) {
    QTextCharFormat f;
    f.setForeground(color);
    f.setFontWeight(color == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    appendLine(text, f);
}

void LogView::appendLine(const QString& text, const QTextCharFormat& f) {
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    if (!document()->isEmpty()) c.insertBlock();
    c.insertText(text, f);
    setTextCursor(c);
    ensureCursorVisible();
    processMessages();
}

QStringList LogView::lines() const {
    QStringList out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) out << b.text();
    if (out.size() == 1 && out[0].isEmpty()) out.clear();
    return out;
}

// --- ProgressBar / Image ---

ProgressBar::ProgressBar(QWidget* parent, const QString& name) : QProgressBar(parent) {
    initComponent(this, name, "TProgressBar");
    setRange(0, 100);
    setValue(0);
}

Image::Image(QWidget* parent, const QString& name) : QLabel(parent) { initComponent(this, name, "TImage"); }

void Image::loadFromFile(const QString& path) {
    QPixmap p;
    if (!p.load(path)) throw std::runtime_error(QString("Cannot open file \"%1\"").arg(path).toStdString());
    setPixmap(p);
}

}  // namespace ui
