// The stand-alone Dravik guide printed from the stand-alone window: its typed items and fields, the closing
// line, the observation chunks and "X" rows down to row 25, the sheets of a long guide, and the window's list
// of items (changed, deleted, and empty again in the next window).
#include "tests/printing/guides/guia_fixture.h"

#include <QLocale>

using namespace guia_test;
using certificado_test::esvaziaItens;
using certificado_test::imprimeAvulsa;
using certificado_test::incluiItem;

namespace {

constexpr const char* kAvulsa = "ex_impressao_guia_transito_avulso_dravik";

class GuiaAvulsa : public Guias {
  protected:
    // Opens a stand-alone window as the user does, closing the one before with its button.
    TF_CertificadoInspecaoAvulsa& abre() {
        if (a) korva::test::press(a->B_Sair);
        a = std::make_unique<TF_CertificadoInspecaoAvulsa>();
        a->show();
        return *a;
    }
    // A window whose list holds `itens` typed items (10.5 kg and one volume more each), the consignee typed.
    const report::TextPrinter& avulsa(int itens, const QString& observacao) {
        abre();
        esvaziaItens(*a);
        for (int i = 0; i < itens; ++i)
            incluiItem(*a, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(10.5 * (i + 1), 'f', 1),
                       QString::number(i + 1));
        korva::test::type(a->Edit2, "MERCADO CENTRAL");
        a->Memo1->setText(observacao);
        return imprimeAvulsa(*a, kAvulsa);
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

TEST_F(GuiaAvulsa, TheDemosWindowOpensWithNoItemAndPrintsTheOneTyped) {
    abre();
    EXPECT_TRUE(a->Q_Certificado_Avulsa->isEmpty());  // nobody typed an item yet
    incluiItem(*a, "250,5", "10");
    const report::TextPrinter& p = imprimeAvulsa(*a, kAvulsa);
    EXPECT_EQ(linhasCom(p, 1, "CONTRAFILE BOVINO RESFRIADO"), QList<int>{12});
    EXPECT_EQ(coluna(p, 1, 12, "        250,500"), 76);
}

TEST_F(GuiaAvulsa, TheListsItemsAreChangedAndDeletedAndTheNextWindowStartsWithNone) {
    abre();
    esvaziaItens(*a);
    for (const auto& [peso, volume] : {std::pair{"100,5", "1"}, {"200", "2"}, {"300", "3"}}) incluiItem(*a, peso, volume);
    ASSERT_EQ(a->Q_Certificado_Avulsa->recordCount(), 3);
    // A click puts the item into the fields; Altera changes that item only.
    ASSERT_TRUE(korva::test::clickRow(a->DBGrid1, 1));
    EXPECT_EQ(a->edPeso->value(), 200);
    EXPECT_EQ(a->edVolume->value(), 2);
    korva::test::type(a->edPeso, "250");
    korva::test::type(a->edVolume, "5");
    korva::test::type(a->edNatureza, "FARDOS");
    korva::test::press(a->B_Altera);
    // Exclui deletes the chosen item once the user confirms; a "no" keeps it.
    ASSERT_TRUE(korva::test::clickRow(a->DBGrid1, 0));
    korva::test::answerNext(ui::mrNo, "Confirma a exclusão do item");
    korva::test::press(a->B_Exclui);
    EXPECT_EQ(a->Q_Certificado_Avulsa->recordCount(), 3);
    korva::test::answerNext(ui::mrYes, "Confirma a exclusão do item");
    korva::test::press(a->B_Exclui);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    const report::TextPrinter& p = imprimeAvulsa(*a, kAvulsa);
    EXPECT_EQ(linhasCom(p, 1, "CONTRAFILE BOVINO RESFRIADO"), (QList<int>{12, 13}));
    EXPECT_EQ(linha(p, 1, 12).mid(1), (QStringList{"        250,000", "     5,00", "FARDOS"}));
    EXPECT_EQ(linha(p, 1, 13).mid(1), (QStringList{"        300,000", "     3,00", "CAIXAS"}));
    EXPECT_EQ(coluna(p, 1, 27, "        550,000"), 76);
    EXPECT_EQ(coluna(p, 1, 27, "     8,00"), 96);

    // The next guide, typed in a window opened after this one was closed: its own item alone.
    abre();
    EXPECT_TRUE(a->Q_Certificado_Avulsa->isEmpty());
    incluiItem(*a, "99", "9");
    const report::TextPrinter& q = imprimeAvulsa(*a, kAvulsa);
    EXPECT_EQ(linhasCom(q, 1, "CONTRAFILE BOVINO RESFRIADO"), QList<int>{12});
    EXPECT_EQ(coluna(q, 1, 27, "         99,000"), 76);
    EXPECT_EQ(coluna(q, 1, 27, "     9,00"), 96);
}

TEST_F(GuiaAvulsa, ChangeAndDeleteNeedAnItemAndAKnownProduct) {
    abre();
    esvaziaItens(*a);
    korva::test::answerNext(ui::mrOk, "Nenhum item para alterar ou excluir!");
    korva::test::press(a->B_Exclui);
    korva::test::answerNext(ui::mrOk, "Nenhum item para alterar ou excluir!");
    korva::test::press(a->B_Altera);
    incluiItem(*a, "10", "1");
    ASSERT_TRUE(korva::test::clickRow(a->DBGrid1, 0));
    korva::test::type(a->edProduto, "999999");
    korva::test::type(a->edPeso, "20");
    korva::test::answerNext(ui::mrOk, "Produto não cadastrado!");
    korva::test::press(a->B_Altera);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(a->Q_Certificado_Avulsa->fieldByName("PESO").asFloat(), 10);  // the item as it was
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
