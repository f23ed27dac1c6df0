#include "tests/support/temp_database.h"

#include "db/database_files.h"

namespace korva::test {

TempDatabase::TempDatabase(bool demo, const QString& user) {
    path_ = dir_.filePath("test.db");
    korva::dbfiles::createDatabase(path_, demo);
    host_ = db::Connection::open(path_);
    host_->setSessionValue("USER", user);
    host_->execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    if (demo) host_->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
    database_ = std::make_unique<db::Database>("Data_Base");
    database_->setHandle(host_->handle());
    db::setDefaultDatabase(database_.get());
}

TempDatabase::~TempDatabase() {
    if (db::defaultDatabase() == database_.get()) db::setDefaultDatabase(nullptr);
    database_.reset();
    host_.reset();
}

}  // namespace korva::test
