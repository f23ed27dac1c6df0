// The order's contract page over the demo's contract order: the hedge negotiations offered, applying and
// removing a hedge, the settlement release and its undo, the sales contracts with their values.
#include "cattle/orders/contrato_ordem.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/database.h"
#include "platform/ui/grids.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/support/user_hands.h"

namespace ordens_test {

namespace {

class Contratos : public Ordens {
  protected:
    void SetUp() override {
        Ordens::SetUp();
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_CONTRATO_MP = 1");  // the contract-price page shows
        // Order 2's closed lot: 1 999,5 kg of half carcasses, 133,3 arrobas.
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA_ENCERRAMENTO, "
             "USUARIO_ENCERRAMENTO) VALUES (30, 2, 1, 1, TRUNC(SYSDATE) - 4, 'FATURISTA')");
        exec("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2) VALUES (3001, 30, 1000, 999.5)");
        exec("INSERT INTO KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO, ID_CONTRATO_HEDGE, OBSERVACAO, DATA_TRAVA, "
             "VALOR_ARROBA, VALOR_ARROBA_LIBERADO, PESO_ARROBA_POR_CONTRATO, QUANTIDADE_CONTRATOS) VALUES (2, 1, 'Trava curta', "
             "TRUNC(SYSDATE) - 20, 315, 316, 20, 2)");
    }
    QList<int> ofertados() {
        QList<int> ids;
        const db::ResultSet rs = db::defaultDatabase()->connection().select(
            lotes::sqlHedgesOfertados(db::defaultDatabase()->connection(), 2));
        for (const auto& r : rs.rows) ids << r.value(0).toInt();
        return ids;
    }
    // The hedge look-up searches "BGI" and takes the first negotiation found.
    static void escolheNegociacao(ui::ModalDriver& lookup) {
        lookup.on("F_PesquisaGlobal5", [](ui::Form& f) {
            auto& d = static_cast<TPesquisaBase&>(f);
            d.Word_Search->setText("BGI");
            try {
                d.Pesquisa();
            } catch (const ui::Abort&) {
            }
            return int(ui::mrNone);
        });
    }
    double aplicado() {
        return scalar("SELECT NVL(SUM(PESO_UTILIZADO), 0) FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC WHERE ID_ORDEM_COMPRA_GADO = 2")
            .toDouble();
    }
};

}  // namespace

TEST_F(Contratos, TheOfferLeavesOutNegotiationsNotHeavierThanWhatIsApplied) {
    // Nothing applied: both negotiations (660 and 40 arrobas) are offered.
    EXPECT_EQ(ofertados(), (QList<int>{1, 2}));
    // 120 applied: the 40 arrobas of two contracts of 20 are not offered.
    exec("INSERT INTO KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC (ID_CONTRATO_HEDGE_NEGOCIADO_OC, ID_CONTRATO_HEDGE_NEGOCIADO, "
         "ID_ORDEM_COMPRA_GADO, PESO_UTILIZADO) VALUES (90, 1, 2, 120)");
    EXPECT_EQ(ofertados(), (QList<int>{1}));
    // Another rancher's, a contract not released or a lock after the slaughter date are never offered.
    exec("DELETE FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC");
    exec("UPDATE KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO SET DATA_TRAVA = TRUNC(SYSDATE) + 1 WHERE ID_CONTRATO_HEDGE_NEGOCIADO = 2");
    EXPECT_EQ(ofertados(), (QList<int>{1}));
    exec("UPDATE KORVA_PEC.CONTRATO_HEDGE SET SITUACAO = 'E'");
    EXPECT_TRUE(ofertados().isEmpty());
}

// A button of the lot page's "Preço Contratual" tab, pressed with its tab picked.
static void naPaginaContrato(TF_OrdemCompraDetalhe& d, ui::SpeedButton* botao) {
    hands::pickTab(d.TabSheetLotes);
    hands::pickTab(d.TabSheet1);
    hands::press(botao);
}

TEST_F(Contratos, HedgeAppliedAndRemovedAndTheSettlementReleasedFromThePage) {
    abre();
    ui::ModalDriver lookup;
    escolheNegociacao(lookup);
    noEditor(*janela, 2, [&](TF_OrdemCompraDetalhe& d) {
        // Two negotiations match: the first is taken.
        exec("UPDATE KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO SET DATA_TRAVA = TRUNC(SYSDATE) + 1 WHERE ID_CONTRATO_HEDGE_NEGOCIADO = 2");
        naPaginaContrato(d, d.btnAddContrato);
        EXPECT_NEAR(aplicado(), 133.3, 1e-9);
        EXPECT_EQ(d.Q_ContratoHedge->recordCount(), 1);
        EXPECT_EQ(d.lblPesoAplicadoContrato->caption(), "133,30 @");
        EXPECT_EQ(d.lblMediaHedge->caption(), "R$ 320,00");
        // Nothing left to hedge.
        prompts->answer(ui::mrOk, "Não há peso abatido disponível");
        naPaginaContrato(d, d.btnAddContrato);
        EXPECT_NEAR(aplicado(), 133.3, 1e-9);

        prompts->answer(ui::mrYes, "Confirma a Liberação do Acerto?");
        naPaginaContrato(d, d.btnLiberarAcerto);
        EXPECT_EQ(scalar("SELECT LIBERADO_PARA_ACERTO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 2").toInt(), 1);
        EXPECT_GT(scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE ID_ORDEM_COMPRA_GADO = 2").toInt(), 0);
        EXPECT_EQ(d.btnLiberarAcerto->caption(), "Desfazer Liberação Acerto");
        EXPECT_EQ(d.ordem().fieldByName("LIBERADO_PARA_ACERTO").asInteger(), 1);
        prompts->answer(ui::mrOk, "Atenção! Acerto liberado!");
        naPaginaContrato(d, d.btnAddContrato);
        prompts->answer(ui::mrOk, "Atenção! Acerto liberado!");
        naPaginaContrato(d, d.btnExcluirContrato);
        EXPECT_NEAR(aplicado(), 133.3, 1e-9);

        prompts->answer(ui::mrYes, "Confirma Desfazer a Liberação do Acerto?");
        naPaginaContrato(d, d.btnLiberarAcerto);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE ID_ORDEM_COMPRA_GADO = 2").toInt(), 0);
        EXPECT_EQ(d.btnLiberarAcerto->caption(), "Liberar Acerto");
        prompts->answer(ui::mrYes, "Deseja Excluir o registro?");
        naPaginaContrato(d, d.btnExcluirContrato);
        EXPECT_DOUBLE_EQ(aplicado(), 0);
        EXPECT_EQ(d.lblPesoAplicadoContrato->caption(), "0,00 @");

        // An open lot refuses the hedge before anything is offered.
        exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = 30");
        prompts->answer(ui::mrOk, "É Necessário encerrar o abate");
        naPaginaContrato(d, d.btnAddContrato);
        d.ordem().cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Opening an order reworks its contract figures into the row the window edits, never straight into the stored
// order: the contract it was bought under stays, and an order opened only to be looked at keeps its prices.
TEST_F(Contratos, OpeningAnOrderLeavesItsStoredContractAndPrices) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET VALOR_FAT_ACERTO = 333, VALOR_BASE_MACHO = 321 WHERE ID_ORDEM_COMPRA_GADO = 2");
    exec("UPDATE KORVA_PEC.CONTRATO_MP SET SITUACAO_APROVACAO = 'P'");  // no contract in force any more
    const auto guardado = [&](const char* coluna) {
        return scalar(QString("SELECT NVL(%1, -1) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 2").arg(coluna))
            .toDouble();
    };
    // Consulted: nothing changes, on screen or stored.
    abre().form = "C";  // the caller that opens the browser decides that it only consults
    noEditor(*janela, 2, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d.TabSheetLotes);
        hands::pickTab(d.TabSheet1);
        EXPECT_DOUBLE_EQ(d.ordem().fieldByName("VALOR_FAT_ACERTO").asFloat(), 333);
        EXPECT_EQ(d.lblValorFatAcerto->caption(), "R$ 333,00");
    });
    EXPECT_DOUBLE_EQ(guardado("ID_CONTRATO_MP"), 1);
    EXPECT_DOUBLE_EQ(guardado("VALOR_FAT_ACERTO"), 333);
    EXPECT_DOUBLE_EQ(guardado("VALOR_BASE_MACHO"), 321);
    janela.reset();
    // Edited: the row takes the figures of no contract, the stored order stays until it is saved.
    abre();
    noEditor(*janela, 2, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_DOUBLE_EQ(d.ordem().fieldByName("VALOR_FAT_ACERTO").asFloat(), 0);
        EXPECT_DOUBLE_EQ(guardado("VALOR_FAT_ACERTO"), 333);
        hands::pickTab(d.TabSheetLotes);
        hands::pickTab(d.TabSheet1);
        EXPECT_DOUBLE_EQ(d.ordem().fieldByName("ID_CONTRATO_MP").asFloat(), 1);
    });
    EXPECT_DOUBLE_EQ(guardado("ID_CONTRATO_MP"), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Contratos, TheHedgeTakesTheSlaughteredWeightToOneDecimal) {
    // 1 999,5 + 7 124,5 = 9 124 kg is 608,2666... arrobas, 608,3 to one decimal; 400 already applied.
    exec("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2) VALUES (3002, 30, 3562, 3562.5)");
    exec("INSERT INTO KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC (ID_CONTRATO_HEDGE_NEGOCIADO_OC, ID_CONTRATO_HEDGE_NEGOCIADO, "
         "ID_ORDEM_COMPRA_GADO, PESO_UTILIZADO) VALUES (90, 2, 2, 400)");
    EXPECT_DOUBLE_EQ(lotes::pesoAbateArroba(db::defaultDatabase()->connection(), 2), 608.3);
    abre();
    ui::ModalDriver lookup;
    escolheNegociacao(lookup);
    noEditor(*janela, 2, [&](TF_OrdemCompraDetalhe& d) {
        naPaginaContrato(d, d.btnAddContrato);
        // The 660 arrobas of the first negotiation cover the 208,3 still open.
        EXPECT_NEAR(scalar("SELECT PESO_UTILIZADO FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC WHERE ID_ORDEM_COMPRA_GADO = 2 "
                           "AND ID_CONTRATO_HEDGE_NEGOCIADO = 1").toDouble(),
                    208.3, 1e-9);
        EXPECT_NEAR(aplicado(), 608.3, 1e-9);
        d.ordem().cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Contratos, SalesContractsShowTheirValueInTheirCurrency) {
    exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MASCARA_MOEDA) VALUES (7, 'DOLAR', '\"US$ \",0.00')");
    exec("UPDATE KORVA_PCP.CONTRATO SET CODIGO_INDICE = 7 WHERE ID_CONTRATO = 1");
    abre();
    noEditor(*janela, 2, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_ContratoVenda;
        ASSERT_EQ(q.recordCount(), 2);
        q.first();
        EXPECT_EQ(q.fieldByName("VALOR").displayText(), "US$ 1.250.000,00");
        EXPECT_EQ(q.fieldByName("SITUACAO_CONTRATO").asString(), "Em Produção");
        EXPECT_EQ(q.fieldByName("TIPO_CONTRATO").asString(), "Exportação");
        q.next();
        EXPECT_EQ(q.fieldByName("VALOR").displayText(), "380.500,50");
        EXPECT_EQ(q.fieldByName("SITUACAO_CONTRATO").asString(), "Ag. Liberação");
    });
    EXPECT_EQ(TF_OrdemCompraDetalhe::formataValorContrato(1234.5, ""), "1.234,50");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
