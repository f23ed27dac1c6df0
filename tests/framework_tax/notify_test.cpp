// The notification composer: its checks, the rows it writes and the window driven as a user would.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "framework/notify.h"
#include "framework/pesquisa_global2.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

// Covers the notification composer from three sides: its static checks, its writer handed
// ready-made messages, and its window worked through buttons and fields. SetUp gives each test a
// new database and a scripted prompter, so answers to dialogs are queued before the action that
// raises them. Janela loads a composer for one process and a list of entity ids; the window tests
// then press its buttons. Results are read back from the notification tables, from the controls
// and from the count of answers left unused.
class Notify : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        // scope_ owns the prompter and prompter_ only borrows it, so the raw pointer is good for
        // as long as scope_ lives and must not be deleted here.
        prompter_ = new ui::ScriptedPrompter;
        scope_ = std::make_unique<ui::ScopedPrompter>(std::unique_ptr<ui::Prompter>(prompter_));
    }
    void TearDown() override {
        // The search window is a global that outlives the composer using it. It is deleted while
        // db_ still exists, and nulled so that the next test doesn't meet a dangling pointer; when
        // no search was opened the delete does nothing.
        delete F_PesquisaGlobal2;
        F_PesquisaGlobal2 = nullptr;
    }
    db::Connection& c() { return db_->database().connection(); }
    int count(const char* table) { return c().scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    // The QFile closes as it goes out of scope, so the bytes are on disk before the caller uses
    // the path. Writing a name again replaces its content, and a subfolder in the name must
    // already exist.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString p = dir_.filePath(nome);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return p;
    }
    std::shared_ptr<TEntidade> entidade(double id) {
        auto e = std::make_shared<TEntidade>();
        e->idEntidade = id;
        return e;
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompter_;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    QTemporaryDir dir_;
};

TEST_F(Notify, AddressCheck) {
    struct { const char* email; bool ok; } casos[] = {
        {"a@b.com", false},      {"ab@c.com", true},       {"ana@x.com", true},   {"ana.@x.com", false},
        {"ana@.xcom", false},    {"ana@x@y.com", false},   {"ana@xcom", false},   {".ana@x.com", false},
        {"ana@x.com.", false},   {"@anax.com", false},     {"ana@x.com@", false}, {"joão@x.com", false},
        {"ana b@x.com", true},   {"ana@x.com;", false},    {"an(a)@x.com", false}};
    for (const auto& k : casos) EXPECT_EQ(TF_Notify::validarEmail(QString::fromUtf8(k.email)), k.ok) << k.email;
}

TEST_F(Notify, FileSizesAsShown) {
    // A unit starts above its limit, not at it: 1024 is still bytes, while 1025 / 1024 = 1.0009 is
    // shown as 1 Kb with its zero decimals dropped. 1536 / 1024 gives 1,5 with a decimal comma,
    // and 3 * 1048576 / 2 = 1572864 bytes gives 1,5 Mb.
    struct { qint64 tamanho; const char* texto; } casos[] = {
        {1536, "1,5 Kb"}, {1024, "1024 bytes"}, {0, " bytes"}, {3 * 1048576 / 2, "1,5 Mb"}, {1025, "1 Kb"}};
    for (const auto& k : casos) {
        const QString p = arquivo(QString("t%1.bin").arg(k.tamanho), QByteArray(int(k.tamanho), 'x'));
        EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(p), QString::fromUtf8(k.texto)) << k.tamanho;
    }
    // A missing file has size -1, and the formatter passes that on as text instead of raising an
    // error.
    EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(dir_.filePath("nao_existe.pdf")), "-1 bytes");
    EXPECT_EQ(TF_Notify::TamanhoArquivoBytes(dir_.filePath("nao_existe.pdf")), -1);
}

// Messages built by another window and written without showing the composer.
TEST_F(Notify, HiddenWriterTiesAttachmentsAndTagsPerEntity) {
    TF_Notify f;
    auto a = std::make_shared<TAnexo>();
    a->nomeArquivo = "a.pdf";
    a->caminhoArquivo = arquivo("a.pdf", "%PDF-a");
    auto b = std::make_shared<TAnexo>();
    b->nomeArquivo = "b.pdf";
    b->caminhoArquivo = arquivo("b.pdf", "%PDF-b");
    // Both messages list both attachments, but one with an idEntidade goes only to that entity. So
    // 5 gets a.pdf and b.pdf, 6 gets a.pdf alone, and three attachment rows are expected below.
    b->idEntidade = 5;
    ListaNotificacoes lista;
    for (double id : {5.0, 6.0}) {
        auto n = std::make_shared<TNotificacoes>();
        n->chave = QString::number(id);
        n->tabela = "KORVA_VEN.ENTIDADE";
        n->remetente = "cobranca@frigovale.com.br";
        n->destinatario = "cliente@exemplo.com.br";
        n->assunto = "Anexos: <LISTA_ANEXO>";
        n->mensagem = "Segue <lista_anexo>\r\nCNPJ <CNPJ>";
        n->codigoEmpresa = 1;
        n->idProcesso = 1;
        n->ListaAnexos = {a, b};
        n->Entidade = entidade(id);
        // The tag is registered with an empty value, yet the rows show file names: the writer
        // fills it in for each entity. Case is ignored in matching, since the lower-case
        // lista_anexo in the message and the upper-case CNPJ against a lower-case tag are both
        // replaced.
        n->Entidade->adicionarTag("<LISTA_ANEXO>", "");
        n->Entidade->adicionarTag("<cnpj>", "12.345");
        lista << n;
    }
    ASSERT_TRUE(f.notificar(lista));
    const db::ResultSet rs = c().select(
        "SELECT CHAVE, ASSUNTO, MENSAGEM, TIPO, ENVIADO, USUARIO_CRIACAO, TABELA, CODIGO_EMPRESA, "
        "ID_PROCESSO_NOTIFICACAO FROM KORVA.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows[0][1].toString(), "Anexos: a.pdf; b.pdf");
    EXPECT_EQ(rs.rows[0][2].toString(), "Segue a.pdf; b.pdf\r\nCNPJ 12.345");
    EXPECT_EQ(rs.rows[1][1].toString(), "Anexos: a.pdf");
    // The test sets none of TIPO, ENVIADO and USUARIO_CRIACAO on the message; they are supplied on
    // the way to the table.
    EXPECT_EQ(rs.rows[1][3].toString(), "E");
    EXPECT_EQ(rs.rows[1][4].toInt(), 0);
    EXPECT_EQ(rs.rows[1][5].toString(), "FATURISTA");
    EXPECT_EQ(rs.rows[1][6].toString(), "KORVA_VEN.ENTIDADE");
    // The two sort keys fix the order as 5 with a.pdf, 5 with b.pdf, 6 with a.pdf, which the row
    // indexes below rely on.
    const db::ResultSet anexos = c().select(
        "SELECT n.CHAVE, a.NOME_ARQUIVO, a.ANEXO FROM KORVA.NOTIFICACAO_ANEXO a, KORVA.NOTIFICACAO n "
        "WHERE n.ID_NOTIFICACAO = a.ID_NOTIFICACAO ORDER BY n.ID_NOTIFICACAO, a.ID_NOTIFICACAO_ANEXO");
    ASSERT_EQ(anexos.rows.size(), 3);
    EXPECT_EQ(anexos.rows[1][1].toString(), "b.pdf");
    EXPECT_EQ(anexos.rows[1][2].toByteArray(), QByteArray("%PDF-b"));
    EXPECT_EQ(anexos.rows[2][0].toString(), "6");
    EXPECT_EQ(anexos.rows[2][1].toString(), "a.pdf");
    // An empty batch counts as not notified, so it returns false.
    EXPECT_FALSE(f.notificar({}));
}

TEST_F(Notify, AFailedMessageLeavesTheOthersWritten) {
    struct Caso {
        const char* nome;
        std::function<void(TNotificacoes&)> estraga;
        const char* mensagem;
    };
    // Each text stops where the underlying error begins, and it names the entity by chave and
    // nome, here 6 - Segunda.
    const Caso casos[] = {
        {"notification row", [](TNotificacoes& n) { n.destinatario = QVariant(); },
         "Erro ao gerar Notificação. Erro: Entidade 6 - Segunda: "},
        {"attachment", [](TNotificacoes& n) { n.ListaAnexos.first()->caminhoArquivo = "/nao/existe.pdf"; },
         "Erro ao gerar Anexo Notificação. Erro: Arquivo nota.pdf (Entidade 6 - Segunda): "},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TF_Notify f;
        ListaNotificacoes lista;
        for (int i : {5, 6}) {
            auto n = std::make_shared<TNotificacoes>();
            n->chave = QString::number(i);
            n->nome = i == 5 ? "Primeira" : "Segunda";
            n->remetente = "cobranca@frigovale.com.br";
            n->destinatario = "cliente@exemplo.com.br";
            n->assunto = "Assunto";
            n->mensagem = "Mensagem";
            auto a = std::make_shared<TAnexo>();
            a->nomeArquivo = "nota.pdf";
            a->caminhoArquivo = arquivo("nota.pdf", "conteudo");
            n->ListaAnexos << a;
            // Spoiling comes after the attachment is added because the second case changes
            // ListaAnexos.first(), which needs a list that isn't empty.
            if (i == 6) k.estraga(*n);
            lista << n;
        }
        prompter_->answer(ui::mrOk, k.mensagem);
        EXPECT_FALSE(f.notificar(lista));
        EXPECT_EQ(prompter_->prompts().last().kind, ui::MessageKind::Error);
        const db::ResultSet escritas = c().select("SELECT CHAVE FROM KORVA.NOTIFICACAO");
        // Only 5 is left in both cases. When the attachment of 6 fails, its notification row is
        // absent too, so a message and its attachments are kept or dropped together.
        ASSERT_EQ(escritas.rows.size(), 1);
        EXPECT_EQ(escritas.rows[0][0].toString(), "5");
        EXPECT_EQ(count("KORVA.NOTIFICACAO_ANEXO"), 1);
        // Both cases share one database and each expects exactly one row, so the tables are
        // emptied between them, attachments first because they refer to notifications.
        c().execute("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
        c().execute("DELETE FROM KORVA.NOTIFICACAO");
    }
}

// A composer loaded as a calling window would load it, but not yet shown, so each test chooses
// between show() and showModal().
struct Janela {
    TF_Notify f;
    ListaEntidades entidades;
    Janela(double processo, QList<double> ids, bool anexos = true) {
        for (double id : ids) {
            auto e = std::make_shared<TEntidade>();
            e->idEntidade = id;
            entidades << e;
        }
        f.gerenciarNotificacoes(processo, "KORVA_VEN.ENTIDADE", entidades, 1, anexos);
    }
    // Reads by moving the dataset's own cursor and leaves it past the last row; position it again
    // before editing a recipient.
    QStringList emails() {
        QStringList out;
        for (f.qryDestinatario.first(); !f.qryDestinatario.eof(); f.qryDestinatario.next())
            out << f.qryDestinatario.fieldByName("EMAIL").asString();
        return out;
    }
};

TEST_F(Notify, RecipientsAndSendersByProcess) {
    // There is one row per entity, whatever its addresses: 5 has two, joined by a semicolon, and 6
    // keeps an empty row. The process decides which addresses count, so the same entity 5 gets
    // another one under process 2 and none under process 3.
    Janela fi(1, {5, 6});
    EXPECT_EQ(fi.emails(), QStringList({"financeiro@pantanal.com.br;contas@pantanal.com.br", ""}));
    EXPECT_EQ(fi.f.cmbRemetente->items(),
              QStringList({"cobranca@frigovale.com.br", "marta@frigovale.com.br", "faturamento@frigovale.com.br"}));
    EXPECT_EQ(fi.f.cmbRemetente->text(), "cobranca@frigovale.com.br");
    Janela cp(2, {5, 7});
    EXPECT_EQ(cp.emails(), QStringList({"compras@pantanal.com.br", ""}));
    Janela outro(3, {5});
    EXPECT_EQ(outro.emails(), QStringList({""}));
}

TEST_F(Notify, UserComposesAndSends) {
    Janela j(1, {5, 6});
    const QString pdf = arquivo("Boleto.pdf", "%PDF-boleto");
    ui::ModalDriver driver;
    QStringList colunas;
    // Handlers must be registered before showModal(), which returns only once they have run. This
    // one serves two searches opened from the composer and tells them apart by whether the query
    // has an Assunto column.
    driver.on("F_PesquisaGlobal2", [&](ui::Form& form) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(form);
        colunas << p.Query->fieldNames().join(",");
        if (p.Query->fieldNames().contains("Assunto")) {
            korva::test::type(p.Word_Search, "vencimento", korva::test::Leave::Stay);
            // The search may end by throwing ui::Abort; it is caught so that the handler still
            // returns mrOk to the composer.
            try {
                p.Pesquisa();
            } catch (const ui::Abort&) {
            }
        } else {
            p.Query->first();  // the only other kind of address of entity 6
        }
        return int(ui::mrOk);
    });
    driver.on("F_Notify", [&](ui::Form&) {
        TF_Notify& f = j.f;
        korva::test::press(f.btnLocalizarAssunto);
        EXPECT_EQ(f.edtAssunto->text(), "Aviso de vencimento");
        f.meMensagens->addLine("Atenciosamente");
        prompter_->answerFile(ui::PromptType::OpenFile, pdf);
        korva::test::press(f.btnAnexarArquivo);
        EXPECT_EQ(f.lvAnexos->topLevelItemCount(), 1);
        // The address search works for the current recipient, so the cursor is first moved to the
        // last row, entity 6.
        f.qryDestinatario.last();
        korva::test::press(f.btnEmailDestinatario);  // entity 6 has no financial address: pick the commercial one
        f.qryDestinatario.edit();
        // Replaces the picked address with two, the second in mixed case after a space, to show
        // how an address not yet registered is stored.
        f.qryDestinatario.fieldByName("EMAIL").setValue("gerencia@paulista.com.br; Novo@Paulista.com.br");
        f.qryDestinatario.post();
        // Sending uses these two answers in order: the confirmation, then the success notice.
        prompter_->answer(ui::mrYes, "Deseja Enviar as Notificações?");
        prompter_->answer(ui::mrOk, "Notificações Geradas com Sucesso!");
        f.cmbRemetente->setItemIndex(1);
        korva::test::press(f.btnEnviar);
        // Hands back the result the send button set, so the mrOk expected from showModal() proves
        // that sending closed the window.
        return f.modalResult();
    });
    EXPECT_EQ(j.f.showModal(), ui::mrOk);
    // Two entries in this order show that each search opened once, the subject before the address.
    EXPECT_EQ(colunas, QStringList({QString::fromUtf8("Código,Assunto,Mensagem"), "Email,Tipo de Email"}));
    const db::ResultSet rs = c().select("SELECT CHAVE, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM FROM KORVA.NOTIFICACAO "
                                        "ORDER BY ID_NOTIFICACAO");
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows[0][0].toString(), "5");
    EXPECT_EQ(rs.rows[0][1].toString(), "marta@frigovale.com.br");
    EXPECT_EQ(rs.rows[0][2].toString(), "financeiro@pantanal.com.br;contas@pantanal.com.br");
    EXPECT_EQ(rs.rows[1][3].toString(), "Aviso de vencimento");
    // LISTA_ANEXO stays as typed here, because Janela gives its entities no tags.
    EXPECT_EQ(rs.rows[1][4].toString(), "O título vence amanhã. Anexos: <LISTA_ANEXO>\r\nAtenciosamente");
    EXPECT_EQ(count("KORVA.NOTIFICACAO_ANEXO"), 2);
    // The new address is registered trimmed and in lower case, as a financial one.
    EXPECT_EQ(c().scalar("SELECT TIPO_MAIL FROM KORVA_VEN.ENTIDADE_EMAIL WHERE EMAIL = 'novo@paulista.com.br' "
                         "AND ID_ENTIDADE = 6")
                  .toString(),
              "FI");
}

TEST_F(Notify, RefusedCheckKeepsTheWindowAndTheUsersWork) {
    // Process 3 finds no address for entity 5, which sets up the missing address refusal.
    Janela j(3, {5});
    TF_Notify& f = j.f;
    f.show();
    korva::test::type(f.edtAssunto, "Assunto");
    korva::test::type(f.meMensagens, "Mensagem");
    prompter_->answer(ui::mrNo, "Deseja Enviar");
    korva::test::press(f.btnEnviar);
    prompter_->answer(ui::mrYes, "Deseja Enviar");
    prompter_->answer(ui::mrOk, "É Necessário informar o Email para a Entidade: 5 - Supermercado Pantanal Ltda!");
    korva::test::press(f.btnEnviar);
    prompter_->answer(ui::mrYes, "Deseja Enviar");
    prompter_->answer(ui::mrOk, "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.");
    // With the only recipient deselected, the complaint changes from a missing address to no
    // recipient, so addresses are checked for selected rows only.
    korva::test::press(f.b_DesmarcarTodos);
    korva::test::press(f.btnEnviar);
    EXPECT_EQ(f.modalResult(), ui::mrNone);
    EXPECT_EQ(f.edtAssunto->text(), "Assunto");
    EXPECT_EQ(f.meMensagens->text(), "Mensagem");
    EXPECT_EQ(f.qryDestinatario.recordCount(), 1);
    EXPECT_TRUE(f.notificacoes.isEmpty());
    EXPECT_EQ(count("KORVA.NOTIFICACAO"), 0);
    // Zero pending answers proves that each scripted dialog really appeared.
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
}

TEST_F(Notify, AttachmentsOpenOnlyAsDocuments) {
    Janela j(1, {5});
    TF_Notify& f = j.f;
    f.show();
    // Clicks (or double-clicks) the attachment in row `linha` of the list, as the mouse does.
    auto clicaAnexo = [&](int linha, bool duplo) {
        QTreeWidgetItem* item = f.lvAnexos->topLevelItem(linha);
        // A failed ASSERT in this lambda leaves only the lambda; the test itself goes on.
        ASSERT_NE(item, nullptr) << linha;
        ASSERT_EQ(korva::test::whyUnusable(f.lvAnexos, false), "");
        // visualItemRect() is in viewport coordinates, hence the clicks go to the viewport and not
        // to the list.
        const QPoint ponto = f.lvAnexos->visualItemRect(item).center();
        QTest::mouseClick(f.lvAnexos->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
        if (duplo) QTest::mouseDClick(f.lvAnexos->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    };
    QStringList abertos;
    // The opener is the application's own: it comes back however the test ends.
    struct Restaura {
        // Copies the opener when restaura is built, so it must be declared before the replacement
        // below. It is also destroyed before abertos, which the replacement captures by reference.
        std::function<bool(const QString&)> antes = TF_Notify::abrirDocumento;
        ~Restaura() { TF_Notify::abrirDocumento = antes; }
    } restaura;
    TF_Notify::abrirDocumento = [&](const QString& p) {
        abertos << p;
        return true;
    };
    // All five can be attached; the flag is only about opening them.
    struct { const char* nome; QByteArray conteudo; bool abre; } casos[] = {
        {"nota.pdf", "%PDF-1.4", true}, {"instala.exe", "MZ", false}, {"limpa.sh", "#!/bin/sh\nrm -rf ~\n", false},
        {"macro.vbs", "x", false}, {"planilha.xlsx", "PK", true}};
    for (const auto& k : casos) {
        const QString p = arquivo(k.nome, k.conteudo);
        prompter_->answerFile(ui::PromptType::OpenFile, p);
        korva::test::press(f.btnAnexarArquivo);
        if (!k.abre) prompter_->answer(ui::mrOk, "é um programa ou script e não pode ser aberto.");
        clicaAnexo(f.lvAnexos->topLevelItemCount() - 1, true);
        EXPECT_EQ(abertos.contains(p), k.abre) << k.nome;
    }
    // The same name in another folder and case is refused.
    QDir(dir_.path()).mkdir("y");
    prompter_->answerFile(ui::PromptType::OpenFile, arquivo("y/NOTA.PDF", "x"));
    prompter_->answer(ui::mrOk, "ATENÇÃO: O Arquivo \" NOTA.PDF\" já foi anexado. Por favor verifique.");
    korva::test::press(f.btnAnexarArquivo);
    // Still five: the duplicate is judged by file name without regard to case, not by path.
    EXPECT_EQ(f.listaAnexos.size(), 5);
    // A single click selects row 0, the one the remove button then takes out.
    clicaAnexo(0, false);
    korva::test::press(f.btnRemoverAnexo);
    EXPECT_EQ(f.listaAnexos.size(), 4);
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
}

}  // namespace
