#include <QCoreApplication>

#include "devolucao_fixture.h"
#include "framework/pesquisa_global2.h"
#include "notes/returns/devolucao_digitacao_pedido.h"
#include "platform/db/database.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/controls.h"

#include <tuple>

namespace devolucao_test {
namespace {


// The return's new order being typed: the wizard past its update, its order record inserted, and the entry
// window over it (created as the wizard's new-order step creates it).
class Itens : public Devolucao {
public:
    void SetUp() override {
        Devolucao::SetUp();
        janela->CB_TipoDevolucao->setItemIndex(tipo());
        assistente = std::make_unique<TF_DevolucaoMercadoriaAssistente>(janela.get());
        assistente->show();
        digitaMotivo(assistente->CurrencyEdit1, "1");
        hands::press(assistente->B_Avancar[6]);
        hands::press(assistente->B_GerarPedido);
        db::Query& p = *assistente->Q_Pedido;
        p.close();
        p.paramByName("SEQUENCIAL_PEDIDO").setValue(4401);
        p.open();
        entrada = std::make_unique<TF_DevolucaoDigitacaoPedido>(assistente.get());
        p.insert();
        entrada->show();
        cabecalho(p);
    }
    void TearDown() override {
        if (entrada) entrada->hide();
        entrada.reset();
        assistente.reset();
        Devolucao::TearDown();
    }
    virtual int tipo() const { return 0; }
    db::Query& itens() { return *entrada->Q_Item_Pedido; }
    // "&Adiciona Itens", leaving the row it puts into edit state untouched.
    void adiciona() {
        hands::press(entrada->b_adiciona);
        if (itens().state() != db::DataSetState::Browse) itens().cancel();
    }
    db::Query& pedido() { return *assistente->Q_Pedido; }
    QString numero() const { return QString::number(qint64(assistente->pedido)); }
    // Posts the current item with a unit value; the text of the refusal, empty when saved.
    QString grava(double unitario) {
        const int antes = int(respostas->textos.size());
        if (itens().state() == db::DataSetState::Browse) itens().edit();
        itens().fieldByName("VALOR_UNITARIO").setValue(unitario);
        try {
            itens().post();
        } catch (const ui::Abort&) {
            itens().cancel();
            return respostas->textos.value(antes);
        }
        QCoreApplication::processEvents();
        // The list comes back on the saved item, in edit; left untouched here.
        EXPECT_EQ(itens().state(), db::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(itens().fieldByName("VALOR_UNITARIO").asFloat(), unitario);
        if (itens().state() != db::DataSetState::Browse) itens().cancel();
        return {};
    }
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente;
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> entrada;
};

TEST_F(Itens, ReturnedProductsEnterByBoxesOrWeightPricedOnlyWithABillingUnitAndLinkedOnce) {
    // A refusal at the second product leaves the order without any, the button still offered, and one message.
    exec("CREATE TRIGGER TRG_FALHA_TESTE BEFORE INSERT ON KORVA_VEN.ITEM_PEDIDO WHEN (SELECT COUNT(*) FROM "
         "KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = NEW.SEQUENCIAL_PEDIDO) > 0 "
         "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END");
    erros.clear();
    hands::press(entrada->b_adiciona);
    exec("DROP TRIGGER TRG_FALHA_TESTE");
    EXPECT_EQ(erros.size(), 1) << erros.join("|").toStdString();
    erros.clear();
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = " + numero()), 0);
    EXPECT_TRUE(entrada->b_adiciona->isEnabled());
    adiciona();
    ASSERT_EQ(itens().recordCount(), 2) << respostas->textos.join("|").toStdString();
    EXPECT_EQ(entrada->DBGrid1->selectedIndex(), 3);  // on "Quantidade"
    EXPECT_FALSE(entrada->b_adiciona->isEnabled());
    EXPECT_TRUE(entrada->b_composicao->isEnabled());
    struct Caso {
        int produto;
        double quantidade, unitario;
        QString unidade;
    } casos[] = {{10, 50, 18, "KG"}, {12, 4, 0, "UN"}};
    for (const Caso& k : casos) {
        ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", k.produto));
        EXPECT_DOUBLE_EQ(itens().fieldByName("QUANTIDADE").asFloat(), k.quantidade) << k.produto;
        EXPECT_DOUBLE_EQ(itens().fieldByName("VALOR_UNITARIO").asFloat(), k.unitario) << k.produto;
        EXPECT_EQ(itens().fieldByName("TIPO_UNIDADE_MEDIDA").asString(), k.unidade) << k.produto;
        // Not a re-invoicing: the table value is not carried.
        EXPECT_TRUE(itens().fieldByName("VALOR_UNITARIO_TABELA").isNull()) << k.produto;
    }
    // The order's value counts the boxes by their net weight, whichever row is current.
    exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 5 WHERE SEQUENCIAL_PEDIDO = " + numero() + " AND SEQUENCIAL_PRODUTO = 12");
    entrada->abreItens();
    for (itens().first(); !itens().eof(); itens().next())
        EXPECT_DOUBLE_EQ(itens().fieldByName("VALOR_TOTAL_GERAL").asFloat(), 50 * 18 + 4 * 25 * 5);
    // Deleting one and adding again brings back only that one; the link to the return is written once.
    ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", 12));
    hands::pressOnPage(entrada->SpeedButton4);
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = " + numero()), 1);
    EXPECT_TRUE(entrada->b_adiciona->isEnabled());
    adiciona();
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = " + numero()), 2);
    EXPECT_EQ(conta("KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO", "SEQUENCIAL_PEDIDO = " + numero()), 1);
}

TEST_F(Itens, ASavedRowMeetsTheFloorTheBaseThePromotionalOrTheReleasedPrice) {
    exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1");
    exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO, NUMERO_TABELA, CODIGO_EMPRESA) VALUES (4409, 'Base', 45, 11)");
    adiciona();
    ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", 10));
    struct Caso {
        const char* nome;
        QVariant minimo, base, promocao, liberado;
        bool baseLista;
        double unitario;
        QString recusa;
    } casos[] = {
        {"under the floor", 15, {}, {}, {}, false, 14.99, QString::fromUtf8("Valor unitário não pode ser menor que 15,00 !")},
        {"at the floor", 15, {}, {}, {}, false, 15, ""},
        {"floor rounded half to even", 10.005, {}, {}, {}, false, 10, ""},
        {"under a floor rounded half to even", 10.005, {}, {}, {}, false, 9.99,
         QString::fromUtf8("Valor unitário não pode ser menor que 10,00 !")},
        {"under the base, no promotion", 15, 20, {}, {}, true, 18, QString::fromUtf8("Valor unitário não pode ser menor que 20,00 !")},
        {"under the promotion", 15, 20, 17, {}, true, 16, QString::fromUtf8("Valor unitário não pode ser menor que 17,00 !")},
        {"at least the promotion", 15, 20, 17, {}, true, 18, ""},
        {"under the released", 15, 20, 17, 19, true, 18, QString::fromUtf8("Valor unitário não pode ser menor que 19,00 !")},
        {"at least the released", 15, 20, {}, 17, true, 18, ""},
        {"base table without the product", 15, 20, {}, {}, false, 18,
         QString::fromUtf8("O Produto 1001 não está informado na Tabela Base 45 .Verifique!")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        exec("UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_MINIMO = :M, PRECO_PROMOCAO = :P, PRECO_LIBERADO = :L\n"
             " WHERE SEQUENCIAL_TABELA_PRECO = 4401 AND SEQUENCIAL_PRODUTO = 10",
             {{"M", k.minimo}, {"P", k.promocao}, {"L", k.liberado}});
        exec("UPDATE KORVA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_BASE = :B WHERE SEQUENCIAL_TABELA_PRECO = 4401",
             {{"B", k.base.isNull() ? QVariant() : QVariant(4409)}});
        exec("DELETE FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 4409");
        if (k.baseLista) exec("INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (4409, 10, :B)", {{"B", k.base}});
        ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", 10));
        EXPECT_EQ(grava(k.unitario), k.recusa);
        if (k.recusa.isEmpty()) {
            EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + numero() +
                                    " AND SEQUENCIAL_PRODUTO = 10")
                                 .toDouble(),
                             k.unitario);
        }
    }
    // A product the order's table does not list.
    exec("DELETE FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 4401 AND SEQUENCIAL_PRODUTO = 12");
    ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", 12));
    EXPECT_EQ(grava(5), QString::fromUtf8("Este produto não pertence à esta tabela! "));
}

TEST_F(Itens, TheUnitKeysTheItemLimitAndTheComposition) {
    adiciona();
    ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", 12));
    // Moving to another column of the grid puts the row into edit.
    entrada->DBGrid1->setSelectedIndex(3);
    ASSERT_EQ(itens().state(), db::DataSetState::Browse);
    entrada->DBGrid1->setSelectedIndex(5);
    EXPECT_EQ(itens().state(), db::DataSetState::Edit);
    if (itens().state() == db::DataSetState::Browse) itens().edit();
    // The row's total as it is typed: boxes by their net weight, kilograms as they stand.
    itens().fieldByName("VALOR_UNITARIO").setValue(5);
    entrada->recalculaTotal();
    EXPECT_DOUBLE_EQ(itens().fieldByName("VALOR_TOTAL").asFloat(), 4 * 25 * 5);
    entrada->teclaUnidade('k');
    EXPECT_EQ(itens().fieldByName("TIPO_UNIDADE_MEDIDA").asString(), "KG");
    entrada->recalculaTotal();
    EXPECT_DOUBLE_EQ(itens().fieldByName("VALOR_TOTAL").asFloat(), 4 * 5);
    entrada->teclaUnidade('x');
    EXPECT_EQ(itens().fieldByName("TIPO_UNIDADE_MEDIDA").asString(), "KG");
    EXPECT_EQ(grava(5), "");
    EXPECT_EQ(scalar("SELECT TIPO_UNIDADE_MEDIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + numero() +
                     " AND SEQUENCIAL_PRODUTO = 12")
                  .toString(),
              "P");
    // The limit refuses an order holding more items than allowed, not one at the limit.
    for (auto [limite, recusa] : {std::pair{2, false}, std::pair{1, true}}) {
        exec("UPDATE KORVA.CONFIG_KORVA SET LIMITE_ITENS_PEDIDO = :L", {{"L", limite}});
        entrada->FormShow();
        ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", 10));
        EXPECT_EQ(grava(18), recusa ? QString("Quantidade de itens maior que a quantidade permitida.") : QString()) << limite;
    }
    exec("UPDATE KORVA.CONFIG_KORVA SET LIMITE_ITENS_PEDIDO = NULL");
    entrada->FormShow();
    // A product without components: nothing is deleted.
    ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", 10));
    hands::press(entrada->b_composicao);
    EXPECT_TRUE(respostas->mostrou(QString::fromUtf8("Este produto não possui composição!")));
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = " + numero()), 2);
    // With components the item gives way to them, unpriced.
    exec("INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (10, 11, 3)");
    exec("INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (10, 12, 1)");
    // A refusal at the second component keeps the item, without the first component, and says so once.
    exec("CREATE TRIGGER TRG_FALHA_TESTE BEFORE INSERT ON KORVA_VEN.ITEM_PEDIDO WHEN NEW.SEQUENCIAL_PRODUTO = 12 "
         "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END");
    erros.clear();
    ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", 10));
    hands::press(entrada->b_composicao);
    exec("DROP TRIGGER TRG_FALHA_TESTE");
    EXPECT_EQ(erros.size(), 1) << erros.join("|").toStdString();
    erros.clear();
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = " + numero() + " AND SEQUENCIAL_PRODUTO = 10"), 1);
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = " + numero()), 2);
    ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", 10));
    hands::press(entrada->b_composicao);
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = " + numero() + " AND SEQUENCIAL_PRODUTO = 10"), 0);
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = " + numero() + " AND QUANTIDADE = 0 AND VALOR_UNITARIO = 0 AND MODO_EMBARQUE = 'B'"), 2);
}

TEST_F(Itens, ClosingWithUnpricedItemsAsksOnceAndAnAbandonedOrderGetsNoLoadList) {
    adiciona();
    exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = " + numero());
    entrada->efetivado = true;
    respostas->responde(QString::fromUtf8("Há produto(s) com valor unitário zerado!"), ui::mrNo);
    bool fecha = true;
    entrada->FormClose(fecha);
    EXPECT_FALSE(fecha);
    EXPECT_EQ(conta("KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO = " + numero()), 1);
    const int perguntas = int(respostas->textos.size());
    fecha = true;
    entrada->FormClose(fecha);
    EXPECT_TRUE(fecha);
    EXPECT_EQ(respostas->textos.size() - perguntas, 1);
    EXPECT_EQ(conta("KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO = " + numero()), 0);
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = " + numero()), 0);
    EXPECT_EQ(conta("KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0);
    EXPECT_EQ(conta("KORVA.CLAUSULA_IN", "CHAVE = 0 AND NUMERO = " + numero()), 0);
    EXPECT_EQ(conta("KORVA_VEN.ROMANEIO", "USUARIO_VISTO = 'FATURISTA'"), 0);
}

TEST_F(Itens, SavingAnOrderWithoutItemsDeletesItAndOpensNoLoadList) {
    entrada->efetivado = true;
    pedido().post();
    pedido().applyUpdates();
    pedido().commitUpdates();
    ASSERT_EQ(conta("KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO = " + numero()), 1);
    ASSERT_EQ(conta("KORVA.CLAUSULA_IN", "CHAVE = 0 AND NUMERO = " + numero()), 1);
    bool fecha = true;
    entrada->FormClose(fecha);
    EXPECT_TRUE(fecha);
    EXPECT_EQ(conta("KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO = " + numero()), 0);
    EXPECT_EQ(conta("KORVA_VEN.ROMANEIO", "USUARIO_VISTO = 'FATURISTA'"), 0);
}

class ItensRefaturamento : public Itens {
public:
    int tipo() const override { return 1; }
};

TEST_F(Itens, SavingTheNewOrderKeepsItsRemarksAndNeedsTheRightToInsertNotToChange) {
    adiciona();
    exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 5 WHERE SEQUENCIAL_PEDIDO = " + numero());
    entrada->abreItens();
    ASSERT_EQ(pedido().state(), db::DataSetState::Edit);
    exec("UPDATE KORVA.USUARIO_PERMISSAO SET NO_INSERT = 1, NO_UPDATE = 0 WHERE USUARIO = 'FATURISTA'");
    erros.clear();
    hands::press(entrada->B_Grava);
    EXPECT_EQ(erros.size(), 1) << erros.join("|").toStdString();
    erros.clear();
    EXPECT_FALSE(entrada->efetivado);
    // A user who may insert but not change finishes the order he is making, and its load list is made.
    exec("UPDATE KORVA.USUARIO_PERMISSAO SET NO_INSERT = 0, NO_UPDATE = 1 WHERE USUARIO = 'FATURISTA'");
    // The remarks typed on the observations go with it.
    for (auto [memo, texto] : {std::pair{"dbObsFaturamento", "Faturar em kg"}, std::pair{"dbObsExpedicao", "Doca 2"}}) {
        auto* m = entrada->findChild<ui::DBMemo*>(memo);
        ASSERT_TRUE(m) << memo;
        m->setPlainText(texto);
        m->updateRecord();
    }
    hands::pressOnPage(entrada->B_Grava);
    EXPECT_TRUE(entrada->efetivado);
    EXPECT_EQ(conta("KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO = " + numero() + " AND SEQUENCIAL_ROMANEIO IS NOT NULL"), 1);
    EXPECT_EQ(conta("KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO = " + numero() +
                                            " AND OBSERVACAO_NOTA = 'Faturar em kg' AND OBSERVACAO = 'Doca 2'"),
              1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItensRefaturamento, AReinvoicedItemKeepsTheTableValueWhateverTheChecksComputed) {
    exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1");
    adiciona();
    ASSERT_TRUE(itens().locate("SEQUENCIAL_PRODUTO", 10));
    EXPECT_DOUBLE_EQ(itens().fieldByName("VALOR_UNITARIO_TABELA").asFloat(), 18);
    EXPECT_EQ(grava(16), "");
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_UNITARIO_TABELA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + numero() +
                            " AND SEQUENCIAL_PRODUTO = 10")
                         .toDouble(),
                     18);
}

// The order record's checks, each on an otherwise valid order.
TEST_F(Itens, TheOrderRecordChecksRegionTeamCategoryTableAndClient) {
    struct Caso {
        const char* nome;
        QString filtro;
        std::function<void(Itens&)> prepara;
        QString mensagem;  // empty: saved
    } casos[] = {
        {"valid", "R", [](Itens&) {}, ""},
        {"client without region", "R",
         [](Itens& t) { t.exec("UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 200"); },
         QString::fromUtf8(" Este cliente não tem uma região de venda cadastrada.")},
        {"blocked client", "R",
         [](Itens& t) {
             t.exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (4401, 200, SYSDATE, 'B')");
         },
         QString::fromUtf8("Não é possível realizar esta operação com um Cliente Bloqueado!")},
        {"user in several teams", "E", [](Itens&) {}, QString::fromUtf8("em várias Equipes de Vendas")},
        {"category of the agent in client mode", "R",
         [](Itens& t) { t.exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 11"); },
         QString::fromUtf8("Esta não é uma Categoria válida para o Cliente")},
        {"category of the agent in either mode", "R",
         [](Itens& t) { t.exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 2 WHERE CODIGO_EMPRESA = 11"); }, ""},
        {"category reserved to other companies", "R",
         [](Itens& t) {
             t.exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 701");
             t.exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (701, 12)");
         },
         QString::fromUtf8("Esta não é uma Categoria válida para o Agente")},
        {"decentralised table of another company", "R",
         [](Itens& t) {
             t.exec("UPDATE KORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1 WHERE CODIGO_EMPRESA = 11");
             t.exec("UPDATE KORVA_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 12 WHERE SEQUENCIAL_TABELA_PRECO = 4401");
         },
         QString::fromUtf8("Essa Tabela de Preço não pertence a este Representante!")},
        {"condition not allowed", "R", [](Itens& t) { t.exec("DELETE FROM KORVA_FIN.CONDICAO_SITUACAO WHERE CODIGO_SITUACAO = 4401"); },
         QString::fromUtf8("Esta Condição de Pagamento não é autorizada para este Cliente!")},
        {"agent outside the user's regions", "R",
         [](Itens& t) { t.exec("DELETE FROM KORVA_FIN.REGIAO_USUARIO WHERE USUARIO = 'FATURISTA'"); },
         QString::fromUtf8("Este não é um agente válido! ")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        for (const char* f : {"SEQUENCIAL_REGIAO_VENDA", "ID_EQUIPE_VENDA", "CODIGO_EQUIPE_VENDA", "DESCRICAO_EQUIPE_VENDA"})
            pedido().fieldByName(f).clear();
        db_->database().startTransaction();
        k.prepara(*this);
        entrada->vFiltro_digitacao_pedido = k.filtro;
        const int antes = int(respostas->textos.size());
        QString mostrada;
        try {
            pedido().post();
        } catch (const ui::Abort&) {
            mostrada = respostas->textos.value(antes);
        }
        if (k.mensagem.isEmpty()) {
            EXPECT_EQ(mostrada, "") << mostrada.toStdString();
        } else {
            EXPECT_TRUE(mostrada.contains(k.mensagem)) << mostrada.toStdString();
        }
        if (pedido().state() == db::DataSetState::Browse) pedido().edit();
        db_->database().rollback();
    }
    // A team the user belongs to fills the team's id and description.
    entrada->vFiltro_digitacao_pedido = "E";
    pedido().fieldByName("CODIGO_EQUIPE_VENDA").setValue(2);
    pedido().post();
    EXPECT_EQ(pedido().fieldByName("ID_EQUIPE_VENDA").asInteger(), 4402);
    EXPECT_EQ(pedido().fieldByName("DESCRICAO_EQUIPE_VENDA").asString(), "Equipe Varejo");
}

TEST_F(Itens, TheCreditPanelCountsOpenChequesAndOtherOpenOrdersButNotThisOne) {
    exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_CREDITO = 50000, LIMITE_PEDIDO = 8000 WHERE CODIGO_CLIENTE = 200");
    auto valor = [&](const char* campo) { return entrada->Q_Credito_Cliente->fieldByName(campo).asFloat(); };
    entrada->abreCredito();
    const double debito = valor("LIMITE_DEBITO"), saldo = valor("SALDO");
    EXPECT_DOUBLE_EQ(valor("LIMITE_CREDITO"), 50000);
    EXPECT_EQ(entrada->Lb_LimitePedido->caption(), QString::fromUtf8("Limite p/ Pedido: 8.000,00"));
    // An open cheque counts what it still owes; one settled yesterday no more.
    exec("INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, VALOR_PAGO, DATA_VENCIMENTO) VALUES (4401, 200, 500, 100, SYSDATE + 10)");
    exec("INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, DATA_BAIXA) VALUES (4402, 200, 900, SYSDATE - 5, SYSDATE - 1)");
    // Another open order of the client counts; the order being typed does not.
    exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (4403, '4403', 11, 200, 'A')");
    exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA)\n"
         " VALUES (4409, 4403, 12, 2, 3, 'U')");
    adiciona();
    exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10 WHERE SEQUENCIAL_PEDIDO = " + numero());
    entrada->abreCredito();
    EXPECT_DOUBLE_EQ(valor("LIMITE_DEBITO") - debito, 400);
    EXPECT_DOUBLE_EQ(valor("PEDIDOS_PENDENTES"), 2 * 25 * 3);
    EXPECT_DOUBLE_EQ(saldo - valor("SALDO"), 400 + 150);
}

// Under a typing filter other than by team or region the agent is the typed entity's, and the client is
// checked against it: a client of that agent is accepted, one of no agent refused.
TEST_F(Itens, TheClientIsCheckedAgainstTheTypedAgentUnderAnyTypingFilter) {
    exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, FANTASIA) VALUES (4409, 4409, 'Outro')");
    exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE) VALUES (4409, 'Outro', 4409)");
    db::Query& p = pedido();
    entrada->vFiltro_digitacao_pedido = "X";
    p.fieldByName("CODIGO_REPRESENTANTE").clear();
    p.fieldByName("CODIGO_CLIENTE").clear();
    EXPECT_TRUE(hands::typeOnPage(entrada->dbRepresentante, "501"));
    EXPECT_EQ(p.fieldByName("CODIGO_REPRESENTANTE").asInteger(), 501);
    const QString recusa = QString::fromUtf8("Esse Cliente não é desse Representante!");
    respostas->responde(recusa, ui::mrOk);
    EXPECT_FALSE(hands::typeOnPage(entrada->dbCliente, "4409"));
    EXPECT_TRUE(respostas->mostrou(recusa));
    const int mensagens = int(respostas->textos.size());
    EXPECT_TRUE(hands::typeOnPage(entrada->dbCliente, "1050"));
    EXPECT_EQ(respostas->textos.mid(mensagens).count(recusa), 0) << respostas->textos.join("|").toStdString();
    EXPECT_EQ(p.fieldByName("CODIGO_CLIENTE").asInteger(), 200);
}

TEST_F(Itens, HeaderBoxesResolveTheAgentByTeamOrRegionAndProposeTheClientsTableAndCondition) {
    db::Query& p = pedido();
    // The client is typed after the agent, as on a new order.
    p.fieldByName("CODIGO_ENTIDADE_CLIENTE").clear();
    // The company typed shows its name.
    p.fieldByName("RAZAO_SOCIAL").clear();
    EXPECT_TRUE(hands::typeOnPage(entrada->dbEmpresa, "11"));
    EXPECT_EQ(p.fieldByName("RAZAO_SOCIAL").asString(),
              scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 11").toString());
    EXPECT_FALSE(p.fieldByName("RAZAO_SOCIAL").asString().isEmpty());
    // By region: the agent comes from its entity, no membership asked.
    entrada->vFiltro_digitacao_pedido = "R";
    p.fieldByName("CODIGO_REPRESENTANTE").clear();
    EXPECT_TRUE(hands::typeOnPage(entrada->dbRepresentante, "501"));
    EXPECT_EQ(p.fieldByName("CODIGO_REPRESENTANTE").asInteger(), 501);
    EXPECT_EQ(p.fieldByName("NOME_FANTASIA_REPRESENTANTE").asString(), "Carlos Repr.");
    // By team: the agent must be a member of the order's team among the user's teams.
    entrada->vFiltro_digitacao_pedido = "E";
    p.fieldByName("CODIGO_EQUIPE_VENDA").setValue(1);
    EXPECT_TRUE(hands::typeOnPage(entrada->dbRepresentante, "501"));
    p.fieldByName("CODIGO_EQUIPE_VENDA").setValue(2);
    EXPECT_FALSE(hands::typeOnPage(entrada->dbRepresentante, "501"));
    EXPECT_TRUE(respostas->mostrou(QString::fromUtf8("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !")));
    // The box keeps the focus until the agent fits the team.
    p.fieldByName("CODIGO_EQUIPE_VENDA").setValue(1);
    EXPECT_TRUE(hands::typeOnPage(entrada->dbRepresentante, "501"));

    // The client's only allowed condition and own table are proposed; the table box is then locked.
    exec("UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_TABELA_PRECO = 4401 WHERE CODIGO_CLIENTE = 200");
    for (const char* f : {"CODIGO_CONDICAO_PAGAMENTO", "NUMERO_TABELA", "ID_ESPECIE_COBRANCA"}) p.fieldByName(f).clear();
    EXPECT_TRUE(hands::typeOnPage(entrada->dbCliente, "1050"));
    EXPECT_EQ(p.fieldByName("CODIGO_CONDICAO_PAGAMENTO").asInteger(), 30);
    EXPECT_EQ(p.fieldByName("NUMERO_TABELA").asInteger(), 44);
    EXPECT_FALSE(entrada->dbTabelaPreco->isEnabled());
    // Two allowed conditions: none proposed; a cancelled own table: none, and the box opens.
    exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (CODIGO_CONDICAO_PAGAMENTO, DESCRICAO, TIPO, SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
         " VALUES (4409, 'A vista', 1, 4409)");
    exec("INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (CODIGO_SITUACAO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (4401, 4409)");
    exec("UPDATE KORVA_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 4401");
    for (const char* f : {"CODIGO_CONDICAO_PAGAMENTO", "NUMERO_TABELA"}) p.fieldByName(f).clear();
    EXPECT_TRUE(hands::typeOnPage(entrada->dbCliente, "1050"));
    EXPECT_TRUE(p.fieldByName("CODIGO_CONDICAO_PAGAMENTO").isNull());
    EXPECT_TRUE(p.fieldByName("NUMERO_TABELA").isNull());
    EXPECT_TRUE(entrada->dbTabelaPreco->isEnabled());

    // A user limited to his regions: another region is cleared without a message.
    exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0 WHERE USERNAME = 'FATURISTA'");
    entrada->Q_VerificaPermissao->close();
    entrada->Q_VerificaPermissao->open();
    const int mensagens = int(respostas->textos.size());
    EXPECT_FALSE(hands::typeOnPage(entrada->dbRegiaoVenda, "9999"));
    EXPECT_TRUE(p.fieldByName("REGIAO_VENDA").isNull());
    EXPECT_TRUE(hands::typeOnPage(entrada->dbRegiaoVenda, "4401"));
    EXPECT_EQ(p.fieldByName("REGIAO_VENDA").asString(), "Centro-Oeste");
    EXPECT_EQ(respostas->textos.size(), mensagens);
}

}  // namespace
}  // namespace devolucao_test

namespace devolucao_test {
namespace {

// What a look-up offers, by its first column, and the field it fills.
TEST_F(Itens, LookUpsOfferTheAgentsOfTheRegionAndTheClientsOfTheAgent) {
    exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, FANTASIA) VALUES (4409, 4409, 'Outro')");
    exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE, SEQUENCIAL_REGIAO_VENDA) VALUES (4409, 'Outro', 4409, 4402)");
    exec("INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (4409, 501)");
    db::Query& p = pedido();
    p.fieldByName("SEQUENCIAL_REGIAO_VENDA").setValue(4401);
    entrada->vFiltro_digitacao_pedido = "R";
    QStringList oferecidos;
    QVariant escolha;
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal2", [&](ui::Form& f) {
        db::Query& q = *static_cast<TPesquisaBase&>(f).Query;
        oferecidos.clear();
        for (q.first(); !q.eof(); q.next()) oferecidos << q.field(0).asString();
        return q.locate(q.field(0).fieldName(), escolha) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    escolha = 501;
    hands::pressOnPage(entrada->b_representante);
    EXPECT_EQ(oferecidos, QStringList{"501"});
    EXPECT_EQ(p.fieldByName("CODIGO_REPRESENTANTE").asInteger(), 501);
    // By region the client list keeps the order's region: 4409 is the agent's client elsewhere.
    escolha = 1050;
    p.fieldByName("CODIGO_ENTIDADE_CLIENTE").clear();
    hands::pressOnPage(entrada->b_Cliente);
    EXPECT_EQ(oferecidos, QStringList{"1050"});
    EXPECT_EQ(p.fieldByName("CODIGO_ENTIDADE_CLIENTE").asInteger(), 1050);
    EXPECT_EQ(p.fieldByName("CODIGO_CLIENTE").asInteger(), 200);
    entrada->vFiltro_digitacao_pedido = "E";
    escolha = QVariant();
    hands::pressOnPage(entrada->b_Cliente);
    EXPECT_TRUE(oferecidos.contains("4409"));
    // F3 on the region box opens its list only while its button is enabled.
    oferecidos.clear();
    entrada->SpeedButton2->setEnabled(false);
    // Leaving the client box sends the focus on to the category, so the region's F3 is run as the key would.
    int f3 = Qt::Key_F3;
    entrada->dbRegiaoVenda->onKeyDown(entrada->dbRegiaoVenda, f3, {});
    EXPECT_TRUE(oferecidos.isEmpty());
}

}  // namespace
}  // namespace devolucao_test

namespace devolucao_test {
namespace {

// The discounts page: hidden on a new order until the agent (or the client with the agent) may discount; each
// discount the agent may not give is hidden and put back to 0. The products page is the one on show.
TEST_F(Itens, TheDiscountsPageShowsOnlyTheDiscountsTheAgentAndClientMayGive) {
    EXPECT_EQ(entrada->PageControl1->activePage(), entrada->tsProdutos);
    EXPECT_FALSE(entrada->tsDescontos->tabVisible());
    EXPECT_TRUE(entrada->tsObservacoes->tabVisible());
    db::Query& p = pedido();
    entrada->vFiltro_digitacao_pedido = "R";
    // The client's box stays empty: the agent is typed, the client's permission comes from the order's client.
    p.fieldByName("CODIGO_ENTIDADE_CLIENTE").clear();
    struct Caso {
        int promocional, concedido, especial, cliente;
        bool pagina, vePromocional, veFinanceiro, veEspecial;
    } casos[] = {
        {1, 0, 1, 0, true, true, false, false},   // special flag without the client's permission
        {0, 1, 0, 1, true, false, true, false},   // client's permission without the special flag
        {0, 0, 1, 1, true, false, false, true},
        {0, 0, 0, 0, false, false, false, false},
    };
    for (const Caso& k : casos) {
        exec(QString("UPDATE KORVA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = %1, DESCONTO_CONCEDIDO = %2,\n"
                     " DESCONTO_ESPECIAL = %3 WHERE CODIGO_REPRESENTANTE = 501")
                 .arg(k.promocional).arg(k.concedido).arg(k.especial));
        exec(QString("UPDATE KORVA_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = %1 WHERE CODIGO_CLIENTE = 200").arg(k.cliente));
        for (const char* f : {"DESCONTO_PROMOCIONAL", "DESCONTO_DUPLICATA", "DESCONTO_ESPECIAL"}) p.fieldByName(f).setValue(5);
        EXPECT_TRUE(hands::typeOnPage(entrada->dbRepresentante, "501"));
        const QString caso = QString("%1%2%3%4").arg(k.promocional).arg(k.concedido).arg(k.especial).arg(k.cliente);
        ASSERT_EQ(p.fieldByName("CODIGO_REPRESENTANTE").asInteger(), 501) << caso.toStdString();
        EXPECT_EQ(entrada->tsDescontos->tabVisible(), k.pagina) << caso.toStdString();
        if (!k.pagina) {
            // Hidden as a whole: nothing else is touched.
            for (const char* f : {"DESCONTO_PROMOCIONAL", "DESCONTO_DUPLICATA", "DESCONTO_ESPECIAL"})
                EXPECT_DOUBLE_EQ(p.fieldByName(f).asFloat(), 5) << caso.toStdString() << f;
            continue;
        }
        for (auto [pnl, ve, campo] : {std::tuple{entrada->pnlDescontoPromocional, k.vePromocional, "DESCONTO_PROMOCIONAL"},
                                      std::tuple{entrada->pnlDescontoFinanceiro, k.veFinanceiro, "DESCONTO_DUPLICATA"},
                                      std::tuple{entrada->pnlDescontoEspecial, k.veEspecial, "DESCONTO_ESPECIAL"}}) {
            EXPECT_EQ(!pnl->isHidden(), ve) << caso.toStdString() << campo;
            EXPECT_DOUBLE_EQ(p.fieldByName(campo).asFloat(), ve ? 5 : 0) << caso.toStdString() << campo;
        }
    }
    // Shown again (as "Novo" does) from another page: back on the products.
    entrada->PageControl1->setActivePage(entrada->tsObservacoes);
    entrada->FormShow();
    EXPECT_EQ(entrada->PageControl1->activePage(), entrada->tsProdutos);
}

}  // namespace
}  // namespace devolucao_test
