// The program ends with its last window: erp-host closed by the main window's "Sair" or by its title bar's
// close button, in each module and for a window opened by --window, ends by itself with status 0.
#include <gtest/gtest.h>

#include "tests/display/tela.h"

namespace tela_test {
namespace {

TEST(FimDoPrograma, TheLastWindowClosedEndsTheProgram) {
    Tela tela;
    ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString();
    Demo demo;
    const struct {
        QStringList args;
        QString titulo;
        bool pelaBarra;  // the title bar's close button, else "Sair"
    } casos[] = {
        {{"--module", "cattlebill"}, "Faturamento de Entrada", true},
        {{"--module", "cattlebill"}, "Faturamento de Entrada", false},
        {{"--module", "supplyrecv"}, "Notas Entrada", true},
        {{"--module", "supplyrecv"}, "Notas Entrada", false},
        {{"--module", "salesnotes"}, "Notas Fiscais", true},
        {{"--module", "salesnotes"}, "Notas Fiscais", false},
        {{"--module", "cattlebill", "--window", "F_Titulo_Pagar"}, "", true},
        {{"--module", "cattlebill", "--window", "F_Titulo_Pagar"}, "", false},
        {{"--module", "salesnotes", "--window", "F_CertificadoInspecao"}, "", true},
        {{"--module", "cattlebill", "--window", "F_OrdemCompra"}, "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString() + (c.pelaBarra ? " (title bar)" : " (Sair)"));
        Host host(tela, demo, c.args);
        // A window opened by its form name is known by its title once shown.
        QString titulo = c.titulo;
        ASSERT_TRUE(tela.espera([&] {
            const QJsonArray janelas = host.sonda()["windows"].toArray();
            if (titulo.isEmpty() && !janelas.isEmpty()) titulo = janelas.first()["title"].toString();
            return !titulo.isEmpty() && tela.janela(titulo).has_value();
        })) << host.saida().toStdString();
        if (c.pelaBarra) {
            tela.clica(tela.botaoFechar(*tela.janela(titulo)));
        } else {
            ASSERT_TRUE(host.clica("B_Sair", titulo));
        }
        ASSERT_TRUE(host.esperaFim()) << "still running after its window was closed";
        EXPECT_EQ(host.codigoSaida(), 0) << host.saida().toStdString();
    }
}

}  // namespace
}  // namespace tela_test
