// Every kind of dialog the windows show closes on a real screen by a click on its button, by Enter and by
// Esc: the message box, the question, the input box, the lookup window, the printer dialog and the file
// dialog.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/display/tela.h"

namespace tela_test {
namespace {

class Dialogos : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tela.pronta()) << tela.erro().toStdString(); }

    // Opens the dialog (abre), waits for a new window (titled `titulo`, when given) to have the keyboard,
    // closes it by `como` ("click:<button>" or a key) and waits for it to be gone (and for what `depois`
    // answers once it is gone).
    void fecha(Host& host, const std::function<bool()>& abre, QString titulo, const QString& como,
               const std::function<void()>& depois = {}) {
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
        if (depois) {
            ASSERT_TRUE(tela.esperaSemJanela(titulo));
            depois();
        }
        EXPECT_TRUE(tela.espera([&] { return host.sonda()["windows"].toArray().size() <= antes; }))
            << "still open after " << como.toStdString();
        // The window beneath has the keyboard again before the user goes on (when it is still there).
        if (host.sonda()["windows"].toArray().size() < antes) return;
        EXPECT_TRUE(tela.espera([&] {
            for (const QJsonValue& v : host.sonda()["windows"].toArray())
                if (v["active"].toBool()) return tela.janelaAtiva() == v["title"].toString();
            return false;
        }));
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
    // The dialog's "..." beside the file name opens the file dialog, closed by Cancelar, Enter and Esc.
    ASSERT_TRUE(imprime());
    ASSERT_TRUE(tela.espera([&] { return tela.janelaAtiva() == "Imprimir"; }));
    for (const QString como : {"click:Cancelar", "Return", "Escape"})
        fecha(host, [&] { return host.clica("fileBrowser", "Imprimir"); }, "", como);
    // Enter prints: to the PDF file the dialog proposes, which is then there with the pages in it.
    ASSERT_TRUE(tela.espera([&] { return tela.janelaAtiva() == "Imprimir"; }));
    const std::optional<Controle> arquivo = host.esperaControle("filename", "Imprimir");
    ASSERT_TRUE(arquivo && !arquivo->texto.isEmpty());
    QFile::remove(arquivo->texto);
    tela.tecla("Return");
    EXPECT_TRUE(tela.esperaSemJanela("Imprimir"));
    QFile pdf(arquivo->texto);
    EXPECT_TRUE(tela.espera([&] { return pdf.size() > 0; })) << arquivo->texto.toStdString();
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// The preview's "Salvar" asks the file in the file dialog: closed by Cancelar, by Enter (saving under the
// name it proposes) and by Esc.
TEST_F(Dialogos, TheFileDialogCloses) {
    Host host(tela, demo, {"--module", "cattlebill", "--window", "F_Titulo_Pagar"});
    ASSERT_TRUE(host.esperaJanela("Título a Pagar")) << host.saida().toStdString();
    ASSERT_TRUE(host.clica("B_Print"));
    ASSERT_TRUE(host.esperaJanela("Visualização"));
    for (const QString como : {"click:Cancelar", "Return", "Escape"})
        fecha(host, [&] { return host.clica("B_Salva", "Visualização"); }, "Salvar como", como);
}

// The stand-alone note's "..." beside Cliente opens the client lookup, each time with the keyboard, closed by
// its "Cancela", by Enter (choosing the row) and by Esc; its question on leaving unsaved.
TEST_F(Dialogos, LookupAndQuestionClose) {
    Host host(tela, demo, {"--module", "cattlebill", "--window", "F_Nota_Avulsa"});
    const QString detalhe = "Detalhes da Nota Fiscal de Saída Manual";
    ASSERT_TRUE(host.esperaJanela("Nota Fiscal de Saída Manual")) << host.saida().toStdString();
    ASSERT_TRUE(host.clica("B_Novo"));
    ASSERT_TRUE(host.esperaJanela(detalhe));
    const auto pesquisa = [&] { return host.clica("b_cliente", detalhe); };
    for (const QString como : {"click:Cancela", "Escape"}) fecha(host, pesquisa, "", como);
    // Enter searches and puts the keyboard in the list, Enter there takes its row; the client taken may be
    // one the plant no longer sells to, which is said (and answered by Enter).
    fecha(host, pesquisa, "", "Return Return", [&] {
        if (tela.espera([&] { return host.controle("qt_msgbox_label").has_value(); }, 3000)) tela.tecla("Return");
    });
    EXPECT_FALSE(host.controle("DBEditCliente", detalhe)->texto.isEmpty());

    // Leaving with the row changed asks whether to save: Esc keeps the window, "Não" leaves it.
    const auto sair = [&] { return host.clica("B_Sair", detalhe); };
    fecha(host, sair, detalhe, "Escape");
    fecha(host, sair, detalhe, "click:Não");
    EXPECT_TRUE(tela.esperaSemJanela(detalhe));
}

}  // namespace
}  // namespace tela_test
