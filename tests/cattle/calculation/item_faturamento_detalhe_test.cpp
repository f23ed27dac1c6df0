// "Detalhe do Acerto" on the demo plant: order 71 (in-state property, carcass weight per arroba) settled from
// the billing main window through the settlement document, as a billing clerk does it.
#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/detalhe_acerto_forma_pagamento.h"
#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/settlement/notas_acerto.h"
#include "cattle/settlement/parametros_acerto.h"
#include "platform/db/routine_registry.h"
#include "platform/db/error.h"
#include "platform/ui/grids.h"
#include "tests/cattle/settlement/acerto_fixture.h"

namespace acerto_test {

namespace {

// The detail window installed for one test, the document's own hooks given back afterwards.
struct JanelaDetalhe {
    CriaItemFaturamentoDetalheFn fabrica = TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe;
    decltype(calculo::postaAcerto) posta = calculo::postaAcerto;
    JanelaDetalhe() {
        calculo::registraDetalheAcerto();
        InstalaNotasAcerto();
    }
    ~JanelaDetalhe() {
        TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = fabrica;
        calculo::postaAcerto = posta;
    }
};

// Picks the order's advance in "Parâmetros para o Acerto" and confirms.
int escolheAdiantamento(ui::Form& f, int chave) {
    auto& d = static_cast<TF_FaturamentoDetalheDesconto&>(f);
    EXPECT_TRUE(d.Q_Adiantamento->locate("CHAVE", chave)) << chave;
    d.DBGrid1->selectRow(d.Q_Adiantamento->recNo() - 1);
    d.B_AdicionaClick();
    d.B_OkClick();
    return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
}

}  // namespace

TEST_F(Acerto, TheDetailWindowProposesRancherAndPropertyAddsTheLotAndSavesOnce) {
    JanelaDetalhe janela;
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        static_cast<TF_FaturamentoDetalhe&>(f).SpeedButton4->click();  // Novo Acerto
        return int(ui::mrOk);
    });
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        EXPECT_EQ(w.caption(), "Detalhe do Acerto");
        EXPECT_EQ(w.acerto().fieldByName("CODIGO_ENTIDADE").asInteger(), 2001);
        EXPECT_EQ(w.acerto().fieldByName("ID_PROPRIEDADE_RURAL").asInteger(), 201);
        EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 1);
        // Rancher and property are fixed once a lot is in.
        EXPECT_FALSE(w.DBEdit1->isEnabled());
        EXPECT_FALSE(w.btnPesquisaPropriedade->isEnabled());
        w.SpeedButton3->click();  // Inclui Adiantamento
        w.B_Sair->click();
        return w.modalResult();
    });
    m.on("F_FaturamentoDetalheDesconto", [&](ui::Form& f) { return escolheAdiantamento(f, 7171); });
    j.B_Altera->click();
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(m.runs(), (QStringList{"F_FaturamentoDetalhe", "F_ItemFaturamentoDetalhe", "F_FaturamentoDetalheDesconto"}));
    const QString acerto = "ID_ACERTO = (SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    const QString nota = "SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 1);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_LOTE", acerto + " AND ID_LOTE_ABATE = 71"), 1);
    EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA", nota), 1);
    EXPECT_EQ(conta("KORVA_PEC.ITEM_ESPECIE_NOTA", nota), 2);
    EXPECT_GT(conta("KORVA_MAT.TRIBUTACAO_ENTRADA", nota), 0);
    EXPECT_EQ(conta("KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA", nota + " AND SEQUENCIAL_TITULO_PAGAR = 7171"), 1);
    EXPECT_EQ(conta("KORVA_PEC.NOTA_FISCAL_PRODUTOR", acerto), 1);
    const db::ResultSet linhas = db_->host().select("SELECT PERCENTAGEM, SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO "
                                                    "WHERE " + acerto + " AND SITUACAO_PAGAMENTO = 'C' ORDER BY DATA");
    ASSERT_EQ(linhas.rows.size(), 2);
    EXPECT_DOUBLE_EQ(linhas.rows[0][0].toDouble(), 60);
    EXPECT_DOUBLE_EQ(linhas.rows[1][0].toDouble(), 40);
    EXPECT_EQ(conta("KORVA_FIN.TITULO_PAGAR", nota + " AND ID_ACERTO_FORMA_PAGAMENTO IS NOT NULL"), 2);
}

}  // namespace acerto_test
