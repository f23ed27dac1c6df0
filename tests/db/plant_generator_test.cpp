// The plant grower of the benchmarks: the rows it adds hang together (every carcass in a lot of an order,
// every record on a carcass of its lot, every price line and settlement on rows that exist; the demo's own
// rows stay as they are), the sequences
// start past the keys written, and the same options give the same plant.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "bench/plant/plant_generator.h"
#include "platform/db/connection.h"
#include "tests/support/database_templates.h"

namespace {

QString grown(QTemporaryDir& dir, const QString& name, const plant::GrowOptions& o) {
    const QString path = dir.filePath(name);
    korva::test::copyDatabase(korva::test::demoTemplate(), path);
    plant::grow(path, o);
    return path;
}

qint64 count(db::Connection& c, const QString& sql) { return c.scalar(sql).toLongLong(); }

TEST(PlantGenerator, GrownRowsHangTogetherAndTheSequencesStartPastThem) {
    QTemporaryDir dir;
    const plant::GrowOptions o{100, 4, 7};
    const QString path = grown(dir, "a.db", o);
    const plant::Grown g = plant::count(path);
    EXPECT_EQ(g.orders, 100);
    auto c = db::Connection::open(path);
    QTemporaryDir demoDir;
    const QString demoCopy = demoDir.filePath("demo.db");
    korva::test::copyDatabase(korva::test::demoTemplate(), demoCopy);
    auto demo = db::Connection::open(demoCopy);
    const qint64 lotsWeighed = count(*c, "SELECT COUNT(DISTINCT ID_LOTE_ABATE) FROM KORVA_PEC.CARCACA_PESAGEM");
    EXPECT_GT(g.weighings, 3 * lotsWeighed) << "the copied lots have 4 heads each";
    for (const char* orphans :
         {"SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM C WHERE NOT EXISTS (SELECT 1 FROM KORVA_PEC.LOTE_ABATE L "
          "WHERE L.ID_LOTE_ABATE = C.ID_LOTE_ABATE)",
          "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE L WHERE NOT EXISTS (SELECT 1 FROM KORVA_PEC.ORDEM_COMPRA_GADO O "
          "WHERE O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO)",
          "SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE R WHERE NOT EXISTS (SELECT 1 FROM KORVA_PEC.CARCACA_PESAGEM C "
          "WHERE C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM AND C.ID_LOTE_ABATE = R.ID_LOTE_ABATE)",
          "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE_PRECO P WHERE NOT EXISTS (SELECT 1 FROM KORVA_PEC.LOTE_ABATE L "
          "WHERE L.ID_LOTE_ABATE = P.ID_LOTE_ABATE)",
          "SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL WHERE NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO A WHERE "
          "A.ID_ACERTO = AL.ID_ACERTO) OR NOT EXISTS (SELECT 1 FROM KORVA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = "
          "AL.ID_LOTE_ABATE)",
          "SELECT COUNT(*) FROM KORVA_PEC.ACERTO A WHERE NOT EXISTS (SELECT 1 FROM KORVA_PEC.ORDEM_COMPRA_GADO O "
          "WHERE O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO)",
          "SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.ID_ORDEM_COMPRA_GADO IS NOT NULL AND NOT EXISTS "
          "(SELECT 1 FROM KORVA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO)"})
        EXPECT_EQ(count(*c, orphans), count(*demo, orphans)) << "the grower adds none to the demo's own: " << orphans;
    for (const auto& [sequence, table, key] :
         {std::tuple{"KORVA_PEC.SQ_ORDEM_COMPRA_GADO", "KORVA_PEC.ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO"},
          std::tuple{"KORVA_PEC.SQ_CARCACA_PESAGEM", "KORVA_PEC.CARCACA_PESAGEM", "ID_CARCACA_PESAGEM"},
          std::tuple{"KORVA_MAT.SQ_NOTA_ENTRADA", "KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"}})
        EXPECT_GT(count(*c, QString("SELECT %1.NEXTVAL FROM DUAL").arg(sequence)),
                  count(*c, QString("SELECT MAX(%1) FROM %2").arg(key, table)))
            << sequence;
}

TEST(PlantGenerator, TheSameSeedGivesTheSamePlantAndAnotherSeedOtherWeights) {
    QTemporaryDir dir;
    const QString weights = "SELECT GROUP_CONCAT(ID_CARCACA_PESAGEM || ':' || ID_LOTE_ABATE || ':' || PESO1 || ':' || "
                            "PESO2, ',') FROM (SELECT * FROM KORVA_PEC.CARCACA_PESAGEM ORDER BY ID_CARCACA_PESAGEM)";
    auto text = [&](const QString& path) { return db::Connection::open(path)->scalar(weights).toString(); };
    const QString a = text(grown(dir, "a.db", {60, 3, 1}));
    EXPECT_EQ(text(grown(dir, "b.db", {60, 3, 1})), a);
    EXPECT_NE(text(grown(dir, "c.db", {60, 3, 2})), a);
}

}  // namespace
