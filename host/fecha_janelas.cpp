/*
 * Works in rounds over a fresh list of visible windows, and goes on while a round gets rid of at
 * least one.
 */
#include "host/fecha_janelas.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace host {

void closeShownWindows() {
    for (bool closedOne = true; closedOne;) {
        closedOne = false;
        QList<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown.append(w);
        for (const QPointer<QWidget>& w : shown) {
            if (!w || !w->isVisible()) continue;
            w->close();
            // A pointer gone null counts as closed.
            if (!w || !w->isVisible()) closedOne = true;
        }
    }
}

}  // namespace host
