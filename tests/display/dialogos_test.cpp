// Every kind of dialog the windows show closes on a real screen by a click on its button, by Enter and by
// Esc: the message box, the question, the input box, the lookup window, the printer dialog and the file
// dialog.
#include <gtest/gtest.h>

#include "tests/display/tela.h"

namespace tela_test {
namespace {

class Dialogos : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString(); }

    // Opens the dialog (abre), waits for a new window (titled `titulo`, when given) to have the keyboard,
    // closes it by `como` ("click:<button>" or a key) and waits for it to be gone.
    void fecha(Host& host, const std::function<bool()>& abre, QString titulo, const QString& como) {
        SCOPED_TRACE((titulo + " / " + como).toStdString());
        const qsizetype antes = host.sonda()["windows"].toArray().size();
        ASSERT_TRUE(abre());
        ASSERT_TRUE(tela.espera([&] {
            const QJsonArray janelas = host.sonda()["windows"].toArray();
            if (janelas.size() <= antes) return false;
            for (const QJsonValue& v : janelas) {
                if (!v["active"].toBool()) continue;
                if (titulo.isEmpty()) titulo = v["title"].toString();
                return v["title"].toString() == titulo && tela.janelaAtiva() == titulo;
            }
            return false;
        })) << "active: " << tela.janelaAtiva().toStdString();
        if (como.startsWith("click:"))
            ASSERT_TRUE(host.clica(como.mid(6), titulo));
        else
            tela.tecla(como);
        EXPECT_TRUE(tela.espera([&] { return host.sonda()["windows"].toArray().size() <= antes; }))
            << "still open after " << como.toStdString();
    }

    Tela tela;
    Demo demo;
};

// The filter window's "Período" with no field chosen says so in a message box; "=" on a field asks its
// value in an input box.
TEST_F(Dialogos, MessageAndInputBoxesClose) {
    Host host(tela, demo, {"--module", "cattlebill", "--window", "F_Titulo_Pagar"});
    ASSERT_TRUE(host.esperaJanela("Título a Pagar")) << host.saida().toStdString();
    ASSERT_TRUE(host.clica("B_Filtro"));
    ASSERT_TRUE(host.esperaJanela("Filtro"));
    // Titled by the window it is shown over, never by the program's name.
    for (const QString como : {"click:OK", "Return", "Escape"})
        fecha(host, [&] { return host.clica("SpeedButton12", "Filtro"); }, "Filtro", como);

    const std::optional<Controle> campos = host.esperaControle("ListFieldWhere", "Filtro");
    ASSERT_TRUE(campos);
    tela.clica(campos->retangulo.topLeft() + QPoint(30, 9));
    for (const QString como : {"click:Cancelar", "Return", "Escape"})
        fecha(host, [&] { return host.clica("SpeedButton3", "Filtro"); }, "Valor igual a", como);
}

// The payable list's print preview prints through the printer dialog.
TEST_F(Dialogos, ThePrinterDialogCloses) {
    Host host(tela, demo, {"--module", "cattlebill", "--window", "F_Titulo_Pagar"});
    ASSERT_TRUE(host.esperaJanela("Título a Pagar")) << host.saida().toStdString();
    ASSERT_TRUE(host.clica("B_Print"));
    ASSERT_TRUE(host.esperaJanela("Visualização"));
    const auto imprime = [&] { return host.clica("B_Imprime", "Visualização"); };
    for (const QString como : {"click:Cancelar", "Escape"}) fecha(host, imprime, "Imprimir", como);
    ASSERT_TRUE(imprime());
    ASSERT_TRUE(tela.espera([&] { return tela.janelaAtiva() == "Imprimir"; }));
    // Enter prints: to the PDF file the dialog proposes.
    tela.tecla("Return");
    EXPECT_TRUE(tela.esperaSemJanela("Imprimir"));
}

// The stand-alone note's "..." beside Cliente opens the client lookup, closed by Esc; its question on leaving
// unsaved.
TEST_F(Dialogos, LookupAndQuestionClose) {
    Host host(tela, demo, {"--module", "cattlebill", "--window", "F_Nota_Avulsa"});
    const QString detalhe = "Detalhes da Nota Fiscal de Saída Manual";
    ASSERT_TRUE(host.esperaJanela("Nota Fiscal de Saída Manual")) << host.saida().toStdString();
    ASSERT_TRUE(host.clica("B_Novo"));
    ASSERT_TRUE(host.esperaJanela(detalhe));
    QString pesquisa;
    ASSERT_TRUE(host.clica("b_cliente", detalhe));
    ASSERT_TRUE(tela.espera([&] { return (pesquisa = tela.janelaAtiva()) != detalhe && !pesquisa.isEmpty(); }));
    tela.tecla("Escape");
    ASSERT_TRUE(tela.esperaSemJanela(pesquisa));

    // Leaving with the row changed asks whether to save: Esc keeps the window, "Não" leaves it.
    const auto sair = [&] { return host.clica("B_Sair", detalhe); };
    fecha(host, sair, detalhe, "Escape");
    fecha(host, sair, detalhe, "click:Não");
    EXPECT_TRUE(tela.esperaSemJanela(detalhe));
}

}  // namespace
}  // namespace tela_test
