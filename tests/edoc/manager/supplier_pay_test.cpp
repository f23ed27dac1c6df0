// The Supplier Pay requests of a sales note: what the platform's package refuses and what it records.
#include <gtest/gtest.h>

#include "edoc/control/edoc_cancelamento.h"
#include "edoc/control/vendas_cartao.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "tests/edoc/manager/supplier_pay_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

using fakes::FakeManager;
using supplier_test::kChave101;
using supplier_test::SupplierPayTest;

const QStringList kPassos{"Supplier Pay", "Integração Vendas Cartão", "Montando lote"};

// Lines compared as one text, so that a difference shows.
std::string juntas(const QStringList& linhas) { return linhas.join("\n").toStdString(); }

TEST_F(SupplierPayTest, ThePackageRecordsEachRequestAndRefusesWhatThePlatformCannotTake) {
    struct Caso {
        const char* passo;
        const char* preparo;   // SQL run before the call (empty: none)
        const char* operacao;  // package routine
        const char* erro;      // expected application error text, empty when accepted
    } casos[] = {
        {"pre-authorisation of a typed note", "", "revalidarpreautorizacao", ""},
        {"billing of a note not yet authorised", "", "enviarfaturamento", "não está autorizada"},
        {"slips before billing", "", "solicitarboletos", "não foi enviado ao Supplier Pay"},
        {"billing of an FS-DA note in processing",
         "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE ID_NOTA_FISCAL = 101",
         "enviarfaturamento", ""},
        {"slips after billing", "", "solicitarboletos", ""},
        {"cancellation", "", "cancelarfaturamento", ""},
        {"a second cancellation", "", "cancelarfaturamento", "já foi cancelado no Supplier Pay"},
        {"a customer the platform does not analyse",
         "UPDATE KORVA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 1 WHERE CODIGO_CLIENTE = 9001",
         "revalidarpreautorizacao", "não é analisado pelo Supplier Pay"},
        {"an order without a transaction",
         "UPDATE KORVA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2 WHERE CODIGO_CLIENTE = 9001; "
         "UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = NULL WHERE SEQUENCIAL_PEDIDO = 7101",
         "revalidarpreautorizacao", "não possui transação no Supplier Pay"},
    };
    QStringList esperadas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.passo);
        for (const QString& s : QString(c.preparo).split("; ", Qt::SkipEmptyParts)) sql(s);
        QString erro;
        try {
            sql(QString("BEGIN korva_ven.pkg_supplier_pay.%1(p_id_nota_fiscal => 101); END;").arg(c.operacao));
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        if (*c.erro) {
            EXPECT_TRUE(erro.startsWith("ORA-205")) << qPrintable(erro);
            EXPECT_TRUE(erro.contains(c.erro)) << qPrintable(erro);
        } else {
            EXPECT_TRUE(erro.isEmpty()) << qPrintable(erro);
            esperadas << c.operacao;
        }
        if (QString(c.operacao) == "solicitarboletos" && !*c.erro) {
            EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SUPPLIER_CODIGO_AUTORIZACAO = 'SP-TX-1'")
                          .toInt(),
                      2);
        }
    }
    EXPECT_EQ(juntas(solicitacoes()),
              juntas(QStringList{"101 REVALIDAR_PRE_AUTORIZACAO SP-TX-1", "101 ENVIAR_FATURAMENTO SP-TX-1",
                                           "101 SOLICITAR_BOLETOS SP-TX-1", "101 CANCELAR_FATURAMENTO SP-TX-1"}));
    EXPECT_FALSE(valor("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
    // A receivable the platform had already authorised keeps its code.
    EXPECT_EQ(valor("SELECT SUPPLIER_CODIGO_AUTORIZACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 71013")
                  .toString(),
              "SP-ANTIGO");
}

// On the load tab the platform's customers are checked before the batch and billed, with their slips
// asked for, after it; the ordinary customer's note is sent without them.
TEST_F(SupplierPayTest, ASendOnTheLoadTabChecksBeforeTheBatchAndBillsAfterIt) {
    abrirCarga([](TF_eDoc& c) { hands::press(c.btnEnvia); });
    EXPECT_EQ(situacao(101), "A");
    EXPECT_EQ(situacao(102), "A");
    EXPECT_EQ(juntas(console.com(kPassos + QStringList{"G "})),
              juntas(QStringList{"  Supplier Pay - Validando Pré-Autorizações...NFE 604", "G ",
                           "G Supplier Pay - Pré-Autorizações - Ok", "  Montando lote de envio NFe...",
                           "G NFe: 605 : Autorizado o uso da NF-e", "G NFe: 604 : Autorizado o uso da NF-e",
                           "  Supplier Pay - Enviando Faturamento ...NFE 604", "G Supplier Pay - Faturamento OK",
                           "  Supplier Pay - Solicitando Boletos ...NFE 604", "G Supplier Pay - Boletos Ok"}));
    EXPECT_EQ(juntas(solicitacoes()),
              juntas(QStringList{"101 REVALIDAR_PRE_AUTORIZACAO SP-TX-1", "101 ENVIAR_FATURAMENTO SP-TX-1",
                                           "101 SOLICITAR_BOLETOS SP-TX-1"}));
}

// A pre-authorisation the platform refuses stops the whole send: no batch, every note still in typing.
TEST_F(SupplierPayTest, ARefusedPreAuthorisationSendsNothing) {
    sql("UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = NULL WHERE SEQUENCIAL_PEDIDO = 7101");
    abrirCarga([](TF_eDoc& c) { hands::press(c.btnEnvia); });
    EXPECT_TRUE(manager.batches().empty());
    EXPECT_EQ(situacao(101), "D");
    EXPECT_EQ(situacao(102), "D");
    EXPECT_TRUE(console.linhas.contains("R O pedido da nota fiscal 604 não possui transação no Supplier Pay!"))
        << qPrintable(console.linhas.join("\n"));
    EXPECT_TRUE(solicitacoes().isEmpty());
}

// A note left in processing is billed once a resolve finds it authorised; when the platform refuses the
// billing the note goes back to processing with the reason in red, and the next resolve bills it.
TEST_F(SupplierPayTest, AResolvedNoteIsBilledOrWaitsInProcessingForTheNextResolve) {
    manager.script(kChave101, {FakeManager::Desfecho::EmProcessamento, FakeManager::Desfecho::Autorizada});
    abrirCarga([&](TF_eDoc& c) {
        hands::press(c.btnEnvia);
        ASSERT_EQ(situacao(101), "P");
        EXPECT_EQ(juntas(solicitacoes()), juntas(QStringList{"101 REVALIDAR_PRE_AUTORIZACAO SP-TX-1"}));

        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_CANCELADA = SYSDATE WHERE ID_NOTA_FISCAL = 101");
        marcar(c, {101});
        console.linhas.clear();
        hands::press(c.btnResolve);
        EXPECT_EQ(situacao(101), "P");
        const QString recusa = "R O faturamento da nota fiscal 604 já foi cancelado no Supplier Pay!";
        // Back in processing, the note is not asked slips for.
        EXPECT_EQ(juntas(console.com(kPassos + QStringList{recusa})),
                  juntas(QStringList{"  Supplier Pay - Enviando Faturamento ...NFE 604", recusa}));

        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_CANCELADA = NULL WHERE ID_NOTA_FISCAL = 101");
        marcar(c, {101});
        hands::press(c.btnResolve);
        EXPECT_EQ(situacao(101), "A");
    });
    EXPECT_EQ(juntas(solicitacoes()),
              juntas(QStringList{"101 REVALIDAR_PRE_AUTORIZACAO SP-TX-1", "101 ENVIAR_FATURAMENTO SP-TX-1",
                                           "101 SOLICITAR_BOLETOS SP-TX-1"}));
    EXPECT_EQ(manager.received("nfe/resolve").size(), 1u);
}

// A note cancelled at the manager is cancelled at the platform too. When the platform refuses (a paid
// receivable), the note waits in processing; once paid no more, the resolve that finds it cancelled asks
// the platform again.
TEST_F(SupplierPayTest, ACancelledNoteIsCancelledAtThePlatformOrWaitsForTheResolve) {
    ui::ModalDriver driver;
    driver.on("F_eDocCancelamento", [](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        d.MemoJustificativaCancelamento->setText("Pedido cancelado pelo cliente");
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        hands::press(c.btnEnvia);
        EXPECT_EQ(situacao(101), "A");
        c.selecionarNotas({101});
        sql("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER = 71012");
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?")
            .answer(ui::mrOk, "Ocorreu um erro durante o cancelamento da NFe.");
        hands::press(c.btnCancela);
        EXPECT_EQ(situacao(101), "P");
        EXPECT_TRUE(console.linhas.contains(
            "R O título 71012 da nota fiscal 604 já foi pago: o faturamento não pode ser cancelado no Supplier Pay!"))
            << qPrintable(console.linhas.join("\n"));

        sql("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL");
        c.selecionarNotas({101});
        console.linhas.clear();
        hands::press(c.btnResolve);
        EXPECT_EQ(situacao(101), "C");
        EXPECT_EQ(juntas(console.com({"Supplier Pay"})),
              juntas(QStringList{"  Supplier Pay - Solicitando Cancelamento ...", "G Supplier Pay - Cancelamento Ok"}));
        return int(ui::mrOk);
    });
    console.gerenciarNFe(101);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(juntas(solicitacoes()), juntas(QStringList{"101 CANCELAR_FATURAMENTO SP-TX-1"}));
    EXPECT_FALSE(valor("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
}

// Card sales on the load: before the send the check takes authorised notes only, so a selection in typing
// asks the checkout nothing; after it each authorised note's transaction is captured, and a refused
// capture puts its note back in processing with the reason in red.
TEST_F(SupplierPayTest, CardTransactionsAreCapturedAfterTheSend) {
    fakes::FakeHttpService checkout;
    sql(QString("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
                "VALIDADE_TOKEN) VALUES (2, 'CieloCheckout', '%1', 'cliente', 'chave', 'tok', SYSDATE + 1)")
            .arg(QString::fromStdString(checkout.baseUrl())));
    int recurso = 20;
    for (const char* r : {"ConsultarPagamentoCheckoutOrderNumber", "CapturarTransacao"})
        sql(QString("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                    "NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, 2, '%2', 'v2/orders')")
                .arg(recurso++)
                .arg(r));
    sql("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) "
        "VALUES (7, 'CT', 1, 2)");
    sql("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 7, ORDER_NUMBER_LINK = 'ord-' || SEQUENCIAL_PEDIDO");
    checkout.on("PUT", "/v2/orders/ord-7101/capture", fakes::Reply(200, R"({"status":2})"));
    checkout.on("PUT", "/v2/orders/ord-7102/capture", fakes::Reply(200, R"({"status":3})"));
    abrirCarga([](TF_eDoc& c) { hands::press(c.btnEnvia); });
    EXPECT_EQ(situacao(101), "A");
    EXPECT_EQ(situacao(102), "P");
    EXPECT_EQ(juntas(console.com({"Integração Vendas Cartão", "capturar"})),
              juntas(QStringList{"  Integração Vendas Cartão - Atualizando valor da transação ...NFE 604",
                           "G Integração Vendas Cartão - Transação OK",
                           "  Integração Vendas Cartão - Atualizando valor da transação ...NFE 605",
                           "R Erro ao capturar a transação: Transação não autorizada"}));
    for (const auto& r : checkout.requests()) EXPECT_EQ(r.method, "PUT") << r.target;
}

// The pre-authorisation check of a card order: its latest authorisation must be in force, paid or
// authorised, and cover the note's total to the cent; otherwise the note is put in processing with the
// reason. A failing checkout is reported with its text.
TEST_F(SupplierPayTest, CardPreAuthorisationMustBeInForceAuthorisedAndCoverTheNote) {
    fakes::FakeHttpService checkout;
    sql(QString("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
                "VALIDADE_TOKEN) VALUES (2, 'CieloCheckout', '%1', 'cliente', 'chave', 'tok', SYSDATE + 1)")
            .arg(QString::fromStdString(checkout.baseUrl())));
    sql("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
        "STORED_PROCEDURE) VALUES (20, 2, 'ConsultarPagamentoCheckoutOrderNumber', 'v2/orders')");
    sql("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) "
        "VALUES (7, 'CT', 1, 2)");
    sql("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 7, ORDER_NUMBER_LINK = 'ord-7101' WHERE SEQUENCIAL_PEDIDO = 7101");
    // A payment still pending records nothing: the history rows below decide.
    const fakes::Reply pendente(200, R"({"cart":{"items":[{"unitPrice":1}]},"payment":{"status":"Pending"}})");
    InsereClausulaIn(1, 101);
    const QString total = db::formatFloat("#,##0.00", 4070.0);
    struct Caso {
        const char* historico;  // STATUS, VALOR, VIGENCIA_AUTORIZACAO of the latest row; empty: no row
        int resposta;           // the checkout's HTTP status
        QString recusa;         // empty: the note passes
    } casos[] = {
        {"7, 4070, SYSDATE + 1", 200, ""},
        {"2, 5000, SYSDATE + 1", 200, ""},
        {"7, 4069.99, SYSDATE + 1", 200,
         "O Valor da Nota Fiscal (" + total + ") ultrapassa o valor Pré Autorizado no Cartão de Crédito (" +
             db::formatFloat("#,##0.00", 4069.99) + ")"},
        {"3, 4070, SYSDATE + 1", 200, "A Pré Autorização do Cartão de Crédito do Pedido 7101 está com status (Negado)"},
        {"7, 4070, SYSDATE - 1", 200, "A Pré Autorização do Cartão de Crédito do Pedido 7101 expirou!"},
        {"", 200, "A Pré Autorização do Cartão de Crédito do Pedido 7101 está com status (Chargeback)"},
        {"7, 4070, SYSDATE + 1", 400, "pedido inexistente"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.historico);
        sql("DELETE FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO");
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 101");
        if (*c.historico)
            sql(QString("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                        "SEQUENCIAL_PEDIDO, OPERACAO, STATUS, VALOR, VIGENCIA_AUTORIZACAO) VALUES (1, 7101, 'F', %1)")
                    .arg(c.historico));
        checkout.on("GET", "/v2/orders/ord-7101",
                    c.resposta == 200 ? pendente : fakes::Reply(c.resposta, R"({"message":"pedido inexistente"})"));
        QStringList linhas;
        QList<double> emProcessamento;
        const QList<double> recusadas = edoc::consultarPreAutorizacaoCartao(
            "D", {[&](const QString& t, const QColor& cor) { linhas << (cor == QColor(Qt::red) ? "R " : "  ") + t; },
                  [&](double id) { emProcessamento << id; }});
        const QString consulta = "  Integração Vendas Cartão - Consultando Pagamento ...NFE 604";
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(recusadas.isEmpty());
            EXPECT_EQ(juntas(linhas), juntas({consulta}));
        } else {
            EXPECT_EQ(recusadas, QList<double>{101});
            EXPECT_EQ(emProcessamento, QList<double>{101});
            ASSERT_EQ(linhas.size(), 2);
            EXPECT_TRUE(linhas[1].startsWith("R ") && linhas[1].contains(c.recusa)) << qPrintable(linhas[1]);
        }
    }
}

}  // namespace
