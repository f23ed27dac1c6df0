#include "framework/filter.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/entry_grid5.h"
#include "platform/ui/controls.h"

QVBoxLayout* MontaBarraDialogo(ui::Form* form, ui::Panel*& painel, ui::Panel*& barra, ui::SpeedButton*& ok,
                               const QString& nomeOk, ui::SpeedButton*& cancela, const QString& nomeCancela) {
    auto* layout = new QVBoxLayout(form);
    painel = new ui::Panel(form, "Panel_ToolBar");
    layout->addWidget(painel);
    auto* l1 = new QVBoxLayout(painel);
    barra = new ui::Panel(painel, "ToolBar1");
    l1->addWidget(barra);
    auto* lb = new QHBoxLayout(barra);
    ok = CriaBotaoBarra(barra, lb, nomeOk, "&OK", {});
    cancela = CriaBotaoBarra(barra, lb, nomeCancela, "&Cancela", {});
    lb->addStretch();
    auto* corpo = new QVBoxLayout();
    layout->addLayout(corpo, 1);
    form->keyPreview = true;
    return corpo;
}

TFilter::TFilter(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setCaption("Filter");
    Corpo = MontaBarraDialogo(this, Panel_ToolBar, ToolBar1, B_OK, "B_OK", B_Cancela, "B_Cancela");
    enterKey = ui::EnterKey::NextControl;
    B_OK->onClick = [this](QObject*) { B_OKClick(); };
    B_Cancela->onClick = [this](QObject*) { B_CancelaClick(); };
}

// Closing this way leaves the modal result at cancel, whichever button closed.
void TFilter::B_OKClick() { closeForm(); }
void TFilter::B_CancelaClick() { closeForm(); }
