#pragma once
// A query of a window: on the module's database, named as the window's code names it, and listed with the
// window's other data sets. registerDataSet does not take ownership: the window deletes the query itself.
#include <QString>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

inline db::Query* consultaDaJanela(ui::Form* janela, const char* nome, const QString& sql) {
    auto* q = new db::Query(db::defaultDatabase());
    q->objectName = nome;
    q->setSql(sql);
    janela->registerDataSet(q);
    return q;
}
