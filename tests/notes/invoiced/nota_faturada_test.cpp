// The invoiced-note browser: its list, the buttons by situation, branch and configuration, colours, the
// audit texts, undoing the invoicing, releasing printed notes and cancelling.
#include <QApplication>
#include <QHeaderView>

#include "platform/db/dates.h"
#include "tests/notes/invoiced/notas_faturadas_fixture.h"
#include "tests/support/painted.h"

using namespace faturadas_test;

TEST_F(NotasFaturadas, ListsTheLoadWithItsTotalsAndTheButtonsOfEachSituation) {
    TF_Nota_Faturada& j = abre(5801);
    EXPECT_EQ(j.caption(), "Notas Faturadas  -  Romaneio: 5801");
    EXPECT_EQ(j.Q_Nota_Fiscal->recordCount(), 3);
    EXPECT_EQ(j.Lb_Quantidade->caption(), "Quantidade: 3");
    EXPECT_EQ(j.Label4->caption(), "2.700,00");  // the cancelled note does not count
    struct Caso {
        int nota;
        bool nota_fiscal, cancela, modifica, exclui, obs;
    };
    for (const Caso& c : {Caso{6402, true, false, true, true, true}, Caso{6403, true, true, false, false, false},
                          Caso{6404, false, false, false, false, false}}) {
        vaiPara(c.nota);
        SCOPED_TRACE(c.nota);
        EXPECT_EQ(j.B_Nota->isEnabled(), c.nota_fiscal);
        EXPECT_EQ(j.B_Cancela->isEnabled(), c.cancela);
        EXPECT_EQ(j.B_Modifica->isEnabled(), c.modifica);
        EXPECT_EQ(j.B_Exclui_Nota->isEnabled(), c.exclui);
        EXPECT_EQ(j.B_Obs->isEnabled(), c.obs);
    }
    // Only the load's last note may undo the invoicing, and not once printed.
    vaiPara(6403);
    EXPECT_TRUE(j.B_Desfazer->isHidden() || !j.B_Desfazer->isEnabled());
    EXPECT_EQ(TF_Nota_Faturada::CorSituacao("Gerada", false), QColor(Qt::darkGreen));
    EXPECT_EQ(TF_Nota_Faturada::CorSituacao("Cancelada", false), QColor(Qt::gray));
    EXPECT_EQ(TF_Nota_Faturada::CorSituacao("Denegada", false).rgb() & 0xFFFFFF, QColor(0x1D, 0x9E, 0xA5).rgb() & 0xFFFFFF);
    EXPECT_EQ(TF_Nota_Faturada::CorSituacao("Gerada", true), QColor(Qt::white));
}

// Each row is painted in its own situation's colour, not in the current row's.
TEST_F(NotasFaturadas, EachRowIsPaintedInItsOwnSituationsColour) {
    TF_Nota_Faturada& j = abre(5801);
    auto linha = [&](int nota) {
        vaiPara(nota);
        return j.Q_Nota_Fiscal->recNo() - 1;
    };
    const int gerada = linha(6402), cancelada = linha(6404);
    vaiPara(6403);  // printed: black, and the current row
    j.DBGrid1->clearSelectedRows();
    QApplication::processEvents();
    const QColor verde(Qt::darkGreen), cinza(Qt::gray);
    EXPECT_GT(korva::test::pixelsInRow(*j.DBGrid1, gerada, verde), 0);
    EXPECT_EQ(korva::test::pixelsInRow(*j.DBGrid1, gerada, cinza), 0);
    EXPECT_GT(korva::test::pixelsInRow(*j.DBGrid1, cancelada, cinza), 0);
    EXPECT_EQ(korva::test::pixelsInRow(*j.DBGrid1, cancelada, verde), 0);
}

TEST_F(NotasFaturadas, AuditTextsAndOnlyTheAddActionInserts) {
    exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 0");
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    j.Auditoria("(Alteração) - Nota Saída: ", "update", true);
    j.Auditoria("(Inclusão) - Usuário: ", "insert", false);
    const QString hoje = db::serverToday().toString("dd/MM/yyyy");
    EXPECT_EQ(j.Log_Korva, "(Inclusão) - Usuário: FATURISTA - Data: " + hoje);
    const QVariant alteracao = db_->database().connection().scalar(
        "SELECT OBSERVACAO FROM KORVA.LOG_KORVA WHERE FORM = 'F_Nota_Faturada' AND ACTION = 'update'");
    EXPECT_EQ(alteracao.toString(), "(Alteração) - Nota Saída: 35 - Valor Total: 1800 - Usuário: FATURISTA - Data: " + hoje);
    // An insertion that does not come from "&Adiciona" (the grid appending a row) stops at once.
    const int antes = j.Q_Nota_Fiscal->recordCount();
    ui::guard(nullptr, [&] { j.Q_Nota_Fiscal->append(); });
    EXPECT_EQ(j.Q_Nota_Fiscal->state(), db::DataSetState::Browse);
    EXPECT_EQ(j.Q_Nota_Fiscal->recordCount(), antes);
}

TEST_F(NotasFaturadas, ReleasingPrintedNotesAddsAThousandUnlessTheNumberIsTaken) {
    // A second printed note 37 whose number + 1000 already exists stays as it is.
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, SITUACAO,\n"
         " ORIGEM, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL)\n"
         "VALUES (6405, 37, 11, 'NF', '1', 'I', 'F', 5801, 58012, 200, 701, 10)");
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, SITUACAO,\n"
         " ORIGEM, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL)\n"
         "VALUES (990104, 1037, 11, 'NF', '1', 'G', 'F', 9200, 200, 701, 10)");
    // "Liberar Notas" is shown only where the plant controls its printed forms.
    exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = '1'");
    TF_Nota_Faturada& j = abre(5801);
    prompts->answer(ui::mrOk, "necessário selecionar");
    vaiPara(6403);
    j.DBGrid1->clearSelectedRows();
    hands::press(j.B_Liberar);
    seleciona({6403, 6405});
    prompts->answer(ui::mrYes, "liberar as Notas").answer(ui::mrOk, "37").answer(ui::mrOk, "sucesso");
    hands::press(j.B_Liberar);
    EXPECT_EQ(scalar("SELECT NOTA_SAIDA || SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6403").toString(),
              "1036G");
    EXPECT_EQ(scalar("SELECT NOTA_SAIDA || SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6405").toString(),
              "37I");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasFaturadas, UndoingTheInvoicingRemovesTheNotesAndTitlesOrNothingOnAFault) {
    // Only the load's last note undoes the invoicing: the order's note 6402 is made the last one.
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 37 WHERE SEQUENCIAL_NOTA_SAIDA = 6402");
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    ASSERT_TRUE(j.B_Desfazer->isVisible());
    // The NF-e of the order's note is already authorised: the package refuses and nothing is deleted.
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO) VALUES (88001, 'A', 35)");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 88001 WHERE SEQUENCIAL_NOTA_SAIDA = 6402");
    prompts->answer(ui::mrYes, "desfazer faturamento");
    hands::press(j.B_Desfazer);
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toInt(), 2);
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 88001");
    prompts->answer(ui::mrYes, "desfazer faturamento").answer(ui::mrOk, "Processamento Concluído!");
    hands::press(j.B_Desfazer);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (58011, 58012)").toInt(), 0);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 58011").toString(), "A");
    EXPECT_EQ(j.Q_Nota_Fiscal->recordCount(), 2);
}

TEST_F(NotasFaturadas, CancellingWithAndWithoutReprint) {
    struct Caso {
        int romaneio, nota, pedido;
        bool reimprimir;
        QString notaDepois, pedidoDepois;
        int notasDepois;
    };
    // Plant: the package cancels; with reprint a generated copy takes the next number and the titles, and
    // the order keeps its situation while that copy is there. "OUTR": the dialog stores the reason and
    // cancels the order, the package is not called.
    for (const Caso& c : {Caso{5801, 6403, 58012, true, "C", "F", 4}, Caso{5801, 6403, 58012, false, "C", "C", 3},
                          Caso{5802, 6502, 58021, false, "I", "C", 1}}) {
        SCOPED_TRACE(c.nota);
        TearDown();
        SetUp();
        TF_Nota_Faturada& j = abre(c.romaneio);
        vaiPara(c.nota);
        ASSERT_TRUE(j.B_Cancela->isEnabled());
        ui::ModalDriver driver;
        driver.on("F_Nota_Fiscal_Cancela", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Fiscal_Cancela&>(f);
            EXPECT_TRUE(d.CheckBox1->isEnabled());
            hands::type(d.Edit1, "Erro de digitação");
            hands::tick(d.CheckBox1, c.reimprimir);
            prompts->answer(ui::mrYes, "Confirma o cancelamento").answer(ui::mrOk, "Cancelamento Concluído!");
            hands::pressOnPage(d.B_OK);
            return int(ui::mrOk);
        });
        hands::pressOnPage(j.B_Cancela);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_EQ(scalar("SELECT SITUACAO || '/' || OBSERVACOES_LIVROS_FISCAIS FROM KORVA_MAT.NOTA_SAIDA WHERE "
                         "SEQUENCIAL_NOTA_SAIDA = :N", {{"N", c.nota}}).toString(),
                  c.notaDepois + "/Erro de digitação");
        EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", c.pedido}}).toString(),
                  c.pedidoDepois);
        EXPECT_EQ(j.Q_Nota_Fiscal->recordCount(), c.notasDepois);
        if (c.reimprimir) {
            EXPECT_EQ(scalar("SELECT NOTA_SAIDA || SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5801 AND "
                             "SEQUENCIAL_PEDIDO = 58012 AND SITUACAO = 'G'").toString(),
                      "37G");
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                             {{"N", c.nota}}).toInt(),
                      0);
        }
    }
}

TEST_F(NotasFaturadas, ANotePostedWithoutANumberLeavesTheListButStaysInTheDatabase) {
    TF_Nota_Faturada& j = abre(5802);
    db::Query& q = *j.Q_Nota_Fiscal;
    ASSERT_EQ(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), 6502);
    q.edit();
    q.fieldByName("NOTA_SAIDA").setValue(QVariant());
    q.post();
    EXPECT_TRUE(q.isEmpty());
    // A later write of the list's cache (any other post does one) must not delete the note.
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6502").toInt(), 1);
}

TEST_F(NotasFaturadas, BodyObservationsChangeOnlyGeneratedNotesAndVolumesPostThroughTheList) {
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', OBSERVACOES_CORPO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 6404");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Antes' WHERE SEQUENCIAL_NOTA_SAIDA IN (6402, 6403)");
    auto observacao = [&](int nota) {
        return scalar("SELECT OBSERVACOES_CORPO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
    };
    struct Caso {
        int opcao;
        QString texto, nota6402, nota6404;
        bool recusada;  // the last selected note refuses the change
    };
    // The printed note 6403 keeps its text; appending to an empty observation leaves the blank before it; a
    // refusal on the last note leaves the first one as it was, with one message.
    for (const Caso& c : {Caso{1, "Depois", "Antes Depois", " Depois", false}, Caso{0, "Nova", "Nova", "Nova", false},
                          Caso{1, "Outra", "Nova", "Nova", true}}) {
        SCOPED_TRACE(c.texto.toStdString());
        if (c.recusada)
            exec("CREATE TRIGGER TRG_FALHA_TESTE BEFORE UPDATE ON KORVA_MAT.NOTA_SAIDA WHEN NEW.SEQUENCIAL_NOTA_SAIDA = 6404 "
                 "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END");
        TF_Nota_Faturada& j = abre(5801);
        seleciona({6402, 6403, 6404});
        vaiPara(6402);
        ui::ModalDriver driver;
        driver.on("F_AtualizaObservacaoNota", [&](ui::Form& f) {
            auto& d = static_cast<TF_AtualizaObservacaoNota&>(f);
            EXPECT_EQ(d.Memo1->toPlainText(), observacao(6402).toString());
            hands::choose(d.RadioGroup1, d.RadioGroup1->items().at(c.opcao));
            hands::type(d.Memo1, c.texto);
            hands::press(d.B_OK);
            return int(ui::mrOk);
        });
        hands::press(j.B_Obs);
        if (c.recusada) exec("DROP TRIGGER TRG_FALHA_TESTE");
        EXPECT_EQ(erros.size(), c.recusada ? 1 : 0) << erros.join("|").toStdString();
        erros.clear();
        EXPECT_EQ(observacao(6402).toString(), c.nota6402);
        EXPECT_EQ(observacao(6404).toString(), c.nota6404);
        EXPECT_EQ(observacao(6403).toString(), "Antes");
    }
    // "Alterar Volumes" is offered for a company outside the plant branch only.
    exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 11");
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    ui::ModalDriver driver;
    driver.on("F_Nota_Faturada_Volumes", [&](ui::Form& f) {
        auto& v = static_cast<TF_Nota_Faturada_Volumes&>(f);
        EXPECT_TRUE(v.B_Novo->isHidden());
        // Every column, the volume typed into last, is in view as the window opens: no scrolling to find it.
        const QHeaderView* titulos = v.DBGrid1->horizontalHeader();
        EXPECT_LE(titulos->length(), v.DBGrid1->viewport()->width());
        hands::typeCell(v.DBGrid1, j.Q_Nota_Fiscal->recNo() - 1, v.DBGrid1->columnOfField("QUANTIDADE_VOLUMES"), "12");
        hands::press(v.B_Grava);
        return int(ui::mrOk);
    });
    hands::press(j.B_Volumes);
    EXPECT_EQ(scalar("SELECT QUANTIDADE_VOLUMES FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toInt(), 12);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}
