// Delivery receipts: blocks of 13 item lines with the page text and the totals on the note's last block,
// the payment receipt at the foot, and the traceability of the printed orders on a page of its own.
#include "edoc/manager/comprovante_entrega.h"

#include "edoc/control/console_edoc.h"
#include "framework/korva.h"
#include "platform/report/document.h"
#include "tests/edoc/records/records_fixture.h"

using korva::test::RecordsTest;

namespace {

class ComprovanteEntregaTest : public RecordsTest {
  protected:
    // Note 7301 (order 700) with 14 item lines.
    void SetUp() override {
        RecordsTest::SetUp();
        for (int i = 2; i <= 14; ++i)
            sql(QString("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
                        "DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, 7301, %2, 'P%2', "
                        "'Produto %2', 'CX', '2', '10.00', '20.00')")
                    .arg(90200 + i)
                    .arg(i));
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 7301);
    }
    static QStringList textos(const report::Document& doc) {
        QStringList t;
        for (int p = 0; p < doc.pageCount(); ++p) t << doc.page(p).texts();
        return t;
    }
};

TEST_F(ComprovanteEntregaTest, BlocosDeTrezeLinhasComTotaisNoUltimo) {
    TComprovanteEntrega comprovante;
    comprovante.imprimeReciboPgtoEntrega = 1;
    const report::Document doc = comprovante.gerarComprovante(13);
    const QStringList t = textos(doc);
    EXPECT_TRUE(t.contains("Pag.1/2")) << t.join("|").toStdString();
    EXPECT_TRUE(t.contains("Pag.2/2"));
    EXPECT_EQ(t.count("1a. Via"), 2);
    EXPECT_EQ(t.count("..............."), 1);  // the first block continues
    EXPECT_EQ(t.count("Itens"), 1);            // the totals on the last
    EXPECT_TRUE(t.contains("Produto 14"));
    // Line value: 250 kg at 30.00 = 7,500.00; the note's value 7,500.00 + 13 × 20.00.
    EXPECT_TRUE(t.contains("7.500,00"));
    EXPECT_TRUE(t.contains("7.760,00"));
    // The printed order under key 13; no traceability: the payment receipt at the foot of the last page.
    EXPECT_EQ(comprovante.Q_ComprovanteQuebra.recordCount(), 2);
    EXPECT_EQ(c().scalar("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13").toInt(), 700);
    const QStringList ultima = doc.page(doc.pageCount() - 1).texts();
    EXPECT_TRUE(ultima.contains("RECIBO"));
    EXPECT_TRUE(ultima.filter("Recebemos de Supermercado Pantanal Ltda (11.222.333/0001-81) a importância de R$ 7.760,00").size() == 1)
        << ultima.join("|").toStdString();
}

TEST_F(ComprovanteEntregaTest, RastreabilidadeEmPaginaPropriaSemRecibo) {
    sql("INSERT INTO KORVA_VEN.PEDIDO_RASTREABILIDADE (SEQUENCIAL_PEDIDO, ESPECIE, SEQUENCIAL_ABATE, DATA_ABATE, "
        "QUANTIDADE, PRODUTO, PESO, VALOR_UNITARIO) VALUES (700, 'BOVINO', 41, TO_DATE('14/03/2026', 'DD/MM/YYYY'), "
        "1, 'Contrafilé', 250, 30)");
    TComprovanteEntrega comprovante;
    comprovante.imprimeReciboPgtoEntrega = 1;
    const report::Document doc = comprovante.gerarComprovante(13);
    ASSERT_GE(doc.pageCount(), 2);
    const QStringList ultima = doc.page(doc.pageCount() - 1).texts();
    EXPECT_TRUE(ultima.contains("Comprovante de entrega de mercadorias")) << ultima.join("|").toStdString();
    EXPECT_FALSE(ultima.contains("RECIBO"));
    EXPECT_FALSE(doc.page(0).texts().contains("Comprovante de entrega de mercadorias"));
}

// The block names the load's driver and the note's billing; the traceability header the customer's
// address, document, date, payment condition and invoice.
TEST_F(ComprovanteEntregaTest, MotoristaCobrancaECabecalhoDaRastreabilidade) {
    sql("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NOME_MOTORISTA) "
        "VALUES (97301, 1, 'Jose da Silva')");
    sql("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (97301, 'Boleto Bancario')");
    sql("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (97301, '30/60 dias')");
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 97301, ID_ESPECIE_COBRANCA = 97301, "
        "CODIGO_CONDICAO_PAGAMENTO = 97301 WHERE ID_NOTA_FISCAL = 7301");
    sql("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = NULL, CODIGO_CONDICAO_PAGAMENTO = NULL "
        "WHERE SEQUENCIAL_PEDIDO = 700");
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET LOGRADOURO_DEST = 'Rua das Flores', NUMERO_DEST = '120', "
        "BAIRRO_DEST = 'Centro', MUNICIPIO_DEST = 'Campo Grande', UF_DEST = 'MS' WHERE ID_NOTA_FISCAL = 7301");
    sql("INSERT INTO KORVA_VEN.PEDIDO_RASTREABILIDADE (SEQUENCIAL_PEDIDO, ESPECIE, SEQUENCIAL_ABATE, DATA_ABATE, "
        "QUANTIDADE, PRODUTO, PESO, VALOR_UNITARIO) VALUES (700, 'BOVINO', 41, TO_DATE('14/03/2026', 'DD/MM/YYYY'), "
        "1, 'Contrafilé', 250, 30)");
    TComprovanteEntrega comprovante;
    const report::Document doc = comprovante.gerarComprovante(13);
    ASSERT_GE(doc.pageCount(), 2);
    const QStringList t = textos(doc);
    // Each of the note's two blocks carries them.
    for (const char* valor : {"Jose da Silva", "Boleto Bancario"})
        EXPECT_EQ(t.count(QString::fromUtf8(valor)), 2) << valor << " | " << t.join("|").toStdString();
    const QStringList ultima = doc.page(doc.pageCount() - 1).texts();
    for (const char* valor : {"Rua das Flores, 120", "Centro", "Campo Grande - MS", "11.222.333/0001-81",
                              "15/03/2026", "30/60 dias", "501/1"})
        EXPECT_TRUE(ultima.contains(QString::fromUtf8(valor))) << valor << " | " << ultima.join("|").toStdString();
    EXPECT_EQ(t.count("30/60 dias"), 3);  // the blocks' conditions and the traceability header
}

TEST_F(ComprovanteEntregaTest, CategoriaSemValidadeFiscal) {
    EXPECT_EQ(TConsoleEdoc::documentoSemValidadeFiscal(7301), 0);
    sql("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    EXPECT_EQ(TConsoleEdoc::documentoSemValidadeFiscal(7301), 1);
    EXPECT_EQ(TConsoleEdoc::documentoSemValidadeFiscal(99999), 0);
}

// Every block keeps its totals at the same distance from its title: a block of 13 lines and one of a single
// line put the continuation mark and the totals at the same height.
TEST_F(ComprovanteEntregaTest, TotaisNoMesmoLugarDeCadaBloco) {
    TComprovanteEntrega comprovante;
    const report::Document doc = comprovante.gerarComprovante(13);
    const auto titulos = doc.findText("Comprovante de Entrega");
    const auto continua = doc.findText("...............");
    const auto itens = doc.findText("Itens");
    ASSERT_EQ(titulos.size(), 2u);
    ASSERT_EQ(continua.size(), 1u);
    ASSERT_EQ(itens.size(), 1u);
    ASSERT_EQ(continua[0].pageIndex, titulos[0].pageIndex);
    ASSERT_EQ(itens[0].pageIndex, titulos[1].pageIndex);
    const double primeiro = continua[0].item->rect.top() - titulos[0].item->rect.top();
    const double segundo = itens[0].item->rect.top() - titulos[1].item->rect.top();
    EXPECT_NEAR(primeiro, segundo, 0.01);
    // Below the 13 lines of the first block.
    const auto linha13 = doc.findText("Produto 13");
    ASSERT_EQ(linha13.size(), 1u);
    EXPECT_GT(continua[0].item->rect.top(), linha13[0].item->rect.bottom());
}

}  // namespace
