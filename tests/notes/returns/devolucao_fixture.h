#pragma once
// A return of the demo's printed note 4401 (order 4401, client 200) as a user makes it: "Devolução de
// Produtos" on the note, the wizard driven page by page, the step windows answered by the modal driver.
#include <gtest/gtest.h>

#include <QHash>
#include <memory>

#include "notes/returns/devolucao_mercadoria.h"
#include "notes/returns/devolucao_mercadoria_assistente.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace devolucao_test {

namespace hands = korva::test;

// Answers every prompt: the scripted answers first (by text), then Yes to questions and OK to messages;
// records what was shown.
class Respostas : public ui::Prompter {
public:
    ui::Answer ask(const ui::Prompt& p) override {
        textos << p.text;
        for (auto it = roteiro.begin(); it != roteiro.end(); ++it)
            if (p.text.contains(it->first)) {
                ui::Answer a;
                a.result = it->second;
                roteiro.erase(it);
                return a;
            }
        ui::Answer a;
        a.result = p.buttons == ui::Buttons::Ok ? ui::mrOk : ui::mrYes;
        return a;
    }
    void setClipboardText(const QString& t) override { clip = t; }
    QString clipboardText() override { return clip; }
    void responde(const QString& trecho, int resultado) { roteiro.push_back({trecho, resultado}); }
    bool mostrou(const QString& trecho) const {
        for (const QString& t : textos)
            if (t.contains(trecho)) return true;
        return false;
    }
    QStringList textos;
    std::vector<std::pair<QString, int>> roteiro;
    QString clip;
};

// Types the return's reason and presses Enter, as a user confirms it on the wizard's first page.
inline void digitaMotivo(QWidget* motivo, const QString& codigo, korva::test::Where where = korva::test::Where::current()) {
    korva::test::type(motivo, codigo, korva::test::Leave::Stay, where);
    korva::test::pressKey(motivo, "Enter", where);
}

// The header of the return's new order as the user types it: client 200 (entity 1050) of agent 501.
inline void cabecalho(db::Query& p) {
    p.fieldByName("CODIGO_ENTIDADE_CLIENTE").setValue(1050);
    p.fieldByName("CODIGO_CLIENTE").setValue(200);
    p.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").setValue(501);
    p.fieldByName("CODIGO_REPRESENTANTE").setValue(501);
    p.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(701);
    p.fieldByName("NUMERO_TABELA").setValue(44);
    p.fieldByName("CODIGO_CONDICAO_PAGAMENTO").setValue(30);
    p.fieldByName("ID_ESPECIE_COBRANCA").setValue(42);
}

class Devolucao : public ::testing::Test {
public:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        auto p = std::make_unique<Respostas>();
        respostas = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        janela = std::make_unique<TF_DevolucaoMercadoria>();
        janela->CarregaNota(4401);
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
    int conta(const QString& tabela, const QString& condicao = "1 = 1") {
        return scalar("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao).toInt();
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    Respostas* respostas = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    QStringList erros;
    std::unique_ptr<TF_DevolucaoMercadoria> janela;
};

}  // namespace devolucao_test
