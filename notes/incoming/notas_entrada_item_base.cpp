#include "notes/incoming/notas_entrada_item_base.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/item_ibscbs.h"
#include "platform/db/query.h"
#include "platform/db/data_source.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"

QVBoxLayout* colunaDe(QWidget* w) {
    auto* l = qobject_cast<QVBoxLayout*>(w->layout());
    return l ? l : new QVBoxLayout(w);
}

bool valoresDiferem(const QVariant& antes, const QVariant& agora) {
    bool a = false, b = false;
    const double x = antes.isNull() ? 0 : antes.toDouble(&a), y = agora.isNull() ? 0 : agora.toDouble(&b);
    if ((antes.isNull() || a) && (agora.isNull() || b)) return x != y;
    return antes.toString() != agora.toString();
}

void teclaF3(ui::DBEdit* edit, ui::SpeedButton* botao) {
    edit->onKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == ui::VK_F3 && botao->onClick) botao->onClick(botao);
    };
}

TF_NotasEntradaItemBase::TF_NotasEntradaItemBase(QWidget* owner, const QString& name, db::DataSource* ds)
    : TF_DetailGrid2(owner, name), ds_(ds) {
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
}

void TF_NotasEntradaItemBase::prc_liberadoIBSCBS(QObject* Sender, bool pSetFocus, bool pRealizaValidacoes) {
    if (IBSCBS) IBSCBS->prc_liberadoIBSCBS(Sender, pSetFocus, pRealizaValidacoes);
}

TProcRecalcIBSCBS TF_NotasEntradaItemBase::recalculo() {
    return [this](QObject* sender, bool foco, bool validacoes) { prc_liberadoIBSCBS(sender, foco, validacoes); };
}

ui::DBEdit* TF_NotasEntradaItemBase::campo(const char* nome, const QString& rotulo, const QString& coluna) {
    auto* e = ui::labelled(ui::addRow(Corpo), rotulo, new ui::DBEdit(this, nome), 1);
    e->bind(ds_, coluna);
    return e;
}

ui::DBText* TF_NotasEntradaItemBase::texto(const char* nome, const QString& coluna) {
    auto* t = new ui::DBText(this, nome);
    Corpo->addWidget(t);
    t->bind(ds_, coluna);
    return t;
}

ui::DBEdit* TF_NotasEntradaItemBase::campoEm(QBoxLayout* l, QWidget* pai, const char* nome, const QString& rotulo,
                                            const QString& coluna) {
    auto* e = ui::labelled(l, rotulo, new ui::DBEdit(pai, nome), 1);
    e->bind(ds_, coluna);
    return e;
}

ui::DBText* TF_NotasEntradaItemBase::textoEm(QBoxLayout* l, QWidget* pai, const char* nome, const QString& coluna) {
    auto* t = new ui::DBText(pai, nome);
    t->bind(ds_, coluna);
    l->addWidget(t, 2);
    return t;
}

ui::SpeedButton* TF_NotasEntradaItemBase::botaoEm(QBoxLayout* l, QWidget* pai, const char* nome) {
    auto* b = new ui::SpeedButton(pai, nome, "...");
    l->addWidget(b);
    return b;
}

void TF_NotasEntradaItemBase::pesquisa(ui::SpeedButton* botao, ui::DBEdit* edit, std::function<QString()> sql,
                                       int resultado, int padrao, const QString& coluna) {
    botao->onClick = [this, edit, sql, resultado, padrao, coluna](QObject*) {
        if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
        const QVariant v = pesquisaEntrada(sql(), resultado, padrao, 1);
        if (v.isNull()) return;
        if (!emEdicao()) registro().edit();
        registro().fieldByName(coluna).setValue(v);
        if (edit->onExit) edit->onExit(edit);
    };
    teclaF3(edit, botao);
}

void TF_NotasEntradaItemBase::abreCampo(ui::DBEdit* edit, bool aberto, const char* corFechado) {
    edit->setEnabled(aberto);
    edit->setColor(ui::stringToColor(aberto ? "clWindow" : corFechado));
}

db::Query& TF_NotasEntradaItemBase::registro() const { return *ds_->dataSet(); }

bool TF_NotasEntradaItemBase::emEdicao() const {
    const db::DataSetState e = registro().state();
    return e == db::DataSetState::Edit || e == db::DataSetState::Insert;
}

bool TF_NotasEntradaItemBase::alteradoDoLido(const QString& coluna) const {
    const db::Field& f = registro().fieldByName(coluna);
    return valoresDiferem(f.oldValue(), f.value());
}
