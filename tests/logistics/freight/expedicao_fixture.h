#pragma once
// The demo plant's two loads of today (5840: orders 5842 and 5843; 5841: order 5844), the scripted
// prompter, the errors that reach the error window and the previews shown, as texts per page.
#include <gtest/gtest.h>

#include <memory>

#include "framework/preview.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"

namespace expedicao_test {

class Expedicao : public ::testing::Test {
  public:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        driver = std::make_unique<ui::ModalDriver>();
        driver->on("F_Preview", [this](ui::Form& f) {
            auto& p = static_cast<TF_Preview&>(f);
            if (p.ppViewer1->document()) previews.push_back(*p.ppViewer1->document());
            return int(ui::mrOk);
        });
    }
    void TearDown() override {
        driver.reset();
        ui::setExceptionHandler({});
        scope_.reset();
        db_.reset();
    }
    void exec(const QString& sql) { db_->host().execute(sql, {}); }
    QVariant scalar(const QString& sql) { return db_->host().scalar(sql, {}); }
    // Every text of a previewed document, page after page.
    static QStringList textos(const report::Document& d) {
        QStringList t;
        for (int i = 0; i < d.pageCount(); ++i) t << d.page(i).texts();
        return t;
    }
    void semFalhas() {
        EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    std::unique_ptr<ui::ModalDriver> driver;
    ui::ScriptedPrompter* prompts = nullptr;
    QStringList erros;
    std::vector<report::Document> previews;
};

}  // namespace expedicao_test
