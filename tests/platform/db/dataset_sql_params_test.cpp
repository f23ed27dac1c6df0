// SQL held as lines and the parameters read from it.
#include <gtest/gtest.h>

#include "tests/platform/db/dataset_fixture.h"

namespace {

using korva::test::DatasetTest;

TEST_F(DatasetTest, SqlLinesEditingClosesAndRereadsParameters) {
    auto q = query(
        "SELECT * FROM KORVA.PROD\n/* Clausula WHERE */\nWHERE ID > :MIN\n/* Clausula ORDER BY */\nORDER BY "
        "ID");
    // The name is given in lower case for :MIN, so lookup ignores case. With 3 bound, rows 4 and 5
    // pass ID > 3.
    q->paramByName("min").setAsInteger(3);
    q->open();
    EXPECT_EQ(q->recordCount(), 2);

    const int marker = q->sql().indexOf("/* Clausula WHERE */");
    ASSERT_EQ(marker, 1);
    // Index 1 + 2 = 3 lands just after the WHERE line at 2 and ahead of the ORDER BY comment,
    // which keeps the statement valid.
    q->sql().insert(marker + 2, "  AND SITUACAO = :SIT");
    EXPECT_FALSE(q->active()) << "changing the text closes the query";
    EXPECT_EQ(q->params().names(), (QStringList{"MIN", "SIT"}));
    EXPECT_EQ(q->paramByName("MIN").asInteger(), 3) << "a parameter that stays keeps its value";
    q->paramByName("SIT").setAsString("A");
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 4);

    // The insert moved this line from 4 to 5, so it is looked up afresh.
    const int order = q->sql().indexContaining("ORDER BY ID");
    q->sql().replace(order, "ORDER BY ID DESC");
    // With the condition gone SIT goes too, while MIN still holds 3: rows 5 and 4 come back, 5
    // first because of DESC.
    q->sql().removeAt(q->sql().indexOf("  AND SITUACAO = :SIT"));
    EXPECT_EQ(q->params().count(), 1);
    q->open();
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 5);
    EXPECT_EQ(q->sql().count(), 5);
}

TEST_F(DatasetTest, ParameterParserSkipsCommentsAndLiteralsAndKeepsOneValuePerName) {
    struct Case {
        const char* sql;
        QStringList names;
    };
    // A colon inside single quotes, double quotes or either comment style starts no parameter, and
    // neither does a doubled one. Names may be digits or end in #, and :A with :a count as one,
    // listed where it first appears.
    const Case cases[] = {
        {"SELECT ':X' A, \":Y\" FROM DUAL WHERE 1 = :Z -- :C\n/* :D */", {"Z"}},
        {"SELECT * FROM T WHERE A = :A AND (B = :a OR C = :B)", {"A", "B"}},
        {"SELECT TO_CHAR(SYSDATE, 'HH24::MI') FROM DUAL WHERE X = :SEQUENCIAL_NOTA_ENTRADA#",
         {"SEQUENCIAL_NOTA_ENTRADA#"}},
        {"SELECT 1 FROM DUAL WHERE :1 = :2", {"1", "2"}},
        {"SELECT A FROM T WHERE B = ::NAO AND C = :SIM", {"SIM"}},
    };
    for (const Case& c : cases) {
        db::Query q(&db_->database());
        q.setSql(c.sql);
        EXPECT_EQ(q.params().names(), c.names) << c.sql;
    }
}

TEST_F(DatasetTest, NameUsedTwiceTakesOneValue) {
    // With K = 2 the first condition matches ID 2 and the second ID 3 (3 - 1 = 2), so two rows
    // come back only if the one value reaches both places.
    auto q = query("SELECT NOME, 'a::b' LIT FROM KORVA.PROD WHERE ID = :K OR (ID - 1) = :K ORDER BY ID");
    ASSERT_EQ(q->params().count(), 1);
    q->paramByName("K").setAsInteger(2);
    q->open();
    ASSERT_EQ(q->recordCount(), 2);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Alcatra");
    EXPECT_EQ(q->fieldByName("LIT").asString(), "a::b") << "literals are left as written";

    auto h = query("SELECT COUNT(*) N FROM KORVA.PROD WHERE QTD = :QTD#");
    h->paramByName("qtd#").setValue(10);
    h->open();
    EXPECT_EQ(h->fieldByName("N").asInteger(), 1);
}

TEST_F(DatasetTest, ParametersByPositionTypedAndCopiedByPosition) {
    auto donor = query("SELECT * FROM KORVA.PROD WHERE SITUACAO = :S AND DATA >= :D AND VALOR > :V");
    donor->params()[0].setAsString("A");
    donor->params()[1].setAsDate(QDate(2026, 3, 2));
    donor->params()[2].setAsFloat(10.5);
    EXPECT_EQ(donor->params().types(),
              (QList<db::FieldType>{db::FieldType::String, db::FieldType::Date, db::FieldType::Float}));

    // Another query with other names takes the text's values by position.
    auto copy =
        query("SELECT ID FROM KORVA.PROD WHERE SITUACAO = :P1 AND DATA >= :P2 AND VALOR > :P3 ORDER BY ID");
    // S, D and V go to P1, P2 and P3 with their types. Of the rows in situation A, row 4 drops out
    // at VALOR 9.75 and row 1 by its date, leaving row 2.
    copy->params().assignValuesByPosition(donor->params());
    EXPECT_EQ(copy->params().types(), donor->params().types());
    copy->open();
    ASSERT_EQ(copy->recordCount(), 1);
    EXPECT_EQ(copy->fieldByName("ID").asInteger(), 2);

    // Typed nulls and a missing name.
    copy->close();
    // An SQL comparison with null matches no row, so the result is empty even though row 5 has a
    // null SITUACAO.
    copy->params()[0].setNull(db::FieldType::String);
    EXPECT_TRUE(copy->params()[0].isNull());
    EXPECT_EQ(copy->params()[0].dataType(), db::FieldType::String);
    copy->open();
    EXPECT_TRUE(copy->isEmpty());
    EXPECT_THROW(copy->paramByName("NOPE"), db::DatabaseError);
}

TEST_F(DatasetTest, ExecSqlReportsRowsAffected) {
    // NVL turns the null QTD of row 4 into 0, so adding 1 gives 1; without it the sum would stay
    // null.
    auto q = query("UPDATE KORVA.PROD SET QTD = NVL(QTD, 0) + :N WHERE SITUACAO = :S");
    q->paramByName("N").setAsInteger(1);
    q->paramByName("S").setAsString("A");
    q->execSQL();
    EXPECT_EQ(q->rowsAffected(), 3);
    EXPECT_EQ(scalar("SELECT QTD FROM KORVA.PROD WHERE ID = 4").toLongLong(), 1);
}

}  // namespace

namespace {

// A long parameter list is found by name through an index that follows additions, a rebuilt list and a
// parameter replaced by one of another name.
TEST(ParamsByName, LongListsStayFoundAfterChanges) {
    db::Params ps;
    for (int i = 0; i < 40; ++i) ps.add(QString("P%1").arg(i), i);
    ps.add("p3", 99);  // the same name again: the first one answers
    EXPECT_EQ(ps.find("p3")->value(), QVariant(3));
    EXPECT_EQ(ps.find("P39")->value(), QVariant(39));
    // Asking for the name before it is added checks that a miss is not remembered once P40
    // arrives.
    EXPECT_EQ(ps.find("P40"), nullptr);
    ps.add("P40", 40);
    EXPECT_EQ(ps.find("p40")->value(), QVariant(40));
    // The slot is overwritten in place, with no call to add, yet the old name must stop answering
    // and the new one start.
    ps[10] = db::Param("NOVO", 10);
    EXPECT_EQ(ps.find("P10"), nullptr);
    EXPECT_EQ(ps.find("novo")->value(), QVariant(10));
    // A rebuild keeps the value of a name found in both lists (P1 stays 1) and drops names that
    // are not in the new one.
    ps.rebuild({"P1", "OUTRO"});
    EXPECT_EQ(ps.find("P1")->value(), QVariant(1));
    EXPECT_EQ(ps.find("P2"), nullptr);
    EXPECT_NE(ps.find("outro"), nullptr);
}

}  // namespace
