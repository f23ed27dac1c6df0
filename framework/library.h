#pragma once
// What every module does when the host loads it, hands it its session, opens its main window and
// unloads it. The modules' C exports call these.
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "framework/korva.h"
#include "platform/db/dates.h"
#include "platform/ui/prompter.h"

namespace korva::module {

enum class Kind { Cattlebill, Supplyrecv, Salesnotes };

// Library load: the module-wide lookup windows, the error window and the data module. No database access.
void libraryLoad(Kind kind);
bool loaded();
// DBSync: adopt the host's session handle, read its parameters, install the error window.
void dbSync(void* handle);
// LibExit: free the module-wide objects (and any main window still open).
void libExit();

// The clock check of a modal main window: the server's and the local date and time may differ by three
// hours at most, either way.
bool relogioAceito(const QDateTime& servidor, const QDateTime& local);
inline const char* kMensagemRelogio = "Data/hora do servidor é muito diferente do computador local.";

// Main windows shown modelessly live until LibExit (the application object owns them).
void adotaJanela(QWidget* w);

// A window the module registers by form name, shown modally (and freed) or left open with the application;
// false when no window of that name is registered.
bool abreJanelaRegistrada(const char* nome, bool modal);

// The window export of a module.
template <class Janela>
void exibeJanelaPrincipal(Janela*& variavel, bool modal) {
    variavel = new Janela(nullptr);
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = db::localNow();
    if (modal) {
        if (!relogioAceito(servidor, local))
            ui::showMessage(QString::fromUtf8(kMensagemRelogio), ui::MessageKind::Warning);
        else
            variavel->showModal();
        delete variavel;
        variavel = nullptr;
        return;
    }
    adotaJanela(variavel);
    variavel->show();
}

}  // namespace korva::module
