// The Gorvanta and Halmir guides on RDprint2: golden pages per case, items and memo lines sharing the item
// area sheet after sheet, their dates from the company's billing date (bound, with today as the fallback),
// the memo given back however the print ends, and the closing blocks' rules.
#include "tests/printing/guides/guia_fixture.h"

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/settings.h"

using namespace guia_test;

namespace {

constexpr const char* kGorvanta = "ex_impressao_guia_transito_gorvanta";
constexpr const char* kHalmir = "ex_impressao_guia_transito_halmir";

class GuiasMemo : public Guias {
  protected:
    void SetUp() override {
        Guias::SetUp();
        observacao(701, "");
    }
    void so(int n) {
        executa("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO > 70100");
        executa("DELETE FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 70100");
        soItensAdicionados();
        itens(n);
    }
    // The nine memo lines "Linha 1." to "Linha 9.".
    static QString noveLinhas() {
        QStringList l;
        for (int i = 1; i <= 9; ++i) l << QString("Linha %1.").arg(i);
        return l.join('\n');
    }
    static bool temTexto(const report::TextPrinter& p, int pagina, int row, const QString& texto) {
        return linha(p, pagina, row).contains(texto);
    }
};
class GuiasMemoDouradas : public GuiasMemo, public ::testing::WithParamInterface<CasoGuia> {};

TEST_P(GuiasMemoDouradas, MatchTheirGoldenText) { confereCaso(GetParam()); }

const auto kSo = [](int n) {
    return [n](Guias& t) {
        t.soItensAdicionados();
        t.itens(n);
    };
};

const CasoGuia kMemoCasos[] = {
    {"gorvanta_19.txt", kGorvanta, {701}, kSo(19)},
    {"gorvanta_20_memo.txt", kGorvanta, {701},
     [](Guias& t) {
         kSo(20)(t);
         t.memo("Carga lacrada na origem.");
     }},
    {"halmir_10.txt", kHalmir, {701}, kSo(10)},
    {"halmir_3_memo_9.txt", kHalmir, {701},
     [](Guias& t) {
         kSo(3)(t);
         QStringList l;
         for (int i = 1; i <= 9; ++i) l << QString("Linha %1.").arg(i);
         t.memo(l.join('\n'));
     }},
};

INSTANTIATE_TEST_SUITE_P(Guias, GuiasMemoDouradas, ::testing::ValuesIn(kMemoCasos), nomeCaso);

TEST_F(GuiasMemo, GorvantaSetsItsPageAndClosesEverySheetWithItsOwnTotals) {
    so(19);
    const report::TextPrinter& um = imprime(kGorvanta);
    EXPECT_EQ(um.pageCount(), 1);
    EXPECT_EQ(um.TamanhoQteLinhas, 68);
    EXPECT_EQ(um.TamanhoQteLPP, report::Lpp::Oito);
    EXPECT_EQ(um.FonteTamanhoPadrao, report::Cpp::S17cpp);
    EXPECT_FALSE(contem(um, 1, QString(78, '*')));
    so(20);
    const report::TextPrinter& p = imprime(kGorvanta);
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(linhasCom(p, 2, "PRODUTO 20"), QList<int>{19});
    EXPECT_EQ(linha(p, 2, 20), QStringList{QString(78, '*')});
    EXPECT_EQ(coluna(p, 2, 20, "*"), 2);
    EXPECT_TRUE(temTexto(p, 1, 39, quantidade(190, 10)));  // items 1 to 19
    EXPECT_TRUE(temTexto(p, 2, 39, quantidade(20, 10)));
    EXPECT_TRUE(temTexto(p, 2, 39, peso(210)));
}

TEST_F(GuiasMemo, HalmirItemsAndMemoLinesShareTheSheet) {
    struct Caso {
        int itens;
        QString memo;
        int paginas;
        QList<int> asteriscos;  // rows of the asterisk line on sheet 1
        QList<int> obs1, obs2;  // rows of "OBS:" on sheets 1 and 2
        QString totais2;        // the quantity total of sheet 2's footer
    } casos[] = {
        {0, "", 1, {}, {}, {}, ""},
        {3, "", 1, {17}, {}, {}, ""},
        {10, "", 1, {}, {}, {}, ""},
        {10, "Primeira.\nSegunda.", 2, {}, {}, {14}, "     0,00"},
        {3, noveLinhas(), 2, {17}, {18}, {14}, "     0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        SCOPED_TRACE(c.memo.toStdString());
        so(c.itens);
        memo(c.memo);
        const report::TextPrinter& p = imprime(kHalmir);
        ASSERT_EQ(p.pageCount(), c.paginas);
        EXPECT_EQ(linhasCom(p, 1, QString(74, '*')), c.asteriscos);
        EXPECT_EQ(linhasCom(p, 1, "OBS:"), c.obs1);
        EXPECT_EQ(linhasCom(p, 1, "PRODUTO ").size(), c.itens);
        if (c.paginas == 1) continue;
        EXPECT_EQ(linhasCom(p, 2, "OBS:"), c.obs2);
        EXPECT_TRUE(temTexto(p, 2, 24, c.totais2));
        EXPECT_TRUE(temTexto(p, 1, 24, quantidade(c.itens * (c.itens + 1) / 2.0)));
    }
    // The nine-line memo: lines 1 to 6 on rows 18 to 23, line 7 opens the next sheet.
    EXPECT_EQ(linha(imprime(kHalmir), 1, 23).value(0), " Linha 6.");
    EXPECT_EQ(linha(*j->RDprint2, 2, 14), (QStringList{"OBS:", " Linha 7."}));
}

TEST_F(GuiasMemo, EachRowIsPrintedInItsFormsFont) {
    so(1);
    struct Caso {
        const char* layout;
        QList<int> normal, comp20;  // rows in those fonts; every other row in comp17
    } casos[] = {
        {kGorvanta, {20}, {42, 44, 46, 48, 50}},  // the asterisks; the parties, transport and seal
        {kHalmir, {15, 35}, {}},                  // the asterisks; the city and date
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        memo("Uma linha.");
        for (const auto& k : imprime(c.layout).calls()) {
            const report::Styles esperado = c.normal.contains(k.row)   ? report::Styles(report::Style::normal)
                                            : c.comp20.contains(k.row) ? report::Styles(report::Style::comp20)
                                                                       : report::Styles(report::Style::comp17);
            EXPECT_EQ(k.styles, esperado) << k.row << " " << k.col << " " << qPrintable(k.text);
        }
    }
}

TEST_F(GuiasMemo, MemoLinesAreTheMemosWrappedLinesCutOrJustified) {
    so(1);
    // A typed line of 150 characters: the memo wraps it at its width (100), so two lines.
    const QString longa = QString(99, 'a') + " " + QString(50, 'b');
    memo(longa);
    const report::TextPrinter& h = imprime(kHalmir);
    EXPECT_EQ(linha(h, 1, 16), (QStringList{"OBS:", " " + QString(72, 'a')}));
    EXPECT_EQ(linha(h, 1, 17), QStringList{" " + QString(50, 'b')});
    memo("um dois tres");
    const report::TextPrinter& g = imprime(kGorvanta);
    const QString justificada = linha(g, 1, 21).value(1);
    EXPECT_EQ(justificada.size(), 75);
    EXPECT_TRUE(justificada.startsWith(" um ") && justificada.endsWith(" tres"));
    EXPECT_EQ(coluna(g, 1, 21, "OBS:"), 4);
    EXPECT_EQ(coluna(g, 1, 21, " um"), 8);
}

TEST_F(GuiasMemo, TheCertificateObservationJoinsTheMemoAsItStands) {
    so(1);
    struct Caso {
        QString observacao;
        QString gorvanta, halmir;  // the memo's text the observation line is printed from
    } casos[] = {
        // Gorvanta joins the memo untrimmed, Halmir trimmed; the observation keeps its leading blanks.
        {"  ABC", "X     ABC", "X   ABC"},
        // Blanks alone leave the memo as it is.
        {"   ", "  X  ", "  X  "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.observacao.toStdString());
        observacao(701, c.observacao);
        memo("  X  ");
        EXPECT_EQ(linha(imprime(kGorvanta), 1, 21).value(1), " " + JustificaTexto(c.gorvanta, 74));
        memo("  X  ");
        EXPECT_EQ(linha(imprime(kHalmir), 1, 16).value(1), " " + c.halmir);
    }
}

TEST_F(GuiasMemo, DatesComeFromTheCompanysBillingDateElseToday) {
    so(1);
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('10/02/2026', 'DD/MM/YYYY') "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 7111");
    struct Caso {
        const char* situacao;  // the billing-date state
        const char* gorvanta;  // day and month printed
        const char* halmir;
    } casos[] = {
        {"sem data", "16 Março", "10 Fevereiro"},    // the function gives a row without a date
        {"aberta", "20 Janeiro", "10 Fevereiro"},    // Halmir reads the first row's issue date, not the value
        {"falha", "16 Março", "16 Março"},           // the function cannot be read: today, no message
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        if (QString(c.situacao) == "aberta")
            executa("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
                    "VALUES (1, TO_DATE('20/01/2026', 'DD/MM/YYYY'), 'A')");
        if (QString(c.situacao) == "falha") executa("DROP TABLE KORVA_FIS.CONTROLE_DATA_FATURAMENTO");
        const report::TextPrinter& g = imprime(kGorvanta);
        EXPECT_EQ(linha(g, 1, 54).value(1) + " " + linha(g, 1, 54).value(2), c.gorvanta);
        const report::TextPrinter& h = imprime(kHalmir);
        EXPECT_EQ(linha(h, 1, 35).value(1) + " " + linha(h, 1, 35).value(2), c.halmir);
        EXPECT_TRUE(prompts->texts().isEmpty());
    }
    // A typed issue date wins on the Gorvanta form.
    j->edit_data_emissao->setDate(QDate(2026, 7, 5));
    EXPECT_EQ(linha(imprime(kGorvanta), 1, 54).value(3), "2026");
    EXPECT_EQ(linha(*j->RDprint2, 1, 54).value(1), "05");
}

TEST_F(GuiasMemo, TheBillingDateQueryTakesTheCompanyAsABoundNumber) {
    executa("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
            "VALUES (1, TO_DATE('20/01/2026', 'DD/MM/YYYY'), 'A')");
    EXPECT_EQ(dataFaturamentoEmpresa(1), QDate(2026, 1, 20));
    EXPECT_EQ(dataFaturamentoEmpresa(QVariant("1")), QDate(2026, 1, 20));
    // A text that would rewrite the query were it spliced in, or no code at all, is no company: no date and
    // no error, so the layouts fall back to today.
    EXPECT_EQ(dataFaturamentoEmpresa(QVariant("1) Data_Faturamento FROM dual --")), std::nullopt);
    EXPECT_EQ(dataFaturamentoEmpresa(QVariant()), std::nullopt);
    // A company without an open billing date: a row without a date.
    const std::optional<QDate> semData = dataFaturamentoEmpresa(2);
    ASSERT_TRUE(semData.has_value());
    EXPECT_FALSE(semData->isValid());
}

TEST_F(GuiasMemo, MemoHoldsItsEntryTextAfterAPrintAndAfterAFailure) {
    observacao(701, "ABC");
    struct Caso {
        const char* layout;
        QString depois;  // the memo after the print
    } casos[] = {
        {kGorvanta, "X  Y"},          // trimmed
        {kHalmir, "  X  Y\n\n"},      // as typed
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        memo("  X  Y\n\n");
        const report::TextPrinter& p = imprime(c.layout);
        EXPECT_TRUE(contem(p, 1, "ABC"));  // the certificate observation was printed with the memo
        EXPECT_EQ(j->Memo1->text(), c.depois);
        // The closing block meets a column the rows lack: the memo still gets its text back.
        SubstituiNaSQL(*j->Q_RelatorioCertificado, "ROM.NUMERO_LACRE, TO_CHAR", "ROM.NUMERO_LACRE LACRE_FORA, TO_CHAR");
        j->Q_RelatorioCertificado->close();
        j->Q_RelatorioCertificado->open();
        memo("  X  Y\n\n");
        EXPECT_ANY_THROW(executaLayout(c.layout, *j, false));
        EXPECT_EQ(j->Memo1->text(), c.depois);
        SubstituiNaSQL(*j->Q_RelatorioCertificado, "ROM.NUMERO_LACRE LACRE_FORA, TO_CHAR", "ROM.NUMERO_LACRE, TO_CHAR");
    }
}

TEST_F(GuiasMemo, GorvantaBlockRulesAndFlagsClearedAfterThePrint) {
    so(1);
    j->edVias->setValue(0);
    executa("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'SAO JOSE DOS CAMPOS DO SUL' WHERE CODIGO_EMPRESA = 1");
    executa("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 500");
    korva::overrideSetting("guias/sifGorvanta", "9876");
    const report::TextPrinter& p = imprime(kGorvanta);
    korva::overrideSetting("guias/sifGorvanta", {});
    EXPECT_EQ(linha(p, 1, 51), QStringList{"00"});
    EXPECT_EQ(linha(p, 1, 54).value(0), "SAO JOSE DOS CAMPOS ");
    EXPECT_EQ(coluna(p, 1, 46, "S.I.F.: 9876"), 33);
    for (const auto& c : p.calls()) EXPECT_FALSE(c.row == 50 && c.col == 84) << qPrintable(c.text);
    j->edVias->setValue(5);
    // Two orders of different customers: DIVERSOS on every block, both flags cleared at the end.
    itens(20, 702);
    const report::TextPrinter& d = imprime(kGorvanta, {701, 702});
    ASSERT_EQ(d.pageCount(), 2);
    for (int pagina : {1, 2}) {
        EXPECT_EQ(coluna(d, pagina, 44, "DIVERSOS"), 88);
        EXPECT_EQ(coluna(d, pagina, 48, "DIVERSOS"), 84);
        EXPECT_EQ(linha(d, pagina, 51), QStringList{"05"});
    }
    EXPECT_FALSE(j->ImprimeDiversos);
    EXPECT_FALSE(j->ChecouDiversos);
}

TEST_F(GuiasMemo, HalmirFooterTransferSplitAndCuts) {
    so(1);
    executa("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Cidade de Trinta Caracteres XY' WHERE CODIGO_EMPRESA = 1");
    korva::overrideSetting("guias/sifHalmir", "4455");
    const report::TextPrinter& p = imprime(kHalmir);
    // The page the caller sets for this form: 51 lines of 136 columns at 6 lines per inch, 17 cpi.
    EXPECT_EQ(p.TamanhoQteLinhas, 51);
    EXPECT_EQ(p.TamanhoQteColunas, 136);
    EXPECT_EQ(p.TamanhoQteLPP, report::Lpp::Seis);
    EXPECT_EQ(p.FonteTamanhoPadrao, report::Cpp::S17cpp);
    EXPECT_EQ(linha(p, 1, 27).value(0), QString("Cidade de Trinta Caracteres XY - MS").left(21));
    EXPECT_EQ(coluna(p, 1, 28, "HALMIR - S.I.F.: 4455"), 25);
    // A ticked transfer split with an empty mark edit keeps the plant's text; a filled edit wins.
    j->CheckBox2->setChecked(true);
    j->edtMarca->clear();
    j->edtRemetente->setText("OUTRO REMETENTE");
    const report::TextPrinter& d = imprime(kHalmir);
    korva::overrideSetting("guias/sifHalmir", {});
    EXPECT_EQ(coluna(d, 1, 28, "HALMIR - S.I.F.: 4455"), 25);
    EXPECT_EQ(coluna(d, 1, 27, "OUTRO REMETENTE"), 90);
}

}  // namespace
