// A data source freed before the controls and grids bound to it (a window's source shared with another
// window that closes first): the controls let go of it instead of touching freed memory.
#include <QDialog>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"

namespace {

using korva::test::UiTest;

TEST_F(UiTest, ControlsAndGridsOutliveTheirDataSource) {
    korva::test::TempDatabase db;
    db::Query q;
    q.setSql("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    q.open();
    db::Query detail;
    detail.setSql("SELECT USERNAME FROM ALL_USERS WHERE USER_ID > :CODIGO_EMPRESA");
    QDialog window;
    auto* edit = new ui::DBEdit(&window, "DBEdit1");
    auto* grid = new ui::DBGrid(&window, "DBGrid1");
    {
        db::DataSource ds(&q);
        edit->bind(&ds, "RAZAO_SOCIAL");
        grid->setDataSource(&ds);
        detail.setMasterSource(&ds);
        EXPECT_EQ(edit->text(), "Frigorífico Vale do Boi Ltda");
        EXPECT_EQ(grid->model()->rowCount(), 1);
    }
    EXPECT_EQ(grid->model()->rowCount(), 0);
    q.close();
    q.open();  // no listener of the freed source is called
    detail.setMasterSource(nullptr);
    delete grid;
    delete edit;
}

}  // namespace
