// The optical reader over a pseudo-terminal: the workstation's settings, codes landing in the page's edit,
// the messages of a code without a bank and of a port that does not open.
#include <QCoreApplication>
#include <QElapsedTimer>

#include "framework/korva.h"
#include "platform/serial/serial_port.h"
#include "tests/fakes/fake_leitor_codbar.h"
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

namespace {

// Lets the event loop deliver what the reader wrote, until `pronto` or a generous limit.
void espera(const std::function<bool()>& pronto) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

class Leitor : public ModalidadeTest {
  protected:
    void parametros(const QString& porta, int velocidade, double parada, const char* paridade,
                    const char* fluxo) {
        c().execute("DELETE FROM KORVA_PCP.PARAMETRO_BALANCA");
        c().execute(
            "INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
            "BITS_SEGUNDOS_LEITOR,"
            " BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR)"
            " VALUES (:E, :S, :P, :V, 8, :B, :PAR, :F)",
            {{"E", EmpresaAtual().toInt()},
             {"S", NomeEstacao().toUpper()},
             {"P", porta},
             {"V", velocidade},
             {"B", parada},
             {"PAR", QString::fromUtf8(paridade)},
             {"F", fluxo}});
    }
    korva::test::FakeLeitorCodBar leitor;
};

TEST_F(Leitor, ConfiguracoesDaEstacao) {
    using serial::BitsParada;
    using serial::ControleFluxo;
    using serial::Paridade;
    const struct {
        int velocidade;
        double parada;
        const char *paridade, *fluxo;
        int velocidadeEfetiva;
        BitsParada bits;
        Paridade par;
        ControleFluxo controle;
    } casos[] = {
        {19200, 1, "Nenhum", "Nenhum", 19200, BitsParada::Um, Paridade::Nenhuma, ControleFluxo::Nenhum},
        // An unknown rate keeps 9600; two stop bits; software flow.
        {115200, 2, "Par", "Software", 9600, BitsParada::Dois, Paridade::Par, ControleFluxo::Software},
        // Any other flow text keeps the design setting (hardware).
        {4800, 1.5, "Ímpar", "Outro", 4800, BitsParada::UmEMeio, Paridade::Impar, ControleFluxo::Hardware},
        {2400, 1, "Marca", "Hardware", 2400, BitsParada::Um, Paridade::Marca, ControleFluxo::Hardware},
        {9600, 1, "Qualquer", "Nenhum", 9600, BitsParada::Um, Paridade::Espaco,
         ControleFluxo::Nenhum},  // other text: space
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.velocidade);
        w().ComPortLeitor->configuracao = serial::Configuracao{};
        parametros(leitor.porta(), k.velocidade, k.parada, k.paridade, k.fluxo);
        w().ConfiguraLeitorCodBar();
        ASSERT_TRUE(w().ComPortLeitor->connected());
        const serial::Configuracao& cfg = w().ComPortLeitor->configuracao;
        EXPECT_EQ(cfg.velocidade, k.velocidadeEfetiva);
        EXPECT_EQ(cfg.bitsParada, k.bits);
        EXPECT_EQ(cfg.paridade, k.par);
        EXPECT_EQ(cfg.fluxo, k.controle);
        // What the line itself took (a pseudo-terminal keeps the rate, the stop bits and the software flow).
        const auto e = w().ComPortLeitor->efetiva();
        EXPECT_EQ(e.velocidade, k.velocidadeEfetiva);
        EXPECT_EQ(e.doisBitsParada, k.bits != BitsParada::Um);
        EXPECT_EQ(e.xonxoff, k.controle == ControleFluxo::Software);
        EXPECT_EQ(ctl<ui::Label>("lblCodBarraItau")->text(), "Leitor CodBar ativado");
    }
}

TEST_F(Leitor, CodigosLidosNaEntradaDaPagina) {
    parametros(leitor.porta(), 9600, 1, "Nenhum", "Nenhum");
    naJanela(8102, [&] {
        EXPECT_TRUE(w().ComPortLeitor->connected());
        // No bank yet: the code is refused.
        prompter->answer(ui::mrOk, "Informe o Banco da Modalidade para Ler o Codbar!");
        leitor.le("12345");
        espera([&] { return prompter->pendingAnswers() == 0; });
        korva::test::type(w().DBEdit2, "33");
        auto* forma = ctl<ui::ComboBox>("dbFormaLancamentoSantander");
        korva::test::choose(forma, QString::fromUtf8("Liquidação de Títulos outros Bancos"));
        EXPECT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), "31");
        const QString codigo44(44, '3'), linha47(47, '4'), conta44(44, '8');
        leitor.le("  " + codigo44 + "  ");
        espera([&] { return !ctl<ui::Edit>("edtCodBarSantander")->text().isEmpty(); });
        EXPECT_EQ(ctl<ui::Edit>("edtCodBarSantander")->text(), codigo44);
        leitor.le(linha47);
        espera([&] { return ctl<ui::Edit>("edtCodBarSantander")->text() == linha47; });
        EXPECT_EQ(ctl<ui::Edit>("edtCodBarSantander")->text(), linha47);
        // A bill: its own edit.
        korva::test::choose(forma, QString::fromUtf8("Pagamento de Contas e Tributos com Código de Barras"));
        leitor.le(conta44);
        espera([&] { return !ctl<ui::Edit>("edtCodBarraSantanderCtaTriComCodigoBarra")->text().isEmpty(); });
        EXPECT_EQ(ctl<ui::Edit>("edtCodBarraSantanderCtaTriComCodigoBarra")->text(), conta44);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(Leitor, PortaQueNaoAbreAvisaEAJanelaAbre) {
    parametros("/dev/nao-existe-leitor", 9600, 1, "Nenhum", "Nenhum");
    // Opening the window on a new row: the message while it is shown, and the window goes on.
    prompter->answer(ui::mrOk, "Problemas ao abrir conexão com o leitor de CodBar!");
    naJanela(8102, [&] {
        EXPECT_EQ(prompter->pendingAnswers(), 0);
        EXPECT_FALSE(w().ComPortLeitor->connected());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Set-up cancelled: the port reopens with the settings it had.
    parametros(leitor.porta(), 9600, 1, "Nenhum", "Nenhum");
    naJanela(8102, [&] {
        ASSERT_TRUE(w().ComPortLeitor->connected());
        prompter->answerInput({}, ui::mrCancel);
        korva::test::press(w().B_Leitor);
        EXPECT_TRUE(w().ComPortLeitor->connected());
        EXPECT_EQ(w().ComPortLeitor->configuracao.porta, leitor.porta());
    });
    // Without a row for the workstation the reader stays off, silently.
    c().execute("DELETE FROM KORVA_PCP.PARAMETRO_BALANCA");
    naJanela(8102, [&] { EXPECT_FALSE(w().ComPortLeitor->connected()); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace modalidade_test
