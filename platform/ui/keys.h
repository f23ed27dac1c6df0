/*
 * Gives Qt key codes VK_ names that convert to int, for direct comparison in key handlers. The
 * values are Qt's, not those Windows uses under these names: VK_RETURN is 0x01000004 here, not 13.
 */
#pragma once
// Key names as the windows' key handlers compare them (onKeyDown receives Qt key codes).
#include <Qt>

namespace ui {

enum VirtualKey : int {
    VK_BACK = Qt::Key_Backspace,
    VK_TAB = Qt::Key_Tab,
    // Enter on the numeric keypad arrives as Qt::Key_Enter and does not match.
    VK_RETURN = Qt::Key_Return,
    VK_ESCAPE = Qt::Key_Escape,
    VK_SPACE = Qt::Key_Space,
    VK_PRIOR = Qt::Key_PageUp,
    VK_NEXT = Qt::Key_PageDown,
    VK_END = Qt::Key_End,
    VK_HOME = Qt::Key_Home,
    VK_LEFT = Qt::Key_Left,
    VK_UP = Qt::Key_Up,
    VK_RIGHT = Qt::Key_Right,
    VK_DOWN = Qt::Key_Down,
    VK_INSERT = Qt::Key_Insert,
    VK_DELETE = Qt::Key_Delete,
    VK_F1 = Qt::Key_F1,
    VK_F2 = Qt::Key_F2,
    VK_F3 = Qt::Key_F3,
    VK_F4 = Qt::Key_F4,
    VK_F5 = Qt::Key_F5,
    VK_F6 = Qt::Key_F6,
    VK_F7 = Qt::Key_F7,
    VK_F8 = Qt::Key_F8,
    VK_F9 = Qt::Key_F9,
    VK_F10 = Qt::Key_F10,
    VK_F11 = Qt::Key_F11,
    VK_F12 = Qt::Key_F12,
};

}  // namespace ui
