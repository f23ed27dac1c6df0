// The point-of-sale connection: its own transaction state beside the module's.
#include "framework/conexao_firedac.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "tests/support/temp_database.h"

TEST(ConexaoFireDAC, StatementsCommitAtOnceUnlessItStartsATransaction) {
    korva::test::TempDatabase db;
    TConexaoFireDAC pdv(db.database());
    db::Database& fd = pdv.FDConnection();
    EXPECT_FALSE(fd.inTransaction());
    EXPECT_EQ(fd.connection().user(), "FATURISTA");

    db::Query grava(&fd);
    grava.setSql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'B' WHERE ID_CUPOM = 77");
    grava.execSQL();
    // Committed: the module's own connection sees it at once.
    EXPECT_EQ(db.database()
                  .connection()
                  .scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 77")
                  .toString(),
              "B");

    // Its own transaction: rolled back on it, whatever the module does.
    fd.startTransaction();
    EXPECT_TRUE(fd.inTransaction());
    EXPECT_FALSE(db.database().inTransaction());
    grava.setSql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 77");
    grava.execSQL();
    EXPECT_EQ(db.database()
                  .connection()
                  .scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 77")
                  .toString(),
              "B");
    fd.rollback();
    EXPECT_EQ(fd.connection().scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 77").toString(),
              "B");
}
