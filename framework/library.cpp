/*
 * Manages the life of a module inside its host: libraryLoad builds the shared windows and the data
 * module, dbSync connects them to the host's session, and libExit frees them. The order matters,
 * since dbSync uses DataModule_Library without a check and so needs libraryLoad first. Modeless
 * windows are kept in one list, which libExit empties before it frees the objects they may use.
 */
#include "framework/library.h"

#include "platform/ui/window_registry.h"

#include <QList>

#include "framework/datamodule_library.h"
#include "framework/erro.h"
#include "framework/listagem5.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global2.h"
#include "framework/pesquisa_global5.h"
#include "platform/ui/window_registry.h"
#include "framework/pesquisa_global5_report.h"
#include "framework/pesquisa_global_xe.h"
#include "platform/ui/guard.h"
#include "platform/ui/language.h"
#include "platform/ui/prompter.h"

namespace korva::module {

namespace {
bool g_loaded = false;
Kind g_kind = Kind::Cattlebill;
// QPointer entries turn null when a window is destroyed elsewhere, so libExit does not delete it a
// second time.
QList<QPointer<QWidget>>& adotadas() {
    static QList<QPointer<QWidget>> l;
    return l;
}

template <class T>
void libera(T*& variavel) {
    // The global is set to null before the delete, so code that runs during destruction sees null
    // rather than a half-destroyed object. A null pointer passes through harmlessly.
    T* obj = variavel;
    variavel = nullptr;
    delete obj;
}
}  // namespace

void libraryLoad(Kind kind) {
    // A second load is ignored, even with another kind, until libExit resets the flag.
    if (g_loaded) return;
    g_kind = kind;
    // A message shown over no window of the module is titled by the module, as its main window is.
    ui::setDefaultCaption(kind == Kind::Cattlebill   ? "Faturamento de Entrada"
                          : kind == Kind::Supplyrecv ? "Notas Entrada"
                                                     : "Notas Fiscais");
    F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    // Only one of these two windows exists per kind; the other pointer is not set here.
    if (kind == Kind::Salesnotes)
        F_PesquisaGlobalXE = new TF_PesquisaGlobalXE(nullptr);
    else
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(nullptr);
    F_Erro = new TF_Erro(nullptr);
    DataModule_Library = new TDataModule_Library();
    // The browse windows' print button lists their grid through the list reports.
    InstalaImpressaoListagem();
    g_loaded = true;
}

bool loaded() { return g_loaded; }

void dbSync(void* handle) {
    // Every exception that escapes a handler of the module is shown by the error window from now on.
    ui::setExceptionHandler([](QObject* sender, const std::exception& e) {
        // F_Erro is read when the exception arrives, not when the handler is installed. Without
        // the window the current exception is rethrown, which works only while it is being
        // handled.
        if (F_Erro)
            F_Erro->Translate(sender, e);
        else
            throw;
    });
    db::Database& db = DataModule_Library->Database1;
    db.closeDataSets();
    db.close();
    // The session is set before the parameters are read and again at the end, after the handle has
    // been cleared and the parameter text replaced.
    db.setSession(static_cast<const db::SessionHandle*>(handle));
    QString parametros;
    LeParametrosSessaoBDE(parametros);
    db.setHandle(nullptr);
    db.setParamsText(parametros);
    db.setSession(static_cast<const db::SessionHandle*>(handle));
    bool ok = false;
    int idioma = db.paramValue("LANGUAGE").trimmed().toInt(&ok);
    // Languages 1 to 3 are accepted: " 2 " gives 2, while "7", "abc" or an empty value gives 1.
    if (!ok || idioma < 1 || idioma > 3) idioma = 1;
    ui::LanguageDispatcher::instance().setLanguage(idioma);
}

void libExit() {
    // Windows go first and the data module last, so the database object outlives the windows. The
    // exception handler is removed right after the error window it refers to.
    for (const QPointer<QWidget>& w : adotadas())
        if (w) delete w.data();
    adotadas().clear();
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_PesquisaGlobal5Report);
    libera(F_PesquisaGlobalXE);
    libera(F_Erro);
    ui::setExceptionHandler({});
    libera(DataModule_Library);
    g_loaded = false;
}

bool relogioAceito(const QDateTime& servidor, const QDateTime& local) {
    constexpr qint64 tolerancia = 3LL * 60 * 60 * 1000;  // 0.125 day
    // The difference is signed, so both limits are tested. With the server at 10:00, a local clock
    // from 07:00 to 13:00 inclusive is accepted.
    const qint64 diferenca = servidor.msecsTo(local);
    return diferenca <= tolerancia && diferenca >= -tolerancia;
}

void adotaJanela(QWidget* w) { adotadas().append(w); }

bool abreJanelaRegistrada(const char* nome, bool modal) {
    ui::Form* janela = ui::createWindow(QString::fromUtf8(nome));
    if (!janela) return false;
    if (modal) {
        janela->showModal();
        delete janela;
        return true;
    }
    // Adopted before it is shown, so that libExit can free it if it is still open.
    adotaJanela(janela);
    janela->show();
    return true;
}

}  // namespace korva::module
