/*
 * Builds a tool window whose popup menu offers an Esc and an F9 item; the constructor gives
 * neither a click handler, so whoever uses the window assigns onClick.
 */
#include "framework/pesquisa5.h"

#include "platform/ui/menu.h"

TF_Pesquisa5::TF_Pesquisa5(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setCaption("F_Pesquisa5");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Sair1 = PopupMenu1->addItem("Sair1", "&Sair", ui::textToShortCut("Esc"));
    Localizar1 = PopupMenu1->addItem("Localizar1", "&Localizar", ui::textToShortCut("F9"));
    setPopupMenu(PopupMenu1);
}
