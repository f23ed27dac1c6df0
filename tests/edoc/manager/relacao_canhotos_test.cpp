// The stub relation of the selected notes: grouped by load, the access key as a Code 128 bar code.
#include "edoc/manager/relacao_canhotos.h"

#include "framework/korva.h"
#include "platform/report/document.h"
#include "tests/edoc/records/records_fixture.h"

using korva::test::RecordsTest;

namespace {

class RelacaoCanhotosTest : public RecordsTest {};

TEST_F(RelacaoCanhotosTest, UmCanhotoPorNotaComAChaveEmCodigoDeBarras) {
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '50260312345678000195550010000005011000073011', "
        "SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7301");
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '50260312345678000195550010000005021000073027', "
        "SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7302");
    TRelacaoCanhotos relacao;
    LimpaClausulaIn(13);
    InsereClausulaIn(13, 7301);
    InsereClausulaIn(13, 7302);
    relacao.Q_Canhotos.open();
    ASSERT_EQ(relacao.Q_Canhotos.recordCount(), 2);
    const report::Document doc = relacao.ppCanhotos.run();
    ASSERT_GE(doc.pageCount(), 1);
    const QStringList textos = doc.page(0).texts();
    EXPECT_TRUE(textos.contains("Relação de Canhotos"));
    EXPECT_TRUE(textos.contains("Romaneio:"));
    EXPECT_TRUE(textos.contains("No. 501"));
    EXPECT_TRUE(textos.contains("No. 502"));
    EXPECT_TRUE(textos.contains("SÉRIE : 1")) << textos.join("|").toStdString();
    EXPECT_EQ(textos.filter("ASSINATURA DO RECEBEDOR").size(), 2);
    QStringList codigos;
    for (const report::Item& item : doc.items(0))
        if (item.kind == report::ItemKind::BarCode) {
            EXPECT_EQ(item.symbology, "Code128");
            codigos << item.text;
        }
    codigos.sort();
    EXPECT_EQ(codigos.join(" ").toStdString(), (QStringList{"50260312345678000195550010000005011000073011",
                                                            "50260312345678000195550010000005021000073027"})
                                                   .join(" ")
                                                   .toStdString());

    // Nothing listed: nothing printed.
    EXPECT_FALSE(relacao.imprimirRelacaoCanhotos({}, true));
}

}  // namespace
