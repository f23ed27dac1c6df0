/*
 * Answers each connection to a local socket with one line of JSON that describes the visible
 * windows. Connecting is the whole request: nothing is read from the client, and the socket closes
 * after the answer. relato builds the report afresh each time, and controlesDe adds the controls
 * of one window with their text and state. The answers are sent from the application's event loop,
 * so none goes out while that loop is not running.
 */
#include "host/sonda.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace host {

namespace {

// Takes the object by value and returns the copy with the rectangle added. Callers pass screen
// coordinates, so a test can click on them directly.
QJsonObject retangulo(QJsonObject o, const QRect& r) {
    o["x"] = r.x();
    o["y"] = r.y();
    o["w"] = r.width();
    o["h"] = r.height();
    return o;
}

QString textoDe(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
    return {};
}

bool somenteLeitura(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->isReadOnly();
    return false;
}

// The control the focus is in, as the user knows it: the widget's own name, else that of the nearest named
// control holding it (a radio button's group, a page control's tab bar, a grid's cell editor), else its
// class.
QString nomeDoFoco(const QWidget* foco) {
    // The walk stops below the window, whose own name is not used. Names starting with "qt_"
    // belong to Qt's internal parts, so the editor inside a spin box is reported under the spin
    // box's name.
    for (const QWidget* w = foco; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return w->objectName();
    return QString::fromLatin1(foco->metaObject()->className());
}

// Named controls, and the unnamed buttons and edits of Qt's own dialogs, as the user sees them.
QJsonArray controlesDe(QWidget* janela) {
    QJsonArray out;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        // findChildren also goes down into dialogs owned by this window. The window() test leaves
        // their controls to the dialog's own entry.
        if (!w->isVisible() || w->window() != janela) continue;
        const bool comum = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w);
        if (w->objectName().isEmpty() && !comum) continue;
        QJsonObject o;
        o["name"] = w->objectName();
        o["class"] = QString::fromLatin1(w->metaObject()->className());
        o["text"] = textoDe(w);
        o["enabled"] = w->isEnabled();
        o["focus"] = w->hasFocus();
        o["readOnly"] = somenteLeitura(w);
        out.append(retangulo(o, QRect(w->mapToGlobal(QPoint(0, 0)), w->size())));
        if (auto* abas = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < abas->count(); ++i) {
                QJsonObject aba;
                // Tabs are not widgets, so each gets an entry made from the bar's name and its
                // index: the second tab of "abas" is "abas#1".
                aba["name"] = w->objectName() + QString("#%1").arg(i);
                aba["class"] = "tab";
                aba["text"] = abas->tabText(i);
                // A hidden tab is still listed, as disabled, so the indexes keep their places.
                aba["enabled"] = abas->isTabEnabled(i) && abas->isTabVisible(i);
                aba["focus"] = false;
                const QRect r = abas->tabRect(i);
                out.append(retangulo(aba, QRect(w->mapToGlobal(r.topLeft()), r.size())));
            }
        }
    }
    return out;
}

QByteArray relato() {
    QJsonArray janelas;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        QJsonObject o;
        o["title"] = w->windowTitle();
        o["name"] = w->objectName();
        o["class"] = QString::fromLatin1(w->metaObject()->className());
        o["modal"] = w->isModal();
        o["active"] = w->isActiveWindow();
        o["controls"] = controlesDe(w);
        // geometry() leaves out the title bar and frame.
        janelas.append(retangulo(o, w->geometry()));
    }
    QJsonObject raiz;
    raiz["windows"] = janelas;
    QWidget* foco = QApplication::focusWidget();
    raiz["focus"] = foco ? foco->objectName() : QString();
    if (foco) {
        QJsonObject f;
        f["control"] = nomeDoFoco(foco);
        f["class"] = QString::fromLatin1(foco->metaObject()->className());
        f["readOnly"] = somenteLeitura(foco);
        f["window"] = foco->window()->windowTitle();
        raiz["focused"] = f;
    }
    // Compact JSON holds no line break, so the newline marks the end of the answer.
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact) + "\n";
}

}  // namespace

void instalaSondaDeTeste() {
    const QString caminho = qEnvironmentVariable("KORVA_SONDA");
    if (caminho.isEmpty()) return;
    // The application owns the server, so the application object must exist before this runs.
    auto* servidor = new QLocalServer(qApp);
    // A socket file left by a run that ended abruptly would make listen fail.
    QLocalServer::removeServer(caminho);
    if (!servidor->listen(caminho)) {
        qWarning("KORVA_SONDA: cannot listen on %s", qPrintable(caminho));
        return;
    }
    QObject::connect(servidor, &QLocalServer::newConnection, servidor, [servidor] {
        while (QLocalSocket* s = servidor->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            s->write(relato());
            s->flush();
            // Bytes still waiting are sent before the socket closes. The disconnected signal,
            // connected before the write, then frees it.
            s->disconnectFromServer();
        }
    });
}

}  // namespace host
