/*
 * Gives each test its own database and a list window wired to doubles. SetUp installs the doubles
 * in program-wide hooks before a window exists, and TearDown withdraws them once the window is
 * gone. A test opens the list, selects rows and presses real buttons; exports then reach the
 * recorder, whose log can be compared with the archive read back from disk. The detail and the
 * item editors are modal, so a test hands its steps over as callbacks, which the modal driver runs
 * while the button press is still in progress.
 */
#pragma once
// The demo plant with the "Notas Fiscais" list open on company 1 today, the scripted prompter, the errors that
// reach the error window, a recording fiscal-document service, and a stand-in item editor registered for every
// kind of row, driven modally by the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <minizip/unzip.h>
#include <memory>

#include "edoc/control/componente_fiscal.h"
#include "edoc/control/controle_tipo_documento.h"
#include "framework/detail_grid5.h"
#include "notes/outgoing/editores_nota_saida.h"
#include "notes/outgoing/notas_fiscais.h"
#include "notes/outgoing/notas_fiscais_detalhe.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace notas_fiscais_test {

namespace hands = korva::test;

// The entries of a zip archive, name -> bytes.
inline QMap<QString, QByteArray> entradasZip(const QString& caminho) {
    // An archive that cannot be opened gives the same empty map as one without entries, so tests
    // check the size before the contents.
    QMap<QString, QByteArray> m;
    unzFile z = unzOpen64(QFile::encodeName(caminho).constData());
    if (!z) return m;
    for (int r = unzGoToFirstFile(z); r == UNZ_OK; r = unzGoToNextFile(z)) {
        char nome[256];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(z, &info, nome, sizeof nome, nullptr, 0, nullptr, 0);
        // Sized from the entry's uncompressed length, so a single read takes the whole entry.
        QByteArray dados(int(info.uncompressed_size), '\0');
        unzOpenCurrentFile(z);
        unzReadCurrentFile(z, dados.data(), unsigned(dados.size()));
        unzCloseCurrentFile(z);
        m[QString::fromUtf8(nome)] = dados;
    }
    unzClose(z);
    return m;
}

// Records each auxiliary-document export (kind, file, template) and writes a small PDF; the n-th call fails.
class ServicoGravador : public ServicoFiscal {
public:
    // Space-separated, as in "NFe <key>.pdf /modelos/empresa.rtm". Tests split on the spaces, so
    // the template comes last: it may be empty, which leaves "CTe <key>.pdf " with its trailing
    // space.
    QStringList chamadas;
    // The folder each document was written in, and its permissions at the time.
    QStringList pastas;
    // Read during the call, because the export removes the folder before the test can look at it.
    QList<QFileDevice::Permissions> permissoes;
    // Counted from 1. Zero lets all calls succeed, since the log already holds the current call
    // when the two are compared.
    int falhaNaChamada = 0;
    QString ConsultarNF(const ComponenteFiscal&, const QString&) override { return {}; }
    QString EnviarCCe(const ComponenteFiscal&, const QString&, const QString&, const QString&, int, const QString&,
                      const QString&, const QString&) override {
        return {};
    }
    void ExportarCCe(const ComponenteFiscal&, const QString&, const QString&) override {}
    void EnviarNotaDestinatarioAnexos(const ComponenteFiscal&, const EmailSettings&, const QStringList&) override {}
    void ExportarDanfe(const ComponenteFiscal& c, const QString&, const QString& xml, const QString& pdf,
                       const QString& modelo) override {
        // Indexed by the number behind tipo(), so the order here must follow that enumeration and
        // the value must lie between 0 and 3.
        static const char* tipos[] = {"NFe", "NFCe", "CTe", "MDFe"};
        chamadas << QString("%1 %2 %3").arg(tipos[int(c.tipo())], QFileInfo(pdf).fileName(), modelo);
        pastas << QFileInfo(pdf).absolutePath();
        permissoes << QFileInfo(QFileInfo(pdf).absolutePath()).permissions();
        // Thrown after the call is logged but before the file is written: with falhaNaChamada = 2,
        // chamadas holds two entries and the second names the document that failed.
        if (falhaNaChamada == chamadas.size()) throw std::runtime_error("impressora de PDF indisponível");
        QFile f(pdf);
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("sem acesso");
        // A PDF signature and the first 40 characters of the XML are enough for the archive
        // checks; no viewer could render it.
        f.write("%PDF-1.4\n" + xml.left(40).toUtf8());
    }
    QString InutilizarNF(const ComponenteFiscal&, const QString&, const QString&, const QString&, const QString&,
                         const QString&, const QString&, const QString&) override {
        return {};
    }
    QString CancelarNF(const ComponenteFiscal&, const QString&, const QString&, const QString&, const QString&, int,
                       const QString&) override {
        return {};
    }
};

// A plain record editor over the item or tax-line query: the test's script edits its row and saves.
class JanelaEditor : public TF_DetailGrid5 {
public:
    explicit JanelaEditor(const QString& nome) : TF_DetailGrid5(nullptr, nome) { finishCreate(); }
};

// Stands in for an item editor: it owns the window the driver operates, logs what the detail asks
// of it, and answers with values the test sets.
class EditorDuplo : public IEditorNotaSaida {
public:
    explicit EditorDuplo(const QString& nome) : janela_(nome) {}
    TF_DetailGrid5& janela() override { return janela_; }
    void prc_liberadoIBSCBS(db::DataSource*, int, int) override { ++recalculos; }
    void configurarDief(const QString& operacao, const QString& local, double valor) override {
        // The first call fills %1 and %2 together, the second puts the number in %3. The number
        // keeps six significant digits, so 12.5 stays "12.5" but 1234567 becomes "1.23457e+06".
        dief << QString("%1 %2 %3").arg(operacao, local).arg(valor);
    }
    void setGeraEstornoDebitoIndevidoDevolucao(int v) override { estorno = v; }
    bool painelContaVisivel() override { return contaVisivel; }
    // The -1 tells "never set" apart from a 0 passed by the detail.
    int recalculos = 0, estorno = -1;
    bool contaVisivel = false;
    QStringList dief;

private:
    JanelaEditor janela_;
};

class NotasFiscais : public korva::test::UiTest {
protected:
    void SetUp() override {
        // Created before the base set-up and dropped after the base tear-down, so both run with
        // the database present.
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        UiTest::SetUp();
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        // Shared with the program, so a test can read the log and arrange a failure while the
        // service is in use.
        servico = std::make_shared<ServicoGravador>();
        DefineServicoFiscal(servico);
        DefinePastaProgramaHost(pastaHost.path());
        const struct {
            EditorNotaSaida tipo;
            const char* nome;
        } tipos[] = {{EditorNotaSaida::Faturamento, "F_EditorFaturamento"},
                     {EditorNotaSaida::Avulsa, "F_EditorAvulsa"},
                     {EditorNotaSaida::Devolucao, "F_EditorDevolucao"},
                     {EditorNotaSaida::Gado, "F_EditorGado"},
                     {EditorNotaSaida::Tributacao, "F_EditorTributacao"}};
        for (const auto& t : tipos) {
            const QString nome = t.nome;
            // The factory runs long after this loop, whenever an editor is wanted, so it copies
            // the name. It also holds the fixture's address, which is why TearDown replaces it.
            RegistraEditorNotaSaida(t.tipo, [this, nome](TF_NotasFiscaisDetalhe&) {
                auto e = std::make_unique<EditorDuplo>(nome);
                // A borrowed pointer: ownership goes to the caller with the return, and a later
                // editor of the same name takes this entry over.
                editores[nome] = e.get();
                return e;
            });
        }
    }
    void TearDown() override {
        // The window goes first, while the service, the factories and the database it may use are
        // still in place.
        janela.reset();
        for (EditorNotaSaida t : {EditorNotaSaida::Faturamento, EditorNotaSaida::Avulsa, EditorNotaSaida::Devolucao,
                                  EditorNotaSaida::Gado, EditorNotaSaida::Tributacao})
            RegistraEditorNotaSaida(t, {});
        DefineServicoFiscal(nullptr);
        DefinePastaProgramaHost({});
        LimparParametrosEdoc();
        UiTest::TearDown();
        db_.reset();
    }

    // The list shown from forty days ago, with "Emitidas" ticked and searched unless told otherwise.
    TF_NotasFiscais& abre(bool localiza = true, int empresa = 1) {
        // The returned reference lasts until the next call or TearDown, since either destroys this
        // window.
        janela = std::make_unique<TF_NotasFiscais>();
        janela->show();
        janela->Combo_Empresa->setKeyValue(empresa);
        // The demo's stand-alone note is of forty days ago.
        janela->DataInicial->setDate(db::serverToday().addDays(-40));
        if (localiza) {
            janela->CkbEmitidas->setChecked(true);
            hands::pressOnPage(janela->B_Localiza);
        }
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        return *janela;
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    // The notes the grid shows, in order.
    static QList<int> mostradas(TF_NotasFiscais& j) {
        QList<int> l;
        const int col = j.cxGridNotas->columnOfField("SEQUENCIAL_NOTA_SAIDA");
        // Repeated numbers are kept, so a test can count a note that is listed twice.
        for (int i = 0; i < j.cxGridNotas->displayedRowCount(); ++i) l << j.cxGridNotas->displayedValue(i, col).toInt();
        return l;
    }
    // A missing note fails the test but returns from this helper alone; the caller carries on with
    // whatever row is current.
    static void seleciona(TF_NotasFiscais& j, int seq) { ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_SAIDA", seq)); }
    // Runs `work` inside the detail opened on note `seq`; the detail is left with Cancel unless work closed it.
    void noDetalhe(TF_NotasFiscais& j, int seq, const std::function<void(TF_NotasFiscaisDetalhe&)>& work,
                   ui::ModalDriver* driver = nullptr) {
        seleciona(j, seq);
        std::unique_ptr<ui::ModalDriver> proprio;
        // Pass a driver when the work opens further windows, such as an item editor, so that one
        // driver handles them all.
        if (!driver) {
            proprio = std::make_unique<ui::ModalDriver>();
            driver = proprio.get();
        }
        driver->on("F_NotasFiscaisDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_NotasFiscaisDetalhe&>(f);
            work(d);
            // A non-zero result means the work already closed the form, for example by saving, so
            // it is passed on and nothing is undone.
            if (d.modalResult()) return d.modalResult();
            // The row still being edited is cancelled first, then the posted but unsaved changes
            // are dropped.
            if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
            d.MainTable->cancelUpdates();
            return int(ui::mrCancel);
        });
        hands::pressOnPage(j.B_Altera);
    }
    // Drives the stand-in editor `nome`: `edita` changes its row, then it saves (and closes) unless it raised.
    static void editaItem(ui::ModalDriver& driver, const QString& nome, const std::function<void(db::Query&)>& edita,
                          QStringList* falhas = nullptr) {
        // The handler runs after this function has returned: edita is copied, but the list behind
        // falhas must outlive the driver's run.
        driver.on(nome, [edita, falhas](ui::Form& f) {
            auto& e = static_cast<TF_DetailGrid5&>(f);
            auto desiste = [&e] {
                if (e.MainTable->state() != db::DataSetState::Browse) e.MainTable->cancel();
                e.MainTable->cancelUpdates();
                return int(ui::mrCancel);
            };
            // Outside the try block, so an exception from the edit itself is not added to falhas
            // and leaves the handler.
            edita(*e.MainTable);
            try {
                e.Grava();
            } catch (const ui::Abort&) {
                // An abort is logged as a fixed word, other exceptions by their text. Without a
                // list the failure goes unrecorded, but the editor still cancels.
                if (falhas) *falhas << "abort";
                return desiste();
            } catch (const std::exception& ex) {
                if (falhas) *falhas << ui::exceptionText(ex);
                return desiste();
            }
            return int(ui::mrOk);
        });
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    std::shared_ptr<ServicoGravador> servico;
    QTemporaryDir pastaHost;
    QStringList erros;
    // Keyed by the window names given in SetUp. A kind whose editor was never opened has no entry,
    // and the pointers are valid only while the detail keeps the editor.
    QHash<QString, EditorDuplo*> editores;
    std::unique_ptr<TF_NotasFiscais> janela;
};

}  // namespace notas_fiscais_test
