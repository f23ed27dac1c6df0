// Moving shipped boxes between two orders, local or on the master database, as the user and the note
// cancellation drive the transfer window.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "logistics/freight/exportacao_produtos_expedidos.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/database_templates.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

namespace hands = korva::test;

// Orders 10 and 20 (local) and 30 (master, with the same customer and product); order 10 holds boxes
// C1 and C2 of product 900 and C3 of product 901, which only order 10 has.
void pedidos(db::Connection& c, const QList<int>& numeros) {
    c.execute("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL) VALUES (77, 'C', 'Cliente Teste')");
    c.execute("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, GERA_CONSISTENCIA_ENTRADA) VALUES (5, 1)");
    c.execute("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (900, '900', 'Picanha')");
    c.execute("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (901, '901', 'Cupim')");
    for (int p : numeros) {
        c.execute(QString("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, "
                          "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (%1, %1, 1, 'A', 77, 5)")
                      .arg(p));
        c.execute(QString("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                          "EXPEDIDO) VALUES (%1, %2, 900, 0)")
                      .arg(p * 10 + 1)
                      .arg(p));
    }
}

class Transferencia : public ::testing::Test {
protected:
    void SetUp() override {
        masterPath_ = dir_.filePath("master.db");
        korva::test::copyDatabase(korva::test::schemaTemplate(), masterPath_);
        master_ = db::Connection::open(masterPath_);
        pedidos(*master_, {30});
        db_ = std::make_unique<korva::test::TempDatabase>(false);
        db::Connection& c = db_->host();
        pedidos(c, {10, 20, 40});
        c.execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                  "VALUES (102, 10, 901)");
        const char* caixas[] = {"(1, 101, 900, 'C1', 20.5, 1, 9001, 5, 4)", "(2, 101, 900, 'C2', 19.5, 1, 9002, 6, 4)",
                                "(3, 102, 901, 'C3', 10, 1, 9003, 7, 4)"};
        for (const char* v : caixas)
            c.execute(QString("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                              "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE, SEQUENCIAL_CONTA_CORRENTE, "
                              "ID_ITEM_RECEPCAO_PRODUTO, CODIGO_ALMOXARIFADO) VALUES %1")
                          .arg(v));
        for (const char* caixa : {"C1", "C2", "C3"})
            c.execute(QString("INSERT INTO KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, "
                              "SEQUENCIAL_PEDIDO, NUMERO_CAIXA) VALUES (KORVA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO.NEXTVAL, 10, '%1')")
                          .arg(caixa));
        korva::overrideSetting("database/master", masterPath_);
        prompter_ = new ui::ScriptedPrompter;
        scoped_ = std::make_unique<ui::ScopedPrompter>(std::unique_ptr<ui::Prompter>(prompter_));
        nova();
    }
    // The window as the menu opens it, shown.
    TF_ExportacaoProdutosExpedidos& nova() {
        janela_ = std::make_unique<TF_ExportacaoProdutosExpedidos>();
        F_ExportacaoProdutosExpedidos = janela_.get();
        janela_->show();
        return *janela_;
    }
    void TearDown() override {
        janela_.reset();
        scoped_.reset();
        korva::overrideSetting("database/master", QVariant());
    }
    db::Connection& c() { return db_->database().connection(); }
    QString texto(const QString& sql) { return c().scalar(sql).toString(); }
    QString noMaster(const QString& sql) { return master_->scalar(sql).toString(); }
    // The box numbers of an order, in order, in the local database or the master.
    QString caixas(int pedido, bool master = false) {
        const QString sql = QString("SELECT NVL(WM_CONCAT(NUMERO_CAIXA), '-') FROM (SELECT L.NUMERO_CAIXA FROM "
                                    "KORVA_VEN.ITEM_PEDIDO_LOTE L JOIN KORVA_VEN.ITEM_PEDIDO I ON "
                                    "I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = %1 "
                                    "ORDER BY 1)")
                                .arg(pedido);
        return master ? noMaster(sql) : texto(sql);
    }
    QString controles() {
        return texto("SELECT NVL(WM_CONCAT(NUMERO_CAIXA || ':' || SEQUENCIAL_PEDIDO_ORIGEM || '>' || "
                     "SEQUENCIAL_PEDIDO_DESTINO), '-') FROM (SELECT * FROM KORVA_VEN.CONTROLE_ETIQUETA ORDER BY 1)");
    }
    // Loads both sides (all items) as the user does by typing and leaving the four edits.
    static void carrega(TF_ExportacaoProdutosExpedidos& j, double origem, double destino) {
        hands::type(j.nedtPedOrigem, QString::number(origem));
        hands::type(j.Edt_ItemOrigem, "");
        hands::type(j.nedtPedDestino, QString::number(destino));
        hands::type(j.Edt_ItemDestino, "");
    }
    // Selects the rows of the given boxes in a list.
    static void seleciona(ui::DBGrid* g, db::Query* q, const QStringList& numeros) {
        g->clearSelectedRows();
        for (const QString& n : numeros) {
            ASSERT_TRUE(q->locate("NUMERO_CAIXA", n)) << n.toStdString();
            g->selectRow(q->recNo() - 1);
        }
    }
    void move(TF_ExportacaoProdutosExpedidos& j, double de, double para, const QStringList& numeros) {
        carrega(j, de, para);
        seleciona(j.cxGridOrigem, j.Q_Origem, numeros);
        prompter_->answer(ui::mrYes, "caixas selecionadas");
        hands::press(j.btnOrigemDestino);
    }
    qint64 contagem(const QString& chave, bool master = false) {
        return master ? master_->sessionValue(chave).toLongLong() : c().sessionValue(chave).toLongLong();
    }
    void chavesEquilibradas() {
        for (const QString& banco : {QString(), QString("@MASTER")})
            EXPECT_EQ(c().sessionValue("REPLICATION_ENABLED_COUNT" + banco).toLongLong(),
                      c().sessionValue("REPLICATION_DISABLED_COUNT" + banco).toLongLong())
                << banco.toStdString();
        EXPECT_EQ(c().sessionValue("REPLICATION_MODE").toInt(), 0);
        EXPECT_EQ(c().sessionValue("REPLICATION_MODE@MASTER").toInt(), 0);
    }

    QTemporaryDir dir_;
    QString masterPath_;
    db::ConnectionPtr master_;
    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompter_ = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scoped_;
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> janela_;
};

TEST_F(Transferencia, SelectedBoxesMoveLocallyEachGetsItsControlRowAndTheProductWithoutTargetStays) {
    TF_ExportacaoProdutosExpedidos& j = *janela_;
    carrega(j, 10, 20);
    EXPECT_EQ(j.linkPedidoOrigem(), "LOCAL");
    EXPECT_EQ(j.lblPedidoOrigem->caption(), "Cliente Teste");
    EXPECT_EQ(j.Q_Origem->recordCount(), 3);
    EXPECT_TRUE(j.btnOrigemDestino->isEnabled());
    EXPECT_FALSE(j.btnDestinoOrigem->isEnabled()) << "the destination list is empty";
    EXPECT_EQ(j.Q_Origem->fieldByName("PRODUTO").asString(), "00000900 - Picanha");
    seleciona(j.cxGridOrigem, j.Q_Origem, {"C3", "C1", "C2"});
    prompter_->answer(ui::mrYes, "caixas selecionadas")
        .answer(ui::mrOk, "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser "
                          "transferidos.\r00000901 - Cupim");
    hands::press(j.btnOrigemDestino);
    EXPECT_EQ(caixas(10), "C3");
    EXPECT_EQ(caixas(20), "C1,C2");
    EXPECT_EQ(controles(), "C1:10>20,C2:10>20") << "one row per moved box, also with a product left behind";
    EXPECT_EQ(texto("SELECT NVL(WM_CONCAT(NUMERO_CAIXA), '-') FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                    "WHERE SEQUENCIAL_PEDIDO = 10"),
              "C3")
        << "only the moved boxes lose their consistency rows on the order they left";
    EXPECT_EQ(texto("SELECT NVL(WM_CONCAT(NUMERO_CAIXA), '-') FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                    "WHERE SEQUENCIAL_PEDIDO = 20"),
              "C1,C2");
    EXPECT_EQ(texto("SELECT EXPEDIDO || '/' || QUANTIDADE_EXPEDIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 201"),
              "1/2");
    EXPECT_EQ(texto("SELECT QUANTIDADE_EXPEDIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101"), "0");
    EXPECT_EQ(j.Q_Destino->recordCount(), 2) << "both lists read again";

    // Back to 10 (no control row left for C1), then C2 on to 40 (one row per pair).
    seleciona(j.cxGridDestino, j.Q_Destino, {"C1"});
    prompter_->answer(ui::mrYes, "caixas selecionadas");
    hands::press(j.btnDestinoOrigem);
    EXPECT_EQ(controles(), "C2:10>20");
    move(nova(), 20, 40, {"C2"});
    EXPECT_EQ(controles(), "C2:10>20,C2:20>40");
    EXPECT_EQ(caixas(40), "C2");
}

// F3 in an edit opens its lookup; the chosen value is put in the edit and its exit loads the side.
TEST_F(Transferencia, TheLookupsOfferTheirOrdersAndItemsAndTheChoiceLoadsTheSide) {
    c().execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 40");
    TF_ExportacaoProdutosExpedidos& j = *janela_;
    auto escolhe = [&](ui::NumericEdit* campo, const char* coluna, const QVariant& valor) {
        QStringList oferecidos;
        ui::ModalDriver lookup;
        lookup.on("F_PesquisaGlobal2", [&](ui::Form& l) {
            auto* d = l.findChild<ui::DBGrid*>()->dataSource()->dataSet();
            for (d->first(); !d->eof(); d->next()) oferecidos << d->fieldByName(coluna).asString();
            return int(d->locate(coluna, valor) ? ui::mrOk : ui::mrCancel);
        });
        hands::pressKey(campo, "F3");
        oferecidos.sort();
        return oferecidos;
    };
    EXPECT_EQ(escolhe(j.nedtPedOrigem, "Pedido", 10), (QStringList{"10", "20"})) << "an invoiced order is not offered";
    EXPECT_EQ(j.lblPedidoOrigem->caption(), "Cliente Teste");
    EXPECT_EQ(j.linkPedidoOrigem(), "LOCAL");
    EXPECT_EQ(escolhe(j.Edt_ItemOrigem, "Produto", 901), (QStringList{"900", "901"}));
    EXPECT_EQ(j.lb_ItemOrigem->caption(), "Cupim");
    ASSERT_TRUE(j.Q_Origem->active());
    EXPECT_EQ(j.Q_Origem->recordCount(), 1) << "only the chosen product's boxes";
    EXPECT_EQ(escolhe(j.nedtPedDestino, "Pedido", 20), (QStringList{"10", "20"}));
    EXPECT_EQ(j.lblPedidoDestino->caption(), "Cliente Teste");
    EXPECT_EQ(escolhe(j.Edt_ItemDestino, "Produto", 900), QStringList{"900"});
    EXPECT_TRUE(j.Q_Destino->active());
    EXPECT_TRUE(j.btnOrigemDestino->isEnabled()) << "both lists open, the origin's not empty";

    // A note's cancellation may start from an invoiced order; the destination never.
    TF_ExportacaoProdutosExpedidos cancelamento;
    cancelamento.executandoCancelamentoNFe = true;
    cancelamento.show();
    EXPECT_EQ(escolhe(cancelamento.nedtPedOrigem, "Pedido", 40), (QStringList{"10", "20", "40"}));
    EXPECT_DOUBLE_EQ(cancelamento.nedtPedOrigem->value(), 40);
    EXPECT_EQ(escolhe(cancelamento.nedtPedDestino, "Pedido", QVariant()), (QStringList{"10", "20"}));
}

TEST_F(Transferencia, RefusalsBeforeAnyMoveLeaveTheBoxesWhereTheyAre) {
    TF_ExportacaoProdutosExpedidos& j = *janela_;
    // An unknown order is refused and the focus stays on it.
    prompter_->answer(ui::mrOk, "Pedido Inexistente ou já Faturado!");
    EXPECT_FALSE(hands::type(j.nedtPedOrigem, "99"));
    // An order with a composite product moves item by item.
    c().execute("UPDATE KORVA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 901");
    EXPECT_TRUE(hands::type(j.nedtPedOrigem, "10"));
    prompter_->answer(ui::mrOk, "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!");
    EXPECT_FALSE(hands::type(j.Edt_ItemOrigem, ""));
    c().execute("UPDATE KORVA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 0");
    c().execute("INSERT INTO KORVA_VEN.GRUPO_PRODUTO (ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (1, 5, 900)");
    prompter_->answer(ui::mrOk, "O Pedido Origem possui itens com produto similar!");
    EXPECT_FALSE(hands::type(j.Edt_ItemOrigem, ""));
    c().execute("DELETE FROM KORVA_VEN.GRUPO_PRODUTO");
    // A chosen origin product needs a destination item; the same order on both sides is refused.
    EXPECT_TRUE(hands::type(j.Edt_ItemOrigem, "900"));
    prompter_->answer(ui::mrOk, "Pedido de Origem e Destino iguais, verifique!");
    EXPECT_FALSE(hands::type(j.nedtPedDestino, "10"));
    EXPECT_TRUE(hands::type(j.nedtPedDestino, "20"));
    hands::type(j.Edt_ItemDestino, "");
    seleciona(j.cxGridOrigem, j.Q_Origem, {"C1"});
    prompter_->answer(ui::mrYes, "caixas selecionadas").answer(ui::mrOk, "Selecione o item de destino!");
    hands::press(j.btnOrigemDestino);
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
    // An invoiced origin is refused outside a cancellation or a return.
    hands::type(j.Edt_ItemDestino, "900");
    c().execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 10");
    prompter_->answer(ui::mrYes, "caixas selecionadas").answer(ui::mrOk, "Não é permitido exportar caixas de Pedidos já Faturados!");
    hands::press(j.btnOrigemDestino);
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
    prompter_->answer(ui::mrNo, "caixas selecionadas");
    hands::press(j.btnOrigemDestino);
    EXPECT_EQ(caixas(10), "C1,C2,C3");
    EXPECT_EQ(controles(), "-");
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
}

TEST_F(Transferencia, AcrossDatabasesTheBoxIsCopiedWithANewIdAndTheSwitchesAreBalanced) {
    TF_ExportacaoProdutosExpedidos& j = *janela_;
    move(j, 10, 30, {"C1"});
    EXPECT_EQ(j.linkPedidoDestino(), "REMOTO");
    EXPECT_EQ(caixas(10), "C2,C3");
    EXPECT_EQ(caixas(30, true), "C1");
    EXPECT_EQ(noMaster("SELECT ID_ITEM_PEDIDO_LOTE || '|' || LIBERADO || '|' || USUARIO_CRIACAO || '|' || PESO * 10 || '|' || "
                       "CODIGO_ALMOXARIFADO || '|' || NVL(SEQUENCIAL_CONTA_CORRENTE, ID_ITEM_RECEPCAO_PRODUTO) "
                       "FROM KORVA_VEN.ITEM_PEDIDO_LOTE"),
              "1000|1|FATURISTA|205|4|")
        << "the master's own sequence, released, the stock and receipt ties cleared";
    EXPECT_EQ(noMaster("SELECT EXPEDIDO || '/' || QUANTIDADE_EXPEDIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 301"),
              "1/1");
    EXPECT_EQ(texto("SELECT QUANTIDADE_EXPEDIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101"), "1");
    EXPECT_EQ(contagem("REPLICATION_ENABLED_COUNT"), 1);
    EXPECT_EQ(contagem("REPLICATION_ENABLED_COUNT@MASTER"), 1);
    chavesEquilibradas();

    // Back from the master: a new local id, and no item update for the master's order.
    carrega(nova(), 30, 20);
    EXPECT_EQ(janela_->linkPedidoOrigem(), "REMOTO");
    seleciona(janela_->cxGridOrigem, janela_->Q_Origem, {"C1"});
    prompter_->answer(ui::mrYes, "caixas selecionadas");
    hands::press(janela_->btnOrigemDestino);
    EXPECT_EQ(caixas(30, true), "-");
    EXPECT_EQ(caixas(20), "C1");
    EXPECT_EQ(texto("SELECT ID_ITEM_PEDIDO_LOTE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'C1'"), "1000");
    EXPECT_EQ(noMaster("SELECT QUANTIDADE_EXPEDIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 301"), "1")
        << "the remote origin's items are left to the master";
    EXPECT_EQ(controles(), "C1:10>30,C1:30>20") << "10>30 then 30>20: different pairs";
    chavesEquilibradas();
}

TEST_F(Transferencia, BothOrdersOnTheMasterMoveThereWithTheMastersOwnRoutines) {
    master_->execute("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, CODIGO_CLIENTE, "
                     "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (31, 31, 1, 'A', 77, 5)");
    master_->execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                     "VALUES (311, 31, 900)");
    master_->execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
                     "NUMERO_CAIXA, PESO) VALUES (7, 311, 900, 'M7', 30)");
    TF_ExportacaoProdutosExpedidos& j = *janela_;
    carrega(j, 30, 31);
    EXPECT_EQ(j.linkPedidoOrigem() + ">" + j.linkPedidoDestino(), "REMOTO>REMOTO");
    EXPECT_FALSE(j.btnOrigemDestino->isEnabled()) << "nothing on the origin";
    prompter_->answer(ui::mrYes, "Deseja transferir todas caixas");
    hands::press(j.btnDestinoOrigemTodos);
    EXPECT_EQ(caixas(30, true), "M7");
    EXPECT_EQ(noMaster("SELECT ID_ITEM_PEDIDO_LOTE FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), "7") << "moved in place";
    EXPECT_EQ(noMaster("SELECT COUNT(*) FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_PEDIDO = 30 AND "
                       "NUMERO_CAIXA = 'M7'"),
              "1")
        << "the master's consistency row for the order the box reached";
    EXPECT_EQ(noMaster("SELECT EXPEDIDO || '/' || QUANTIDADE_EXPEDIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 301"),
              "1/1");
    EXPECT_EQ(contagem("REPLICATION_ENABLED_COUNT"), 0) << "the local mode is not touched";
    EXPECT_EQ(contagem("REPLICATION_ENABLED_COUNT@MASTER"), 1);
    chavesEquilibradas();
    EXPECT_EQ(controles(), "M7:31>30");
}

// Every arrow on every pair of sides (local or master): all boxes over, one back, the same one over
// again, all back; each step leaves the boxes where the arrow sent them and the round trip no control row.
TEST_F(Transferencia, EveryArrowMovesTheBoxesOnEveryPairOfSides) {
    c().execute("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'C3'");
    master_->execute("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, CODIGO_CLIENTE, "
                     "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (31, 31, 1, 'A', 77, 5)");
    master_->execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                     "VALUES (311, 31, 900)");
    for (const char* v : {"(7, 'M1', 311, 900, 10)", "(8, 'M2', 311, 900, 10)"})
        master_->execute(QString("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, "
                                 "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES %1").arg(v));
    struct Caso {
        int origem, destino;
        bool origemNoMaster, destinoNoMaster, caixasNaOrigem;
        QString links, primeira, todas;
    };
    const Caso casos[] = {
        {10, 20, false, false, true, "LOCAL>LOCAL", "C1", "C1,C2"},
        {10, 30, false, true, true, "LOCAL>REMOTO", "C1", "C1,C2"},
        {30, 10, true, false, false, "REMOTO>LOCAL", "C1", "C1,C2"},
        {30, 31, true, true, false, "REMOTO>REMOTO", "M1", "M1,M2"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.links.toStdString());
        TF_ExportacaoProdutosExpedidos& j = nova();
        carrega(j, k.origem, k.destino);
        ASSERT_EQ(j.linkPedidoOrigem() + ">" + j.linkPedidoDestino(), k.links);
        const auto lado = [&](bool origem) {
            return caixas(origem ? k.origem : k.destino, origem ? k.origemNoMaster : k.destinoNoMaster);
        };
        // The side holding the boxes first sends them all, takes one back, sends it again and takes all back.
        const bool daOrigem = k.caixasNaOrigem;
        const auto todas = [&](bool paraDestino) {
            prompter_->answer(ui::mrYes, "Deseja transferir todas caixas");
            hands::press(paraDestino ? j.btnOrigemDestinoTodos : j.btnDestinoOrigemTodos);
        };
        const auto uma = [&](bool paraDestino) {
            seleciona(paraDestino ? j.cxGridOrigem : j.cxGridDestino, paraDestino ? j.Q_Origem : j.Q_Destino, {k.primeira});
            prompter_->answer(ui::mrYes, "caixas selecionadas");
            hands::press(paraDestino ? j.btnOrigemDestino : j.btnDestinoOrigem);
        };
        const QString resto = QString(k.todas).remove(k.primeira + ",");
        todas(daOrigem);
        EXPECT_EQ(lado(daOrigem), "-");
        EXPECT_EQ(lado(!daOrigem), k.todas);
        uma(!daOrigem);
        EXPECT_EQ(lado(daOrigem), k.primeira);
        EXPECT_EQ(lado(!daOrigem), resto);
        uma(daOrigem);
        EXPECT_EQ(lado(daOrigem), "-");
        EXPECT_EQ(lado(!daOrigem), k.todas);
        todas(!daOrigem);
        EXPECT_EQ(lado(daOrigem), k.todas);
        EXPECT_EQ(lado(!daOrigem), "-");
        EXPECT_EQ(controles(), "-");
        chavesEquilibradas();
        EXPECT_EQ(prompter_->pendingAnswers(), 0);
    }
}

TEST_F(Transferencia, AFailedMoveRollsBackTheWholeRunAndSwitchesReplicationOffOnBothDatabases) {
    master_->executeNative("CREATE TRIGGER RECUSA BEFORE INSERT ON \"KORVA_VEN.ITEM_PEDIDO_LOTE\" "
                           "WHEN NEW.NUMERO_CAIXA = 'C2' BEGIN SELECT RAISE(ABORT, 'caixa recusada'); END");
    TF_ExportacaoProdutosExpedidos& j = *janela_;
    carrega(j, 10, 30);
    seleciona(j.cxGridOrigem, j.Q_Origem, {"C1", "C2"});
    prompter_->answer(ui::mrYes, "caixas selecionadas").answer(ui::mrOk, "caixa recusada");
    hands::press(j.btnOrigemDestino);
    EXPECT_EQ(prompter_->pendingAnswers(), 0) << "the failure is shown to the user";
    EXPECT_EQ(caixas(10), "C1,C2,C3");
    EXPECT_EQ(caixas(30, true), "-");
    EXPECT_EQ(controles(), "-");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_PEDIDO = 10"), "3");
    chavesEquilibradas();
    EXPECT_FALSE(db_->database().inTransaction());

    // Inside a caller's transaction only the transfer's own work goes.
    db_->database().startTransaction();
    c().execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'B' WHERE SEQUENCIAL_PEDIDO = 40");
    seleciona(j.cxGridOrigem, j.Q_Origem, {"C2"});
    prompter_->answer(ui::mrYes, "caixas selecionadas").answer(ui::mrOk, "caixa recusada");
    hands::press(j.btnOrigemDestino);
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
    EXPECT_TRUE(db_->database().inTransaction());
    EXPECT_EQ(texto("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 40"), "B");
    seleciona(j.cxGridOrigem, j.Q_Origem, {"C1"});
    prompter_->answer(ui::mrYes, "caixas selecionadas");
    hands::press(j.btnOrigemDestino);
    EXPECT_TRUE(db_->database().inTransaction()) << "the caller's transaction is the caller's to end";
    db_->database().rollback();
    EXPECT_EQ(caixas(10), "C1,C2,C3");
    EXPECT_EQ(texto("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 40"), "A");
}

TEST_F(Transferencia, ACompositeOrderIsMovedItemByItemAndTheCallerLearnsWhetherAllWent) {
    c().execute("UPDATE KORVA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 901");
    c().execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (202, 20, 901)");
    for (bool tudo : {false, true}) {
        ui::ModalDriver driver;
        bool editavel = false;
        driver.on("F_ExportacaoProdutosExpedidos", [&](ui::Form& f) {
            auto& j = static_cast<TF_ExportacaoProdutosExpedidos&>(f);
            editavel = j.Edt_ItemOrigem->isEnabled() && j.pnlMeio->isEnabled() && !j.btnPsqPedOrigem->isEnabled();
            // The user moves the product 900, and on the second opening 901, which was left.
            for (int produto : tudo ? QList<int>{901} : QList<int>{900}) {
                hands::type(j.Edt_ItemOrigem, QString::number(produto));
                hands::type(j.Edt_ItemDestino, QString::number(produto));
                hands::press(j.btnOrigemDestinoTodos);  // no question in a cancellation
            }
            return int(ui::mrOk);
        });
        TF_ExportacaoProdutosExpedidos j;
        j.SetarPedidoOrigemDestino(10, 20);
        EXPECT_TRUE(editavel);
        EXPECT_EQ(j.vFinalizadaTransferencia, tudo) << tudo;
        EXPECT_EQ(caixas(10), tudo ? "-" : "C3");
    }
}

TEST_F(Transferencia, CancellationMovesAWholeOrderWhileOpeningAndTheUndoBringsItBack) {
    ui::ModalDriver driver;
    bool somenteLeitura = false;
    driver.on("F_ExportacaoProdutosExpedidos", [&](ui::Form& f) {
        auto& j = static_cast<TF_ExportacaoProdutosExpedidos&>(f);
        somenteLeitura = !j.btnOrigemDestino->isEnabled() && !j.pnlMeio->isEnabled() && !j.Edt_ItemOrigem->isEnabled();
        return int(ui::mrOk);
    });
    c().execute("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'C3'");
    c().execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 10");  // the note's order
    janela_->hide();  // the note's cancellation runs the window itself, modally
    janela_->SetarPedidoOrigemDestino(10, 20);
    EXPECT_TRUE(somenteLeitura);
    EXPECT_TRUE(janela_->vFinalizadaTransferencia);
    EXPECT_EQ(caixas(20), "C1,C2");
    EXPECT_EQ(controles(), "C1:10>20,C2:10>20");

    TF_ExportacaoProdutosExpedidos desfaz;
    EXPECT_TRUE(desfaz.DesfazerTransferenciaPedidoOrigemDestino(10, 20));
    EXPECT_EQ(caixas(10), "C1,C2");
    EXPECT_EQ(controles(), "-");
    EXPECT_EQ(driver.runs().size(), 1) << "the undo shows no window";

    // With zero the calls do nothing; an order with a composite product keeps its boxes for the user.
    TF_ExportacaoProdutosExpedidos zero;
    zero.SetarPedidoOrigemDestino(0, 20);
    EXPECT_TRUE(zero.DesfazerTransferenciaPedidoOrigemDestino(10, 0));
    c().execute("UPDATE KORVA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 901");
    TF_ExportacaoProdutosExpedidos composto;
    EXPECT_TRUE(composto.DesfazerTransferenciaPedidoOrigemDestino(10, 20)) << "nothing left on the destination";
    c().execute("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 201 WHERE NUMERO_CAIXA = 'C1'");
    TF_ExportacaoProdutosExpedidos restou;
    prompter_->answer(ui::mrOk, "restaram itens da expedição");
    EXPECT_FALSE(restou.DesfazerTransferenciaPedidoOrigemDestino(10, 20));
    EXPECT_EQ(caixas(20), "C1");
    EXPECT_EQ(driver.runs().size(), 1);
}

}  // namespace
