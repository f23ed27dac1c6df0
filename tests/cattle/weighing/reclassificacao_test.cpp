// Reclassification of a lot's weighings, the lot closing with the dead-animal counts, and the consult.
#include "cattle/weighing/reclassificacao_pesagens.h"
#include "platform/ui/grids.h"
#include "platform/ui/modal.h"
#include "tests/cattle/weighing/pesagem_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

using namespace pesagem_test;

namespace {

// Drives the reclassification window, its closing dialog and the consult over one small lot of
// three weighings, then checks what they leave in the database. A test prepares rows by SQL, opens
// the window, types into grid cells or presses buttons as a user would, and reads the tables back.
// Answers to expected message boxes are queued in prompts before the press that raises them, while
// refusals that reach the error window are collected in erros. Confirming and closing both end in
// a closed lot with price lines, so the closing date and those lines are checked after either.
class Reclassificacao : public Pesagem {
  protected:
    void SetUp() override {
        Pesagem::SetUp();
        loteVazio(4);
        // Heads of 261, 250 and 219 kg over both halves, the first two of species 1 and the last
        // of species 2; the totals expected further down are these sums.
        pesagem(7001, 1, 2, 130, 131, 1, 1, 1, 3);
        pesagem(7002, 3, 4, 125, 125, 1, 1, 1, 3);
        pesagem(7003, 5, 6, 110, 109, 2, 2, 2, 1);
        exec("INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, SEQUENCIA_ABATE) "
             "VALUES (7101, 70, 7001, 1)");
        // Three received and none dead agree with the three weighings, so the lot can close as it
        // stands; the refusal cases upset this balance.
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, QUANTIDADE, QUANTIDADE_MORTO) "
             "VALUES (701, 70, 3, 0)");
    }
    // Tests do their SQL preparation before calling this, so the window opens on the prepared
    // rows. The caller owns the window, which is destroyed with the pointer.
    std::unique_ptr<TF_ReclassificacaoPesagens> janela() {
        auto j = std::make_unique<TF_ReclassificacaoPesagens>(nullptr, lotePorId(70));
        j->show();
        return j;
    }
    // cond is appended as raw SQL after AND; the default 1 = 1 keeps the statement valid and
    // counts all price lines of the lot.
    int precos(const QString& cond = "1 = 1") {
        return scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = 70 AND " + cond).toInt();
    }
    // Null while the lot is open. It queries the table on each call, so it shows the stored state
    // and not the window's.
    QVariant encerramento() { return scalar("SELECT DATA_ENCERRAMENTO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 70"); }
};

TEST_F(Reclassificacao, ConfirmingRewritesTheWeighingsAndTheRegisterAndPricesTheLot) {
    auto j = janela();
    EXPECT_TRUE(j->bandaB);  // the demo company classifies half B apart
    EXPECT_TRUE(j->cxGridPesagens->isColumnHidden(5) == false);
    EXPECT_TRUE(j->btnEncerrarLote->isEnabled());
    db::Query& q = *j->Q_Pesagens;
    ASSERT_EQ(q.recordCount(), 3);
    // The typification cells are choices by description, posted to the cached row as soon as chosen.
    ui::QueryModel& grade = *j->cxGridPesagens->queryModel();
    EXPECT_EQ(grade.data(grade.index(0, 2), Qt::DisplayRole).toString(), "MACHO INTEIRO");
    ASSERT_TRUE(hands::typeCell(j->cxGridPesagens, 0, 2, "TF"));
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_EQ(grade.data(grade.index(0, 2), Qt::DisplayRole).toString(), "TF");
    ASSERT_TRUE(hands::typeCell(j->cxGridPesagens, 0, 5, "GRAXARIA"));
    // Cells are typed by row index, so the cursor is placed by key before the field is read. The
    // description TF must have become id 57.
    ASSERT_TRUE(q.locate("ID_CARCACA_PESAGEM", 7001));
    EXPECT_EQ(q.fieldByName("TIPIFICACAO_A").asInteger(), 57);
    prompts->answer(ui::mrOk, "Carcaças Abatidas atualizadas com Sucesso!");
    hands::press(j->B_Confirma);
    const db::ResultSet r = select("SELECT ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B, MODIFICADO, ID_CLASSIFICACAO_PESAGEM "
                                   "FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = 7001");
    EXPECT_EQ(r.rows[0][0].toInt(), 57);
    EXPECT_EQ(r.rows[0][1].toInt(), 9);
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    EXPECT_EQ(scalar("SELECT ID_TIPIFICACAO FROM KORVA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = 7101").toInt(), 57);
    // Closed and priced: half a head under 57 and half under 9 for the reclassified bull.
    EXPECT_FALSE(encerramento().isNull());
    // Each half counts 0.5 under its own typification: head 7001 now has 57 on half A and 9 on
    // half B, so 57 gets 0.5 and not 1.
    EXPECT_DOUBLE_EQ(scalar("SELECT QUANTIDADE FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = 70 AND ID_TIPIFICACAO_GADO = 57")
                         .toDouble(),
                     0.5);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_UNITARIO FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = 70 AND ID_ESPECIE_GADO = 2")
                         .toDouble(),
                     298);
    EXPECT_FALSE(j->btnEncerrarLote->isEnabled());
    // All three weighings are flagged although only 7001 was edited: confirming marks the unedited
    // rows too.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM WHERE MODIFICADO = 1 AND ID_LOTE_ABATE = 70").toInt(), 3);

    // A closed lot reclassified again: reopened, closed, its price lines rebuilt.
    ASSERT_TRUE(hands::typeCell(j->cxGridPesagens, 0, 2, "MACHO INTEIRO"));
    ASSERT_TRUE(hands::typeCell(j->cxGridPesagens, 0, 5, "MACHO INTEIRO"));
    prompts->answer(ui::mrOk, "Carcaças Abatidas atualizadas");
    hands::press(j->B_Confirma);
    EXPECT_EQ(precos("ID_TIPIFICACAO_GADO = 57"), 0);
    // The quantities add up to the three heads. Had the lines of the first confirmation stayed
    // beside the new ones, the sum would be 6.
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(QUANTIDADE) FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = 70").toDouble(), 3);
    EXPECT_FALSE(encerramento().isNull());
}

TEST_F(Reclassificacao, AHeadWithoutClassRollsTheWholeConfirmationBack) {
    // An active species the company has no class for.
    exec("INSERT INTO KORVA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO, SEXO) VALUES (4, 'OVINO', 1, 'M')");
    auto j = janela();
    ASSERT_EQ(j->Q_Pesagens->recordCount(), 3);
    // A valid edit on head 7002 accompanies the failing one on 7003, so a full rollback can be
    // told from a partial write.
    ASSERT_TRUE(hands::typeCell(j->cxGridPesagens, 1, 3, "BOA"));
    ASSERT_TRUE(hands::typeCell(j->cxGridPesagens, 2, 1, "OVINO"));
    hands::press(j->B_Confirma);  // refused: the message reaches the error window
    ASSERT_EQ(erros.size(), 1);
    // 219 is 110 + 109, the two halves of head 7003, so the weight tells which head failed.
    EXPECT_TRUE(erros.first().startsWith("Atenção! Classificação Pesagem não localizada! Espécie: 2-VACA Peso: 219"))
        << erros.first().toStdString();
    erros.clear();
    EXPECT_EQ(scalar("SELECT ID_QUALIDADE_CARCACA FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = 7002").toInt(), 3);
    EXPECT_TRUE(encerramento().isNull());
    // The failure must also end the transaction, or later statements on this connection would run
    // inside it.
    EXPECT_FALSE(db::defaultDatabase()->inTransaction());
}

TEST_F(Reclassificacao, TheListsOfferOnlyWhatConfirmingTakesAsActive) {
    // Rows whose ATIVO was never set: confirming does not take them as active, so no list offers them.
    exec("UPDATE KORVA_PEC.CLASSIFICACAO_PESAGEM SET ATIVO = NULL WHERE ID_ESPECIE_GADO = 2");
    exec("UPDATE KORVA_PEC.ESPECIE_GADO SET ATIVO = NULL WHERE ID_ESPECIE_GADO = 2");
    exec("UPDATE KORVA_PEC.TIPIFICACAO_GADO SET ATIVO = NULL WHERE ID_TIPIFICACAO_GADO = 9");
    auto j = janela();
    const QStringList classes = j->cxGridPesagens->column(9).pickValues;
    // Without this check an empty list would let the loop below pass having compared nothing.
    ASSERT_FALSE(classes.isEmpty());
    for (const QString& c : classes)
        EXPECT_EQ(scalar("SELECT ID_ESPECIE_GADO FROM KORVA_PEC.CLASSIFICACAO_PESAGEM WHERE ID_CLASSIFICACAO_PESAGEM = :C",
                         {{"C", c}})
                      .toInt(),
                  1)
            << c.toStdString();
    EXPECT_FALSE(j->cxGridPesagens->column(1).pickValues.contains("2"));
    // Species 1 must still be offered; otherwise an empty list would satisfy the check for 2.
    EXPECT_TRUE(j->cxGridPesagens->column(1).pickValues.contains("1"));
    EXPECT_FALSE(j->cxGridPesagens->column(2).pickValues.contains("9"));
    EXPECT_FALSE(j->cxGridPesagens->column(5).pickValues.contains("9"));
    // The cow still weighed under species 2 finds no active class on confirming, as the lists showed.
    hands::press(j->B_Confirma);  // refused: the message reaches the error window
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().startsWith("Atenção! Classificação Pesagem não localizada! Espécie: 2-VACA"))
        << erros.first().toStdString();
    erros.clear();
}

TEST_F(Reclassificacao, HalfBColumnsHiddenNotValidatedAndWrittenNullWithoutTheParameter) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = 0");
    // Gives half B a stored value, so the NULL read at the end proves that confirming cleared it.
    exec("UPDATE KORVA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO_B = 9 WHERE ID_CARCACA_PESAGEM = 7001");
    auto j = janela();
    EXPECT_TRUE(j->cxGridPesagens->isColumnHidden(5));
    EXPECT_TRUE(j->cxGridPesagens->isColumnHidden(6));
    db::Query& q = *j->Q_Pesagens;
    q.first();
    q.edit();
    // With the parameter off, half B may lose its quality while half A stays mandatory. The check
    // runs on the field change itself, so clear() is what throws.
    EXPECT_NO_THROW(q.fieldByName("QUALIDADE_B").clear());
    EXPECT_THROW(q.fieldByName("QUALIDADE_A").clear(), std::exception);
    // Drops the emptied quality, so the confirmation below works on the unedited row.
    q.cancel();
    prompts->answer(ui::mrOk);
    hands::press(j->B_Confirma);
    EXPECT_TRUE(scalar("SELECT ID_TIPIFICACAO_GADO_B FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = 7001").isNull());
}

TEST_F(Reclassificacao, ClosingRefusals) {
    // Already closed: the warning, no dialog, no package.
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = SYSDATE WHERE ID_LOTE_ABATE = 70");
    {
        auto j = janela();
        EXPECT_FALSE(j->btnEncerrarLote->isEnabled());
        // The disabled button's own check is out of a user's reach: called directly.
        prompts->answer(ui::mrYes, "Deseja Encerrar o Lote?").answer(ui::mrOk, "Este Lote já foi encerrado.");
        // The question comes before the check for a closed lot, so Yes is answered first and the
        // warning follows.
        j->btnEncerrarLoteClick();
        EXPECT_EQ(prompts->prompts().last().caption, "Atenção");
    }
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = 70");

    // One refusal: the SQL that provokes it, the text expected in the message box and the SQL that
    // undoes it.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
        const char* desfaz;
    };
    // The first case declares two dead in the pen against one carcass under 55, the transit
    // typification, so 2 and 1 disagree. The second has three weighed against two received. The
    // third empties the parameter that names the transit typification. Each desfaz puts back what
    // its case changed, because the next case runs on the same rows.
    const Caso casos[] = {
        {"transit", "UPDATE KORVA_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE_MORTO = 2 WHERE ID_LOTE_ABATE_CURRAL = 701; "
                    "UPDATE KORVA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO = 55 WHERE ID_CARCACA_PESAGEM = 7003",
         "\"Atenção! A quantidade de animais mortos em Viagem não confere",
         "UPDATE KORVA_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE_MORTO = 0 WHERE ID_LOTE_ABATE_CURRAL = 701; "
         "UPDATE KORVA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO = 2 WHERE ID_CARCACA_PESAGEM = 7003"},
        {"weighed above received", "UPDATE KORVA_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE = 2 WHERE ID_LOTE_ABATE_CURRAL = 701",
         "\"Operação não permitida! Quantidade de animais Pesadas(3) ultrapassou a quantidade Recebida(2)!",
         "UPDATE KORVA_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE = 3 WHERE ID_LOTE_ABATE_CURRAL = 701"},
        {"no transit typification", "UPDATE KORVA_PEC.PARAMETROS SET TIPIFICACAO_MORTOS = NULL",
         "Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem",
         "UPDATE KORVA_PEC.PARAMETROS SET TIPIFICACAO_MORTOS = 55"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Splits on a semicolon plus a space, so a statement must not contain that pair inside a
        // literal.
        for (const QString& s : QString(c.preparo).split("; ")) exec(s);
        auto j = janela();
        ui::ModalDriver driver;
        // Plays the user inside the modal dialog while the press below is still in progress, so it
        // has to be registered before that press.
        driver.on("F_LoteAbateQuantidadeMortos", [&](ui::Form& f) {
            auto& d = static_cast<TF_LoteAbateQuantidadeMortos&>(f);
            prompts->answer(ui::mrOk, c.mensagem);
            hands::press(d.B_Grava);
            // A refused save leaves the dialog unconfirmed, so it is then left by cancelling.
            EXPECT_FALSE(d.vConfirmado);
            prompts->answer(ui::mrNo, "Dados alterados");  // leaving without saving cancels the closing
            return int(ui::mrCancel);
        });
        prompts->answer(ui::mrYes, "Deseja Encerrar o Lote?");
        hands::press(j->btnEncerrarLote);
        EXPECT_TRUE(encerramento().isNull());
        // Nothing pending means that the queued message boxes were really shown.
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        j.reset();
        for (const QString& s : QString(c.desfaz).split("; ")) exec(s);
    }
}

TEST_F(Reclassificacao, ClosingWithTheDeadAnimalCountsStoresThemAndClosesTheLot) {
    exec("UPDATE KORVA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO = 56 WHERE ID_CARCACA_PESAGEM = 7003");
    auto j = janela();
    ui::ModalDriver driver;
    driver.on("F_LoteAbateQuantidadeMortos", [&](ui::Form& f) {
        auto& d = static_cast<TF_LoteAbateQuantidadeMortos&>(f);
        EXPECT_EQ(d.MainTable->fieldByName("QTDE_MORTOS_SEQUESTRO").asInteger(), 1);
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("PESO_MORTOS_SEQUESTRO").asFloat(), 219);
        // The head counted under SEQUESTRO stays in the weighed total, which is 3 and not 2.
        EXPECT_EQ(d.MainTable->fieldByName("QTDE_PESADAS").asInteger(), 3);
        hands::press(d.B_Grava);
        EXPECT_TRUE(d.vConfirmado);
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrYes, "Deseja Encerrar o Lote?");
    hands::press(j->btnEncerrarLote);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_FALSE(encerramento().isNull());
    EXPECT_EQ(scalar("SELECT QTDE_MORTOS_SEQUESTRO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 70").toInt(), 1);
    EXPECT_GT(precos(), 0);
}

TEST_F(Reclassificacao, ConsultListsTheOrdersReclassifiedWeighings) {
    exec("UPDATE KORVA_PEC.CARCACA_PESAGEM SET MODIFICADO = 1 WHERE ID_CARCACA_PESAGEM IN (7001, 7003)");
    TF_ConsultaCarcacas c(nullptr, 1);
    c.show();
    // Head 7002 is not flagged and must stay out, which leaves 7001 and 7003.
    ASSERT_EQ(c.Q_Carcacas->recordCount(), 2);
    EXPECT_EQ(c.Q_Carcacas->fieldByName("Número Carcaça1").displayText(), "0001");
    // The current row is head 7001: 130 + 131, shown with a decimal comma.
    EXPECT_EQ(c.Q_Carcacas->fieldByName("Total").displayText(), "261,0");
}

}  // namespace
