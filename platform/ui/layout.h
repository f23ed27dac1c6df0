#pragma once
// Small layout builders the windows share: a row of controls inside a column, a labelled field.
#include <QBoxLayout>
#include <QLabel>
#include <QString>

namespace ui {

// A new horizontal row appended to `column`.
inline QHBoxLayout* addRow(QBoxLayout* column) {
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    return row;
}

// A caption followed by its control in `row`; returns the control.
template <class W>
W* labelled(QBoxLayout* row, const QString& caption, W* control, int stretch = 0) {
    auto* l = new QLabel(caption);
    l->setBuddy(control);
    row->addWidget(l);
    row->addWidget(control, stretch);
    return control;
}

}  // namespace ui
