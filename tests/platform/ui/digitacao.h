#pragma once
// Typing as the keyboard does: the field takes the focus in its active window, its text is selected and
// replaced key by key, and Tab leaves it (so its exit runs, and may refuse).
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace korva::test {

inline void tecla(QWidget* alvo, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(alvo, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(alvo, &up);
}

// Focuses `campo` and types `texto` over what it holds (without leaving it).
inline void digita(QWidget* campo, const QString& texto) {
    QWidget* janela = campo->window();
    if (!janela->isVisible()) janela->show();
    QApplication::setActiveWindow(janela);
    if (!campo->hasFocus()) campo->setFocus(Qt::TabFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(campo)) {
        e->selectAll();
        if (e->hasSelectedText()) tecla(campo, Qt::Key_Delete);
        e->setCursorPosition(0);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(campo)) {
        m->selectAll();
    }
    for (const QChar c : texto) tecla(campo, 0, QString(c));
}

// Leaves the focused field with Tab.
inline void sai(QWidget* campo) { tecla(QApplication::focusWidget() ? QApplication::focusWidget() : campo, Qt::Key_Tab); }

inline void digitaESai(QWidget* campo, const QString& texto) {
    digita(campo, texto);
    sai(campo);
}

}  // namespace korva::test
