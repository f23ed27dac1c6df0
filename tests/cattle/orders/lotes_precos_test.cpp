// Price arithmetic of slaughter lots and the release of a lot to billing over the demo plant.
#include <gtest/gtest.h>

#include "cattle/orders/liberacao_faturamento.h"
#include "cattle/orders/lote_abate_calculo.h"
#include "platform/db/error.h"
#include "tests/support/temp_database.h"

namespace {

using namespace lotes;

// Literal inputs and hand-worked results; no database is involved. In the live-weight line the
// percentages come off before the kilos: 500 x 0.98 = 490, x 0.50 = 245, - 5 = 240.
TEST(LotePrecos, LineArithmetic) {
    // Live weight 500 kg, 2 % applied, 50 % yield, 5 kg off.
    EXPECT_DOUBLE_EQ(pesoLiquidoVivo(500, 2, 50, 5), 240);
    // With the last argument true the price is per arroba of 15 kg: 240 / 15 = 16, x 300 = 4800.
    // With false the weight is multiplied as it stands, so 450 x 300 = 135000.
    EXPECT_DOUBLE_EQ(totalLinha(240, 300, true), 4800.00);
    EXPECT_DOUBLE_EQ(totalLinha(450, 300, true), 9000.00);
    EXPECT_DOUBLE_EQ(totalLinha(450, 300, false), 135000.00);
    // Halves go to the even neighbour.
    EXPECT_DOUBLE_EQ(totalLinha(0.125, 1, false), 0.12);
    // 0.375 and 0.125 are exact in binary, so both are real ties: 0.375 goes up to 0.38 and 0.125
    // down to 0.12. Rounding halves up would still pass here but break the line before.
    EXPECT_DOUBLE_EQ(totalLinha(0.375, 1, false), 0.38);
    // Typification discount 3 % of 300, then the bonus.
    EXPECT_DOUBLE_EQ(unitarioCalculado(300, 3, 10, "V"), 301);
    // A "P" bonus is a percentage of the full price, not of the discounted one: 300 - 9 = 291,
    // plus 10 % of 300 = 321. Taken on 291 it would give 320.10.
    EXPECT_DOUBLE_EQ(unitarioCalculado(300, 3, 10, "P"), 321);
    // While editing: the applied discount wins over the typification's; the carcass line likewise.
    EXPECT_DOUBLE_EQ(pesoLiquidoEdicaoVivo(500, 0, 10, 5), 445);
    // Both percentages are filled in, and only the applied 2 % counts: 500 x 0.98 = 490. The 10 %
    // is used when the applied one is zero, as in 500 x 0.90 - 5 = 445.
    EXPECT_DOUBLE_EQ(pesoLiquidoEdicaoVivo(500, 2, 10, 0), 490);
    EXPECT_DOUBLE_EQ(pesoLiquidoMorto(280, 0, 0), 280);
    // The percentage goes first, then the kilos: 280 x 0.90 = 252, - 2 = 250. The other order
    // would give 250.20.
    EXPECT_DOUBLE_EQ(pesoLiquidoMorto(280, 10, 2), 250);
}

// Follows one contract line through its two stages, the base value and then the negotiated value
// built on it. Each adjustment travels with a type, "V" for an amount and "P" for a percentage.
TEST(LotePrecos, ContractLineValue) {
    PrecoContrato p;
    p.valorBaseMacho = 300;
    p.percentualAcrescimoFunrural = 1.5;  // +4.50
    p.ajusteMachoPrazo = 2;
    p.tipoAjusteMachoPrazo = "V";  // +2
    p.valorBonusDesconto = -1;
    p.tipoValor = "P";  // -1 % of 306.50
    p.acrescimoHabilitacao = 3;
    p.tipoAcrescimoHabilitacao = "V";
    // The base takes in only the Funrural increase and the term adjustment: 300 + 4.50 + 2 =
    // 306.50. The bonus and the qualification increase are already set here and must not show in
    // it.
    EXPECT_DOUBLE_EQ(valorBaseContrato(p), 306.5);
    // 306.435 lies halfway between two cents and ends on the even one, 306.44.
    EXPECT_DOUBLE_EQ(valorNegociadoContrato(p), 306.44);  // 306.5 - 3.065 + 3 = 306.435
}

// The same lot is valued again as the flags in p are switched on one after another, so each block
// depends on the settings left by the one before.
TEST(LotePrecos, LotValueWithFunruralAndBonuses) {
    ParametrosValorLote p;
    p.aliquotaFunrural = 2.3;
    p.percBonusFidelidade = 1;
    p.percBonusUe = 2;
    p.percBonusQualidade = 0.5;
    // Each pair is net weight and price per arroba: 450 / 15 x 300 = 9000 and 300 / 15 x 290 =
    // 5800.
    const QList<LinhaValor> linhas = {{450, 300}, {300, 290}};  // 9000 + 5800
    ValorLote v = valorLote(linhas, p);
    EXPECT_DOUBLE_EQ(v.totalGeral, 14800);
    // 2.3 % of 9000 is 207 and 2.3 % of 5800 is 133.40, together 340.40.
    EXPECT_DOUBLE_EQ(v.valorFunrural, 207 + 133.4);
    EXPECT_DOUBLE_EQ(v.bonusFidelidade, 0);  // programme off
    EXPECT_DOUBLE_EQ(v.valorLiquido, 14800 - 340.4);

    // The rates were set from the start; it takes these flags for the loyalty and quality bonuses
    // to be paid.
    p.programaBonus = p.participaProgramaBonus = true;
    v = valorLote(linhas, p);
    // Bonuses are worked on the value after Funrural, 14800 - 340.40 = 14459.60: 1 % is 144.596,
    // rounded to 144.60. On the gross value it would be 148.
    EXPECT_DOUBLE_EQ(v.bonusFidelidade, 144.6);
    EXPECT_DOUBLE_EQ(v.bonusQualidade, 72.3);
    EXPECT_DOUBLE_EQ(v.bonusUe, 0);  // property not qualified
    // The UE bonus also needs a qualified property: 2 % of 14459.60 counts only from here on.
    p.propriedadeHabilitadoUe = true;
    v = valorLote(linhas, p);
    EXPECT_DOUBLE_EQ(v.bonusUe, 289.19);  // 289.192
    // The net value adds the bonuses already rounded to cents. Their unrounded sum is 506.086
    // against 506.09, a gap the 1e-9 tolerance would not let through; the tolerance only absorbs
    // binary noise.
    EXPECT_NEAR(v.valorLiquido, 14459.6 + 144.6 + 72.3 + 289.19, 1e-9);

    p.funruralLivre = true;
    // The exemption overrides the rate, which is still 2.3.
    EXPECT_DOUBLE_EQ(valorLote(linhas, p).valorFunrural, 0);
}

TEST(LotePrecos, LiveWeightYield) {
    EXPECT_DOUBLE_EQ(pesoFazendaLiquido(20000, 300), 19700);
    // The yield is carcass weight over net farm weight, in percent with two decimals: 10835.5 /
    // 19700 = 55.0025 %, hence 55.00.
    EXPECT_DOUBLE_EQ(rendimento(20000, 300, 10835.5), 55.00);
    EXPECT_DOUBLE_EQ(rendimento(0, 0, 10835.5), 0);
    EXPECT_DOUBLE_EQ(rendimento(300, 300, 100), 0);  // discounts eat the farm weight: no yield, no division by zero
    EXPECT_DOUBLE_EQ(rendimento(20000, 300, 0), 0);
}

TEST(LotePrecos, ContractPriceWithHedge) {
    // No hedge: the base is the indicator mean; a cash payment carries no term adjustment on the order
    // but the settlement price keeps it.
    PrecoContratoOrdem r = precoContratoOrdem(310, {}, 133.3, 5, "V", 2, true);
    EXPECT_DOUBLE_EQ(r.pesoAplicadoContrato, 0);
    EXPECT_DOUBLE_EQ(r.mediaHedge, 0);
    EXPECT_DOUBLE_EQ(r.valorBaseMacho, 310);
    // The cash flag, last argument, clears the adjustment kept for the order, yet the same 5 is
    // part of the settlement price. The 6.20 there is 2 % of the base 310, not of 315.
    EXPECT_DOUBLE_EQ(r.ajusteMachoPrazo, 0);
    EXPECT_DOUBLE_EQ(r.valorFatAcerto, 310 + 5 + 6.2);
    // Partial hedge: 100 @ at 320 and 33.3 @ of indicators at 310.
    r = precoContratoOrdem(310, {{60, 318}, {40, 323}}, 133.3, 1, "P", 0, false);
    EXPECT_DOUBLE_EQ(r.pesoAplicadoContrato, 100);
    // The hedge mean is weighted by arrobas: (60 x 318 + 40 x 323) / 100 = 320. A plain mean would
    // give 320.50.
    EXPECT_DOUBLE_EQ(r.mediaHedge, 320);
    // Whatever the hedges leave uncovered is priced at the indicator: 133.3 - 100 = 33.3, which
    // makes a base of about 317.50.
    EXPECT_NEAR(r.valorBaseMacho, (310 * 33.3 + 320 * 100) / 133.3, 1e-9);
    // The adjustment is handed back as given, 1, and not turned into money; its "P" type matters
    // only in the settlement price, where it adds 1 % of the blended base.
    EXPECT_DOUBLE_EQ(r.ajusteMachoPrazo, 1);
    EXPECT_NEAR(r.valorFatAcerto, r.valorBaseMacho * 1.01, 1e-9);
    // Full hedge: the indicators weigh nothing.
    r = precoContratoOrdem(310, {{133.3, 325}}, 133.3, 0, "V", 0, true);
    EXPECT_DOUBLE_EQ(r.valorBaseMacho, 325);
    // Nothing slaughtered and nothing hedged: no base.
    EXPECT_DOUBLE_EQ(precoContratoOrdem(310, {}, 0, 0, "V", 0, true).valorBaseMacho, 0);
}

TEST(LotePrecos, HedgeOffer) {
    // What can still be hedged is the slaughtered weight less what is hedged already. The next
    // check uses a tolerance because 133.3 - 120 is not exactly 13.3 in binary.
    EXPECT_DOUBLE_EQ(pesoDisponivelHedge(133.3, 0), 133.3);
    EXPECT_NEAR(pesoDisponivelHedge(133.3, 120), 13.3, 1e-9);
    // The weight used is the smaller of the weight available and the weight of the hedge: 200 is
    // cut to 133.3, while 10 out of 13.3 is taken whole.
    EXPECT_DOUBLE_EQ(pesoUtilizadoHedge(133.3, 200), 133.3);
    EXPECT_DOUBLE_EQ(pesoUtilizadoHedge(13.3, 10), 10);
    EXPECT_DOUBLE_EQ(pesoUtilizadoHedge(0, 10), 0);  // refused: nothing left to hedge
}

// Gives each test its own temporary database, so tests may update and delete demo rows freely.
class Liberacao : public ::testing::Test {
protected:
    // May be called again inside a test to start from fresh data: the new database is built first,
    // then the assignment destroys the old one.
    void SetUp() override { db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA"); }
    // Refers into the current database. Ask for it again after a repeated SetUp, since a reference
    // kept from before would dangle.
    db::Connection& conn() { return db_->host(); }
    void exec(const QString& sql) { conn().execute(sql, {}); }
    // The request for lot 2 of order 1 with its other fields at their defaults. Tests change the
    // copy they get, and must keep it in step with the rows they update.
    PedidoLiberacao lote2() {
        PedidoLiberacao p;
        p.idOrdem = 1;
        p.idLote = 2;
        p.empresa = 1;
        return p;
    }
    // Null means the lot is not released; the tests read the release state from this column and
    // not from a return value.
    QVariant dataLiberacao(int lote) {
        return conn().scalar("SELECT DATA_LIBERACAO_FAT FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(Liberacao, ReleaseAndUndoOfTheDemoLot) {
    // Both stages of checks have to pass before the release; ASSERT stops the test here, as the
    // steps below would mean nothing on a refused lot.
    ASSERT_EQ(recusaAntesDaConfirmacao(conn(), lote2()), "");
    ASSERT_EQ(recusaAposConfirmacao(conn(), lote2()), "");
    liberarFaturamento(conn(), 2);
    EXPECT_FALSE(dataLiberacao(2).isNull());
    // A second release is refused by the package and changes nothing.
    EXPECT_THROW(liberarFaturamento(conn(), 2), std::exception);
    desfazerLiberacaoFaturamento(conn(), 2);
    EXPECT_TRUE(dataLiberacao(2).isNull());
    // A lot held by a settlement is neither released nor undone.
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO, CANCELADO) VALUES (900, 8, 1, 0)");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (900, 1)");
    EXPECT_THROW(desfazerLiberacaoFaturamento(conn(), 1), std::exception);
    EXPECT_FALSE(dataLiberacao(1).isNull());
}

TEST_F(Liberacao, EachRefusal) {
    struct Caso {
        const char* nome;
        // One or more statements separated by "; ". The loop splits on exactly that text, so it
        // must not occur inside a literal.
        const char* sql;
        // True when the refusal must come from the check before the confirmation, false when it
        // must come from the one after it.
        bool antes;
        // Only the beginning of the message is compared. Never leave it empty: any text starts
        // with an empty string, so the case could not fail.
        QString inicio;
    };
    // Each case spoils one condition of lot 2. Some values sit just under a limit: a unit price of
    // 0.004 counts as missing although it is above zero, and so does a net weight of 0.9. The
    // quota and price-release cases first switch on the parameter that activates their check.
    const QList<Caso> casos = {
        {"pen", "INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO, QUANTIDADE) "
                "VALUES (7001, 101, 1, 5); INSERT INTO KORVA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, "
                "ID_ITEM_RECEBIMENTO_GADO, NUMERO_CURRAL) VALUES (7001, NULL, 7001, '12')",
         true, "Atenção!\r\rExiste Curral não alocado para o Abate:\r12 - ( BOI )"},
        {"not closed", "UPDATE KORVA_PEC.LOTE_ABATE SET USUARIO_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = 2", true,
         "Atenção!! \r\rEste lote não pode ser liberado"},
        {"contract", "UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_CONTRATO_MP = 2", false,
         "Atenção! Ordem de Compra não liberada para acerto"},
        {"unit 0.004", "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 0.004 WHERE ID_LOTE_ABATE_PRECO = 22", false,
         "Existe Classificação sem Valor Unitário"},
        {"note species of a cancelled lot",
         "UPDATE KORVA_PEC.LOTE_ABATE SET SITUACAO_LOTE = 'C' WHERE ID_LOTE_ABATE = 2; "
         "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ID_ESPECIE_GADO_NOTA = NULL WHERE ID_LOTE_ABATE_PRECO = 22",
         false, "Existe Classificação sem Espécie Nota"},
        {"price-list species", "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ESPECIE_PAUTA = NULL WHERE ID_LOTE_ABATE_PRECO = 21", false,
         "Existe Classificação sem Espécie Pauta"},
        {"discount", "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET DESCONTO = NULL WHERE ID_LOTE_ABATE_PRECO = 21", false,
         "Existe Classificação sem Desconto"},
        {"net weight", "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET PESO_LIQUIDO = 0.9 WHERE ID_LOTE_ABATE_PRECO = 21", false,
         "Existe Classificação sem Peso Líquido"},
        {"species differ", "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ESPECIE_PAUTA = 2 WHERE ID_LOTE_ABATE_PRECO = 21", false,
         "Existe Espécie Pauta diferente"},
        {"typification", "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ID_TIPIFICACAO_GADO = NULL WHERE ID_LOTE_ABATE_PRECO = 21", false,
         "Tipificação das Pesagens não informada."},
        {"price release", "UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_LIBERACAO_PRECO = 1; "
                          "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 330 WHERE ID_LOTE_ABATE_PRECO = 21",
         false, "É Necessário Fazer a Liberação de Preço para este Lote!"},
        {"payment forms", "UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_LIBERACAO_PRECO = 1; "
                          "DELETE FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 1",
         false, "É necessário cadastrar a(s) forma(s)"},
        {"discount negotiation", "UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET CONTROLE_DESCONTO = 1", false,
         "Operação não permitida! Não existe negociação de desconto cadastrada para a \rEspécie: BOI"},
        {"no quota", "UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 1, VALIDAR_COTA_METODO = 'F'; "
                     "DELETE FROM KORVA_PEC.ITEM_COTA_COMPRA_GADO WHERE ID_ESPECIE_GADO = 1",
         false, "Não Existe Cota Cadastrada para esta Data!"},
        {"quota exceeded", "UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 1, VALIDAR_COTA_METODO = 'F'; "
                           "UPDATE KORVA_PEC.ITEM_COTA_COMPRA_GADO SET PRECO_AVISTA = 300 WHERE ID_ESPECIE_GADO = 1",
         false, "O Valor Negociado Ultrapassa o valor da cota 300,00 !"},
        {"term release exceeded",
         "UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_LIBERACAO_PRECO = 1; "
         "DELETE FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 1 AND FORMA_PAGAMENTO = 'VI'; "
         "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 330 WHERE ID_LOTE_ABATE_PRECO = 21; "
         "INSERT INTO KORVA_PEC.LIBERACAO_COTA (ID_LIBERACAO_COTA, CODIGO_EMPRESA, ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, "
         "FORMA_PAGAMENTO, DATA_VENCIMENTO, VALOR_ARROBA_LIBERADO) SELECT 1, 1, 1, 1, 'PR', DATA_ABATE, 320 FROM "
         "KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1",
         false, "Valor ultrapassa a Liberação de Preço! O Valor à Prazo permitido é 320,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh database for each case; otherwise the damage of earlier cases would pile up and
        // an earlier refusal could hide the one expected.
        SetUp();
        for (const QString& sql : QString(c.sql).split("; ")) exec(sql);
        // The first check runs for the later cases too and must be silent there, which proves that
        // the fault is caught by the second check and not before.
        const QString antes = recusaAntesDaConfirmacao(conn(), lote2());
        const QString recusa = c.antes ? antes : recusaAposConfirmacao(conn(), lote2());
        if (!c.antes) {
            EXPECT_EQ(antes, "");
        }
        EXPECT_TRUE(recusa.startsWith(c.inicio)) << recusa.toStdString();
        // The checks only answer; they must not leave a release date behind.
        EXPECT_TRUE(dataLiberacao(2).isNull());
    }
}

TEST_F(Liberacao, PriceCheckMarksTheItems) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_LIBERACAO_PRECO = 1");
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 330 WHERE ID_LOTE_ABATE_PRECO = 21");
    // The check also writes: besides refusing the lot it sets SITUACAO on the order's items.
    EXPECT_NE(recusaAposConfirmacao(conn(), lote2()), "");
    // Lowest and highest SITUACAO joined: "AA" means the items agree on A, whereas a mixture with
    // L would read "AL".
    EXPECT_EQ(conn().scalar("SELECT MIN(SITUACAO) || MAX(SITUACAO) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1").toString(), "AA");
    // Released above the asked price: passes and the items are released.
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO_LIBERADO (ID_LOTE_ABATE_PRECO_LIBERADO, ID_LOTE_ABATE_PRECO, PRECO_LIBERADO) VALUES (1, 21, 335)");
    // The asked 330 is within the released 335, so the same check now passes and turns the items
    // from A to L.
    EXPECT_EQ(recusaAposConfirmacao(conn(), lote2()), "");
    EXPECT_EQ(conn().scalar("SELECT MIN(SITUACAO) || MAX(SITUACAO) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1").toString(), "LL");
}

TEST_F(Liberacao, AContractLineIsCheckedAgainstItsContractPrice) {
    // Contract order released for settlement at 330.00 the arroba; the line's own original price stays 318.00.
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_CONTRATO_MP = 2, VALIDAR_COTA_OC = 0");
    // With the Funrural increase and the term adjustment at zero, the contract price is the base
    // of 330 itself.
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_CONTRATO_MP = 7, LIBERADO_PARA_ACERTO = 1, VALOR_BASE_MACHO = 330, "
         "PERCENTUAL_ACRESCIMO_FUNRURAL = 0, AJUSTE_MACHO_PRAZO = 0 WHERE ID_ORDEM_COMPRA_GADO = 1");
    // Typification discount and bonuses are cleared as well, so nothing else shifts the limit and
    // one cent is enough to cross it.
    exec("UPDATE KORVA_PEC.TIPIFICACAO_GADO SET DESCONTO = 0");
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_BONUS = NULL, VALOR_BONUS_DESCONTO = NULL, ACRESCIMO_HABILITACAO = NULL "
         "WHERE ID_LOTE_ABATE = 2");
    // The contract and its release are repeated in the request, matching what was just written to
    // the order.
    PedidoLiberacao p = lote2();
    p.idContratoMp = 7;
    p.liberadoParaAcerto = true;
    struct Caso {
        double unitario;
        QString recusa;
    } casos[] = {{330, ""}, {330.01, "É Necessário Fazer a Liberação de Preço para este Lote!"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.unitario);
        conn().execute("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = :V, VALOR_UNITARIO_ORIGINAL = 318 WHERE "
                       "ID_LOTE_ABATE = 2",
                       {{"V", c.unitario}});
        EXPECT_EQ(recusaAposConfirmacao(conn(), p).toStdString(), c.recusa.toStdString());
    }
}

TEST_F(Liberacao, LiveAndDeadHeadsPerSpecies) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0 WHERE ID_ORDEM_COMPRA_GADO = 1");
    // Live-weight lines beside the lot's existing ones. Species 1 gets 19 heads, one short, while
    // species 2 gets a matching 12, so only BOI may be named in the refusal.
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, ID_TIPIFICACAO_GADO, "
         "QUANTIDADE, PESO, DESCONTO, PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA, ESPECIE_PAUTA, VALOR_UNITARIO) "
         "VALUES (31, 2, 1, 'V', 1, 19, 9500, 0, 4750, 1, 1, 300)");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, ID_TIPIFICACAO_GADO, "
         "QUANTIDADE, PESO, DESCONTO, PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA, ESPECIE_PAUTA, VALOR_UNITARIO) "
         "VALUES (32, 2, 2, 'V', 2, 12, 5000, 0, 2500, 2, 2, 280)");
    PedidoLiberacao p = lote2();
    p.pesoMorto = false;
    EXPECT_TRUE(recusaAposConfirmacao(conn(), p).startsWith("Quantidades divergentes entre peso vivo e peso morto da Espécie BOI."));
    // With 20 heads on the live line both species agree, and the very same request passes.
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 20 WHERE ID_LOTE_ABATE_PRECO = 31");
    EXPECT_EQ(recusaAposConfirmacao(conn(), p), "");
    // The heads still agree, so this refusal comes from the commission alone: shown on the order
    // but not filled in.
    p.comissaoVisivel = true;
    p.comissaoInformada = false;
    EXPECT_TRUE(recusaAposConfirmacao(conn(), p).startsWith("É necessário informar o Valor da Comissão"));
}

}  // namespace
