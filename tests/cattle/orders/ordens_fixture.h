#pragma once
// The demo plant with the purchase-order browser open on its slaughter line, the scripted prompter and
// the errors that reach the error window.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

class Ordens : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
    }
    void TearDown() override {
        janela.reset();
        ui::setExceptionHandler({});
        scope_.reset();
        db_.reset();
    }
    // The browser shown, on the demo line.
    TF_OrdemCompra& abre() {
        janela = std::make_unique<TF_OrdemCompra>();
        janela->show();
        return *janela;
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        db_->host().execute(sql, v);
    }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    QString situacao(int ordem) {
        return scalar("SELECT SITUACAO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :I",
                      {{"I", ordem}})
            .toString();
    }
    QDate dataAbate(int ordem) {
        return db::fromJulian(
                   scalar(
                       "SELECT DATA_ABATE FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :I",
                       {{"I", ordem}})
                       .toDouble())
            .date();
    }
    static QDate hoje() { return db::serverToday(); }
    // The plant's first working day on or after `d` (weekends and the calendar's holidays skipped).
    QDate diaUtil(const QDate& d) {
        return db::fromJulian(scalar("SELECT korva_fin.pkg_financeiro.dia_util(1, :D) FROM DUAL", {{"D", db::toJulian(d)}})
                                  .toDouble())
            .date();
    }
    // Runs `work` inside the editor opened on the browser's current order (or on `ordem`); a row left in
    // edit is cancelled before the editor closes.
    // The order login answered by the plant's buyer with the demo password.
    static int entraNoLogin(ui::Form& f) {
        auto& l = static_cast<TF_LoginOrdemCompra&>(f);
        l.FormActivate();
        hands::type(l.Edit2, "frigovale");
        hands::press(l.B_Ok);
        return l.modalResult();
    }
    static void noEditor(TF_OrdemCompra& j, const std::function<void(TF_OrdemCompraDetalhe&)>& work) {
        ui::ModalDriver driver;
        driver.on("F_OrdemCompraDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            work(d);
            if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
            return int(ui::mrCancel);
        });
        hands::press(j.B_Altera);
    }
    // The browser reloaded with the filter it has, as after a change made elsewhere: its "Localiza" is hidden
    // and no control reloads without a new filter, so the reload is called directly.
    static void recarrega(TF_OrdemCompra& j) { j.B_LocalizaClick(); }
    static void noEditor(TF_OrdemCompra& j, int ordem,
                         const std::function<void(TF_OrdemCompraDetalhe&)>& work) {
        ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", ordem));
        noEditor(j, work);
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    QStringList erros;
    std::unique_ptr<TF_OrdemCompra> janela;
};

}  // namespace ordens_test
