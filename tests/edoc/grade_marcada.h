#pragma once
// Ticking rows of a console's document grid as its user does: a click on the check cell of each row whose
// state is not the one wanted.
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include "platform/ui/grids.h"
#include "tests/support/user_hands.h"

namespace korva::test {

// Exactly the shown rows whose `chave` column holds one of `ids` end up ticked.
inline void marcaNaGrade(ui::GridView* grade, const QString& chave, const QList<double>& ids) {
    const int sel = grade->columnOfField("SEL");
    const int coluna = grade->columnOfField(chave);
    ASSERT_GE(sel, 0);
    ASSERT_GE(coluna, 0) << chave.toStdString();
    for (int i = 0; i < grade->displayedRowCount(); ++i) {
        const bool quer = ids.contains(grade->displayedValue(i, coluna).toDouble());
        if (quer != (grade->displayedValue(i, sel).toInt() == 1))
            EXPECT_TRUE(clickCell(grade, i, sel)) << chave.toStdString() << " " << i;
    }
}

}  // namespace korva::test
