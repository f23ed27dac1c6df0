// A discount change on an incoming note is one save: the header's discount, its spread over the items and
// their tax lines are stored together or not at all. A spread that fails leaves the stored note as it was;
// and, outside the default run (a disabled test, run with --gtest_also_run_disabled_tests), kill -9 at a
// chosen statement of such saves never leaves a header whose discount its items do not share.
#include <QRandomGenerator>
#include <iostream>

#include "tests/notes/incoming/notas_entrada_fixture.h"
#include "tests/support/estacoes.h"
#include "tests/support/user_hands.h"

namespace notas_entrada_test {

namespace {

constexpr char kEstacao[] = "DescontoEstacao.DISABLED_Estacao";
constexpr int kNota = 67301;

// The header's discount and the sum of its spread over the items, when they differ.
QString descontoPartido(db::Connection& c) {
    const db::ResultSet rs = c.select(
        "SELECT N.DESCONTOS, (SELECT NVL(SUM(I.DESCONTOS_NOTA), 0) FROM KORVA_MAT.ITEM_ENTRADA I\n"
        "                      WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
        "  FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N",
        {{"N", kNota}});
    const double cabecalho = rs.rows.value(0).value(0).toDouble(), itens = rs.rows.value(0).value(1).toDouble();
    return qAbs(cabecalho - itens) < 0.005 ? QString() : QString("desconto %1, itens %2").arg(cabecalho).arg(itens);
}

// Types `desconto` into the open note's discount and leaves the field, as a user does.
void digitaDesconto(TF_NotasEntradaDetalhe& d, double desconto) {
    korva::test::type(d.DBEditDescontos, QString::number(desconto, 'f', 2).replace('.', ','));
}

}  // namespace

TEST_F(NotasEntrada, ASpreadThatFailsLeavesTheStoredNoteWithItsOldDiscount) {
    // The first spread sets the items' shares of the discount the note already has.
    TF_NotasEntrada& j = abre();
    noEditor(j, kNota, [&](TF_NotasEntradaDetalhe& d) { digitaDesconto(d, 40); });
    ASSERT_TRUE(descontoPartido(db_->host()).isEmpty()) << descontoPartido(db_->host()).toStdString();
    ASSERT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    db_->host().executeNative("CREATE TRIGGER falha_rateio BEFORE UPDATE OF DESCONTOS_NOTA ON \"KORVA_MAT.ITEM_ENTRADA\"\n"
                              " BEGIN SELECT RAISE(ABORT, 'rateio recusado'); END");
    korva::test::press(j.b_executa);
    // Leaving after the failed save, the user is asked whether to save the changed note; No.
    prompts->answer(ui::mrNo, "Dados alterados");
    noEditor(j, kNota, [&](TF_NotasEntradaDetalhe& d) { digitaDesconto(d, 57); });
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("rateio recusado")) << erros[0].toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT DESCONTOS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", kNota}})
                         .toDouble(),
                     40.0);
    EXPECT_TRUE(descontoPartido(db_->host()).isEmpty()) << descontoPartido(db_->host()).toStdString();
}

// A workstation: KORVA_ESTACAO_NOTAS discount changes on the note, on the file KORVA_ESTACAO_BANCO, then
// "INSTRUCOES <n>" (the statements they took).
TEST(DescontoEstacao, DISABLED_Estacao) {
    const QString banco = qEnvironmentVariable("KORVA_ESTACAO_BANCO");
    ASSERT_FALSE(banco.isEmpty());
    korva::test::SessaoEstacao sessao(banco);
    ui::ScopedPrompter prompter(std::make_unique<ui::ScriptedPrompter>());
    ui::setExceptionHandler([](QObject*, const std::exception& e) { std::cout << "ERRO " << e.what() << std::endl; });
    TF_NotasEntrada janela;
    janela.show();
    korva::test::press(janela.b_executa);
    if (const int k = qEnvironmentVariableIntValue("KORVA_ESTACAO_MORRE"))
        korva::test::morreNaInstrucao(sessao.handle(), k);
    else
        korva::test::contaInstrucoes(sessao.handle());
    ui::ModalDriver driver;
    double desconto = 0;
    driver.on("F_NotasEntradaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_NotasEntradaDetalhe&>(f);
        digitaDesconto(d, desconto);
        if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
        return int(ui::mrCancel);
    });
    for (int i = 0, n = qEnvironmentVariableIntValue("KORVA_ESTACAO_NOTAS"); i < n; ++i) {
        desconto = 20 + (i * 37 + QRandomGenerator::global()->bounded(50)) % 60;
        ASSERT_TRUE(janela.qryGrid->locate("SEQUENCIAL_NOTA_ENTRADA", kNota));
        korva::test::press(janela.B_Altera);
    }
    std::cout << "INSTRUCOES " << korva::test::instrucoesContadas() << std::endl;
    ui::setExceptionHandler({});
}

// kill -9 at a random statement of discount saves, again and again on one file (KORVA_TENTATIVAS trials, 60
// by default): the file stays sound and the note's discount is always the one its items share.
TEST_F(NotasEntrada, DISABLED_KilledAtAnyStatementADiscountSaveIsWholeOrAbsent) {
    const int tentativas = qEnvironmentVariableIsSet("KORVA_TENTATIVAS") ? qEnvironmentVariableIntValue("KORVA_TENTATIVAS") : 60;
    auto ambiente = [&](int morre) {
        QProcessEnvironment e;
        e.insert("KORVA_ESTACAO_BANCO", db_->path());
        e.insert("KORVA_ESTACAO_NOTAS", "4");
        if (morre) e.insert("KORVA_ESTACAO_MORRE", QString::number(morre));
        return e;
    };
    korva::test::Estacao medida(kEstacao, ambiente(0));
    const korva::test::FimEstacao m = medida.espera();
    ASSERT_EQ(m.codigo, 0) << m.linhas.join("\n").toStdString() << m.erros.toStdString();
    ASSERT_TRUE(descontoPartido(db_->host()).isEmpty()) << descontoPartido(db_->host()).toStdString();
    const int instrucoes = korva::test::valorImpresso(m, "INSTRUCOES").toInt();
    ASSERT_GT(instrucoes, 0);
    QRandomGenerator sorte(20261228);
    int mortas = 0, partidas = 0;
    for (int t = 0; t < tentativas; ++t) {
        korva::test::Estacao e(kEstacao, ambiente(1 + int(sorte.bounded(instrucoes))));
        if (e.espera().morta) ++mortas;
        EXPECT_EQ(scalar("PRAGMA integrity_check").toString(), "ok");
        const QString p = descontoPartido(db_->host());
        if (!p.isEmpty()) ++partidas;
        EXPECT_TRUE(p.isEmpty()) << "trial " << t << ": " << p.toStdString();
    }
    EXPECT_GE(mortas, tentativas * 9 / 10);
    std::cout << "tentativas " << tentativas << ", mortas " << mortas << ", descontos partidos " << partidas << std::endl;
}

}  // namespace notas_entrada_test
