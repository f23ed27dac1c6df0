// Qt's own texts in the session's language: the message-box buttons and the file dialog's title read in
// Portuguese for language 1 and in Spanish for 2; English for 3, and English kept where no translation is.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "host/qt_idioma.h"

namespace {

struct Textos {
    QString sim, abrir;
};

Textos textos() {
    return {QCoreApplication::translate("QPlatformTheme", "&Yes"), QCoreApplication::translate("QFileDialog", "Open")};
}

TEST(QtIdioma, QtsDialogsSpeakTheSessionsLanguage) {
    const struct {
        int idioma;
        const char* sim;
        const char* abrir;
    } casos[] = {{1, "&Sim", "Abrir"}, {2, "&Sí", "Abrir"}, {3, "&Yes", "Open"}};
    for (const auto& c : casos) {
        const QString arquivo = host::installQtTranslation(c.idioma);
        ASSERT_FALSE(arquivo.isEmpty()) << "language " << c.idioma << ": Qt's translations are not installed";
        EXPECT_EQ(textos().sim, QString::fromUtf8(c.sim)) << c.idioma;
        EXPECT_EQ(textos().abrir, QString::fromUtf8(c.abrir)) << c.idioma;
    }
    // No translation in the folder: nothing installed, Qt keeps the texts it has.
    QTemporaryDir vazia;
    EXPECT_TRUE(host::installQtTranslation(1, vazia.path()).isEmpty());
    EXPECT_TRUE(host::installQtTranslation(4).isEmpty());
}

}  // namespace
