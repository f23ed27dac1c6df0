#pragma once
// The demo plant with the payables list created headless, as the openers use it, the scripted prompter
// and the errors that reach the error window.
#include <gtest/gtest.h>

#include <memory>

#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace pagar_test {

class Pagar : public ::testing::Test {
  public:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        lista = std::make_unique<TF_Titulo_Pagar>(nullptr);
    }
    void TearDown() override {
        lista.reset();
        ui::setExceptionHandler({});
        scope_.reset();
        db_.reset();
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    db::Query& q() { return *lista->Q_TituloPagar; }
    TF_Titulo_Pagar_Detalhe& detalhe() { return *lista->detalhe(); }
    // The list opened by key (1: empty, ready for an insert), as the openers open it.
    void abre(double chave) {
        q().close();
        q().paramByName("CHAVE").setValue(chave);
        q().paramByName("EMPRESA").setValue(0);
        q().paramByName("USUARIO").setValue("FATURISTA");
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q().paramByName(p).setValue("S");
        q().open();
    }
    // A new hand-typed expense of the firewood supplier, filled as the user would before saving.
    void novo(double valor = 1000) {
        abre(1);
        q().insert();
        cabecalho(valor);
    }
    // The header of that expense on the row being inserted.
    void cabecalho(double valor) {
        q().fieldByName("CODIGO_FORNECEDOR").setValue(310);
        q().fieldByName("RAZAO_SOCIAL_FORNECEDOR").setValue("Lenha Pantanal Ltda");
        q().fieldByName("NUMERO_TITULO").setValue("NF-55");
        q().fieldByName("VALOR").setValue(valor);
        const QDate v = db::serverToday().addDays(40);
        q().fieldByName("DATA_VENCIMENTO_ORIGINAL").setValue(v);
        q().fieldByName("DATA_VENCIMENTO").setValue(v);
    }
    // The list shown and its "Novo" pressed: the detail runs on a new title whose header `novo` would fill
    // is set for it, then `passo` types in it; left without saving.
    template <class F>
    void noNovo(double valor, F passo) {
        lista->show();
        abre(1);
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            cabecalho(valor);
            passo(d);
            if (q().state() != db::DataSetState::Browse) q().cancel();
            return int(ui::mrCancel);
        });
        korva::test::press(lista->B_Novo);
    }
    // The list shown on title `chave` and its "Altera" pressed: `passo` works in the detail showing that
    // title; left without saving. `listaVisivel` false: as the other windows open a title, through the list
    // kept unshown.
    template <class F>
    void noAltera(double chave, F passo, bool listaVisivel = true) {
        if (listaVisivel) lista->show();
        abre(chave);
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            passo(static_cast<TF_Titulo_Pagar_Detalhe&>(f));
            if (q().state() != db::DataSetState::Browse) q().cancel();
            return int(ui::mrCancel);
        });
        if (listaVisivel)
            korva::test::press(lista->B_Altera);
        else
            lista->B_AlteraClick();  // the opener's code, not a user's click: the list is not shown
    }
    // The detail shown as the sales-return wizard shows it: on title `chave` in edit, not through the list.
    template <class F>
    void naDevolucao(double chave, F passo) {
        abre(chave);
        q().edit();
        detalhe().AtivaOuDesativa = true;
        detalhe().MainTable = &q();
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            passo(detalhe());
            if (q().state() != db::DataSetState::Browse) q().cancel();
            return int(ui::mrCancel);
        });
        detalhe().showModal();
    }
    // Posts and applies the row as a save does; false when a check refused it.
    bool grava() {
        try {
            q().post();
        } catch (const ui::Abort&) {
            return false;
        }
        q().applyUpdates();
        q().commitUpdates();
        return true;
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    ui::ScriptedPrompter* prompts = nullptr;
    QStringList erros;
    std::unique_ptr<TF_Titulo_Pagar> lista;
};

}  // namespace pagar_test
