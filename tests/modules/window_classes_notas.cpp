// The window classes of receivables, notes and printing that only an owner window opens, each reached as a
// user reaches it: the owner shown, its row picked, its control pressed, and on through the windows that open.
#include <functional>

#include "finance/receivables/recebimento_titulo.h"
#include "platform/ui/modal.h"
#include "tests/modules/window_classes.h"
#include "tests/support/user_hands.h"

namespace korva::test {

namespace {

namespace maos = korva::test;

// What a user does in a window that opens on the way: it is then left as the user leaves it.
struct Etapa {
    const char* janela;
    std::function<void(ui::Form&)> faz;
};

// The owner shown, what the user does in it, and in each window that opens on the way what the entry says;
// the window the entry names opens last and is examined by the scan.
ui::Form* pelas(ui::Form* dono, const std::function<void(ui::Form&)>& faz, const QList<Etapa>& depois = {}) {
    dono->show();
    ui::ModalDriver caminho;
    for (const Etapa& e : depois)
        caminho.on(e.janela, [e](ui::Form& f) {
            e.faz(f);
            return f.modalResult() ? f.modalResult() : int(ui::mrCancel);
        });
    faz(*dono);
    return dono;
}

// A control pressed on its page.
std::function<void(ui::Form&)> aperta(const char* controle) {
    return [controle](ui::Form& f) { pressOnPage(qobject_cast<QWidget*>(findControl(f, controle))); };
}

// The write-off window: the demo plant's open title `titulo` picked by its key and written off by the kind
// `tipo` (44 a post-dated cheque, 45 a conversion into new titles).
std::function<void(ui::Form&)> baixa(const char* titulo, const char* tipo) {
    return [titulo, tipo](ui::Form& f) {
        maos::type(f, "Edit1", titulo);
        maos::type(f, "Edit3", tipo);
        maos::press(f, "b_baixar");
    };
}

ui::Form* recebimento() { return new TF_Recebimento_Titulo(nullptr); }

}  // namespace

QList<ClasseJanela> classesNotas() {
    return {
        // The write-off of open title 5003 by a post-dated cheque, and a cheque added to it.
        {"TF_Recebimento_Titulo_Cheque", [] { return pelas(recebimento(), baixa("5003", "44")); }},
        {"TF_Recebimento_Titulo_Cheque_Detalhe",
         [] {
             return pelas(recebimento(), baixa("5003", "44"), {{"F_Recebimento_Titulo_Cheque", aperta("SpeedButton1")}});
         }},
        // The conversion of open title 5003 into new titles, and a new title added.
        {"TF_Recebimento_Titulo_Conversao", [] { return pelas(recebimento(), baixa("5003", "45")); }},
        {"TF_Recebimento_Titulo_Conversao_Detalhe",
         [] {
             return pelas(recebimento(), baixa("5003", "45"), {{"F_Recebimento_Titulo_Conversao", aperta("b_adiciona")}});
         }},
    };
}

}  // namespace korva::test
