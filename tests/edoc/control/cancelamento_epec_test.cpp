// The cancellation dialogs with the transfer of shipped boxes to a destination order, and the EPEC list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include "edoc/control/edoc_cancelamento.h"
#include "edoc/control/edoc_contingencia_epec.h"
#include "logistics/freight/exportacao_produtos_expedidos.h"
#include "edoc/manager/e_doc.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "tests/edoc/control/edoc_fixture.h"
#include "tests/fakes/fake_manager.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace korva::test {

namespace {

// The component console is shown and its "Cancela" pressed. No document manager listens to the cancellation
// tests, so the manager console keeps its actions disabled: its cancellations are run as its "Cancela" runs them.
class Cancelamento : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        // The orders' customer, as the transfer window shows it.
        executa("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL) VALUES (77, 'Cliente', 'Cliente Teste')");
        // Note 1001 belongs to order 10 of load 1, loaded by reader with two boxes; order 20 (load 2, not shipped)
        // has the same product and nothing shipped.
        executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (1, 1, 0)");
        executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (2, 1, 0)");
        executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE) "
                "VALUES (10, 10, 1, 1, 'A', 77)");
        executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE) "
                "VALUES (20, 20, 1, 2, 'A', 77)");
        executa("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (900, '900', 'Picanha')");
        executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) "
                "VALUES (101, 10, 900, 'L')");
        executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (201, 20, 900)");
        executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) "
                "VALUES (1, 101, 900, 20.5)");
        executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) "
                "VALUES (2, 101, 900, 19.8)");
        executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 10 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    }
    // Two more approved orders (30 and 40) on loads not shipped, with the same product and nothing shipped.
    void outrosPedidosDestino() {
        for (int pedido : {30, 40}) {
            executa(QString("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (%1, 1, 0)")
                        .arg(pedido));
            executa(QString("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                            "SITUACAO, CODIGO_CLIENTE) VALUES (%1, %1, 1, %1, 'A', 77)")
                        .arg(pedido));
            executa(QString("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                            "VALUES (%1, %2, 900)")
                        .arg(pedido * 10 + 1)
                        .arg(pedido));
        }
    }
    // Note 1003 of order 11 (load 1), authorised, loaded by reader with one box.
    void segundaNotaComLeitor() {
        executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE) "
                "VALUES (11, 11, 1, 1, 'A', 77)");
        executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) "
                "VALUES (111, 11, 900, 'L')");
        executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) "
                "VALUES (3, 111, 900, 21.0)");
        executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 11 WHERE SEQUENCIAL_NOTA_SAIDA = 1003");
        executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 1003");
    }
    // Types the order into the row's destination cell of the documents grid and presses Enter.
    static void digitaDestino(ui::Form& d, ui::DBGrid* g, int linha, const QString& pedido) {
        QApplication::setActiveWindow(&d);  // a modal window shown meanwhile took it
        g->setFocus();
        g->setCurrentIndex(g->model()->index(linha, g->columnOfField("SEQUENCIAL_PEDIDO_DESTINO")));
        for (QChar c : pedido) press(QApplication::focusWidget(), Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        press(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
    }
    // A click of the mouse on the grid: the press makes the cell current, the release clicks it.
    static void clica(ui::DBGrid* g, QPoint ponto) { click(g->viewport(), ponto); }
    static QModelIndex celula(ui::DBGrid* g, int linha, const char* campo) {
        const QModelIndex i = g->model()->index(linha, g->columnOfField(campo));
        g->scrollTo(i);
        return i;
    }
    // The row's transfer button.
    static void transfereLinha(ui::DBGrid* g, int linha) {
        clica(g, g->visualRect(celula(g, linha, "BOTAO_TRANFERENCIA_PEDIDO")).center());
    }
    // The button of the row's look-up cell.
    static void pesquisaNaLinha(ui::DBGrid* g, int linha, const char* campo) {
        clica(g, g->cellButtonRect(celula(g, linha, campo)).center());
    }
    // Both reader notes' transfer buttons, then OK.
    static int transfereAsDuasEConfirma(TCancelamentoEdoc& d) {
        transfereLinha(d.cxGrid2, 0);
        transfereLinha(d.cxGrid2, 1);
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
    }
    // Cancels notes 1001 and 1003 with their boxes transferred (the dialog's driver does it): each is stored
    // cancelled with its own destination order, 20 and 30.
    void cancelaComDestinos20e30(TF_eDoc_Nativo& console) {
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar")
            .answer(ui::mrOk, "Transferência Concluída")
            .answer(ui::mrOk, "Transferência Concluída");
        servico->respostaCancelamento = respostaCancelada();
        console.show();
        hands::press(console.btnCancela);
        for (const auto& [nota, pedido] : {std::pair{1001, 20}, std::pair{1003, 30}})
            EXPECT_EQ(valor(QString("SELECT SITUACAO || ':' || SEQUENCIA_PEDIDO_DESTINO FROM KORVA_NFE.NOTA_FISCAL "
                                    "WHERE ID_NOTA_FISCAL = %1").arg(nota))
                          .toString(),
                      QString("C:%1").arg(pedido));
    }
    static const char* respostaCancelada() {
        return "<retEnvEvento><idLote>1</idLote><cStat>128</cStat><retEvento><infEvento>"
               "<chNFe>50240312345678000195550010000010011123456710</chNFe><cStat>135</cStat>"
               "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><nProt>150240000888888</nProt>"
               "</infEvento></retEvento></retEnvEvento>";
    }
    // The transfer window moves every shipped box while it opens (no composite or similar products).
    static void transfereTudo(ui::ModalDriver& driver) {
        driver.on("F_ExportacaoProdutosExpedidos", [](ui::Form&) { return int(ui::mrOk); });
    }
    qint64 lotesNoPedido(int pedido) {
        return contagem(QString("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO I "
                                "WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = %1")
                            .arg(pedido));
    }
};

}  // namespace

TEST_F(Cancelamento, JustificativaDe15CaracteresSemCarga) {
    TF_eDoc console;
    console.selecionarNotas({1001});
    ui::ModalDriver driver;
    driver.on("F_eDocCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        EXPECT_FALSE(d.pnlMotivoCancelamento->isVisibleTo(&d));  // not a load's notes: justification only
        hands::type(d.MemoJustificativaCancelamento, "Erro de digita", hands::Leave::Stay);  // 14 characters
        hands::press(d.B_Sair);
        hands::type(d.MemoJustificativaCancelamento, "Erro de digitac", hands::Leave::Stay);
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
    });
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?")
        .answer(ui::mrOk, "A justificativa deve conter mais de 15 caracteres!")
        // No document manager listens here: the cancellation itself fails after the dialog.
        .answer(ui::mrOk, "Ocorreu um erro durante o cancelamento da NFe.");
    console.cancelarFacade();
    EXPECT_TRUE(console.cancelamento().cancelamento_nota);
    EXPECT_EQ(console.cancelamento().justificativa, "Erro de digitac");
    EXPECT_EQ(console.cancelamento().motivo, "D");
    EXPECT_EQ(console.cancelamento().sequencial_pedido_destino, 0);
    EXPECT_EQ(console.cancelamento().reimprime, 0);  // the company invoices electronically
}

TEST_F(Cancelamento, NovoFaturamentoTransfereCaixasEDesfazAoSair) {
    TF_eDoc_Nativo console;
    console.TabSheetRomaneio->setTabVisible(true);
    console.selecionarNotas({1001});
    console.show();
    ui::ModalDriver driver;
    bool confirmar = false;
    transfereTudo(driver);
    driver.on("F_eDocNFeCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
        EXPECT_TRUE(d.pnlMotivoCancelamento->isVisibleTo(&d));
        EXPECT_TRUE(d.pnlPedidoDestino->isVisibleTo(&d));
        hands::press(d.rdbNovoFaturamento);
        EXPECT_TRUE(d.edtPedidoDestino->isEnabled());
        // The note's own order is refused and not remembered.
        hands::type(d.edtPedidoDestino, "10");
        EXPECT_EQ(d.oldPedido, 0);
        hands::type(d.edtPedidoDestino, "20");
        EXPECT_EQ(d.oldPedido, 20);
        hands::type(d.MemoJustificativaCancelamento, "Cliente pediu novo faturamento", hands::Leave::Stay);
        hands::press(d.btnTranferenciaExpedicao);
        EXPECT_TRUE(d.ckbRealizaTransferencia->isChecked());
        EXPECT_EQ(lotesNoPedido(20), 2);
        if (confirmar) hands::press(d.B_Sair);  // "&OK"
        else hands::press(d.SpeedButton3);      // "&Sair": the boxes go back
        return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
    });
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar").answer(ui::mrOk, "O Pedido de Destino informado não pode ser o mesmo");
    prompts->answer(ui::mrOk, "Transferência Concluída");
    hands::press(console.btnCancela);
    EXPECT_EQ(lotesNoPedido(10), 2);
    EXPECT_FALSE(console.respostaCancelamento().vCancelar);

    confirmar = true;
    servico->respostaCancelamento = "<retEnvEvento><idLote>1</idLote><cStat>128</cStat><retEvento><infEvento>"
                                    "<chNFe>50240312345678000195550010000010011123456710</chNFe><cStat>135</cStat>"
                                    "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><nProt>150240000888888</nProt>"
                                    "</infEvento></retEvento></retEnvEvento>";
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar").answer(ui::mrOk, "O Pedido de Destino informado não pode ser o mesmo");
    prompts->answer(ui::mrOk, "Transferência Concluída");
    hands::press(console.btnCancela);
    EXPECT_EQ(lotesNoPedido(20), 2);
    EXPECT_TRUE(console.respostaCancelamento().vCancelar);
    EXPECT_EQ(console.respostaCancelamento().vMotivoCancelamento, "N");
    EXPECT_EQ(console.respostaCancelamento().vPedidoDestino, 20);
    EXPECT_EQ(console.respostaCancelamento().justificativa, "Cliente pediu novo faturamento");
    // Freed, the dialog reported once more unconfirmed; the console's selection is unfiltered again.
    EXPECT_FALSE(console.cancelamento().vCancelar);
    EXPECT_FALSE(console.Q_NFeSelecionada->filtered());
    // The note is cancelled through the component with the dialog's answer.
    EXPECT_TRUE(servico->chamadas.last().startsWith("CancelarNF 50240312345678000195550010000010011123456710 150240000123456 "
                                                     "Cliente pediu novo faturamento 1 -04:00"));
    EXPECT_EQ(valor("SELECT SITUACAO || '|' || PROTOCOLO_CANCELAMENTO || '|' || MOTIVO_CANCELAMENTO || '|' || "
                    "SEQUENCIA_PEDIDO_DESTINO || '|' || NVL(ID_RECEPCAO_FISICA, 0) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001")
                  .toString(),
              "C|150240000888888|N|20|0");
}

TEST_F(Cancelamento, PedidoDestinoComItemDeComposicaoERecusado) {
    // The composition test looks at every product of the order, not only the first one read.
    executa("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ROMANEIO_COMPOSICAO) "
            "VALUES (901, '901', 'Kit churrasco', 1)");
    executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (202, 20, 901)");
    TF_eDoc console;
    console.TabSheetRomaneio->setTabVisible(true);
    console.selecionarNotas({1001});
    ui::ModalDriver driver;
    driver.on("F_eDocCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        hands::press(d.rdbNovoFaturamento);
        EXPECT_FALSE(hands::type(d.edtPedidoDestino, "20"));  // refused: the focus stays in the order
        return int(ui::mrCancel);
    });
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar")
        .answer(ui::mrOk, "possui itens de Composição ou Similares e será obrigado a fazer a transferência");
    console.cancelarFacade();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(Cancelamento, EpecRegeneraEResolve) {
    executa("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA) VALUES (71, 1003)");
    executa("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA) VALUES (72, 1003)");
    // The console of the note over a document manager, with the EPEC control on: its alert bar offers the list.
    fakes::FakeManager manager;
    manager.addAccount({"12345678000195", "FRIGOVALE", "edoc", "edoc-local"});
    executa(QString("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = '%1', ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5 "
                    "WHERE CODIGO_EMPRESA = 1").arg(manager.port()));
    TF_eDoc console;
    int listas = 0;
    ui::ModalDriver driver;
    driver.on("F_eDocContingenciaEPEC", [&](ui::Form& f) {
        ++listas;
        auto& d = static_cast<TF_eDocContingenciaEPEC&>(f);
        // "Transmitir" fits its bar button, sized at first for "Grava".
        EXPECT_LE(d.B_Grava->fontMetrics().horizontalAdvance("Transmitir"), d.B_Grava->contentsRect().width() - 4);
        // The selection buttons have no picture: each shows, whole, the text of what it does.
        for (ui::SpeedButton* b : {d.b_SelecionarTodos, d.b_DesmarcarTodos, d.b_InverterSelecao}) {
            EXPECT_EQ(b->caption(), b->hint());
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->hint()), b->contentsRect().width()) << b->hint().toStdString();
        }
        EXPECT_EQ(d.lblTransmQTD->caption(), "0 / 1");
        EXPECT_EQ(d.lblErrosQTD->caption(), "1");
        hands::press(d.b_InverterSelecao);
        hands::press(d.b_InverterSelecao);
        EXPECT_EQ(d.Q_Nota->fieldByName("SEL").asInteger(), 1);
        hands::press(d.b_Resolver);
        EXPECT_EQ(d.lblTransmQTD->caption(), "1 / 1");
        const QStringList progresso = d.RichProgresso->lines();
        EXPECT_TRUE(progresso.contains("Consultando NFe ..."));
        EXPECT_EQ(progresso.last(), "Processo Concluído");
        EXPECT_TRUE(d.B_Grava->isEnabled());
        return int(ui::mrCancel);
    });
    driver.on("F_eDoc", [&](ui::Form&) {
        console.TimerStandBy->fire();
        EXPECT_TRUE(console.pnlAlerta->isVisibleTo(&console));
        hands::press(console.btnContingencia);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = 1003"), 2);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 1003"), 1);
        EXPECT_EQ(sessao().sessionValue("REPLICATION_MODE").toInt(), 0);
        EXPECT_EQ(console.selecionarNFe()->fieldByName("ID_NOTA_FISCAL").asInteger(), 1003);
        // Outside the normal emission form the list is not offered.
        prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?")
            .answer(ui::mrOk, "Modo de Emissão alterado com sucesso para Contingência EPEC");
        hands::choose(console.comboModo, "EPEC");
        prompts->answer(ui::mrOk, "A forma de emissão deve estar no Modo Normal");
        hands::press(console.btnContingencia);
        return int(ui::mrOk);
    });
    console.gerenciarNFe(1003);
    EXPECT_EQ(listas, 1);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = 1003"), 2);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 1003"), 1);
    EXPECT_EQ(sessao().sessionValue("REPLICATION_MODE").toInt(), 0);
    EXPECT_EQ(console.selecionarNFe()->fieldByName("ID_NOTA_FISCAL").asInteger(), 1003);
}

}  // namespace korva::test

namespace korva::test {

TEST_F(Cancelamento, VariosDocumentosComLeitorExigemRecepcaoPorDocumento) {
    // A second reader-loaded note of the same load; the company requires a closed reception.
    executa("UPDATE KORVA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 10 WHERE SEQUENCIAL_NOTA_SAIDA = 1003");
    // Only authorised notes reach the cancellation dialog.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 1003");
    executa("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, DATA_ENCERRAMENTO, "
            "SEQUENCIAL_NOTA_SAIDA) VALUES (31, 1, 'N', SYSDATE, 1001)");
    executa("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (1, 31)");
    TF_eDoc console;
    console.TabSheetRomaneio->setTabVisible(true);
    console.selecionarNotas({1001, 1003});
    ui::ModalDriver driver;
    driver.on("F_eDocCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        EXPECT_TRUE(d.vVariosDocumentosComLeitor);
        EXPECT_FALSE(d.pnlRecepcaoFisica->isVisibleTo(&d));
        hands::type(d.MemoJustificativaCancelamento, "Cliente desistiu da compra", hands::Leave::Stay);
        hands::press(d.B_Sair);  // the first document has no reception
        db::Query* q = console.Q_NFeSelecionada;
        q->first();
        q->edit();
        q->fieldByName("ID_RECEPCAO_PRODUTO").setAsInteger(31);
        EXPECT_NO_THROW(q->post());
        q->next();
        q->edit();
        // Not this note's reception: refused as soon as it is typed into the row.
        EXPECT_THROW(q->fieldByName("ID_RECEPCAO_PRODUTO").setAsInteger(31), ui::Abort);
        q->cancel();
        return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
    });
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar")
        .answer(ui::mrOk, "obrigatório informar uma Recepção Física encerrada para Documento Nº 1001")
        .answer(ui::mrOk, "Documento Nº 1003, não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado!");
    console.cancelarFacade();
    EXPECT_FALSE(console.cancelamento().cancelamento_nota);
}

TEST_F(Cancelamento, InutilizacaoDeCTeNoConsoleDeComponentes) {
    TF_eDoc_Nativo console;
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 7601)");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, 7721)");
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [](ui::Form& f) {
        hands::press(static_cast<TF_eDoc_Nativo&>(f).btnInutiliza);
        return int(ui::mrOk);
    });
    // The console opened on its CT-e list, then on its manifest list; the demo plant has no certificate.
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");
    prompts->answer(ui::mrOk, "Norma Técnica 2023.001");
    console.gerenciarCTe();
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");
    prompts->answer(ui::mrOk, "Falta Desenvolver!");
    console.gerenciarMDFe();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

}  // namespace korva::test

namespace korva::test {

TEST_F(Cancelamento, OutroPedidoDepoisDaTransferenciaExigeNovaTransferencia) {
    outrosPedidosDestino();
    TF_eDoc_Nativo console;
    console.TabSheetRomaneio->setTabVisible(true);
    console.selecionarNotas({1001});
    ui::ModalDriver driver;
    transfereTudo(driver);
    driver.on("F_eDocNFeCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
        // Types the order and leaves the edit, as the user does.
        auto digita = [&](const QString& pedido) { hands::type(d.edtPedidoDestino, pedido); };
        hands::press(d.rdbNovoFaturamento);
        hands::type(d.MemoJustificativaCancelamento, "Cliente pediu novo faturamento", hands::Leave::Stay);
        digita("20");
        hands::press(d.btnTranferenciaExpedicao);
        EXPECT_EQ(lotesNoPedido(20), 2);
        // Another order: the boxes go back to the note's order and the transfer no longer counts.
        digita("30");
        EXPECT_EQ(lotesNoPedido(10), 2);
        EXPECT_FALSE(d.ckbRealizaTransferencia->isChecked());
        hands::press(d.B_Sair);  // "&OK" refused
        hands::press(d.btnTranferenciaExpedicao);
        EXPECT_EQ(lotesNoPedido(30), 2);
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
    });
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar")
        .answer(ui::mrOk, "Transferência Concluída")
        .answer(ui::mrOk, "Não é possível prosseguir com o Cancelamento porque restaram itens")
        .answer(ui::mrOk, "Transferência Concluída");
    servico->respostaCancelamento = respostaCancelada();
    console.show();
    hands::press(console.btnCancela);
    EXPECT_EQ(console.respostaCancelamento().vPedidoDestino, 30);
    EXPECT_EQ(lotesNoPedido(30), 2);
    EXPECT_EQ(lotesNoPedido(20), 0);
}

TEST_F(Cancelamento, VariosDocumentosNovoFaturamentoPelaGrade) {
    outrosPedidosDestino();
    segundaNotaComLeitor();
    executa("UPDATE KORVA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    TF_eDoc console;
    console.TabSheetRomaneio->setTabVisible(true);
    console.selecionarNotas({1001, 1003});
    ui::ModalDriver driver;
    transfereTudo(driver);
    driver.on("F_eDocCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        ui::DBGrid* g = d.cxGrid2;
        hands::type(d.MemoJustificativaCancelamento, "Cliente pediu novo faturamento", hands::Leave::Stay);
        hands::press(d.rdbNovoFaturamento);
        EXPECT_TRUE(d.pnlDocumentosItensLeitor->isVisibleTo(&d));
        auto digita = [&](int linha, const QString& pedido) { digitaDestino(d, g, linha, pedido); };
        auto transfere = [&](int linha) { transfereLinha(g, linha); };
        digita(0, "20");
        EXPECT_EQ(g->currentIndex().row(), 1);  // Enter goes on to the next document
        digita(1, "30");
        transfere(0);
        EXPECT_EQ(lotesNoPedido(20), 2);
        // Row 1 now goes to order 40: the boxes sent to 20 come back and its transfer is open again.
        digita(0, "40");
        EXPECT_EQ(lotesNoPedido(20), 0);
        EXPECT_EQ(lotesNoPedido(10), 2);
        hands::press(d.B_Sair);  // "&OK" refused: no transfer finished
        transfere(0);
        transfere(1);
        EXPECT_EQ(lotesNoPedido(40), 2);
        EXPECT_EQ(lotesNoPedido(30), 1);
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
    });
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar")
        .answer(ui::mrOk, "Transferência Concluída")
        .answer(ui::mrOk, "restaram itens da expedição")
        .answer(ui::mrOk, "Transferência Concluída")
        .answer(ui::mrOk, "Transferência Concluída")
        // No document manager listens here: the cancellation itself fails after the dialog.
        .answer(ui::mrOk, "Ocorreu um erro durante o cancelamento da NFe.");
    console.cancelarFacade();
    EXPECT_TRUE(console.cancelamento().cancelamento_nota);
    EXPECT_EQ(lotesNoPedido(10) + lotesNoPedido(11), 0);
}

}  // namespace korva::test

namespace korva::test {

// Without a required reception the documents grid appears only for "Novo Faturamento"; each note is still
// cancelled with the order its boxes went to.
TEST_F(Cancelamento, GradeDeNovoFaturamentoLevaOPedidoDeCadaNota) {
    outrosPedidosDestino();
    segundaNotaComLeitor();
    TF_eDoc_Nativo console;
    console.TabSheetRomaneio->setTabVisible(true);
    console.selecionarNotas({1001, 1003});
    ui::ModalDriver driver;
    transfereTudo(driver);
    driver.on("F_eDocNFeCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
        hands::type(d.MemoJustificativaCancelamento, "Cliente pediu novo faturamento", hands::Leave::Stay);
        EXPECT_FALSE(d.pnlDocumentosItensLeitor->isVisibleTo(&d));
        hands::press(d.rdbNovoFaturamento);
        EXPECT_TRUE(d.pnlDocumentosItensLeitor->isVisibleTo(&d));
        digitaDestino(d, d.cxGrid2, 0, "20");
        digitaDestino(d, d.cxGrid2, 1, "30");
        return transfereAsDuasEConfirma(d);
    });
    cancelaComDestinos20e30(console);
}

}  // namespace korva::test

namespace korva::test {

// The documents grid's reception and destination cells are look-up edits: a click on a cell's button opens the
// look-up and the chosen value goes into that row.
TEST_F(Cancelamento, BotoesDaGradeEscolhemRecepcaoEPedidoDestino) {
    outrosPedidosDestino();
    segundaNotaComLeitor();
    executa("UPDATE KORVA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    executa("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, DATA_ENCERRAMENTO, "
            "SEQUENCIAL_NOTA_SAIDA) VALUES (31, 1, 'N', SYSDATE, 1001)");
    executa("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (1, 31)");
    // The module's look-up window, as the loaded module has it.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    if (!F_PesquisaGlobal5) {
        pesquisa = std::make_unique<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5 = pesquisa.get();
    }
    TF_eDoc_Nativo console;
    console.TabSheetRomaneio->setTabVisible(true);
    console.selecionarNotas({1001, 1003});
    // What the user picks in each look-up, in turn: the list's first column and its value.
    QList<std::pair<QString, int>> escolhas{{"Nº Recepção Física", 31}, {"Nº Pedido Destino", 20}, {"Nº Pedido Destino", 30}};
    ui::ModalDriver driver;
    transfereTudo(driver);
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        if (escolhas.isEmpty()) return int(ui::mrCancel);
        const auto [coluna, valor] = escolhas.takeFirst();
        // An order whose own boxes are shipped is never offered as a destination.
        if (coluna == "Nº Pedido Destino") {
            EXPECT_FALSE(p.Query->locate(coluna, 11));
        }
        return p.Query->locate(coluna, valor) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    driver.on("F_eDocNFeCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
        ui::DBGrid* g = d.cxGrid2;
        db::Query* q = console.Q_NFeSelecionada;
        hands::type(d.MemoJustificativaCancelamento, "Cliente pediu novo faturamento", hands::Leave::Stay);
        pesquisaNaLinha(g, 0, "ID_RECEPCAO_PRODUTO");
        q->first();
        EXPECT_EQ(q->fieldByName("ID_RECEPCAO_PRODUTO").asInteger(), 31);
        hands::press(d.rdbNovoFaturamento);
        pesquisaNaLinha(g, 0, "SEQUENCIAL_PEDIDO_DESTINO");
        pesquisaNaLinha(g, 1, "SEQUENCIAL_PEDIDO_DESTINO");
        q->first();
        EXPECT_EQ(q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asInteger(), 20);
        q->next();
        EXPECT_EQ(q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asInteger(), 30);
        return transfereAsDuasEConfirma(d);
    });
    cancelaComDestinos20e30(console);
    if (pesquisa) F_PesquisaGlobal5 = nullptr;
    EXPECT_TRUE(escolhas.isEmpty());
    EXPECT_EQ(lotesNoPedido(20), 2);
    EXPECT_EQ(lotesNoPedido(30), 1);
}

}  // namespace korva::test
