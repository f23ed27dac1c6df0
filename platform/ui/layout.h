#pragma once
// Small layout builders the windows share: a row of controls inside a column, a labelled field.
#include <QBoxLayout>
#include <QLabel>
#include <QString>

#include "platform/ui/controls.h"

namespace ui {

// A new horizontal row appended to `column`.
inline QHBoxLayout* addRow(QBoxLayout* column) {
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    return row;
}

// Keeps `caption` shown or hidden with `control`, so that hiding a field never leaves its caption alone.
void captionFollows(QLabel* caption, QWidget* control);

// A caption followed by its control in `row`; returns the control. The caption is shown and hidden with it.
template <class W>
W* labelled(QBoxLayout* row, const QString& caption, W* control, int stretch = 0) {
    auto* l = new QLabel(caption);
    l->setBuddy(control);
    row->addWidget(l);
    row->addWidget(control, stretch);
    captionFollows(l, control);
    return control;
}

// A captioned edit named `name`, holding `text`.
inline Edit* labelledEdit(QBoxLayout* row, QWidget* owner, const QString& name, const QString& caption,
                          const QString& text = {}) {
    auto* e = labelled(row, caption, new Edit(owner, name));
    e->setText(text);
    return e;
}

}  // namespace ui
