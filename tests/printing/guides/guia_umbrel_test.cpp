// The Umbrel guide: observation rows at the foot of the item area by the text's length, the cross-out
// rows, the sheets of a long guide, its footer's rules, and a closing fill that always ends.
#include "tests/printing/guides/guia_fixture.h"

using namespace guia_test;

namespace {

class GuiaUmbrel : public Guias {
  protected:
    void SetUp() override {
        Guias::SetUp();
        observacao(701, "");
        observacao(702, "");
    }
    const report::TextPrinter& umbrel(const QList<int>& pedidos = {701}) {
        return imprime("ex_impressao_guia_transito_umbrel", pedidos);
    }
    static QList<int> riscadas(const report::TextPrinter& p, int pagina) { return linhasCom(p, pagina, QString(131, 'x')); }
    static QList<int> intervalo(int de, int ate) {
        QList<int> out;
        for (int i = de; i <= ate; ++i) out << i;
        return out;
    }
};

TEST_F(GuiaUmbrel, ThreeItemsWithoutObservationOnOneSheet) {
    soItensAdicionados();
    itens(3);
    const report::TextPrinter& p = umbrel();
    confereGuia("umbrel_3.txt", p);
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(linhasCom(p, 1, "PRODUTO "), (QList<int>{17, 18, 19}));
    EXPECT_EQ(riscadas(p, 1), intervalo(20, 30));
    EXPECT_EQ(p.TamanhoQteLinhas, 48);
    EXPECT_EQ(p.TamanhoQteLPP, report::Lpp::Oito);
}

TEST_F(GuiaUmbrel, ObservationRowsByTheTextsLength) {
    struct Caso {
        int tamanho;
        QList<int> linhas;
    };
    soItensAdicionados();
    itens(3);
    for (const Caso& c : {Caso{1, {30}}, {131, {30}}, {132, {29, 30}}, {1048, intervalo(23, 30)}}) {
        SCOPED_TRACE(c.tamanho);
        memo(QString(c.tamanho, 'o'));
        const report::TextPrinter& p = umbrel();
        ASSERT_EQ(p.pageCount(), 1);
        EXPECT_EQ(linhasCom(p, 1, "o"), c.linhas);
        EXPECT_EQ(riscadas(p, 1), intervalo(20, c.linhas.first() - 1));
    }
    // Line breaks count in the length and print as blanks.
    memo(QString(65, 'a') + "\n" + QString(65, 'b') + "\n");
    const report::TextPrinter& p = umbrel();
    EXPECT_EQ(linha(p, 1, 30).value(0), QString(65, 'a') + " " + QString(65, 'b'));
}

TEST_F(GuiaUmbrel, FullFirstSheetTakesTheObservationUnderItsLastItem) {
    soItensAdicionados();
    itens(12);
    memo(QString(200, 'o'));  // two rows: 12 items fill the first sheet exactly
    const report::TextPrinter& um = umbrel();
    ASSERT_EQ(um.pageCount(), 1);
    EXPECT_EQ(linhasCom(um, 1, "o"), (QList<int>{29, 30}));
    EXPECT_TRUE(riscadas(um, 1).isEmpty());
    itens(1, 702);
    const report::TextPrinter& dois = umbrel({701, 702});
    confereGuia("umbrel_13_obs.txt", dois);
    ASSERT_EQ(dois.pageCount(), 2);
    EXPECT_EQ(linhasCom(dois, 1, "o"), (QList<int>{29, 30}));
    EXPECT_EQ(linhasCom(dois, 2, "PRODUTO 01"), QList<int>{17});
    EXPECT_EQ(riscadas(dois, 2), intervalo(18, 28));
    EXPECT_EQ(linhasCom(dois, 2, "o"), (QList<int>{29, 30}));
}

TEST_F(GuiaUmbrel, FourteenItemsFillOneSheetAndTheFifteenthOpensTheNext) {
    soItensAdicionados();
    itens(14);
    const report::TextPrinter& p = umbrel();
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_TRUE(riscadas(p, 1).isEmpty());
    itens(1, 702);
    const report::TextPrinter& q = umbrel({701, 702});
    ASSERT_EQ(q.pageCount(), 2);
    EXPECT_EQ(riscadas(q, 2), intervalo(18, 30));
    EXPECT_EQ(linha(q, 1, 33).value(2), "      1.102,500");  // each footer its own sheet's totals
    EXPECT_EQ(linha(q, 2, 33).value(2), "         10,500");
}

TEST_F(GuiaUmbrel, ObservationOfTheLastRowOnlyStillEndsTheGuide) {
    // The first row (order 701) has no observation, the last (702) has one: its rows are counted from it.
    observacao(702, QString(300, 'o'));
    const report::TextPrinter& p = umbrel({701, 702});
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(linhasCom(p, 1, "o"), (QList<int>{28, 29, 30}));
    // More than eight rows of text: eight a sheet, the rest on the next sheet.
    observacao(702, QString(1200, 'o'));
    const report::TextPrinter& longo = umbrel({701, 702});
    ASSERT_EQ(longo.pageCount(), 2);
    EXPECT_EQ(linhasCom(longo, 1, "o"), intervalo(23, 30));
    EXPECT_EQ(linhasCom(longo, 2, "o"), (QList<int>{23, 24}));
    EXPECT_EQ(linha(longo, 2, 24).value(0).size(), 1200 - 9 * 131);
    EXPECT_EQ(linha(longo, 2, 33).value(2), "          0,000");
}

TEST_F(GuiaUmbrel, FooterRules) {
    j->edGrau1->setText("0");
    j->edit_consignatario->setText("   ");
    j->EdtSIF->setText("  ");
    executa("UPDATE KORVA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL");
    j->edVias->setValue(0);
    const report::TextPrinter& p = umbrel();
    EXPECT_EQ(linha(p, 1, 33).size(), 4);  // no temperature for "0"
    EXPECT_EQ(linha(p, 1, 38).value(1), "   ");
    EXPECT_EQ(linha(p, 1, 40).value(0), "SIF - 1234");
    EXPECT_TRUE(linha(p, 1, 46).isEmpty());
    EXPECT_EQ(coluna(p, 1, 49, "03"), 73);
    EXPECT_EQ(lote(90001), "G77");  // the first row's order and product only
    j->edGrau1->setText("");
    j->edVias->setValue(3);
    const report::TextPrinter& q = umbrel();
    EXPECT_EQ(linha(q, 1, 33).value(4), " GRAUS");
    EXPECT_EQ(linha(q, 1, 46), QStringList{"03"});
}

TEST_F(GuiaUmbrel, TheFootersDateIsTheTypedOneElseTheNotesAndNoneWithoutEither) {
    // The fixture's notes were issued on 03/11/2025, not today.
    struct Caso {
        QDate digitada;
        bool notaSemData;
        QStringList data;  // day, month, year after the city
    };
    for (const Caso& c : {Caso{{}, false, {"03", "Novembro", "2025"}}, Caso{{2026, 2, 1}, false, {"01", "Fevereiro", "2026"}},
                          Caso{{2026, 2, 1}, true, {"01", "Fevereiro", "2026"}}, Caso{{}, true, {}}}) {
        SCOPED_TRACE(c.data.join(' ').toStdString());
        if (c.digitada.isValid())
            j->edit_data_emissao->setDate(c.digitada);
        else
            j->edit_data_emissao->setDateValue(0);
        if (c.notaSemData) executa("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 7111");
        executa("UPDATE KORVA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
        const report::TextPrinter& p = umbrel();
        EXPECT_TRUE(prompts->texts().isEmpty()) << qPrintable(prompts->texts().join("|"));
        EXPECT_FALSE(p.isOpen());
        ASSERT_EQ(p.pageCount(), 1);
        EXPECT_EQ(linha(p, 1, 49).mid(1), c.data);
        EXPECT_FALSE(linha(p, 1, 33).isEmpty());  // the footer's first row
        EXPECT_EQ(lote(90001), "G77");
    }
}

}  // namespace
