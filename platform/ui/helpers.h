#pragma once
// Colours by the names the windows use and the enabling of input controls inside a container.
#include <QColor>
#include <QCursor>
#include <QString>

class QWidget;

namespace ui {

// "clWindow", "clBtnFace", "clMenu", "clInactiveBorder", "clWindowText", "clNavy", ..., "$00BBGGRR"
// (hexadecimal in the order blue, green, red), decimal numbers in the same order. Unknown names
// raise std::runtime_error ("Invalid color").
QColor stringToColor(const QString& text);
// "RRGGBB" -> colour; a pair that is not hexadecimal raises.
QColor hexParaCor(const QString& text);
// A colour as the integer the windows store (red + green * 256 + blue * 65536).
int colorToInt(const QColor& c);
QColor intToColor(int value);

// Enables or disables the input controls inside a container, walking into child containers first: plain
// and data-aware edits become read-only (or editable); other input controls, buttons and grids are
// enabled or disabled; other widgets are left alone.
void habilitaControles(QWidget* container, bool enable);

// Sets the Tab order of `window` to the order its layouts show the controls in: rows top to bottom, the
// controls of a row left to right, a grid by rows, a page control's tabs before its pages' controls, page by
// page; controls outside every layout keep their places. A window whose controls were added to earlier
// rows after later ones (a part built afterwards) is walked as the user sees it.
void tabInVisualOrder(QWidget* window);

// The boxes of `window` the user cannot type into (read-only line edits) are no Tab stops while they are
// read-only: Tab goes from one field the user fills to the next, and a click still reaches such a box to read
// or copy it. A box made editable again is a stop again. For windows that always keep editable fields to
// stop at: a window whose only editable field is left by Tab must keep its read-only boxes as stops.
void readOnlyBoxesOutOfTab(QWidget* window);

// Background colour of a widget.
void setColor(QWidget* w, const QColor& c);
QColor color(const QWidget* w);
void setFontColor(QWidget* w, const QColor& c);

// The hourglass for a scope: restored on every path, also when an exception leaves the scope.
class HourglassCursor {
public:
    explicit HourglassCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
    void restore();

private:
    bool active_ = true;
};

// Lets the message loop run once (log lines, progress).
void processMessages();
// Waits `ms` milliseconds with the message loop running, so that the window keeps painting; 0 or less
// returns at once.
void waitProcessingMessages(int ms);

}  // namespace ui
