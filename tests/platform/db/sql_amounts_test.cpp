// Weights, prices and dates written and read through datasets over the sales-order tables, with the
// arithmetic done in SQL: a 455 kg carcass priced by the arroba (15 kg), its lots summed and checked
// against the header's total, the amounts printed with TO_CHAR and the issue date joined into text.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/query.h"
#include "tests/support/temp_database.h"

namespace {

class SqlAmounts : public ::testing::Test {
  protected:
    void SetUp() override { db_ = std::make_unique<korva::test::TempDatabase>(); }

    std::unique_ptr<db::Query> query(const QString& sql) {
        auto q = std::make_unique<db::Query>(&db_->database());
        q->setSql(sql);
        return q;
    }

    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values) {
        auto q = query(sql);
        for (const auto& [name, value] : values) q->paramByName(name).setValue(value);
        q->execSQL();
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(SqlAmounts, CarcassPricedByTheArrobaSumsOverItsLotsToTheHeaderTotal) {
    exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, DATA_EMISSAO) VALUES (:P, :N, :D)",
         {{"P", 7001}, {"N", 7001}, {"D", QDate(2024, 3, 5)}});
    exec(
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE_PESO, "
        "VALOR_UNITARIO) VALUES (:I, :P, :PESO, :PRECO)",
        {{"I", 70011}, {"P", 7001}, {"PESO", 455}, {"PRECO", 310.5}});
    int lot = 0;
    for (double weight : {151.7, 151.65, 151.65})
        exec(
            "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) "
            "VALUES (:L, :I, :PESO)",
            {{"L", 700110 + ++lot}, {"I", 70011}, {"PESO", weight}});

    // The header's total as the window computes it: 455 kg = 30.33... arrobas at R$ 310,50.
    const double headerTotal = 9418.5;
    auto q = query(
        "SELECT ROUND(I.QUANTIDADE_PESO / 15, 2) ARROBAS, "
        "       ROUND(I.QUANTIDADE_PESO / 15 * I.VALOR_UNITARIO, 2) TOTAL_ITEM, "
        "       SUM(L.PESO) PESO_LOTES, "
        "       TO_CHAR(ROUND(SUM(L.PESO / 15 * I.VALOR_UNITARIO), 2), 'FM999G999G990D00') TOTAL_LOTES, "
        "       CASE WHEN SUM(L.PESO) = I.QUANTIDADE_PESO "
        "             AND ROUND(SUM(L.PESO / 15 * I.VALOR_UNITARIO), 2) = :TOTAL THEN 'S' ELSE 'N' END "
        "CONFERE, "
        "       'Emissão: ' || P.DATA_EMISSAO EMISSAO "
        "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.ITEM_PEDIDO_LOTE L "
        " WHERE P.SEQUENCIAL_PEDIDO = :P AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
        " GROUP BY I.QUANTIDADE_PESO, I.VALOR_UNITARIO, P.DATA_EMISSAO");
    q->paramByName("P").setValue(7001);
    q->paramByName("TOTAL").setValue(headerTotal);
    q->open();
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName("ARROBAS").asFloat(), 30.33) << "455 / 15 is not 30";
    EXPECT_EQ(q->fieldByName("TOTAL_ITEM").asFloat(), headerTotal);
    EXPECT_EQ(q->fieldByName("PESO_LOTES").asFloat(), 455.0) << "151.7 + 151.65 + 151.65 is exactly 455";
    EXPECT_EQ(q->fieldByName("TOTAL_LOTES").asString(), "9.418,50");
    EXPECT_EQ(q->fieldByName("CONFERE").asString(), "S");
    EXPECT_EQ(q->fieldByName("EMISSAO").asString(), "Emissão: 05/03/2024");

    // The issue date joined into a text column, and the header still found by its date as text.
    exec(
        "UPDATE KORVA_VEN.PEDIDO SET ORDER_NUMBER_LINK = NUMERO_PEDIDO || ' de ' || DATA_EMISSAO, "
        "ID_LINK = :D WHERE SEQUENCIAL_PEDIDO = :P",
        {{"D", QDate(2024, 3, 6)}, {"P", 7001}});
    auto h = query(
        "SELECT ORDER_NUMBER_LINK, ID_LINK, DATA_EMISSAO FROM KORVA_VEN.PEDIDO "
        "WHERE DATA_EMISSAO = '05/03/2024'");
    h->open();
    ASSERT_EQ(h->recordCount(), 1);
    EXPECT_EQ(h->fieldByName("ORDER_NUMBER_LINK").asString(), "7001 de 05/03/2024");
    EXPECT_EQ(h->fieldByName("ID_LINK").asString(), "06/03/2024");
    EXPECT_EQ(h->fieldByName("DATA_EMISSAO").asDateTime().date(), QDate(2024, 3, 5))
        << "the date column still comes back as a date";
}

}  // namespace
