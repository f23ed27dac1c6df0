// The homologation divergence report: Letter pages, the account's data, every divergence in the order of
// the changed setting, the user and the page in the footer, printed to PDF.
#include <QTemporaryDir>

#include "finance/modalities/rel_divergencia_homologacao.h"
#include "platform/report/render.h"
#include "tests/finance/modalities/modalidade_fixture.h"
#include "tests/platform/fiscal/pdf_text.h"

namespace modalidade_test {

TEST_F(ModalidadeTest, RelatorioDeDivergencias) {
    // Rows already in the table would be printed too and would upset the count of three and the
    // expected order.
    c().execute("DELETE FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO");
    // Takes the lowest existing kind and title, so the row has a real title to join. Carteira goes
    // in before Aceite, the reverse of the order expected in print; insertion order alone would
    // fail the check.
    c().execute(
        "INSERT INTO KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, "
        "ID_ESPECIE_COBRANCA,"
        " SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO)"
        " SELECT 10, E.ID_ESPECIE_COBRANCA, T.SEQUENCIAL_TITULO_RECEBER, 'Carteira', '09', '19'"
        "   FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.TITULO_RECEBER T"
        "  WHERE E.ID_ESPECIE_COBRANCA = (SELECT MIN(ID_ESPECIE_COBRANCA) FROM KORVA_FIN.ESPECIE_COBRANCA)"
        "    AND T.SEQUENCIAL_TITULO_RECEBER = (SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM "
        "KORVA_FIN.TITULO_RECEBER)");
    // Copies the keys of what the table holds at this moment. It must run while the first row is
    // the only one, or it would add a copy for each.
    c().execute(
        "INSERT INTO KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, "
        "ID_ESPECIE_COBRANCA,"
        " SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO)"
        " SELECT SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER, 'Aceite', 'N', "
        "'S'"
        "   FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO");
    // A divergence of a title that does not exist is not printed.
    c().execute(
        "INSERT INTO KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, "
        "ID_ESPECIE_COBRANCA,"
        " SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) VALUES (10, 1, 999999, "
        "'Orfa', 'a', 'b')");
    // Proves that the orphan row was really stored, so its absence from the pages is the report's
    // doing and not a failed insert.
    ASSERT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO").toInt(), 3);
    TF_Rel_DivergenciaHomologacao rel;
    const report::Document doc = rel.Documento();
    ASSERT_EQ(doc.pageCount(), 1);
    // Letter is 8.5 by 11 inches: 8.5 × 25.4 = 215.9 mm and 11 × 25.4 = 279.4 mm.
    EXPECT_NEAR(doc.page(0).widthMm, 215.9, 0.01);
    EXPECT_NEAR(doc.page(0).heightMm, 279.4, 0.01);
    // Collects the printed values in the order of the page's items, which is what the comparison
    // with the sorted list relies on.
    QStringList campos;
    for (const report::Item& i : doc.page(0).items)
        if (i.name == "CAMPO_ALTERADO") campos << i.text;
    EXPECT_EQ(campos, QStringList({"Aceite", "Carteira"}));
    EXPECT_TRUE(doc.findText("Orfa").empty());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("divergencias.pdf");
    report::renderPdf(doc, pdf);
    const QString texto = samples::pdfText(pdf);
    // No text at all is taken as the tool being absent. The skip comes after the checks on the
    // document itself, so those count either way.
    if (texto.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    for (const char* t : {"Divergências Homologação Boleto", "Campo Alterado", "Valor Antigo", "Valor Novo",
                          "Carteira", "Aceite", "Usuário: FATURISTA", "Página 1", "Conta Corrente:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

}  // namespace modalidade_test
