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

// Grows fresh copies of the demo database in temporary directories and checks them with SQL
// against an ungrown copy of the same demo. Each test names its own copy through grown(), which
// duplicates the template before growing it, so the shared template is never written to. The copy
// is then opened and queried through count() or read out as one long text. The link checks compare
// totals between the grown and ungrown copies, while the repeatability checks compare texts from
// separate growths.
QString grown(QTemporaryDir& dir, const QString& name, const plant::GrowOptions& o) {
    const QString path = dir.filePath(name);
    korva::test::copyDatabase(korva::test::demoTemplate(), path);
    plant::grow(path, o);
    return path;
}

// A NULL result reads as 0, so MAX over an empty table compares as key 0 in the sequence checks.
qint64 count(db::Connection& c, const QString& sql) { return c.scalar(sql).toLongLong(); }

TEST(PlantGenerator, GrownRowsHangTogetherAndTheSequencesStartPastThem) {
    QTemporaryDir dir;
    // 100 orders, 4 heads for each copied lot, and the seed 7.
    const plant::GrowOptions o{100, 4, 7};
    const QString path = grown(dir, "a.db", o);
    const plant::Grown g = plant::count(path);
    EXPECT_EQ(g.orders, 100);
    auto c = db::Connection::open(path);
    // Declared before the connection that uses it: locals go in reverse order, so the connection
    // is closed by the time the directory deletes its files.
    QTemporaryDir demoDir;
    const QString demoCopy = demoDir.filePath("demo.db");
    korva::test::copyDatabase(korva::test::demoTemplate(), demoCopy);
    auto demo = db::Connection::open(demoCopy);
    const qint64 lotsWeighed = count(*c, "SELECT COUNT(DISTINCT ID_LOTE_ABATE) FROM KORVA_PEC.CARCACA_PESAGEM");
    // The bound is 3 and not 4 because lotsWeighed also counts the demo's own lots, which need not
    // have 4 heads. With 100 lots of 4 heads, 400 weighings pass the bound of 300.
    EXPECT_GT(g.weighings, 3 * lotsWeighed) << "the copied lots have 4 heads each";
    // Each query counts rows whose parent is missing. The slaughter record's query also matches
    // the lot, so a record whose carcass exists but lies in another lot counts as an orphan.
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
    // A sequence left at or below the highest key would hand out a number already taken at the
    // next insert. NEXTVAL uses up a value, which matters to nobody here since the copy is thrown
    // away.
    for (const auto& [sequence, table, key] :
         {std::tuple{"KORVA_PEC.SQ_ORDEM_COMPRA_GADO", "KORVA_PEC.ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO"},
          std::tuple{"KORVA_PEC.SQ_CARCACA_PESAGEM", "KORVA_PEC.CARCACA_PESAGEM", "ID_CARCACA_PESAGEM"},
          std::tuple{"KORVA_MAT.SQ_NOTA_ENTRADA", "KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"},
          // Instalments are numbered by a sequence of another name.
          std::tuple{"KORVA_PEC.SQ_FORMA_PAGAMENTO_COMPRA", "KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA",
                     "ID_FORMA_PAGAMEN_ORDEM_COMPRA"}})
        EXPECT_GT(count(*c, QString("SELECT %1.NEXTVAL FROM DUAL").arg(sequence)),
                  count(*c, QString("SELECT MAX(%1) FROM %2").arg(key, table)))
            << sequence;
}

// The notes and finance side: every copied row points at rows that exist (its note, e-document, title,
// freight bill), the note numbers stay unique, the dates move back within five years, and the sequences start
// past the keys written.
TEST(PlantGenerator, TheNotesSideHangsTogetherWithinFiveYears) {
    QTemporaryDir dir;
    // No orders are asked for: this growth is driven by notesShare, which has to be set before
    // grown() runs.
    plant::GrowOptions o{0, 4, 3};
    o.notesShare = 0.002;
    const QString path = grown(dir, "n.db", o);
    const plant::Grown g = plant::count(path);
    // Floors, not exact counts. Without them the link checks below would also pass on a plant to
    // which nothing had been added.
    EXPECT_GE(g.incomingNotes, 400);
    EXPECT_GE(g.outgoingNotes, 600);
    EXPECT_GE(g.receivables, 1000);
    EXPECT_GE(g.freightBills, 120);
    auto c = db::Connection::open(path);
    QTemporaryDir demoDir;
    const QString demoCopy = demoDir.filePath("demo.db");
    korva::test::copyDatabase(korva::test::demoTemplate(), demoCopy);
    auto demo = db::Connection::open(demoCopy);
    // The last query counts surplus uses of an e-document over outgoing and incoming notes
    // together: ids 5, 5 and 6 give 3 - 2 = 1. NULL ids are filtered out first, because COUNT(*)
    // would count them and COUNT(DISTINCT) would not.
    for (const char* orphans :
         {"SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA I WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA N "
          "WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA)",
          "SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.ID_NOTA_FISCAL IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
          "KORVA_NFE.NOTA_FISCAL F WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)",
          "SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL AND NOT EXISTS "
          "(SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA)",
          "SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE NOT EXISTS (SELECT 1 FROM "
          "KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER)",
          "SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC_NOTA X WHERE NOT EXISTS (SELECT 1 FROM KORVA_PEC.FRETE_CTRC F "
          "WHERE F.ID_FRETE_CTRC = X.ID_FRETE_CTRC)",
          // Two notes on one e-document.
          "SELECT COUNT(*) - COUNT(DISTINCT ID_NOTA_FISCAL) FROM (SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA "
          "WHERE ID_NOTA_FISCAL IS NOT NULL UNION ALL SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_ENTRADA WHERE "
          "ID_NOTA_FISCAL IS NOT NULL)"})
        EXPECT_EQ(count(*c, orphans), count(*demo, orphans)) << orphans;
    const QString span = "SELECT MAX(DATA_EMISSAO) - MIN(DATA_EMISSAO) FROM KORVA_MAT.NOTA_SAIDA";
    EXPECT_GT(count(*c, span), 1000) << "the copies spread over years";
    // Dates subtract to days, and 1827 is five years with two leap days (5 * 365 + 2). The demo's
    // own span is added because a copy moves back from its source's date: with a demo span of 30
    // days the grown span must stay under 1857.
    EXPECT_LT(count(*c, span), count(*demo, span) + 1827) << "and no further back than five";
    for (const auto& [sequence, table, key] :
         {std::tuple{"KORVA_MAT.SQ_NOTA_SAIDA", "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA"},
          std::tuple{"KORVA_FIN.SQ_TITULO_RECEBER", "KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"}})
        EXPECT_GT(count(*c, QString("SELECT %1.NEXTVAL FROM DUAL").arg(sequence)),
                  count(*c, QString("SELECT MAX(%1) FROM %2").arg(key, table)))
            << sequence;
    // The inner ORDER BY fixes the order in which rows are joined, so equal notes give equal
    // texts. A note with a NULL in one of the three columns makes its piece NULL, and GROUP_CONCAT
    // skips it.
    const QString notes = "SELECT GROUP_CONCAT(SEQUENCIAL_NOTA_SAIDA || ':' || NOTA_SAIDA || ':' || DATA_EMISSAO, ',') "
                          "FROM (SELECT * FROM KORVA_MAT.NOTA_SAIDA ORDER BY SEQUENCIAL_NOTA_SAIDA)";
    // Grown under another file name because n.db is still open through c. The NEXTVAL calls above
    // moved only sequences, so the notes read from c are still as grown.
    EXPECT_EQ(db::Connection::open(grown(dir, "m.db", o))->scalar(notes).toString(), c->scalar(notes).toString())
        << "the same options give the same notes";
}

TEST(PlantGenerator, TheSameSeedGivesTheSamePlantAndAnotherSeedOtherWeights) {
    QTemporaryDir dir;
    // Key and lot stand beside the two weights, so a carcass placed in a different lot shows up as
    // well as a changed weight.
    const QString weights = "SELECT GROUP_CONCAT(ID_CARCACA_PESAGEM || ':' || ID_LOTE_ABATE || ':' || PESO1 || ':' || "
                            "PESO2, ',') FROM (SELECT * FROM KORVA_PEC.CARCACA_PESAGEM ORDER BY ID_CARCACA_PESAGEM)";
    auto text = [&](const QString& path) { return db::Connection::open(path)->scalar(weights).toString(); };
    // The options differ only in the last value, the seed: 1 twice for the equal pair, then 2.
    // Each growth starts from a new copy of the demo, so nothing carries over from one to the
    // next.
    const QString a = text(grown(dir, "a.db", {60, 3, 1}));
    EXPECT_EQ(text(grown(dir, "b.db", {60, 3, 1})), a);
    EXPECT_NE(text(grown(dir, "c.db", {60, 3, 2})), a);
}

}  // namespace
