// The invoiced-note browser: its list, the buttons by situation, branch and configuration, colours, the
// audit texts, undoing the invoicing, releasing printed notes and cancelling.
#include "tests/notes/invoiced/notas_faturadas_fixture.h"

using namespace faturadas_test;

TEST_F(NotasFaturadas, ListsTheLoadWithItsTotalsAndTheButtonsOfEachSituation) {
    TF_Nota_Faturada& j = abre(8801);
    EXPECT_EQ(j.caption(), "Notas Faturadas  -  Romaneio: 8801");
    EXPECT_EQ(j.Q_Nota_Fiscal->recordCount(), 3);
    EXPECT_EQ(j.Lb_Quantidade->caption(), "Quantidade: 3");
    EXPECT_EQ(j.Label4->caption(), "2.700,00");  // the cancelled note does not count
    struct Caso {
        int nota;
        bool nota_fiscal, cancela, modifica, exclui, obs;
    };
    for (const Caso& c : {Caso{880101, true, false, true, true, true}, Caso{880102, true, true, false, false, false},
                          Caso{880103, false, false, false, false, false}}) {
        vaiPara(c.nota);
        SCOPED_TRACE(c.nota);
        EXPECT_EQ(j.B_Nota->isEnabled(), c.nota_fiscal);
        EXPECT_EQ(j.B_Cancela->isEnabled(), c.cancela);
        EXPECT_EQ(j.B_Modifica->isEnabled(), c.modifica);
        EXPECT_EQ(j.B_Exclui_Nota->isEnabled(), c.exclui);
        EXPECT_EQ(j.B_Obs->isEnabled(), c.obs);
    }
    // Only the load's last note may undo the invoicing, and not once printed.
    vaiPara(880102);
    EXPECT_TRUE(j.B_Desfazer->isHidden() || !j.B_Desfazer->isEnabled());
    EXPECT_EQ(TF_Nota_Faturada::CorSituacao("Gerada", false), QColor(Qt::darkGreen));
    EXPECT_EQ(TF_Nota_Faturada::CorSituacao("Cancelada", false), QColor(Qt::gray));
    EXPECT_EQ(TF_Nota_Faturada::CorSituacao("Denegada", false).rgb() & 0xFFFFFF, QColor(0x1D, 0x9F, 0xA5).rgb() & 0xFFFFFF);
    EXPECT_EQ(TF_Nota_Faturada::CorSituacao("Gerada", true), QColor(Qt::white));
}
