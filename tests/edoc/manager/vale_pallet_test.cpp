#include "edoc/manager/vale_pallet.h"

#include <gtest/gtest.h>

#include "edoc/manager/e_doc.h"
#include "framework/preview.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

class ValePalletTest : public manager_test::ManagerTest {
  protected:
    ValePalletTest() {
        for (const char* sql : {
                 "INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (77, "
                 "'Transvale Ltda')",
                 "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, "
                 "SEQUENCIAL_TRANSPORTADORA) VALUES (501, 1, 77)",
                 "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                 "SEQUENCIAL_ROMANEIO, "
                 "QUANTIDADE_PALLET, DATA_EMBARQUE) VALUES (9101, 9101, 1, 501, 12, TO_DATE('15/06/2025', "
                 "'DD/MM/YYYY'))",
                 "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NUMERO_NOTA, ID_NOTA_FISCAL, "
                 "SEQUENCIAL_PEDIDO) "
                 "VALUES (9101, 604, 101, 9101)",
                 "INSERT INTO KORVA_VEN.CONTROLE_PALLET (ID_CONTROLE_PALLET, SEQUENCIAL_PEDIDO, QUANTIDADE) "
                 "VALUES (1, 9101, 12)",
                 "UPDATE KORVA_FIN.CLIENTE SET CIDADE = 'Sao Paulo' WHERE CODIGO_CLIENTE = 9001",
             })
            db.host().execute(sql);
    }
};

TEST_F(ValePalletTest, FourCopiesCarryingTheNotesNumber) {
    TValePallet vale;
    ASSERT_TRUE(vale.abrir(101));
    const report::Document doc = vale.ValePallet.run();
    ASSERT_EQ(doc.pageCount(), 4);
    QStringList vias;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList textos = doc.page(p).texts();
        vias << textos.filter(" Via: ").value(0);
        EXPECT_TRUE(textos.contains("Transvale Ltda"));
        EXPECT_TRUE(textos.contains("15/06/2025"));
        EXPECT_TRUE(textos.filter("Declaro que recebi do fornecedor Frigorífico  a quantidade").size() == 1)
            << qPrintable(textos.join("|"));
        int codigos = 0;
        for (const report::Item& item : doc.items(p))
            if (item.kind == report::ItemKind::BarCode) {
                EXPECT_EQ(item.symbology, "Code128");
                EXPECT_EQ(item.text, "604");  // the note's number
                ++codigos;
            }
        EXPECT_EQ(codigos, 1);
    }
    EXPECT_EQ(vias, QStringList({"1º Via: Cliente", "2º Via: Cliente", "1º Via: Transportadora",
                                 "2º Via: Transportadora"}));

    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 101");
    EXPECT_FALSE(vale.abrir(101));
    EXPECT_FALSE(vale.abrir(102));  // no order, no voucher
}

TEST_F(ValePalletTest, ShownAfterTheNoteIsSent) {
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 101");
    // The company's logo goes on every copy.
    logotipoDasEmpresas();
    TF_eDoc console;
    int previews = 0, logos = 0;
    ui::ModalDriver driver;
    driver.on("F_Preview", [&](ui::Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        previews += p.ppViewer1->pageCount();
        if (const auto& d = p.ppViewer1->document())
            for (int pagina = 0; pagina < d->pageCount(); ++pagina)
                for (const report::Item& item : d->items(pagina))
                    if (item.kind == report::ItemKind::Image && !item.image.isNull()) ++logos;
        return int(ui::mrOk);
    });
    driver.on("F_eDoc", [&](ui::Form& f) {
        hands::press(static_cast<TF_eDoc&>(f).btnEnvia);
        return int(ui::mrOk);
    });
    console.gerenciarNFe(101);
    EXPECT_EQ(previews, 4);
    EXPECT_EQ(logos, 4);
}

}  // namespace
