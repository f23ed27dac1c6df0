// Closing and re-opening a settlement with its webhook post, and the e-document button.
#include <cstring>

#include "cattle/orders/login_ordem_compra.h"
#include "platform/db/dates.h"
#include "platform/net/json.h"
#include "tests/cattle/settlement/acerto_fixture.h"
#include "tests/fakes/fake_http_service.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace acerto_test {

class Encerramento : public Acerto {
  protected:
    void SetUp() override {
        Acerto::SetUp();
        fake = std::make_unique<fakes::FakeHttpService>();
        exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES (71, 'ArdenoWebhooks', :U, "
             "'integra', 'segredo')",
             {{"U", QString::fromStdString(fake->baseUrl())}});
        exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
             "VALUES (71, 71, 'AcertoPecuarista', 'webhooks/acerto')");
        responde(R"({"status":"OK","message":""})");
        anterior = TF_FaturamentoDetalhe::CriaConsoleEdoc;
        TF_FaturamentoDetalhe::CriaConsoleEdoc = [this](double) {
            return std::shared_ptr<IImplementsEdoc>(&console, [](IImplementsEdoc*) {});
        };
        TF_FaturamentoDetalhe& d = abreDocumento();
        novaLinha(d, 1000.00, 15.00, 985.00);
        d.GravaAcerto("N", 1.5, 71);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        acerto = scalar("SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toDouble();
        exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (:A, 71)", {{"A", acerto}});
        // The note's e-document and its item.
        exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, ESPECIE, SERIE, CNPJ_CPF_DEST, "
             "DATA_EMISSAO, VALOR_TOTAL, NATUREZA_OPERACAO, SITUACAO) VALUES (8801, 1, '1', 'NF', '1', '12345678909', "
             "TO_DATE('05/03/2026', 'DD/MM/YYYY'), 1000, '1101 - Compra', 'D')");
        exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 8801 WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQUENCIAL_NOTA_ENTRADA "
             "FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A)",
             {{"A", acerto}});
        exec("UPDATE KORVA_PEC.ESPECIE_GADO SET CODIGO_MATERIAL_RECEBIMENTO = 5001 WHERE ID_ESPECIE_GADO = 1");
        exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, QUANTIDADE, "
             "VALOR_UNITARIO, VALOR_TOTAL) VALUES (1, 8801, 1, 'E1', 20, 50, 1000)");
        d.AtivaQueryAcerto();
        d.Q_Acerto->first();
    }
    void TearDown() override {
        TF_FaturamentoDetalhe::CriaConsoleEdoc = anterior;
        Acerto::TearDown();
        fake.reset();
    }
    void responde(const std::string& corpo, int status = 200) {
        fake->on("POST", "/webhooks/acerto", fakes::Reply(status, corpo));
    }
    int encerrado() { return scalar("SELECT ENCERRADO FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}}).toInt(); }

    std::unique_ptr<fakes::FakeHttpService> fake;
    ConsoleGravador console;
    std::function<std::shared_ptr<IImplementsEdoc>(double)> anterior;
    double acerto = 0;
};

TEST_F(Encerramento, ClosingPostsTheSettlementDocumentAndTheReleaseUndoesIt) {
    TF_FaturamentoDetalhe& d = *documento;
    EXPECT_EQ(d.B_Encerrar->text(), "&Encerrar");
    hands::press(d.B_Encerrar);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(encerrado(), 1);
    EXPECT_EQ(d.B_Encerrar->text(), "&Liberar");
    ASSERT_EQ(fake->requestCount(), 1u);
    const auto pedido = fake->lastRequest();
    EXPECT_EQ(pedido.header("Authorization"), "Basic aW50ZWdyYTpzZWdyZWRv");
    const QDate hoje = db::serverToday();
    auto data = [](const QDate& d) { return d.toString("yyyy-MM-dd").toStdString() + " 00:00:00"; };
    const net::Json esperado = {
        {"documento", "AcertoPecuarista"},
        {"operacao", "insert"},
        {"id_integracao", qint64(acerto)},
        {"dados",
         {{"codigo_empresa", 1},
          {"id_acerto", qint64(acerto)},
          {"data", data(hoje)},
          {"cnpj", "123.456.789-09"},
          {"id_ordem_compra", 71},
          {"valor_total", 985},
          {"adiantamento", 0},
          {"saldo", 985},
          {"forma_pagamento",
           net::Json::array({{{"codigo_forma_pagamento", 1}, {"codigo_especie_titulo", 1}, {"data_vencimento", data(hoje)}, {"valor", 591}},
                             {{"codigo_forma_pagamento", 2},
                              {"codigo_especie_titulo", 1},
                              {"data_vencimento", data(hoje.addDays(30))},
                              {"valor", 394}}})},
          {"documentos",
           net::Json::array({{{"codigo_empresa", 1},
                              {"tipo", "N"},
                              {"documento", 1},
                              {"especie", "NF"},
                              {"serie", "1"},
                              {"cnpj", "12345678909"},
                              {"data_emissao", "2026-03-05 00:00:00"},
                              {"valor", 1000},
                              {"itens", net::Json::array({{{"codigo_produto", 5001},
                                                            {"quantidade", 20},
                                                            {"valor_unitario", 50},
                                                            {"valor_total", 1000},
                                                            {"nf_origem", ""},
                                                            {"serie_origem", ""},
                                                            {"item_origem", ""}}})}}})}}}};
    EXPECT_EQ(net::Json::parse(pedido.body), esperado) << pedido.body;

    // Re-opening: login, the authenticated user's right, confirmation; posted as a deletion.
    ui::ModalDriver m;
    m.on("F_LoginOrdemCompra", [](ui::Form& f) {
        auto& l = static_cast<TF_LoginOrdemCompra&>(f);
        l.FormActivate();
        hands::type(l.Edit2, "frigovale");
        hands::press(l.B_Ok);
        return l.modalResult();
    });
    prompts->answer(ui::mrYes, "Deseja liberar o Acerto selecionado? ");
    prompts->answer(ui::mrOk, "Acerto Liberado! ");
    hands::press(d.B_Encerrar);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(encerrado(), 0);
    ASSERT_EQ(fake->requestCount(), 2u);
    EXPECT_EQ(net::Json::parse(fake->lastRequest().body)["operacao"], "delete");
    EXPECT_EQ(d.B_Encerrar->text(), "&Encerrar");
}

// A note with a correction letter names its own document as the items' origin, whatever the letter's free text
// says.
TEST_F(Encerramento, ACorrectionLettersDocumentIsTheItemsOrigin) {
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO) VALUES (1, 8801, "
         "'Peso corrigido na balança')");
    hands::press(documento->B_Encerrar);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    ASSERT_EQ(fake->requestCount(), 1u);
    const net::Json item = net::Json::parse(fake->lastRequest().body)["dados"]["documentos"][0]["itens"][0];
    EXPECT_EQ(item["nf_origem"], "1");
    EXPECT_EQ(item["serie_origem"], "1");
    EXPECT_EQ(item["item_origem"], "E1") << fake->lastRequest().body;
}

// A refused post, a reply out of pattern and an HTTP error all roll the close back with the reason.
TEST_F(Encerramento, AFailingPostRollsTheCloseBack) {
    struct Caso {
        std::string corpo;
        int status;
        QString motivo;
    };
    const Caso casos[] = {{R"({"status":"ERRO","message":"x"})", 200, "x"},
                          {R"({"resultado":"ok"})", 200, ""},
                          {"", 403, "403"}};
    for (const Caso& c : casos) {
        responde(c.corpo, c.status);
        erros.clear();
        hands::press(documento->B_Encerrar);
        ASSERT_EQ(erros.size(), 1) << c.corpo;
        EXPECT_TRUE(erros[0].startsWith("Erro ao comunicar com o WebHooks \r")) << erros[0].toStdString();
        EXPECT_TRUE(erros[0].contains(c.motivo)) << erros[0].toStdString();
        EXPECT_EQ(encerrado(), 0) << c.corpo;
    }
}

// Closed meanwhile by another session: the stale screen's close changes nothing but still posts "I", through
// either button.
TEST_F(Encerramento, AStaleCloseOfAClosedSettlementStillPostsTheInsert) {
    for (ui::SpeedButton* b : {documento->B_Encerrar, documento->SpeedButton15}) {
        SCOPED_TRACE(b->objectName().toStdString());
        exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 0 WHERE ID_ACERTO = :A", {{"A", acerto}});
        documento->AtivaQueryAcerto();
        exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = :A", {{"A", acerto}});
        const size_t antes = fake->requestCount();
        hands::press(b);  // the window still shows it open
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        ASSERT_EQ(fake->requestCount(), antes + 1);
        EXPECT_EQ(net::Json::parse(fake->lastRequest().body)["operacao"], "insert");
        EXPECT_EQ(encerrado(), 1);
    }
}

TEST_F(Encerramento, TheEDocumentButtonClosesEveryOpenSettlementPostsItAndOpensTheConsoleOnTheOrder) {
    hands::press(documento->SpeedButton15);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(encerrado(), 1);
    EXPECT_EQ(fake->requestCount(), 1u);
    EXPECT_EQ(console.ordens, QList<int>{71});
    EXPECT_EQ(scalar("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2").toInt(), 8801);
    // All closed: the console opens directly.
    hands::press(documento->SpeedButton15);
    EXPECT_EQ(fake->requestCount(), 1u);
    EXPECT_EQ(console.ordens, (QList<int>{71, 71}));
    // The console the factory made is released once it has been shown.
    bool liberado = false;
    TF_FaturamentoDetalhe::CriaConsoleEdoc = [&](double) {
        return std::shared_ptr<IImplementsEdoc>(new ConsoleGravador, [&](IImplementsEdoc* c) {
            liberado = true;
            delete c;
        });
    };
    hands::press(documento->SpeedButton15);
    EXPECT_TRUE(liberado);
}

TEST_F(Encerramento, TheEDocumentButtonRefusesASettlementWithoutSlaughteredLots) {
    exec("DELETE FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", acerto}});
    prompts->answer(ui::mrOk, "Atenção! Não existe Lote Abatido vinculado a este acerto. Por favor verifique!");
    hands::press(documento->SpeedButton15);
    EXPECT_EQ(encerrado(), 0);
    EXPECT_TRUE(console.ordens.isEmpty());
}

// Any authorised, denied or cancelled note refuses the release, wherever it comes in the list; the refusal
// comes before the login. Notes only in typing let the login open.
TEST_F(Encerramento, AuthorisedDeniedOrCancelledNotesRefuseTheRelease) {
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, ESPECIE, SERIE, SITUACAO) VALUES "
         "(8802, 1, '2', 'NF', '1', 'D')");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (99201, 1, 8802)");
    exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (99201, :A, 99201)",
         {{"A", acerto}});
    hands::press(documento->B_Encerrar);
    ASSERT_EQ(encerrado(), 1);
    ASSERT_EQ(documento->B_Encerrar->text(), "&Liberar");
    struct Caso {
        QString primeira, segunda;
        bool recusa;
        QString texto;
    };
    const Caso casos[] = {{"D", "A", true, "cancele as Notas Fiscais, pois as mesmas estão Autorizadas!"},
                          {"A", "D", true, "cancele as Notas Fiscais, pois as mesmas estão Autorizadas!"},
                          {"D", "G", true, "Existem notas denegadas!"},
                          {"C", "D", true, "Existem notas canceladas!"},
                          {"D", "D", false, ""}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = :S WHERE ID_NOTA_FISCAL = 8801", {{"S", c.primeira}});
        exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = :S WHERE ID_NOTA_FISCAL = 8802", {{"S", c.segunda}});
        int logins = 0;
        ui::ModalDriver m;
        m.on("F_LoginOrdemCompra", [&](ui::Form&) {
            ++logins;
            return int(ui::mrCancel);
        });
        const int avisos = prompts->texts().size();
        if (c.recusa) prompts->answer(ui::mrOk);
        hands::press(documento->B_Encerrar);
        EXPECT_EQ(encerrado(), 1) << c.primeira.toStdString() << c.segunda.toStdString();
        EXPECT_EQ(logins, c.recusa ? 0 : 1) << c.primeira.toStdString() << c.segunda.toStdString();
        if (c.recusa) {
            ASSERT_GT(prompts->texts().size(), avisos);
            EXPECT_TRUE(prompts->texts().last().contains(c.texto)) << prompts->texts().last().toStdString();
            EXPECT_TRUE(prompts->texts().last().contains("Numero Documento: 1 Espécie: NF Série: 1"));
        } else {
            EXPECT_EQ(prompts->texts().size(), avisos);
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// With return lines, a cancelled or denied note anywhere in the settlement's notes stops the e-document
// button before anything is closed; without return lines the notes are not looked at.
TEST_F(Encerramento, TheEDocumentButtonRefusesACancelledOrDeniedNoteOfASettlementWithReturns) {
    exec("INSERT INTO KORVA_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, VALOR_TOTAL) VALUES (99301, :A, 10)",
         {{"A", acerto}});
    for (const char* s : {"C", "G"}) {
        exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = :S WHERE ID_NOTA_FISCAL = 8801", {{"S", s}});
        prompts->answer(ui::mrOk);
        hands::press(documento->SpeedButton15);
        EXPECT_EQ(encerrado(), 0) << s;
        EXPECT_TRUE(console.ordens.isEmpty()) << s;
        ASSERT_FALSE(prompts->texts().isEmpty());
        EXPECT_TRUE(prompts->texts().last().startsWith("A NF de Devolução (")) << prompts->texts().last().toStdString();
        EXPECT_TRUE(prompts->texts().last().endsWith(QString(std::strcmp(s, "C") == 0 ? "cancelada" : "denegada") +
                                                     ", portanto o Acerto não pode ser encerrado"))
            << prompts->texts().last().toStdString();
    }
    exec("DELETE FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A", {{"A", acerto}});
    hands::press(documento->SpeedButton15);
    EXPECT_EQ(encerrado(), 1);
    EXPECT_EQ(console.ordens, QList<int>{71});
}

TEST_F(Encerramento, TheDailyPurchaseCashStopsALineBeyondIt) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR = 600, DATA = TRUNC(SYSDATE) WHERE ID_ACERTO = :A AND CODIGO_FORMA_PAGAMENTO = 1",
         {{"A", acerto}});
    exec("UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR = 500, DATA = TRUNC(SYSDATE) + 1 WHERE ID_ACERTO = :A AND "
         "CODIGO_FORMA_PAGAMENTO = 2",
         {{"A", acerto}});
    exec("UPDATE KORVA_PEC.ACERTO SET VALOR_FUNRURAL = 0 WHERE ID_ACERTO = :A", {{"A", acerto}});
    exec("DELETE FROM KORVA_PEC.ALCADA_COMPRA_DIARIA");
    exec("INSERT INTO KORVA_PEC.ALCADA_COMPRA_DIARIA (CODIGO_EMPRESA, DATA, CAIXA_DISPONIVEL) VALUES (1, TRUNC(SYSDATE), 1000)");
    exec("INSERT INTO KORVA_PEC.ALCADA_COMPRA_DIARIA (CODIGO_EMPRESA, DATA, CAIXA_DISPONIVEL) VALUES (1, TRUNC(SYSDATE) + 1, 300)");
    exec("UPDATE KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET DATA = NULL WHERE ID_ORDEM_COMPRA_GADO = 71");
    abreDocumento();  // the parameters are read when the window opens
    prompts->answer(ui::mrOk);
    hands::press(documento->B_Encerrar);
    EXPECT_EQ(encerrado(), 0);
    ASSERT_FALSE(prompts->texts().isEmpty());
    const QString t = prompts->texts().last();
    EXPECT_TRUE(t.startsWith("Não foi possível encerrar o Acerto porque Valor do Acerto é maior que o Caixa Disponível: \n"))
        << t.toStdString();
    EXPECT_TRUE(t.contains("Valor Acerto   R$ 985,00")) << t.toStdString();
    EXPECT_TRUE(t.contains(QString("Caixa Disponivel") + QChar(0x00A0) + "R$ 300,00")) << t.toStdString();
}

}  // namespace acerto_test
