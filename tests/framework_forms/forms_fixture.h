#pragma once
// Set-up shared by the tests of the base windows, the shared routines and the error window: the window
// layer's test set-up (a scripted prompter whose surprises fail the test) with a fresh database holding
// the demo plant as the module's "Data_Base", and keys typed where the focus is.
#include <memory>

#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"

namespace korva::test {

class FormsTest : public UiTest {
protected:
    void SetUp() override {
        db_ = std::make_unique<TempDatabase>();
        UiTest::SetUp();
    }
    void TearDown() override {
        UiTest::TearDown();
        db_.reset();
    }

    db::Connection& sessao() { return db_->host(); }
    qint64 contagem(const QString& tabela) { return sessao().scalar("SELECT COUNT(*) FROM " + tabela).toLongLong(); }

public:
    // Types a key where the focus is (at `w` when nothing has the focus).
    static void tecla(QWidget* w, int key, const QString& text = {}) {
        press(QApplication::focusWidget() ? QApplication::focusWidget() : w, key, Qt::NoModifier, text);
    }

protected:
    std::unique_ptr<TempDatabase> db_;
};

}  // namespace korva::test
