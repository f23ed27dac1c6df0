// A database file out of reach, damaged or that cannot be written, met by each way this system opens one:
// the module's own connection from its parameters, the second connection of the logs, a database link.
// The user reads which file and what to do, in Portuguese, never the engine's English.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/db/database.h"
#include "platform/db/settings.h"
#include "tests/support/banco_estragado.h"
#include "tests/support/temp_database.h"

namespace {

TEST(AberturaDoBanco, EveryConnectionNamesTheFileItCannotOpenAndWhatToDo) {
    korva::test::TempDatabase base(false);
    QTemporaryDir dir;
    // Damaged: a good file whose schema page was overwritten past its header.
    const QString danificado = dir.filePath("danificado.db");
    db::Connection::open(danificado, true).reset();
    korva::test::danificaBanco(danificado);
    const korva::test::SomenteLeitura leitura(base.path());
    ASSERT_TRUE(leitura.valida()) << "no read-only file could be made here";
    const struct {
        QString arquivo;
        const char* diz;
    } casos[] = {{dir.filePath("pasta-que-nao-existe/banco.db"), "não existe ou não pode ser acessado"},
                 {danificado, "está danificado ou não é um banco de dados"},
                 {leitura.path(), "está somente para leitura"}};
    auto confere = [](const QString& arquivo, const char* diz, const std::function<void()>& abre) {
        try {
            abre();
            ADD_FAILURE() << "opened";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.text().contains(arquivo)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(diz))) << e.text().toStdString();
            for (const char* ingles : {"unable to open", "malformed", "readonly", "not a database", "Cannot open"})
                EXPECT_FALSE(e.text().contains(ingles)) << e.text().toStdString();
        }
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        // The module's own connection, from its parameter list.
        confere(c.arquivo, c.diz, [&] {
            db::Database d;
            d.setParamsText("SERVER NAME=" + c.arquivo);
            d.open();
        });
        // A link to the file, read through the module's session.
        korva::overrideSetting("dblink/FILIAL", c.arquivo);
        confere(c.arquivo, c.diz, [&] { base.database().connection().select("SELECT * FROM KORVA.DUAL@FILIAL"); });
        korva::overrideSetting("dblink/FILIAL", QVariant());
    }
    // The session's log file, which the logs' second connection writes: a damaged one beside a good database.
    const QString copia = dir.filePath("copia.db"), log = dir.filePath("copia-log.db");
    ASSERT_TRUE(QFile::copy(base.path(), copia));
    ASSERT_TRUE(QFile::copy(danificado, log));
    confere(log, "está danificado ou não é um banco de dados", [&] { db::Connection::open(copia)->openSibling(); });
}

}  // namespace
