#include <functional>

#include <QSet>

#include "devolucao_fixture.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "logistics/freight/exportacao_produtos_expedidos.h"
#include "finance/receivables/instrucao_titulo.h"
#include "framework/pesquisa_global2.h"
#include "notes/returns/devolucao_digitacao_pedido.h"
#include "platform/db/database.h"
#include "platform/ui/data_controls.h"

namespace devolucao_test {
namespace {

struct Caminho {
    int inicio = -1;
    QList<int> paginas;
    QString letra;
    QStringList codigos;        // instruction codes offered, in order
    QList<QList<qint64>> titulos;  // titles offered to each instruction
    int concluido = -1;
};

// Chooses the order in the lookup of the read-only order box; `enquantoAberta` runs while the list is shown.
void escolhePedido(TF_DevolucaoMercadoriaAssistente& a, qint64 pedido, const std::function<void()>& enquantoAberta = {}) {
    ui::ModalDriver lookup;
    lookup.on("F_PesquisaGlobal2", [&](ui::Form& f) {
        db::Query& q = *static_cast<TPesquisaBase&>(f).Query;
        const bool achou = q.locate("Pedido", pedido);
        EXPECT_TRUE(achou) << pedido;
        if (enquantoAberta) enquantoAberta();
        return achou ? int(ui::mrOk) : int(ui::mrCancel);
    });
    hands::press(a.SpeedButton38);
}

// Walks the wizard as a user does, choosing the obvious action on each page, and records the way.
Caminho percorre(TF_DevolucaoMercadoria& janela, Respostas& respostas, int tipo) {
    Caminho c;
    ui::ModalDriver driver;
    driver.on("F_Instrucao_Titulo", [&](ui::Form& f) {
        auto& w = static_cast<TF_Instrucao_Titulo&>(f);
        c.codigos << w.Edit_Instrucao->text();
        QList<qint64> t;
        for (w.Q_Titulo->first(); !w.Q_Titulo->eof(); w.Q_Titulo->next()) t << w.Q_Titulo->fieldByName("Chave").asInteger();
        c.titulos << t;
        return ui::mrCancel;
    });
    driver.on("F_DevolucaoDigitacaoPedido", [&](ui::Form&) {
        respostas.responde("Dados alterados", ui::mrNo);
        return ui::mrCancel;
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form&) {
        respostas.responde("Dados alterados", ui::mrNo);
        return ui::mrCancel;
    });
    driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        respostas.responde("Dados alterados", ui::mrNo);
        return ui::mrCancel;
    });
    driver.on("F_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
        auto& a = static_cast<TF_DevolucaoMercadoriaAssistente&>(f);
        c.inicio = a.paginaAtual();
        for (int passo = 0; passo < 20 && a.isVisible(); ++passo) {
            const int p = a.paginaAtual();
            c.paginas << p;
            switch (p) {
            case 6:
                digitaMotivo(a.CurrencyEdit1, "1");
                hands::press(a.B_Avancar[6]);
                if (a.paginaAtual() == 6) hands::press(a.SpeedButton13);
                break;
            case 10:
                escolhePedido(a, 4402);
                hands::press(a.B_Avancar[10]);
                break;
            case 0:
                if (a.B_GerarPedido->isEnabled()) hands::press(a.B_GerarPedido);
                hands::press(a.B_Avancar[0]);
                if (a.isVisible() && a.paginaAtual() == 0) hands::press(a.B_Cancelar[0]);
                break;
            case 1:
                if (a.B_Instrucao->isEnabled()) hands::press(a.B_Instrucao);
                hands::press(a.B_Avancar[1]);
                break;
            case 5:
                hands::press(a.SpeedButton4);
                hands::press(a.B_Avancar[5]);
                break;
            case 9:
                hands::press(a.SpeedButton33);
                hands::press(a.B_Avancar[9]);
                break;
            case 4:
                hands::press(a.b_Pedido);
                hands::press(a.B_Avancar[4]);
                break;
            case 7:
                hands::press(a.SpeedButton20);
                hands::press(a.B_Avancar[7]);
                break;
            default:
                hands::press(a.B_Avancar[p]);
            }
        }
        c.letra = a.tipo_devolucao;
        return ui::mrNone;
    });
    janela.show();
    hands::choose(janela.CB_TipoDevolucao, janela.CB_TipoDevolucao->itemText(tipo));
    hands::press(janela.B_Devolucao);
    c.concluido = janela.concluido;
    return c;
}

TEST_F(Devolucao, EachKindOfReturnTakesItsWayThroughTheWizard) {
    struct Caso {
        int tipo;
        bool integral, quebra;
        int inicio;
        QList<int> paginas;
        QString letra;
        QStringList codigos;
        QList<qint64> titulos;
        int concluido;
    } casos[] = {
        {0, false, false, 6, {6, 0, 1}, "D", {"94"}, {4401}, 1},
        {0, true, false, 6, {6, 0, 1}, "D", {"91"}, {4401}, 1},
        {0, false, true, 6, {6, 0, 1}, "Q", {"95"}, {4401}, 1},
        {1, false, false, 6, {6, 0, 4, 8, 11, 1}, "R", {"94"}, {4401}, 1},
        {1, true, true, 6, {6, 0, 4, 8, 11, 1}, "Q", {"91"}, {4401}, 1},
        {2, false, false, 5, {5}, "", {""}, {4401}, 1},
        {3, false, false, 6, {6, 0, 1}, "B", {"93"}, {4401}, 1},
        {4, false, false, 6, {6, 0, 1, 7}, "B", {"93"}, {4401}, 1},
        {5, false, false, 6, {6}, "", {}, {}, 0},
        {6, true, false, 6, {6, 0, 9}, "D", {"95"}, {4401}, 1},
        {7, false, false, 6, {6, 0}, "D", {}, {}, 0},
        {8, false, false, 6, {6, 10, 0, 5}, "O", {"95"}, {4402}, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(QString("kind %1 integral %2 weight break %3").arg(k.tipo).arg(k.integral).arg(k.quebra).toStdString());
        janela->CarregaNota(4401);
        janela->RG_ParcialIntegral->setItemIndex(k.integral ? 1 : 0);
        janela->CB_QuebraPeso->setChecked(k.quebra);
        const int antes = conta("KORVA_VEN.DEVOLUCAO_PEDIDO");
        const Caminho c = percorre(*janela, *respostas, k.tipo);
        EXPECT_EQ(c.inicio, k.inicio);
        EXPECT_EQ(c.paginas, k.paginas);
        EXPECT_EQ(c.letra, k.letra);
        EXPECT_EQ(c.codigos, k.codigos);
        for (const auto& t : c.titulos) EXPECT_EQ(t, k.titulos);
        EXPECT_EQ(c.concluido, k.concluido);
        const bool atualiza = k.tipo != 2 && k.tipo != 5;
        EXPECT_EQ(conta("KORVA_VEN.DEVOLUCAO_PEDIDO") - antes, atualiza ? 1 : 0);
        if (atualiza) {
            EXPECT_EQ(scalar("SELECT TIPO_DEVOLUCAO FROM KORVA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :I",
                             {{"I", janela->id_devolucao_pedido}})
                          .toString(),
                      k.letra);
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Devolucao, AReturnOfABonusOrderWhoseCategoryIsABonusEndsAtOnce) {
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'B' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 701");
    const Caminho c = percorre(*janela, *respostas, 4);
    EXPECT_EQ(c.paginas, (QList<int>{6, 0}));
    EXPECT_EQ(c.concluido, 1);
    EXPECT_TRUE(c.codigos.isEmpty());
}

TEST_F(Devolucao, AReasonIsRequiredAndAnAbatementOrderMustHaveOpenTitlesOfTheClient) {
    TF_DevolucaoMercadoriaAssistente a(janela.get());
    janela->CB_TipoDevolucao->setItemIndex(8);
    a.show();
    EXPECT_EQ(a.paginaAtual(), 6);
    EXPECT_FALSE(a.B_Avancar[6]->isEnabled());
    digitaMotivo(a.CurrencyEdit1, "0");
    EXPECT_TRUE(respostas->mostrou(QString::fromUtf8("É necessário informar o motivo da Devolução!")));
    // An unknown reason is accepted with an empty description.
    digitaMotivo(a.CurrencyEdit1, "77");
    EXPECT_TRUE(a.B_Avancar[6]->isEnabled());
    EXPECT_TRUE(a.Label16->caption().isEmpty());
    hands::press(a.B_Avancar[6]);
    EXPECT_EQ(a.paginaAtual(), 10);
    // The returned order itself has an open title but is refused only when it has none: order 4402's title is
    // paid while the lookup lists it, so the order chosen is checked again.
    escolhePedido(a, 4402, [&] {
        exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER = 4402");
    });
    EXPECT_FALSE(a.B_Avancar[10]->isEnabled());
    EXPECT_EQ(a.sequencial_pedido_abatimento, 0);
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 4402");
    escolhePedido(a, 4402);
    EXPECT_TRUE(a.B_Avancar[10]->isEnabled());
    EXPECT_EQ(a.sequencial_pedido_abatimento, 4402);
    a.hide();
}

TEST_F(Devolucao, AFailedItemBlockLeavesNoReturnAndTheRetryMakesOne) {
    TF_DevolucaoMercadoriaAssistente a(janela.get());
    janela->CB_TipoDevolucao->setItemIndex(0);
    a.show();
    digitaMotivo(a.CurrencyEdit1, "1");
    hands::press(a.B_Avancar[6]);
    int bloco = 0;
    a.executaBloco = [&](db::Query& q) {
        if (++bloco == 2) throw db::DatabaseError(20999, "ORA-20999: falha injetada");
        q.execSQL();
    };
    hands::press(a.B_GerarPedido);
    EXPECT_EQ(conta("KORVA_VEN.DEVOLUCAO_PEDIDO"), 0);
    EXPECT_EQ(conta("KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO"), 0);
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = 4401 AND NVL(QUANTIDADE_DEVOLVIDA, 0) <> 0"), 0);
    EXPECT_TRUE(respostas->mostrou("falha injetada"));
    EXPECT_FALSE(a.atualiza_item);
    EXPECT_TRUE(a.B_GerarPedido->isEnabled());
    EXPECT_FALSE(a.B_Avancar[0]->isEnabled());
    EXPECT_EQ(janela->id_devolucao_pedido, 0);

    a.executaBloco = [](db::Query& q) { q.execSQL(); };
    hands::press(a.B_GerarPedido);
    EXPECT_EQ(conta("KORVA_VEN.DEVOLUCAO_PEDIDO"), 1);
    EXPECT_EQ(conta("KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO"), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT QUANTIDADE_DEVOLVIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 4401").toDouble(), 50);
    EXPECT_DOUBLE_EQ(scalar("SELECT QUANTIDADE_DEVOLVIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 4402").toDouble(), 100);
    EXPECT_NE(janela->id_devolucao_pedido, 0);
    EXPECT_TRUE(a.atualiza_item);
    EXPECT_FALSE(a.B_GerarPedido->isEnabled());
    EXPECT_TRUE(a.B_Avancar[0]->isEnabled());
    a.hide();
}

TEST_F(Devolucao, CancellingSaysWhatStaysWrittenAndEmptiesTheWorkList) {
    TF_DevolucaoMercadoriaAssistente a(janela.get());
    janela->CB_TipoDevolucao->setItemIndex(0);
    ui::ModalDriver driver;
    driver.on("F_DevolucaoMercadoriaAssistente", [&](ui::Form&) {
        digitaMotivo(a.CurrencyEdit1, "1");
        hands::press(a.B_Avancar[6]);
        respostas->responde("Deseja Continuar o Cancelamento?", ui::mrNo);
        hands::press(a.B_Cancelar[0]);
        EXPECT_TRUE(a.isVisible());
        hands::press(a.B_Cancelar[0]);
        return ui::mrNone;
    });
    a.showModal();
    EXPECT_TRUE(respostas->mostrou(QString::fromUtf8("Os passos já gravados (devolução, pedido, instruções, baixas, títulos) "
                                                     "não serão desfeitos! Deseja Continuar o Cancelamento? ")));
    EXPECT_TRUE(janela->Q_Itens->isEmpty());
    EXPECT_EQ(janela->concluido, 0);
}

}  // namespace
}  // namespace devolucao_test

namespace devolucao_test {
namespace {

TEST_F(Devolucao, AGroupedOrderReturnsUnderItsDistributionsMainOrder) {
    // Order 4401 belongs to the distribution of order 58011, which has note 6402 and two receivables.
    exec("INSERT INTO KORVA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (4401, 58011)");
    exec("INSERT INTO KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (4401, 4401, 4401)");
    for (bool agrupado : {true, false}) {
        SCOPED_TRACE(agrupado);
        janela->CarregaNota(4401);
        EXPECT_TRUE(janela->CB_PedidoAgrupado->isChecked());
        janela->CB_PedidoAgrupado->setChecked(agrupado);
        const Caminho c = percorre(*janela, *respostas, 0);
        ASSERT_EQ(c.titulos.size(), 1);
        EXPECT_EQ(c.titulos[0], agrupado ? (QList<qint64>{58011, 58012}) : (QList<qint64>{4401}));
        EXPECT_EQ(scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :I",
                         {{"I", janela->id_devolucao_pedido}})
                      .toInt(),
                  agrupado ? 6402 : 4401);
    }
}

TEST_F(Devolucao, APartialReinvoicingMovesTheBoxesInTheTransferWindowAndTheManualExportNeedsMethodE) {
    janela->CB_TipoDevolucao->setItemIndex(1);
    TF_DevolucaoMercadoriaAssistente a(janela.get());
    a.show();
    a.pedido = 4402;
    for (const char* metodo : {"METODO_A", "METODO_E"}) {
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :M", {{"M", metodo}});
        a.avanca(4);
        EXPECT_EQ(a.paginaAtual(), 8);
        EXPECT_EQ(a.b_ExpManual->isVisibleTo(&a), QString(metodo) == "METODO_E") << metodo;
    }
    // The returned order was invoiced: the transfer window checks it as the boxes' origin when it shows and
    // takes it all the same.
    exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 4401");
    QList<double> transferencia;
    QString cliente;
    ui::ModalDriver driver;
    driver.on("F_ExportacaoProdutosExpedidos", [&](ui::Form& f) {
        auto& w = static_cast<TF_ExportacaoProdutosExpedidos&>(f);
        transferencia = {w.nedtPedOrigem->value(), w.nedtPedDestino->value()};
        cliente = w.lblPedidoOrigem->caption();
        return ui::mrCancel;
    });
    hands::press(a.SpeedButton22);
    EXPECT_EQ(transferencia, (QList<double>{4401, 4402}));
    EXPECT_FALSE(cliente.isEmpty());
    EXPECT_NE(cliente, "-");
    EXPECT_FALSE(respostas->mostrou("Deseja exportar todas as caixas"));
    a.hide();
}

}  // namespace
}  // namespace devolucao_test
