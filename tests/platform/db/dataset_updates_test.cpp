// Cached updates through the update object, immediate writes, and re-reading rows from the database.
#include <gtest/gtest.h>

#include "tests/platform/db/dataset_fixture.h"

namespace {

using korva::test::DatasetTest;

TEST_F(DatasetTest, CachedUpdatesApplyWithOldKeysAndCommit) {
    db::UpdateSql upd;
    auto q = cachedQuery(upd);
    int applied = 0;
    q->afterApply = [&](db::Query&) { ++applied; };
    q->open();
    q->edit();
    // The update must look for the old key 1 and write 100; searching by the new value would find
    // no row.
    q->fieldByName("ID").setAsInteger(100);  // the key itself changes
    q->fieldByName("VALOR").setAsFloat(1.5);
    q->post();
    q->locate("ID", 3);
    q->deleteRecord();
    q->append();
    q->fieldByName("ID").setAsInteger(7);
    q->fieldByName("NOME").setAsString("Maminha");
    q->post();
    q->append();
    q->fieldByName("ID").setAsInteger(8);
    q->post();
    q->deleteRecord();  // inserted and deleted in the cache: nothing to write
    EXPECT_TRUE(q->updatesPending());
    // The three are the changed row 1, the deleted row 3 and the inserted row 7; row 8 came and
    // went within the cache.
    EXPECT_EQ(q->pendingCount(), 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.PROD").toLongLong(), 5) << "nothing written before apply";

    EXPECT_TRUE(q->applyUpdates());
    // The event runs once for the whole apply, not once for each of the three rows.
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(q->updatesPending()) << "applied rows stay cached until commitUpdates";
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(q->pendingCount(), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KORVA.PROD WHERE ID = 100").toDouble(), 1.5);
    // None of these keys may exist: 1 became 100, 3 was deleted and 8 was not written.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.PROD WHERE ID IN (1, 3, 8)").toLongLong(), 0);
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA.PROD WHERE ID = 7").toString(), "Maminha");
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA.PROD WHERE ID = 100").toString(), "A")
        << "columns the statement does not list are left alone";
}

TEST_F(DatasetTest, CancelUpdatesRestoresTheRowsAsRead) {
    db::UpdateSql upd;
    auto q = cachedQuery(upd);
    q->open();
    q->edit();
    q->fieldByName("NOME").setAsString("x");
    q->post();
    q->last();
    q->deleteRecord();
    q->append();
    q->fieldByName("ID").setAsInteger(9);
    q->post();
    q->cancelUpdates();
    EXPECT_FALSE(q->updatesPending());
    // The count was also 5 just before the cancel (one row deleted, one added), so it proves
    // little alone; the locates below check which rows are there.
    EXPECT_EQ(q->recordCount(), 5);
    EXPECT_TRUE(q->locate("ID", 1));
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Picanha");
    EXPECT_TRUE(q->locate("ID", 5));
    EXPECT_FALSE(q->locate("ID", 9));
}

TEST_F(DatasetTest, StatementsThatWriteNothingMakeAnInMemoryTable) {
    // The four texts are empty, a block comment, a plain SELECT and a line comment. Whichever is
    // used for all three statements, applying must succeed and leave the rows in the query.
    for (const char* text : {"", "/* inserido para permitir alterar */", "SELECT 1 FROM DUAL", "-- nada\n"}) {
        db::UpdateSql upd(&db_->database());
        upd.modifySQL.setText(text);
        upd.insertSQL.setText(text);
        upd.deleteSQL.setText(text);
        // The casts give the columns a name and a type while WHERE 1 = 0 returns no row, so the
        // table starts empty but can be filled.
        auto q = query(
            "SELECT CAST(NULL AS VARCHAR2(2)) CONECTOR, CAST(NULL AS VARCHAR2(30)) CAMPO FROM DUAL "
            "WHERE 1 = 0");
        q->cachedUpdates = true;
        q->updateObject = &upd;
        q->open();
        EXPECT_TRUE(q->isEmpty());
        q->append();
        q->fieldByName("CAMPO").setAsString("VALOR");
        q->post();
        q->append();
        q->fieldByName("CAMPO").setAsString("QTD");
        q->post();
        q->first();
        q->edit();
        q->fieldByName("CONECTOR").setAsString("E");
        q->post();
        EXPECT_TRUE(q->applyUpdates()) << text;
        q->commitUpdates();
        // The rows outlive the commit although no database table holds them, so they exist only in
        // this query.
        EXPECT_EQ(q->recordCount(), 2) << text;
        EXPECT_EQ(q->fieldByName("CONECTOR").asString(), "E") << text;
    }
}

TEST_F(DatasetTest, StatementExpressionsAndListedColumnsOnly) {
    db::UpdateSql upd(&db_->database());
    // Values pass through the statement's own expressions: the null QTD becomes 0, TRUNC cuts
    // 15:45 off the date, and 2.25 is rounded to 2.3. VALOR is named twice and takes the same
    // value in both places.
    upd.modifySQL.setText(
        "UPDATE KORVA.PROD SET QTD = NVL(:QTD, 0), DATA = TRUNC(:DATA),\n"
        "  VALOR = DECODE(:VALOR, NULL, 0, ROUND(:VALOR, 1))\nWHERE ID = :OLD_ID");
    auto q = query();
    q->cachedUpdates = true;
    q->updateObject = &upd;
    q->open();
    q->locate("ID", 4);
    q->edit();
    q->fieldByName("DATA").setAsDateTime(QDateTime(QDate(2026, 4, 10), QTime(15, 45)));
    q->fieldByName("VALOR").setAsFloat(2.25);
    // NOME is changed in the cache but the statement does not list it, so the table keeps "Cupim".
    q->fieldByName("NOME").setAsString("não gravado");
    q->post();
    q->applyUpdates();
    EXPECT_EQ(scalar("SELECT QTD FROM KORVA.PROD WHERE ID = 4").toLongLong(), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KORVA.PROD WHERE ID = 4").toDouble(), 2.3);
    EXPECT_EQ(scalar("SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM KORVA.PROD WHERE ID = 4").toString(),
              "10/04/2026 00:00");
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA.PROD WHERE ID = 4").toString(), "Cupim");
}

TEST_F(DatasetTest, FailingApplyWritesNothingAndKeepsTheCache) {
    db::UpdateSql upd;
    auto q = cachedQuery(upd);
    q->open();
    q->edit();
    q->fieldByName("NOME").setAsString("primeiro");
    q->post();
    q->next();
    q->edit();
    // Row 1 holds a valid change and is applied before this one, which makes the failure arrive
    // when something has already been written.
    q->fieldByName("ID").setAsInteger(3);  // collides with an existing key
    q->post();
    EXPECT_THROW(q->applyUpdates(), db::DatabaseError);
    EXPECT_EQ(q->pendingCount(), 2) << "the cache is kept";
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA.PROD WHERE ID = 1").toString(), "Picanha")
        << "the rows before the failure were rolled back too";
    // A transaction left open here would swallow the writes that follow.
    EXPECT_FALSE(db_->host().inTransaction());

    // Fixed and applied again, every row goes once.
    q->edit();
    // The failed apply left the query on the second row, so this replaces the colliding 3 with a
    // free key before the retry.
    q->fieldByName("ID").setAsInteger(20);
    q->post();
    EXPECT_TRUE(q->applyUpdates());
    q->commitUpdates();
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA.PROD WHERE ID = 1").toString(), "primeiro");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.PROD WHERE ID = 20").toLongLong(), 1);

    // A row that vanished from the table fails the modify statement.
    q->locate("ID", 4);
    q->edit();
    q->fieldByName("QTD").setAsInteger(1);
    q->post();
    // The row is removed behind the query's back, so the UPDATE matches nothing. That is no SQL
    // error by itself, yet applyUpdates must report it.
    db_->host().execute("DELETE FROM KORVA.PROD WHERE ID = 4");
    try {
        q->applyUpdates();
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.text(), "Update failed");
    }
}

TEST_F(DatasetTest, UpdateErrorHandlerFailsAbortsSkipsOrRetries) {
    struct Case {
        db::UpdateAction action;
        bool raises;
        bool returns;       // applyUpdates' result when it does not raise
        bool otherWritten;  // the good row is in the database afterwards
    };
    // Fail raises and Abort returns false, both leaving the good row unwritten. Skip passes over
    // the bad row and Retry tries it again, and both go on to the good one.
    const Case cases[] = {
        {db::UpdateAction::Fail, true, false, false},
        {db::UpdateAction::Abort, false, false, false},
        {db::UpdateAction::Skip, false, true, true},
        {db::UpdateAction::Retry, false, true, true},
    };
    for (const Case& c : cases) {
        // The cases write to the table, so the fixture is set up again to give each of them the
        // same starting rows.
        SetUp();
        db::UpdateSql upd;
        auto q = cachedQuery(upd);
        q->open();
        q->edit();
        // The failing row is the first and the good one the last, so finding "bom" in the table
        // shows that work went on after the error.
        q->fieldByName("ID").setAsInteger(2);  // duplicate key
        q->post();
        q->last();
        q->edit();
        q->fieldByName("NOME").setAsString("bom");
        q->post();
        int calls = 0;
        q->onUpdateError = [&](db::Query& d, const std::exception&, db::UpdateKind kind) {
            EXPECT_EQ(kind, db::UpdateKind::Modify);
            ++calls;
            if (c.action == db::UpdateAction::Retry) {
                // Put a free key into the failing row's cached values and try again.
                d.first();
                // The value is put straight into the cached record, without edit and post. The
                // retry then writes 50 while still finding the row by its old key, as the check
                // for "Picanha" under ID 50 shows.
                d.currentRecordMutable()->values[d.fieldByName("ID").index()] = qint64(50);
            }
            return c.action;
        };
        if (c.raises) {
            EXPECT_THROW(q->applyUpdates(), db::DatabaseError);
        } else {
            EXPECT_EQ(q->applyUpdates(), c.returns) << int(c.action);
        }
        // One call is enough even for Retry, because the second attempt succeeds.
        EXPECT_EQ(calls, 1) << int(c.action);
        // Both rows stay pending in every case, written or not, since commitUpdates is not called.
        EXPECT_EQ(q->pendingCount(), 2) << int(c.action);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.PROD WHERE NOME = 'bom'").toLongLong(),
                  c.otherWritten ? 1 : 0)
            << int(c.action);
        if (c.action == db::UpdateAction::Retry) {
            EXPECT_EQ(scalar("SELECT NOME FROM KORVA.PROD WHERE ID = 50").toString(), "Picanha");
        }
    }
}

// The handler is told which cached row failed and can discard that row's change alone: a changed row gets
// its values as read back, an inserted row goes; the others stay cached and are written.
TEST_F(DatasetTest, UpdateErrorNamesTheFailedRowWhoseChangeAloneCanBeDiscarded) {
    struct Case {
        const char* name;
        db::UpdateKind kind;
        db::UpdateAction action;
    };
    // Both kinds of failure are combined with carrying on and with raising, because discarding the
    // row must work the same way when the apply itself is rolled back.
    const Case cases[] = {
        {"changed row, skipped", db::UpdateKind::Modify, db::UpdateAction::Skip},
        {"inserted row, skipped", db::UpdateKind::Insert, db::UpdateAction::Skip},
        {"changed row, failed", db::UpdateKind::Modify, db::UpdateAction::Fail},
        {"inserted row, failed", db::UpdateKind::Insert, db::UpdateAction::Fail},
    };
    for (const Case& c : cases) {
        SetUp();
        db::UpdateSql upd;
        auto q = cachedQuery(upd);
        q->open();
        // The delete of row 4 and the new name of row 1 are the changes that must survive when the
        // failing row is discarded.
        q->locate("ID", 4);
        q->deleteRecord();
        q->locate("ID", 1);
        q->edit();
        q->fieldByName("NOME").setAsString("bom");
        q->post();
        // The failing row: a key that is taken.
        if (c.kind == db::UpdateKind::Modify) {
            // Moving row 3 to key 2 collides with row 2, while the insert further down collides
            // with row 5.
            q->locate("ID", 3);
            q->edit();
            q->fieldByName("ID").setAsInteger(2);
            q->fieldByName("NOME").setAsString("ruim");
        } else {
            q->append();
            q->fieldByName("ID").setAsInteger(5);
            q->fieldByName("NOME").setAsString("ruim");
        }
        q->post();
        const db::Bookmark falha = q->bookmark();
        // The query is moved off the failing row, so failedUpdate() has to name it by itself and
        // not just return the current position. In the insert cases it differs from any row that
        // was read.
        q->first();
        db::Bookmark nomeada = 0;
        q->onUpdateError = [&](db::Query& d, const std::exception&, db::UpdateKind kind) {
            EXPECT_EQ(kind, c.kind) << c.name;
            nomeada = d.failedUpdate();
            // Discarding inside the handler takes the bad change out of the cache before the
            // action is returned, so even Fail leaves two pending changes and not three.
            d.cancelRowUpdates(nomeada);
            return c.action;
        };
        if (c.action == db::UpdateAction::Fail) {
            EXPECT_THROW(q->applyUpdates(), db::DatabaseError) << c.name;
            EXPECT_EQ(q->pendingCount(), 2) << c.name << ": the delete and the good change stay cached";
            // With no handler, the next apply would raise on any further error; it succeeds
            // because the colliding change is already gone.
            q->onUpdateError = nullptr;
        }
        EXPECT_TRUE(q->applyUpdates()) << c.name;
        EXPECT_EQ(nomeada, falha) << c.name;
        // The failed row is known only while the handler runs; afterwards the bookmark is 0.
        EXPECT_EQ(q->failedUpdate(), db::Bookmark(0)) << c.name;
        q->commitUpdates();
        EXPECT_EQ(scalar("SELECT NOME FROM KORVA.PROD WHERE ID = 1").toString(), "bom") << c.name;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.PROD WHERE ID = 4").toLongLong(), 0) << c.name;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.PROD WHERE NOME = 'ruim'").toLongLong(), 0) << c.name;
        // What the query shows: the changed row as read, no inserted row.
        EXPECT_EQ(q->recordCount(), 4) << c.name;
        // Row 3 is found under its old key, so the discard restored the key as well as the name.
        EXPECT_TRUE(q->locate("ID", 3)) << c.name;
        EXPECT_EQ(q->fieldByName("NOME").asString(), "Costela") << c.name;
    }
}

TEST_F(DatasetTest, LiveQueryWritesAtEachPostAndDelete) {
    db::UpdateSql upd;
    auto q = cachedQuery(upd);
    // The update object stays in place and only the caching is switched off, so its statements now
    // run at post and delete, without applyUpdates.
    q->cachedUpdates = false;
    q->open();
    q->edit();
    q->fieldByName("NOME").setAsString("vivo");
    q->post();
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA.PROD WHERE ID = 1").toString(), "vivo");
    EXPECT_FALSE(q->updatesPending());
    q->append();
    q->fieldByName("ID").setAsInteger(6);
    q->post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.PROD").toLongLong(), 6);
    q->locate("ID", 2);
    q->deleteRecord();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.PROD WHERE ID = 2").toLongLong(), 0);

    // A failing write keeps the row in edit with its values.
    q->first();
    q->edit();
    // Key 3 is taken, so the write fails inside post. The user's value must stay in the field for
    // correction, and cancel then brings back 1.
    q->fieldByName("ID").setAsInteger(3);
    EXPECT_THROW(q->post(), db::DatabaseError);
    EXPECT_EQ(q->state(), db::DataSetState::Edit);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 3);
    q->cancel();
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 1);

    auto readOnly = query();
    readOnly->open();
    // Editing is allowed without an update object; the refusal comes only when post has to write.
    readOnly->edit();
    readOnly->fieldByName("NOME").setAsString("x");
    EXPECT_THROW(readOnly->post(), db::DatabaseError) << "no update object: nothing can be written";
}

TEST_F(DatasetTest, RefreshRecordRereadsTheRowAndLeavesNothingPending) {
    struct Case {
        const char* name;
        QString keyFields;
        bool updateObject;
    };
    // The key used for the re-read comes either from keyFields or from the OLD_ parameter in the
    // update object's statements. Each case offers just one of the two.
    const Case cases[] = {
        {"keyFields", "ID", false},
        {"update object's OLD_ key", "", true},
    };
    for (const Case& c : cases) {
        SetUp();
        db::UpdateSql upd;
        auto q = cachedQuery(upd);
        // Removing the update object leaves keyFields as the only source of the key.
        if (!c.updateObject) q->updateObject = nullptr;
        // The first column is not the key: the wrong key would find another row.
        q->setSql("SELECT NOME, ID, VALOR FROM KORVA.PROD ORDER BY ID");
        q->keyFields = c.keyFields;
        q->open();
        q->locate("ID", 3);
        q->edit();
        // This change is posted to the cache and not applied, so the refresh must discard the 1
        // and show the 33 written from outside.
        q->fieldByName("VALOR").setAsFloat(1);
        q->post();
        db_->host().execute("UPDATE KORVA.PROD SET NOME = 'Costela Janela', VALOR = 33 WHERE ID = 3");
        EXPECT_TRUE(q->refreshRecord()) << c.name;
        EXPECT_EQ(q->fieldByName("NOME").asString(), "Costela Janela") << c.name;
        EXPECT_DOUBLE_EQ(q->fieldByName("VALOR").asFloat(), 33) << c.name;
        EXPECT_FALSE(q->updatesPending()) << c.name;
        // The row is replaced where it stands and the position does not change.
        EXPECT_EQ(q->recNo(), 3) << c.name;

        db_->host().execute("DELETE FROM KORVA.PROD WHERE ID = 3");
        // When the row is gone the call returns false and the fields keep the values last read.
        EXPECT_FALSE(q->refreshRecord()) << c.name;
        EXPECT_EQ(q->fieldByName("NOME").asString(), "Costela Janela") << c.name;
    }
}

TEST_F(DatasetTest, RefreshKeepsTheCurrentRowByKey) {
    auto q = query("SELECT NOME, ID FROM KORVA.PROD ORDER BY NOME");
    q->keyFields = "ID";
    q->open();
    q->locate("ID", 4);
    // "A Cupim" sorts ahead of "Alcatra", so the row moves to the top of the list. Its old
    // position would point at another row, and only the key finds it again.
    db_->host().execute("UPDATE KORVA.PROD SET NOME = 'A Cupim' WHERE ID = 4");
    q->refresh();
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 4);
    EXPECT_EQ(q->recNo(), 1);
    // With the key gone there is nothing to return to, so the refresh falls back to the first of
    // the four rows left.
    db_->host().execute("DELETE FROM KORVA.PROD WHERE ID = 4");
    q->refresh();
    EXPECT_EQ(q->recNo(), 1) << "a vanished row leaves the first row current";
    EXPECT_EQ(q->recordCount(), 4);
}

TEST_F(DatasetTest, ReopenAtRowGoesBackToItsRowAlsoWhenTheScopeThrows) {
    auto q = query("SELECT NOME, ID FROM KORVA.PROD ORDER BY NOME");
    q->open();
    q->locate("ID", 4);
    try {
        // The guard notes the key 4 here and does its work when it leaves scope. It needs a name,
        // since an unnamed temporary would be destroyed at the end of this line.
        const db::ReopenAtRow volta(*q, "ID");
        db_->host().execute("UPDATE KORVA.PROD SET NOME = 'A Cupim' WHERE ID = 4");
        // Walking away shows that the return goes by the remembered key and not by the position at
        // the end of the scope.
        q->first();
        q->next();
        // Unwinding destroys the guard before the catch block runs, so the reopen happens while
        // the exception is in flight and must not replace it; the message check confirms this.
        throw std::runtime_error("the window's own failure");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the window's own failure");
    }
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 4);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "A Cupim") << "the list is read again";
    // The new name sorts first, which the position shows only if the query was really run again.
    EXPECT_EQ(q->recNo(), 1);
}

}  // namespace
