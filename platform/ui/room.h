#pragma once
// Room for a box's value: a row of many boxes shrinks each one, and a value box must still read whole.
#include <QLineEdit>
#include <QWidget>
#include <QString>

namespace ui {

// Gives `box` room to show `widest` whole (the widest value its field's format writes, "99.999.999,99"), so
// a crowded row cannot squeeze it below its value.
inline void roomFor(QLineEdit* box, const QString& widest) {
    // The text margins and the frame on both sides, with the cursor's room.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(widest) + 16);
}

// A period's date box exactly as wide as a date, so the boxes beside it (a company's name) keep their room.
inline void widthOfADate(QWidget* box) { box->setFixedWidth(box->fontMetrics().horizontalAdvance("00/00/00000") + 12); }

}  // namespace ui
