#pragma once
// The receivables of the demo plant driven as the sales windows and a user drive them: the list window
// shown, its query opened for a title or a status, the editor and its dialogs run through the modal
// take-over, the dialogs answered by a scripted prompter.
#include <gtest/gtest.h>

#include <QDate>
#include <QRadioButton>

#include "finance/receivables/portas_vendas.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace receber_test {

namespace hands = korva::test;

class Receber : public ::testing::Test {
  protected:
    void SetUp() override {
        db = std::make_unique<korva::test::TempDatabase>();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::ScriptedPrompter::setFailureReporter([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        lista_.reset();
        TF_Titulo_Receber_Novo::NotaAvulsaAberta = {};
        NotaFaturadaDoTitulo() = {};
        NotaAvulsaDoTitulo() = {};
        vendas::faturamentoNotaSaidaExiste = [] { return false; };
        vendas::tituloDevolucao = [] { return false; };
        vendas::devolucaoEmCurso = [] { return vendas::DevolucaoEmCurso{}; };
        ui::setExceptionHandler({});
        scope.reset();
        ui::ScriptedPrompter::setFailureReporter({});
    }

    db::Connection& c() { return db->database().connection(); }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) { c().execute(sql, p); }
    QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        return c().scalar(sql, p);
    }
    QDate data(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        const QVariant v = valor(sql, p);
        return v.isNull() ? QDate() : db::fromJulian(v.toDouble()).date();
    }

    // The list window as a caller opens it: shown, then its query opened for a company, one title (0: none,
    // -1: empty list) and the status flags.
    TF_Titulo_Receber_Novo& lista(double chave = -1, const QString& aberto = "S", const QString& liquidado = "S",
                                  const QString& vencido = "S", double empresa = 0) {
        if (!lista_) {
            lista_ = std::make_unique<TF_Titulo_Receber_Novo>();
            lista_->show();
        }
        db::Query& q = *lista_->Q_Titulo_Receber;
        q.close();
        q.paramByName("EMPRESA").setValue(empresa);
        q.paramByName("CHAVE").setValue(chave);
        q.paramByName("ABERTO").setValue(aberto);
        q.paramByName("LIQUIDADO").setValue(liquidado);
        q.paramByName("VENCIDO").setValue(vencido);
        q.open();
        return *lista_;
    }
    QList<int> chaves() {
        QList<int> r;
        db::Query& q = *lista_->Q_Titulo_Receber;
        for (q.first(); !q.eof(); q.next()) r << int(q.fieldByName("CHAVE").asInteger());
        std::sort(r.begin(), r.end());
        return r;
    }
    // A new title in the editor, opened by the list's "Novo" and handed to `passo`; left without saving.
    template <class F>
    void novoNoEditor(TF_Titulo_Receber_Novo& l, F passo) {
        ui::ModalDriver driver;
        driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            passo(d);
            if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
            return int(ui::mrCancel);
        });
        hands::press(l.B_Novo);
    }
    // A complete manual title in the editor's row (origin 'D', the demo's account, species and client).
    static void preencheManual(db::Query& t, double valor = 500) {
        t.fieldByName("CODIGO_ESPECIE").setValue("DUP");
        t.fieldByName("NUMERO_TITULO").setValue("T-900/1");
        t.fieldByName("CODIGO_CLIENTE").setValue(200);
        t.fieldByName("RAZAO_SOCIAL_CLIENTE").setValue("Supermercado Pantanal Ltda");
        t.fieldByName("CODIGO_EMPENHO").setValue(602);
        t.fieldByName("VALOR").setValue(valor);
        const QDateTime venc(db::serverToday().addDays(40), QTime(0, 0));
        t.fieldByName("DATA_VENCIMENTO_ORIGINAL").setValue(venc);
        t.fieldByName("DATA_VENCIMENTO").setValue(venc);
    }

    std::unique_ptr<korva::test::TempDatabase> db;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope;
    std::unique_ptr<TF_Titulo_Receber_Novo> lista_;
    QStringList erros;
};

}  // namespace receber_test
