#pragma once
// Menu items and pop-up menus. Shortcuts are answered by the form for the focused control's pop-up menu,
// its parents' and the form's own, hidden items included; disabled items do not
// answer. Duplicate shortcuts are allowed: the first item in menu order wins.
#include <QAction>
#include <QKeyCombination>
#include <QList>
#include <QMenu>
#include <functional>

#include "platform/ui/component.h"

namespace ui {

// "Ctrl+S", "Ctrl+Shift+F12", "Alt+Enter", "Ins", "Insert", "Del", "Esc", "F8", "Ctrl+Del"...
// Case-insensitive; invalid text gives no shortcut (an empty combination, as TextToShortCut gave 0).
QKeyCombination textToShortCut(const QString& text);
QString shortCutToText(QKeyCombination k);
bool isNoShortCut(QKeyCombination k);

class PopupMenu;

class MenuItem : public QAction {
    Q_OBJECT
public:
    // Added to `menu` (a PopupMenu, or another item's sub-menu).
    MenuItem(PopupMenu* menu, const QString& name, const QString& caption = {},
             QKeyCombination shortCut = QKeyCombination());
    MenuItem(PopupMenu* menu, const QString& name, const QString& caption, const QString& shortCutText);

    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    QKeyCombination shortCut() const { return shortCut_; }
    void setShortCut(QKeyCombination k);

    // Visible and Enabled are kept apart: a hidden item still answers its shortcut (Qt would disable a
    // hidden action).
    void setVisible(bool v);
    bool isVisible() const { return visible_; }
    void setEnabled(bool e);
    bool isEnabled() const { return enabled_; }

    std::function<void(QObject* sender)> onClick;
    // Runs the handler through the guard, as choosing the item does.
    void click();

    // Sub-menu (created on first use).
    PopupMenu* subMenu();
    PopupMenu* existingSubMenu() const { return sub_; }
    PopupMenu* parentMenu() const { return menu_; }

private:
    QKeyCombination shortCut_;
    bool visible_ = true, enabled_ = true;
    PopupMenu* menu_;
    PopupMenu* sub_ = nullptr;
};

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    PopupMenu(QWidget* parent, const QString& name);

    MenuItem* addItem(const QString& name, const QString& caption, QKeyCombination shortCut = QKeyCombination());
    QAction* addSeparatorItem() { return addSeparator(); }
    // Items in menu order, sub-menus included (depth first).
    QList<MenuItem*> items() const;
    MenuItem* findShortCut(QKeyCombination k) const;

    // Runs the enabled item with this shortcut; true when one answered.
    bool isShortCut(QKeyCombination k);

    // Shows the menu at the mouse pointer.
    void popupAtCursor();
};

// The pop-up menu of a control (or of a form): shown on right click, its shortcuts answered while the
// focus is in the control or inside it.
void setPopupMenu(QWidget* w, PopupMenu* menu);
PopupMenu* popupMenu(const QWidget* w);

}  // namespace ui
