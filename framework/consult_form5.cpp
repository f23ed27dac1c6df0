#include "framework/consult_form5.h"

#include <QFrame>

#include "framework/entry_grid5.h"
#include "platform/ui/component.h"

QWidget* CriaDivisorBarra(ToolBarBase* bar, const QString& name) {
    auto* divisor = new QFrame(bar);
    ui::initComponent(divisor, name, "TToolButton");
    divisor->setFrameShape(QFrame::VLine);
    divisor->setFixedSize(8, ToolBarBase::kAlturaBotao);
    bar->adiciona(divisor);
    return divisor;
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner, const QString& name) : TF_Single_Form5(owner, name) {
    setCaption("F_Consult_Form5");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setHint("Fechar a janela");
    ToolButton1 = CriaDivisorBarra(ToolBar1, "ToolButton1");
    B_Localiza = ToolBar1->adicionaBotao("B_Localiza", "&Localizar", "Localiza um registro");
    b_detalhe = ToolBar1->adicionaBotao("b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
    b_imprime = ToolBar1->adicionaBotao("b_imprime", "&Imprime", "Imprimir os dados da consulta");
    b_grafico = ToolBar1->adicionaBotao("b_grafico", QString::fromUtf8("&Gráfico"),
                                        QString::fromUtf8("Exibir o gráfico da consulta"));
    b_grafico->setVisible(false);
    B_Localiza->onClick = [this](QObject*) { B_LocalizaClick(); };
}

void TF_Consult_Form5::B_LocalizaClick() { setActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(ui::DBGrid& grid, int column) { OrdenaPelaColuna(grid, column, true); }
