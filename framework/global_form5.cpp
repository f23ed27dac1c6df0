/*
 * Builds the tool bar through aplicaPainelToolBar first, because the separator panel needs
 * ToolBar1 to be set.
 */
#include "framework/global_form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setCaption("<Inserir um Título>");
    aplicaPainelToolBar(*this);
    Panel_Separator_1 = new ui::Panel(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->setFixedSize(8, ToolBarBase::kAlturaBotao);
    ToolBar1->adiciona(Panel_Separator_1);
}
