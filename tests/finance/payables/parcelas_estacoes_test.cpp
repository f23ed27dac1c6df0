// A workstation splitting a payable into installments, killed (kill -9) at a chosen statement of the
// split, again and again on one file: every run leaves all the installments with their cost lines or none.
// Outside the default run (disabled tests, run with --gtest_also_run_disabled_tests).
#include <QRandomGenerator>
#include <iostream>

#include "finance/payables/gerar_parcelas_contas_pagar.h"
#include "tests/finance/payables/pagar_fixture.h"
#include "tests/support/estacoes.h"

namespace pagar_test {

namespace {

// Must match the suite and name of the test below exactly, since the parent test starts that test
// as its own process through this string.
constexpr char kEstacao[] = "ParcelasEstacao.DISABLED_Estacao";

// The installments of title 4900 that are not whole: a split that kept some of its three, or an
// installment whose cost lines do not add up to it.
QStringList parcelasPartidas(db::Connection& c) {
    // Counts every title except 4900 as an installment, so the caller must have removed the others
    // first. NVL turns the sum of an installment without cost lines into 0, so it is still listed
    // and then reported.
    const db::ResultSet rs = c.select(
        "SELECT T.NUMERO_TITULO, T.VALOR, (SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR C\n"
        "  WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), (SELECT NVL(SUM(C.VALOR), 0)\n"
        "  FROM KORVA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "  FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR <> 4900 ORDER BY 1");
    QStringList partidas;
    // No rows at all is a valid outcome: the split left nothing behind. One or two rows are not,
    // and two give "2 de 3 parcelas".
    if (!rs.rows.isEmpty() && rs.rows.size() != 3) partidas << QString("%1 de 3 parcelas").arg(rs.rows.size());
    // Each installment needs exactly two cost lines, and the sum is compared without tolerance.
    // For a value of 300, lines of 200 and 100 pass; the 200 alone is reported for both its count
    // and its sum.
    for (const auto& r : rs.rows)
        if (r.value(2).toInt() != 2 || r.value(3).toDouble() != r.value(1).toDouble())
            partidas << QString("%1: %2 linhas de custo somando %3").arg(r.value(0).toString()).arg(r.value(2).toInt()).arg(r.value(3).toDouble());
    return partidas;
}

}  // namespace

// A workstation: title 4900 of the file KORVA_ESTACAO_BANCO opened with the list's "Altera" and split into
// three with "Gerar Parcelas"; then prints "INSTRUCOES <n>".
TEST(ParcelasEstacao, DISABLED_Estacao) {
    const QString banco = qEnvironmentVariable("KORVA_ESTACAO_BANCO");
    ASSERT_FALSE(banco.isEmpty());
    korva::test::SessaoEstacao sessao(banco);
    // Set before the list is built, so opening the title falls within the counted range as well as
    // the split itself.
    korva::test::morreOuConta(sessao.handle());
    auto p = std::make_unique<ui::ScriptedPrompter>();
    ui::ScriptedPrompter* prompts = p.get();
    ui::ScopedPrompter scope(std::move(p));
    QStringList erros;
    ui::setExceptionHandler([&](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
    {
        // The inner block destroys the list before the count is printed and while the error
        // handler can still write to erros.
        TF_Titulo_Pagar lista(nullptr);
        lista.show();
        db::Query& q = *lista.Q_TituloPagar;
        q.close();
        q.paramByName("CHAVE").setValue(4900);
        q.paramByName("EMPRESA").setValue(0);
        q.paramByName("USUARIO").setValue("FATURISTA");
        for (const char* n : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(n).setValue("S");
        q.open();
        ui::ModalDriver driver;
        // Both drivers are registered before the press that opens their window, because a modal
        // window holds the press until it closes.
        driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            ui::ModalDriver gerador;
            gerador.on("F_GerarParcelasContasPagar", [&](ui::Form&) {
                TF_GerarParcelasContasPagar& g = *d.parcelas();
                korva::test::type(g.Edit1, "3");
                // The answers are queued ahead of the click, in the order the questions come up
                // during it.
                prompts->answer(ui::mrYes, "Confirma a criação das parcelas?");
                prompts->answer(ui::mrOk, "Parcelas geradas com sucesso !");
                korva::test::press(g.B_OK);
                return int(ui::mrOk);
            });
            korva::test::press(d.b_parcela);
            if (q.state() != db::DataSetState::Browse) q.cancel();
            return int(ui::mrCancel);
        });
        korva::test::press(lista.B_Altera);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    std::cout << "INSTRUCOES " << korva::test::instrucoesContadas() << std::endl;
    // The handler refers to the local erros, so it must be gone before the test returns.
    ui::setExceptionHandler({});
}

// KORVA_TENTATIVAS trials (60 by default), each on the title alone again.
TEST_F(Pagar, DISABLED_KilledAtAnyStatementOfASplitAWorkstationLeavesAllTheInstallmentsOrNone) {
    const int tentativas = qEnvironmentVariableIsSet("KORVA_TENTATIVAS") ? qEnvironmentVariableIntValue("KORVA_TENTATIVAS") : 60;
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'P1-1/9' WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    // Cost lines go before the titles they point to. Row 4900 itself is not rewritten, so each
    // trial starts from it as the previous run left it.
    auto soOTitulo = [&] {
        exec("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 4900");
        exec("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 4900");
    };
    // With 0 the kill variable is left out and the workstation runs to its end, which the
    // measuring run needs.
    auto ambiente = [&](int morre) {
        QProcessEnvironment e;
        e.insert("KORVA_ESTACAO_BANCO", db_->path());
        if (morre) e.insert("KORVA_ESTACAO_MORRE", QString::number(morre));
        return e;
    };
    soOTitulo();
    korva::test::Estacao medida(kEstacao, ambiente(0));
    const korva::test::FimEstacao m = medida.espera();
    ASSERT_EQ(m.codigo, 0) << m.linhas.join("\n").toStdString() << m.erros.toStdString();
    ASSERT_TRUE(parcelasPartidas(db_->host()).isEmpty());
    // The check above also accepts zero installments, so this count proves that the measuring run
    // really split the title.
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 4900").toInt(), 3);
    const int instrucoes = korva::test::valorImpresso(m, "INSTRUCOES").toInt();
    ASSERT_GT(instrucoes, 0);
    // The fixed seed repeats the same kill points as long as the measured count stays the same.
    QRandomGenerator sorte(20261229);
    int mortas = 0, partidas = 0, inteiras = 0;
    for (int t = 0; t < tentativas; ++t) {
        soOTitulo();
        // bounded(n) yields 0 to n-1; adding 1 gives 1 to n and avoids 0, which would mean no
        // kill. With 200 statements the range is 1 to 200.
        korva::test::Estacao e(kEstacao, ambiente(1 + int(sorte.bounded(instrucoes))));
        const korva::test::FimEstacao fim = e.espera();
        if (fim.morta) ++mortas;
        EXPECT_EQ(scalar("PRAGMA integrity_check").toString(), "ok");
        const QStringList p = parcelasPartidas(db_->host());
        partidas += p.isEmpty() ? 0 : 1;
        // Looks only at the number of rows, so a trial with three installments and wrong cost
        // lines counts here and in partidas.
        if (scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 4900").toInt() == 3) ++inteiras;
        EXPECT_TRUE(p.isEmpty()) << "trial " << t << ":\n" << p.join("\n").toStdString();
    }
    // Keeps the test from passing without real kills. With 60 trials at least 54 must die;
    // multiplying before the integer division matters, as 9 / 10 alone would be 0.
    EXPECT_GE(mortas, tentativas * 9 / 10);
    std::cout << "tentativas " << tentativas << ", mortas " << mortas << ", divisões inteiras " << inteiras
              << ", partidas " << partidas << std::endl;
}

}  // namespace pagar_test
