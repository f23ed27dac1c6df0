// The purchase-order browser: the slaughter calendar over the demo plant, dragging an order to another
// day, and the save gate's refusals.
#include <QApplication>

#include "platform/ui/controls.h"
#include "platform/ui/planner.h"
#include "tests/cattle/orders/ordens_fixture.h"

namespace ordens_test {

TEST_F(Ordens, TheCalendarShowsEveryDemoOrderOnItsDayColouredBySituation) {
    TF_OrdemCompra& j = abre();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    ASSERT_EQ(j.DBPlanner2->items().size(), 8);
    EXPECT_EQ(j.DBPlanner2->periodStart(), hoje().addDays(-14));
    EXPECT_EQ(j.DBPlanner2->periodEnd(), hoje().addDays(14));
    // Orders 4 and 5 share today: rows 0 and 1.
    const ui::PlannerItem* a = j.DBPlanner2->itemAt(hoje(), 0);
    const ui::PlannerItem* b = j.DBPlanner2->itemAt(hoje(), 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->key.toInt(), 4);
    EXPECT_EQ(b->key.toInt(), 5);
    EXPECT_EQ(a->fontColor, QColor(Qt::red));  // closed
    EXPECT_TRUE(a->html.contains("O.C: Nº 4"));
    EXPECT_TRUE(a->html.contains("Em Análise"));
    // The billed order shows "FA" in maroon.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 8));
    EXPECT_EQ(j.MainTable->fieldByName("Situação").asString(), "FA");
    EXPECT_EQ(j.DBPlanner2->itemAt(hoje().addDays(-8), 0)->fontColor, QColor(128, 0, 0));
    EXPECT_TRUE(j.btnFecharPrevisao->isVisible());
}

TEST_F(Ordens, DraggingAnOrderSavesTheNewDayAndOutsideTheSlaughterWindowIsRefused) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET DIAS_LIMITE_ABATE = 5");
    TF_OrdemCompra& j = abre();
    const int col = j.DBPlanner2->dateColumn(hoje().addDays(6));
    j.DBPlanner2->moveItem(7, col);
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_EQ(prompts->texts()[0], "A Data do Abate deve estar entre: " + hoje().addDays(-5).toString("dd/MM/yyyy") + " A " +
                                       hoje().addDays(5).toString("dd/MM/yyyy"));
    EXPECT_EQ(dataAbate(7), hoje().addDays(4));
    j.B_LocalizaClick();
    EXPECT_EQ(j.DBPlanner2->itemAt(hoje().addDays(4), 0)->key.toInt(), 7);

    j.DBPlanner2->moveItem(7, j.DBPlanner2->dateColumn(hoje().addDays(1)));
    EXPECT_EQ(dataAbate(7), hoje().addDays(1));
    EXPECT_EQ(j.DBPlanner2->itemAt(hoje().addDays(1), 0)->key.toInt(), 7);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
