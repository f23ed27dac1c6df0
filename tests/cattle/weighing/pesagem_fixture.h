#pragma once
// The demo plant with the scripted prompter, the errors that reach the error window, and a small lot of
// the demo order 1 to weigh and print.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"

namespace pesagem_test {

class Pesagem : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
    }
    void TearDown() override {
        ui::setExceptionHandler({});
        scope_.reset();
        db_.reset();
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    db::ResultSet select(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().select(sql, v);
    }
    // An empty lot 70 of order 1 with `previstas` planned heads.
    void loteVazio(int previstas) {
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, QUANTIDADE_PREVISTA) "
             "VALUES (70, 1, 9, 3, :Q)",
             {{"Q", previstas}});
    }
    // A weighing of lot 70.
    void pesagem(int id, int c1, int c2, double p1, double p2, int especie = 1, int classe = 1, int tip = 1, int qual = 3,
                 double desconto = 0) {
        exec("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, CARCACA2, PESO1, PESO2, "
             "ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, ORIGEM, PERCENTUAL_DESCONTO_PESO) "
             "VALUES (:I, 70, :C1, :C2, :P1, :P2, :E, :C, :T, :Q, 'B', :D)",
             {{"I", id}, {"C1", c1}, {"C2", c2}, {"P1", p1}, {"P2", p2}, {"E", especie}, {"C", classe}, {"T", tip},
              {"Q", qual}, {"D", desconto}});
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    ui::ScriptedPrompter* prompts = nullptr;
    QStringList erros;
};

}  // namespace pesagem_test
