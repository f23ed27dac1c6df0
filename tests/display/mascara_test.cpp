// A masked field entered by a click is typed from the mask's first free position, wherever the mouse fell:
// a date typed after a click in the middle of the box reads as typed.
#include <gtest/gtest.h>

#include "tests/display/tela.h"

namespace tela_test {
namespace {

TEST(Mascara, ADateClickedInTheMiddleIsTypedFromItsStart) {
    Tela tela;
    ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString();
    Demo demo;
    Host host(tela, demo, {"--module", "supplyrecv"});
    ASSERT_TRUE(host.esperaJanela("Notas Entrada")) << host.saida().toStdString();
    // The period's first day, as shown (a whole date), and the last day, emptied first.
    for (const bool vazio : {false, true}) {
        const QString campo = vazio ? "MovrenDateTimeEdit2" : "MovrenDateTimeEdit1";
        std::optional<Controle> c = host.esperaControle(campo);
        ASSERT_TRUE(c);
        if (vazio) {
            tela.clica(c->centro());
            ASSERT_TRUE(tela.espera([&] { return host.foco() == campo; }));
            tela.tecla("ctrl+a BackSpace");
            ASSERT_TRUE(tela.espera([&] { return host.controle(campo)->texto == "//"; })) << host.controle(campo)->texto.toStdString();
            tela.tecla("Tab");
            ASSERT_TRUE(tela.espera([&] { return host.foco() != campo; }));
        }
        tela.clica(c->centro() + QPoint(c->retangulo.width() / 6, 0));
        ASSERT_TRUE(tela.espera([&] { return host.foco() == campo; }));
        tela.digita("01122026");
        EXPECT_TRUE(tela.espera([&] { return host.controle(campo)->texto == "01/12/2026"; }))
            << campo.toStdString() << ": " << host.controle(campo)->texto.toStdString();
        tela.tecla("Tab");
    }
}

}  // namespace
}  // namespace tela_test
