// The page romaneio of lot 2 of the demo plant: yields and break of the farm, the plant scale and the
// carcasses, and the negotiation with its Funrural and Fundesa.
#include "cattle/weighing/ordem_compra_detalhe_romaneio_abate.h"
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "tests/cattle/weighing/pesagem_fixture.h"

using namespace pesagem_test;

namespace {

class RomaneioAbate : public Pesagem {};

QString textos(const report::Document& doc) {
    QStringList t;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::Item& i : const_cast<report::Document&>(doc).page(p).items) t << i.text;
    return t.join("\n");
}

TEST_F(RomaneioAbate, YieldsBreakAndNegotiationOfTheLot) {
    // The negotiation part lists the lot's prices grouped by unit value.
    exec("UPDATE KORVA_PEC.PARAMETROS SET AGRUPAR_ITENS_VALOR_UNITARIO = 1 WHERE CODIGO_EMPRESA = 1");
    TF_OrdemCompraDetalheRomaneioAbate j;
    j.abreConsultas(2);
    db::Query& r = *j.QRelatorio;
    ASSERT_EQ(r.recordCount(), 32);
    EXPECT_DOUBLE_EQ(r.fieldByName("QUEBRA").asFloat(), 320);
    EXPECT_DOUBLE_EQ(r.fieldByName("MEDIA_QUEBRA").asFloat(), 10);
    EXPECT_DOUBLE_EQ(r.fieldByName("PESO_PROPRIEDADE_LIQUIDO").asFloat(), 16350);
    EXPECT_DOUBLE_EQ(r.fieldByName("MEDIA_PROPRIEDADE").asFloat(), 510.94);
    EXPECT_DOUBLE_EQ(r.fieldByName("PESO_CARCACAS").asFloat(), 8396);
    EXPECT_DOUBLE_EQ(r.fieldByName("MEDIA_ABATE").asFloat(), 262.38);
    EXPECT_EQ(r.fieldByName("SEXO").asString(), "MACHO");
    for (auto [campo, esperado] : std::initializer_list<std::pair<const char*, const char*>>{
             {"PERCENTUAL_QUEBRA", "1.94"}, {"RENDIMENTO_PROPRIEDADE", "51.35"}, {"RENDIMENTO_FRIGORIFICO", "52.41"}}) {
        QString t = r.fieldByName(campo).asString();
        t.replace(',', '.');
        EXPECT_TRUE(t.startsWith(esperado)) << campo << " " << t.toStdString();
        EXPECT_TRUE(t.endsWith(" %"));
    }
    // The summary of the priced groups names the age band of a group settled by age.
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ID_IDADE_GADO = 2 WHERE ID_LOTE_ABATE_PRECO = 21");
    j.abreConsultas(2);
    db::Query& resumo = *j.Q_ResumoAbate;
    QStringList idades;
    for (resumo.first(); !resumo.eof(); resumo.next()) idades << resumo.fieldByName("IDADE").asString();
    EXPECT_TRUE(idades.contains("Quatro dentes")) << idades.join("|").toStdString();
    // Bought per arroba: bulls at 318 on 5 727,5 kg; Fundesa 1,80 per head.
    db::Query& n = *j.Q_Negociacao;
    ASSERT_EQ(n.recordCount(), 2);
    n.first();
    EXPECT_EQ(n.fieldByName("ESPECIE").asString(), "BOI");
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_BRUTO").asFloat(), 121423);
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_FUNDESA").asFloat(), 36);
    const double funrural = n.fieldByName("VALOR_FUNRURAL").asFloat();
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_LIQUIDO").asFloat(), 121423 - funrural - 36);
    EXPECT_EQ(n.fieldByName("DESCRICAO_NEGOCIACAO").asString(), "Negociação Peso de Carcaça (Morto)");
    EXPECT_EQ(n.fieldByName("FUNDESA_CABECA").asString(), "R$ 1.80");

    const QString texto = textos(j.ppReport->run());
    EXPECT_TRUE(texto.contains("Romaneio Abate"));
    EXPECT_TRUE(texto.contains("Ocorrências Abate"));
    EXPECT_TRUE(texto.contains("Negociação Peso de Carcaça (Morto)"));
    EXPECT_TRUE(texto.contains("Valor (@)"));

    // A farm weight not above its discount: no farm yield (it would divide by zero or less).
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET PESO_FAZENDA = 0, DESCONTO_QUILOS = 0 WHERE ID_LOTE_ABATE = 2");
    j.abreConsultas(2);
    EXPECT_EQ(j.QRelatorio->fieldByName("RENDIMENTO_PROPRIEDADE").asString(), "0 %");
    EXPECT_EQ(j.QRelatorio->fieldByName("PERCENTUAL_QUEBRA").asString(), "0 %");
    EXPECT_DOUBLE_EQ(j.QRelatorio->fieldByName("QUEBRA").asFloat(), 0);
    // Without the grouping parameter the negotiation is empty.
    exec("UPDATE KORVA_PEC.PARAMETROS SET AGRUPAR_ITENS_VALOR_UNITARIO = 0");
    j.abreConsultas(2);
    EXPECT_TRUE(j.Q_Negociacao->isEmpty());
}

}  // namespace
