// The Tamaru plants' guides: sheets of 10 (Tamaru) and 14 (Tamaru_Para) rows for items and observation lines,
// each closing block with its own sheet's totals, and the memo given back however the print ends.
#include "tests/printing/guides/guia_fixture.h"

#include "framework/korva.h"

using namespace guia_test;

namespace {

// Empties order 701's observation after the base set-up, so the tests begin without one and set
// their own where they need it.
class GuiasTamaru : public Guias {
  protected:
    void SetUp() override {
        Guias::SetUp();
        observacao(701, "");
    }
};
class GuiasTamaruDouradas : public GuiasTamaru, public ::testing::WithParamInterface<CasoGuia> {};

TEST_P(GuiasTamaruDouradas, MatchTheirGoldenText) { confereCaso(GetParam()); }

// Returns a preparation step that holds its own copy of n, because the table below keeps it until
// the case runs; kSo(10)(t) makes the step and runs it at once.
const auto kSo = [](int n) {
    return [n](Guias& t) {
        t.soItensAdicionados();
        t.itens(n);
    };
};

// The counts sit around the sheet's limit: 9 items leave a row free, 10 fill the sheet and 11 need
// a second one, while 15 is one more than the 14 rows of Tamaru_Para.
const CasoGuia kTamaru[] = {
    {"tamaru_9.txt", "ex_impressao_guia_transito_tamaru", {701}, kSo(9)},
    {"tamaru_10.txt", "ex_impressao_guia_transito_tamaru", {701}, kSo(10)},
    {"tamaru_11.txt", "ex_impressao_guia_transito_tamaru", {701}, kSo(11)},
    {"tamaru_10_memo.txt", "ex_impressao_guia_transito_tamaru", {701},
     [](Guias& t) {
         kSo(10)(t);
         t.memo("Primeira linha.\nSegunda linha.");
     }},
    {"tamaru_para_15.txt", "ex_impressao_guia_transito_tamaru_para", {701}, kSo(15)},
};

INSTANTIATE_TEST_SUITE_P(Guias, GuiasTamaruDouradas, ::testing::ValuesIn(kTamaru), nomeCaso);

TEST_F(GuiasTamaru, SheetsAndTheirOwnTotals) {
    soItensAdicionados();
    itens(11);
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_tamaru");
    ASSERT_EQ(p.pageCount(), 2);
    // Row 15 is the first item row, so the ten rows end at 24 and the totals stand in row 25.
    EXPECT_EQ(linhasCom(p, 2, "PRODUTO 11"), QList<int>{15});
    EXPECT_EQ(linha(p, 2, 16), QStringList{QString(74, '*')});
    // Item 11 counts for 11,00, so this is the second sheet's own total; a running total of items
    // 1 to 11 would be 66,00.
    EXPECT_TRUE(linha(p, 2, 25).contains("    11,00"));
    soItensAdicionados();
    // Without item 11 the other ten exactly fill sheet 1, and the memo's two lines alone open
    // sheet 2.
    executa("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 70111");
    memo("Primeira linha.\nSegunda linha.");
    const report::TextPrinter& m = imprime("ex_impressao_guia_transito_tamaru");
    ASSERT_EQ(m.pageCount(), 2);
    EXPECT_EQ(linhasCom(m, 2, "OBS:"), QList<int>{15});
    EXPECT_TRUE(linha(m, 2, 16).value(0).startsWith(" Segunda"));
    // No item is on this sheet. The blanks before the figure matter, since a bare "0,00" would
    // also match "10,00".
    EXPECT_TRUE(linha(m, 2, 25).contains("     0,00"));
}

TEST_F(GuiasTamaru, MemoIsGivenBackAfterAPrintAndAfterAFailure) {
    observacao(701, "ABC");
    for (const char* nome : {"ex_impressao_guia_transito_tamaru", "ex_impressao_guia_transito_tamaru_para"}) {
        SCOPED_TRACE(nome);
        memo("X");
        const report::TextPrinter& p = imprime(nome);
        bool justificada = false;  // " " and "X ABC" justified to 72
        for (const auto& c : p.calls())
            justificada |= c.text.size() == 73 && c.text.trimmed().startsWith("X ") && c.text.endsWith("ABC");
        EXPECT_TRUE(justificada);
        EXPECT_EQ(j->Memo1->text(), "X");
    }
    // The closing block meets a column the rows lack: the memo still gets its text back.
    SubstituiNaSQL(*j->Q_RelatorioCertificado, "EMP.SIF SIF_EMPRESA", "EMP.SIF SIF_EMPRESA_FORA");
    memo("X");
    // The throw has to be checked too: had the print succeeded, the memo check after it would only
    // repeat the one in the loop.
    EXPECT_ANY_THROW(executaLayout("ex_impressao_guia_transito_tamaru", *j, false));
    EXPECT_EQ(j->Memo1->text(), "X");
}

}  // namespace
