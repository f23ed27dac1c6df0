#include <QCoreApplication>

#include "devolucao_fixture.h"
#include "logistics/freight/exportacao_produtos_expedidos.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "finance/receivables/instrucao_titulo.h"
#include "notes/returns/devolucao_digitacao_pedido.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/ui/data_controls.h"

namespace devolucao_test {
namespace {


// Saves the payable the detail shows (return mode filled company, supplier and value).
int gravaTitulo(ui::Form& f) {
    auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
    db::Query& t = *d.MainTable;
    t.fieldByName("NUMERO_TITULO").setValue("DEV-4401");
    const QDate v = db::serverToday().addDays(30);
    t.fieldByName("DATA_VENCIMENTO_ORIGINAL").setValue(v);
    t.fieldByName("DATA_VENCIMENTO").setValue(v);
    hands::pressOnPage(d.B_Grava);
    return ui::mrNone;
}

class PedidoDevolucao : public Devolucao {
protected:
    // A wizard past the reason and the update, on page 0.
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> atualizado(int tipo) {
        janela->CB_TipoDevolucao->setItemIndex(tipo);
        auto a = std::make_unique<TF_DevolucaoMercadoriaAssistente>(janela.get());
        a->show();
        digitaMotivo(a->CurrencyEdit1, "1");
        hands::press(a->B_Avancar[6]);
        hands::press(a->B_GerarPedido);
        EXPECT_TRUE(a->atualiza_item);
        return a;
    }
};

TEST_F(PedidoDevolucao, ThePayableOfAReturnIsLinkedOnlyWhenSaved) {
    auto a = atualizado(7);
    const double id = janela->id_devolucao_pedido;
    {
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR").asFloat(), 1400);
            EXPECT_EQ(d.MainTable->fieldByName("CODIGO_FORNECEDOR").asInteger(), 200);
            respostas->responde("Dados alterados", ui::mrNo);
            return ui::mrCancel;
        });
        hands::press(a->B_Avancar[0]);
    }
    EXPECT_EQ(a->gerou_titulo, 0);
    EXPECT_EQ(conta("KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR"), 0);
    EXPECT_EQ(a->B_Avancar[0]->caption(), QString::fromUtf8("&Avançar"));
    for (ui::SpeedButton* b : {a->B_Voltar[0], a->B_Cancelar[0], a->B_GerarPedido}) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    {
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe", gravaTitulo);
        hands::press(a->B_Avancar[0]);
    }
    ASSERT_NE(a->gerou_titulo, 0) << respostas->textos.join("|").toStdString() << erros.join("|").toStdString();
    EXPECT_EQ(conta("KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR",
                    QString("ID_DEVOLUCAO_PEDIDO = %1 AND SEQUENCIAL_TITULO_PAGAR = %2").arg(id).arg(a->gerou_titulo)),
              1);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", a->gerou_titulo}})
                         .toDouble(),
                     1400);
    EXPECT_EQ(a->B_Avancar[0]->caption(), QString::fromUtf8("&Concluir"));
    for (ui::SpeedButton* b : {a->B_Voltar[0], a->B_Cancelar[0], a->B_GerarPedido}) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    hands::press(a->B_Avancar[0]);
    EXPECT_EQ(janela->concluido, 1);
}

TEST_F(PedidoDevolucao, AnIntegralReinvoicingMakesTheNewOrderMovesTheBoxesAndEndsWithAPayable) {
    janela->RG_ParcialIntegral->setItemIndex(1);
    const double seq = scalar("SELECT LAST_VALUE FROM SYS_SEQUENCES WHERE NAME = 'KORVA_VEN.SQ_PEDIDO'").toDouble();
    double novo = 0;
    ui::ModalDriver driver;
    driver.on("F_DevolucaoDigitacaoPedido", [&](ui::Form& f) -> int {
        auto& e = static_cast<TF_DevolucaoDigitacaoPedido&>(f);
        db::Query& p = *e.MainTable;
        EXPECT_EQ(p.state(), db::DataSetState::Insert);
        novo = p.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
        EXPECT_EQ(p.fieldByName("CODIGO_EMPRESA").asInteger(), 11);
        EXPECT_EQ(p.fieldByName("NUMERO_PEDIDO").asString(), QString::number(qint64(novo)));
        cabecalho(p);
        hands::press(e.b_adiciona);
        EXPECT_EQ(e.Q_Item_Pedido->recordCount(), 2) << respostas->textos.join("|").toStdString();
        // The box product came without a billing unit: its price is typed.
        EXPECT_TRUE(e.Q_Item_Pedido->locate("SEQUENCIAL_PRODUTO", 12));
        EXPECT_DOUBLE_EQ(e.Q_Item_Pedido->fieldByName("VALOR_UNITARIO").asFloat(), 0);
        EXPECT_DOUBLE_EQ(e.Q_Item_Pedido->fieldByName("QUANTIDADE").asFloat(), 4);  // its boxes
        e.Q_Item_Pedido->edit();
        e.Q_Item_Pedido->fieldByName("VALOR_UNITARIO").setValue(5);
        e.Q_Item_Pedido->post();
        QCoreApplication::processEvents();
        hands::pressOnPage(e.B_Grava);
        return ui::mrNone;
    });
    driver.on("F_Titulo_Pagar_Detalhe", gravaTitulo);
    driver.on("F_DevolucaoMercadoriaAssistente", [&](ui::Form& f) {
        auto& a = static_cast<TF_DevolucaoMercadoriaAssistente&>(f);
        digitaMotivo(a.CurrencyEdit1, "1");
        hands::press(a.B_Avancar[6]);
        hands::press(a.B_GerarPedido);
        hands::press(a.B_Avancar[0]);
        EXPECT_EQ(a.paginaAtual(), 4);
        hands::press(a.b_Pedido);
        hands::press(a.B_Avancar[4]);
        EXPECT_EQ(a.paginaAtual(), 8);
        EXPECT_FALSE(a.b_ExpManual->isVisible());
        respostas->responde("Deseja exportar todas as caixas do pedido origem (4401) para o pedido destino", ui::mrYes);
        hands::press(a.SpeedButton22);
        hands::press(a.B_Avancar[8]);
        EXPECT_EQ(a.paginaAtual(), 11);
        a.cxRadioGroup1->setItemIndex(1);
        hands::press(a.B_Avancar[11]);
        EXPECT_EQ(a.B_Avancar[11]->caption(), QString::fromUtf8("&Concluir"));
        hands::press(a.B_Avancar[11]);
        return ui::mrNone;
    });
    janela->show();
    hands::choose(janela->CB_TipoDevolucao, janela->CB_TipoDevolucao->itemText(1));
    hands::press(janela->B_Devolucao);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(janela->concluido, 1);
    EXPECT_EQ(janela->assistente_executando, 0);
    EXPECT_GT(novo, seq);
    const QString id = QString::number(janela->id_devolucao_pedido);
    EXPECT_EQ(scalar("SELECT TIPO_DEVOLUCAO FROM KORVA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = " + id).toString(), "R");
    EXPECT_DOUBLE_EQ(scalar("SELECT QUANTIDADE_DEVOLVIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 4401").toDouble(), 50);
    const QString n = QString::number(qint64(novo));
    EXPECT_EQ(conta("KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO = " + n), 1);
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = " + n + " AND VALOR_UNITARIO > 0"), 2);
    // A re-invoicing carries the returned items' table values.
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_UNITARIO_TABELA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + n +
                            " AND SEQUENCIAL_PRODUTO = 10")
                         .toDouble(),
                     18);
    EXPECT_EQ(conta("KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO", "ID_DEVOLUCAO_PEDIDO = " + id + " AND SEQUENCIAL_PEDIDO = " + n), 1);
    // The shipped boxes of the returned order now belong to the new order's item.
    EXPECT_EQ(conta("KORVA_VEN.ITEM_PEDIDO_LOTE L JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
                    "I.SEQUENCIAL_PEDIDO = " + n),
              2);
    // Saved: a load list for the new order.
    EXPECT_EQ(conta("KORVA_VEN.ROMANEIO R JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
                    "P.SEQUENCIAL_PEDIDO = " + n + " AND R.LIBERADO = 1"),
              1);
    EXPECT_EQ(conta("KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR", "ID_DEVOLUCAO_PEDIDO = " + id), 1);
}

TEST_F(PedidoDevolucao, AnOrderSequenceNamedByTheParametersMustBeAnExistingSequence) {
    auto a = atualizado(1);
    a->Q_Pedido->close();
    a->Q_Pedido->paramByName("SEQUENCIAL_PEDIDO").setValue(4401);
    a->Q_Pedido->open();
    struct Caso {
        QVariant nome;
        bool aceita;
    } casos[] = {{QVariant(), true},
                 {"KORVA_VEN.SQ_ROMANEIO", true},
                 {"KORVA_VEN.SQ_PEDIDO_NENHUM", false},
                 {"KORVA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL; DELETE FROM KORVA_VEN.PEDIDO --", false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome.toString().toStdString());
        exec("UPDATE KORVA_VEN.PARAMETROS SET SQ_PEDIDO = :S WHERE CODIGO_EMPRESA = 11", {{"S", k.nome}});
        const int pedidos = conta("KORVA_VEN.PEDIDO");
        if (k.aceita) {
            a->Q_Pedido->insert();
            EXPECT_EQ(a->Q_Pedido->fieldByName("SEQUENCIAL_PEDIDO").asFloat(), a->pedido);
            a->Q_Pedido->cancel();
        } else {
            EXPECT_THROW(a->Q_Pedido->insert(), std::exception);
            EXPECT_NE(a->Q_Pedido->state(), db::DataSetState::Insert);
        }
        EXPECT_EQ(conta("KORVA_VEN.PEDIDO"), pedidos);
    }
}

TEST_F(PedidoDevolucao, TheOrderRecordTotalsBoxesByTheirNetWeight) {
    TF_DevolucaoMercadoriaAssistente a(janela.get());
    db::Query& p = *a.Q_Pedido;
    p.paramByName("SEQUENCIAL_PEDIDO").setValue(4401);
    p.open();
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_DOUBLE_EQ(p.fieldByName("VALOR_TOTAL").asFloat(), 50 * 18 + 4 * 25 * 5);
    EXPECT_DOUBLE_EQ(p.fieldByName("PESO").asFloat(), 50 + 4 * 25);
    EXPECT_EQ(p.fieldByName("QUANTIA_ITENS").asInteger(), 2);
    EXPECT_EQ(p.fieldByName("SITUACAO_PEDIDO").asString(), "C");
    EXPECT_EQ(p.fieldByName("CONDICAO_PEDIDO").asString(), "FATURADO");
    EXPECT_EQ(p.fieldByName("CODIGO_ENTIDADE_CLIENTE").asInteger(), 1050);
    EXPECT_EQ(p.fieldByName("NUMERO_TABELA").asInteger(), 44);
    // A cancelled order is not opened.
    exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 4401");
    p.close();
    p.open();
    EXPECT_TRUE(p.isEmpty());
}

// An order that holds its payment condition by its id alone shows that condition's code and description, and
// its save passes the condition check and writes every column the record changes.
TEST_F(PedidoDevolucao, TheOrderRecordShowsItsConditionAndSavesEveryColumnItChanges) {
    exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 30, CODIGO_CONDICAO_PAGAMENTO = NULL"
         " WHERE SEQUENCIAL_PEDIDO = 4401");
    // As the receivables' approval window consults it: the entry window over the record.
    QString condicao, descricao;
    ui::ModalDriver driver;
    driver.on("F_DevolucaoDigitacaoPedido", [&](ui::Form& f) {
        auto& e = static_cast<TF_DevolucaoDigitacaoPedido&>(f);
        condicao = e.dbCondicaoPagamento->text();
        descricao = e.MainTable->fieldByName("DESCRICAO_CONDICAO_PAGAMENTO").asString();
        return int(ui::mrCancel);
    });
    ConsultaPedidoDevolucao(nullptr, 4401);
    EXPECT_EQ(condicao, "30");
    EXPECT_EQ(descricao, "30/60 dias");

    TF_DevolucaoMercadoriaAssistente a(janela.get());
    db::Query& p = *a.Q_Pedido;
    p.paramByName("SEQUENCIAL_PEDIDO").setValue(4401);
    p.open();
    p.edit();
    const std::pair<const char*, QVariant> alteradas[] = {
        {"SEQUENCIAL_COTA", 7},         {"SEQUENCIAL_REDESPACHO", 8},      {"PREFERENCIA_FATURAMENTO", "T"},
        {"VALOR_FRETE", 125.5},         {"CODIGO_NATUREZA_OPERACAO", 5102}, {"CODIGO_NATUREZA_REMESSA", 5949}};
    for (const auto& [campo, valor] : alteradas) p.fieldByName(campo).setValue(valor);
    p.post();
    p.applyUpdates();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString() << respostas->textos.join("|").toStdString();
    for (const auto& [campo, valor] : alteradas)
        EXPECT_EQ(scalar(QString("SELECT %1 FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4401").arg(campo)).toString(),
                  valor.toString())
            << campo;
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4401").toInt(), 30);
}

TEST_F(PedidoDevolucao, ANumberedOrderWritesItsOccurrenceAtInsert) {
    auto a = atualizado(1);
    for (int controla : {0, 1}) {
        exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_NUMERACAO_PEDIDO = :C", {{"C", controla}});
        a->Q_Pedido->close();
        a->Q_Pedido->paramByName("SEQUENCIAL_PEDIDO").setValue(4401);
        a->Q_Pedido->open();
        a->Q_Pedido->insert();
        EXPECT_EQ(conta("KORVA_VEN.OCORRENCIA_PEDIDO", QString("SEQUENCIAL_PEDIDO = %1 AND CODIGO_EMPRESA = 11 AND "
                                                               "STATUS_PEDIDO = 0 AND USUARIO_ULT_ALT_PEDIDO = 'FATURISTA'")
                                                           .arg(a->pedido)),
                  controla);
        a->Q_Pedido->cancel();
    }
}

}  // namespace
}  // namespace devolucao_test
