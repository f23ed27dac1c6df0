#pragma once
// The demo plant with the stand-alone note window, the scripted prompter, the errors that reach the error
// window, and helpers that store a note of the demo company and open the editor on it.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "notes/standalone/nota_avulsa.h"
#include "notes/standalone/nota_avulsa_detalhe.h"
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace avulsa_test {

namespace hands = korva::test;

// Types in the item editor an item of product 2001: 10 KG at 30,50 with IPI situation 53 and PIS 01.
inline void digitaItem2001(TF_Nota_Avulsa_Detalhe_Item& e) {
    hands::type(e.DBEdit9, "2001");
    hands::type(e.DBEditPeso, "10");
    hands::type(e.DBEditUnitario, "30,5");
    hands::typeOnPage(e.DBEditSituacaoIpi, "53");
    hands::typeOnPage(e.DBEditSituacaoPis, "01");
}

class NotaAvulsa : public ::testing::Test {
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
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    // A stored stand-alone note of company 1, emitted today, in category `categoria` for `cliente`.
    void nota(int seq, int categoria = 8701, int cliente = 200, const QString& situacao = {}, double total = 0) {
        exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ORIGEM, CODIGO_EMPRESA, CODIGO_CLIENTE, ESPECIE, SERIE,\n"
             " NOTA_SAIDA, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, CODIGO_INDICE, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
             " SITUACAO, NOTA_MANUAL, TIPO_FRETE, FINALIDADE_EMISSAO, UF)\n"
             "VALUES (:S, 'M', 1, :C, 'NFe', '1', :S, TRUNC(SYSDATE), TRUNC(SYSDATE), :T, :T, 1, :CAT, :SIT, 0, 'C', '1',\n"
             " (SELECT UF FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C))",
             {{"S", seq}, {"C", cliente}, {"T", total}, {"CAT", categoria}, {"SIT", situacao.isEmpty() ? QVariant() : QVariant(situacao)}});
    }
    TF_Nota_Avulsa& abre() {
        janela = std::make_unique<TF_Nota_Avulsa>();
        janela->show();
        korva::test::tick(janela->CkbEmitidas);
        korva::test::press(janela->B_Localiza);
        return *janela;
    }
    // Runs `work` inside the editor opened (Altera) on the browser's note `seq`.
    void noEditor(int seq, const std::function<void(TF_Nota_Avulsa_Detalhe&)>& work) {
        ASSERT_TRUE(janela->Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", seq));
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
            try {
                work(d);
            } catch (...) {
                // A failed save leaves the row in edit: the next opening starts from the stored note.
                if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
                d.MainTable->cancelUpdates();
                throw;
            }
            if (d.modalResult()) return d.modalResult();
            if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
            return int(ui::mrCancel);
        });
        korva::test::press(janela->B_Altera);
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    QStringList erros;
    std::unique_ptr<TF_Nota_Avulsa> janela;
};

}  // namespace avulsa_test
