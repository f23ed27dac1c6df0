// Fields: access, conversions, old and new values, display formats, edit masks, field events, blobs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/edit_mask.h"
#include "platform/db/format.h"
#include "tests/platform/db/dataset_fixture.h"

namespace {

using korva::test::DatasetTest;

// Types follow the table's declarations: NUMBER(10) gives Integer, NUMBER(15,2) Float and DATE
// DateTime. The alias "Sit" replaces SITUACAO as the field's name.
TEST_F(DatasetTest, FieldsByNameAndPositionWithConversions) {
    auto q = query("SELECT ID, NOME, VALOR, DATA, QTD, SITUACAO \"Sit\" FROM KORVA.PROD ORDER BY ID");
    q->open();
    EXPECT_EQ(q->fieldNames(), (QStringList{"ID", "NOME", "VALOR", "DATA", "QTD", "Sit"}));
    EXPECT_EQ(&q->fieldByName("nome"), &q->field(1));
    EXPECT_EQ(q->findField("sit"), &q->field(5));
    EXPECT_THROW(q->fieldByName("NADA"), db::DatabaseError);

    EXPECT_EQ(q->field(0).dataType(), db::FieldType::Integer);
    EXPECT_EQ(q->fieldByName("VALOR").dataType(), db::FieldType::Float);
    EXPECT_EQ(q->fieldByName("DATA").dataType(), db::FieldType::DateTime);
    EXPECT_EQ(q->fieldByName("VALOR").asString(), "89,9");
    EXPECT_DOUBLE_EQ(q->fieldByName("VALOR").asFloat(), 89.9);
    // Conversion to integer rounds, so 89.9 gives 90 and not the 89 a plain cast would give.
    EXPECT_EQ(q->fieldByName("VALOR").asInteger(), 90);
    EXPECT_EQ(q->fieldByName("DATA").asString(), "01/03/2026");
    EXPECT_EQ(q->fieldByName("DATA").asDateTime().date(), QDate(2026, 3, 1));

    // Row 3 is the one row without a DATA. A null date converts to empty text and to an invalid
    // QDateTime; neither conversion throws.
    q->locate("ID", 3);
    EXPECT_TRUE(q->fieldByName("DATA").isNull());
    EXPECT_EQ(q->fieldByName("DATA").asString(), "");
    EXPECT_FALSE(q->fieldByName("DATA").asDateTime().isValid());

    // A blank string stays distinct from null.
    q->edit();
    q->fieldByName("NOME").setAsString(" ");
    EXPECT_FALSE(q->fieldByName("NOME").isNull());
    q->fieldByName("NOME").setAsString("");
    EXPECT_TRUE(q->fieldByName("NOME").isNull());
    // Assigned text may carry thousands dots and takes a comma as the decimal sign, so "1.234,5"
    // is 1234.5.
    q->fieldByName("VALOR").setAsString("1.234,5");
    EXPECT_DOUBLE_EQ(q->fieldByName("VALOR").asFloat(), 1234.5);
    q->fieldByName("DATA").setAsString("15/03/2026");
    EXPECT_EQ(q->fieldByName("DATA").asDateTime(), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    EXPECT_THROW(q->fieldByName("VALOR").setAsString("abc"), db::DatabaseError);
    q->cancel();
}

// Date expressions are dates, shown and read as dates, whatever number the engine keeps them as; a number
// expression stays a number.
TEST_F(DatasetTest, DateExpressionsAreDateFields) {
    // Row 1 holds 01/03/2026, so DATA + 1 is 02/03 and ADD_MONTHS gives 01/04. Subtracting two
    // dates yields a count of days, here 0, which must not be turned into a date.
    auto q = query("SELECT TO_DATE('2024-03-05', 'YYYY-MM-DD') EMISSAO, DATA + 1 SEGUINTE, ADD_MONTHS(DATA, 1) MES,"
                   " TRUNC(DATA) DIA, DATA - DATA DIAS FROM KORVA.PROD WHERE ID = 1");
    q->open();
    for (const char* campo : {"EMISSAO", "SEGUINTE", "MES", "DIA"})
        EXPECT_EQ(q->fieldByName(campo).dataType(), db::FieldType::DateTime) << campo;
    EXPECT_EQ(q->fieldByName("EMISSAO").asString(), "05/03/2024");
    EXPECT_EQ(q->fieldByName("SEGUINTE").asDateTime().date(), QDate(2026, 3, 2));
    EXPECT_EQ(q->fieldByName("MES").asString(), "01/04/2026");
    EXPECT_NE(q->fieldByName("DIAS").dataType(), db::FieldType::DateTime);
    EXPECT_DOUBLE_EQ(q->fieldByName("DIAS").asFloat(), 0);
}

// A date field's text: the day alone at midnight, the day and the time to the second otherwise.
TEST_F(DatasetTest, DateFieldsAsTextShowTheTimeUnlessMidnight) {
    // One second past midnight is enough to bring the time back into the text. The years 1000 and
    // 9999 check that the conversion holds far away from present dates.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"05/03/2024 00:00:00", "05/03/2024"},
        {"05/03/2024 14:05:09", "05/03/2024 14:05:09"},
        {"31/12/2024 00:00:01", "31/12/2024 00:00:01"},
        {"01/01/1000 23:59:59", "01/01/1000 23:59:59"},
        {"31/12/9999 00:00:00", "31/12/9999"},
    };
    for (const auto& c : cases) {
        auto q = query(QString("SELECT TO_DATE('%1', 'DD/MM/YYYY HH24:MI:SS') D FROM KORVA.PROD WHERE ID = 1").arg(c.stored));
        q->open();
        EXPECT_EQ(q->fieldByName("D").asString(), c.shown) << c.stored;
    }
}

// The first post leaves the change in the cache, so the second edit starts from 100. The old value
// must still be 89.9, the one read from the database, and not the value before the latest edit.
TEST_F(DatasetTest, OldAndNewValuesInTheCache) {
    db::UpdateSql upd;
    auto q = cachedQuery(upd);
    q->open();
    q->edit();
    q->fieldByName("VALOR").setAsFloat(100);
    q->post();
    EXPECT_DOUBLE_EQ(q->fieldByName("VALOR").oldValue().toDouble(), 89.9);
    EXPECT_DOUBLE_EQ(q->fieldByName("VALOR").newValue().toDouble(), 100);
    q->edit();
    q->fieldByName("VALOR").setAsFloat(101);
    q->post();
    EXPECT_DOUBLE_EQ(q->fieldByName("VALOR").oldValue().toDouble(), 89.9) << "old is the value as read";

    q->append();
    q->fieldByName("ID").setAsInteger(9);
    q->post();
    EXPECT_FALSE(q->fieldByName("ID").oldValue().isValid()) << "an inserted row has no old value";
    EXPECT_EQ(q->fieldByName("ID").newValue().toLongLong(), 9);
}

TEST_F(DatasetTest, DisplayFormatsAndGetText) {
    auto q = query("SELECT VALOR, QTD, DATA, NOME FROM KORVA.PROD WHERE ID = 1");
    q->open();
    db::Field& v = q->fieldByName("VALOR");
    q->edit();
    v.setAsFloat(1234567.891);
    struct Case {
        const char* format;
        const char* text;
    };
    // In a picture the comma asks for grouping and the dot marks the decimals, the reverse of the
    // signs in the text. A 0 pads where a # shows nothing: the seven digits of 1234568 fill
    // thirteen 0 places as 000-000-1234568, but ten # places as 123-4568, with the first hyphen
    // dropped.
    const Case cases[] = {
        {",0.00", "1.234.567,89"},
        {"###,###,##0.00", "1.234.567,89"},
        {"#,0.00;-#,0.00", "1.234.567,89"},
        {"Total:,0", "Total:1.234.568"},
        {"000-000-0000000", "000-000-1234568"},
        {"###-###-####", "123-4568"},
        {"0' x '0000000", "0 x 1234568"},
        {"", "1234567,891"},
    };
    for (const Case& c : cases) {
        v.setDisplayFormat(c.format);
        EXPECT_EQ(v.displayText(), c.text) << c.format;
    }
    v.setAsFloat(-1234567.891);
    // The section after the semicolon formats negative values and brings its own sign; the minus
    // in the text comes from the picture.
    v.setDisplayFormat("#,0.00;-#,0.00");
    EXPECT_EQ(v.displayText(), "-1.234.567,89");
    v.setDisplayFormat(",0.00;-R$ ,0.00");
    EXPECT_EQ(v.displayText(), "-R$ 1.234.567,89");
    v.setAsFloat(12.5);
    v.setDisplayFormat("##0.00 %");
    EXPECT_EQ(v.displayText(), "12,50 %");
    EXPECT_EQ(v.asString(), "12,5") << "asString ignores the display format";
    q->fieldByName("QTD").setDisplayFormat(",0");
    q->fieldByName("QTD").setAsInteger(12345);
    EXPECT_EQ(q->fieldByName("QTD").displayText(), "12.345");
    // Minutes are nn because mm is the month. An explicit format prints the time even at midnight,
    // which asString leaves out.
    q->fieldByName("DATA").setDisplayFormat("dd/mm/yyyy hh:nn");
    EXPECT_EQ(q->fieldByName("DATA").displayText(), "01/03/2026 00:00");

    // displayText calls this with display true and editText with false. It takes over from the
    // display format still set on the field, so the result is "R$ 12,5" and not "12,50 %".
    v.onGetText = [](const db::Field& f, bool display) {
        return display ? QString("R$ %1").arg(f.asString()) : f.asString();
    };
    EXPECT_EQ(v.displayText(), "R$ 12,5");
    EXPECT_EQ(v.editText(), "12,5");
    v.setAsFloat(0);
    v.clear();
    EXPECT_EQ(v.displayText(), "R$ ") << "onGetText sees null fields too";
}

// A mask has three parts split by semicolons: the picture, 1 or 0 for whether literals are kept in
// the stored value, and the character shown for unfilled places while editing.
TEST(EditMasks, FormatAndStrip) {
    struct Case {
        const char* mask;
        const char* value;   // as stored
        const char* shown;   // formatMaskText
        const char* stored;  // strip(shown)
        bool complete;
    };
    // With "abc12" the > raises the letters, spaces stand in for the two missing digits, strip
    // drops them again, and the text is incomplete because 0 places are required. A 9 place is
    // optional, so an empty date is complete, and it strips to empty text although its mask keeps
    // literals. Values may arrive with or without their literals.
    const Case cases[] = {
        {"!99/99/9999;1;_", "15/03/2026", "15/03/2026", "15/03/2026", true},
        {"!99/99/9999;1;_", "15032026", "15/03/2026", "15/03/2026", true},
        {"!99/99/9999;1;_", "", "  /  /    ", "", true},
        {"aaa 9a99;0;_", "ABC1D23", "ABC 1D23", "ABC1D23", true},
        {"aaa 9a99;0;_", "ABC 1D23", "ABC 1D23", "ABC1D23", true},
        {">LLL-0000;1;_", "abc1234", "ABC-1234", "ABC-1234", true},
        {">LLL-0000;1;_", "abc12", "ABC-12  ", "ABC-12", false},
        {"00000\\-000;0;_", "01310100", "01310-100", "01310100", true},
    };
    for (const Case& c : cases) {
        const db::EditMask m(c.mask);
        EXPECT_EQ(m.format(c.value), c.shown) << c.mask << " " << c.value;
        EXPECT_EQ(m.strip(m.format(c.value)), c.stored) << c.mask << " " << c.value;
        EXPECT_EQ(m.isComplete(m.format(c.value)), c.complete) << c.mask << " " << c.value;
    }
    const db::EditMask date("!99/99/9999;1;_");
    // Four digits fill the day and the month; the second argument turns the rest into underscores
    // where the default gives spaces.
    EXPECT_EQ(date.format("1503", true), "15/03/____") << "editing text shows the blank character";
    EXPECT_EQ(date.strip("__/__/____"), "");
    EXPECT_FALSE(db::EditMask("0000;1;_").isComplete("12a4"));
    EXPECT_TRUE(date.saveLiterals());
    EXPECT_FALSE(db::EditMask("aaa 9a99;0;_").saveLiterals());
}

TEST_F(DatasetTest, EditMaskShapesDisplayText) {
    auto q = query("SELECT 'ABC1D23' PLACA FROM DUAL");
    q->open();
    q->fieldByName("PLACA").setEditMask("aaa 9a99;0;_");
    EXPECT_EQ(q->fieldByName("PLACA").displayText(), "ABC 1D23");
    EXPECT_EQ(q->fieldByName("PLACA").asString(), "ABC1D23");
}

// An assignment in edit mode runs onValidate first; if it throws, the old value stays and onChange
// is not called. A read-only field refuses the assignment itself, while a required field accepts
// null and is checked at post.
TEST_F(DatasetTest, FieldEventsRequiredAndReadOnly) {
    db::UpdateSql upd;
    auto q = cachedQuery(upd);
    q->open();
    db::Field& valor = q->fieldByName("VALOR");
    QStringList changes;
    // The handler reads the proposed value through the field itself, so the field must show it
    // during the call and go back to 10 after the throw.
    valor.onValidate = [](db::Field& f) {
        if (f.asFloat() < 0) throw std::runtime_error("Valor negativo");
    };
    valor.onChange = [&](db::Field& f) { changes << f.asString(); };
    q->edit();
    valor.setAsFloat(10);
    EXPECT_THROW(valor.setAsFloat(-1), std::runtime_error);
    EXPECT_DOUBLE_EQ(valor.asFloat(), 10) << "a refused value leaves the field as it was";
    EXPECT_EQ(changes, QStringList{"10"}) << "onChange only for accepted values";

    q->fieldByName("NOME").setReadOnly(true);
    EXPECT_THROW(q->fieldByName("NOME").setAsString("x"), db::DatabaseError);
    q->fieldByName("QTD").setRequired(true);
    q->fieldByName("QTD").clear();
    EXPECT_THROW(q->post(), db::DatabaseError);
    EXPECT_EQ(q->state(), db::DataSetState::Edit) << "a refused post stays in edit";
    q->fieldByName("QTD").setAsInteger(1);
    q->post();
    EXPECT_EQ(q->state(), db::DataSetState::Browse);
    EXPECT_THROW(valor.setAsFloat(1), db::DatabaseError) << "browse mode refuses assignments";
}

TEST_F(DatasetTest, BlobFieldsFromAndToFilesWithModified) {
    db::UpdateSql upd;
    // This statement writes only FOTO, which the fixture's cached update statement leaves out.
    upd.modifySQL.setText("UPDATE KORVA.PROD SET FOTO = :FOTO WHERE ID = :OLD_ID");
    auto q = query();
    q->updateObject = &upd;
    q->open();
    db::Field& foto = q->fieldByName("FOTO");
    EXPECT_FALSE(foto.modified());

    QTemporaryDir dir;
    // The length is passed because the bytes contain a zero, at which a plain C string would end
    // after four bytes.
    const QByteArray bytes("\x89PNG\0\x01\x02", 7);
    {
        // The inner scope destroys the QFile, which flushes and closes it before loadFromFile
        // reads the same path.
        QFile f(dir.filePath("in.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    q->edit();
    foto.loadFromFile(dir.filePath("in.bin"));
    EXPECT_TRUE(foto.modified());
    EXPECT_EQ(foto.asBytes(), bytes);
    EXPECT_THROW(foto.loadFromFile(dir.filePath("missing.bin")), std::runtime_error);
    q->post();  // not cached: written at once
    EXPECT_FALSE(foto.modified());
    EXPECT_EQ(scalar("SELECT FOTO FROM KORVA.PROD WHERE ID = 1").toByteArray(), bytes);

    // Reopening makes saveToFile work on the value read from the database, not on the bytes still
    // held from the edit.
    q->close();
    q->open();
    q->fieldByName("FOTO").saveToFile(dir.filePath("out.bin"));
    QFile out(dir.filePath("out.bin"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), bytes);
}

}  // namespace

namespace {

// Numbers written as text for storage, SQL, JSON or files keep every digit the double holds, with no
// exponent and no ".0" on whole numbers; the field's text (decimal comma) follows the same digits.
// A literal among a picture's digit places is written between the digits, where the picture puts it;
// digits the picture has no room for go to its first place, and a literal with no digit shown on one side
// is left out.
TEST(FloatFormats, LiteralsStandBetweenTheDigits) {
    // "00000000-0" has nine places: 12345 is padded to 000012345 and split before its last digit,
    // while the eleven digits of 12345678901 put their surplus at the front, giving 1234567890-1.
    // With "##-##" the 5 has no digit on its left, so the hyphen goes.
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {{"00000000-0;0", 800123456, "80012345-6"},
                 {"00000000-0;0", 12345, "00001234-5"},
                 {"00000000-0;0", 0, "00000000-0"},
                 {"00000000-0;0", 12345678901, "1234567890-1"},
                 {"00000000-0;0", -5, "5"},  // the negative section alone, as the plant's reports show it
                 {"000-000", 1234, "001-234"},
                 {"##-##", 5, "5"},
                 {"##-##", 12345, "123-45"},
                 {"0\"/\"0", 34, "3/4"},
                 {"R$ #,0.00", 1234.5, "R$ 1.234,50"},
                 {"0.0-0", 1.25, "1,2-5"},
                 {"0.0-#", 1.2, "1,2"},
                 {"#,0 kg", 2500, "2.500 kg"}};
    for (const auto& c : cases)
        EXPECT_EQ(db::formatFloat(c.format, c.value).toStdString(), c.text) << c.format << " " << c.value;
}

TEST(NumberText, EveryDigitNoExponent) {
    // Fifteen significant digits are written: 0.1 + 0.2, which a double holds as slightly more
    // than 0.3, comes out as 0.3, and 455 / 15 ends after thirteen decimals. Very large and very
    // small values are spelled out in full.
    const struct {
        double value;
        const char* text;
    } cases[] = {{1234567, "1234567"},
                 {99999999999.0, "99999999999"},
                 {0.1 + 0.2, "0.3"},
                 {-2.5, "-2.5"},
                 {1e20, "100000000000000000000"},
                 {1e-7, "0.0000001"},
                 {123456789012.34, "123456789012.34"},
                 {0.001, "0.001"},
                 {-0.0105, "-0.0105"},
                 {-1500, "-1500"},
                 {0.7 + 0.1, "0.8"},
                 {455.0 / 15, "30.3333333333333"},
                 {99999999999999.9, "99999999999999.9"},
                 {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(db::numberText(c.value), QString(c.text)) << c.text;
    EXPECT_EQ(db::floatToStr(1234567.5), QString("1234567,5"));
}

// A text column's length comes from its declared type, whatever its case and spacing; other types have none.
TEST_F(DatasetTest, TextFieldsKnowTheirDeclaredLength) {
    // No row is inserted, so the lengths can come only from the declarations.
    db_->host().execute(
        "CREATE TABLE KORVA.TAMANHOS (A VARCHAR2(40), B varchar ( 12 ), C NVARCHAR2(7), D CHAR(1), E nchar(2), "
        "F CHARACTER(3), G NUMBER(10), H VARCHAR2, I VARCHAR22(5), J DATE)");
    auto q = query("SELECT * FROM KORVA.TAMANHOS");
    q->open();
    // A number in parentheses counts only for a text type, so NUMBER(10) gives 0. H has no length
    // to report, and VARCHAR22 merely starts like a text type.
    const struct {
        const char* field;
        int size;
    } cases[] = {{"A", 40}, {"B", 12}, {"C", 7}, {"D", 1}, {"E", 2}, {"F", 3}, {"G", 0}, {"H", 0}, {"I", 0}, {"J", 0}};
    for (const auto& c : cases) EXPECT_EQ(q->fieldByName(c.field).size(), c.size) << c.field;
}

// Text is cut into lines at CR LF, LF or CR alone; a blank line between breaks is kept.
TEST(SqlText, LinesAtEveryKindOfBreak) {
    // CR LF is one break, so "a\n\r\nb" has two breaks with an empty line between them. A break at
    // the end opens a last empty line, and empty text is one empty line, not none.
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {{"", {""}},
                 {"SELECT 1", {"SELECT 1"}},
                 {"a\r\nb", {"a", "b"}},
                 {"a\rb\nc", {"a", "b", "c"}},
                 {"a\n\r\nb", {"a", "", "b"}},
                 {"a\r\rb", {"a", "", "b"}},
                 {"a\n", {"a", ""}},
                 {"\r\n", {"", ""}}};
    for (const auto& c : cases) {
        EXPECT_EQ(db::splitLines(c.text), c.lines) << c.text;
        // Joined again they are the text, with CR LF at every break.
        EXPECT_EQ(db::joinLines(c.lines, u"\r\n"), c.lines.join("\r\n")) << c.text;
    }
    EXPECT_EQ(db::joinLines({}, u"\r\n"), QString());
    EXPECT_EQ(db::joinLines({"a", "", "ção"}, u"|"), "a||ção");

    // Unlike splitLines, SqlLines does not keep the empty line after a final break, and text joins
    // with a plain LF whatever breaks came in.
    db::SqlLines sql;
    sql.setText("SELECT *\r\nFROM DUAL\n");
    EXPECT_EQ(sql.lines(), (QStringList{"SELECT *", "FROM DUAL"}));
    EXPECT_EQ(sql.text(), QString("SELECT *\nFROM DUAL"));
}

}  // namespace
