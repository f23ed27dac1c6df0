/*
 * Parses shortcut texts and builds popup menus whose items answer both mouse and keyboard. A
 * choice in the menu reaches MenuItem::click() through QAction::triggered; a key press reaches it
 * through PopupMenu::isShortCut(), which searches sub-menus too. Either way onClick runs under
 * guard().
 */
#include "platform/ui/menu.h"

#include <QCursor>
#include <QHash>
#include <QKeySequence>
#include <QVariant>

#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"

namespace ui {

namespace {
const QHash<QString, Qt::Key>& keyNames() {
    static const QHash<QString, Qt::Key> m = {
        {"bksp", Qt::Key_Backspace}, {"backspace", Qt::Key_Backspace}, {"tab", Qt::Key_Tab},
        {"esc", Qt::Key_Escape},     {"escape", Qt::Key_Escape},       {"enter", Qt::Key_Return},
        {"return", Qt::Key_Return},  {"space", Qt::Key_Space},         {"pgup", Qt::Key_PageUp},
        {"pageup", Qt::Key_PageUp},  {"pgdn", Qt::Key_PageDown},       {"pagedown", Qt::Key_PageDown},
        {"end", Qt::Key_End},        {"home", Qt::Key_Home},           {"left", Qt::Key_Left},
        {"up", Qt::Key_Up},          {"right", Qt::Key_Right},         {"down", Qt::Key_Down},
        {"ins", Qt::Key_Insert},     {"insert", Qt::Key_Insert},       {"del", Qt::Key_Delete},
        {"delete", Qt::Key_Delete},
    };
    return m;
}

// The one-character test comes before the function keys, so "f" is the letter while "f5" is Key_F1
// + 4. "f25" is out of range and, like an empty name, gives Key_unknown.
Qt::Key keyFromName(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n.isEmpty()) return Qt::Key_unknown;
    if (auto it = keyNames().constFind(n); it != keyNames().constEnd()) return *it;
    if (n.size() == 1) {
        const QChar c = n[0].toUpper();
        if (c >= 'A' && c <= 'Z') return Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
        if (c >= '0' && c <= '9') return Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
        return Qt::Key_unknown;
    }
    if (n.startsWith('f')) {
        bool ok = false;
        const int f = n.mid(1).toInt(&ok);
        if (ok && f >= 1 && f <= 24) return Qt::Key(Qt::Key_F1 + f - 1);
    }
    return Qt::Key_unknown;
}
}  // namespace

// Strips prefixes until a pass finds none, so their order is free: "Shift+Ctrl+A" loses Shift+ in
// the first pass and Ctrl+ in the second, leaving A. An unknown key discards the modifiers as
// well.
QKeyCombination textToShortCut(const QString& text) {
    QString rest = text.trimmed();
    Qt::KeyboardModifiers mods;
    const struct { const char* prefix; Qt::KeyboardModifier mod; } prefixes[] = {
        {"ctrl+", Qt::ControlModifier}, {"shift+", Qt::ShiftModifier}, {"alt+", Qt::AltModifier}};
    bool found = true;
    while (found) {
        found = false;
        for (const auto& p : prefixes) {
            if (rest.startsWith(QLatin1String(p.prefix), Qt::CaseInsensitive)) {
                mods |= p.mod;
                rest = rest.mid(int(qstrlen(p.prefix)));
                found = true;
            }
        }
    }
    const Qt::Key key = keyFromName(rest);
    if (key == Qt::Key_unknown) return QKeyCombination();
    return QKeyCombination(mods, key);
}

// A default QKeyCombination holds Key_unknown, one built from the number 0 holds Key(0); both mean
// no shortcut.
bool isNoShortCut(QKeyCombination k) { return k.key() == Qt::Key(0) || k.key() == Qt::Key_unknown; }

QString shortCutToText(QKeyCombination k) {
    if (isNoShortCut(k)) return {};
    return QKeySequence(k).toString(QKeySequence::PortableText);
}

// --- MenuItem ---

MenuItem::MenuItem(PopupMenu* menu, const QString& name, const QString& caption, QKeyCombination shortCut)
    : QAction(caption, menu), menu_(menu) {
    // Having the menu as parent does not list the item in it; addAction() does.
    menu->addAction(this);
    initComponent(this, name, "TMenuItem");
    setShortCut(shortCut);
    connect(this, &QAction::triggered, this, [this] { click(); });
}

MenuItem::MenuItem(PopupMenu* menu, const QString& name, const QString& caption, const QString& shortCutText)
    : MenuItem(menu, name, caption, textToShortCut(shortCutText)) {}

void MenuItem::setShortCut(QKeyCombination k) {
    shortCut_ = k;
    // Shown in the menu; answered by the form (hidden items included), never by Qt's shortcut map.
    setShortcutContext(Qt::WidgetShortcut);
    setShortcut(isNoShortCut(k) ? QKeySequence() : QKeySequence(k));
}

// visible_ and enabled_ are kept apart, so an item disabled while hidden is still disabled when
// shown again. While hidden, it is disabled for QAction too.
void MenuItem::setVisible(bool v) {
    visible_ = v;
    QAction::setVisible(v);
    QAction::setEnabled(v && enabled_);
}

void MenuItem::setEnabled(bool e) {
    enabled_ = e;
    QAction::setEnabled(e && visible_);
}

// The flush comes first and under the same guard: if it throws, onClick does not run.
void MenuItem::click() {
    if (onClick) guard(this, [this] {
        FieldLink::flushPendingIn(this);
        onClick(this);
    });
}

PopupMenu* MenuItem::subMenu() {
    if (!sub_) {
        sub_ = new PopupMenu(menu_, objectName() + "_menu");
        setMenu(sub_);
    }
    return sub_;
}

// --- PopupMenu ---

PopupMenu::PopupMenu(QWidget* parent, const QString& name) : QMenu(parent) { initComponent(this, name, "TPopupMenu"); }

MenuItem* PopupMenu::addItem(const QString& name, const QString& caption, QKeyCombination shortCut) {
    return new MenuItem(this, name, caption, shortCut);
}

// Depth first: the items of a sub-menu follow the item that opens it. Separators and other plain
// actions are left out.
QList<MenuItem*> PopupMenu::items() const {
    QList<MenuItem*> out;
    for (QAction* a : actions()) {
        auto* item = qobject_cast<MenuItem*>(a);
        if (!item) continue;
        out << item;
        if (PopupMenu* sub = item->existingSubMenu()) out << sub->items();
    }
    return out;
}

// Where items share a combination, the first in the order of items() is returned.
MenuItem* PopupMenu::findShortCut(QKeyCombination k) const {
    if (isNoShortCut(k)) return nullptr;
    for (MenuItem* item : items())
        if (item->shortCut() == k) return item;
    return nullptr;
}

// True means the key was used, even if onClick is empty or failed, since guard() lets no error
// out.
bool PopupMenu::isShortCut(QKeyCombination k) {
    MenuItem* item = findShortCut(k);
    if (!item || !item->isEnabled()) return false;
    item->click();
    return true;
}

void PopupMenu::popupAtCursor() { popup(QCursor::pos()); }

void setPopupMenu(QWidget* w, PopupMenu* menu) {
    w->setProperty("korvaPopupMenu", QVariant::fromValue<QObject*>(menu));
    w->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Without this a second call would leave the earlier menu connected too. It drops every
    // receiver of this signal on w.
    QObject::disconnect(w, &QWidget::customContextMenuRequested, nullptr, nullptr);
    if (menu)
        QObject::connect(w, &QWidget::customContextMenuRequested, menu,
                         [w, menu](const QPoint& pos) { menu->popup(w->mapToGlobal(pos)); });
}

// Null when no menu was set or it was cleared.
PopupMenu* popupMenu(const QWidget* w) {
    return qobject_cast<PopupMenu*>(w->property("korvaPopupMenu").value<QObject*>());
}

}  // namespace ui
