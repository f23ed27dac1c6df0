// korva-senha --db PATH USER: stores a new password hash for a database user of ALL_USERS. The password is
// read twice from the terminal without echo (or once from standard input when it is not a terminal) and
// never printed.
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <string>

#include "db/database_files.h"
#include "platform/db/authenticator.h"
#include "platform/db/connection.h"
#include "platform/db/log_file.h"

namespace {

std::string leSenha(const char* pergunta) {
    const bool terminal = isatty(STDIN_FILENO);
    termios antes{};
    if (terminal) {
        std::fprintf(stderr, "%s", pergunta);
        tcgetattr(STDIN_FILENO, &antes);
        termios sem = antes;
        sem.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    }
    std::string senha;
    std::getline(std::cin, senha);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fprintf(stderr, "\n");
    }
    return senha;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || args[1] != "--db") {
        std::fprintf(stderr, "usage: korva-senha --db PATH USER\n");
        return 1;
    }
    const QString caminho = args[2], usuario = args[3];
    if (!QFileInfo::exists(caminho)) {
        std::fprintf(stderr, "korva-senha: no database at %s\n", qPrintable(caminho));
        return 1;
    }
    const std::string senha = leSenha("Senha: ");
    if (isatty(STDIN_FILENO) && leSenha("Repita a senha: ") != senha) {
        std::fprintf(stderr, "korva-senha: as senhas não conferem\n");
        return 1;
    }
    // A database copied without its log file gets a whole new one here too, not a bare file that the
    // host would later take for a log file with its tables.
    db::setLogFileMaker(korva::dbfiles::makeLogFile);
    try {
        auto conn = db::Connection::open(caminho);
        // Passwords are kept in lower case, as the confirmation dialog types them.
        db::Authenticator::setPassword(*conn, usuario, QString::fromStdString(senha).toLower());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korva-senha: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "Senha de %s gravada.\n", qPrintable(usuario.toUpper()));
    return 0;
}
