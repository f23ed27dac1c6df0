// The stand-alone Dravik guide printed from the stand-alone window: its typed items and fields, the closing
// line, the observation chunks and "X" rows down to row 25, and the sheets of a long guide.
#include "tests/printing/guides/guia_fixture.h"

using namespace guia_test;

namespace {

class GuiaAvulsa : public Guias {
  protected:
    const report::TextPrinter& avulsa(int itens, const QString& observacao) {
        a.reset();
        executa("DELETE FROM KORVA_VEN.TEMP_CERTIFICADO_AVULSA");
        a = std::make_unique<TF_CertificadoInspecaoAvulsa>();
        a->onShow(*a);
        for (int i = 0; i < itens; ++i) {
            a->edProduto->setText("1001");
            a->edPeso->setValue(10.5 * (i + 1));
            a->edVolume->setValue(i + 1);
            a->edNatureza->setText("CAIXAS");
            a->B_IncluiClick();
        }
        a->Edit2->setText("MERCADO CENTRAL");
        a->Memo1->setText(observacao);
        a->cbLayout->setItems({"ex_impressao_guia_transito_avulso_dravik"});
        a->cbLayout->setItemIndex(0);
        a->B_Imprime->click();
        return *a->RDprint1;
    }
    void TearDown() override {
        a.reset();
        Guias::TearDown();
    }
    std::unique_ptr<TF_CertificadoInspecaoAvulsa> a;
};

TEST_F(GuiaAvulsa, TypedItemsObservationAndXRowsDownToRow25) {
    const report::TextPrinter& p = avulsa(3, "Carga lacrada.\nManter refrigerado.");
    confereGuia("avulso_dravik_3.txt", p);
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(linhasCom(p, 1, "CONTRAFILE BOVINO RESFRIADO"), (QList<int>{12, 13, 14}));
    EXPECT_EQ(linha(p, 1, 15), QStringList{QString(74, '*')});
    EXPECT_EQ(linha(p, 1, 16).value(0), "OBS:Carga lacrada. Manter refrigerado." + QString(88, 'X'));
    EXPECT_EQ(linhasCom(p, 1, QString(126, 'X')), (QList<int>{17, 18, 19, 20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(linha(p, 1, 31).value(1), "MERCADO CENTRAL");
}

TEST_F(GuiaAvulsa, FifteenItemsPutTheObservationOnASecondSheet) {
    const report::TextPrinter& p = avulsa(15, "Carga lacrada.");
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(linha(p, 1, 39).size(), 3);  // no place name before the closing line's new sheet
    EXPECT_TRUE(linhasCom(p, 2, QString(74, '*')).isEmpty());
    EXPECT_EQ(linhasCom(p, 2, "OBS:"), QList<int>{12});
    EXPECT_EQ(linhasCom(p, 2, QString(126, 'X')).last(), 25);
    EXPECT_EQ(linha(p, 2, 39).size(), 4);
    const report::TextPrinter& sem = avulsa(15, "");
    EXPECT_EQ(sem.pageCount(), 1);
    EXPECT_EQ(linha(sem, 1, 39).size(), 4);
    // 13 items: the asterisk line on row 25 and no observation, whatever the memo holds.
    const report::TextPrinter& treze = avulsa(13, "Carga lacrada.");
    EXPECT_EQ(treze.pageCount(), 1);
    EXPECT_EQ(linha(treze, 1, 25), QStringList{QString(74, '*')});
    EXPECT_FALSE(contem(treze, 1, "OBS:"));
}

}  // namespace
