/*
 * Helpers that forms call on their widgets: keyboard order, colours, bulk enabling, a wait cursor
 * and short waits. Some share state through the widgets: habilitaControles() switches read-only,
 * the filter behind readOnlyBoxesOutOfTab() answers by changing the focus policy, and
 * tabInVisualOrder() links just the widgets whose policy accepts Tab when it runs.
 */
#include "platform/ui/helpers.h"

#include <algorithm>
#include <cctype>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QTabWidget>
#include <QHash>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "platform/ui/component.h"
#include "platform/ui/layout.h"

namespace ui {

namespace {
// Owned by the caption: shows and hides it as its control is shown and hidden by the window.
class CaptionFollower : public QObject {
public:
    // The raw pointer stays valid because the follower is the caption's child and is destroyed
    // with it.
    CaptionFollower(QLabel* caption, QWidget* control) : QObject(caption), caption_(caption) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        // These two events come when the control itself is shown or hidden. Show and Hide also
        // come when the whole window is, and would then change the caption's own state.
        if (e->type() == QEvent::ShowToParent) caption_->setVisible(true);
        else if (e->type() == QEvent::HideToParent) caption_->setVisible(false);
        return false;
    }

private:
    QLabel* caption_;
};
}  // namespace

void captionFollows(QLabel* caption, QWidget* control) { new CaptionFollower(caption, control); }

namespace {
// The widgets of a layout in the order it shows them: a widget's own layout (a panel, a group box) walked in
// place of it, a page control followed by its pages.
void emOrdem(QLayout* layout, QList<QWidget*>& ordem, QSet<QWidget*>& vistos);

void emOrdem(QWidget* w, QList<QWidget*>& ordem, QSet<QWidget*>& vistos) {
    if (!w || vistos.contains(w)) return;
    vistos.insert(w);
    if (auto* abas = qobject_cast<QTabWidget*>(w)) {
        // Its tab bar stands for it: the page control holds its pages' controls, and ordering them after the
        // whole of it would move them out of their place. The page control itself goes just before its bar:
        // Tab reaching it anywhere else in the chain (after the last page's controls) would be handed to the
        // bar, and the keyboard would go round the pages without ever coming back to the window's first field.
        ordem << abas << abas->tabBar();
        for (int i = 0; i < abas->count(); ++i) emOrdem(abas->widget(i), ordem, vistos);
        return;
    }
    // A container that takes no Tab focus is left out and just its contents are listed. A widget
    // without a layout is listed whatever its policy; tabInVisualOrder() drops those that are no
    // Tab stops.
    if ((w->focusPolicy() & Qt::TabFocus) || !w->layout()) ordem << w;
    if (w->layout()) emOrdem(w->layout(), ordem, vistos);
}

void emOrdem(QLayout* layout, QList<QWidget*>& ordem, QSet<QWidget*>& vistos) {
    if (!layout) return;
    QList<QLayoutItem*> itens;
    if (auto* grade = qobject_cast<QGridLayout*>(layout)) {
        // By rows, then columns, whatever order the cells were added in.
        QList<std::pair<std::pair<int, int>, QLayoutItem*>> celulas;
        for (int i = 0; i < grade->count(); ++i) {
            int r, c, rs, cs;
            grade->getItemPosition(i, &r, &c, &rs, &cs);
            celulas.append({{r, c}, grade->itemAt(i)});
        }
        // Cells added as (1,0), (0,1), (0,0) come out as (0,0), (0,1), (1,0). The stable sort
        // keeps items that share a cell in the order they were added.
        std::stable_sort(celulas.begin(), celulas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& c : celulas) itens << c.second;
    } else {
        for (int i = 0; i < layout->count(); ++i) itens << layout->itemAt(i);
        // itemAt() follows the order of insertion, so a box that runs right to left or bottom to
        // top is reversed to match what it shows.
        auto* caixa = qobject_cast<QBoxLayout*>(layout);
        if (caixa && (caixa->direction() == QBoxLayout::RightToLeft || caixa->direction() == QBoxLayout::BottomToTop))
            std::reverse(itens.begin(), itens.end());
    }
    for (QLayoutItem* item : itens) {
        if (QWidget* w = item->widget()) emOrdem(w, ordem, vistos);
        else if (QLayout* l = item->layout()) emOrdem(l, ordem, vistos);
    }
}
}  // namespace

void tabInVisualOrder(QWidget* window) {
    QList<QWidget*> ordem;
    QSet<QWidget*> vistos{window};
    emOrdem(window->layout(), ordem, vistos);
    QWidget* anterior = nullptr;
    for (QWidget* w : ordem) {
        // setTabOrder() needs both widgets in one window. Skipping leaves anterior at the last
        // real stop: with A, a label and B, A is linked straight to B.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->window() != window) continue;
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

namespace {
// Switches the focus policy of line edits with their read-only state. The edits are collected
// once, in the constructor, so one added later is not watched.
class ReadOnlyOutOfTab : public QObject {
public:
    explicit ReadOnlyOutOfTab(QWidget* window) : QObject(window) {
        for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
            // A box that is no Tab stop stays unwatched; otherwise adjust() would give a NoFocus
            // box click focus while it is read-only.
            if (!(e->focusPolicy() & Qt::TabFocus)) continue;
            // Must be saved before adjust() runs, which takes the policy back from this property;
            // a missing value would read as 0, NoFocus.
            e->setProperty("korvaTabFocus", int(e->focusPolicy()));
            e->installEventFilter(this);
            adjust(e);
        }
    }
    bool eventFilter(QObject* o, QEvent* ev) override {
        if (ev->type() == QEvent::ReadOnlyChange) adjust(static_cast<QLineEdit*>(o));
        return false;
    }

private:
    static void adjust(QLineEdit* e) {
        e->setFocusPolicy(e->isReadOnly() ? Qt::ClickFocus : Qt::FocusPolicy(e->property("korvaTabFocus").toInt()));
    }
};
}  // namespace

void readOnlyBoxesOutOfTab(QWidget* window) { new ReadOnlyOutOfTab(window); }

namespace {
// Built at the first call. Keys must be lower case, because stringToColor() lowers the name before
// it looks it up.
const QHash<QString, QColor>& namedColors() {
    static const QHash<QString, QColor> map = [] {
        QHash<QString, QColor> m;
        // Fixed colours, by name.
        m["clblack"] = QColor(0, 0, 0);
        m["clmaroon"] = QColor(128, 0, 0);
        m["clgreen"] = QColor(0, 128, 0);
        m["clolive"] = QColor(128, 128, 0);
        m["clnavy"] = QColor(0, 0, 128);
        m["clpurple"] = QColor(128, 0, 128);
        m["clteal"] = QColor(0, 128, 128);
        m["clgray"] = QColor(128, 128, 128);
        m["clsilver"] = QColor(192, 192, 192);
        m["clred"] = QColor(255, 0, 0);
        m["cllime"] = QColor(0, 255, 0);
        m["clyellow"] = QColor(255, 255, 0);
        m["clblue"] = QColor(0, 0, 255);
        m["clfuchsia"] = QColor(255, 0, 255);
        m["claqua"] = QColor(0, 255, 255);
        m["clwhite"] = QColor(255, 255, 255);
        m["clmoneygreen"] = QColor(192, 220, 192);
        m["clskyblue"] = QColor(166, 202, 240);
        m["clcream"] = QColor(255, 251, 240);
        m["clmedgray"] = QColor(160, 160, 164);
        // System colours, as the classic desktop scheme has them.
        m["clwindow"] = QColor(255, 255, 255);
        m["clwindowtext"] = QColor(0, 0, 0);
        m["clbtnface"] = QColor(240, 240, 240);
        m["clbtntext"] = QColor(0, 0, 0);
        m["clmenu"] = QColor(240, 240, 240);
        m["clmenutext"] = QColor(0, 0, 0);
        m["clinactiveborder"] = QColor(244, 247, 252);
        m["clactiveborder"] = QColor(180, 180, 180);
        m["clhighlight"] = QColor(0, 120, 215);
        m["clhighlighttext"] = QColor(255, 255, 255);
        m["clgraytext"] = QColor(109, 109, 109);
        m["clbtnshadow"] = QColor(160, 160, 160);
        m["clinfobk"] = QColor(255, 255, 225);
        m["clinfotext"] = QColor(0, 0, 0);
        m["clappworkspace"] = QColor(171, 171, 171);
        m["clcaptiontext"] = QColor(0, 0, 0);
        m["clnone"] = QColor(Qt::transparent);
        return m;
    }();
    return map;
}
}  // namespace

// Red sits in the low byte: 15780518 is $F0CAA6 and gives red 166, green 202, blue 240. Bits above
// the low 24 are ignored.
QColor intToColor(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// Alpha is lost: clNone, a fully transparent black, gives 0 just as clBlack does.
int colorToInt(const QColor& c) { return c.red() + c.green() * 256 + c.blue() * 65536; }

// Names are tried first, then hexadecimal, then decimal. Blanks around the text are dropped, and
// empty text raises.
QColor stringToColor(const QString& text) {
    const QString t = text.trimmed();
    const auto it = namedColors().constFind(t.toLower());
    if (it != namedColors().constEnd()) return *it;
    bool ok = false;
    int value = 0;
    if (t.startsWith('$')) value = t.mid(1).toInt(&ok, 16);
    else if (t.startsWith("0x", Qt::CaseInsensitive)) value = t.mid(2).toInt(&ok, 16);
    else value = t.toInt(&ok);
    if (!ok) throw std::runtime_error(QString("'%1' is not a valid color").arg(text).toStdString());
    return intToColor(value);
}

// Red comes first, unlike in the $ form: "FF8000" gives 255, 128, 0, while $FF8000 in
// stringToColor() gives 0, 128, 255. Fewer than six characters raise; what follows the sixth is
// ignored.
QColor hexParaCor(const QString& text) {
    auto pair = [&](int pos) {
        // Only two hexadecimal digits make a pair: a sign or a blank in it is no colour.
        const QString digits = text.mid(pos, 2);
        bool ok = digits.size() == 2;
        // isxdigit() is undefined for values beyond unsigned char, so the range test has to come
        // first.
        for (QChar c : digits) ok = ok && c.unicode() < 128 && std::isxdigit(c.unicode());
        const int v = ok ? digits.toInt(&ok, 16) : 0;
        if (!ok)
            throw std::runtime_error(QString("'%1' is not a valid integer value").arg(text.mid(pos, 2)).toStdString());
        return v;
    };
    return QColor(pair(0), pair(2), pair(4));
}

// The container itself is not changed. A child of a listed class is switched as a whole, without
// visiting its inner widgets; one of another class is just walked through. Child windows are
// skipped.
void habilitaControles(QWidget* container, bool enable) {
    static const QSet<QString> readOnlyKinds = {"TEdit", "TDBEdit"};
    static const QSet<QString> enabledKinds = {
        "TMaskEdit", "TCurrencyEdit", "TRxCalcEdit", "TSpinEdit", "TMemo", "TDBMemo", "TButton", "TBitBtn",
        "TSpeedButton", "TRadioGroup", "TCheckBox", "TDBCheckBox", "TcxRadioGroup", "TDBRadioGroup",
        "TcxDateEdit", "TDBDateEdit", "TDateEdit", "TcxDBDateEdit", "TDBLookupComboBox", "TcxGrid",
        "TcxGridDBTableView", "TcxDBCheckBox", "TcxDBSpinEdit"};
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        const QString cls = className(w);
        if (!w->children().isEmpty() && !enabledKinds.contains(cls) && !readOnlyKinds.contains(cls))
            habilitaControles(w, enable);
        if (readOnlyKinds.contains(cls)) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!enable);
        } else if (enabledKinds.contains(cls)) {
            w->setEnabled(enable);
        }
    }
}

// Edits and lists paint their background from Base, plain widgets from Window and buttons from
// Button, hence three roles. color() reads Base or Window and so finds this colour either way.
void setColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QColor color(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w))
        return w->palette().color(QPalette::Base);
    return w->palette().color(QPalette::Window);
}

// QPalette::setColor() without a group covers the disabled state too, so disabled text also takes
// this colour.
void setFontColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

HourglassCursor::HourglassCursor(Qt::CursorShape shape) { QApplication::setOverrideCursor(QCursor(shape)); }

HourglassCursor::~HourglassCursor() { restore(); }

// Qt keeps override cursors on a stack, so each object must pop exactly one. After an early
// restore(), active_ keeps the destructor from popping the cursor of an outer scope.
void HourglassCursor::restore() {
    if (!active_) return;
    active_ = false;
    QApplication::restoreOverrideCursor();
}

// Other handlers can run inside this call, so state the caller read before it may have changed
// afterwards.
void processMessages() { QApplication::processEvents(); }

// User input is handled during the wait as well, so handlers may run before the caller goes on.
void waitProcessingMessages(int ms) {
    if (ms <= 0) return;
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec();
}

}  // namespace ui
