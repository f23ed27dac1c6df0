// The consoles' small dialogs: number voiding of NF-e, NFS-e and CT-e, the number confirmation, the NFS-e
// key and the observations editor.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include "edoc/control/edoc_observacao.h"
#include "edoc/control/edoc_seta_chave_nfse.h"
#include "edoc/control/edoc_valida_numero_nota.h"
#include "edoc/control/inutilizacao_cte.h"
#include "edoc/manager/e_doc.h"
#include "edoc/native/e_doc_nativo.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "tests/edoc/control/edoc_fixture.h"
#include "tests/fakes/fake_manager.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace korva::test {

namespace {

class Dialogos : public EdocTest {
protected:
    // The port is read from the running fake, so the fake must exist before company 1's settings
    // are updated. The account carries the tax number that the voiding tests expect to see sent.
    void SetUp() override {
        EdocTest::SetUp();
        manager = std::make_unique<fakes::FakeManager>();
        manager->addAccount({"12345678000195", "FRIGOVALE", "edoc", "edoc-local"});
        executa(QString("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = '%1' WHERE CODIGO_EMPRESA = 1").arg(manager->port()));
    }
    // An empty date undoes the one fixed by InutilizacaoNFePeloManager. Doing it here, not in the
    // test, keeps it from leaking into later tests even when an assertion ends that test early.
    void TearDown() override {
        db::setNow({});
        manager.reset();
        EdocTest::TearDown();
    }

    // Types the range into the dialog's entry row and presses "Inutilizar", answering Yes.
    void inutiliza(TInutilizacaoBase& d, db::Query& entrada, const QString& serie, int ini, int fim, const QString& motivo,
                   const QString& esperado) {
        // A refused range leaves the entry row filled, so all four fields are written on each call
        // and nothing carries over from the attempt before.
        entrada.edit();
        entrada.fieldByName("SERIE").setAsString(serie);
        entrada.fieldByName("NUMERO_INICIAL").setAsInteger(ini);
        entrada.fieldByName("NUMERO_FINAL").setAsInteger(fim);
        entrada.fieldByName("MOTIVO").setAsString(motivo);
        // The Yes is queued for refused entries as well, not just for ranges that go through; only
        // the closing message in esperado tells the outcomes apart. Both answers must be in place
        // before the press, which brings up the prompts.
        prompts->answer(ui::mrYes, "Deseja realmente Inutilizar essa faixa de numeração?").answer(ui::mrOk, esperado);
        hands::press(d.B_Grava);
    }

    std::unique_ptr<fakes::FakeManager> manager;
};

}  // namespace

TEST_F(Dialogos, InutilizacaoNFePeloManager) {
    // The database date in 2005: the year goes as two digits.
    db::setNow(QDateTime(QDate(2005, 6, 1), QTime(10, 0)));
    // Voiding replies are not split by the delimiter: a company without one voids all the same.
    executa("UPDATE KORVA_NFE.PARAMETROS SET EDOC_DELIMITADOR = NULL WHERE CODIGO_EMPRESA = 1");
    // The document type is static state, set before the dialog is constructed. Here 0 gives NF-e;
    // the next test uses 1 for NFS-e.
    TF_Inutilizacao_eDoc::setarTipoInutilizacao(0);
    TF_Inutilizacao_eDoc d;
    ui::ModalDriver driver;
    driver.on("F_Inutilizacao_eDoc", [&](ui::Form&) {
        QStringList titulos;
        for (int i = 0; i < d.DBGrid1->columnCount(); ++i)
            titulos << d.DBGrid1->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, QStringList({"Série", "Faixa Inicial", "Faixa Final", "Motivo", "Data", "Protocolo", "Usuário",
                                        "Operação"}));
        // A label that is not found yields an empty text, so the comparison fails without
        // dereferencing null.
        auto* rotulo = d.findChild<QLabel*>("lblOperacao");
        EXPECT_EQ(rotulo ? rotulo->text() : QString(), "Operação");
        // Item 0 comes back as the middle part of the stored "150240008810001/0/1" checked after
        // the dialog closes.
        d.cmbOperacao->setItemIndex(0);
        // With the 15-character reason further down this pins the boundary: 14 is refused, 15 goes
        // through. The count after it shows that the refusal stored nothing.
        inutiliza(d, *d.Q_inutilizacaoEdoc, "1", 2005, 2005, "Numero pulado1", "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");  // 14 characters
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE"), 0);
        // The start may equal the end but not pass it: 2006 to 2005 is refused, while 2005 to 2005
        // below voids a single number.
        inutiliza(d, *d.Q_inutilizacaoEdoc, "1", 2006, 2005, "Numero pulado 15", "O campo faixa inicial não pode ser maior");
        inutiliza(d, *d.Q_inutilizacaoEdoc, "1", 2005, 2005, "Numero pulado12", "Inutilizacao de numero homologado");  // 15 characters
        EXPECT_EQ(d.Q_Inutilizacoes->recordCount(), 1);
        // The same range again: the manager's rejection, nothing stored, the entry kept.
        inutiliza(d, *d.Q_inutilizacaoEdoc, "1", 2005, 2005, "Numero pulado12", "Problemas ao inutilizar faixa de numeração!\rRejeicao: Um numero da faixa ja foi inutilizado");
        EXPECT_EQ(d.Q_inutilizacaoEdoc->fieldByName("NUMERO_INICIAL").asInteger(), 2005);
        return int(ui::mrCancel);
    });
    d.showModal();
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE"), 1);
    EXPECT_EQ(valor("SELECT NUMERO_PROTOCOLO || '/' || INDICADOR_OPERACAO || '/' || CODIGO_EMPRESA FROM KORVA_MAT.INUTILIZACAO_NFE")
                  .toString(),
              "150240008810001/0/1");
    // The guard is held to the end of the test, so the fake's list can't change while it is read.
    // One entry after four presses means that the two invalid entries and the repeated range added
    // none.
    auto l = manager->lock();
    ASSERT_EQ(manager->inutilizacoesControle.size(), 1u);
    const auto& i = manager->inutilizacoesControle[0];
    EXPECT_EQ(i.kind, "nfe");
    // The leading zero has to survive: 2005 is sent as "05", not as "5".
    EXPECT_EQ(i.ano, "05");
    EXPECT_EQ(i.cnpj, "12345678000195");
    EXPECT_EQ(i.inicial, "2005");
    EXPECT_EQ(i.final_, "2005");
}

// Covers the split by document type and then by company: NFS-e for company 1 goes to the manager,
// NF-e for company 2 to the fiscal service. The row seeded first is an NF-e voiding in series 1,
// there to prove that the NFS-e list leaves it out.
TEST_F(Dialogos, InutilizacaoNFSeEPeloComponente) {
    executa("INSERT INTO KORVA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, CODIGO_EMPRESA, "
            "NUMERO_PROTOCOLO) VALUES (70, '1', 10, 12, 1, '999')");
    TF_Inutilizacao_eDoc::setarTipoInutilizacao(1);
    {
        TF_Inutilizacao_eDoc d;
        ui::ModalDriver driver;
        driver.on("F_Inutilizacao_eDoc", [&](ui::Form&) {
            EXPECT_EQ(d.Q_Inutilizacoes->recordCount(), 0);  // only the NFS-e series
            inutiliza(d, *d.Q_inutilizacaoEdoc, "900", 31, 33, "RPS perdidos no envio", "Inutilizacao de numero homologado");
            EXPECT_EQ(d.Q_Inutilizacoes->recordCount(), 1);
            return int(ui::mrCancel);
        });
        d.showModal();
        // Taken once the dialog has closed and released with the inner block, before the second
        // half of the test starts.
        auto l = manager->lock();
        EXPECT_EQ(manager->inutilizacoesControle.at(0).kind, "nfse");
    }
    // Company 2 voids NF-e through the component console.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(2); END;");
    TF_Inutilizacao_eDoc::setarTipoInutilizacao(0);
    TF_eDoc_Nativo console;
    // The global borrows a console that lives on the stack. It is set back to null at the end,
    // since the object dies with the test and the pointer would be left dangling.
    F_eDoc_Nativo = &console;
    // The reply is read in two ways: cStat and xMotivo make the message "102 - Inutilizacao de
    // numero homologado", and nProt becomes the row's protocol number.
    servico->respostaInutilizacao = "<retInutNFe><infInut><cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo>"
                                    "<dhRecbto>2024-03-05T14:07:09-03:00</dhRecbto><nProt>135240000000999</nProt></infInut></retInutNFe>";
    TF_Inutilizacao_eDoc d;
    ui::ModalDriver driver;
    driver.on("F_Inutilizacao_eDoc", [&](ui::Form&) {
        inutiliza(d, *d.Q_inutilizacaoEdoc, "2", 50, 50, "Numero pulado na emissao", "102 - Inutilizacao de numero homologado");
        // Replaced between two presses in the same dialog, so the second attempt gets a rejection.
        // It has no nProt, and number 51 must leave no row; the count for series 2 at the end
        // stays at 1.
        servico->respostaInutilizacao = "<retInutNFe><infInut><cStat>241</cStat><xMotivo>Rejeicao: Um numero da faixa ja foi "
                                        "utilizado</xMotivo></infInut></retInutNFe>";
        inutiliza(d, *d.Q_inutilizacaoEdoc, "2", 51, 51, "Numero pulado na emissao", "241 - Rejeicao");
        return int(ui::mrCancel);
    });
    d.showModal();
    // value(0) returns an empty string when no call was recorded, so a missing call fails the
    // check without an out-of-range access.
    EXPECT_TRUE(servico->chamadas.value(0).startsWith("InutilizarNF "));
    // The spaces at both ends keep a longer number from matching by accident. After company 2's
    // tax number come the model, series 2 and the range 50 to 50.
    EXPECT_TRUE(servico->chamadas.value(0).contains(" 98765432000198 55 2 50 50 "));
    EXPECT_EQ(valor("SELECT NUMERO_PROTOCOLO FROM KORVA_MAT.INUTILIZACAO_NFE WHERE CODIGO_EMPRESA = 2").toString(),
              "135240000000999");
    EXPECT_TRUE(valor("SELECT XML FROM KORVA_MAT.INUTILIZACAO_NFE WHERE CODIGO_EMPRESA = 2").toString().contains("<nProt>"));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE WHERE SERIE = '2'"), 1);
    F_eDoc_Nativo = nullptr;
}

// Follows CT-e voiding through three states of company 1: working through the manager, switched to
// the components, and without a settings row. Only the first may store or send anything, so the
// closing counts must still be 1.
TEST_F(Dialogos, InutilizacaoCTePeloManagerERecusaNoModoComponente) {
    // The tax number is stored with punctuation on purpose: the manager must receive it as the
    // bare digits 12345678000195.
    executa("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '12.345.678/0001-95' WHERE ID_ENTIDADE = 7");
    executa("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, GERAR_CONHECIMENTO_TRANSPORTE) VALUES (1, 7, 1)");
    TF_Inutilizacao_CTe d;
    ui::ModalDriver driver;
    driver.on("F_Inutilizacao_CTe", [&](ui::Form&) {
        // The field shows 1070 while the stored row holds entity 7, so the number on screen is not
        // the key that is saved.
        EXPECT_EQ(d.edtEmitente->value(), 1070);
        EXPECT_EQ(d.lblEmitente->caption(), "Açougue Boi Gordo");
        inutiliza(d, *d.Q_inutilizacaoCTe, "1", 300, 301, "Conhecimentos nao emitidos", "Inutilizacao de numero homologado");
        EXPECT_EQ(d.Q_Inutilizacoes->recordCount(), 1);
        return int(ui::mrCancel);
    });
    d.showModal();
    EXPECT_EQ(valor("SELECT ID_ENTIDADE_EMIT || '/' || CODIGO_EMPRESA FROM KORVA_FIS.CTE_INUTILIZACAO").toString(), "7/1");
    {
        // The inner block releases the lock before the later dialogs run and before it is taken
        // again at the end of the test.
        auto l = manager->lock();
        ASSERT_EQ(manager->inutilizacoesControle.size(), 1u);
        const auto& i = manager->inutilizacoesControle[0];
        EXPECT_EQ(i.kind, "cte");
        EXPECT_EQ(i.cnpj, "12345678000195");
        // The whole request is compared, so the order of the lines counts, and so does the CRLF
        // after each one, the last included. The year is taken from what the fake recorded,
        // because this test does not fix the database date.
        EXPECT_EQ(manager->received("cte/inutiliza").at(0).field("arquivo"),
                  (codificarURL("Ano=" + QString::fromStdString(i.ano) +
                                   "\r\ncnpj=12345678000195\r\nSerie=1\r\nCTIni=300\r\nCTFin=301\r\nJustificativa=Conhecimentos "
                                   "nao emitidos\r\n"))
                      .toStdString());
    }
    // A company working through the components cannot void CT-e numbers any more.
    executa("UPDATE KORVA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 1");
    TF_Inutilizacao_CTe c;
    // The driver is reused, but each dialog needs a new handler, since the handler captures the
    // dialog object it fills in.
    driver.on("F_Inutilizacao_CTe", [&](ui::Form&) {
        inutiliza(c, *c.Q_inutilizacaoCTe, "1", 400, 400, "Conhecimentos nao emitidos", "Norma Técnica 2023.001");
        return int(ui::mrCancel);
    });
    c.showModal();
    // The notice stands alone: nothing was tried, so it is no voiding problem.
    EXPECT_EQ(prompts->texts().last(), "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de "
                                       "produção o serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma "
                                       "Técnica 2023.001");
    // So does the refusal of a company without parameters.
    executa("DELETE FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    TF_Inutilizacao_CTe s;
    driver.on("F_Inutilizacao_CTe", [&](ui::Form&) {
        inutiliza(s, *s.Q_inutilizacaoCTe, "1", 400, 400, "Conhecimentos nao emitidos", "Parâmetros não cadastrados");
        return int(ui::mrCancel);
    });
    s.showModal();
    EXPECT_EQ(prompts->texts().last(), "Parâmetros não cadastrados para empresa 1! Por Favor verifique!");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_FIS.CTE_INUTILIZACAO"), 1);
    auto l = manager->lock();
    EXPECT_EQ(manager->inutilizacoesControle.size(), 1u);
}

// The typed text is compared as a number, so "0123" matches 123. Only the wrong number and the
// empty text have an answer queued, because a match closes the dialog without a message.
TEST_F(Dialogos, ConfirmacaoDoNumeroDaNota) {
    const QList<QPair<QString, int>> casos = {{"123", ui::mrOk}, {"0123", ui::mrOk}, {"124", ui::mrCancel}, {"", ui::mrCancel}};
    for (const auto& caso : casos) {
        const QString digitado = caso.first;  // a named copy: the driver's lambda captures it
        const int esperado = caso.second;
        TF_eDocValidaNumeroNota d;
        d.v_numero_nota = 123;
        if (digitado == "124") prompts->answer(ui::mrOk, "não corresponde com a Sequencia correta de Numeração das Notas (123)");
        if (digitado.isEmpty()) prompts->answer(ui::mrOk, "É necessário informar o número da Nota!");
        ui::ModalDriver driver;
        driver.on("F_eDocValidaNumeroNota", [&](ui::Form&) {
            d.Edit1->setText(digitado);
            hands::press(d.SpeedButton2);
            // A refusal leaves the modal result at 0, and the dialog would stay open. The handler
            // then returns mrCancel to end it, which is where the mrCancel expected for "124" and
            // "" comes from.
            return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
        });
        EXPECT_EQ(d.showModal(), esperado) << digitado.toStdString();
    }
}

// The dialog writes straight into the manager's own database, replaced here by a temporary file
// with one rejected and one authorised RPS. Only the rejected one may change.
TEST_F(Dialogos, ChaveDaNFSeNoBancoDoManager) {
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath("edocnfse.db");
    {
        // This connection ends with the block, so the prepared file is closed before the dialog
        // opens it.
        auto b = db::Connection::open(caminho, true);
        b->executeNative("CREATE TABLE TspdNFSe (nprotocolo TEXT, dtautorizacao REAL, nnota TEXT, codverificacao TEXT, "
                         "situacao TEXT, nrps TEXT)");
        b->executeNative("INSERT INTO TspdNFSe (situacao, nrps) VALUES ('REJEITADA', '345')");
        b->executeNative("INSERT INTO TspdNFSe (situacao, nrps) VALUES ('AUTORIZADA', '346')");
    }
    overrideSetting("edoc/nfse_database", caminho);
    auto roda = [&](const QString& chave, const QString& nota) {
        TF_eDocSetaChaveNFSe d;
        d.edNFSe->setText(nota);
        ui::ModalDriver driver;
        driver.on("F_eDocSetaChaveNFSe", [&](ui::Form&) {
            d.edChave->setText(chave);
            hands::press(d.B_OK);
            return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
        });
        d.showModal();
    };
    prompts->answer(ui::mrOk, "Informe a chave!");
    // One character short: "abcd-xyz" below has 8 and is accepted.
    roda("abc-xyz", "345");  // 7 characters
    prompts->answer(ui::mrOk, "Ok, chave aplicada!");
    roda("abcd-xyz", "345");
    prompts->answer(ui::mrOk, "Nenhuma NFS-e rejeitada com esse RPS foi atualizada.");
    // The key is long enough, but RPS 346 is already AUTORIZADA, so the update finds no row and
    // the dialog has to say so.
    roda("ABCD-XYZW", "346");
    // An empty value replaces the path, so later tests are not sent to a file in a folder that is
    // about to be removed.
    overrideSetting("edoc/nfse_database", QVariant());
    auto b = db::Connection::open(caminho);
    // The rejected row becomes ENVIADA, takes the RPS number as its note number, and gets the key
    // in upper case joined to today's date. "ABCD-XYZ" has 8 characters, the underscore 1 and the
    // date 10, so substr keeps 19 and leaves out whatever follows.
    EXPECT_EQ(b->scalar("SELECT situacao || '|' || nnota || '|' || substr(nprotocolo, 1, 19) FROM TspdNFSe WHERE nrps = '345'")
                  .toString(),
              "ENVIADA|345|ABCD-XYZ_" + db::serverToday().toString("dd/MM/yyyy"));
    EXPECT_EQ(b->scalar("SELECT situacao FROM TspdNFSe WHERE nrps = '346'").toString(), "AUTORIZADA");
}

// One text is written to all selected documents, so with more than one selected the dialog asks
// first. The test covers a No, a Yes and a batch that fails partway.
TEST_F(Dialogos, ObservacoesDasNotasEDosConhecimentos) {
    TF_eDoc console;
    console.selecionarNotas({1001, 1003});
    auto abre = [&](const QString& tipo, const QString& situacao, const QString& texto) {
        // The query is closed before its SQL is replaced and opened again, so each run starts from
        // a single row holding 'x' and not from the text of the run before.
        console.Q_Observacoes->close();
        console.Q_Observacoes->setSql("SELECT 'x' OBSERVACOES FROM DUAL");
        console.Q_Observacoes->open();
        TF_eDocObservacao d;
        // The dialog gets its context through these setters, which have to run before showModal():
        // situation, document type, database, data source and the console that holds the
        // selection.
        d.prc_set_situacaoDocumento(situacao);
        d.prc_set_tipoObservacao(tipo);
        d.prc_set_database(db::defaultDatabase());
        d.prc_set_dsObservacoes(console.DS_Observacoes);
        d.prc_set_telaEdoc(&console);
        ui::ModalDriver driver;
        driver.on("F_eDocObservacao", [&](ui::Form&) {
            // Situation "C" locks the memo against typing. setPlainText() still works on a
            // read-only widget, so that case can go on to save its text as well.
            EXPECT_EQ(d.DBMemo1->isReadOnly(), situacao == "C");
            d.DBMemo1->setPlainText(texto);
            hands::press(d.B_Grava);
            return int(ui::mrOk);
        });
        d.showModal();
    };
    prompts->answer(ui::mrNo, "Existe mais de uma NFe selecionada");
    abre("ns", "A", "Entregar pela manha");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE OBSERVACOES_CORPO IS NOT NULL"), 0);
    prompts->answer(ui::mrYes, "Existe mais de uma NFe selecionada");
    abre("ns", "C", "Entregar pela manha\nPortao 2");
    // The memo's plain line feed is stored as CRLF, and another CRLF closes the last line. The
    // check reads 1003, the second selected note, to show that the text went beyond the first.
    EXPECT_EQ(valor("SELECT OBSERVACOES_CORPO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 1003").toString(),
              "Entregar pela manha\r\nPortao 2\r\n");

    // Three transport documents, a failure on the third: nothing of the batch stays.
    for (int id : {501, 502, 503})
        executa(QString("INSERT INTO KORVA_FIS.CTE (ID_CTE, NUMERO_DOCUMENTO, SITUACAO, OBSERVACOES_GERAIS) VALUES (%1, %1, 'D', 'antes')").arg(id));
    console.selecionarCTes({501, 502, 503});
    // The trigger aborts the update of 503 alone, the last one selected. If 501 and 502 were
    // committed one by one they would keep the new text; finding 'antes' in all three rows proves
    // that the batch is a single transaction.
    sessao().executeNative("CREATE TRIGGER cte_falha BEFORE UPDATE ON \"KORVA_FIS.CTE\" WHEN NEW.ID_CTE = 503 "
                           "BEGIN SELECT RAISE(ABORT, 'documento bloqueado'); END");
    prompts->answer(ui::mrYes, "Existe mais de uma CTe selecionada").answer(ui::mrOk, "Problemas ao gravar Observações!");
    abre("ct", "D", "Carga refrigerada");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE OBSERVACOES_GERAIS = 'antes'"), 3);
    sessao().executeNative("DROP TRIGGER cte_falha");
    prompts->answer(ui::mrYes, "Existe mais de uma CTe selecionada");
    abre("ct", "D", "Carga refrigerada");
    // In LIKE the underscore demands one more character after the text, which the closing line
    // break supplies. With the trigger gone, the same batch must reach all three rows.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE OBSERVACOES_GERAIS LIKE 'Carga refrigerada_%'"), 3);
}

}  // namespace korva::test
