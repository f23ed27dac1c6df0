// The situation flow's detail window over order 9701 bought on live weight (rancher 9701, property 9701, paid
// 60 % now and 40 % in 30 days): lot 9701 worth 300.00009 per arroba on 3,000 kg live (60,000.01 truncated)
// with 6 of 10 heads settled, whose carcass row of the same heads (1,650 kg at 545.45 per arroba) is not
// paid again, and lot 9702 of 1,200 kg at 4,200.00 per arroba on live weight (336,000.00).
#include "cattle/calculation/acerto_situacao_detalhe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "cattle/calculation/calculo_faturamento_entrada.h"
#include "cattle/calculation/documentos_financeiros.h"
#include "cattle/calculation/forma_pagamento_editores.h"
#include "cattle/settlement/acerto_real.h"
#include "cattle/settlement/parametros_acerto.h"
#include "framework/pesquisa_global2.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/user_hands.h"
#include "tests/support/temp_database.h"

namespace hands = korva::test;

namespace {

// "Inclui Lote": the look-up of the order's free lots answered with lot `lote`.
void incluiLote(ui::ModalDriver& m, TF_ItemFaturamentoDetalheSituacao& d, int lote) {
    m.on("F_PesquisaGlobal5", [lote](ui::Form& f) {
        EXPECT_TRUE(static_cast<TPesquisaBase&>(f).Query->locate("Lote", lote)) << lote;
        return int(ui::mrOk);
    });
    hands::press(d.SpeedButton4);
}

class AcertoSituacao : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        detalheAnterior_ = TF_FaturamentoDetalheSituacao::abreDetalhe();
        calculo::registraJanelasAcertoPauta();
        exec(
            "UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'A' WHERE CODIGO_EMPRESA = 1");
        exec(
            "UPDATE KORVA_PEC.PARAMETROS SET FUNRURAL_PESSOA_FISICA = 1.5, UTILIZA_ALIQUOTA_DESCONTO = 0, "
            "ESPECIE_NAO_CONTABILIZAR = 9701, FORMA_CALCULO_VENCIMENTO = 'D' WHERE CODIGO_EMPRESA = 1");
        exec(
            "UPDATE KORVA.CONFIG_KORVA SET EMPENHO_A_VISTA = 9701, EMPENHO_A_PRAZO = 9701, "
            "PLANO_CONTAS_UNIFICADO = 0");
        exec(
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE) VALUES "
            "(9701, 9701, 'JOSE', 'F')");
        exec(
            "INSERT INTO KORVA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE) SELECT 3, 3 FROM "
            "DUAL WHERE NOT EXISTS "
            "(SELECT 1 FROM KORVA_VEN.TIPO_ENTIDADE WHERE ID_TIPO_ENTIDADE = 3)");
        exec(
            "INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (9701, 3)");
        exec("INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE) VALUES (9701, 9701)");
        exec(
            "INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE) VALUES "
            "(9701, 'FAZENDA R', 9701)");
        exec(
            "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, FUNRURAL_LIVRE, "
            "PESO_MORTO, "
            "ID_ENTIDADE_PROPRIETARIO) VALUES (9701, 1, 0, 0, 9701)");
        for (int l : {9701, 9702})
            exec(
                "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SITUACAO_LOTE, "
                "INTEGRAL) VALUES (:L, 9701, 'R', 1)",
                {{"L", l}});
        exec("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE) VALUES (9701, 9701)");
        // The pens: lots 9701 and 9702 hold property 9701's cattle; lot 9703, also free, another farm's.
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SITUACAO_LOTE, INTEGRAL) VALUES "
             "(9703, 9701, 'R', 1)");
        for (int r : {9701, 9702})
            exec("INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL) "
                 "VALUES (:R, 9701, :R)",
                 {{"R", r}});
        for (const auto& [lote, recebimento, cabecas] : {std::tuple{9701, 9701, 10}, {9702, 9701, 5}, {9703, 9702, 7}}) {
            exec("INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) "
                 "VALUES (:I, :R, :Q)",
                 {{"I", lote}, {"R", recebimento}, {"Q", cabecas}});
            exec("INSERT INTO KORVA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO) "
                 "VALUES (:L, :L, :L)",
                 {{"L", lote}});
        }
        exec(
            "INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, QUANTIDADE, "
            "QUANTIDADE_ACERTO, "
            "PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES (9701, 9701, 10, 6, 3000, 300.00009, 'V')");
        exec(
            "INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, QUANTIDADE, "
            "QUANTIDADE_ACERTO, "
            "PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES (9703, 9701, 10, 6, 1650, 545.45, 'M')");
        exec(
            "INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, QUANTIDADE, "
            "QUANTIDADE_ACERTO, "
            "PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES (9702, 9702, 5, 5, 1200, 4200, 'V')");
        exec(
            "INSERT INTO KORVA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (9701, "
            "'A VISTA', 0)");
        exec(
            "INSERT INTO KORVA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (9702, "
            "'A PRAZO', 30)");
        exec(
            "INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (9701, 'NC', 'NAO CONTABILIZAR')");
        exec(
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
            "VALUES (9701, 'GADO', 1, 1)");
        exec(
            "INSERT INTO KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, "
            "ID_ORDEM_COMPRA_GADO, "
            "CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, DIAS) VALUES (9701, 9701, 9701, 60, 0)");
        exec(
            "INSERT INTO KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, "
            "ID_ORDEM_COMPRA_GADO, "
            "CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, DIAS) VALUES (9702, 9701, 9702, 40, 30)");
    }
    void TearDown() override {
        TF_FaturamentoDetalheSituacao::abreDetalhe() = detalheAnterior_;
        ui::setExceptionHandler({});
        scope_.reset();
        db_.reset();
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        db_->host().execute(sql, v);
    }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    OrdemSituacao ordem() {
        OrdemSituacao o;
        o.ordem = 9701;
        o.empresa = 1;
        o.codigoPecuarista = 9701;
        o.pecuarista = "JOSE";
        o.idEntidadeProprietario = 9701;
        o.idPropriedade = 9701;
        o.propriedade = "FAZENDA R";
        return o;
    }
    QString linhas(double acerto) {
        const db::ResultSet rs = db_->host().select(
            "SELECT COUNT(*), SUM(PERCENTAGEM), ROUND(SUM(VALOR), 2) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO "
            "WHERE ID_ACERTO = :A AND SITUACAO_PAGAMENTO = 'R'",
            {{"A", acerto}});
        return QString("%1/%2/%3")
            .arg(rs.rows[0][0].toInt())
            .arg(rs.rows[0][1].toDouble())
            .arg(rs.rows[0][2].toDouble(), 0, 'f', 2);
    }
    double campo(double acerto, const QString& coluna) {
        return scalar("SELECT NVL(" + coluna + ", 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A",
                      {{"A", acerto}})
            .toDouble();
    }

    ui::ScriptedPrompter* prompts = nullptr;
    QStringList erros;
    std::unique_ptr<korva::test::TempDatabase> db_;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    TF_FaturamentoDetalheSituacao::AbreDetalhe detalheAnterior_;
};

TEST_F(AcertoSituacao, LotsAddedAndRemovedAndThePaymentLinesFollow) {
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    double acerto = 0;
    ui::ModalDriver m;
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        acerto = d.MainTable->fieldByName("ID_ACERTO").asFloat();
        // Two lots free: none is taken without asking.
        EXPECT_TRUE(d.Q_LotesAbatidos->isEmpty());
        EXPECT_TRUE(d.SpeedButton4->isEnabled());
        // With 100.00 of expenses: a natural person's gross value is the lots' value, the net one less them.
        h.desconto_pf = 100;
        // The look-up offers the lots holding the settlement's farm's cattle (not lot 9703, another farm's),
        // each with the heads the order received, both receipts together.
        int cabecas = 0;
        QStringList oferecidos;
        m.on("F_PesquisaGlobal5", [&](ui::Form& p) {
            db::Query& q = *static_cast<TPesquisaBase&>(p).Query;
            for (q.first(); !q.eof(); q.next()) oferecidos << q.fieldByName("Lote").asString();
            if (q.locate("Lote", 9702)) cabecas = q.fieldByName("Quantidade").asInteger();
            return int(ui::mrCancel);
        });
        hands::press(d.SpeedButton4);
        EXPECT_EQ(oferecidos.join(" ").toStdString(), "9701 9702");
        EXPECT_EQ(cabecas, 22);
        // The 6 settled heads of lot 9701: 60,000.018 × 6 / 10 = 36,000.01.
        incluiLote(m, d, 9701);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_BRUTO"), 36000.01);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_LIQUIDO"), 35900.01);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_DESPESAS"), 100);
        // The order's forms became the settlement's lines, and follow its net value.
        EXPECT_EQ(linhas(acerto), "2/100/35900.01");
        h.desconto_pf = 0;
        EXPECT_EQ(scalar("SELECT INTEGRAL FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 9701").toInt(), 0);
        incluiLote(m, d, 9702);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_LIQUIDO"), 372000.01);
        EXPECT_EQ(linhas(acerto), "2/100/372000.01");
        EXPECT_EQ(d.Q_LotesAbatidos->recordCount(), 2);
        d.Q_LotesAbatidos->first();
        EXPECT_EQ(d.Q_LotesAbatidos->fieldByName("QUANTIDADE").asInteger(), 10);  // heads the farm put in its pens
        // Removing the first lot leaves the value of the one that remains.
        d.Q_LotesAbatidos->first();
        hands::press(d.SpeedButton6);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_LIQUIDO"), 336000);
        EXPECT_EQ(linhas(acerto), "2/100/336000.00");
        EXPECT_EQ(scalar("SELECT INTEGRAL FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 9701").toInt(), 1);
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton4);  // Inclui
    EXPECT_EQ(scalar("SELECT SITUACAO_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}})
                  .toString(),
              "R");
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", acerto}}).toInt(),
        1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// A later store of the settlement makes the order's staged advances its links and the payment lines follow
// its value; a closed settlement is released on the question alone, no right of the settlement window asked.
TEST_F(AcertoSituacao, LaterStoresTakeTheStagedAdvancesAndAClosedOneIsReleasedOnTheQuestion) {
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    ui::ModalDriver m;
    double acerto = 0;
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        acerto = h.Q_OutroAcerto->fieldByName("ID_ACERTO").asFloat();
        incluiLote(m, d, 9702);
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton4);  // Inclui
    EXPECT_EQ(linhas(acerto), "2/100/336000.00");

    PreparaTempAdiantamentos();
    exec("INSERT INTO KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, TIPO, "
         "ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR) VALUES (9701, 310, 700, 'COMPRA', 77, 0)");
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        incluiLote(m, static_cast<TF_ItemFaturamentoDetalheSituacao&>(f), 9701);
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton5);  // Altera
    EXPECT_EQ(scalar("SELECT VALOR || '/' || NVL(SEQUENCIAL_NOTA_ENTRADA, 0) || '/' || ID_ADIANTAMENTO_COMPRA_GADO "
                     "FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ACERTO = :A",
                     {{"A", acerto}})
                  .toString(),
              "700/0/77");
    EXPECT_EQ(linhas(acerto), QString("2/100/%1").arg(campo(acerto, "VALOR_LIQUIDO"), 0, 'f', 2));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(), 0);

    exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = :A", {{"A", acerto}});
    h.AtivaQueryAcerto();
    exec("UPDATE KORVA_RH.FUNCIONARIO SET LIBERAR_ACERTO = 0 WHERE USERNAME = 'FATURISTA'");
    prompts->answer(ui::mrNo, "Deseja liberar o Acerto selecionado?");
    hands::press(h.SpeedButton3);
    EXPECT_EQ(campo(acerto, "ENCERRADO"), 1);
    prompts->answer(ui::mrYes, "Deseja liberar o Acerto selecionado?").answer(ui::mrOk, "Acerto Liberado!");
    hands::press(h.SpeedButton3);
    EXPECT_EQ(campo(acerto, "ENCERRADO"), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// The database refuses the row's update (held by another station): the row loses its unsaved values and is
// back in edit for the user, and the refusal is shown.
TEST_F(AcertoSituacao, ARowTheDatabaseRefusesIsBackInEditWithoutItsChanges) {
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    ui::ModalDriver m;
    bool emEdicao = false;
    double despesas = -1;
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        incluiLote(m, d, 9701);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        db_->host().executeNative("CREATE TRIGGER ACERTO_PRESO BEFORE UPDATE ON \"KORVA_PEC.ACERTO\" WHEN "
                                  "NEW.VALOR_DESPESAS = 77 BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END");
        h.desconto_pf = 77;
        incluiLote(m, d, 9702);
        emEdicao = h.Q_OutroAcerto->state() == db::DataSetState::Edit;
        despesas = h.Q_OutroAcerto->fieldByName("VALOR_DESPESAS").asFloat();
        db_->host().executeNative("DROP TRIGGER ACERTO_PRESO");
        h.desconto_pf = 0;
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton4);  // Inclui
    EXPECT_TRUE(emEdicao);
    EXPECT_EQ(despesas, 0);
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(erros.join("|").contains("registro bloqueado")) << erros.join("|").toStdString();
}

// A second settlement of the order: lot 9702, whole in the first, is offered no more; the 4 remaining heads of
// lot 9701 are the farm's only free lot (9703 is another farm's) and are taken on show (60,000.018 × 4 / 10 = 24,000.00), so the two
// settlements pay lot 9701 once (36,000.01 + 24,000.00).
TEST_F(AcertoSituacao, ASecondSettlementTakesTheRemainingHeadsOnly) {
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    ui::ModalDriver m;
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        incluiLote(m, d, 9701);
        incluiLote(m, d, 9702);
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton4);  // Inclui
    double segundo = 0;
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        segundo = d.MainTable->fieldByName("ID_ACERTO").asFloat();
        EXPECT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
        bool oferecido = true;
        m.on("F_PesquisaGlobal5", [&](ui::Form& p) {
            oferecido = static_cast<TPesquisaBase&>(p).Query->locate("Lote", 9702);
            return int(ui::mrCancel);
        });
        hands::press(d.SpeedButton4);
        EXPECT_FALSE(oferecido);
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton4);  // Inclui
    EXPECT_DOUBLE_EQ(campo(segundo, "VALOR_LIQUIDO"), 24000);
    EXPECT_EQ(scalar("SELECT SUM(VALOR_LIQUIDO) FROM KORVA_PEC.ACERTO WHERE SITUACAO_ACERTO = 'R'").toDouble(), 396000.01);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// With producer notes in the order, the farm look-up offers the rancher's farms those notes came from.
TEST_F(AcertoSituacao, TheFarmLookUpFollowsTheProducerNotes) {
    exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE) VALUES (9702, 'FAZENDA S', 9701)");
    exec("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, "
         "ID_ENTIDADE, NUMERO_NOTA) VALUES (9791, 9701, 9701, 9701, 55)");
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    ui::ModalDriver m;
    QList<bool> oferecidas;
    m.on("F_PesquisaGlobal5", [&](ui::Form& p) {
        db::Query& q = *static_cast<TPesquisaBase&>(p).Query;
        oferecidas = {q.locate("Propriedade Rural", 9701), q.locate("Propriedade Rural", 9702)};
        return int(ui::mrCancel);
    });
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        hands::press(d.SpeedButton9);
        d.MainTable->cancel();  // nothing entered
        return int(ui::mrCancel);
    });
    hands::press(h.SpeedButton4);  // Inclui
    EXPECT_EQ(oferecidas, QList<bool>({true, false}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The rancher look-up offers the owners (entity type code 5), not the suppliers.
TEST_F(AcertoSituacao, TheRancherLookUpOffersTheOwners) {
    exec("INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (9701, 5)");
    exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE) VALUES (9703, 9703, 'MARIA', 'F')");
    exec("INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (9703, 3)");
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    ui::ModalDriver m;
    QList<bool> oferecidos;
    m.on("F_PesquisaGlobal5", [&](ui::Form& p) {
        db::Query& q = *static_cast<TPesquisaBase&>(p).Query;
        oferecidos = {q.locate("Entidade", 9701), q.locate("Entidade", 9703)};
        return int(ui::mrCancel);
    });
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        EXPECT_TRUE(korva::test::press(d, "SpeedButton12"));
        d.MainTable->cancel();  // nothing entered
        return int(ui::mrCancel);
    });
    hands::press(h.SpeedButton4);  // Inclui
    EXPECT_EQ(oferecidos, QList<bool>({true, false}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(AcertoSituacao, PaymentLinesThroughTheirEditor) {
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    ui::ModalDriver m;
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        incluiLote(m, d, 9702);  // 336,000.00
        hands::pickTab(d.TabPagamento);
        EXPECT_EQ(d.Q_FormaPagamento->recordCount(), 2);
        d.Q_FormaPagamento->first();
        // 60 % → 50 % beside the 40 % line passes; a typed value sets its percentage.
        m.on("F_DetalheAcertoFormaPagamentoSituacao", [&](ui::Form& e) {
            auto& ed = static_cast<TF_DetalheAcertoFormaPagamentoSituacao&>(e);
            db::Query& q = *ed.MainTable;
            // Leaving the form's code puts the clerk in the species list, as the editor does.
            hands::pressKey(ed.DBEdit1, "Tab");
            EXPECT_TRUE(hands::type(ed.DBEdit3, "50"));
            EXPECT_TRUE(hands::type(ed.DBEdit4, "168000"));
            EXPECT_DOUBLE_EQ(q.fieldByName("PERCENTAGEM").asFloat(), 50);
            hands::press(ed.B_Grava);
            return int(ui::mrOk);
        });
        hands::press(d.SpeedButton2);
        // A new line of 20 % would pass 100 %: reported, not blocked.
        m.on("F_DetalheAcertoFormaPagamentoSituacao", [&](ui::Form& e) {
            auto& ed = static_cast<TF_DetalheAcertoFormaPagamentoSituacao&>(e);
            db::Query& q = *ed.MainTable;
            EXPECT_EQ(ed.situacao_pagamento, "N");
            EXPECT_EQ(q.fieldByName("SITUACAO_PAGAMENTO").asString(), "R");
            EXPECT_TRUE(hands::type(ed.DBEdit1, "9702"));
            EXPECT_EQ(q.fieldByName("Forma Pagamento").asString(), "A PRAZO");
            EXPECT_EQ(q.fieldByName("DATA").asDateTime().date(), db::serverToday().addDays(30));
            // 20 % is refused as the field is left, and the clerk stays in it to type 10 %.
            EXPECT_FALSE(hands::type(ed.DBEdit3, "20"));
            EXPECT_TRUE(hands::type(ed.DBEdit3, "10"));
            EXPECT_TRUE(hands::choose(ed.DBLookupComboBox1, "NC"));
            EXPECT_TRUE(hands::type(ed.DBEdit2, "9701"));
            EXPECT_DOUBLE_EQ(q.fieldByName("VALOR").asFloat(), 33600);
            hands::press(ed.B_Grava);
            return int(ui::mrOk);
        });
        prompts->answer(ui::mrOk, "Porcentagem não deve ultrapassar a 100% !");
        hands::press(d.SpeedButton1);
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton4);  // Inclui
    const double acerto =
        scalar("SELECT MAX(ID_ACERTO) FROM KORVA_PEC.ACERTO WHERE SITUACAO_ACERTO = 'R'").toDouble();
    EXPECT_EQ(linhas(acerto), "3/100/336000.00");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(AcertoSituacao, AdvancesStopTheLotsUntilDeleted) {
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    ui::ModalDriver m;
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        const double acerto = d.MainTable->fieldByName("ID_ACERTO").asFloat();
        h.desconto_pf = 100;
        h.adiantamento = 1000;
        incluiLote(m, d, 9702);
        h.desconto_pf = h.adiantamento = 0;
        exec(
            "INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, ID_ACERTO, "
            "VALOR) VALUES (9701, :A, 1000)",
            {{"A", acerto}});
        exec(
            "UPDATE KORVA_PEC.ACERTO SET VALOR_ADIANTAMENTO = 1000, VALOR_LIQUIDO = 335000, "
            "ADIANTAMENTO_COMPRA = 1000 "
            "WHERE ID_ACERTO = :A",
            {{"A", acerto}});
        prompts->answer(ui::mrOk, "Para Prosseguir Exclua os Adiantamentos");
        incluiLote(m, d, 9701);
        EXPECT_EQ(d.PageControl1->activePage(), d.TabAdiantamentos);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", acerto}})
                      .toInt(),
                  1);
        // A deletion that fails leaves the window with the expenses and advances the settlement holds.
        exec("CREATE TRIGGER FALHA_EXCLUSAO BEFORE DELETE ON KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA "
             "BEGIN SELECT RAISE(ABORT, 'exclusão recusada'); END");
        prompts->answer(ui::mrYes, "Confirma a Exclusão dos Adiantamentos deste Acerto?");
        hands::press(d.SpeedButton8);
        EXPECT_TRUE(erros.join("|").contains("exclusão recusada")) << erros.join("|").toStdString();
        erros.clear();
        EXPECT_DOUBLE_EQ(h.desconto_pf, 100);
        EXPECT_DOUBLE_EQ(h.adiantamento, 1000);
        EXPECT_FALSE(d.Q_AdiantamentosNotaEntrada->isEmpty());
        exec("DROP TRIGGER FALHA_EXCLUSAO");
        // Deleting them sets the values back to the lots' live-weight value (the order is not settled on
        // carcass).
        prompts->answer(ui::mrYes, "Confirma a Exclusão dos Adiantamentos deste Acerto?");
        hands::press(d.SpeedButton8);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ACERTO = :A",
                         {{"A", acerto}})
                      .toInt(),
                  0);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_LIQUIDO"), 336000);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_ADIANTAMENTO") + campo(acerto, "ADIANTAMENTO_COMPRA"), 0);
        EXPECT_TRUE(d.Q_AdiantamentosNotaEntrada->isEmpty());
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton4);  // Inclui
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(AcertoSituacao, OccurrencesCheckedAgainstTheNetValue) {
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO) VALUES (9701, 'DESCONTO', 'D')");
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    ui::ModalDriver m;
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        const double acerto = d.MainTable->fieldByName("ID_ACERTO").asFloat();
        incluiLote(m, d, 9702);  // 336,000.00
        db::Query& q = *d.Q_OcorrenciaAcerto;
        const auto preenche = [&](double valor) {
            q.fieldByName("DATA").setValue(QDateTime(QDate(2026, 12, 10), QTime()));
            q.fieldByName("ID_OCORRENCIA").setAsFloat(9701);
            // The cell is written in the grid's data set: its column's exit runs directly.
            d.DBGridOcorrenciasColExit(0);
            q.fieldByName("OBSERVACAO").setValue("QUEBRA");
            q.fieldByName("VALOR").setAsFloat(valor);
        };
        // A blank row disappears without a word.
        hands::pickTab(d.TabOcorrencias);
        hands::press(d.SpeedButton7);
        ui::guard(&d, [&] { q.post(); });
        EXPECT_TRUE(q.isEmpty());
        // A debit above the net value is refused and stays in editing.
        hands::pickTab(d.TabOcorrencias);
        hands::press(d.SpeedButton7);
        preenche(336000.01);
        EXPECT_EQ(q.fieldByName("DESCRICAO_TIPO").asString(), "Débito");
        prompts->answer(ui::mrOk,
                        "O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das Ocorrências não "
                        "pode ser menor que zero!");
        ui::guard(&d, [&] { q.post(); });
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
        q.fieldByName("VALOR").setAsFloat(1000);
        ui::guard(&d, [&] { q.post(); });
        EXPECT_EQ(
            scalar("SELECT VALOR FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}})
                .toDouble(),
            1000);
        // Altered: its own old value is left out of the balance.
        hands::press(d.SpeedButton10);
        q.fieldByName("VALOR").setAsFloat(336000);
        ui::guard(&d, [&] { q.post(); });
        EXPECT_EQ(
            scalar("SELECT VALOR FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}})
                .toDouble(),
            336000);
        prompts->answer(ui::mrYes, "Confirma a exclusão desta Ocorrência?");
        hands::press(d.SpeedButton11);
        EXPECT_EQ(
            scalar("SELECT COUNT(*) FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}})
                .toInt(),
            0);
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton4);  // Inclui
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// The notes are payable to the order's owner, his CPF as registered, not the property's CNPJ.
TEST_F(AcertoSituacao, PrintingDocumentsGivesThePromissoryNotesOfItsLines) {
    exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '12345678909' WHERE ID_ENTIDADE = 9701");
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET CNPJ_PROPRIEDADE = '11.222.333/0001-81' WHERE ID_PROPRIEDADE_RURAL = 9701");
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    ui::ModalDriver m;
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        incluiLote(m, static_cast<TF_ItemFaturamentoDetalheSituacao&>(f), 9702);
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton4);  // Inclui
    int linhasImpressas = -1;
    m.on("F_RFaturamentoEntradaSituacao", [&](ui::Form& f) {
        auto& r = static_cast<TF_RFaturamentoEntrada&>(f);
        // The choice stays on the promissory note; lines without payable print.
        EXPECT_FALSE(r.RadioButton3->isEnabled());
        const report::Document doc = r.documento();
        linhasImpressas = doc.pageCount();
        EXPECT_EQ(doc.findText(QStringLiteral("CNPJ/CPF Nº 12345678909")).size(), 4u);  // two lines, two copies
        EXPECT_TRUE(doc.findTextContaining(QStringLiteral("11.222.333")).empty());
        return int(ui::mrOk);
    });
    hands::press(h.SpeedButton8);
    EXPECT_EQ(linhasImpressas, 2);  // the 60 % and 40 % lines
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}


// "Parâmetros" of the situation window recalculates the situation settlement with the company's parameters:
// an ICMS advance of 500.00 is spread over the settlement's only item (a company that adds the ICMS to the
// note) and comes off the net value. Lot 9702: 336,000.00 + 500.00 = 336,500.00 gross at the settlement's
// rate 0; advances 500.00; net 336,000.00.
TEST_F(AcertoSituacao, TheParametersRecalculateWithTheCompanysParameters) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET IMPRIME_DESPESAS_ACESSORIAS = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET PESO = PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA = 1 WHERE ID_LOTE_ABATE_PRECO = 9702");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, ORIGEM, VALOR, DATA_BAIXA, DATA_VENCIMENTO) "
         "VALUES (9711, 1, 'A', 500, TRUNC(SYSDATE), TRUNC(SYSDATE))");
    exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, VALOR, TIPO, "
         "SEQUENCIAL_TITULO_PAGAR) VALUES (9711, 9701, 500, 'ICMS COMPRA', 9711)");
    PreparaTempAdiantamentos();
    TF_FaturamentoDetalheSituacao h(nullptr, ordem());
    h.show();
    double acerto = 0;
    ui::ModalDriver m;
    m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
        acerto = d.MainTable->fieldByName("ID_ACERTO").asFloat();
        incluiLote(m, d, 9702);
        EXPECT_DOUBLE_EQ(campo(acerto, "ALIQUOTA_FUNRURAL"), 0);
        hands::press(d.SpeedButton3);
        return int(ui::mrOk);
    });
    m.on("F_FaturamentoDetalheDesconto", [&](ui::Form& f) {
        auto& p = static_cast<TF_FaturamentoDetalheDesconto&>(f);
        EXPECT_TRUE(p.Q_Adiantamento->locate("CHAVE", 9711));
        hands::clickRow(p.DBGrid1, p.Q_Adiantamento->recNo() - 1);
        hands::press(p.B_Adiciona);
        EXPECT_DOUBLE_EQ(p.NumEdit2->value(), 500);
        hands::press(p.B_Ok);
        return p.modalResult() ? p.modalResult() : int(ui::mrCancel);
    });
    hands::press(h.SpeedButton4);  // Inclui
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_TRUE(m.runs().contains("F_FaturamentoDetalheDesconto"));
    EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_BRUTO"), 336500);
    EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_ADIANTAMENTO"), 500);
    EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_LIQUIDO"), 336000);
}

// "Parametros" of the situation window's menu recalculates a stored situation settlement with what its own
// row and the company say, in a company that adds the ICMS to the note. Lot 9702 with a second line: species 1,
// 1,200 kg at 4,200.00 the arroba = 336,000.00, and species 2, 150 kg = 42,000.00: 378,000.00 at rate 0.
// Advances of the order: ICMS 500.00 (key 9711) and purchase 3,000.00 (key 9712).
//  - the ICMS advance over the settlement's two items, 250.00 each: gross 378,500.00, advances 500.00, net
//    378,000.00;
//  - the property in a state of region DE: no ICMS share, gross 378,000.00, net 377,500.00;
//  - no ICMS advance, the settlement with an incentive of 1,234.50 and ICMS of origin of 700.00: both enter the
//    gross value, 379,934.50; the purchase advance 3,000.00 comes off: net 376,934.50;
//  - a legal-person settlement whose note is worth 2,000.00 less Funrural: the purchase advance of 3,000.00 is
//    refused and the settlement keeps its values.
TEST_F(AcertoSituacao, TheParametersRecalculateAStoredSituationSettlementFromItsOwnRow) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::function<void(double)> depois;
        QList<int> adiantamentos;
        double bruto, adiantamento, compra, liquido;
        QString erro;
    };
    const QList<Caso> casos = {
        {"ICMS advance over two items", [] {}, [](double) {}, {9711}, 378500, 500, 0, 378000, {}},
        {"property in a state of region DE",
         [this] {
             exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'TOCANTINS', 'DE')");
             exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, NOME, UF) VALUES (9703, 'PALMAS', 'TO')");
             exec("INSERT INTO KORVA_FIN.CEP (CEP, ID_CIDADE) VALUES ('77001-000', 9703)");
             exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET CEP = '77001-000' WHERE ID_PROPRIEDADE_RURAL = 9701");
         },
         [](double) {}, {9711}, 378000, 500, 0, 377500, {}},
        {"incentive and ICMS of origin without an ICMS advance", [] {},
         [this](double a) {
             exec("UPDATE KORVA_PEC.ACERTO SET VALOR_INCENTIVO = 1234.5, ICMS_ORIGEM = 700 WHERE ID_ACERTO = :A", {{"A", a}});
         },
         {9712}, 379934.50, 3000, 3000, 376934.50, {}},
        {"legal person with a note below the advance", [] {},
         [this](double a) {
             exec("UPDATE KORVA_PEC.ACERTO SET ACERTO_PESSOA_JURIDICA = 1 WHERE ID_ACERTO = :A", {{"A", a}});
             exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO_NOTA, VALOR, VALOR_LIQUIDO) "
                  "VALUES (9701, :A, 'J', 2000, 2000)",
                  {{"A", a}});
         },
         {9712}, 378000, 0, 0, 378000,
         "Operação não permitida! O Valor do Adiantamento (3.000,00) é maior que o Valor da Nota Fiscal Pessoa Jurídica "
         "menos Valor Funrural (2.000,00)! Ajuste a coluna \"Valor\" em Adiantamentos - Nota Fiscal de Entrada"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        exec("UPDATE KORVA_PEC.PARAMETROS SET IMPRIME_DESPESAS_ACESSORIAS = 1 WHERE CODIGO_EMPRESA = 1");
        exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET PESO = PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA = 1 WHERE ID_LOTE_ABATE_PRECO = 9702");
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, QUANTIDADE, "
             "QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES (9704, 9702, 2, 1, 1, 150, 150, 4200, 'V')");
        for (const auto& [chave, tipo, valor] : {std::tuple{9711, "ICMS COMPRA", 500}, std::tuple{9712, "COMPRA", 3000}}) {
            exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, ORIGEM, VALOR, DATA_BAIXA, "
                 "DATA_VENCIMENTO) VALUES (:C, 1, 'A', :V, TRUNC(SYSDATE), TRUNC(SYSDATE))",
                 {{"C", chave}, {"V", valor}});
            exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, VALOR, TIPO, "
                 "SEQUENCIAL_TITULO_PAGAR) VALUES (:C, 9701, :V, :T, :C)",
                 {{"C", chave}, {"V", valor}, {"T", QString::fromLatin1(tipo)}});
        }
        caso.prepara();
        PreparaTempAdiantamentos();
        TF_FaturamentoDetalheSituacao h(nullptr, ordem());
        h.show();
        double acerto = 0;
        ui::ModalDriver m;
        m.on("F_ItemFaturamentoDetalheSituacao", [&](ui::Form& f) {
            auto& d = static_cast<TF_ItemFaturamentoDetalheSituacao&>(f);
            acerto = d.MainTable->fieldByName("ID_ACERTO").asFloat();
            incluiLote(m, d, 9702);
            return int(ui::mrOk);
        });
        hands::press(h.SpeedButton4);  // Inclui
        ASSERT_GT(acerto, 0);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_BRUTO"), 378000);
        caso.depois(acerto);
        h.AtivaQueryAcerto();
        m.on("F_FaturamentoDetalheDesconto", [&](ui::Form& f) {
            auto& p = static_cast<TF_FaturamentoDetalheDesconto&>(f);
            for (int chave : caso.adiantamentos) {
                EXPECT_TRUE(p.Q_Adiantamento->locate("CHAVE", chave)) << chave;
                hands::clickRow(p.DBGrid1, p.Q_Adiantamento->recNo() - 1);
                hands::press(p.B_Adiciona);
            }
            hands::press(p.B_Ok);
            return p.modalResult() ? p.modalResult() : int(ui::mrCancel);
        });
        hands::pressKey(h, "Ctrl+P");
        EXPECT_TRUE(m.runs().contains("F_FaturamentoDetalheDesconto"));
        EXPECT_EQ(erros.join("|"), caso.erro);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_BRUTO"), caso.bruto);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_ADIANTAMENTO"), caso.adiantamento);
        EXPECT_DOUBLE_EQ(campo(acerto, "VALOR_LIQUIDO"), caso.liquido);
        EXPECT_DOUBLE_EQ(campo(acerto, "ADIANTAMENTO_COMPRA"), caso.compra);
    }
}

}  // namespace
