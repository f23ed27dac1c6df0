// The payable detail's tool bar on the plant's office screen: each of its buttons reads its whole caption.
// KORVA_SHOTS=<folder> keeps a picture of the detail there.
#include <QAbstractButton>

#include "tests/finance/payables/pagar_fixture.h"

namespace pagar_test {

TEST_F(Pagar, TheDetailsToolBarShowsEachButtonsWholeCaption) {
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        if (qEnvironmentVariableIsSet("KORVA_SHOTS"))
            d.grab().save(qEnvironmentVariable("KORVA_SHOTS") + "/detalhe.png");
        QStringList vistos;
        for (QAbstractButton* b : d.ToolBar1->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(&d) || b->text().isEmpty()) continue;
            const QString legenda = QString(b->text()).remove('&');
            vistos << legenda;
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(legenda))
                << legenda.toStdString() << " cut";
        }
        EXPECT_TRUE(vistos.contains("Gerar Parcelas")) << vistos.join("|").toStdString();
    });
}

}  // namespace pagar_test
