// Data sources: notifications to controls, master/detail, held notifications.
#include <gtest/gtest.h>

#include "platform/db/data_source.h"
#include "tests/platform/db/dataset_fixture.h"

namespace {

using korva::test::DatasetTest;

// Adds a detail table to the products: ID 1 has two notes, ID 2 has one, and IDs 3 to 5 have none.
// The record counts in the tests rest on this.
class MasterDetail : public DatasetTest {
  protected:
    void SetUp() override {
        // The base SetUp creates db_, so it must run before db_ is used here.
        DatasetTest::SetUp();
        auto& c = db_->host();
        c.execute("CREATE TABLE KORVA.PROD_OBS (ID NUMBER(10), LINHA NUMBER(5), TEXTO VARCHAR2(60))");
        c.execute("INSERT INTO KORVA.PROD_OBS VALUES (1, 1, 'um-a')");
        c.execute("INSERT INTO KORVA.PROD_OBS VALUES (1, 2, 'um-b')");
        c.execute("INSERT INTO KORVA.PROD_OBS VALUES (2, 1, 'dois')");
    }
};

TEST_F(MasterDetail, DataSourceTellsScrollsChangesAndStates) {
    auto q = query();
    db::DataSource ds(q.get());
    QStringList log;
    ds.onDataChange = [&](db::DataSource&, db::Field* f) {
        log << (f ? "data:" + f->fieldName() : "data:row");
    };
    ds.onStateChange = [&](db::DataSource& s) { log << QString("state:%1").arg(int(s.dataSet()->state())); };
    q->open();
    q->next();
    q->edit();
    q->fieldByName("NOME").setAsString("x");
    q->cancel();
    // States print as numbers: 1 is Browse, 2 is Edit. open gives the first pair, next the lone
    // data:row, edit and cancel each a state followed by a row notice, and the assignment names
    // its field.
    EXPECT_EQ(log, (QStringList{"state:1", "data:row", "data:row", "state:2", "data:row", "data:NOME",
                                "state:1", "data:row"}));

    // Shared by two windows' controls: each listener hears, and a removed one no longer does.
    int a = 0, b = 0;
    const int ida = ds.addDataListener([&](db::Field*) { ++a; });
    ds.addStateListener([&] { ++b; });
    q->next();
    // a counts the scroll alone, since it is removed before edit; b counts the edit alone, since a
    // scroll changes no state. The checks come before cancel, which would raise the state count
    // again.
    ds.removeListener(ida);
    q->edit();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    q->cancel();
}

TEST_F(MasterDetail, DisableControlsHoldsNotificationsAndSendsThemOnce) {
    auto q = query();
    db::DataSource ds(q.get());
    q->open();
    int data = 0, state = 0;
    ds.onDataChange = [&](db::DataSource&, db::Field*) { ++data; };
    ds.onStateChange = [&](db::DataSource&) { ++state; };
    // The calls nest, so only the second enableControls releases anything. The scroll over five
    // rows, the edit and the cancel then arrive as one data and one state notice.
    q->disableControls();
    q->disableControls();
    for (q->first(); !q->eof(); q->next()) {
    }
    q->edit();
    q->cancel();
    q->enableControls();
    EXPECT_EQ(data + state, 0) << "nested: still disabled";
    q->enableControls();
    EXPECT_EQ(data, 1);
    EXPECT_EQ(state, 1);
    q->enableControls();  // unbalanced: harmless
    EXPECT_EQ(data, 1);
}

TEST_F(MasterDetail, DetailFollowsTheMastersRowAndReopensOnlyWhenTheKeyChanges) {
    auto master = query("SELECT ID, NOME FROM KORVA.PROD ORDER BY ID");
    db::DataSource ds(master.get());
    auto detail = query("SELECT LINHA, TEXTO FROM KORVA.PROD_OBS WHERE ID = :ID ORDER BY LINHA");
    // The detail's :ID parameter is filled from the master's field of the same name, and a move
    // that changes this value reopens the detail.
    detail->setMasterSource(&ds);
    int opens = 0;
    detail->afterOpen = [&](db::Query&) { ++opens; };
    master->open();
    ASSERT_TRUE(detail->active()) << "the detail opens with its master";
    EXPECT_EQ(detail->recordCount(), 2);
    EXPECT_EQ(detail->paramByName("ID").asInteger(), 1);
    master->next();
    EXPECT_EQ(detail->recordCount(), 1);
    EXPECT_EQ(detail->fieldByName("TEXTO").asString(), "dois");
    master->next();
    EXPECT_TRUE(detail->isEmpty());
    // Opening and two moves make three opens; the third found no notes for row 3 but still counts,
    // since the detail is open and empty.
    EXPECT_EQ(opens, 3);

    // Editing the master's other fields does not reopen the detail; a detail row being edited survives.
    master->first();
    EXPECT_EQ(opens, 4);
    detail->edit();
    detail->fieldByName("TEXTO").setAsString("editando");
    master->edit();
    master->fieldByName("NOME").setAsString("x");
    master->cancel();
    EXPECT_EQ(opens, 4);
    EXPECT_EQ(detail->state(), db::DataSetState::Edit);
    detail->cancel();

    // A new master row has no key yet: the detail stays open and empty, ready for new rows.
    master->append();
    EXPECT_TRUE(detail->active());
    EXPECT_TRUE(detail->isEmpty());
    master->cancel();
    EXPECT_EQ(master->fieldByName("ID").asInteger(), 5) << "cancelling an append leaves the last row current";
    EXPECT_TRUE(detail->isEmpty());
    master->first();
    EXPECT_EQ(detail->recordCount(), 2);

    // A second window's detail on the same shared source.
    auto other = query("SELECT COUNT(*) N FROM KORVA.PROD_OBS WHERE ID = :id");
    // The parameter is :id and the master's field ID, so names match without regard to case.
    other->setMasterSource(&ds);
    master->next();
    EXPECT_EQ(other->fieldByName("N").asInteger(), 1);
    EXPECT_EQ(detail->recordCount(), 1);

    master->close();
    EXPECT_FALSE(detail->active());
    EXPECT_FALSE(other->active());
}

}  // namespace
