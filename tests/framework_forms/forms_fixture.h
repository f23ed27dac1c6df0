#pragma once
// Set-up shared by the tests of the base windows, the shared routines and the error window: a fresh
// database with the demo plant as the module's "Data_Base", a scripted prompter whose surprises fail the
// test, and keys typed as the keyboard types them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join("|").toStdString() << ']'; }
QT_END_NAMESPACE

namespace korva::test {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<TempDatabase>();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::ScriptedPrompter::setFailureReporter([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
    }
    void TearDown() override {
        ui::setExceptionHandler({});
        scope_.reset();
        ui::ScriptedPrompter::setFailureReporter({});
        db_.reset();
    }

    db::Connection& sessao() { return db_->host(); }
    qint64 contagem(const QString& tabela) { return sessao().scalar("SELECT COUNT(*) FROM " + tabela).toLongLong(); }

public:
    // Types a key where the focus is (at `w` when nothing has the focus).
    static void tecla(QWidget* w, int key, const QString& text = {}) {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(alvo, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(alvo, &up);
    }

protected:
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<TempDatabase> db_;

private:
    std::unique_ptr<ui::ScopedPrompter> scope_;
};

}  // namespace korva::test
