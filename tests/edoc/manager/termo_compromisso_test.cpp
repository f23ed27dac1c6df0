// The commitment term: the loads of the selected notes handed to the document-model printing.
#include "edoc/manager/termo_compromisso.h"

#include "platform/ui/guard.h"
#include "tests/edoc/records/records_fixture.h"

using korva::test::RecordsTest;

namespace {

class TermoCompromissoTest : public RecordsTest {};

TEST_F(TermoCompromissoTest, CargasDasNotasUmaPorLinhaESemDocumentoAvisa) {
    QList<QPair<int, QString>> impressos;
    const TImprimeDocumentoSemTela imprime = [&](int id, const QList<QPair<QString, QString>>& p) {
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p[0].first, "SEQUENCIAL_ROMANEIO");
        impressos << qMakePair(id, p[0].second);
    };
    // The routine behind both consoles' "Termo Compromisso" (pressed in the consoles' own tests), run on its
    // arguments.
    prompts->answer(ui::mrOk, "É necessário parametrizar o documento referente ao Termo de Compromisso");
    EXPECT_THROW(btnTermoCompromissoClick(1, {7301}, imprime), ui::Abort);
    EXPECT_TRUE(impressos.isEmpty());

    sql("UPDATE KORVA_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 12 WHERE CODIGO_EMPRESA = 1");
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL WHERE ID_NOTA_FISCAL = 7302");
    const QString romaneio =
        valor("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 7301").toString();
    btnTermoCompromissoClick(1, {7301, 7302}, imprime);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].first, 12);
    EXPECT_EQ(impressos[0].second, romaneio);

    // Notes of two loads: two numbers on two lines.
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 9999 WHERE ID_NOTA_FISCAL = 7302");
    btnTermoCompromissoClick(1, {7301, 7302}, imprime);
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_EQ(impressos[1].second, romaneio + "\r\n9999");
}

}  // namespace
