#include "notes/incoming/notas_entrada_item_base.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/db/data_source.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"

TF_NotasEntradaItemBase::TF_NotasEntradaItemBase(QWidget* owner, const QString& name, db::DataSource* ds)
    : TF_DetailGrid2(owner, name), ds_(ds) {
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
}

// The IBS/CBS panel of the items comes with the tax-reform work on the editors; until then nothing is
// recomputed here and the stored values stay.
void TF_NotasEntradaItemBase::prc_liberadoIBSCBS(QObject*, bool, bool) {}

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
