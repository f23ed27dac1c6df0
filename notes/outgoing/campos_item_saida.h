#pragma once
// The field builders the outgoing item editors share: a labelled edit, a description and a lookup button in a
// row, each bound to the editor's item data source.
#include <QBoxLayout>
#include <QString>

#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

namespace db {
class DataSource;
}

inline ui::DBEdit* campoItem(QBoxLayout* l, QWidget* pai, db::DataSource* ds, const char* nome,
                             const QString& rotulo, const QString& coluna) {
    auto* e = ui::labelled(l, rotulo, new ui::DBEdit(pai, nome), 1);
    e->bind(ds, coluna);
    return e;
}

inline ui::DBText* textoItem(QBoxLayout* l, QWidget* pai, db::DataSource* ds, const char* nome,
                             const QString& coluna) {
    auto* t = new ui::DBText(pai, nome);
    t->bind(ds, coluna);
    l->addWidget(t, 2);
    return t;
}

inline ui::SpeedButton* botaoItem(QBoxLayout* l, QWidget* pai, const char* nome) {
    auto* b = new ui::SpeedButton(pai, nome, "...");
    l->addWidget(b);
    return b;
}
