// The rows a query keeps: every kind of stored value read back as the engine gave it, large results and
// large values intact, rows that outlive their query, edits that leave the other rows as read.
#include <gtest/gtest.h>

#include "platform/db/data_source.h"
#include "platform/db/dates.h"
#include "tests/platform/db/dataset_fixture.h"

namespace {

using korva::test::DatasetTest;

// The value a query's field should hand out for a value the plain statement path read.
QVariant expectedNative(const QVariant& stored, db::FieldType type) {
    // Only date fields differ from the plain path: the engine may keep a date as a Julian number,
    // whole or fractional, which the field turns into a QDateTime. Nulls and dates kept in another
    // form pass through unchanged.
    if (type != db::FieldType::DateTime || stored.isNull()) return stored;
    if (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong)
        return db::fromJulian(stored.toDouble());
    return stored;
}

TEST_F(DatasetTest, EveryKindOfStoredValueReadsBackAsStored) {
    auto& c = db_->host();
    c.execute(
        "CREATE TABLE KORVA.KINDS (ID NUMBER(10), TXT VARCHAR2(40), NUM NUMBER(15,2), DT DATE, B BLOB)");
    // Plain engine text, so each value is stored exactly as written (an empty text too, which reads back
    // as NULL: Oracle has no empty text).
    c.executeNative(
        "INSERT INTO \"KORVA.KINDS\" VALUES "
        "(1, 'Observação', 1.25, 2461102.5, X'00FF10'), "
        "(2, '', -3, 2461102, X''), "
        "(3, NULL, NULL, NULL, NULL), "
        "(4, ' ', 7, '15/03/2026', NULL), "
        "(5, 'x', 0, 'não é data', NULL)");
    // CALC is null for rows 1 and 2 and first gives a value, 30, at row 3. PESO reads 1, 2, 3,
    // then 8.25, so a single fractional row makes the whole column Float.
    auto q = query(
        "SELECT ID, TXT, NUM, DT, B, CASE WHEN ID > 2 THEN ID * 10 END CALC, "
        "CASE WHEN ID = 4 THEN 8.25 ELSE ID END PESO FROM KORVA.KINDS ORDER BY ID");
    q->open();
    ASSERT_EQ(q->recordCount(), 5);
    EXPECT_EQ(q->fieldByName("CALC").dataType(), db::FieldType::Integer)
        << "an expression takes the type of its first non-null value, however late";
    EXPECT_EQ(q->fieldByName("PESO").dataType(), db::FieldType::Float)
        << "whole numbers first, a fractional one later: the column is decimal";

    // An empty text means that asString is not compared for that case, not that it should be
    // empty.
    struct Case {
        int id;
        const char* field;
        QVariant value;
        const char* text;
        bool null;
    };
    const QByteArray bytes("\x00\xFF\x10", 3);
    // 2461102 is 02/03/2026 and its fraction counts from midnight, so .5 is 12:00. In row 2 the
    // empty text is null but the empty blob is not. In row 4 a date stored as text is still
    // parsed, while the unreadable text of row 5 is handed out as a string instead of null.
    const Case cases[] = {
        {1, "TXT", QString("Observação"), "Observação", false},
        {1, "NUM", 1.25, "1,25", false},
        {1, "DT", QDateTime(QDate::fromJulianDay(2461102), QTime(12, 0)), "", false},
        {1, "B", bytes, "", false},
        {1, "CALC", QVariant(), "", true},
        {2, "TXT", QVariant(), "", true},
        {2, "NUM", qint64(-3), "-3", false},
        {2, "DT", QDateTime(QDate::fromJulianDay(2461102), QTime(0, 0)), "", false},
        {2, "B", QByteArray(), "", false},
        {3, "TXT", QVariant(), "", true},
        {3, "NUM", QVariant(), "", true},
        {3, "DT", QVariant(), "", true},
        {3, "CALC", qint64(30), "30", false},
        {4, "TXT", QString(" "), " ", false},
        {4, "PESO", 8.25, "8,25", false},
        {4, "DT", QDateTime(QDate(2026, 3, 15), QTime(0, 0)), "15/03/2026", false},
        {5, "DT", QString("não é data"), "não é data", false},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(q->locate("ID", k.id));
        const db::Field& f = q->fieldByName(k.field);
        const QString where = QString("%1 of row %2").arg(k.field).arg(k.id);
        EXPECT_EQ(f.isNull(), k.null) << qPrintable(where);
        EXPECT_EQ(f.value(), k.value) << qPrintable(where);
        // QVariant compares numbers of different types by value, so 3 and 3.0 would pass the check
        // above; the type needs its own check.
        EXPECT_EQ(f.value().typeId(), k.value.typeId()) << qPrintable(where);
        if (*k.text) {
            EXPECT_EQ(f.asString(), QString(k.text)) << qPrintable(where);
        }
    }
    ASSERT_TRUE(q->locate("ID", 1));
    EXPECT_EQ(q->fieldByName("B").asBytes(), bytes);
    EXPECT_EQ(q->fieldByName("DT").asString(), "02/03/2026 12:00:00");
    EXPECT_DOUBLE_EQ(q->fieldByName("DT").asFloat(), 2461102.5);
    EXPECT_EQ(q->fieldByName("NUM").asInteger(), 1);
    ASSERT_TRUE(q->locate("ID", 5));
    EXPECT_THROW(q->fieldByName("DT").asDateTime(), db::DatabaseError);
    EXPECT_THROW(q->fieldByName("TXT").asFloat(), db::DatabaseError);
}

// The same statement opened again types its computed columns from each open's own rows, whatever the last
// open's rows made of them (none giving a value: the type the expression has).
TEST_F(DatasetTest, EachOpenTypesItsComputedColumnsFromItsOwnRows) {
    auto q = query(
        "SELECT ID, CASE :K WHEN 1 THEN ID WHEN 2 THEN ID * 1.5 WHEN 3 THEN 'n' || ID END CALC, "
        "CASE WHEN :K = 2 THEN ID / 4 END QUARTO FROM KORVA.PROD WHERE ID <= 2 ORDER BY ID");
    struct Case {
        int k;
        db::FieldType calc, quarto;
        // The text in the row with ID 1, where the open leaves the query: K = 2 gives 1 * 1.5,
        // shown as 1,5.
        const char* firstCalc;
    };
    // K = 1 comes back after the text case and K = 2 after the empty one, so a type left over from
    // the open before would show. QUARTO has values only for K = 2, 0.25 and 0.5; otherwise its
    // Float comes from the division in the expression.
    const Case cases[] = {
        {1, db::FieldType::Integer, db::FieldType::Float, "1"},
        {2, db::FieldType::Float, db::FieldType::Float, "1,5"},
        {3, db::FieldType::String, db::FieldType::Float, "n1"},
        {1, db::FieldType::Integer, db::FieldType::Float, "1"},
        {4, db::FieldType::Float, db::FieldType::Float, ""},  // no row gives one: a number, as its first branch
        {2, db::FieldType::Float, db::FieldType::Float, "1,5"},
    };
    for (const Case& k : cases) {
        q->close();
        q->paramByName("K").setValue(k.k);
        q->open();
        const QString where = QString("K = %1").arg(k.k);
        ASSERT_EQ(q->columns().size(), 3) << qPrintable(where);
        EXPECT_EQ(q->columns()[1].type, k.calc) << qPrintable(where);
        EXPECT_EQ(q->columns()[2].type, k.quarto) << qPrintable(where);
        EXPECT_EQ(q->columns()[0].type, db::FieldType::Integer) << qPrintable(where);
        EXPECT_EQ(q->fieldByName("CALC").asString(), QString(k.firstCalc)) << qPrintable(where);
    }
}

// Values repeated down the rows (kept once, their text made once) read as each row's own, also after a
// reopen onto changed rows, whose bytes may lie where the last open's did.
TEST_F(DatasetTest, RepeatedValuesReadAsEachRowsOwnAcrossReopens) {
    auto& c = db_->host();
    c.execute("CREATE TABLE KORVA.REP (ID NUMBER(10), NOME VARCHAR2(20), N NUMBER(10), V NUMBER(12,2))");
    // Bol differs from its neighbours in the last letter alone, and the null stands between two
    // Boi, so a value wrongly carried over from the row above would show.
    const char* const nomes[] = {"Boi", "Boi", "Bol", "Boi", nullptr, "Boi", "Vaca", "Vaca", "Boi"};
    const int ns[] = {1, 1, 2, 1, 1, 0, 0, -7, 1};
    const double vs[] = {1.5, 1.5, 2.25, 1.5, 1.5, 0.1, 0.1, -7.5, 1.5};
    // The first index is the round. The second line is the first times ten, so 2,25 becomes 22,5
    // and 0,1 becomes 1, with no decimals left.
    const char* const textos[2][9] = {{"1,5", "1,5", "2,25", "1,5", "1,5", "0,1", "0,1", "-7,5", "1,5"},
                                      {"15", "15", "22,5", "15", "15", "1", "1", "-75", "15"}};
    for (int i = 0; i < 9; ++i)
        c.execute("INSERT INTO KORVA.REP VALUES (:I, :NOME, :N, :V)",
                  {{"I", i}, {"NOME", nomes[i] ? QVariant(QString(nomes[i])) : QVariant()}, {"N", ns[i]}, {"V", vs[i]}});
    auto q = query("SELECT NOME, N, ID, V FROM KORVA.REP ORDER BY ID");
    for (int round = 0; round < 2; ++round) {
        q->close();
        q->open();
        ASSERT_EQ(q->recordCount(), 9);
        int i = 0;
        for (q->first(); !q->eof(); q->next(), ++i) {
            const QString where = QString("row %1, round %2").arg(i).arg(round);
            const QString nome = nomes[i] ? QString(nomes[i]) : QString();
            EXPECT_EQ(q->field(0).asString(), round ? nome.toLower() : nome) << qPrintable(where);
            EXPECT_EQ(q->field(0).isNull(), !nomes[i]) << qPrintable(where);
            EXPECT_EQ(q->field(1).asString(), QString::number(round ? ns[i] * 10 : ns[i])) << qPrintable(where);
            EXPECT_EQ(q->field(3).asString(), QString(textos[round][i])) << qPrintable(where);
        }
        // Round 1 reads what this changes after round 0. Lower case keeps each name at its old
        // length, so the new bytes can fall where the old ones were.
        c.execute("UPDATE KORVA.REP SET NOME = LOWER(NOME), N = N * 10, V = V * 10");
    }
}

TEST_F(DatasetTest, LargeResultsAndLargeValuesReadBackIntact) {
    auto& c = db_->host();
    c.execute(
        "CREATE TABLE KORVA.MANY (ID NUMBER(10), NOME VARCHAR2(200), VALOR NUMBER(15,2), DT DATE, B BLOB)");
    c.begin();
    // Every seventh name is null and the others repeat their text one to nine times, so the rows
    // differ in size.
    for (int i = 1; i <= 3000; ++i)
        c.execute("INSERT INTO KORVA.MANY VALUES (:ID, :NOME, :VALOR, :DT, NULL)",
                  {{"ID", i},
                   {"NOME", i % 7 ? QVariant(QString("Lote %1 ").arg(i).repeated(1 + i % 9)) : QVariant()},
                   {"VALOR", i * 0.25},
                   {"DT", QDateTime(QDate(2026, 1, 1).addDays(i % 400), QTime(i % 24, 0))}});
    // Values larger than the blocks the rows are kept in.
    const QString longText = QString("Ç").repeated(70000);
    QByteArray longBlob(200000, '\0');
    // 31 is odd, so the pattern runs through all 256 byte values before it repeats; zero bytes
    // occur throughout, and a piece shifted by a few bytes would not match.
    for (int i = 0; i < longBlob.size(); ++i) longBlob[i] = char(i * 31);
    // The text has 70000 characters of two UTF-8 bytes each, far beyond the declared 200, and must
    // come back uncut.
    c.execute("UPDATE KORVA.MANY SET NOME = :N WHERE ID = 1500", {{"N", longText}});
    c.execute("UPDATE KORVA.MANY SET B = :B WHERE ID IN (2, 2999)", {{"B", longBlob}});
    c.commit();

    const QString sql = "SELECT * FROM KORVA.MANY ORDER BY ID";
    // The same statement read through the plain path is the reference for each field of each row.
    // The count check before the loop keeps rs.rows[row] in range.
    const db::ResultSet rs = c.select(sql);
    auto q = query(sql);
    q->open();
    ASSERT_EQ(q->recordCount(), int(rs.rows.size()));
    int row = 0;
    for (q->first(); !q->eof(); q->next(), ++row)
        for (int f = 0; f < q->fieldCount(); ++f)
            ASSERT_EQ(q->field(f).value(), expectedNative(rs.rows[row][f], q->field(f).dataType()))
                << "row " << row << " field " << qPrintable(q->field(f).fieldName());
    // The large values are compared with the originals too, since an error common to both paths
    // would escape the loop above.
    ASSERT_TRUE(q->locate("ID", 1500));
    EXPECT_EQ(q->fieldByName("NOME").asString(), longText);
    ASSERT_TRUE(q->locate("ID", 2999));
    EXPECT_EQ(q->fieldByName("B").asBytes(), longBlob);
}

TEST_F(DatasetTest, RowsOutliveTheirQueryAndEditsLeaveTheOthersAsRead) {
    db::UpdateSql upd;
    auto q = cachedQuery(upd);
    q->open();
    q->next();
    // This is a copy of row 2 taken before the edit, so neither the edit nor the end of the query
    // may change it.
    const db::Record kept = *q->currentRecord();
    q->edit();
    q->fieldByName("NOME").setAsString("Maminha");
    q->post();
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Maminha");
    EXPECT_EQ(q->fieldByName("NOME").oldValue(), QVariant(QString("Alcatra")));
    EXPECT_DOUBLE_EQ(q->fieldByName("VALOR").asFloat(), 59.5) << "the edited row keeps its other values";
    q->next();
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Costela") << "the next row is as read";

    q.reset();  // the query and its rows go; a copy of a row stays readable
    ASSERT_EQ(kept.values.size(), 7);
    // SELECT * keeps the table's column order: 0 is ID, 1 is NOME, 4 is DATA.
    EXPECT_EQ(kept.values[0], QVariant(qint64(2)));
    EXPECT_EQ(kept.values[1], QVariant(QString("Alcatra")));
    EXPECT_EQ(kept.values[4].toDateTime().date(), QDate(2026, 3, 2));
    EXPECT_EQ(kept.original.value(1), QVariant(QString("Alcatra")));
    // Seven columns end at index 6; asking value for 7 gives an invalid QVariant instead of
    // failing.
    EXPECT_FALSE(kept.values.value(7).isValid());
}

TEST_F(DatasetTest, DestroyingAQueryUnbindsEveryDataSource) {
    auto q = query();
    q->open();
    db::DataSource a(q.get()), b(q.get()), c(q.get());
    int told = 0;
    // The handlers are set after open, so the count holds only what the destruction sends: one
    // notice for each of the three sources.
    for (db::DataSource* ds : {&a, &b, &c}) ds->onStateChange = [&](db::DataSource&) { ++told; };
    q.reset();
    for (db::DataSource* ds : {&a, &b, &c}) EXPECT_EQ(ds->dataSet(), nullptr);
    EXPECT_EQ(told, 3);
}

}  // namespace
