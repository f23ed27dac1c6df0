#include "framework/datamodule_library.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/db/query.h"
#include "platform/db/settings.h"

TDataModule_Library* DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library() {
    Database1.afterConnect = [](db::Database& d) { Database1AfterConnect(d); };
    db::setDefaultDatabase(&Database1);
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    if (db::defaultDatabase() == &Database1) db::setDefaultDatabase(nullptr);
}

void TDataModule_Library::DataModuleCreate() {
    // Beside the host program (the running executable), not beside the library.
    const QString file = QCoreApplication::applicationDirPath() + "/traducaodevexpress.ini";
    if (QFileInfo::exists(file)) {
        cxLocalizerFile = file;
        cxLocalizerActive = true;
    }
}

void TDataModule_Library::Database1AfterConnect(db::Database& sender) {
    db::Query q(&sender);
    // The application role's password is a deployment setting; it is never shown or logged.
    const QString senha = korva::setting("database/rolePassword", QString()).toString();
    q.setSql("SET ROLE KORVA_USER IDENTIFIED BY " + senha);
    q.execSQL();
    q.setSql("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    q.execSQL();
    q.setSql("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
    bool ok = false;
    const double empresa = sender.paramValue("DEFAULT COMPANY").trimmed().toDouble(&ok);
    q.paramByName("empresa").setAsFloat(ok ? empresa : 1);
    q.execSQL();
}

void TDataModule_Library::SetEmpresa(double empresa) {
    db::Query q(&Database1);
    q.setSql("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
    q.paramByName("empresa").setAsFloat(empresa);
    q.execSQL();
}

void LeParametrosSessaoBDE(QString& parametros) {
    db::Query q(db::defaultDatabase());
    q.setSql("select * from korva.korva_session where name like '*BDE*%' order by n_value");
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next()) {
        QString nome = q.fieldByName("name").asString();
        nome.remove("*BDE*");
        linhas << nome + "=" + q.fieldByName("c_value").asString();
    }
    parametros = linhas.join("\r\n");
    q.close();
    q.setSql("delete korva.korva_session where name like '*BDE*%'");
    q.execSQL();
}
