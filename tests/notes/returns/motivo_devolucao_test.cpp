#include "devolucao_fixture.h"
#include "framework/korva.h"
#include "notes/returns/devolucao_exportacao_manual.h"
#include "notes/returns/motivo_devolucao.h"
#include "platform/db/database.h"
#include "platform/ui/data_controls.h"

namespace devolucao_test {
namespace {

QStringList codigos(db::Query& q) {
    QStringList c;
    for (q.first(); !q.eof(); q.next()) c << q.fieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA").asString();
    return c;
}

TEST_F(Devolucao, ReasonsAreListedByActivityCreatedWithTheirDefaultsAndAWeightBreakStaysOne) {
    TF_MotivoDevolucao lista;
    lista.show();
    db::Query& q = *lista.Q_MotivoDevolucao;
    EXPECT_EQ(codigos(q), (QStringList{"1", "2"}));
    hands::choose(lista.RG_Ativo, lista.RG_Ativo->items().value(1));
    EXPECT_EQ(codigos(q), (QStringList{"3"}));
    hands::choose(lista.RG_Ativo, lista.RG_Ativo->items().value(0));

    ui::ModalDriver driver;
    driver.on("F_MotivoDevolucaoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_MotivoDevolucaoDetalhe&>(f);
        EXPECT_TRUE(d.cbQuebraPeso->isEnabled());
        q.fieldByName("DESCRICAO").setValue("Produto fora da validade");
        hands::pressOnPage(d.B_Grava);
        return ui::mrNone;
    });
    hands::pressOnPage(lista.B_Novo);
    const QVariant novo = scalar("SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE DESCRICAO = 'Produto fora da validade'");
    ASSERT_FALSE(novo.isNull());
    EXPECT_GE(novo.toInt(), 100);
    EXPECT_EQ(scalar("SELECT QUEBRA_PESO || CONFIRMAR_MOTIVO || ATIVO FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :C",
                     {{"C", novo}}).toString(),
              "011");
    ASSERT_TRUE(q.locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", novo));
    EXPECT_EQ(q.fieldByName("DESCRICAO_QUEBRA_PESO").asString(), QString::fromUtf8("Não"));
    EXPECT_EQ(q.fieldByName("DESCRICAO_CONFIRMAR").asString(), "Sim");

    // A stored weight-break reason keeps its box locked; closing keeps the chosen filter.
    lista.RG_Ativo->setItemIndex(0);
    ASSERT_TRUE(q.locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", 2));
    bool travado = false;
    driver.on("F_MotivoDevolucaoDetalhe", [&](ui::Form& f) {
        travado = !static_cast<TF_MotivoDevolucaoDetalhe&>(f).cbQuebraPeso->isEnabled();
        return ui::mrCancel;
    });
    hands::pressOnPage(lista.B_Altera);
    EXPECT_TRUE(travado);
    EXPECT_EQ(q.paramByName("ATIVO").value().toInt(), 1);
}

// "Imprime" prints the list of reasons, and a double-click on a reason opens it in its editor.
TEST_F(Devolucao, TheReasonsListPrintsAndADoubleClickOpensTheReason) {
    TF_MotivoDevolucao lista;
    lista.show();
    int listagens = 0;
    auto anterior = TF_EntryGrid2::ImprimeListagem();
    TF_EntryGrid2::ImprimeListagem() = [&](TF_EntryGrid2& j) {
        EXPECT_EQ(&j, &lista);
        ++listagens;
    };
    EXPECT_TRUE(hands::press(lista.B_Print));
    EXPECT_TRUE(hands::chooseMenu(lista, "Imprime"));
    TF_EntryGrid2::ImprimeListagem() = anterior;
    EXPECT_EQ(listagens, 2);
    QVariant aberto;
    ui::ModalDriver driver;
    driver.on("F_MotivoDevolucaoDetalhe", [&](ui::Form&) {
        aberto = lista.Q_MotivoDevolucao->fieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA").value();
        return ui::mrCancel;
    });
    EXPECT_TRUE(hands::doubleClickRow(lista.Grid, 1));
    EXPECT_EQ(aberto.toInt(), 2);
}

TEST_F(Devolucao, TheManualExportOpensOnTheRunsOrderAndTheQuantityIsAlsoTheQuantityToBill) {
    {
        // No order in the run: the box shows 0 and nothing is listed.
        LimpaClausulaIn(0);
        TF_DevolucaoExportacaoProdutosManual w;
        w.show();
        EXPECT_EQ(w.EditPedido->value(), 0);
        EXPECT_FALSE(w.Q_Item_Pedido->active());
        w.hide();
    }
    InsereClausulaIn(0, 4401);
    TF_DevolucaoExportacaoProdutosManual w;
    w.show();
    EXPECT_EQ(w.EditPedido->value(), 4401);
    EXPECT_FALSE(w.Lb_Cliente->caption().isEmpty());
    ASSERT_EQ(w.Q_Item_Pedido->recordCount(), 2);
    ASSERT_TRUE(w.Q_Item_Pedido->locate("SEQUENCIAL_ITEM_PEDIDO", 4401));
    w.Q_Item_Pedido->edit();
    w.Q_Item_Pedido->fieldByName("QUANTIDADE_EXPEDIDO").setValue(2);
    w.Q_Item_Pedido->fieldByName("QUANTIDADE_PESO").setValue(49.5);
    w.Q_Item_Pedido->post();
    for (auto [coluna, valor] : {std::pair{"QUANTIDADE_EXPEDIDO", 2.0}, std::pair{"QUANTIDADE_PESO", 49.5},
                                 std::pair{"QUANTIDADE_FATURAR", 2.0}})
        EXPECT_DOUBLE_EQ(scalar(QString("SELECT %1 FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 4401").arg(coluna)).toDouble(),
                         valor)
            << coluna;
    // Rows are never added here.
    EXPECT_THROW(w.Q_Item_Pedido->insert(), ui::Abort);
    EXPECT_EQ(w.Q_Item_Pedido->recordCount(), 2);
    w.hide();
}

}  // namespace
}  // namespace devolucao_test
