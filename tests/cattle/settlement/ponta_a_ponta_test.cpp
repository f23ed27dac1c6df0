// A settlement from the list to the e-document console, as a billing clerk does it on the demo plant:
// order 71 → "&Detalhe" → "Novo Acerto" (the detail window posts the row) → "e&Doc" closes the
// settlement, posts it to the integration API and opens the console on the order.
#include "platform/net/json.h"
#include "tests/cattle/settlement/acerto_fixture.h"
#include "tests/fakes/fake_http_service.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace acerto_test {

TEST_F(Acerto, FromTheOrderListToTheEDocumentConsole) {
    fakes::FakeHttpService api;
    api.on("POST", "/webhooks/acerto", fakes::Reply(200, R"({"status":"OK","message":"recebido"})"));
    exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES (71, 'ArdenoWebhooks', :U, "
         "'integra', 'segredo')",
         {{"U", QString::fromStdString(api.baseUrl())}});
    exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
         "VALUES (71, 71, 'AcertoPecuarista', 'webhooks/acerto')");
    ConsoleGravador console;
    const auto fabrica = TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe;
    const auto consoleAnterior = TF_FaturamentoDetalhe::CriaConsoleEdoc;
    TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = [](TF_FaturamentoDetalhe& d) {
        return std::unique_ptr<IItemFaturamentoDetalhe>(new DetalheNovoAcerto(d));
    };
    TF_FaturamentoDetalhe::CriaConsoleEdoc = [&](double) {
        return std::shared_ptr<IImplementsEdoc>(&console, [](IImplementsEdoc*) {});
    };

    TF_FaturamentoEntrada& j = abrePrincipal(71);
    EXPECT_EQ(j.corLinha(), QColor(Qt::black));
    ASSERT_TRUE(j.B_Altera->isEnabled());
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
        EXPECT_EQ(d.caption(), "Detalhes do Faturamento de Entrada");
        hands::press(d.SpeedButton4);  // Novo Acerto
        EXPECT_EQ(d.Q_Acerto->recordCount(), 1);
        // The note's NF-e record, as the e-document generation leaves it.
        exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, ESPECIE, SERIE, CNPJ_CPF_DEST, "
             "DATA_EMISSAO, VALOR_TOTAL, NATUREZA_OPERACAO, SITUACAO) SELECT 8901, 1, NOTA_ENTRADA, ESPECIE, SERIE, '12345678909', "
             "DATA_EMISSAO, VALOR_TOTAL, '1101', 'D' FROM KORVA_MAT.NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = 71");
        exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 8901 WHERE ID_ORDEM_COMPRA_GADO = 71");
        d.AtivaQueryAcerto();
        hands::press(d.SpeedButton15);  // e&Doc
        EXPECT_EQ(d.B_Encerrar->text(), "&Liberar");
        return int(ui::mrOk);
    });
    hands::press(j.B_Altera);
    TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = fabrica;
    TF_FaturamentoDetalhe::CriaConsoleEdoc = consoleAnterior;

    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(m.runs(), QStringList{"F_FaturamentoDetalhe"});
    EXPECT_EQ(scalar("SELECT ENCERRADO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toInt(), 1);
    EXPECT_EQ(conta("KORVA_PEC.ITEM_ESPECIE_NOTA", "SEQUENCIAL_NOTA_ENTRADA IN (SELECT SEQUENCIAL_NOTA_ENTRADA FROM "
                                                   "KORVA_MAT.NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = 71)"),
              2);
    ASSERT_EQ(api.requestCount(), 1u);
    const net::Json corpo = net::Json::parse(api.lastRequest().body);
    EXPECT_EQ(corpo["documento"], "AcertoPecuarista");
    EXPECT_EQ(corpo["dados"]["id_ordem_compra"], 71);
    EXPECT_EQ(corpo["dados"]["forma_pagamento"].size(), 2u);
    EXPECT_EQ(console.ordens, QList<int>{71});
    // The list was searched again when the document closed: the order is now billed.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 71));
    EXPECT_EQ(j.corLinha(), QColor(Qt::blue));
}

}  // namespace acerto_test
