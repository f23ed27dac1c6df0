#pragma once
// Set-up of the NF-e records tests: the demo plant in a fresh database as the module's "Data_Base", a
// scripted prompter whose surprises fail the test, a modal take-over, and a file opener that records what
// it is handed instead of launching anything.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "framework/korva_documentos.h"
#include "platform/db/connection.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"

namespace korva::test {

class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db = std::make_unique<TempDatabase>();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::ScriptedPrompter::setFailureReporter(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            abertos << verbo + ":" + arquivo;
            return true;
        });
    }
    void TearDown() override {
        DefineAbridorArquivos({});
        ui::setExceptionHandler({});
        scope.reset();
        ui::ScriptedPrompter::setFailureReporter({});
        db.reset();
    }

    db::Connection& c() { return db->database().connection(); }
    void sql(const QString& s) { c().execute(s); }
    QVariant valor(const QString& s) { return c().scalar(s); }

    std::unique_ptr<TempDatabase> db;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope;
    QStringList abertos;
};

}  // namespace korva::test
