#pragma once
// Shared set-up of the window-layer tests: a scripted prompter for each test (failures reported to the
// test) and the default exception handler restored afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join("|").toStdString() << ']'; }
QT_END_NAMESPACE

namespace korva::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::ScriptedPrompter::setFailureReporter([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
    }
    void TearDown() override {
        ui::setExceptionHandler({});
        scope.reset();
        ui::ScriptedPrompter::setFailureReporter({});
    }

    // Types a key at the focused widget as the keyboard would.
    static void press(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(target, &up);
    }

    // A left click of the mouse at `at` of the widget (a view's viewport): press, then release.
    static void click(QWidget* target, QPoint at) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        }
    }

    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope;
};

}  // namespace korva::test
