#pragma once
// The demo plant with the incoming cattle note browser, the scripted prompter, the errors that reach the
// error window and a record of the NF-e record step.
#include <gtest/gtest.h>

#include <QDate>
#include <QRadioButton>
#include <memory>

#include "cattle/settlement/nota_entrada.h"
#include "cattle/settlement/nota_entrada_detalhe.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace notas_test {

class Notas : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        // The numbering these tests expect: the company controls its numbers in the raw-material series.
        exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, ESPECIE_MATERIA_PRIMA = 'NFE',\n"
             " SERIE_MATERIA_PRIMA = '2' WHERE CODIGO_EMPRESA = 1");
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = NULL");
        exec("UPDATE KORVA_PEC.PARAMETROS SET CATEGORIA_A_PRAZO = 501, SERIE = '2', SOMA_DEVOLUCAO_NOTA_ENTRADA = 0,\n"
             " RESSARCIMENTO_AUTOMATICO = 'N', AGRUPAR_ITENS_VALOR_UNITARIO = 0, UNIDADE_MEDIDA_NOTA_ENTRADA = 'CB'\n"
             " WHERE CODIGO_EMPRESA = 1");
        geradorAnterior_ = TF_NotaEntrada::geradorNFe();
        TF_NotaEntrada::geradorNFe() = [this](TF_NotaEntrada&, int seq) { registrosNFe << seq; };
    }
    void TearDown() override {
        janela.reset();
        TF_NotaEntrada::geradorNFe() = geradorAnterior_;
        ui::setExceptionHandler({});
        scope_.reset();
        db_.reset();
    }
    TF_NotaEntrada& abre() {
        janela = std::make_unique<TF_NotaEntrada>();
        janela->show();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        return *janela;
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        db_->host().execute(sql, v);
    }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    // Selects the browser's row of the note `seq`.
    static void seleciona(TF_NotaEntrada& j, int seq) {
        ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", seq));
        j.DBGrid1->selectRow(j.MainTable->recNo() - 1);
    }
    // Runs `work` inside the editor opened on the browser's current note.
    static void noEditor(TF_NotaEntrada& j, const std::function<void(TF_NotaEntradaDetalhe&)>& work) {
        ui::ModalDriver driver;
        driver.on("F_NotaEntradaDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_NotaEntradaDetalhe&>(f);
            work(d);
            if (d.modalResult()) return d.modalResult();
            if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
            return int(ui::mrCancel);
        });
        hands::press(j.B_Altera);
    }
    // A service note of the demo supplier with the given number and total.
    void notaServico(int seq, double numero, double total, const QString& especie = "NFE", const QString& serie = "2",
                     const QString& origem = "F") {
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA,\n"
             " ESPECIE, SERIE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, DESCONTOS, FRETE, DESPESAS_ACESSORIAS, VALOR_IPI,\n"
             " VALOR_TOTAL, ORIGEM, CONFERIDA, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_INDICE, ACERTO_PESSOA_JURIDICA,\n"
             " TIPO_FRETE, PESO_LIQUIDO)\n"
             "VALUES (:S, 1, 310, :N, :E, :SE, TRUNC(SYSDATE), TRUNC(SYSDATE), :T, 0, 0, 0, 0, :T, :O, 'N', 'F', 501, 1, 0,\n"
             " 'F', 100)",
             {{"S", seq}, {"N", numero}, {"E", especie}, {"SE", serie}, {"T", total}, {"O", origem}});
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    QStringList erros;
    QList<int> registrosNFe;
    std::unique_ptr<TF_NotaEntrada> janela;
    TF_NotaEntrada::GeradorNFe geradorAnterior_;
};

}  // namespace notas_test
