// The slaughter list of a lot (layout H) sums its summary lines by halves when the company classifies
// half B of a carcass on its own.
#include "cattle/orders/romaneio_abate.h"
#include "tests/cattle/orders/ordens_fixture.h"

namespace ordens_test {

namespace {

// "typification=heads" of the summary lines of the species "MACHO" rows, in print order.
QStringList resumo(const report::Document& doc) {
    QStringList linhas;
    QString tipificacao;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::Item& i : const_cast<report::Document&>(doc).page(p).items) {
            if (i.name == "dbRTipificacao") tipificacao = i.text;
            if (i.name == "dbRCabecas") linhas << tipificacao + "=" + i.text;
        }
    return linhas;
}

}  // namespace

TEST_F(Ordens, SlaughterListCountsHalfHeadsWhenHalfBIsClassifiedApart) {
    // Lot 2: 20 bulls ("MACHO INTEIRO") and 12 cows ("FÊMEA"); the first bull's half B typed as a cow's.
    struct Caso {
        int usaBanda;
        bool metadeB;
        QStringList esperado;
    } casos[] = {
        {0, true, {"MACHO INTEIRO=20", "FÊMEA=12"}},
        {1, false, {"MACHO INTEIRO=20", "FÊMEA=12"}},
        {1, true, {"FÊMEA=0,5", "MACHO INTEIRO=19,5", "FÊMEA=12"}},
    };
    exec("UPDATE KORVA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO_B = NULL, ID_QUALIDADE_CARCACA_B = NULL WHERE ID_LOTE_ABATE = 2");
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = :U", {{"U", c.usaBanda}});
        exec("UPDATE KORVA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO_B = :T WHERE ID_CARCACA_PESAGEM = 2001",
             {{"T", c.metadeB ? QVariant(2) : QVariant()}});
        const report::Document doc = romaneio::layoutH({2});
        EXPECT_EQ(resumo(doc), c.esperado) << c.usaBanda << c.metadeB;
    }
}

}  // namespace ordens_test
