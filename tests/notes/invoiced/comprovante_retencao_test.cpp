// The IVA retention receipt's pipeline of the note-layout designer and the amount in Spanish words it prints.
#include "notes/invoiced/layout_nota_fiscal.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/report/document.h"
#include "tests/notes/invoiced/notas_faturadas_fixture.h"

using namespace faturadas_test;

TEST_F(NotasFaturadas, TheAmountInSpanishWordsFollowsTheCurrencyIndex) {
    struct Caso {
        QVariant valor, indice;
        const char* esperado;
    };
    // Index 43 is the guaraní, 2 the dollar, 1 the real; the symbols below are matched as typed.
    exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (4391, 'Euro', '€')");
    exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (4392, 'Peso', '$')");
    exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (4393, 'Guarani', '₲')");
    exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (4394, 'Sol', 'S/')");
    const Caso casos[] = {
        {0, 43, "cero guaraníes"},
        {1, 43, "un guaraní"},
        {21, 43, "veintiún guaraníes"},
        {31, 43, "treinta y un guaraníes"},
        {100, 43, "cien guaraníes"},
        {101, 43, "ciento un guaraníes"},
        {1000, 43, "mil guaraníes"},
        {21000, 43, "veintiún mil guaraníes"},
        {1000000, 43, "un millón de guaraníes"},
        {2500000, 43, "dos millones quinientos mil guaraníes"},
        {1000000000.0, 43, "mil millones de guaraníes"},
        {1000000000000.0, 43, "un billón de guaraníes"},
        {2000001000021.0, 43, "dos billones un millón veintiún guaraníes"},
        {1.5, 43, "un guaraní con cincuenta céntimos"},
        {0.01, 43, "un céntimo"},
        {1234567.89, 43,
         "un millón doscientos treinta y cuatro mil quinientos sesenta y siete guaraníes con ochenta y nueve céntimos"},
        {100000, 43, "cien mil guaraníes"},
        {121000, 43, "ciento veintiún mil guaraníes"},
        {900700, 43, "novecientos mil setecientos guaraníes"},
        {1001, 43, "mil un guaraníes"},
        {1000001, 43, "un millón un guaraníes"},
        {1000500000.0, 43, "mil millones quinientos mil guaraníes"},
        {1000000.5, 43, "un millón de guaraníes con cincuenta céntimos"},
        {0.21, 43, "veintiún céntimos"},
        {21, 2, "veintiún dólares"},
        {2, 4391, "dos euros"},
        {1, 4392, "un peso"},
        {2, 4393, "dos guaraníes"},
        {1, 4394, "un sol"},
        {2000000, 1, "dos millones de reales"},
        {1, QVariant(), "uno"},
        {716, QVariant(), "setecientos dieciséis"},
        {121, QVariant(), "ciento veintiuno"},
        {21000031, QVariant(), "veintiún millones treinta y uno"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(scalar("SELECT KORVA.EXTENSO_ESPANHOL(:V, :I) FROM DUAL", {{"V", c.valor}, {"I", c.indice}}).toString(),
                  QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString() << " / " << c.indice.toString().toStdString();
    EXPECT_TRUE(scalar("SELECT KORVA.EXTENSO_ESPANHOL(NULL, 43) FROM DUAL").isNull());
    try {
        scalar("SELECT KORVA.EXTENSO_ESPANHOL(:V, 43) FROM DUAL", {{"V", 1e15}});
        ADD_FAILURE() << "an amount beyond the words was written";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Valor fora do limite do extenso")) << e.what();
    }
}

TEST_F(NotasFaturadas, ALayoutOverTheRetentionReceiptPreviewsTheReceiptsSums) {
    TF_LayoutNotaFiscal browse;
    browse.show();
    ASSERT_TRUE(browse.MainTable->locate("ID_LAYOUT_NOTA_FISCAL", 4301));
    TF_LayoutNotaFiscalDetalhe& d = *browse.detalhe();
    int previas = 0;
    TF_LayoutNotaFiscalDetalhe::executor() = [&](TF_GeradorRelatorios& g) {
        const report::Document doc = d.Documento(g.modelo());
        ++previas;
        ASSERT_EQ(doc.pageCount(), 1);
        const QStringList textos = doc.page(0).texts();
        for (const char* t : {"001-001-0000431", "Estancia Chaco Boreal S.A.", "80.012.345/0001-02",
                              "001-001-0004301, 001-001-0004302", "treinta y seis mil guaraníes"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " in " << textos.join("|").toStdString();
        db::Query& q = *d.Q_Imprime_Comprovante_Retencao;
        EXPECT_EQ(q.fieldByName("VALOR_TRANSACAO").asFloat(), 1400000);
        EXPECT_EQ(q.fieldByName("IVA_INCLUIDO").asFloat(), 120000);
        EXPECT_EQ(q.fieldByName("TOTAL").asFloat(), 1520000);
        EXPECT_EQ(q.fieldByName("RETENCAO_5").asFloat(), 6000);
        EXPECT_EQ(q.fieldByName("RETENCAO_10").asFloat(), 30000);
        EXPECT_EQ(q.fieldByName("TOTAL_RETENCAO").asFloat(), 36000);
        EXPECT_EQ(q.fieldByName("PERCENTUAL_RETENCAO_5").asFloat(), 30);
        EXPECT_EQ(q.fieldByName("PERCENTUAL_RETENCAO_10").asFloat(), 30);
        EXPECT_EQ(q.fieldByName("ID_LAYOUT_COMPROVANTE").asInteger(), 4301);
        EXPECT_EQ(q.fieldByName("CIFRA").asString(), "Gs");
        // The payment and the receipt are dated apart: each date comes from its own column.
        EXPECT_EQ(q.fieldByName("DATA_PAGAMENTO").asDateTime().date(), db::serverToday().addDays(-3));
        EXPECT_EQ(q.fieldByName("DATA_COMPROVANTE").asDateTime().date(), db::serverToday().addDays(-2));
        // A receipt still without invoices prints with zeros, not without a row.
        exec("INSERT INTO KORVA_FIS.RELACIONAMENTO_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, CODIGO_EMPRESA,\n"
             " NUMERO_COMPROVANTE, CODIGO_FORNECEDOR, DATA_COMPROVANTE, CODIGO_INDICE)\n"
             "VALUES (4302, 12, '001-001-0000432', 4301, TRUNC(SYSDATE), 43)");
        const report::Document vazio = d.Documento(g.modelo(), 0, 4302);
        EXPECT_FALSE(vazio.findText("001-001-0000432").empty());
        EXPECT_EQ(q.fieldByName("TOTAL_RETENCAO").asFloat(), 0);
        EXPECT_EQ(q.fieldByName("TOTAL_EXTENSO").asString(), QString::fromUtf8("cero guaraníes"));
        EXPECT_TRUE(q.fieldByName("TITULOS").isNull());
        EXPECT_TRUE(q.fieldByName("PERCENTUAL_RETENCAO_5").isNull());
        // The titles are listed in their order on the receipt, not by number nor as they were recorded.
        exec("INSERT INTO KORVA_FIS.TITULO_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, SEQUENCIA, NUMERO_TITULO)\n"
             "VALUES (4302, 2, '002-001-0000002')");
        exec("INSERT INTO KORVA_FIS.TITULO_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, SEQUENCIA, NUMERO_TITULO)\n"
             "VALUES (4302, 1, '002-001-0000009')");
        EXPECT_EQ(scalar("SELECT KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(4302) FROM DUAL")
                      .toString(),
                  "002-001-0000009, 002-001-0000002");
        EXPECT_TRUE(scalar("SELECT KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(9999) FROM DUAL")
                        .isNull());
    };
    ui::ModalDriver driver;
    driver.on("F_LayoutNotaFiscalDetalhe", [&](ui::Form& f) {
        hands::pressOnPage(static_cast<TF_LayoutNotaFiscalDetalhe&>(f).B_AbrirArquivo);
        return int(ui::mrCancel);
    });
    hands::pressOnPage(browse.B_Altera);
    TF_LayoutNotaFiscalDetalhe::executor() = {};
    EXPECT_EQ(previas, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}
