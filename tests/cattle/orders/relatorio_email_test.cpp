// The purchase-order printout and its e-mail to the rancher through the company's SMTP server (a fake sink
// on loopback with test certificates): sent with the PDF, login refused, connection dropped, dialog
// cancelled; and the remembered password kept enciphered.
#include <QTemporaryDir>

#include "cattle/orders/ordem_compra_relatorio.h"
#include "framework/autentica_senha.h"
#include "framework/preview.h"
#include "platform/db/dates.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/fakes/fake_smtp_sink.h"
#include "tests/fakes/test_pki.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

namespace {
// The sink accepts this password and the dialog driver types it, so the two cannot drift apart.
// The tests also search for it in the stored column and in the prompts.
const char* kSenha = "Senha-Do-Comprador";

// The certificates are made once for the whole suite and shared, while each test gets a sink of
// its own, so mails and refusals do not carry over.
class Email : public Ordens {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        pki = new fakes::TestPki(dir->path().toStdString() + "/pki");
    }
    static void TearDownTestSuite() {
        // The certificates lie inside the temporary directory, which QTemporaryDir removes when it
        // is destroyed, so pki goes first.
        delete pki;
        delete dir;
    }
    void SetUp() override {
        Ordens::SetUp();
        // The sink must exist before the UPDATE below, which writes its port into the company's
        // row. The client also has to be given the test CA, or the sink's certificate would not
        // verify.
        sink = std::make_unique<fakes::FakeSmtpSink>(pki->serverCert, pki->serverKey,
                                                     "compras@frigovale.com.br", kSenha);
        korva::overrideSetting("net/caBundle", QString::fromStdString(pki->caCert));
        exec("UPDATE KORVA_FIS.EMPRESA SET SMTP = '127.0.0.1', PORTA = :P", {{"P", sink->port()}});
    }
    void TearDown() override {
        // The override is global, so the path of the test CA is taken out again before the next
        // test.
        korva::overrideSetting("net/caBundle", QVariant());
        sink.reset();
        Ordens::TearDown();
    }
    // The mail password dialog answered (or left).
    static ui::ModalDriver::Callback senha(const QString& texto, bool lembrar, bool confirma = true) {
        // Captured by value, because the driver calls this long after senha() has returned and its
        // arguments are gone.
        return [=](ui::Form& f) {
            auto& d = static_cast<TF_AutenticaSenha&>(f);
            if (!confirma) {
                hands::press(d.B_Sair);
                // The leave button has set the dialog's result by now, and that result is passed
                // on unchanged.
                return d.modalResult();
            }
            hands::type(d.edtSenha, texto);
            d.cbGravaSenha->setChecked(lembrar);
            hands::press(d.B_Confirma);
            return int(ui::mrOk);
        };
    }
    void enviaOrdem(int ordem) {
        // The send button works on the current row of the grid, so the order is located first. If
        // it is missing, ASSERT leaves this helper before the press and the test goes on to its
        // own checks.
        ASSERT_TRUE(janela->MainTable->locate("Número Ordem Compra", ordem));
        hands::press(janela->b_enviar);
    }

    static QTemporaryDir* dir;
    static fakes::TestPki* pki;
    std::unique_ptr<fakes::FakeSmtpSink> sink;
};
QTemporaryDir* Email::dir = nullptr;
fakes::TestPki* Email::pki = nullptr;
}  // namespace

TEST_F(Email, ThePrintoutListsTheOrderItemsAndTotals) {
    const report::Document doc = OrdemCompraRelatorio::documento(5, false);
    QStringList textos;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::Item& i : const_cast<report::Document&>(doc).page(p).items) textos << i.text;
    const QString tudo = textos.join("\n");
    EXPECT_TRUE(tudo.contains("Ordem de Compra 5"));
    EXPECT_TRUE(tudo.contains("Agropecuária Boa Vista Ltda"));
    EXPECT_TRUE(tudo.contains("BOI"));
    // 147 075,00 for the first item and 63 697,50 for the second.
    EXPECT_TRUE(tudo.contains("210.772,50"));  // 25 × 18,5 × 318 + 15 × 14,25 × 298
    EXPECT_TRUE(tudo.contains("Adiantamentos"));

    abre();
    ASSERT_TRUE(janela->MainTable->locate("Número Ordem Compra", 5));
    ui::ModalDriver d;
    bool gerou = false;
    d.on("F_Preview", [&](ui::Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        p.FormShow();
        // Read inside the callback, while the preview and its document still exist.
        gerou = p.ppViewer1->pageCount() > 0;
        return int(ui::mrCancel);
    });
    hands::press(janela->B_Print);
    EXPECT_TRUE(gerou);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Email, EveryPageCarriesTheHeaderAndFooterAndTheAttachmentTheNegotiatedPrices) {
    // Enough items for several pages.
    for (int i = 0; i < 70; ++i)
        exec("INSERT INTO KORVA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
             "ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA) VALUES (:I, 5, 1, 1, 18, 300)",
             {{"I", 9000 + i}});
    // SELECT MIN borrows the id of an existing price item, so the row does not depend on a fixed
    // one.
    exec("INSERT INTO KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC (ID_PRECO_ORIGINACAO_ITEM_OC, ID_ORDEM_COMPRA_GADO, "
         "ID_PRECO_ORIGINACAO_ITEM, VALOR_TABELA, VALOR_NEGOCIADO) "
         "SELECT 950, 5, MIN(ID_PRECO_ORIGINACAO_ITEM), 310, 315 FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET DIAS_PRAZO_NEGOCIADO = 30 WHERE ID_ORDEM_COMPRA_GADO = 5");
    for (bool anexo : {false, true}) {
        const report::Document doc = OrdemCompraRelatorio::documento(5, anexo);
        // A single page would make the checks on the repeated header and footer prove nothing.
        ASSERT_GE(doc.pageCount(), 2);
        for (int p = 0; p < doc.pageCount(); ++p) {
            const report::Page& pg = doc.page(p);
            EXPECT_EQ(pg.textItems("Ordem de Compra Nº").size(), 1u) << p;
            EXPECT_EQ(pg.textItems("Ordem de Compra 5").size(), 1u) << p;
            // Pages are numbered from 1 on paper and from 0 in the document.
            EXPECT_EQ(pg.textItems("Página " + QString::number(p + 1)).size(), 1u) << p;
            const QString emissao = QString("Emissão: %1 de ").arg(db::serverToday().day());
            EXPECT_EQ(pg.textItemsContaining(emissao).size(), 1u) << p;
            EXPECT_EQ(pg.textItems(anexo ? "Ardeno SOFTWARE" : "ARDENO Software").size(), 1u) << p;
            // Nothing of the body runs into the footer.
            const double rodape = pg.textItemsContaining("Página ").front()->rect.top();
            for (const report::Item& i : pg.items)
                if (i.rect.top() < rodape) {
                    EXPECT_LE(i.rect.bottom(), rodape) << p << i.text.toStdString();
                }
        }
        QStringList textos;
        for (const report::Page& pg : doc.pages()) textos << pg.texts();
        // The list is searched for a whole item, not a part of one. The 30 comes from
        // DIAS_PRAZO_NEGOCIADO, and the heading must appear in the attachment and be absent from
        // the printout.
        EXPECT_EQ(textos.contains("Preços Negociados com Prazo Mínimo de 30 dias"), anexo);
    }
}

TEST_F(Email, TheOrderIsMailedWithItsPdfAndTheRememberedPasswordIsEnciphered) {
    abre();
    ui::ModalDriver d;
    // The driver stays in place for the whole test, with the box to remember the password ticked.
    d.on("F_AutenticaSenha", senha(kSenha, true));
    prompts->answer(ui::mrYes, "Deseja enviar a Ordem de Compra 5 por e-mail ao Fornecedor?");
    enviaOrdem(5);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    const auto mails = sink->mails();
    // ASSERT, because the lines below index the first mail.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"compras@boavista.agr.br"});
    EXPECT_EQ(mails[0].user, "compras@frigovale.com.br");
    EXPECT_NE(mails[0].text.find("Segue e-mail com o arquivo ORDEM_COMPRA.PDF"), std::string::npos);
    ASSERT_EQ(mails[0].attachments.size(), 1u);
    EXPECT_EQ(mails[0].attachments[0].fileName, "ORDEM_COMPRA.PDF");
    // rfind with position 0 can match only at the start, so this asks whether the data begins with
    // %PDF.
    EXPECT_EQ(mails[0].attachments[0].data.rfind("%PDF", 0), 0u);
    const QString guardada =
        scalar("SELECT SENHA_AUTENTICACAO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    EXPECT_FALSE(guardada.isEmpty());
    EXPECT_FALSE(guardada.contains(kSenha));
    // Not containing the password is not enough: the stored text must also turn back into it, or
    // the next send could not use it.
    EXPECT_EQ(OrdemCompraRelatorio::Decrypt(guardada), kSenha);
    EXPECT_EQ(
        scalar("SELECT GRAVAR_SENHA_AUTENTICACAO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toInt(),
        1);

    // Without server authentication the stored password is cleared after the next send... which the
    // sink refuses without a login, so it stays.
    exec("UPDATE KORVA_FIS.EMPRESA SET UTILIZA_AUTENTICACAO_SERVIDOR = 0");
    // A failed send shows two messages in a row, and they must be queued in this order after the
    // question.
    prompts->answer(ui::mrYes, "Deseja enviar")
        .answer(ui::mrOk, "Problemas no envio do e-mail...")
        .answer(ui::mrOk, "Problemas no envio do e-mail do fornecedor ...");
    enviaOrdem(5);
    EXPECT_EQ(sink->mails().size(), 1u);
    // The stored text is compared as it was read before, so a failed send may neither clear nor
    // rewrite it.
    EXPECT_EQ(scalar("SELECT SENHA_AUTENTICACAO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString(),
              guardada);
}

// The company's secure-connection setting decides: a server without TLS gets the mail in the clear only
// where the company says it has no secure connection; with the setting on, such a server gets nothing.
TEST_F(Email, TheMailGoesInTheClearOnlyWhereTheCompanySaysItsServerHasNoTls) {
    // The sink now takes mail without TLS, while the company's row still has the secure connection
    // on. The first send must therefore fail on the client's side.
    sink->acceptPlain(true);
    abre();
    ui::ModalDriver d;
    // The password is not remembered, so the driver has to be there for the later sends too.
    d.on("F_AutenticaSenha", senha(kSenha, false));
    prompts->answer(ui::mrYes, "Deseja enviar")
        .answer(ui::mrOk, "Problemas no envio do e-mail...")
        .answer(ui::mrOk, "Problemas no envio do e-mail do fornecedor ...");
    enviaOrdem(5);
    EXPECT_TRUE(sink->mails().empty());

    exec("UPDATE KORVA_FIS.EMPRESA SET POSSUI_CONEXAO_SEGURA_SSL = 0");
    prompts->answer(ui::mrYes, "Deseja enviar");
    enviaOrdem(5);
    ASSERT_EQ(sink->mails().size(), 1u);
    EXPECT_FALSE(sink->mails()[0].tls);
    // The login is still made on the plain connection; the setting changes the encryption, not the
    // authentication.
    EXPECT_EQ(sink->mails()[0].user, "compras@frigovale.com.br");

    // Back on a server with TLS, the setting on: the mail goes through STARTTLS.
    sink->acceptPlain(false);
    exec("UPDATE KORVA_FIS.EMPRESA SET POSSUI_CONEXAO_SEGURA_SSL = 1");
    prompts->answer(ui::mrYes, "Deseja enviar");
    enviaOrdem(5);
    // The sink keeps the earlier mail, so the new one is at index 1.
    ASSERT_EQ(sink->mails().size(), 2u);
    EXPECT_TRUE(sink->mails()[1].tls);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Email, RefusedLoginDroppedConnectionAndCancelledDialogSendNothingAndStoreNothing) {
    abre();
    {
        ui::ModalDriver d;
        // The box is ticked on purpose: the column must still be NULL at the end, which shows that
        // the password is stored only after a send that worked.
        d.on("F_AutenticaSenha", senha(kSenha, true));
        sink->refuseAuth(true);
        prompts->answer(ui::mrYes, "Deseja enviar")
            .answer(ui::mrOk, "Problemas no envio do e-mail...")
            .answer(ui::mrOk, "Problemas no envio do e-mail do fornecedor ...");
        enviaOrdem(5);
        // The login is allowed again, so the next failure can come only from the dropped
        // connection.
        sink->refuseAuth(false);
        sink->dropConnections(2);
        prompts->answer(ui::mrYes, "Deseja enviar")
            .answer(ui::mrOk, "Problemas no envio do e-mail...")
            .answer(ui::mrOk, "Problemas no envio do e-mail do fornecedor ...");
        enviaOrdem(5);
    }
    {
        ui::ModalDriver d;
        // Leaves the dialog without a password. No failure message is queued, as cancelling ends
        // the send quietly.
        d.on("F_AutenticaSenha", senha({}, false, false));
        prompts->answer(ui::mrYes, "Deseja enviar");
        enviaOrdem(5);
    }
    // No mailbox for the rancher of order 7.
    {
        ui::ModalDriver d;
        d.on("F_AutenticaSenha", senha(kSenha, false));
        // One message here, not the two of a failed send, because the missing address stops it
        // before a mail goes out.
        prompts->answer(ui::mrYes, "Deseja enviar")
            .answer(ui::mrOk, "É necessário configurar o mail do fornecedor");
        enviaOrdem(7);
    }
    EXPECT_TRUE(sink->mails().empty());
    EXPECT_TRUE(scalar("SELECT SENHA_AUTENTICACAO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").isNull());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    // The password never reaches the texts shown.
    for (const QString& t : prompts->texts()) EXPECT_FALSE(t.contains(kSenha));
}

}  // namespace ordens_test
