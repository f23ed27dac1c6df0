// The NF-e event query in both modes and the export of note documents.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <minizip/unzip.h>

#include "edoc/control/consultar_eventos_nfe.h"
#include "edoc/control/exportar_documentos.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "tests/edoc/control/edoc_fixture.h"
#include "tests/fakes/fake_manager.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace korva::test {

namespace {

// Access key that the queued manager events carry and that exported file names must start with.
// Its digits 7 to 20 are the CNPJ of the manager account set up below.
const std::string kChave = "50240312345678000195550010000010011123456710";

// Gives company 1 a fake manager to talk to. The notes of company 2 still go through the recording
// service that the base fixture installs, so both query modes can be tested from here.
class Eventos : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        manager = std::make_unique<fakes::FakeManager>(fakes::ManagerAccount{"12345678000195", "FRIGOVALE", "edoc", "edoc-local"}, ";");
        // Has to follow the base SetUp, which writes a closed port into all rows of PARAMETROS.
        // Company 1 gets the fake's port back for XML_PORTA alone; EDOC_PORTA stays closed. The
        // delimiter is the same ';' the fake was built with.
        executa(QString("UPDATE KORVA_NFE.PARAMETROS SET XML_PORTA = '%1', EDOC_DELIMITADOR = ';' WHERE CODIGO_EMPRESA = 1")
                    .arg(manager->port()));
    }
    void TearDown() override {
        // A test may already have destroyed the manager to simulate an outage; resetting the empty
        // pointer again does nothing.
        manager.reset();
        EdocTest::TearDown();
    }
    // Opens the note's events, runs `acao` in the window and closes it.
    void consulta(double id, const std::function<void(TF_Consultar_Eventos_NFe&)>& acao) {
        TF_Consultar_Eventos_NFe tela;
        ui::ModalDriver driver;
        // Registered before the window is opened, because the action runs while ConsultaEventosNFe
        // is still in its modal loop. The action gets the typed window `tela` directly, so no cast
        // of the form is needed.
        driver.on("F_Consultar_Eventos_NFe", [&](ui::Form&) {
            acao(tela);
            return int(ui::mrCancel);
        });
        tela.ConsultaEventosNFe(id);
    }
    std::unique_ptr<fakes::FakeManager> manager;
};

// Lists the entry names of an archive, sorted so that a comparison does not depend on the order
// they were packed in. An archive that is missing or cannot be opened gives an empty list, which
// then fails the caller's comparison.
QStringList linhasZip(const QString& caminho) {
    QStringList nomes;
    unzFile z = unzOpen64(QFile::encodeName(caminho).constData());
    if (!z) return nomes;
    for (int r = unzGoToFirstFile(z); r == UNZ_OK; r = unzGoToNextFile(z)) {
        char nome[256];
        unzGetCurrentFileInfo64(z, nullptr, nome, sizeof nome, nullptr, 0, nullptr, 0);
        nomes << QString::fromUtf8(nome);
    }
    unzClose(z);
    nomes.sort();
    return nomes;
}

}  // namespace

// The header names the note's party, dates, value, mode and who sent it, and its cancellation apart.
TEST_F(Eventos, CabecalhoMostraANotaQuemEnviouEQuemCancelou) {
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 4321, NOME_DEST = 'Casa de Carnes Paulista', "
            "DATA_EMISSAO = TO_DATE('05/03/2024', 'DD/MM/YYYY'), VALOR_TOTAL = 12345.6, FORMA_EMISSAO = 1, "
            "NUMERO_PROTOCOLO = '150240000001', DATA_AUTORIZACAO = TO_DATE('05/03/2024 10:20:30', 'DD/MM/YYYY HH24:MI:SS'), "
            "USUARIO_TRANSMISSAO = 'MARIA', PROTOCOLO_CANCELAMENTO = '150240000009', "
            "DATA_CANCELAMENTO = TO_DATE('06/03/2024 08:00:00', 'DD/MM/YYYY HH24:MI:SS'), USUARIO_CANCELAMENTO = 'JOAO' "
            "WHERE ID_NOTA_FISCAL = 1001");
    consulta(1001, [&](TF_Consultar_Eventos_NFe& t) {
        const auto texto = [&](const char* campo) {
            auto* l = t.findChild<ui::DBText*>(QString("txt") + campo);
            // A control that is not there yields a readable text instead of a null dereference, so
            // the failed comparison shows which field is absent.
            return l ? l->text() : QString("(sem campo)");
        };
        EXPECT_EQ(texto("ENTIDADE"), "4321");
        EXPECT_EQ(texto("RAZAO_SOCIAL"), "Casa de Carnes Paulista");
        EXPECT_EQ(texto("DATA_EMISSAO"), "05/03/2024");
        // The stored 12345.6 is shown in Brazilian format, with a dot for thousands, a comma for
        // decimals and two decimal places.
        EXPECT_EQ(texto("VALOR_TOTAL"), "12.345,60");
        EXPECT_EQ(texto("MODO"), "Normal");
        EXPECT_EQ(texto("PROTOCOLO"), "150240000001 - 05/03/2024 10:20:30");
        EXPECT_EQ(texto("USUARIO_TRANSMISSAO"), "MARIA");
        auto* grupo = t.findChild<ui::GroupBox*>("GroupBoxCancelamento");
        // ASSERT leaves just this lambda, not the test. The handler in `consulta` goes on to
        // return mrCancel, so the window still closes.
        ASSERT_NE(grupo, nullptr);
        EXPECT_EQ(grupo->title(), " Cancelamento ");
        // Searched inside the group box rather than the window, so the check also proves that the
        // cancellation fields sit in their own group.
        auto* protocolo = grupo->findChild<ui::DBText*>("txtPROTOCOLO_CANCELAMENTO");
        auto* usuario = grupo->findChild<ui::DBText*>("txtUSUARIO_CANCELAMENTO");
        ASSERT_TRUE(protocolo && usuario);
        EXPECT_EQ(protocolo->text(), "150240000009 - 06/03/2024 08:00:00");
        EXPECT_EQ(usuario->text(), "JOAO");
    });
}

TEST_F(Eventos, ManagerGravaLinhasImparesUmaVezEBaixaXml) {
    {
        // The lock lives for this block alone, so it is released before the window sends its
        // request to the fake.
        auto l = manager->lock();
        manager->eventosControle.push_back({kChave, "11", "2024-03-05T10:20:30-03:00", "Carta de Correção", "8801", "135",
                                            "Evento registrado", "<procEventoNFe>cce</procEventoNFe>"});
        manager->eventosControle.push_back({kChave, "12", "2024-03-06T08:00:00-03:00", "Cancelamento/Teste", "8802", "135",
                                            "Evento registrado", "<procEventoNFe>canc</procEventoNFe>"});
    }
    QTemporaryDir pasta;
    // Answers are queued before the window opens: first the folder the export asks for, then "no"
    // to the question that closes it.
    prompts->answerFolder(pasta.path()).answer(ui::mrNo, "Arquivos salvos na pasta selecionada.");
    consulta(1001, [&](TF_Consultar_Eventos_NFe& t) {
        hands::press(t.B_Imprime);
        EXPECT_FALSE(t.B_Imprime->isEnabled());
        EXPECT_EQ(t.Q_Eventos->recordCount(), 2);
        hands::press(t.b_SelecionarTodos);
        // Selecting all ticks 2 events, the first inversion leaves 0 and the second brings back 2,
        // so the export below must write both files.
        hands::press(t.b_InverterSelecao);
        hands::press(t.b_InverterSelecao);
        hands::press(t.B_Exportar);
    });
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 1001"), 2);
    // The manager path keeps the day and drops the time: 10:20:30 in the event becomes 00:00:00 in
    // the table. The component path further down keeps the time.
    EXPECT_EQ(valor("SELECT TO_CHAR(DATA_HORA, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_NFE.NOTA_FISCAL_EVENTOS WHERE HANDLE_EDOC = 11")
                  .toString(),
              "05/03/2024 00:00:00");
    // Sorting by name fixes the indexes used below: "Cancelamento" comes before "Carta", so file 0
    // is the cancellation and file 1 the correction letter. The slash in "Cancelamento/Teste" must
    // have become a hyphen.
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_TRUE(arquivos[0].startsWith(QString::fromStdString(kChave) + "_Cancelamento-Teste_"));  // no path part
    QFile f(QDir(pasta.path()).filePath(arquivos[1]));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), "<procEventoNFe>cce</procEventoNFe>");

    // A second fetch stores nothing again; nothing ticked exports nothing and asks nothing.
    consulta(1001, [&](TF_Consultar_Eventos_NFe& t) {
        hands::press(t.B_Imprime);
        prompts->answerFolder(pasta.path());
        hands::press(t.B_Exportar);
    });
    // Still 2 rows after both events were received a second time, so an event already stored is
    // recognised and not inserted again.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 1001"), 2);
    auto l = manager->lock();
    EXPECT_EQ(manager->received("nfe/consulta").at(0).param("Visao"), "TspdVWEventos");
}

TEST_F(Eventos, ManagerSemEventosFalhasEConfiguracao) {
    prompts->answer(ui::mrOk, "Nenhum registro encontrado.");
    consulta(1001, [](TF_Consultar_Eventos_NFe& t) { hands::press(t.B_Imprime); });
    // Applies to the next request alone. The expected message carries the fake's reply with its
    // parts joined by the configured ';'.
    manager->exceptionNext("GET", "nfe/consulta", "EspdManNFeException", "Falha interna");
    prompts->answer(ui::mrOk, "Ocorreu um erro ao executar consulta: \"EXCEPTION;EspdManNFeException;Falha interna");
    consulta(1001, [](TF_Consultar_Eventos_NFe& t) { hands::press(t.B_Imprime); });
    executa("UPDATE KORVA_NFE.PARAMETROS SET XML_SENHA = NULL WHERE CODIGO_EMPRESA = 1");
    prompts->answer(ui::mrOk, "Atenção! Senha não configurada!");
    consulta(1001, [](TF_Consultar_Eventos_NFe& t) { hands::press(t.B_Imprime); });
    // A host typed with its scheme in capitals is read in lower case and gets no second prefix.
    executa(QString("UPDATE KORVA_NFE.PARAMETROS SET XML_SENHA = 'edoc-local', XML_HOST = 'HTTP://127.0.0.1' "
                    "WHERE CODIGO_EMPRESA = 1"));
    // Getting the "no records" answer again shows that the request reached the fake through the
    // normalised address and the restored password.
    prompts->answer(ui::mrOk, "Nenhum registro encontrado.");
    consulta(1001, [](TF_Consultar_Eventos_NFe& t) {
        hands::press(t.B_Imprime);
        EXPECT_TRUE(t.ServerURL.startsWith("http://127.0.0.1:"));
    });
    const int porta = manager->port();
    // With the fake gone the stored port has no server behind it, so the next query ends in a
    // connection error. Just the fixed start of that message is given below.
    manager.reset();
    (void)porta;
    prompts->answer(ui::mrOk, "Erro ao executar consulta:");
    consulta(1001, [](TF_Consultar_Eventos_NFe& t) { hands::press(t.B_Imprime); });
    // None of the outcomes above, whether empty, refused, unconfigured or unreachable, may leave
    // an event row behind.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_EVENTOS"), 0);
}

TEST_F(Eventos, ComponenteGravaPorProtocoloEConsumoIndevido) {
    arquivoHost("nfeConfig.ini", "[NFe]\n");
    // The outer cStat 100 belongs to the note and the inner 135 to the event. Event type 110110
    // has to be stored under its description, "Carta de Correção".
    servico->respostaConsulta = R"(<retConsSitNFe><cStat>100</cStat><procEventoNFe><evento/><retEvento><infEvento>
<tpEvento>110110</tpEvento><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><nProt>9901</nProt>
<dhRegEvento>2024-03-05T14:07:09-03:00</dhRegEvento></infEvento></retEvento></procEventoNFe></retConsSitNFe>)";
    consulta(2001, [](TF_Consultar_Eventos_NFe& t) { hands::press(t.B_Imprime); });
    // The same reply with protocol 9901 is fetched twice, and the count below must stay at one
    // row.
    consulta(2001, [](TF_Consultar_Eventos_NFe& t) { hands::press(t.B_Imprime); });
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 2001"), 1);
    EXPECT_EQ(valor("SELECT TIPO FROM KORVA_NFE.NOTA_FISCAL_EVENTOS").toString(), "Carta de Correção");
    db::Query q;
    q.setSql("SELECT DATA_HORA FROM KORVA_NFE.NOTA_FISCAL_EVENTOS");
    q.open();
    // The wall-clock time of the reply is kept as it is: 14:07:09-03:00 is stored as 14:07:09,
    // without conversion to UTC.
    EXPECT_EQ(q.fieldByName("DATA_HORA").asDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(servico->ultimoCnpj, "98765432000198");  // the note's company, not the session's
    servico->respostaConsulta = "<retConsSitNFe><cStat>656</cStat></retConsSitNFe>";
    // The reply holds the bare code 656, so the words "Consumo Indevido" must come from the
    // program and not from the XML.
    prompts->answer(ui::mrOk, "Erro ao executar consulta:656 - Consumo Indevido");
    consulta(2001, [](TF_Consultar_Eventos_NFe& t) { hands::press(t.B_Imprime); });
}

TEST_F(Eventos, ExportacaoDeXmlEDanfe) {
    arquivoHost("nfeConfig.ini", "[NFe]\nDiretorioTemplates=/modelos\n");
    QTemporaryDir saida;
    // One note, XML: the file, no archive.
    LimpaClausulaIn(25);
    InsereClausulaIn(25, 2001);
    prompts->answer(ui::mrOk, "XML(s) exportado(s) com sucesso!");
    // The notes travel through IN list 25, not through the arguments. In these calls the first
    // argument is 1 to export and 0 to view, the second is 0 for XML and 1 for DANFE, and the
    // fourth grows from 1 to 2 with the number of notes.
    exportarDocumentos(1, 0, 2, 1, saida.path(), {});
    EXPECT_TRUE(QFile::exists(QDir(saida.path()).filePath("35240398765432000198550010000020011123456716.xml")));
    // Two notes, XML, one without stored XML: it is named and left out of the archive.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 1003");
    // Added without clearing the list, so 2001 is still in it and the export sees two notes, of
    // which one has XML.
    InsereClausulaIn(25, 1003);
    prompts->answer(ui::mrOk, "1 de 2 nota(s) exportada(s). Nota(s) sem arquivo XML, não exportada(s): 1003");
    exportarDocumentos(1, 0, 2, 2, saida.path(), {});
    EXPECT_EQ(linhasZip(QDir(saida.path()).filePath("ArquivosCompactados - XML.zip")),
              QStringList({"35240398765432000198550010000020011123456716.xml"}));
    // Two DANFEs into an archive, with the component's template.
    LimpaClausulaIn(25);
    InsereClausulaIn(25, 2001);
    InsereClausulaIn(25, 1001);
    prompts->answer(ui::mrOk, "Danfe(s) exportado(s) com sucesso!");
    exportarDocumentos(1, 1, 2, 2, saida.path(), {});
    EXPECT_EQ(linhasZip(QDir(saida.path()).filePath("ArquivosCompactados - Danfe.zip")).size(), 2);
    // No template was passed to this export, so the portrait one is chosen. The recorded call
    // holds the template's file name without its folder.
    EXPECT_TRUE(servico->chamadas.last().endsWith(" retrato.rtm"));
    // Viewing: one merged PDF opens, no closing message.
    prompts->answer(ui::mrOk, "Download realizado com sucesso, abrindo arquivo ...");
    exportarDocumentos(0, 1, 2, 2, diretorioTemporario(), "/modelos/paisagem.rtm");
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].contains("/Danfe")) << abertos[0].toStdString();
    // Entries of `abertos` are the verb, a space and the path; dropping the 5 characters of "open
    // " leaves the path.
    QFile unido(abertos[0].mid(5));
    ASSERT_TRUE(unido.open(QIODevice::ReadOnly));
    EXPECT_TRUE(unido.read(5) == "%PDF-");
    // A DANFE that cannot be rendered stops the export.
    servico->falha = "modelo ausente";
    try {
        // The failure is raised by the first DANFE and must come out of the export as an
        // exception, with the service's text after a carriage return. ADD_FAILURE is reached just
        // when nothing is thrown.
        exportarDocumentos(1, 1, 2, 2, saida.path(), {});
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), " Falha ao obter a DANFE da NFe!\rmodelo ausente");
    }
}

}  // namespace korva::test
