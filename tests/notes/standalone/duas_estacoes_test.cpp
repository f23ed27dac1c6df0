// Two workstations typing stand-alone notes on one database file at the same time, each a process with its
// own session as two hosts would have: every note is saved whole or refused with the one message, no number
// is given twice, nothing is left half written. And, outside the default run (a disabled test, run with
// --gtest_also_run_disabled_tests), kill -9 of a workstation at a chosen statement of its saves.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <iostream>

#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "tests/notes/standalone/nota_avulsa_fixture.h"
#include "tests/support/estacoes.h"
#include "tests/support/user_hands.h"

namespace avulsa_test {

namespace {

constexpr char kEstacao[] = "DuasEstacoes.DISABLED_Estacao";
constexpr double kValorItem = 305;  // 10 kg at 30.50

// One note as a user types it: client, category, one item (its save writes the note), then the note's save.
// Returns the note's sequential; `espera` grows to the longest single save.
QVariant digitaNota(TF_Nota_Avulsa& janela, qint64& espera) {
    QVariant seq;
    QElapsedTimer relogio;
    auto cronometra = [&](const std::function<void()>& f) {
        relogio.start();
        f();
        espera = std::max(espera, relogio.elapsed());
    };
    ui::ModalDriver driver;
    driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
        korva::test::type(e.DBEdit9, "2001");
        korva::test::type(e.DBEditPeso, "10");
        korva::test::type(e.DBEditUnitario, "30,5");
        korva::test::pickTab(e.tsIPI);
        korva::test::type(e.DBEditSituacaoIpi, "53");
        korva::test::pickTab(e.tsPISCOFINS);
        korva::test::type(e.DBEditSituacaoPis, "01");
        cronometra([&] { korva::test::press(e.B_Grava); });
        return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
    });
    driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        db::Query& n = *d.MainTable;
        seq = n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
        korva::test::type(d.DBEditCliente, "200");
        korva::test::type(d.DBEdit17, "8701");
        d.pnlIBSCBS->hide();
        korva::test::pickTab(d.TabItens);
        cronometra([&] { korva::test::press(d.b_add_item); });
        if (d.Q_Item_Servico->isEmpty()) return int(ui::mrCancel);
        cronometra([&] { korva::test::press(d.B_Grava); });
        if (d.modalResult()) return d.modalResult();
        if (n.state() != db::DataSetState::Browse) n.cancel();
        n.cancelUpdates();
        return int(ui::mrCancel);
    });
    korva::test::press(janela.B_Novo);
    return seq;
}

// The notes past `desde` that are not whole: an item without the note's totals or without its tax lines, or
// tax lines without an item. A header alone is the window's own first step (the first item writes the note).
QStringList notasPartidas(db::Connection& c, qint64 desde) {
    QStringList partidas;
    const db::ResultSet rs = c.select(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.TOTAL_PRODUTOS,\n"
        " (SELECT COUNT(*) FROM KORVA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA),\n"
        " (SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA T WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n"
        "  FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA > :D ORDER BY 1",
        {{"D", desde}});
    for (const auto& r : rs.rows) {
        const int itens = r.value(2).toInt(), tributos = r.value(3).toInt();
        const bool inteira = itens == 0 ? tributos == 0 : tributos > 0 && r.value(1).toDouble() == kValorItem * itens;
        if (!inteira)
            partidas << QString("nota %1: total %2, %3 itens, %4 tributos")
                            .arg(r.value(0).toString(), r.value(1).toString())
                            .arg(itens)
                            .arg(tributos);
    }
    return partidas;
}

qint64 ultimaNota(db::Connection& c) {
    return c.scalar("SELECT NVL(MAX(SEQUENCIAL_NOTA_SAIDA), 0) FROM KORVA_MAT.NOTA_SAIDA").toLongLong();
}

QProcessEnvironment ambiente(const QString& banco, int notas, int morre = 0) {
    QProcessEnvironment e;
    e.insert("KORVA_ESTACAO_BANCO", banco);
    e.insert("KORVA_ESTACAO_NOTAS", QString::number(notas));
    if (morre) e.insert("KORVA_ESTACAO_MORRE", QString::number(morre));
    return e;
}

}  // namespace

// A workstation: KORVA_ESTACAO_NOTAS notes typed on the file KORVA_ESTACAO_BANCO, one line printed for each
// ("FECHADA <seq>" or "RECUSADA <seq> <message>"), then "ESPERA <ms>" (its longest save) and "INSTRUCOES <n>".
TEST(DuasEstacoes, DISABLED_Estacao) {
    const QString banco = qEnvironmentVariable("KORVA_ESTACAO_BANCO");
    ASSERT_FALSE(banco.isEmpty());
    korva::test::SessaoEstacao sessao(banco);
    korva::test::morreOuConta(sessao.handle());
    ui::ScopedPrompter prompter(std::make_unique<ui::ScriptedPrompter>());
    QStringList erros;
    ui::setExceptionHandler([&](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
    TF_Nota_Avulsa janela;
    janela.CkbEmitidas->setChecked(true);
    janela.show();
    qint64 espera = 0;
    for (int i = 0, n = qEnvironmentVariableIntValue("KORVA_ESTACAO_NOTAS"); i < n; ++i) {
        erros.clear();
        const QVariant seq = digitaNota(janela, espera);
        const bool gravada = sessao.database().connection()
                                 .scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :S",
                                         {{"S", seq}})
                                 .toInt() > 0;
        if (erros.isEmpty() && gravada)
            std::cout << "FECHADA " << seq.toString().toStdString() << std::endl;
        else
            std::cout << "RECUSADA " << seq.toString().toStdString() << " " << erros.join(" | ").toStdString() << std::endl;
    }
    std::cout << "ESPERA " << espera << "\nINSTRUCOES " << korva::test::instrucoesContadas() << std::endl;
    ui::setExceptionHandler({});
}

TEST_F(NotaAvulsa, TwoWorkstationsSavingNotesAtOnceGetNumbersOfTheirOwnAndLeaveNoNoteHalfWritten) {
    const int porEstacao = 20;
    const qint64 antes = ultimaNota(db_->host());
    korva::test::Estacao a(kEstacao, ambiente(db_->path(), porEstacao)), b(kEstacao, ambiente(db_->path(), porEstacao));
    int fechadas = 0, recusadas = 0;
    qint64 espera = 0;
    for (korva::test::Estacao* e : {&a, &b}) {
        const korva::test::FimEstacao fim = e->espera();
        ASSERT_EQ(fim.codigo, 0) << fim.linhas.join("\n").toStdString() << fim.erros.toStdString();
        espera = std::max(espera, korva::test::valorImpresso(fim, "ESPERA").toLongLong());
        for (const QString& l : fim.linhas) {
            if (l.startsWith("FECHADA ")) ++fechadas;
            if (!l.startsWith("RECUSADA ")) continue;
            ++recusadas;
            // Refused cleanly: the one message of a save that waited past the busy timeout.
            EXPECT_TRUE(l.endsWith(db::kBusyText)) << l.toStdString();
        }
    }
    EXPECT_EQ(fechadas + recusadas, 2 * porEstacao);
    EXPECT_GT(fechadas, 0);
    const int repetidos = db_->host()
                              .scalar("SELECT COUNT(*) FROM (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA > :D\n"
                                      " GROUP BY CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA HAVING COUNT(*) > 1)",
                                      {{"D", antes}})
                              .toInt();
    const int distintos = db_->host()
                              .scalar("SELECT COUNT(DISTINCT NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA > :D",
                                      {{"D", antes}})
                              .toInt();
    const QStringList partidas = notasPartidas(db_->host(), antes);
    EXPECT_EQ(repetidos, 0);
    EXPECT_GE(distintos, fechadas);
    EXPECT_TRUE(partidas.isEmpty()) << partidas.join("\n").toStdString();
    std::cout << "notas fechadas " << fechadas << ", recusadas " << recusadas << ", números repetidos " << repetidos
              << ", partidas " << partidas.size() << ", maior espera " << espera << " ms" << std::endl;
}

// kill -9 of a workstation at a random statement of its saves, again and again on one file (KORVA_TENTATIVAS
// trials, 60 by default): the file stays sound and every note is whole or a header alone.
TEST_F(NotaAvulsa, DISABLED_KilledAtAnyStatementOfItsSavesAWorkstationLeavesNoNoteHalfWritten) {
    const int tentativas = qEnvironmentVariableIsSet("KORVA_TENTATIVAS") ? qEnvironmentVariableIntValue("KORVA_TENTATIVAS") : 60;
    // How many statements three notes take, to kill within them.
    korva::test::Estacao medida(kEstacao, ambiente(db_->path(), 3));
    const korva::test::FimEstacao m = medida.espera();
    ASSERT_EQ(m.codigo, 0) << m.linhas.join("\n").toStdString() << m.erros.toStdString();
    const int instrucoes = korva::test::valorImpresso(m, "INSTRUCOES").toInt();
    ASSERT_GT(instrucoes, 0);
    QRandomGenerator sorte(20261228);
    int mortas = 0, partidas = 0;
    for (int t = 0; t < tentativas; ++t) {
        const qint64 antes = ultimaNota(db_->host());
        korva::test::Estacao e(kEstacao, ambiente(db_->path(), 3, 1 + int(sorte.bounded(instrucoes))));
        const korva::test::FimEstacao fim = e.espera();
        if (fim.morta) ++mortas;
        EXPECT_EQ(db_->host().scalar("PRAGMA integrity_check").toString(), "ok");
        const QStringList p = notasPartidas(db_->host(), antes);
        partidas += int(p.size());
        EXPECT_TRUE(p.isEmpty()) << "trial " << t << ":\n" << p.join("\n").toStdString();
    }
    EXPECT_GE(mortas, tentativas * 9 / 10);
    std::cout << "tentativas " << tentativas << ", mortas " << mortas << ", notas partidas " << partidas << std::endl;
}

}  // namespace avulsa_test
