// The slaughter schedule of a day: sequences, moves, deletion and the optional export schema.
#include <gtest/gtest.h>

#include "cattle/orders/escala_abate.h"
#include "platform/db/dates.h"
#include "tests/support/temp_database.h"

namespace {

using namespace lotes;

// Runs the schedule functions against a temporary database seeded with three lots of one day, then
// compares the order the database holds afterwards. SetUp gives lots 41, 42 and 43 the sequences
// 1, 2 and 3, and the tests call moves, deletion and the export check through conn(). The steps
// within a test build on each other, so changing one call shifts the expected order of those after
// it.
class Escala : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        // Three lots of order 7 on one day, sequences 1 to 3.
        for (int i = 1; i <= 3; ++i)
            conn().execute("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA) "
                           "VALUES (:L, 7, :S, :S, :D)",
                           {{"L", 40 + i}, {"S", i}, {"D", db::toJulian(dia)}});
    }
    db::Connection& conn() { return db_->host(); }
    // Lists lot ids by sequence, joined with commas, so it proves the relative order but not the
    // sequence numbers themselves.
    QString ordem() {
        const db::ResultSet rs = conn().select("SELECT ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE WHERE DATA = :D ORDER BY SEQUENCIA",
                                               {{"D", db::toJulian(dia)}});
        QStringList l;
        for (const auto& r : rs.rows) l << r[0].toString();
        return l.join(",");
    }
    const QDate dia = db::serverToday().addDays(20);
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(Escala, SequencesAndMoves) {
    // The result is the last sequence in use, 3 here and not the free 4; a day without lots gives
    // 0.
    EXPECT_EQ(proximaSequenciaAbate(conn(), dia, 1, 1), 3);
    EXPECT_EQ(proximaSequenciaAbate(conn(), dia, 1, 0), 3);
    EXPECT_EQ(proximaSequenciaAbate(conn(), dia.addDays(1), 1, 1), 0);
    EXPECT_EQ(ordem(), "41,42,43");
    retardaAbate(conn(), 41, dia, 1, 1);
    EXPECT_EQ(ordem(), "42,41,43");
    adiantaAbate(conn(), 43, dia, 1, 0);
    EXPECT_EQ(ordem(), "42,43,41");
    retardaAbate(conn(), 41, dia, 1, 1);  // already last
    adiantaAbate(conn(), 42, dia, 1, 1);  // already first
    EXPECT_EQ(ordem(), "42,43,41");
}

TEST_F(Escala, DeletionAndTheExportedSchedule) {
    conn().execute("INSERT INTO KORVA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, NUMERO_CURRAL) VALUES (1, 41, '7')");
    EXPECT_EQ(excluiLoteEscala(conn(), 41), "O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais");
    EXPECT_EQ(excluiLoteEscala(conn(), 42), "");
    EXPECT_EQ(ordem(), "41,43");

    EXPECT_FALSE(escalaExportada(conn(), dia, 1));  // no export schema
    conn().execute("INSERT INTO ALL_USERS (USERNAME, USER_ID) VALUES ('ROZU', 990)");
    EXPECT_FALSE(escalaExportada(conn(), dia, 1));  // listed but its table missing: the failure is ignored
    // The dot lies inside the quotes, so schema and table form one single table name here.
    conn().execute("CREATE TABLE \"ROZU.HISTORICO_EXPORTACAO_ESCALA\" (DATA_ABATE DATE, CODIGO_EMPRESA NUMBER(5))");
    conn().execute("INSERT INTO \"ROZU.HISTORICO_EXPORTACAO_ESCALA\" (DATA_ABATE, CODIGO_EMPRESA) VALUES (:D, 1)", {{"D", db::toJulian(dia)}});
    EXPECT_TRUE(escalaExportada(conn(), dia, 1));
    EXPECT_FALSE(escalaExportada(conn(), dia.addDays(1), 1));
}

}  // namespace
