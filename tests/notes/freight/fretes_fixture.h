#pragma once
// The demo plant's freight bills (company 11, bills 9001 'P', 9002 'I', 9003 'C' of today) opened as a user
// does, with the scripted prompter, the modal driver, the errors that reach the error window and the pages
// printed kept in memory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "notes/freight/fretes_ctrc.h"
#include "notes/freight/fretes_ctrc_detalhe.h"
#include "notes/freight/fretes_ctrc_titulo.h"
#include "notes/freight/manifesto_carga.h"
#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/report/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace fretes_test {

namespace hands = korva::test;

class Fretes : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        erros.clear();
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        TF_Fretes_CTRC::SaidaImpressora() = report::OutputOptions{report::Device::None, {}, {}};
        report::setPreviewHandler([this](const report::Document&) { ++previas; });
        db::Query empresa;
        empresa.setSql("begin korva.pkg_korva.set_empresa(11); end;");
        empresa.execSQL();
    }
    void TearDown() override {
        lista.reset();
        TF_Fretes_CTRC::SaidaImpressora() = report::OutputOptions{report::Device::Printer, {}, {}};
        report::setPreviewHandler({});
        ui::setExceptionHandler({});
        scope_.reset();
        db_.reset();
    }
    // The bill list of company 11 for today, with the situations ticked.
    TF_Fretes_CTRC& abre(bool pendentes = true, bool impressos = true, bool cancelados = true) {
        lista = std::make_unique<TF_Fretes_CTRC>();
        lista->show();
        EXPECT_EQ(lista->DBLookupComboBox1->keyValue().toInt(), 11);
        // Each box the user clicks filters the list again.
        hands::tick(lista->cbPendentes, pendentes);
        hands::tick(lista->cbImpressos, impressos);
        hands::tick(lista->cbCancelados, cancelados);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        return *lista;
    }
    // The list read again as the user does it: the period's second date typed and left.
    void refiltra() {
        ASSERT_TRUE(hands::type(lista->MovrenDateTimeEdit2, lista->MovrenDateTimeEdit2->date().toString("ddMMyyyy")));
    }
    // Makes the bills of these numbers the selection, in this order, as a user does: a click on the first one's
    // row, then Ctrl held for the others (the last one clicked is the current one).
    void seleciona(std::initializer_list<int> numeros, hands::Where where = hands::Where::current()) {
        ui::DBGrid& g = *lista->DBGrid1;
        auto linha = [&](int numero) {
            for (int r = 0; r < g.model()->rowCount(); ++r)
                if (g.rowText(r, "NUMERO_CTRC").toInt() == numero) return r;
            return -1;
        };
        bool primeira = true;
        for (int n : numeros) {
            const int r = linha(n);
            ASSERT_GE(r, 0) << "bill " << n << " is not listed (line " << where.line() << ")";
            ASSERT_TRUE(primeira ? hands::clickRow(&g, r, where) : hands::ctrlClickRow(&g, r, where));
            primeira = false;
        }
        ASSERT_EQ(lista->Q_Fretes->fieldByName("NUMERO_CTRC").asInteger(), *std::rbegin(numeros));
        ASSERT_EQ(g.selectedRows().size(), qsizetype(numeros.size()));
    }
    // Opens the list, then the editor on bill `numero`, and runs `corpo` in it; the editor's answer closes it.
    void altera(int numero, const std::function<int(TF_Fretes_CTRC_Detalhe&, db::Query& frete)>& corpo) {
        TF_Fretes_CTRC& j = abre();
        seleciona({numero});
        ui::ModalDriver driver;
        driver.on("F_Fretes_CTRC_Detalhe",
                  [&](ui::Form& f) { return corpo(static_cast<TF_Fretes_CTRC_Detalhe&>(f), *j.Q_Fretes); });
        hands::press(j.B_Altera);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        db_->host().execute(sql, v);
    }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    QString situacao(int numero) {
        return scalar("SELECT SITUACAO || '/' || NVL(LIBERADO, 0) FROM KORVA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = :N",
                      {{"N", numero}})
            .toString();
    }
    // The text printed at a row and column of the bill page job.
    static QString celula(const report::TextPrinter& p, int pagina, int linha, int coluna) {
        for (const report::TextCall& c : p.calls())
            if (c.page == pagina && c.row == linha && c.col == coluna) return c.text;
        return "<nada>";
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    QStringList erros;
    int previas = 0;
    std::unique_ptr<TF_Fretes_CTRC> lista;
};

}  // namespace fretes_test
