#include "framework/consult_form.h"

#include "framework/consult_form5.h"

TF_Consult_Form::TF_Consult_Form(QWidget* owner, const QString& name) : TF_Single_Form(owner, name) {
    setCaption("F_Consult_Form");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    ToolButton1 = CriaDivisorBarra(ToolBar1, "ToolButton1");
    b_legenda = ToolBar1->adicionaBotao("b_legenda", "&Legenda");
    b_legenda->setVisible(false);
    b_grafico = ToolBar1->adicionaBotao("b_grafico", QString::fromUtf8("&Gráfico"), QString::fromUtf8("Exibe gráfico"));
    b_grafico->setVisible(false);
    b_detalhe = ToolBar1->adicionaBotao("b_detalhe", "&Detalhes", "Exibe detalhes");
    b_imprime = ToolBar1->adicionaBotao("b_imprime", "&Imprime", "Imprime os dados");
}
