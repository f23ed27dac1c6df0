// The settlement's early-slaughter incentive map number, as the note texts read it.
#include <gtest/gtest.h>

#include "tests/edoc/manager/manager_fixture.h"

namespace {

TEST(PkgAcerto, IncentiveMapNumberOfASettlement) {
    korva::test::TempDatabase db;
    db.host().execute(
        "INSERT INTO KORVA_PEC.ACERTO_INCENTIVO_PRECOCE (ID_ACERTO, NUMERO_MAPA) VALUES (950001, ' "
        "MS-2025/0042 ')");
    EXPECT_EQ(db.host()
                  .scalar("SELECT KORVA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE(950001) FROM DUAL")
                  .toString(),
              "MS-2025/0042");
    EXPECT_TRUE(db.host()
                    .scalar("SELECT KORVA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE(950002) FROM DUAL")
                    .isNull());
}

}  // namespace
