// Over the demo plant, as a new user goes: the demo orders' boxes moved and back, the demo DOCX model
// filled per order and handed to the desktop, the demo report model previewed.
#include <gtest/gtest.h>

#include "framework/korva_documentos.h"
#include "logistics/freight/exportacao_produtos_expedidos.h"
#include "logistics/freight/imprime_documento.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/prompter.h"
#include "tests/logistics/freight/zip_partes.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

namespace hands = korva::test;

class DemoExpedicao : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true);
        prompter_ = new ui::ScriptedPrompter;
        scoped_ = std::make_unique<ui::ScopedPrompter>(std::unique_ptr<ui::Prompter>(prompter_));
    }
    QString caixas(int pedido) {
        return db_->database()
            .connection()
            .scalar(QString("SELECT NVL(WM_CONCAT(NUMERO_CAIXA), '-') FROM (SELECT L.NUMERO_CAIXA FROM KORVA_VEN.ITEM_PEDIDO_LOTE L "
                            "JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
                            "WHERE I.SEQUENCIAL_PEDIDO = %1 ORDER BY 1)")
                        .arg(pedido))
            .toString();
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompter_ = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scoped_;
};

TEST_F(DemoExpedicao, TheDemoBoxesGoToTheCompositeItemOfTheOtherOrderAndBack) {
    TF_ExportacaoProdutosExpedidos j;
    j.show();
    hands::type(j.nedtPedOrigem, "6601");
    hands::type(j.Edt_ItemOrigem, "");
    hands::type(j.nedtPedDestino, "6602");
    hands::type(j.Edt_ItemDestino, "");
    EXPECT_EQ(j.lblPedidoOrigem->caption(), "Supermercado Pantanal Ltda");
    prompter_->answer(ui::mrYes, "Deseja transferir todas caixas");
    hands::press(j.btnOrigemDestinoTodos);
    EXPECT_EQ(caixas(6601), "-");
    EXPECT_EQ(caixas(6602), "660001,660002,660003,660004");
    EXPECT_EQ(db_->database().connection().scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE "
                                                 "SEQUENCIAL_ITEM_PEDIDO = 66021").toInt(),
              3)
        << "the product's boxes on the composite item made of it";
    prompter_->answer(ui::mrYes, "Deseja transferir todas caixas");
    hands::press(j.btnDestinoOrigemTodos);
    EXPECT_EQ(caixas(6601), "660001,660002,660003,660004");
    EXPECT_EQ(db_->database().connection().scalar("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ETIQUETA").toInt(), 0);
}

TEST_F(DemoExpedicao, TheDemoUsersModelsFillALetterPerOrderAndPreviewTheReport) {
    QStringList abertos;
    DefineAbridorArquivos([&](const QString& verbo, const QString& arquivo) {
        abertos << verbo + ":" + arquivo;
        return true;
    });
    TF_ImprimeDocumento j;
    j.show();
    hands::type(j.edtDocumento, "6602");
    EXPECT_EQ(j.lblDocumento->caption(), "Carta de entrega por pedido");
    hands::type(j.findChild<ui::Memo*>("PEDIDOS"), "6601\n6602");
    hands::type(j.findChild<ui::DateEdit*>("DATA_ENTREGA"), "21122026");
    prompter_->answer(ui::mrOk, "Processo Concluído!");
    hands::press(j.B_Visualiza);
    ASSERT_EQ(abertos.size(), 2);
    const QString texto = QString::fromUtf8(zip_partes::le(j.DocumentosGerados()[1], "word/document.xml"));
    EXPECT_TRUE(texto.contains("Cliente: Supermercado Pantanal Ltda")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Pedido 6602, entrega em 21/12/2026"));
    EXPECT_TRUE(texto.contains("Entregar pela manhã"));

    QStringList vistos;
    j.saida = [&](const report::Document& d, bool) { vistos = d.page(0).texts(); };
    hands::type(j.edtDocumento, "6601");
    hands::press(j.B_Visualiza);
    EXPECT_TRUE(vistos.contains("PEDIDOS COM CAIXAS EXPEDIDAS")) << vistos.join("|").toStdString();
    EXPECT_TRUE(vistos.contains("6601"));
    DefineAbridorArquivos({});
}

}  // namespace
