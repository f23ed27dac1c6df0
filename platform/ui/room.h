#pragma once
// Room for a box's value: a row of many boxes shrinks each one, and a value box must still read whole.
#include <QLineEdit>
#include <QString>

namespace ui {

// Gives `box` room to show `widest` whole (the widest value its field's format writes, "99.999.999,99"), so
// a crowded row cannot squeeze it below its value.
inline void roomFor(QLineEdit* box, const QString& widest) {
    // The text margins and the frame on both sides, with the cursor's room.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(widest) + 16);
}

}  // namespace ui
