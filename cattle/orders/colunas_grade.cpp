#include "cattle/orders/colunas_grade.h"

#include "platform/db/query.h"
#include "platform/ui/grids.h"

void mostraColunas(ui::DBGrid& grade, db::Query& q, const QList<ColunaGrade>& colunas) {
    for (int i = 0; i < q.fieldCount(); ++i) {
        db::Field& f = q.field(i);
        const ColunaGrade* c = nullptr;
        for (const ColunaGrade& k : colunas)
            if (f.fieldName() == QString::fromUtf8(k.campo)) c = &k;
        if (c) f.setDisplayLabel(QString::fromUtf8(c->titulo));
        f.setVisible(c != nullptr);
    }
    for (const ColunaGrade& c : colunas)
        if (const int i = grade.columnOfField(QString::fromUtf8(c.campo)); i >= 0 && c.largura > 0)
            grade.setColumnWidth(i, c.largura);
}
