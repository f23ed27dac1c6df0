#pragma once
// The module's data module: `Database1` ("Data_Base") that adopts the host's session, and the language
// dispatcher. Created at library load, freed by LibExit.
#include <QString>
#include <memory>

#include "platform/db/database.h"

class TDataModule_Library {
public:
    TDataModule_Library();
    ~TDataModule_Library();

    db::Database Database1{"Data_Base"};
    // The table views' translated texts, read from traducaodevexpress.ini beside the host program (name=text
    // lines of its [Localizer] section), active when the file was found.
    QString cxLocalizerFile;
    bool cxLocalizerActive = false;

    void DataModuleCreate();
    // Prepares a connection the module opens (role, national-language settings, current company); also
    // for second connections to the same database.
    static void Database1AfterConnect(db::Database& sender);
    void SetEmpresa(double empresa);
};

extern TDataModule_Library* DataModule_Library;

// Reads the host's session parameters ("*BDE*" rows of korva.korva_session, in n_value order) as
// name=value lines joined by CR LF, and deletes the rows.
void LeParametrosSessaoBDE(QString& parametros);
