// The header, item and referenced-note queries of the seven kinds over the demo notes.
#include "edoc/records/nfe_consultas.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "tests/edoc/records/records_fixture.h"

using korva::test::RecordsTest;

namespace {

struct Caso {
    const char* tipo;
    int nota;
    int itens;
};

}  // namespace

TEST_F(RecordsTest, EachKindsQueriesReturnItsDemoNote) {
    const Caso casos[] = {{"F", 1001, 2}, {"A", 1002, 1}, {"DE", 1003, 1}, {"DS", 2001, 1},
                          {"FE", 2002, 3}, {"ES", 2004, 1}, {"EC", 2003, 1}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        LimpaClausulaIn(1);
        InsereClausulaIn(1, double(caso.nota));
        db::Query cab;
        cab.setSql(nfe::sqlCabecalho(caso.tipo));
        ASSERT_NO_THROW(cab.open());
        ASSERT_EQ(cab.recordCount(), 1);
        EXPECT_EQ(cab.fieldByName("SEQUENCIAL_NOTA").asInteger(), caso.nota);
        EXPECT_EQ(cab.fieldByName("id").asString().size(), 47);
        EXPECT_EQ(cab.fieldByName("cDV").asString(), cab.fieldByName("id").asString().right(1));
        EXPECT_EQ(cab.fieldByName("cMun").asString(), "5002704");
        db::Query itens;
        itens.setSql(nfe::sqlItens(caso.tipo));
        itens.paramByName("SEQUENCIAL_NOTA").setValue(caso.nota);
        ASSERT_NO_THROW(itens.open());
        EXPECT_EQ(itens.recordCount(), caso.itens);
        const QString ref = nfe::sqlReferenciadas(caso.tipo);
        if (!ref.isEmpty()) {
            db::Query r;
            r.setSql(ref);
            r.paramByName("SEQUENCIAL_NOTA").setValue(caso.nota);
            EXPECT_NO_THROW(r.open());
        }
    }
}
