// The first steps of the plant's jobs on a real screen: the job's window opened as the user opens it,
// its first button pressed, the next window on the screen with the keyboard, then both closed by Esc or the
// title bar, and the program ending with its last window.
#include <gtest/gtest.h>

#include "tests/display/tela.h"

namespace tela_test {
namespace {

// The job's next window is on the screen with the keyboard; it closes by its title bar (asking, for a new
// row, whether to save: "Não").
void fechaSegunda(Tela& tela, Host& host, const QString& primeira) {
    QString segunda;
    ASSERT_TRUE(tela.espera([&] {
        for (const QJsonValue& v : host.sonda()["windows"].toArray())
            if (v["active"].toBool() && v["title"].toString() != primeira) segunda = v["title"].toString();
        return !segunda.isEmpty() && tela.janelaAtiva() == segunda;
    })) << "no next window: " << tela.janelaAtiva().toStdString();
    tela.clica(tela.botaoFechar(*tela.janela(segunda)));
    if (tela.espera([&] { return host.controle("qt_msgbox_label").has_value(); }, 3000)) ASSERT_TRUE(host.clica("Não"));
    ASSERT_TRUE(tela.esperaSemJanela(segunda));
}

TEST(Trabalhos, JobsFirstStepsOpenTheirWindows) {
    Tela tela;
    ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString();
    Demo demo;
    const struct {
        const char* trabalho;
        QStringList args;
        QStringList botoes;  // pressed in turn; the last one opens the job's next window
    } trabalhos[] = {
        {"the day's cattle settled", {"--module", "cattlebill"}, {"B_Altera"}},
        {"a purchase order", {"--module", "cattlebill", "--window", "F_OrdemCompra"}, {"B_Novo"}},
        {"a stand-alone note", {"--module", "cattlebill", "--window", "F_Nota_Avulsa"}, {"B_Novo"}},
        {"an incoming note corrected", {"--module", "supplyrecv"}, {"b_executa", "B_Altera"}},
        {"a payable", {"--module", "cattlebill", "--window", "F_Titulo_Pagar"}, {"B_Novo"}},
        {"a receivable's slip", {"--module", "cattlebill", "--window", "F_Titulo_Receber_Novo"}, {"B_Novo"}},
        // The load's freight and manifest, and its notes and slips, both start at its invoiced notes.
        {"a load's invoiced notes", {"--module", "cattlebill", "--window", "F_Faturamento"}, {"B_NotasFaturadas"}},
    };
    for (const auto& t : trabalhos) {
        SCOPED_TRACE(t.trabalho);
        Host host(tela, demo, t.args);
        QString primeira;
        ASSERT_TRUE(tela.espera([&] {
            const QJsonArray janelas = host.sonda()["windows"].toArray();
            for (const QJsonValue& v : janelas)
                if (v["active"].toBool()) primeira = v["title"].toString();
            return !primeira.isEmpty() && tela.janelaAtiva() == primeira;
        })) << host.saida().toStdString();
        for (const QString& b : t.botoes) ASSERT_TRUE(host.clica(b, primeira)) << b.toStdString();
        EXPECT_FALSE(tela.foto().isNull());
        if (!t.botoes.isEmpty()) fechaSegunda(tela, host, primeira);
        tela.clica(tela.botaoFechar(*tela.janela(primeira)));
        ASSERT_TRUE(host.esperaFim()) << "still running after the job's windows were closed";
        EXPECT_EQ(host.codigoSaida(), 0) << host.saida().toStdString();
    }
}

}  // namespace
}  // namespace tela_test
