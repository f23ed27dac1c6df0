// A freight bill's NOTAS_MANIFESTO is kept by the database: the numbers of the plant's own notes the bill
// carries, in the order they were added, rebuilt for the bill whose notes changed and for no other.
#include <gtest/gtest.h>

#include "tests/support/temp_database.h"

namespace {

TEST(NotasManifestoFrete, EachBillListsItsOwnNotesInTheOrderTheyWereAdded) {
    korva::test::TempDatabase t(false);
    db::Connection& c = t.host();
    for (int bill : {1, 2, 3})
        c.execute("INSERT INTO KORVA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NOTAS_MANIFESTO) VALUES (:B, 1, :N)",
                  {{"B", bill}, {"N", bill == 3 ? QVariant("intocada") : QVariant()}});
    auto nota = [&](int id, int bill, int own, const QVariant& number) {
        c.execute("INSERT INTO KORVA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF,"
                  " NOTA_FISCAL_PROPRIA, NUMERO_DOCUMENTO) VALUES (:I, :B, '55', :P, :N)",
                  {{"I", id}, {"B", bill}, {"P", own}, {"N", number}});
    };
    auto lista = [&](int bill) {
        return c.scalar("SELECT NOTAS_MANIFESTO FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :B", {{"B", bill}});
    };
    // Added out of their numbers' order, with a third party's note and an own note without a number between.
    nota(10, 1, 1, "35");
    nota(11, 2, 1, "90");
    nota(12, 1, 0, "5026");
    nota(13, 1, 1, QVariant());
    nota(14, 1, 1, "12");
    EXPECT_EQ(lista(1).toString(), "35,12");
    EXPECT_EQ(lista(2).toString(), "90");
    EXPECT_EQ(lista(3).toString(), "intocada");  // a bill whose notes did not change keeps its column

    // A number typed later, and a note moved to another bill: both bills' lists follow.
    c.execute("UPDATE KORVA_PEC.FRETE_CTRC_NOTA SET NUMERO_DOCUMENTO = '7' WHERE ID_FRETE_CTRC_NOTA = 13");
    EXPECT_EQ(lista(1).toString(), "35,7,12");
    c.execute("UPDATE KORVA_PEC.FRETE_CTRC_NOTA SET ID_FRETE_CTRC = 2 WHERE ID_FRETE_CTRC_NOTA = 10");
    EXPECT_EQ(lista(1).toString(), "7,12");
    EXPECT_EQ(lista(2).toString(), "35,90");

    // Removing the last own note of a bill leaves it with no list.
    c.execute("DELETE FROM KORVA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC_NOTA IN (13, 14)");
    EXPECT_TRUE(lista(1).isNull());
    EXPECT_EQ(lista(2).toString(), "35,90");
    EXPECT_EQ(lista(3).toString(), "intocada");
}

}  // namespace
