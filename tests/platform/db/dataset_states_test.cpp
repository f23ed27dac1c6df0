// Edit states and their events, refusals from before-events, navigation, locate/lookup, bookmarks, filters.
#include <gtest/gtest.h>

#include "tests/platform/db/dataset_fixture.h"
#include "platform/db/error.h"
#include "platform/db/filter_expr.h"

namespace {

using korva::test::DatasetTest;

// A refusal as a window raises it (the window layer's silent abort is one such exception).
struct Refused : std::exception {};

TEST_F(DatasetTest, EveryStateOperationRunsItsEventsInOrder) {
    db::UpdateSql upd;
    auto q = cachedQuery(upd);
    QStringList log;
    // Each handler holds the log by reference and its own name by value, so the handlers share one
    // list and their relative order can be compared at the end.
    auto ev = [&](const char* name) { return [&log, name](db::Query&) { log << name; }; };
    q->beforeOpen = ev("beforeOpen");
    q->afterOpen = ev("afterOpen");
    q->beforeInsert = ev("beforeInsert");
    q->onNewRecord = [&](db::Query& d) {
        log << "onNewRecord";
        // The key is filled in here so the row can be posted without further edits; the modified()
        // check after append relies on nothing else being set.
        d.fieldByName("ID").setAsInteger(10);
    };
    q->afterInsert = ev("afterInsert");
    q->beforeEdit = ev("beforeEdit");
    q->afterEdit = ev("afterEdit");
    q->beforePost = ev("beforePost");
    q->afterPost = ev("afterPost");
    q->beforeCancel = ev("beforeCancel");
    q->afterCancel = ev("afterCancel");
    q->beforeDelete = ev("beforeDelete");
    q->afterDelete = ev("afterDelete");
    q->beforeScroll = ev("beforeScroll");
    q->afterScroll = ev("afterScroll");
    q->beforeClose = ev("beforeClose");
    q->afterClose = ev("afterClose");

    q->open();
    EXPECT_EQ(q->state(), db::DataSetState::Browse);
    q->edit();
    EXPECT_EQ(q->state(), db::DataSetState::Edit);
    q->fieldByName("NOME").setAsString("x");
    EXPECT_TRUE(q->modified());
    q->cancel();
    // Cancel drops the typed "x" and the field shows the value as read.
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Picanha");
    q->append();
    EXPECT_EQ(q->state(), db::DataSetState::Insert);
    EXPECT_FALSE(q->modified()) << "values set in onNewRecord do not count as changes";
    q->post();
    EXPECT_EQ(q->recordCount(), 6);
    // The row just posted is the current one, so this removes ID 10 and not one of the five rows
    // read.
    q->deleteRecord();
    q->close();
    EXPECT_EQ(q->state(), db::DataSetState::Inactive);
    // The comparison is exact, so it also fixes what must not fire: append gives one beforeScroll
    // ahead of beforeInsert, and afterScroll appears nowhere in this sequence.
    EXPECT_EQ(
        log, (QStringList{"beforeOpen", "afterOpen", "beforeEdit", "afterEdit", "beforeCancel", "afterCancel",
                          "beforeScroll", "beforeInsert", "onNewRecord", "afterInsert", "beforePost",
                          "afterPost", "beforeDelete", "afterDelete", "beforeClose", "afterClose"}));
}

TEST_F(DatasetTest, AnExceptionInABeforeEventLeavesTheStateAsItWas) {
    db::UpdateSql upd;
    struct Case {
        const char* name;
        // A pointer to the event member lets one loop install the throwing handler on a different
        // event for each case.
        std::function<void(db::Query&)> db::Query::*event;
        std::function<void(db::Query&)> operation;
        db::DataSetState start;  // state before the operation
    };
    // onNewRecord and afterInsert throw when the insert is already under way, so there the
    // half-made row has to be taken back; the before-events only have to stop the operation from
    // starting.
    const Case cases[] = {
        {"beforeEdit", &db::Query::beforeEdit, [](db::Query& q) { q.edit(); }, db::DataSetState::Browse},
        {"beforeInsert", &db::Query::beforeInsert, [](db::Query& q) { q.insert(); },
         db::DataSetState::Browse},
        {"onNewRecord", &db::Query::onNewRecord, [](db::Query& q) { q.append(); }, db::DataSetState::Browse},
        {"afterInsert", &db::Query::afterInsert, [](db::Query& q) { q.insert(); }, db::DataSetState::Browse},
        {"beforePost", &db::Query::beforePost, [](db::Query& q) { q.post(); }, db::DataSetState::Edit},
        {"beforeCancel", &db::Query::beforeCancel, [](db::Query& q) { q.cancel(); }, db::DataSetState::Edit},
        {"beforeDelete", &db::Query::beforeDelete, [](db::Query& q) { q.deleteRecord(); },
         db::DataSetState::Browse},
        {"beforeScroll", &db::Query::beforeScroll, [](db::Query& q) { q.next(); }, db::DataSetState::Browse},
        {"beforeClose", &db::Query::beforeClose, [](db::Query& q) { q.close(); }, db::DataSetState::Browse},
    };
    for (const Case& c : cases) {
        auto q = cachedQuery(upd);
        q->open();
        // The move comes before the handler is installed, or the beforeScroll case would throw
        // during setup. Standing on row 2 also shows a wrongly reset position, which row 1 would
        // hide.
        q->next();  // on the second row
        if (c.start == db::DataSetState::Edit) {
            q->edit();
            q->fieldByName("NOME").setAsString("editado");
        }
        (*q).*(c.event) = [](db::Query&) { throw Refused(); };
        EXPECT_THROW(c.operation(*q), Refused) << c.name;
        EXPECT_EQ(q->state(), c.start) << c.name;
        EXPECT_EQ(q->recordCount(), 5) << c.name;
        EXPECT_EQ(q->recNo(), 2) << c.name;
        // A refused post or cancel must keep what was typed, while the Browse cases still show row
        // 2 as read.
        EXPECT_EQ(q->fieldByName("NOME").asString(),
                  c.start == db::DataSetState::Edit ? "editado" : "Alcatra")
            << c.name;
        EXPECT_FALSE(q->updatesPending()) << c.name;
    }
    // beforeOpen needs a query that is still closed, so it cannot share the loop, which opens
    // first.
    auto closed = query();
    closed->beforeOpen = [](db::Query&) { throw Refused(); };
    EXPECT_THROW(closed->open(), Refused);
    EXPECT_FALSE(closed->active());
}

TEST_F(DatasetTest, NavigationLastRowStaysCurrentAndEmptyReadsBlank) {
    auto q = query();
    q->open();
    EXPECT_TRUE(q->bof());
    EXPECT_EQ(q->recordCount(), 5);
    QList<qint64> ids;
    // The next() made on row 5 sets eof without leaving the row, which ends the loop with ID 5
    // still readable.
    for (q->first(); !q->eof(); q->next()) ids << q->fieldByName("ID").asInteger();
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 5) << "the last row stays current after a walk";
    EXPECT_EQ(q->recNo(), 5);
    // The result is the signed number of rows really moved: from 5 to 3 gives -2, and the request
    // for -10 from row 3 stops at row 1 and gives -2 again.
    EXPECT_EQ(q->moveBy(-2), -2);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 3);
    EXPECT_EQ(q->moveBy(-10), -2);
    EXPECT_TRUE(q->bof());
    q->last();
    EXPECT_TRUE(q->eof());
    // Record numbers count from 1, and 0 is what an empty result reports.
    q->setRecNo(2);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);

    // With no row at all, fields read as an empty string or zero instead of throwing; isNull() is
    // what tells this apart from a stored 0.
    auto empty = query("SELECT * FROM KORVA.PROD WHERE 1 = 0");
    empty->open();
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_TRUE(empty->eof());
    EXPECT_EQ(empty->recNo(), 0);
    EXPECT_EQ(empty->fieldByName("NOME").asString(), "");
    EXPECT_EQ(empty->fieldByName("VALOR").asFloat(), 0.0);
    EXPECT_EQ(empty->fieldByName("ID").asInteger(), 0);
    EXPECT_TRUE(empty->fieldByName("ID").isNull());
    empty->next();
    EXPECT_TRUE(empty->eof());
}

TEST_F(DatasetTest, LocateLookupAndBookmarks) {
    auto q = query();
    q->open();
    EXPECT_TRUE(q->locate("ID", QString("4"))) << "a number found from its text";
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Cupim");
    // Field names are separated by semicolons and the values follow in the same order; both must
    // match in one row.
    EXPECT_TRUE(q->locate("SITUACAO;QTD", {"A", 0}));
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);
    // The search text is lower case and shorter than the name, so "cos" reaches "Costela" only
    // with case ignored and a partial match allowed, which the two flags turn on.
    EXPECT_TRUE(q->locate("NOME", {"cos"}, true, true));
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 3);
    EXPECT_TRUE(q->locate("SITUACAO", QVariant()));
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 5) << "null finds null";
    EXPECT_TRUE(q->locate("DATA", QDate(2026, 3, 2)));
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);
    EXPECT_FALSE(q->locate("ID", 99));
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2) << "a failed locate does not move";

    // The counter is attached after the locates above, so it sees only what the lookups do.
    int scrolls = 0;
    q->afterScroll = [&](db::Query&) { ++scrolls; };
    EXPECT_EQ(q->lookup("ID", 4, "NOME").toString(), "Cupim");
    // An unknown key gives an invalid QVariant.
    EXPECT_FALSE(q->lookup("ID", 99, "NOME").isValid());
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(scrolls, 0) << "lookup neither moves nor scrolls";

    const db::Bookmark b = q->bookmark();
    q->last();
    // Moving to another row does not spoil a bookmark; only the reopen further down does.
    EXPECT_TRUE(q->bookmarkValid(b));
    q->gotoBookmark(b);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);

    // After a reopen the key finds the row again; a row that vanished is simply not found.
    db_->host().execute("DELETE FROM KORVA.PROD WHERE ID = 4");
    q->close();
    q->open();
    EXPECT_FALSE(q->bookmarkValid(b)) << "bookmarks do not survive a reopen";
    // Locating by key is the way back to a row after a reopen, since the old bookmark is refused.
    EXPECT_TRUE(q->locate("ID", 2));
    EXPECT_FALSE(q->locate("ID", 4));
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);
}

TEST_F(DatasetTest, ClientFilterExpressionsAndHandler) {
    auto q = query();
    q->open();
    struct Case {
        const char* filter;
        QList<qint64> ids;
    };
    // Nulls follow SQL logic: row 5 has a null SITUACAO, so neither NOT nor <> selects it, and
    // only IS NULL does. Field names and keywords are read in any case, a doubled quote stands for
    // one, and dates are day first, so 02/03/2026 is 2 March.
    const Case cases[] = {
        {"qtd >= 1", {1, 3, 5}},
        {"SITUACAO = 'A' and VALOR > 10", {1, 2}},
        {"SITUACAO = 'A' AND (VALOR > 60 OR QTD IS NULL)", {1, 4}},
        {"not SITUACAO = 'A'", {3}},
        {"SITUACAO IS NULL or DATA IS NULL", {3, 5}},
        {"SITUACAO <> 'A'", {3}},
        {"\"NOME\" = 'O''Hara' OR ID = -1", {}},
        {"DATA >= '02/03/2026' and DATA < '05/03/2026'", {2, 4}},
        {"valor <= 9.75", {4}},
        {"", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        // From the second case on the filter is already switched on, so setting the text refilters
        // at once and the walk starts over with first().
        q->setFilter(c.filter);
        q->setFiltered(true);
        QList<qint64> ids;
        for (q->first(); !q->eof(); q->next()) ids << q->fieldByName("ID").asInteger();
        EXPECT_EQ(ids, c.ids) << c.filter;
        // The count must agree with the walk, so filtered rows are left out of both.
        EXPECT_EQ(q->recordCount(), int(c.ids.size())) << c.filter;
    }
    q->setFiltered(false);
    EXPECT_EQ(q->recordCount(), 5);

    // These are a comparison without its value, an unknown field, an unclosed parenthesis and text
    // left over after a complete condition. The filter is off while the text is set, so the error
    // comes from switching it on.
    for (const char* bad : {"VALOR >", "NADA = 1", "(ID = 1", "ID = 1 ID"}) {
        q->setFilter(bad);
        EXPECT_THROW(q->setFiltered(true), db::DatabaseError) << bad;
        q->setFiltered(false);
    }

    // The handler and the expression both apply; the handler reads the row under test.
    q->setFilter("SITUACAO = 'A'");
    // A null QTD reads as 0 here, so row 4 fails the handler as row 2 does with its stored 0. With
    // the expression on top only row 1 is left; without it rows 1, 3 and 5 pass.
    q->onFilterRecord = [](db::Query& d) { return d.fieldByName("QTD").asInteger() > 0; };
    q->setFiltered(true);
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 1);
    q->setFilter("");
    EXPECT_EQ(q->recordCount(), 3) << "changing the text while filtered refilters";
    q->close();
    q->open();
    EXPECT_EQ(q->recordCount(), 3) << "the filter holds across a reopen";
}

}  // namespace

namespace {

// Parentheses and NOTs nest up to a fixed depth and are refused past it with a message naming the limit;
// a long run of ANDs or ORs is no nesting at all.
TEST(FilterExprDepth, DeepTextIsRefusedAndLongRunsAreRead) {
    // The compiler asks this for a column index by name; -1 means the field is unknown.
    const auto field = [](const QString& name) { return name.compare("ID", Qt::CaseInsensitive) == 0 ? 0 : -1; };
    const auto row = [](int) { return QVariant(qint64(7)); };
    // This has to equal the depth the compiler accepts: the loop below expects 200 levels to be
    // read and 201 to be refused.
    const int limit = 200;
    for (const bool notRun : {false, true}) {
        // For depth 2 this gives "NOT NOT ID = 7" or "((ID = 7))".
        const auto text = [&](int depth) {
            return notRun ? QString("NOT ").repeated(depth) + "ID = 7"
                          : QString("(").repeated(depth) + "ID = 7" + QString(")").repeated(depth);
        };
        // An even number of NOTs cancels out, so at 200 both forms match a row holding 7. The odd
        // test keeps the expectation right should the limit become odd.
        EXPECT_TRUE(db::FilterExpr::compile(text(limit), field)->matches(row) != (notRun && limit % 2 == 1));
        for (const int depth : {limit + 1, 100000}) {
            try {
                db::FilterExpr::compile(text(depth), field);
                FAIL() << depth;
            } catch (const db::DatabaseError& e) {
                // Past the depth, or (the longest texts) past the bound of the text's size: either is named.
                const QString m = QString::fromUtf8(e.what());
                EXPECT_TRUE(m.contains(QString::number(limit)) || m.contains(QString::number(db::kMaxFilterTextLength)))
                    << e.what();
            }
        }
    }
    QStringList terms;  // about 200 000 characters: long, and still within the text's bound
    for (int i = 0; i < 15000; ++i) terms << QString("ID = %1").arg(i);
    // One term out of 15000 equals the row's 7, which is enough for OR and far too little for AND.
    EXPECT_TRUE(db::FilterExpr::compile(terms.join(" OR "), field)->matches(row));
    EXPECT_FALSE(db::FilterExpr::compile(terms.join(" AND "), field)->matches(row));
}

// The text is bounded: at the bound it is read, past it refused with the bound named; a message never
// repeats more than the first few dozen characters of what was typed.
TEST(FilterExprDepth, TextIsBoundedAndMessagesEchoOnlyItsStart) {
    const auto field = [](const QString& name) { return name.compare("ID", Qt::CaseInsensitive) == 0 ? 0 : -1; };
    const auto row = [](int) { return QVariant(qint64(7)); };
    const QString condition = "ID = 7";
    // The condition has 6 characters and trailing spaces make up the rest, so the length is
    // exactly the bound and one more space goes past it.
    const QString atBound = condition + QString(db::kMaxFilterTextLength - condition.size(), ' ');
    EXPECT_TRUE(db::FilterExpr::compile(atBound, field)->matches(row));
    const QString inList = "ID IN (" + QString("1, ").repeated(4000000) + "7)";
    // The first two texts are longer than the bound. The last two are within it and must be
    // refused for their content, an overlong word as value and as field name, which is where a
    // message could repeat 100000 characters.
    for (const QString& text : {atBound + " ", inList, QString("ID = ") + QString(100000, 'x'),
                                QString("ID = 7 AND ") + QString(100000, 'y') + " = 1"}) {
        try {
            db::FilterExpr::compile(text, field);
            // This records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << text.size();
        } catch (const db::DatabaseError& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_LT(message.size(), 200) << message.left(300).toStdString();
            // Only a text past the bound has to name it; the shorter ones fail for another reason.
            if (text.size() > db::kMaxFilterTextLength) {
                EXPECT_TRUE(message.contains(QString::number(db::kMaxFilterTextLength))) << message.toStdString();
            }
        }
    }
}

}  // namespace
