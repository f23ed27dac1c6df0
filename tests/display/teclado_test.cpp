// By keyboard alone, on the real screen: the purchase orders' search is reached by its letter, walked by Tab
// in the order it shows its fields, searches by Enter and closes by Esc; the order list goes on.
#include <gtest/gtest.h>

#include "tests/display/tela.h"

namespace tela_test {
namespace {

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
        EXPECT_TRUE(tela.espera([&] { return host.foco() == proximo; })) << proximo << " / " << host.foco().toStdString();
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

}  // namespace
}  // namespace tela_test
