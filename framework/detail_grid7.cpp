#include "framework/detail_grid7.h"

#include "platform/ui/controls.h"
#include "platform/ui/menu.h"

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* owner, const QString& name) : TCF_Global_Form7(owner, name) {
    setCaption("CF_DetailGrid7");
    B_Novo = ToolBar1->adicionaBotao("B_Novo", "&Novo", "Gravar e inserir um registro");
    B_Grava = ToolBar1->adicionaBotao("B_Grava", "&Grava", "Gravar e fechar a tela");
    auto* separador = new ui::SpeedButton(ToolBar1, "ToolButton1");
    separador->setEnabled(false);
    ToolBar1->adiciona(separador);
    B_Sair = ToolBar1->adicionaBotao("B_Sair", "&Sair", "Fechar a janela");
    B_Novo->onClick = [this](QObject*) { B_NovoClick(); };
    B_Grava->onClick = [this](QObject*) { B_GravaClick(); };
    B_Sair->onClick = [this](QObject*) { B_SairClick(); };
    Detail_PopupMenu = new ui::PopupMenu(this, "Detail_PopupMenu");
    Novo2 = Detail_PopupMenu->addItem("Novo2", "&Novo", ui::textToShortCut("Insert"));
    Grava2 = Detail_PopupMenu->addItem("Grava2", "&Grava", ui::textToShortCut("Ctrl+S"));
    Detail_PopupMenu->addSeparatorItem();
    Sair2 = Detail_PopupMenu->addItem("Sair2", "&Sair", ui::textToShortCut("Ctrl+F4"));
    Novo2->onClick = [this](QObject*) { B_Novo2Click(); };
    Grava2->onClick = [this](QObject*) { B_Grava2Click(); };
    // The menu's "&Sair" closes the window as the tool bar's does: an item a user can choose never does nothing.
    Sair2->onClick = [this](QObject*) { B_Sair->click(); };
    setPopupMenu(Detail_PopupMenu);
    Child_PopupMenu = new ui::PopupMenu(this, "Child_PopupMenu");
    Adiciona1 = Child_PopupMenu->addItem("Adiciona1", "&Adiciona", ui::textToShortCut("Ctrl+Ins"));
    Modifica1 = Child_PopupMenu->addItem("Modifica1", "&Modifica", ui::textToShortCut("Ctrl+Enter"));
    Exclui1 = Child_PopupMenu->addItem("Exclui1", "&Exclui", ui::textToShortCut("Ctrl+Del"));
}

void TCF_DetailGrid7::B_NovoClick() {
    if (onShow) onShow(*this);
}

void TCF_DetailGrid7::B_SairClick() { closeForm(); }
void TCF_DetailGrid7::B_Novo2Click() { B_Novo->click(); }
void TCF_DetailGrid7::B_Grava2Click() { B_Grava->click(); }
