// The conference report of service notes: the issuer block with its registrations, the withheld taxes summed
// from each line's rounded share, the ISS, the total in words, the approximate taxes and the company logo.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "edoc/manager/relatorio_conferencia_nfse.h"
#include "framework/korva.h"
#include "platform/report/render.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/support/png.h"

namespace {

class ConferenciaNFSeTest : public manager_test::ManagerTest {
  protected:
    ConferenciaNFSeTest() {
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_TRIBUTACAO_MUNICIPIO = '0107', CHAVE_ACESSO = 'RPS604' "
            "WHERE ID_NOTA_FISCAL = 101");
        sql("UPDATE KORVA_FIS.EMPRESA SET INSCRICAO_ESTADUAL = '28.111.222-3', EMAIL_FINANCEIRO = "
            "'financeiro@frigovale.com.br', CEP = '79100-000', ENDERECO = 'Rod. BR 163', BAIRRO = 'Distrito Industrial', "
            "CIDADE = 'Campo Grande', UF = 'MS' WHERE CODIGO_EMPRESA = 1");
        // Lines of 2000.00, 1000.00 and 1000.00: the CSLL of the last two is 0.015 each, 0.02 once rounded.
        sql("UPDATE KORVA_NFE.ITEM_NOTA SET ALIQ_INSS = 11, ALIQ_IR = 1.5, ALIQUOTA_ISS = 2, ALIQ_CSLL = 1 "
            "WHERE ID_ITEM_NOTA = 1011");
        sql("UPDATE KORVA_NFE.ITEM_NOTA SET ALIQ_IR = 1.5, ALIQUOTA_ISS = 5, ALIQ_CSLL = 0.0015 WHERE ID_ITEM_NOTA = 1012");
        sql("UPDATE KORVA_NFE.ITEM_NOTA SET ALIQUOTA_ISS = 3, ALIQ_CSLL = 0.0015 WHERE ID_ITEM_NOTA = 1013");
        LimpaClausulaIn(5);
        InsereClausulaIn(5, 101);
    }
    void sql(const QString& s) { db.host().execute(s); }
};

TEST_F(ConferenciaNFSeTest, IssuerBlockTaxesAndTotals) {
    QTemporaryDir dir;
    TRelatorioConferenciaNFSe relatorio;
    const report::Document doc = relatorio.gerar();
    ASSERT_EQ(doc.pageCount(), 1);
    const QString arquivo = dir.filePath("conferencia.pdf");
    report::renderPdf(doc, arquivo);
    const QString pdf = samples::pdfText(arquivo);
    const QStringList t = doc.page(0).texts();
    SCOPED_TRACE(t.join("|").toStdString());
    for (const char* esperado :
         {"Telefone: (67) 3321-4400", "Inscr. Estadual/RG: 28.111.222-3", "Email: financeiro@frigovale.com.br",
          "CNPJ/CPF: 78.393.592/0001-46", "Incrição Municipal: 12345", "Código Atividade: 0107",
          "Código: VENDA DE PRODUCAO", "79100-000 - Rod. BR 163. S/N - Distrito Industrial", "Campo Grande - MS",
          "RPS604", "Documento", "para", "Conferência", "Transvale Ltda",
          "Frete: 1",  // the note's freight mode 0, as the service layout numbers it
          // INSS 11% of 2000; IRRF 1.5% of 3000; PIS and COFINS base × rate; CSLL 20.00 + 0.02 + 0.02.
          "R$ 220,00", "R$ 45,00", "R$ 49,50", "R$ 228,00", "R$ 20,04",
          // The highest ISS rate; the ISS of the three lines; 4070.00 × 17.59%.
          "5,00%", "R$ 120,00", "715,91 (17,59%) Fonte IBPT", "R$ 4.070,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(t.filter("quatro mil e setenta reais").isEmpty());
    EXPECT_TRUE(t.contains("604-1") && t.contains("604-2"));
    EXPECT_FALSE(t.contains("604-3"));  // an instalment of 0.00 is left out
    if (!pdf.isEmpty()) {
        EXPECT_TRUE(pdf.contains("715,91 (17,59%) Fonte IBPT"));
    }
    EXPECT_EQ(relatorio.Q_DanfeConferenciaNFSe.fieldByName("SITUACAO").asString(), "D");
}

TEST_F(ConferenciaNFSeTest, CompanyLogoFilledOnce) {
    auto imagemLogo = [](const report::Document& doc) {
        for (const report::Item& i : doc.page(0).items)
            if (i.name == "imgLogo") return i.image;
        return QImage();
    };
    {
        TRelatorioConferenciaNFSe relatorio;
        EXPECT_TRUE(imagemLogo(relatorio.gerar()).isNull());  // no logo stored: the image stays empty
    }
    db.host().execute("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L", {{"L", korva::test::pngDeUmaCor(40, 20, Qt::darkRed)}});
    TRelatorioConferenciaNFSe relatorio;
    EXPECT_EQ(imagemLogo(relatorio.gerar()).size(), QSize(40, 20));
    // Filled once: a second run keeps the loaded image though the stored one is gone.
    db.host().execute("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = NULL");
    EXPECT_EQ(imagemLogo(relatorio.gerar()).size(), QSize(40, 20));
}

}  // namespace
