// A refused value on a real screen: the error box has its title bar and closes by its OK button, Enter,
// Space or Esc; the focus is back in the refused field; the window's buttons answer afterwards (a press that
// posts the refused text says why again) and the window still closes.
#include <gtest/gtest.h>

#include "tests/display/tela.h"

namespace tela_test {
namespace {

// The error box is on the screen, framed by the window manager (it has a title bar), saying `texto`.
::testing::AssertionResult caixaDeErro(Tela& tela, Host& host, const QString& texto) {
    if (!host.esperaJanela("Mensagem")) return ::testing::AssertionFailure() << "no error box";
    const std::optional<Controle> memo = host.controle("Memo1", "Mensagem");
    if (!memo || !memo->texto.contains(texto))
        return ::testing::AssertionFailure() << "the box says " << (memo ? memo->texto : QString()).toStdString();
    const QPoint fechar = tela.botaoFechar(*tela.janela("Mensagem"));
    if (fechar.isNull()) return ::testing::AssertionFailure() << "the box has no frame";
    return ::testing::AssertionSuccess();
}

// Closes the box the way named: "ok" (a click on OK), or a key (Return, Escape, space).
::testing::AssertionResult fechaCaixa(Tela& tela, Host& host, const QString& como) {
    if (como == "ok") {
        if (!host.clica("SpeedButton1", "Mensagem")) return ::testing::AssertionFailure() << "no OK";
    } else {
        if (!tela.espera([&] { return tela.janelaAtiva() == "Mensagem"; }))
            return ::testing::AssertionFailure() << "the box does not have the keyboard";
        tela.tecla(como);
    }
    if (!tela.esperaSemJanela("Mensagem")) return ::testing::AssertionFailure() << "the box stays after " << como.toStdString();
    return ::testing::AssertionSuccess();
}

// A question box (Qt's) is on the screen asking `texto`, and has the keyboard.
::testing::AssertionResult pergunta(Tela& tela, Host& host, const QString& texto) {
    std::optional<Controle> rotulo;
    if (!tela.espera([&] {
            rotulo = host.controle("qt_msgbox_label");
            return rotulo && rotulo->texto.contains(texto) && tela.janelaAtiva() == rotulo->janela;
        }))
        return ::testing::AssertionFailure() << "no question " << texto.toStdString();
    return ::testing::AssertionSuccess();
}

TEST(ValoresRecusados, TheStandAloneNoteRefusesLettersInClienteAndItsButtonsStillAnswer) {
    Tela tela;
    ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString();
    Demo demo;
    Host host(tela, demo, {"--module", "cattlebill", "--window", "F_Nota_Avulsa"});
    const QString detalhe = "Detalhes da Nota Fiscal de Saída Manual";
    ASSERT_TRUE(host.esperaJanela("Nota Fiscal de Saída Manual")) << host.saida().toStdString();
    ASSERT_TRUE(host.clica("B_Novo"));
    ASSERT_TRUE(host.esperaJanela(detalhe));
    ASSERT_TRUE(host.preenche("DBEditCliente", "abc", detalhe));
    ASSERT_TRUE(caixaDeErro(tela, host, "Valor inválido em Cliente: abc"));
    ASSERT_TRUE(fechaCaixa(tela, host, "ok"));
    EXPECT_TRUE(tela.espera([&] { return host.foco() == "DBEditCliente"; })) << host.foco().toStdString();

    // Each try to leave the refused text by Tab says why again, the focus kept; the box's own coming and going
    // is no try: once closed, the note's window has the keyboard back, in the refused field.
    for (int vez = 0; vez < 2; ++vez) {
        tela.tecla("Tab");
        ASSERT_TRUE(caixaDeErro(tela, host, "Valor inválido em Cliente: abc")) << "Tab " << vez;
        ASSERT_TRUE(fechaCaixa(tela, host, "Return"));
        EXPECT_TRUE(tela.espera([&] { return tela.janelaAtiva() == detalhe && host.foco() == "DBEditCliente"; }))
            << tela.janelaAtiva().toStdString() << " / " << host.foco().toStdString();
    }

    // "Grava" posts the refused text: it says why again, and the box closes by Enter and by Space.
    for (const QString como : {"Return", "space"}) {
        ASSERT_TRUE(host.clica("B_Grava", detalhe));
        ASSERT_TRUE(caixaDeErro(tela, host, "Valor inválido em Cliente: abc")) << como.toStdString();
        ASSERT_TRUE(fechaCaixa(tela, host, como));
    }
    // Emptied, the client is asked for (the box closes by Enter and the focus stays in the field).
    ASSERT_TRUE(host.preenche("DBEditCliente", "", detalhe));
    ASSERT_TRUE(pergunta(tela, host, QString::fromUtf8("É necessário informar o Cliente")));
    tela.tecla("Return");
    ASSERT_TRUE(tela.espera([&] { return !host.controle("qt_msgbox_label") && tela.janelaAtiva() == detalhe; }));
    EXPECT_TRUE(tela.espera([&] { return host.foco() == "DBEditCliente"; })) << host.foco().toStdString();
    // Esc asks whether to save what was typed (Esc there keeps the window), "Sair" asks it too; "Não" leaves.
    tela.tecla("Escape");
    ASSERT_TRUE(pergunta(tela, host, "Deseja gravar"));
    tela.tecla("Escape");
    ASSERT_TRUE(tela.espera([&] { return !host.controle("qt_msgbox_label"); }));
    ASSERT_TRUE(host.clica("B_Sair", detalhe));
    ASSERT_TRUE(pergunta(tela, host, "Deseja gravar"));
    ASSERT_TRUE(host.clica("Não"));
    EXPECT_TRUE(host.esperaSemJanela(detalhe));
}

TEST(ValoresRecusados, ThePayableDetailRefusesLettersInMultaAndItsButtonsStillAnswer) {
    Tela tela;
    ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString();
    Demo demo;
    Host host(tela, demo, {"--module", "cattlebill", "--window", "F_Titulo_Pagar"});
    const QString detalhe = "Título Pagar Detalhe";
    ASSERT_TRUE(host.esperaJanela("Título a Pagar")) << host.saida().toStdString();
    ASSERT_TRUE(host.clica("B_Novo"));
    ASSERT_TRUE(host.esperaJanela(detalhe));
    ASSERT_TRUE(host.preenche("dbMultaPerc", "abc", detalhe));
    ASSERT_TRUE(caixaDeErro(tela, host, "Valor inválido em Multa %: abc"));
    ASSERT_TRUE(fechaCaixa(tela, host, "Escape"));
    EXPECT_TRUE(tela.espera([&] { return host.foco() == "dbMultaPerc"; })) << host.foco().toStdString();
    ASSERT_TRUE(host.clica("B_Grava", detalhe));
    ASSERT_TRUE(caixaDeErro(tela, host, "Valor inválido em Multa %: abc"));
    ASSERT_TRUE(fechaCaixa(tela, host, "ok"));
    // The value put right, the window closes by Esc, asking first whether to save.
    ASSERT_TRUE(host.preenche("dbMultaPerc", "2", detalhe));
    tela.tecla("Escape");
    ASSERT_TRUE(pergunta(tela, host, "Deseja gravar"));
    ASSERT_TRUE(host.clica("Não"));
    EXPECT_TRUE(host.esperaSemJanela(detalhe));
}

// A third window: an impossible slaughter date on the purchase-order detail, the box closed by each of its
// ways in turn.
TEST(ValoresRecusados, ThePurchaseOrderDetailRefusesAnImpossibleDateAndItsButtonsStillAnswer) {
    Tela tela;
    ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString();
    Demo demo;
    Host host(tela, demo, {"--module", "cattlebill", "--window", "F_OrdemCompra"});
    const QString detalhe = "Detalhe das Ordens de Compra de Matéria Prima";
    ASSERT_TRUE(host.esperaJanela("Ordens de Compra de Matéria Prima")) << host.saida().toStdString();
    ASSERT_TRUE(host.clica("B_Novo"));
    ASSERT_TRUE(host.esperaJanela(detalhe));
    ASSERT_TRUE(host.preenche("MovrenDBDateTimeEdit2", "31022026", detalhe));
    ASSERT_TRUE(caixaDeErro(tela, host, "Valor inválido em Data Abate: 31/02/2026"));
    ASSERT_TRUE(fechaCaixa(tela, host, "Return"));
    EXPECT_TRUE(tela.espera([&] { return host.foco() == "MovrenDBDateTimeEdit2"; })) << host.foco().toStdString();
    // "Grava" and "Sair" post the refused date: each says why again.
    ASSERT_TRUE(host.clica("B_Grava", detalhe));
    ASSERT_TRUE(caixaDeErro(tela, host, "Valor inválido em Data Abate: 31/02/2026"));
    ASSERT_TRUE(fechaCaixa(tela, host, "space"));
    ASSERT_TRUE(host.clica("B_Sair", detalhe));
    ASSERT_TRUE(caixaDeErro(tela, host, "Valor inválido em Data Abate: 31/02/2026"));
    ASSERT_TRUE(fechaCaixa(tela, host, "ok"));

    // The date put right, the window closes by Esc, asking first whether to save.
    ASSERT_TRUE(host.preenche("MovrenDBDateTimeEdit2", "", detalhe));
    tela.tecla("Escape");
    ASSERT_TRUE(pergunta(tela, host, "Deseja gravar"));
    ASSERT_TRUE(host.clica("Não"));
    EXPECT_TRUE(host.esperaSemJanela(detalhe));
}

}  // namespace
}  // namespace tela_test
