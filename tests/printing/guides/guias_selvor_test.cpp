// The Selvor guides: the plant's own report rows, the observation at the foot of a sheet and over the last
// sheet's free rows, the "VALDORIA" sender, and the window's report text back after the print.
#include "tests/printing/guides/guia_fixture.h"

#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"

using namespace guia_test;

namespace {

class GuiasSelvor : public Guias {
  protected:
    void SetUp() override {
        Guias::SetUp();
        observacao(701, "");
        observacao(702, "");
    }
};
class GuiasSelvorDouradas : public GuiasSelvor, public ::testing::WithParamInterface<CasoGuia> {};

TEST_P(GuiasSelvorDouradas, MatchTheirGoldenText) { confereCaso(GetParam()); }

const CasoGuia kSelvor[] = {
    {"selvor_15.txt", "ex_impressao_guia_transito_selvor", {701},
     [](Guias& t) {
         t.soItensAdicionados();
         t.itens(15);
     }},
    {"selvor_16_obs.txt", "ex_impressao_guia_transito_selvor", {701},
     [](Guias& t) {
         t.soItensAdicionados();
         t.itens(16);
         t.memo("Carga lacrada na plataforma 3.");
     }},
    {"selvor_duas_ordens.txt", "ex_impressao_guia_transito_selvor", {701, 702}, nullptr},
    // 12 items: the first sheet ends with its block, the observation goes to a second sheet (no asterisks).
    {"selvornorte_12.txt", "ex_impressao_guia_transito_selvornorte", {701},
     [](Guias& t) {
         t.soItensAdicionados();
         t.itens(12);
         t.memo("Carga lacrada na plataforma 3.");
     }},
    {"selvornorte_duas_ordens.txt", "ex_impressao_guia_transito_selvornorte", {701, 702}, nullptr},
    // Two notes: the first note's guide closes with its note block, the second's with the data block.
    {"dravik_duas_notas.txt", "ex_impressao_guia_transito_dravikdravik", {701, 702},
     [](Guias& t) { t.memo("Carga lacrada na plataforma 3."); }},
};

INSTANTIATE_TEST_SUITE_P(Guias, GuiasSelvorDouradas, ::testing::ValuesIn(kSelvor), nomeCaso);

TEST_F(GuiasSelvor, SixteenthItemOpensTheNextSheetWithItsOwnSubtotals) {
    soItensAdicionados();
    itens(16);
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_selvor");
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(linhasCom(p, 1, "PRODUTO ").size(), 15);
    EXPECT_EQ(linha(p, 1, 27).value(3), "   120,00");  // items 1 to 15
    EXPECT_EQ(linhasCom(p, 2, "PRODUTO 16"), QList<int>{12});
    EXPECT_EQ(linhasCom(p, 2, QString(74, '*')), QList<int>{13});  // no observation: one asterisk row
    EXPECT_EQ(linha(p, 2, 27).value(3), "    16,00");
}

TEST_F(GuiasSelvor, ObservationAtTheFootOfTheSheetAndOverTheLastSheetsFreeRows) {
    soItensAdicionados();
    itens(13);
    memo("Carga lacrada.");  // 126 asterisks, "Obs:" and the text: two chunks
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_selvor");
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(linha(p, 1, 25), QStringList{QString(126, '*')});
    EXPECT_EQ(linha(p, 1, 26), QStringList{"Obs:Carga lacrada." + QString(108, 'X')});
    // A one-character observation reserves two rows but prints nothing after the items.
    memo("a");
    const report::TextPrinter& um = imprime("ex_impressao_guia_transito_selvor");
    EXPECT_EQ(linha(um, 1, 25).value(0), QString(126, '*'));
    EXPECT_EQ(linha(um, 1, 26).value(0), "Obs:a" + QString(121, 'X'));
    // An empty report: only the data block, subtotals 0, the observation and "X" rows over rows 12 to 26.
    executa("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
    memo("Carga lacrada.");
    const report::TextPrinter& vazio = imprime("ex_impressao_guia_transito_selvor");
    EXPECT_EQ(vazio.pageCount(), 1);
    EXPECT_EQ(linha(vazio, 1, 14), QStringList{QString(126, 'X')});
    EXPECT_EQ(linha(vazio, 1, 26), QStringList{QString(126, 'X')});
    EXPECT_TRUE(linha(vazio, 1, 27).contains("          0,000"));
    EXPECT_TRUE(linha(vazio, 1, 27).contains("     0,00"));
}

TEST_F(GuiasSelvor, ValdoriaSenderIsTheFixedCompanyAndTheShipperTheFirm) {
    executa("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'VALDORIA'");
    const int empresa = valor("SELECT MIN(CODIGO_EMPRESA) FROM KORVA_FIS.EMPRESA").toInt();
    executa(QString("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'VALDORIA ALIMENTOS S.A.' WHERE CODIGO_EMPRESA = %1")
                .arg(empresa));
    executa(QString("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = (SELECT MAX(CODIGO_EMPRESA) FROM KORVA_FIS.EMPRESA)"));
    korva::overrideSetting("guias/empresaValdoria", empresa);
    j->edit_remetente->setText("OUTRO REMETENTE");
    j->edit_embarcador->setText("OUTRO EMBARCADOR");
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_selvor");
    korva::overrideSetting("guias/empresaValdoria", {});
    if (valor("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA").toInt() < 2) GTEST_SKIP() << "one company in the demo";
    EXPECT_EQ(linha(p, 1, 29).value(1), "VALDORIA ALIMENTOS S.A.");
    EXPECT_EQ(linha(p, 1, 32).value(1), "FRIGORIFICO SELVOR LTDA");
}

TEST_F(GuiasSelvor, MeansOfTransportIsTheFleetsVehicleDescriptionCutTo100AndThePlate) {
    executa("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_VEICULO = 97711 WHERE SEQUENCIAL_ROMANEIO = 500");
    struct Caso {
        QString descricao, impresso;
    };
    for (const Caso& c : {Caso{"SCANIA R450", "SCANIA R450 PLACA: ABC-1234"},
                          {QString(120, 'D'), QString(100, 'D') + " PLACA: ABC-1234"},
                          {{}, " PLACA: ABC-1234"}}) {  // a vehicle without a description row
        SCOPED_TRACE(c.impresso.toStdString());
        executa("DELETE FROM KORVA_FRO.DESCRICAO_EQUIPAMENTO WHERE ID_DESCRICAO_EQUIPAMENTO = 7701");
        if (!c.descricao.isEmpty())
            executa("INSERT INTO KORVA_FRO.DESCRICAO_EQUIPAMENTO (ID_DESCRICAO_EQUIPAMENTO, DESCRICAO) VALUES (7701, :D)",
                    {{"D", c.descricao}});
        executa("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_DESCRICAO_EQUIPAMENTO = 7701 WHERE ID_EQUIPAMENTO = 97711");
        EXPECT_EQ(linha(imprime("ex_impressao_guia_transito_selvor"), 1, 34).value(0), c.impresso);
    }
}

TEST_F(GuiasSelvor, TheNextPrintReadsTheWindowsOwnReportRows) {
    const QString sql = j->Q_RelatorioCertificado->sql().text();
    imprime("ex_impressao_guia_transito_selvor");
    EXPECT_EQ(j->Q_RelatorioCertificado->sql().text(), sql);
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_umbrel");
    EXPECT_EQ(linha(p, 1, 42).value(0), "ROD: ABC-1234");  // a column the Selvor rows do not have
}

TEST_F(GuiasSelvor, SelvorNorteJustifiesAPaddedCopyAndLeavesTheMemoAsTyped) {
    const QString typed = "Carga lacrada.\nManter refrigerado.";
    memo(typed);
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_selvornorte");
    EXPECT_EQ(j->Memo1->text(), typed);
    // The memo's two lines, then " X" filler lines, eight in all, each one blank and 74 justified characters.
    QStringList linhasObs;
    for (const auto& c : p.calls())
        if (c.col == 9 && c.text.size() == 75 && c.text.startsWith(' ')) linhasObs << c.text;
    ASSERT_EQ(linhasObs.size(), 8);
    EXPECT_TRUE(linhasObs[0].startsWith(" Carga"));
    EXPECT_TRUE(linhasObs[1].startsWith(" Manter refrigerado."));
    EXPECT_TRUE(linhasObs[7].trimmed().startsWith("X X"));
    EXPECT_EQ(coluna(p, 1, 13, "OBS:"), 9);
    // An empty memo still prints "OBS:" and filler lines.
    memo("");
    const report::TextPrinter& vazio = imprime("ex_impressao_guia_transito_selvornorte");
    EXPECT_TRUE(contem(vazio, 1, "OBS:"));
    EXPECT_TRUE(contem(vazio, 1, "X X X"));
}

TEST_F(GuiasSelvor, DravikPrintsEveryTickedOrderOnceWithTheMemoAsTyped) {
    const QString typed = "Carga lacrada.\nManter refrigerado.";
    memo(typed);
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_dravikdravik", {701, 702});
    EXPECT_EQ(j->Memo1->text(), typed);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 2);
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_TRUE(contem(p, 1, "CONTRAFILE BOVINO RESFRIADO"));
    EXPECT_EQ(linha(p, 1, 24).value(0), "611");  // note block of the first note
    EXPECT_TRUE(contem(p, 2, "SEBO BOVINO NAO COMESTIVEL"));
    EXPECT_EQ(coluna(p, 2, 14, "OBS:"), 5);
    EXPECT_TRUE(linha(p, 2, 14).join("|").contains("Carga lacrada."));
    EXPECT_EQ(linha(p, 2, 27).value(0), "612");
}

TEST_F(GuiasSelvor, DravikObservationRowsAreCutFromTheMemosOwnText) {
    // A typed line break and words the memo wraps at its width: neither moves the text of the rows.
    QString texto = "Carga lacrada.\n";
    for (int i = 0; i < 40; ++i) texto += QString("palavra%1 ").arg(i, 2, 10, QChar('0'));
    memo(texto);
    ASSERT_GT(j->Memo1->lines().size(), 4);
    const QString completo = texto.trimmed() + ReplicaTexto(" X", 2016);
    QStringList esperado;
    for (int i = 0; i < 5; ++i) esperado << completo.mid(126 * i, 126).trimmed().replace('\n', ' ');
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_dravikdravik", {701});
    ASSERT_EQ(p.pageCount(), 1);
    QStringList impressas;
    QList<int> linhas;
    for (const auto& c : p.calls())
        if (c.col == 9) {
            impressas << c.text;
            linhas << c.row;
        }
    EXPECT_EQ(impressas, esperado);
    EXPECT_EQ(linhas, (QList<int>{14, 15, 16, 17, 18}));  // under the item and its asterisk row
    EXPECT_EQ(linhasCom(p, 1, "OBS:"), QList<int>{14});
}

}  // namespace
