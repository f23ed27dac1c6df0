#include "notes/incoming/entrada_dialogos.h"

#include <QWidget>
#include <memory>

#include "framework/pesquisa_global5.h"
#include "platform/ui/guard.h"

void recusaEntrada(const QString& texto, ui::MessageKind tipo, QWidget* foco) {
    ui::showMessage(texto, tipo, tipo == ui::MessageKind::Warning ? QString::fromUtf8("Atenção") : QString());
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
    ui::silentAbort();
}

QVariant pesquisaEntrada(const QString& sql, int resultado, int padrao, int operador) {
    // The module-wide dialog once the library has loaded; a dialog of its own otherwise.
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* p = F_PesquisaGlobal5;
    if (!p) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        p = propria.get();
    }
    return p->Open(sql, resultado, padrao, operador, pgWordSearch);
}
