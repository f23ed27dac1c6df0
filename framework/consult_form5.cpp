#include "framework/consult_form5.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/entry_grid5.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menu.h"

TConsultaBase::TConsultaBase(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    keyPreview = true;
    enterKey = ui::EnterKey::NextControl;
    auto* layout = new QVBoxLayout(this);
    ToolBar1 = new ui::Panel(this, "ToolBar1");
    layout->addWidget(ToolBar1);
    barra_ = new QHBoxLayout(ToolBar1);
    B_Sair = CriaBotaoBarra(ToolBar1, barra_, "B_Sair", "&Sair", "Fechar a janela");
    B_Sair->onClick = [this](QObject*) { closeForm(); };
    ToolButton1 = new ui::Panel(ToolBar1, "ToolButton1");
    ToolButton1->setFixedWidth(8);
    barra_->addWidget(ToolButton1);
    PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
    Sair1 = PopupMenu3->addItem("Sair1", "&Sair", ui::textToShortCut("Esc"));
    Sair1->onClick = [this](QObject*) { B_Sair->click(); };
    setPopupMenu(PopupMenu3);
    Corpo = new QVBoxLayout();
    layout->addLayout(Corpo, 1);
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner, const QString& name) : TConsultaBase(owner, name) {
    setCaption("F_Consult_Form5");
    B_Localiza = CriaBotaoBarra(ToolBar1, barra_, "B_Localiza", "&Localizar", "Localiza um registro");
    b_detalhe = CriaBotaoBarra(ToolBar1, barra_, "b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
    b_imprime = CriaBotaoBarra(ToolBar1, barra_, "b_imprime", "&Imprime", "Imprimir os dados da consulta");
    b_grafico = CriaBotaoBarra(ToolBar1, barra_, QString::fromUtf8("b_grafico"), QString::fromUtf8("&Gráfico"),
                               "Exibir o gráfico da consulta");
    b_grafico->setVisible(false);
    barra_->addStretch();
    B_Localiza->onClick = [this](QObject*) { B_LocalizaClick(); };
}

void TF_Consult_Form5::B_LocalizaClick() { setActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(ui::DBGrid& grid, int column) {
    db::DataSource* ds = grid.dataSource();
    if (!ds || !ds->dataSet() || column < 0 || column >= grid.columnCount()) return;
    OrdenaPorLinhas(*ds->dataSet(), CampoDaColuna(grid.queryModel(), column), {}, true);
}

TF_Consult_Form::TF_Consult_Form(QWidget* owner, const QString& name) : TConsultaBase(owner, name) {
    setCaption("F_Consult_Form");
    b_legenda = CriaBotaoBarra(ToolBar1, barra_, "b_legenda", "&Legenda", {});
    b_legenda->setVisible(false);
    b_grafico = CriaBotaoBarra(ToolBar1, barra_, "b_grafico", QString::fromUtf8("&Gráfico"), QString::fromUtf8("Exibe gráfico"));
    b_grafico->setVisible(false);
    b_detalhe = CriaBotaoBarra(ToolBar1, barra_, "b_detalhe", "&Detalhes", "Exibe detalhes");
    b_imprime = CriaBotaoBarra(ToolBar1, barra_, "b_imprime", "&Imprime", "Imprime os dados");
    barra_->addStretch();
}

TF_Pesquisa5::TF_Pesquisa5(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setCaption("F_Pesquisa5");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Sair1 = PopupMenu1->addItem("Sair1", "&Sair", ui::textToShortCut("Esc"));
    Localizar1 = PopupMenu1->addItem("Localizar1", "&Localizar", ui::textToShortCut("F9"));
    setPopupMenu(PopupMenu1);
}
