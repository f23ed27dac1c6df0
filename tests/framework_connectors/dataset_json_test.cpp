// Rows of queries as the webhook payloads carry them.
#include <gtest/gtest.h>

#include "framework/dataset_json.h"
#include "tests/support/temp_database.h"

namespace {

class DataSetJson : public ::testing::Test {
protected:
    korva::test::TempDatabase db{false};
};

TEST_F(DataSetJson, EveryFieldKindHasItsJsonForm) {
    db.host().executeNative(
        "CREATE TABLE T (ID INTEGER, NOME VARCHAR2(20), OBS CLOB, VALOR NUMBER, FLAG NUMBER(1), DATA DATE, "
        "FOTO BLOB)");
    db.host().execute("INSERT INTO T VALUES (1, 'Boi', 'gordo', 12.5, 1, :D, :B)",
                      {{"D", QDateTime(QDate(2024, 5, 1), QTime(0, 0))}, {"B", QByteArray("\x01\xff", 2)}});
    db.host().execute("INSERT INTO T VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL)");
    db::Query q;
    q.setSql("SELECT ID, NOME, OBS, VALOR, FLAG, DATA, FOTO FROM T ORDER BY ID");
    q.open();
    q.fieldByName("FLAG").setDataType(db::FieldType::Boolean);

    const auto primeiro = dataset_json::rowObject(q);
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(net::jsonText(*primeiro).toStdString(),
              R"({"id":1,"nome":"Boi","obs":"gordo","valor":12.5,"flag":true,"data":"2024-05-01 00:00:00",)"
              R"("foto":[1,255]})");
    q.next();
    EXPECT_EQ(net::jsonText(*dataset_json::rowObject(q)).toStdString(),
              R"({"id":2,"nome":"","obs":"","valor":0,"flag":false,"data":null,"foto":[]})");

    // The kinds the host's queries do not produce, set on the fields as typed queries do.
    struct Caso {
        db::FieldType tipo;
        QVariant valor;
        const char* json;
    };
    const Caso casos[] = {
        {db::FieldType::Currency, 1234.5, R"("1234,50")"},
        {db::FieldType::Currency, 2.12345, R"("2,1235")"},
        {db::FieldType::Currency, QVariant(), "null"},
        {db::FieldType::Date, QDateTime(QDate(2024, 5, 1), QTime(13, 4, 5)), R"("2024-05-01")"},
        {db::FieldType::Time, QDateTime(QDate(2024, 5, 1), QTime(13, 4, 5)), R"("13:04:05")"},
        {db::FieldType::Float, 0.1 + 0.2, "0.3"},
        {db::FieldType::Float, 1234567.125, "1234567.125"},
    };
    db::Query tipada;
    tipada.setSql("SELECT VALOR FROM T WHERE ID = 1");
    tipada.open();
    db::Field& campo = tipada.fieldByName("VALOR");
    for (const Caso& caso : casos) {
        campo.setDataType(caso.tipo);
        tipada.edit();
        campo.setValue(caso.valor);
        EXPECT_EQ(net::jsonText(dataset_json::fieldJson(campo)).toStdString(), caso.json) << int(caso.tipo);
        tipada.cancel();
    }
}

TEST_F(DataSetJson, RowArrayKeepsThePositionAndEmptyQueriesGiveNothing) {
    db::Query q;
    q.setSql("SELECT 1 AS CODIGO_EMPRESA, 'A' AS DOCUMENTO FROM DUAL UNION ALL SELECT 2, 'B' FROM DUAL "
             "UNION ALL SELECT 3, 'C' FROM DUAL");
    q.open();
    q.next();
    q.next();
    const auto linhas = dataset_json::rowArray(q);
    ASSERT_TRUE(linhas);
    EXPECT_EQ(net::jsonText(*linhas).toStdString(), R"([{"codigo_empresa":1,"documento":"A"},{"codigo_empresa":2,"documento":"B"},)"
                                      R"({"codigo_empresa":3,"documento":"C"}])");
    EXPECT_EQ(q.recNo(), 3);

    db::Query vazia;
    vazia.setSql("SELECT 1 AS X FROM DUAL WHERE 1 = 0");
    vazia.open();
    EXPECT_FALSE(dataset_json::rowObject(vazia));
    EXPECT_FALSE(dataset_json::rowArray(vazia));
}

// A computed column no row gives a value is written as its expression's kind: "" for text, 0 for a
// number (an order with no monitoring sends "id_monitoramento":0, not null).
TEST_F(DataSetJson, AComputedColumnThatIsNullInEveryRowIsWrittenAsItsExpressionsKind) {
    db.host().executeNative("CREATE TABLE O (ID INTEGER, NOME VARCHAR2(20))");
    db.host().executeNative("CREATE TABLE M (ID_M INTEGER, ID_O INTEGER, OBS VARCHAR2(20), DATA DATE)");
    db.host().execute("INSERT INTO O VALUES (7, 'Boi')");
    db::Query q;
    q.setSql("SELECT O.ID, (SELECT MAX(M.ID_M) FROM M WHERE M.ID_O = O.ID) ID_MONITORAMENTO, "
             "(SELECT MAX(M.OBS) FROM M WHERE M.ID_O = O.ID) AS OBS, "
             "NVL((SELECT MIN(M.OBS) FROM M), NULL) || NULL JUNTO, (SELECT COUNT(*) FROM M) QTD, "
             "(SELECT MAX(M.ID_M) FROM M) * 2 DOBRO, (SELECT MAX(M.DATA) FROM M) DATA, NULL NADA FROM O");
    q.open();
    EXPECT_EQ(net::jsonText(*dataset_json::rowObject(q)).toStdString(),
              R"({"id":7,"id_monitoramento":0,"obs":"","junto":"","qtd":0,"dobro":0,"data":null,)"
              R"("nada":null})");
}

TEST_F(DataSetJson, AFieldOfUnknownKindStopsTheConversion) {
    db::Query q;
    q.setSql("SELECT 5 AS Codigo FROM DUAL");
    q.open();
    q.field(0).setDataType(db::FieldType::Unknown);
    try {
        dataset_json::rowObject(q);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot find type for field \"codigo\"");
    }
}

}  // namespace
