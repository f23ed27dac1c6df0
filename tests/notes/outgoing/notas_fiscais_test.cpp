// The "Notas Fiscais" list: its filters and branches, the marks, the export of documents, the observation
// texts, the console, correction letters and history of a note.
#include <QDir>
#include <QFile>
#include <QImage>

#include "framework/library.h"
#include "platform/ui/helpers.h"
#include "notes/outgoing/historico_alteracao_nf_saida.h"
#include "tests/notes/outgoing/notas_fiscais_fixture.h"
#include "tests/support/user_hands.h"

namespace notas_fiscais_test {

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Whether a button's caption is drawn in the bar's navy, as a button that can be pressed is.
bool emAzulMarinho(QWidget* botao) {
    const QImage imagem = botao->grab().toImage();
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor c = imagem.pixelColor(x, y);
            if (c.blue() > 100 && c.red() < 40 && c.green() < 40) return true;
        }
    return false;
}

}  // namespace

TEST_F(NotasFiscais, ListsNothingUntilSearchedAndEachNoteOnce) {
    TF_NotasFiscais& j = abre(false);
    // On the empty list the correction letter cannot be asked for, and its button looks so beside one that can.
    EXPECT_FALSE(j.btnCartaCorrecao->isEnabled());
    EXPECT_FALSE(emAzulMarinho(j.btnCartaCorrecao));
    EXPECT_TRUE(j.B_Localiza->isEnabled());
    EXPECT_TRUE(emAzulMarinho(j.B_Localiza));
    // The situation boxes take their captions from the database and start unticked: the list is empty.
    EXPECT_EQ(j.CkbEmitidas->text(), "* Emitidas");
    EXPECT_EQ(j.CkbEmEmissao->text(), QString::fromUtf8("* Em Emissão"));
    // Each box takes the colour the situation routine names.
    for (auto [caixa, cor] : {std::pair{j.CkbEmitidas, "clBlue"}, {j.CkbEmEmissao, "clNavy"},
                              {j.CkbCanceladas, "clRed"}, {j.CkbDenegadas, "clPurple"}})
        EXPECT_EQ(caixa->palette().color(QPalette::WindowText), ui::stringToColor(cor)) << cor;
    EXPECT_TRUE(mostradas(j).isEmpty());
    j.CkbEmitidas->setChecked(true);
    EXPECT_TRUE(mostradas(j).isEmpty()) << "ticking a box does not search";
    // The return also names a customer with a billing address: the supplier is the addressee, so none shows.
    exec("UPDATE KORVA_FIN.CLIENTE SET ENDERECO_COBRANCA = 'Rua da Cobrança', NUMERO_COBRANCA = '9', CEP_COBRANCA = '79000-000'"
         " WHERE CODIGO_CLIENTE = 201");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 201 WHERE SEQUENCIAL_NOTA_SAIDA = 5805");
    hands::pressOnPage(j.B_Localiza);
    const QList<int> l = mostradas(j);
    for (int n : {5801, 5802, 5803, 5804, 5805, 5807, 5808}) EXPECT_EQ(l.count(n), 1) << n;
    EXPECT_FALSE(l.contains(5806)) << "another company's note";
    // The return is listed in the return branch only, as "Devolução", with the supplier as addressee.
    seleciona(j, 5805);
    EXPECT_EQ(j.MainTable->fieldByName("DESC_ORIGEM").asString(), QString::fromUtf8("Devolução"));
    EXPECT_EQ(j.MainTable->fieldByName("ORIGEM").asString(), "D");
    EXPECT_EQ(j.MainTable->fieldByName("CODIGO_CLIENTE_FORNECEDOR").asInteger(), 310);
    EXPECT_TRUE(j.MainTable->fieldByName("ENDERECO_COBRANCA_CLIENTE").isNull());
    EXPECT_TRUE(j.MainTable->fieldByName("CEP_COBRANCA_CLIENTE").isNull());
    seleciona(j, 5804);
    EXPECT_EQ(j.MainTable->fieldByName("DESC_ORIGEM").asString(), "Avulsa");
    seleciona(j, 5801);
    EXPECT_EQ(j.MainTable->fieldByName("CCE").asInteger(), 1);
    EXPECT_EQ(j.MainTable->fieldByName("HISTORICO").asInteger(), 1);
    // A note without situation never lists; cancelled ones only with their box.
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 5802");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 5803");
    hands::pressOnPage(j.B_Localiza);
    EXPECT_FALSE(mostradas(j).contains(5802));
    EXPECT_FALSE(mostradas(j).contains(5803));
    j.CkbCanceladas->setChecked(true);
    hands::pressOnPage(j.B_Localiza);
    EXPECT_TRUE(mostradas(j).contains(5803));
    EXPECT_TRUE(j.btnCartaCorrecao->isEnabled());
    j.CkbCanceladas->setChecked(false);
    j.CkbEmitidas->setChecked(false);
    hands::pressOnPage(j.B_Localiza);
    EXPECT_FALSE(j.btnCartaCorrecao->isEnabled());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Marks are the list's own: inverting twice restores them, they never make a row pending, and saving one
// note's detail writes that note alone (another note changed meanwhile keeps its change).
TEST_F(NotasFiscais, MarksAreViewStateAndSavingWritesOnlyTheEditedNote) {
    TF_NotasFiscais& j = abre();
    hands::pressOnPage(j.btnSelecionarTodos);
    const int todas = j.QuantidadeSelecionada();
    // Rows without an e-document are not found and keep their mark.
    int comDocumento = 0;
    for (int i = 0; i < j.cxGridNotas->displayedRowCount(); ++i)
        if (!j.cxGridNotas->displayedValue(i, j.cxGridNotas->columnOfField("ID_NOTA_FISCAL")).isNull()) ++comDocumento;
    EXPECT_EQ(todas, comDocumento);
    EXPECT_GE(todas, 7);
    seleciona(j, 5802);
    j.MainTable->edit();
    j.MainTable->fieldByName("SELECAO_EDOC").setValue(0);
    j.MainTable->post();
    hands::pressOnPage(j.btnInverterSelecao);
    EXPECT_EQ(j.QuantidadeSelecionada(), 1);
    hands::pressOnPage(j.btnInverterSelecao);
    EXPECT_EQ(j.QuantidadeSelecionada(), todas - 1);
    hands::pressOnPage(j.btnDesmarcarTodos);
    EXPECT_EQ(j.QuantidadeSelecionada(), 0);
    hands::pressOnPage(j.btnSelecionarTodos);
    EXPECT_FALSE(j.MainTable->updatesPending()) << "marks are not changes of the notes";

    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET MARCA = 'ALTERADA' WHERE SEQUENCIAL_NOTA_SAIDA = 5802");
    noDetalhe(j, 5801, [](TF_NotasFiscaisDetalhe& d) {
        d.nota().fieldByName("QUANTIDADE_VOLUMES").setValue(12);
        hands::pressOnPage(d.B_Grava);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT QUANTIDADE_VOLUMES FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801").toInt(), 12);
    EXPECT_EQ(scalar("SELECT MARCA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5802").toString(), "ALTERADA");
    // Marks survive the detail, not a new search.
    EXPECT_EQ(j.QuantidadeSelecionada(), todas);
    hands::pressOnPage(j.B_Localiza);
    EXPECT_EQ(j.QuantidadeSelecionada(), 0);
}

// One note goes straight into the folder as "<key>.xml", with a byte-order mark and CR LF line ends; two or
// more only into the archive, whose entries are the same bytes. The gathered copies do not stay behind.
TEST_F(NotasFiscais, ExportsXmlOfOneNoteToTheFolderAndOfSeveralToOneArchive) {
    TF_NotasFiscais& j = abre();
    QTemporaryDir destino;
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<a>' || CHR(10) || '<b>ç</b>' || CHR(10) || '</a>'"
         " WHERE ID_NOTA_FISCAL = 5801");
    seleciona(j, 5801);
    j.MainTable->edit();
    j.MainTable->fieldByName("SELECAO_EDOC").setValue(1);
    j.MainTable->post();
    const QString chave = j.MainTable->fieldByName("CHAVE_ACESSO_NFE").asString();
    prompts->answerFolder(destino.path()).answer(ui::mrOk, "XML(s) exportado(s) com sucesso!");
    hands::pressOnPage(j.btnXML);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files), QStringList{chave + ".xml"});
    const QByteArray esperado = QByteArray("\xEF\xBB\xBF") + "<a>\r\n<b>" + QString::fromUtf8("ç").toUtf8() + "</b>\r\n</a>\r\n";
    EXPECT_EQ(le(QDir(destino.path()).filePath(chave + ".xml")), esperado);

    seleciona(j, 5802);
    j.MainTable->edit();
    j.MainTable->fieldByName("SELECAO_EDOC").setValue(1);
    j.MainTable->post();
    QTemporaryDir outro;
    // The gathered copies go under a temporary folder of this test's own, so that other tests exporting at the
    // same time do not show in the check.
    QTemporaryDir temporarias;
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporarias.path().toUtf8());
    const QStringList antes = QDir(QDir::tempPath()).entryList({"notas_fiscais_*"}, QDir::Dirs);
    prompts->answerFolder(outro.path()).answer(ui::mrOk, "XML(s) exportado(s) com sucesso!");
    hands::pressOnPage(j.btnXML);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(QDir(outro.path()).entryList(QDir::Files), QStringList{"ArquivosCompactados - XML.zip"});
    const auto entradas = entradasZip(QDir(outro.path()).filePath("ArquivosCompactados - XML.zip"));
    ASSERT_EQ(entradas.size(), 2);
    EXPECT_EQ(entradas.value(chave + ".xml"), esperado);
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({"notas_fiscais_*"}, QDir::Dirs), antes);
    if (tmpAntes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAntes);
}

// The auxiliary document of each kind: the company's template for NF-e, the NFC-e template for model 65 even
// when the company names its own, no template for the CT-e.
TEST_F(NotasFiscais, ExportsEachNoteWithItsOwnComponentAndTemplate) {
    exec("UPDATE KORVA_NFE.PARAMETROS SET ARQUIVO_RTM = '/modelos/empresa.rtm' WHERE CODIGO_EMPRESA = 1");
    TF_NotasFiscais& j = abre();
    for (int n : {5801, 5807, 5808}) {
        seleciona(j, n);
        j.MainTable->edit();
        j.MainTable->fieldByName("SELECAO_EDOC").setValue(1);
        j.MainTable->post();
    }
    QTemporaryDir destino;
    prompts->answerFolder(destino.path()).answer(ui::mrOk, "Danfe(s) exportado(s) com sucesso!");
    hands::pressOnPage(j.btnDanfe);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    QStringList kinds;
    for (const QString& c : servico->chamadas) kinds << c.section(' ', 0, 0) + " " + c.section(' ', 2);
    kinds.sort();
    ASSERT_EQ(kinds.size(), 3);
    EXPECT_EQ(kinds[0], "CTe ");
    EXPECT_TRUE(kinds[1].startsWith("NFCe ") && kinds[1].endsWith("Danfce/retrato.rtm")) << kinds[1].toStdString();
    EXPECT_EQ(kinds[2], "NFe /modelos/empresa.rtm");
    EXPECT_EQ(entradasZip(QDir(destino.path()).filePath("ArquivosCompactados - Danfe.zip")).size(), 3);
    // The documents were gathered in a folder of the user's alone, elsewhere, and it is gone.
    const QFileDevice::Permissions alheias = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    ASSERT_EQ(servico->pastas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(QDir(servico->pastas[i]), QDir(destino.path()));
        EXPECT_EQ(servico->permissoes[i] & alheias, QFileDevice::Permissions()) << servico->pastas[i].toStdString();
        EXPECT_TRUE(servico->permissoes[i] & QFileDevice::WriteOwner);
        EXPECT_FALSE(QFileInfo::exists(servico->pastas[i])) << servico->pastas[i].toStdString();
    }
}

// A failure on the second document names the note, shows no success and leaves no archive.
TEST_F(NotasFiscais, FailedExportLeavesNoArchiveAndNoSuccessMessage) {
    TF_NotasFiscais& j = abre();
    for (int n : {5801, 5802, 5803}) {
        seleciona(j, n);
        j.MainTable->edit();
        j.MainTable->fieldByName("SELECAO_EDOC").setValue(1);
        j.MainTable->post();
    }
    servico->falhaNaChamada = 2;
    QTemporaryDir destino;
    prompts->answerFolder(destino.path());
    hands::press(j.btnDanfe);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("Falha ao obter a DANFE da NFe!")) << erros[0].toStdString();
    EXPECT_TRUE(erros[0].contains("impressora de PDF indisponível"));
    // The message names the note whose document failed: the one of the second call.
    ASSERT_EQ(servico->chamadas.size(), 2);
    const QString falhou = servico->chamadas[1].section(' ', 1, 1).section('.', 0, 0);
    const QString notaFalhou =
        scalar("SELECT NS.NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA NS JOIN KORVA_NFE.NOTA_FISCAL NF"
               " ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE NF.CHAVE_ACESSO = :C",
               {{"C", falhou}})
            .toString();
    ASSERT_FALSE(notaFalhou.isEmpty()) << falhou.toStdString();
    EXPECT_TRUE(erros[0].contains("Nota " + notaFalhou + ":")) << erros[0].toStdString();
    EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());
    for (const QString& t : prompts->texts()) EXPECT_FALSE(t.contains("sucesso")) << t.toStdString();
    // An access key that is not 44 digits never names a file.
    erros.clear();
    servico->falhaNaChamada = 0;
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '../../fora' WHERE ID_NOTA_FISCAL = 5803");
    prompts->answerFolder(destino.path());
    hands::press(j.btnXML);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("5803")) << erros[0].toStdString();
    EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());
    // Nothing marked: a warning, nothing asked.
    erros.clear();
    hands::pressOnPage(j.btnDesmarcarTodos);
    prompts->answer(ui::mrOk, "Selecione ao menos uma nota para continuar.");
    hands::press(j.btnXML);
    EXPECT_TRUE(erros.isEmpty());
    // One XML that cannot be written (its name is taken by a folder) names its note, and no success shows.
    seleciona(j, 5801);
    j.MainTable->edit();
    j.MainTable->fieldByName("SELECAO_EDOC").setValue(1);
    j.MainTable->post();
    QTemporaryDir ocupada;
    ASSERT_TRUE(QDir(ocupada.path()).mkdir("50261212345678000195550010000058011100058011.xml"));
    const int mensagens = prompts->texts().size();
    prompts->answerFolder(ocupada.path());
    hands::press(j.btnXML);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("Nota 5801")) << erros[0].toStdString();
    for (const QString& t : prompts->texts().mid(mensagens)) EXPECT_FALSE(t.contains("sucesso")) << t.toStdString();
}

// Observations are saved with the note, in its save: closing without saving writes none of them; a memo takes
// no more than its text is stored with, so what the user types is saved whole; a text longer than that
// reaching the save (set by the program) refuses it and is never stored cut, and the other texts stay typed.
TEST_F(NotasFiscais, ObservationsAreSavedWithTheNoteAndNeverCut) {
    TF_NotasFiscais& j = abre();
    const QString corpo = "SELECT OBSERVACOES_CORPO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801";
    const QString observacoes = "SELECT OBSERVACOES FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801";
    const QVariant antes = scalar(corpo);
    noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
        korva::test::type(d.DBMemoCorpo, "Entregar na doca 3", korva::test::Leave::Stay);
        prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
    });
    EXPECT_EQ(scalar(corpo), antes);
    // Typing past the limit stops at it, and the memo says so once: the save goes through with both texts.
    const QString longo = QString::fromUtf8("D'Ávila; ") + QString(TF_NotasFiscais::kObservacoes + 11, 'x');
    noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
        korva::test::type(d.DBMemoCorpo, "Entregar na doca 3");
        prompts->answer(ui::mrOk, QString::fromUtf8("comporta no máximo %1 caracteres").arg(TF_NotasFiscais::kObservacoes));
        korva::test::type(d.DBMemoObservacoes, longo, korva::test::Leave::Stay);
        EXPECT_EQ(d.DBMemoObservacoes->toPlainText(), longo.left(TF_NotasFiscais::kObservacoes));
        korva::test::press(d.B_Grava);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar(corpo).toString(), "Entregar na doca 3");
    EXPECT_EQ(scalar(observacoes).toString(), longo.left(TF_NotasFiscais::kObservacoes));
    const struct {
        const char* campo;
        int tamanho;
    } casos[] = {{"OBSERVACOES", 500}, {"OBSERVACOES_CORPO", 3900}, {"OBSERVACOES_ADICIONAIS", 500}};
    for (const auto& c : casos) {
        const QString sql = QString("SELECT %1 FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801").arg(c.campo);
        const QString cheio = QString::fromUtf8("D'Ávila; ") + QString(c.tamanho - 9, 'x');
        noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
            j.Q_Observacoes->edit();
            j.Q_Observacoes->fieldByName(c.campo).setValue(cheio);
            korva::test::press(d.B_Grava);
        });
        EXPECT_TRUE(erros.isEmpty()) << c.campo << erros.join("|").toStdString();
        EXPECT_EQ(scalar(sql).toString(), cheio) << c.campo;
        // The other memo typed before the refused save keeps its text, and saves once the long one is mended.
        ui::DBMemo* outro = nullptr;
        noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
            outro = QString(c.campo) == "OBSERVACOES" ? d.DBMemoCorpo : d.DBMemoObservacoes;
            korva::test::type(outro, "Conferido", korva::test::Leave::Stay);
            j.Q_Observacoes->edit();
            j.Q_Observacoes->fieldByName(c.campo).setValue(cheio + "y");
            korva::test::press(d.B_Grava);
            ASSERT_EQ(erros.size(), 1) << c.campo;
            EXPECT_TRUE(erros[0].contains(QString::number(c.tamanho))) << erros[0].toStdString();
            erros.clear();
            EXPECT_EQ(outro->toPlainText(), "Conferido") << c.campo;
            EXPECT_EQ(scalar(sql).toString(), cheio) << "never stored cut: " << c.campo;
            j.Q_Observacoes->fieldByName(c.campo).setValue(cheio);
            korva::test::press(d.B_Grava);
        });
        EXPECT_TRUE(erros.isEmpty()) << c.campo << erros.join("|").toStdString();
        EXPECT_EQ(j.Q_Observacoes->state(), db::DataSetState::Browse) << c.campo;
        EXPECT_EQ(scalar(sql).toString(), cheio) << c.campo;
        const QString outroSql = QString("SELECT %1 FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801")
                                     .arg(QString(c.campo) == "OBSERVACOES" ? "OBSERVACOES_CORPO" : "OBSERVACOES");
        EXPECT_EQ(scalar(outroSql).toString(), "Conferido") << c.campo;
    }
}

TEST_F(NotasFiscais, HistoryConsoleAndCorrectionLetters) {
    TF_NotasFiscais& j = abre();
    // History: shown for a note that has one, a message otherwise; a column title orders the rows by that
    // column of the query.
    exec("INSERT INTO KORVA_MAT.HISTORICO_ALTERACAO_NF_SAIDA (ID_HISTORICO_ALTERACAO_NF_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
         " DATA, USUARIO, NOME_TABELA, NOME_CAMPO, VALOR_ANTERIOR, VALOR_NOVO)"
         " VALUES (5802, 5801, TRUNC(SYSDATE), 'FATURISTA', 'NOTA_SAIDA', 'QUANTIDADE_VOLUMES', '9', '10')");
    seleciona(j, 5801);
    ui::ModalDriver driver;
    int linhas = -1;
    QStringList porCampo, porValorNovo;
    driver.on("F_HistoricoAlteracaoNFSaida", [&](ui::Form& f) {
        auto& h = static_cast<TF_HistoricoAlteracaoNFSaida&>(f);
        linhas = h.Q_Historico->recordCount();
        auto primeiras = [&h] {
            QStringList l;
            for (h.Q_Historico->first(); !h.Q_Historico->eof(); h.Q_Historico->next())
                l << h.Q_Historico->fieldByName("VALOR_NOVO").asString();
            return l;
        };
        porCampo = primeiras();
        h.DBGrid1->onTitleClick(*h.DBGrid1, h.DBGrid1->columnOfField("VALOR_NOVO"));
        porValorNovo = primeiras();
        return int(ui::mrOk);
    });
    hands::pressOnPage(j.btnHistorico);
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(porCampo, (QStringList{"250.75", "10"})) << "by date, table and field";
    EXPECT_EQ(porValorNovo, (QStringList{"10", "250.75"}));
    seleciona(j, 5802);
    prompts->answer(ui::mrOk, QString::fromUtf8("Este documento não possui histórico de alteração para ser exibido."));
    hands::pressOnPage(j.btnHistorico);

    // Console: the note's e-document, then the list read again on the same note.
    struct Console : IImplementsEdoc {
        QList<int> ids;
        void parametroControleDataFaturamento(int, const QString&, int) override {}
        void gerenciarRomaneio() override {}
        void gerenciarCTe() override {}
        void gerenciarMDFe() override {}
        void gerenciarViagem() override {}
        void gerenciarNFSe(int) override {}
        void gerenciarOrdemCompra(int) override {}
        TNFe gerenciarNFe(int id) override {
            ids << id;
            return {};
        }
        void fncSetIdentificador(const QString&) override { ADD_FAILURE() << "no identifier from an outgoing note"; }
        void fncSetEmitenteCTe(double) override {}
        db::Query* selecionarNFe() override { return nullptr; }
        db::Query* selecionarCTe() override { return nullptr; }
    } console;
    auto anterior = TF_NotasFiscais::CriaConsoleEdoc;
    TF_NotasFiscais::CriaConsoleEdoc = [&](IImplementsEdoc*& c, double) { c = &console; };
    seleciona(j, 5803);
    hands::pressOnPage(j.Btn_Edoc);
    TF_NotasFiscais::CriaConsoleEdoc = anterior;
    EXPECT_EQ(console.ids, QList<int>{5803});
    EXPECT_EQ(j.MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), 5803);

    // Correction letters of a note that is not authorised: the message, the count unchanged and not pending.
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 5801");
    seleciona(j, 5801);
    prompts->answer(ui::mrOk, QString::fromUtf8("Somente é possível gerar carta de correção"));
    hands::pressOnPage(j.btnCartaCorrecao);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(j.MainTable->fieldByName("CCE").asInteger(), 1);
    EXPECT_FALSE(j.MainTable->updatesPending());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The module's window export: a modal list opens, is freed and its variable cleared.
TEST_F(NotasFiscais, ModalWindowExportFreesTheList) {
    ui::ModalDriver driver;
    bool aberta = false;
    driver.on("F_NotasFiscais", [&](ui::Form& f) {
        aberta = f.windowTitle() == "Notas Fiscais" && F_NotasFiscais == &f;
        return int(ui::mrOk);
    });
    korva::module::exibeJanelaPrincipal(F_NotasFiscais, true);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(F_NotasFiscais, nullptr);
}

}  // namespace notas_fiscais_test

#include "edoc/control/servico_fiscal_componentes.h"

namespace notas_fiscais_test {

// An authorised note's correction letters: the letter window opens, and the count shown afterwards is the
// number of letters when it closed, kept in the list without marking the row for writing. Events open their
// window for the note.
TEST_F(NotasFiscais, CorrectionLetterCountAndEventsOfAnAuthorisedNote) {
    TF_NotasFiscais& j = abre();
    seleciona(j, 5801);
    ui::ModalDriver driver;
    driver.on("F_CartaCorrecaoEletronica", [&](ui::Form&) {
        exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO, SEQUENCIAL_EVENTO)"
             " VALUES (5802, 5801, 'Correção do peso bruto dos volumes', 2)");
        return int(ui::mrOk);
    });
    driver.on("F_Consultar_Eventos_NFe", [](ui::Form&) { return int(ui::mrOk); });
    hands::pressOnPage(j.btnCartaCorrecao);
    EXPECT_EQ(j.MainTable->fieldByName("CCE").asInteger(), 2);
    EXPECT_FALSE(j.MainTable->updatesPending());
    hands::pressOnPage(j.btnEventos);
    EXPECT_EQ(driver.runs(), (QStringList{"F_CartaCorrecaoEletronica", "F_Consultar_Eventos_NFe"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Through the platform's own components each kind renders its own document: a DANFE, a DANFCE for model 65
// and a DACTE for the note with a CT-e, each a PDF named by the access key.
TEST_F(NotasFiscais, TheComponentsRenderEachKindOfDocument) {
    DefineServicoFiscal(std::make_shared<ServicoFiscalComponentes>());
    TF_NotasFiscais& j = abre();
    QTemporaryDir destino;
    for (int n : {5801, 5807, 5808}) {
        hands::pressOnPage(j.btnDesmarcarTodos);
        seleciona(j, n);
        j.MainTable->edit();
        j.MainTable->fieldByName("SELECAO_EDOC").setValue(1);
        j.MainTable->post();
        const QString chave = j.MainTable->fieldByName("CHAVE_ACESSO_NFE").asString();
        prompts->answerFolder(destino.path()).answer(ui::mrOk, "Danfe(s) exportado(s) com sucesso!");
        hands::press(j.btnDanfe);
        EXPECT_TRUE(erros.isEmpty()) << n << erros.join("|").toStdString();
        erros.clear();
        QFile f(QDir(destino.path()).filePath(chave + ".pdf"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        EXPECT_TRUE(f.read(5) == "%PDF-") << n;
    }
}

}  // namespace notas_fiscais_test
