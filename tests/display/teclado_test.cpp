// By keyboard alone, on the real screen: the purchase orders' search is reached by its letter, walked by Tab
// in the order it shows its fields, searches by Enter and closes by Esc; a whole purchase order is typed with
// keys only, from the list to the saved order; Tab walks the detail windows as they show their fields, and
// never stops on a box that takes no typing.
#include <gtest/gtest.h>

#include "tests/display/tela.h"

namespace tela_test {
namespace {

// One step of a walk by keys: the key pressed, the control the keyboard must be in then, and what is typed
// there (nothing when empty).
struct Passo {
    QString tecla;
    QString controle;
    QString texto = {};
};

// Presses the step's key and waits until the keyboard is in the step's control, a control that takes typing
// in the window `janela`; then types the step's text.
::testing::AssertionResult anda(Tela& tela, Host& host, const QString& janela, const Passo& p) {
    tela.tecla(p.tecla);
    Foco f;
    if (!tela.espera([&] {
            f = host.focado();
            return f.controle == p.controle && f.janela == janela;
        }))
        return ::testing::AssertionFailure()
               << p.tecla.toStdString() << " leads to " << f.controle.toStdString() << " ("
               << f.classe.toStdString() << ") in " << f.janela.toStdString() << ", not to "
               << p.controle.toStdString();
    if (f.somenteLeitura)
        return ::testing::AssertionFailure() << p.tecla.toStdString() << " stops on "
                                             << p.controle.toStdString() << ", a box that takes no typing";
    if (!p.texto.isEmpty()) tela.digita(p.texto);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult anda(Tela& tela, Host& host, const QString& janela, const QList<Passo>& passos) {
    for (const Passo& p : passos)
        if (::testing::AssertionResult r = anda(tela, host, janela, p); !r) return r;
    return ::testing::AssertionSuccess();
}

// The walk of `controles` with `tecla` from where the keyboard is.
QList<Passo> comTecla(const QString& tecla, const QStringList& controles) {
    QList<Passo> out;
    for (const QString& c : controles) out << Passo{tecla, c};
    return out;
}

// Waits until a grid's cell editor is gone and the keyboard is back in the grid `grade`.
bool naGrade(Tela& tela, Host& host, const QString& grade) {
    return tela.espera([&] {
        const Foco f = host.focado();
        return f.controle == grade && f.classe == "ui::DBGrid";
    });
}

TEST(Teclado, TheOrderSearchByKeysAlone) {
    Tela tela;
    ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString();
    Demo demo;
    Host host(tela, demo, {"--module", "cattlebill", "--window", "F_OrdemCompra"});
    const QString lista = "Ordens de Compra de Matéria Prima";
    const QString pesquisa = "Pesquisa Ordem de Compra";
    ASSERT_TRUE(host.esperaJanela(lista)) << host.saida().toStdString();
    ASSERT_TRUE(host.esperaControle("B_Pesquisa_Principal", lista));
    tela.tecla("alt+p");
    ASSERT_TRUE(host.esperaJanela(pesquisa)) << host.saida().toStdString();
    ASSERT_TRUE(host.esperaControle("NumEdit6", pesquisa));
    ASSERT_TRUE(host.clica("NumEdit6", pesquisa));
    ASSERT_TRUE(tela.espera([&] { return host.foco() == "NumEdit6"; }));
    // Tab goes down the rows as they are shown.
    for (const char* proximo : {"NumEdit4", "NumEdit5", "NumEdit1"}) {
        tela.tecla("Tab");
        EXPECT_TRUE(tela.espera([&] { return host.foco() == proximo; }))
            << proximo << " / " << host.foco().toStdString();
    }
    // Back up the rows with Shift+Tab to the order number.
    tela.tecla("shift+Tab shift+Tab shift+Tab");
    ASSERT_TRUE(tela.espera([&] { return host.foco() == "NumEdit6"; })) << host.foco().toStdString();
    tela.digita("7");
    tela.tecla("Return");
    // The search ran where the user stands: no message, the dialog still open.
    EXPECT_TRUE(tela.espera([&] { return host.foco() == "NumEdit6"; }))
        << host.foco().toStdString() << " in " << tela.janelaAtiva().toStdString();
    EXPECT_TRUE(tela.janela(pesquisa).has_value());
    tela.tecla("Escape");
    EXPECT_TRUE(host.esperaSemJanela(pesquisa));
    EXPECT_TRUE(tela.janela(lista).has_value());
    ASSERT_TRUE(host.clica("B_Sair", lista));
    ASSERT_TRUE(host.esperaFim());
    EXPECT_EQ(host.codigoSaida(), 0) << host.saida().toStdString();
}

// A purchase order typed with keys alone: "Novo" by its letter, the header by Tab row by row (the switches,
// the receipt link, the pages and both grids after it, and round to the buyer), the term typed where Tab
// leaves the keyboard once the order can be saved, the item in its editor, the payment form typed into its
// grid after "Inclui", and "Grava". The order, its item and its payment form are in the database.
TEST(Teclado, APurchaseOrderFromTheListToTheSavedOrderByKeysAlone) {
    Tela tela;
    ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString();
    Demo demo;
    const int antes =
        demo.valor("SELECT COALESCE(MAX(ID_ORDEM_COMPRA_GADO), 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO").toInt();
    Host host(tela, demo, {"--module", "cattlebill", "--window", "F_OrdemCompra"});
    const QString lista = "Ordens de Compra de Matéria Prima";
    const QString detalhe = "Detalhe das Ordens de Compra de Matéria Prima";
    const QString itens = "Itens da Compra de Gado";
    ASSERT_TRUE(host.esperaJanela(lista)) << host.saida().toStdString();
    ASSERT_TRUE(host.esperaControle("B_Novo", lista));
    tela.tecla("alt+n");
    ASSERT_TRUE(host.esperaJanela(detalhe)) << host.saida().toStdString();
    ASSERT_TRUE(tela.espera([&] { return host.focado().controle == "DBEdit7"; }))
        << host.focado().controle.toStdString();

    // Entering the term saves the order typed so far: with no rancher yet the save asks for one, and the
    // keyboard goes to the rancher, not into the term.
    ASSERT_TRUE(anda(tela, host, detalhe,
                     comTecla("Tab", {"DBEdit1", "DBEdit2", "DBEdit3", "MovrenDBDateTimeEdit1",
                                      "MovrenDBDateTimeEdit2", "DBEdt_Procedencia", "DBEdit4"})));
    tela.tecla("Tab");
    std::optional<Controle> pergunta;
    ASSERT_TRUE(tela.espera([&] {
        pergunta = host.controle("qt_msgbox_label");
        return pergunta.has_value();
    }));
    EXPECT_TRUE(pergunta->texto.contains("É necessário informar o Pecuarista"))
        << pergunta->texto.toStdString();
    tela.tecla("Return");
    ASSERT_TRUE(tela.espera([&] {
        return !host.controle("qt_msgbox_label") && host.focado().controle == "DBEdit2";
    })) << host.focado().controle.toStdString();
    // With the rancher and property typed, the term takes what is typed into it: letters are refused when it
    // is left, with the keyboard kept in it for the digits.
    ASSERT_TRUE(anda(tela, host, detalhe,
                     {{"shift+Tab", "DBEdit1", "3001"},
                      {"Tab", "DBEdit2", "2004"},
                      {"Tab", "DBEdit3", "204"},
                      {"Tab", "MovrenDBDateTimeEdit1"},
                      {"Tab", "MovrenDBDateTimeEdit2"},
                      {"Tab", "DBEdt_Procedencia"},
                      {"Tab", "DBEdit4"},
                      {"Tab", "DBEdit5", "abc"}}));
    tela.tecla("Tab");
    ASSERT_TRUE(host.esperaJanela("Mensagem"));
    const std::optional<Controle> recusa = host.controle("Memo1", "Mensagem");
    EXPECT_TRUE(recusa && recusa->texto.contains("Valor inválido em Prazo Pagamento: abc"))
        << (recusa ? recusa->texto.toStdString() : std::string());
    ASSERT_TRUE(tela.espera([&] { return tela.janelaAtiva() == "Mensagem"; }));
    tela.tecla("Return");
    ASSERT_TRUE(host.esperaSemJanela("Mensagem"));
    ASSERT_TRUE(tela.espera([&] {
        return host.focado().controle == "DBEdit5" && tela.janelaAtiva() == detalhe;
    })) << host.focado().controle.toStdString();
    tela.tecla("ctrl+a BackSpace");
    tela.digita("30");
    ASSERT_TRUE(anda(tela, host, detalhe,
                     comTecla("Tab", {"DBEdit6", "DBCheckBox2", "DBCheckBox4", "cxDBRadioGroupNegociacao",
                                      "MovrenDBRadioGroup1", "cxDBRadioGroup1", "DBEditOrdemRecebimento",
                                      "edtPecuaristaReceb", "edtPropriedadeReceb", "PageControl2",
                                      "DBGridItens", "view_FormaPagamento", "DBEdit7"})));
    ASSERT_TRUE(anda(tela, host, detalhe,
                     comTecla("shift+Tab", {"view_FormaPagamento", "DBGridItens", "PageControl2",
                                            "edtPropriedadeReceb"})));

    // The item, in its editor.
    tela.tecla("alt+a");
    ASSERT_TRUE(host.esperaJanela(itens)) << host.saida().toStdString();
    ASSERT_TRUE(tela.espera([&] { return host.focado().controle == "DBEdit5"; }))
        << host.focado().controle.toStdString();
    tela.digita("NEL");
    ASSERT_TRUE(anda(tela, host, itens,
                     {{"Tab", "DBEdit1", "1"},
                      {"Tab", "DBEdit2", "20"},
                      {"Tab", "DBEdit3", "17"},
                      {"Tab", "DBEditValorUnitario", "320"}}));
    tela.tecla("Tab alt+g");
    ASSERT_TRUE(host.esperaSemJanela(itens));
    ASSERT_TRUE(tela.espera([&] { return tela.janelaAtiva() == detalhe; }));

    // The payment form: "Inclui" by its letter hands the new row to the grid, on its code; Enter takes each
    // cell and goes on to the next one typed.
    tela.tecla("alt+i");
    ASSERT_TRUE(naGrade(tela, host, "view_FormaPagamento")) << host.focado().controle.toStdString();
    for (const char* celula : {"3", "DP", "100"}) {
        tela.digita(celula);
        tela.tecla("Return");
        ASSERT_TRUE(naGrade(tela, host, "view_FormaPagamento")) << celula;
    }
    tela.tecla("alt+g");
    ASSERT_TRUE(host.esperaSemJanela(detalhe)) << host.saida().toStdString();
    EXPECT_TRUE(tela.espera([&] { return tela.janelaAtiva() == lista; }));

    const QString ordem = demo.valor("SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM KORVA_PEC.ORDEM_COMPRA_GADO");
    ASSERT_GT(ordem.toInt(), antes);
    EXPECT_EQ(demo.valor("SELECT SITUACAO || '/' || ID_PROPRIEDADE_RURAL || '/' || DIAS_PRAZO_NEGOCIADO FROM "
                         "KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = " +
                         ordem),
              "PE/204/30");
    EXPECT_EQ(demo.valor("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) || '/' || SUM(VALOR_ARROBA) FROM "
                         "KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = " +
                         ordem),
              "1/20/320");
    EXPECT_EQ(
        demo.valor(
            "SELECT F.CODIGO_FORMA_PAGAMENTO || '/' || E.CODIGO_ESPECIE || '/' || F.PORCENTAGEM FROM "
            "KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F JOIN KORVA_FIN.ESPECIE_TITULO E ON "
            "E.SEQUENCIAL_ESPECIE_TITULO = F.SEQUENCIAL_ESPECIE_TITULO WHERE F.ID_ORDEM_COMPRA_GADO = " +
            ordem),
        "3/DP/100");
    tela.tecla("alt+s");
    ASSERT_TRUE(host.esperaFim());
    EXPECT_EQ(host.codigoSaida(), 0) << host.saida().toStdString();
}

// Tab from a new row's first field walks the stand-alone note's and the receivable's detail as they show
// their fields, row by row, left to right, past the boxes that take no typing and the tab bar's arrows, and
// round to the first field; Shift+Tab walks back. Leaving the receivable's original due date sends the
// keyboard on to the currency, as that field does on a new title: the values between are walked back from
// there.
TEST(Teclado, TabWalksTheDetailWindowsAsTheyShowTheirFields) {
    Tela tela;
    ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString();
    Demo demo;
    const struct {
        const char* janela;
        QStringList args;
        QString lista, detalhe, primeiro;
        QList<Passo> passos;
    } casos[] = {
        {"the stand-alone note",
         {"--module", "cattlebill", "--window", "F_Nota_Avulsa"},
         "Nota Fiscal de Saída Manual",
         "Detalhes da Nota Fiscal de Saída Manual",
         "DBEdit17",
         QList<Passo>{{"", "DBEdit17", "8701"},
                      {"Tab", "DBEdit4"},
                      {"Tab", "DBEdit5"},
                      {"Tab", "DBEditNota"},
                      {"Tab", "DBEditCliente", "200"}} +
             comTecla("Tab", {"DBEditPedido",
                              "DBEditChave",
                              "PageControl1",
                              "DBMemoObservacoes",
                              "DBMemoObservacoesAdicionais",
                              "DBEditIndice",
                              "DBEditDataSaida",
                              "DBEditDataEmissao",
                              "DBEditCondicao",
                              "DBEditEspecieCobranca",
                              "DBEditFrete",
                              "DBEditAliquotaFrete",
                              "DBEditTotalProdutos",
                              "DBEdit24",
                              "DBEditValorIpi",
                              "DBEditValorIcmsSt",
                              "DBEditTotalIbs",
                              "DBEditTotalCbs",
                              "DBEditValorTotal",
                              "DBEdit17"}) +
             comTecla("shift+Tab", {"DBEditValorTotal", "DBEditTotalCbs"})},
        {"the receivable",
         {"--module", "cattlebill", "--window", "F_Titulo_Receber_Novo"},
         "Títulos a Receber",
         "Detalhes do Título a Receber",
         "DBE_Local",
         comTecla("Tab", {"DBE_Empresa",
                          "DBE_Especie",
                          "DBE_NumeroTitulo",
                          "DBE_Cliente",
                          "DBE_Emitente",
                          "DBE_Agente",
                          "DBE_Empenho",
                          "DBE_EspecieCobranca",
                          "DBE_Banco",
                          "DBE_NumeroConta",
                          "DBE_Cedente",
                          "MovrenDBRadioGroup1",
                          "PageControl1",
                          "MovrenDBDateTimeEdit3",
                          "DBE_Moeda",
                          "DBE_Despesas",
                          "DBE_DataFechamentoCambio",
                          "DBE_ValorFechamentoCambio",
                          "DBM_Observacao",
                          "DBE_Local"}) +
             comTecla("shift+Tab", {"DBM_Observacao", "DBE_ValorFechamentoCambio", "DBE_DataFechamentoCambio",
                                    "DBE_Despesas", "DBE_Moeda", "DBE_Desconto", "DBE_MoraDiaria",
                                    "DBE_Multa", "DBE_Valor", "MovrenDBDateTimeEdit3"})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela);
        Host host(tela, demo, c.args);
        ASSERT_TRUE(host.esperaJanela(c.lista)) << host.saida().toStdString();
        ASSERT_TRUE(host.esperaControle("B_Novo", c.lista));
        tela.tecla("alt+n");
        ASSERT_TRUE(host.esperaJanela(c.detalhe)) << host.saida().toStdString();
        ASSERT_TRUE(tela.espera([&] { return host.focado().controle == c.primeiro; }))
            << host.focado().controle.toStdString();
        for (const Passo& p : c.passos) {
            if (p.tecla.isEmpty()) {
                tela.digita(p.texto);
                continue;
            }
            ASSERT_TRUE(anda(tela, host, c.detalhe, p));
        }
        // Left without saving.
        tela.tecla("Escape");
        if (tela.espera([&] { return host.controle("qt_msgbox_label").has_value(); }, 5000))
            ASSERT_TRUE(host.clica("Não"));
        ASSERT_TRUE(host.esperaSemJanela(c.detalhe));
    }
}

}  // namespace
}  // namespace tela_test
