// A purchase of cattle, as the buyer makes it on the demo plant: "Ordens de Compra" → "Novo" → the rancher,
// the property and the slaughter day typed → an item typed in its editor → the payment form typed into its
// grid → the order closed ("Fechar") and approved ("Aprovar") with the demo user's password → it stands on
// its slaughter day in the schedule.
#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "platform/db/dates.h"
#include "platform/ui/form.h"
#include "platform/ui/planner.h"
#include "platform/ui/window_registry.h"
#include "tests/journeys/jornada_fixture.h"

namespace jornada_test {

TEST_F(Jornada, APurchaseOrderIsTypedApprovedAndScheduled) {
    carregaModulo(korva::module::Kind::Cattlebill);
    std::unique_ptr<ui::Form> janela(ui::createWindow("F_OrdemCompra"));
    ASSERT_TRUE(janela);
    auto& j = static_cast<TF_OrdemCompra&>(*janela);
    j.show();
    const QDate abate = db::serverNow().date().addDays(3);
    const int antes = scalar("SELECT COALESCE(MAX(ID_ORDEM_COMPRA_GADO), 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO").toInt();

    ui::ModalDriver m;
    m.on("F_OrdemCompraDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
        EXPECT_TRUE(hands::typeOnPage(d.DBEdit1, "3001"));
        EXPECT_TRUE(hands::typeOnPage(d.DBEdit2, "2004"));
        EXPECT_TRUE(hands::typeOnPage(d.DBEdit3, "204"));
        EXPECT_TRUE(hands::typeOnPage(d.MovrenDBDateTimeEdit2, abate.toString("dd/MM/yyyy")));
        // The item, in its own editor.
        ui::ModalDriver item;
        item.on("F_OrdemCompraItens", [&](ui::Form& e) {
            EXPECT_TRUE(hands::type(e, "DBEdit5", "NEL"));
            EXPECT_TRUE(hands::type(e, "DBEdit1", "1"));
            EXPECT_TRUE(hands::type(e, "DBEdit2", "20"));
            EXPECT_TRUE(hands::type(e, "DBEdit3", "17"));
            EXPECT_TRUE(hands::type(e, "DBEditValorUnitario", "320"));
            EXPECT_TRUE(hands::choose(e, "rdgFormaPagamento", "A vista"));
            EXPECT_TRUE(hands::press(e, "B_Grava"));
            return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
        });
        EXPECT_TRUE(hands::pressOnPage(d.SpeedButton6));
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << item.runs().join(",").toStdString();
        // The payment form, typed into its grid: its code, then the whole of the order on it.
        EXPECT_TRUE(hands::pressOnPage(d.SpeedButton15));
        ui::DBGrid* formas = d.view_FormaPagamento;
        const int linha = formas->currentIndex().isValid() ? formas->currentIndex().row() : 0;
        EXPECT_TRUE(hands::typeCell(formas, linha, formas->columnOfField("Código"), "3"));
        EXPECT_TRUE(hands::typeCell(formas, linha, formas->columnOfField("ESPECIE_TITULO"), "DP"));
        EXPECT_TRUE(hands::typeCell(formas, linha, formas->columnOfField("Percentual"), "100"));
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        // Closed, then approved with the demo user's password.
        hands::answerNext(ui::mrYes, "Deseja fechar a ordem selecionada?");
        EXPECT_TRUE(hands::press(d.SpeedButton25));
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << prompts->texts().join("|").toStdString();
        ui::ModalDriver login;
        login.on("F_LoginOrdemCompra", [&](ui::Form& l) {
            EXPECT_TRUE(hands::type(l, "Edit1", "FATURISTA"));
            EXPECT_TRUE(hands::type(l, "Edit2", "frigovale"));
            EXPECT_TRUE(hands::press(l, "B_Ok"));
            return l.modalResult() ? l.modalResult() : int(ui::mrOk);
        });
        hands::answerNext(ui::mrYes, "Deseja aprovar a ordem selecionada?");
        EXPECT_TRUE(hands::press(d.SpeedButton38));
        EXPECT_TRUE(login.runs().contains("F_LoginOrdemCompra"));
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << prompts->texts().join("|").toStdString();
        // The approval saved the order: the buyer leaves it.
        EXPECT_TRUE(hands::press(d, "B_Sair"));
        return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
    });
    ASSERT_TRUE(hands::press(j, "B_Novo"));
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << prompts->texts().join("|").toStdString();

    const int ordem = scalar("SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM KORVA_PEC.ORDEM_COMPRA_GADO").toInt();
    ASSERT_GT(ordem, antes);
    const db::ResultSet o = db_->host().select(
        "SELECT SITUACAO, DATA_ABATE FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :I", {{"I", ordem}});
    ASSERT_EQ(o.rows.size(), 1);
    EXPECT_EQ(o.rows[0][0].toString(), "AP");
    EXPECT_EQ(db::fromJulian(o.rows[0][1].toDouble()).date(), abate);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :I", {{"I", ordem}}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT SUM(PORCENTAGEM) FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = :I",
                     {{"I", ordem}}).toDouble(), 100.0);
    // Its slaughter day in the schedule shows it.
    EXPECT_TRUE(j.DBPlanner2->itemAt(abate, 0) != nullptr);
}

}  // namespace jornada_test
