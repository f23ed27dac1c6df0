/*
 * Gives each test its own database and ready-made queries over it. SetUp creates and fills the
 * product table through the host before the test body runs, and the query helpers work on the same
 * TempDatabase. They return their queries closed, so a test can set parameters, handlers or a
 * master source before it calls open. Single values can also be read through the host, apart from
 * any query's rows, to check what was really stored.
 */
#pragma once
// A fresh database with one product table of five rows, and helpers to build queries on it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "tests/support/temp_database.h"

namespace korva::test {

class DatasetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<TempDatabase>();
        auto& c = db_->host();
        c.execute(
            "CREATE TABLE KORVA.PROD (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), SITUACAO CHAR(1), "
            "VALOR NUMBER(15,2), DATA DATE, QTD NUMBER(10), FOTO BLOB)");
        c.execute(
            "INSERT INTO KORVA.PROD VALUES (1, 'Picanha', 'A', 89.9, TO_DATE('01/03/2026','DD/MM/YYYY'), 10, "
            "NULL)");
        c.execute(
            "INSERT INTO KORVA.PROD VALUES (2, 'Alcatra', 'A', 59.5, TO_DATE('02/03/2026','DD/MM/YYYY'), 0, "
            "NULL)");
        // Rows 3, 4 and 5 each leave a different column null: DATA, QTD and SITUACAO in that
        // order. FOTO is null throughout.
        c.execute("INSERT INTO KORVA.PROD VALUES (3, 'Costela', 'I', 29.9, NULL, 5, NULL)");
        c.execute(
            "INSERT INTO KORVA.PROD VALUES (4, 'Cupim', 'A', 9.75, TO_DATE('04/03/2026','DD/MM/YYYY'), NULL, "
            "NULL)");
        c.execute(
            "INSERT INTO KORVA.PROD VALUES (5, 'Fraldinha', NULL, 45, TO_DATE('05/03/2026','DD/MM/YYYY'), 2, "
            "NULL)");
    }

    std::unique_ptr<db::Query> query(const QString& sql = "SELECT * FROM KORVA.PROD ORDER BY ID") {
        auto q = std::make_unique<db::Query>(&db_->database());
        q->setSql(sql);
        return q;
    }
    // A cached-update query with a full update object.
    std::unique_ptr<db::Query> cachedQuery(db::UpdateSql& upd) {
        auto q = query();
        upd.setDatabase(&db_->database());
        upd.modifySQL.setText(
            "UPDATE KORVA.PROD SET ID = :ID, NOME = :NOME, VALOR = :VALOR, QTD = :QTD\n"
            "WHERE ID = :OLD_ID");
        upd.insertSQL.setText(
            "INSERT INTO KORVA.PROD (ID, NOME, VALOR, QTD) VALUES (:ID, :NOME, :VALOR, :QTD)");
        upd.deleteSQL.setText("DELETE FROM KORVA.PROD WHERE ID = :OLD_ID");
        q->cachedUpdates = true;
        // The query keeps a bare pointer to upd, so a test declares upd before the query and the
        // query is destroyed first.
        q->updateObject = &upd;
        return q;
    }
    QVariant scalar(const QString& sql) { return db_->host().scalar(sql); }

    std::unique_ptr<TempDatabase> db_;
};

}  // namespace korva::test
