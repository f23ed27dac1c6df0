#pragma once
// A fresh database with the integration tables filled for a fake service on loopback.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "tests/fakes/fake_http_service.h"
#include "tests/support/temp_database.h"

namespace connectors_test {

class ConnectorTest : public ::testing::Test {
protected:
    korva::test::TempDatabase db{false};
    fakes::FakeHttpService service;

    QString url() const { return QString::fromStdString(service.baseUrl()); }
    // A connection of its own, as another workstation would read the committed rows.
    db::ResultSet outside(const QString& sql) {
        auto other = db::Connection::open(db.path());
        return other->select(sql);
    }
    qint64 countOutside(const QString& table) { return outside("SELECT COUNT(*) FROM " + table).rows[0][0].toLongLong(); }
    // "Basic base64(user:password)"
    static std::string basic(const char* credentials) {
        return "Basic " + QByteArray(credentials).toBase64().toStdString();
    }
};

}  // namespace connectors_test
