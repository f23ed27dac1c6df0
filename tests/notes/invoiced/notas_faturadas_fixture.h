#pragma once
// The demo plant's loads of invoiced notes opened as a user does: "Faturamento de Saída" on a load, then
// "Notas Faturadas" shown over it, with the scripted prompter, the errors that reach the error window and a
// record of the NF-e step and of the reports shown.
#include <gtest/gtest.h>

#include <memory>

#include "finance/receivables/titulo_receber_novo.h"
#include "notes/invoiced/faturamento.h"
#include "notes/invoiced/faturamento_nota_saida.h"
#include "notes/invoiced/nota_faturada.h"
#include "notes/invoiced/nota_faturada_dialogos.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace faturadas_test {

namespace hands = korva::test;

class NotasFaturadas : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        nfe.clear();
        nfeInicial.clear();
        relatorios.clear();
        documentos.clear();
        erros.clear();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        TF_Nota_Faturada::geradorNFe() = [this](TNronf& l, int n, const QString& tipo, double inicial, int f) {
            QList<int> notas;
            for (int i = 0; i < n; ++i) notas << l[i];
            nfe << notas;
            nfeInicial << inicial;
            EXPECT_EQ(tipo, "F");
            EXPECT_EQ(f, 1);
        };
        TF_Nota_Faturada::visualizador() = [this](const report::Document& d, const QString& t) {
            relatorios << t;
            documentos.push_back(d);
        };
    }
    void TearDown() override {
        browser.reset();
        faturamento.reset();
        TF_Nota_Faturada::geradorNFe() = {};
        TF_Nota_Faturada::visualizador() = {};
        ui::setExceptionHandler({});
        scope_.reset();
        db_.reset();
    }
    // The load's window on `romaneio` and its notes shown.
    TF_Nota_Faturada& abre(int romaneio) {
        browser.reset();
        faturamento = std::make_unique<TF_Faturamento>();
        faturamento->show();
        EXPECT_TRUE(faturamento->MainTable->locate("SEQUENCIAL_ROMANEIO", romaneio));
        browser = std::make_unique<TF_Nota_Faturada>(faturamento.get());
        browser->show();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        return *browser;
    }
    // Makes `nota` the current and only selected row.
    void seleciona(std::initializer_list<int> notas) {
        browser->DBGrid1->clearSelectedRows();
        for (int n : notas) {
            ASSERT_TRUE(browser->Q_Nota_Fiscal->locate("SEQUENCIAL_NOTA_SAIDA", n)) << n;
            browser->DBGrid1->selectRow(browser->Q_Nota_Fiscal->recNo() - 1);
        }
    }
    // A distribution load whose batches are not distributed yet: its notes open for every change.
    void emDistribuicao(int romaneio) {
        exec("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = :R", {{"R", romaneio}});
    }
    void vaiPara(int nota) { ASSERT_TRUE(browser->Q_Nota_Fiscal->locate("SEQUENCIAL_NOTA_SAIDA", nota)); }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        db_->host().execute(sql, v);
    }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    QStringList erros, relatorios;
    std::vector<report::Document> documentos;
    QList<QList<int>> nfe;
    QList<double> nfeInicial;
    std::unique_ptr<TF_Faturamento> faturamento;
    std::unique_ptr<TF_Nota_Faturada> browser;
};

}  // namespace faturadas_test
