/*
 * Opens a pseudo-terminal pair in the constructor, holds both ends for the object's lifetime and
 * writes codes on the master, so that whoever opens the slave path reads them as serial input.
 */
#include "tests/fakes/fake_leitor_codbar.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

namespace korva::test {

FakeLeitorCodBar::FakeLeitorCodBar() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    porta_ = QString::fromLocal8Bit(ptsname(master_));
    slave_ = ::open(porta_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
}

FakeLeitorCodBar::~FakeLeitorCodBar() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

void FakeLeitorCodBar::le(const QString& codigo) { envia(codigo.toLatin1() + "\r\n"); }

void FakeLeitorCodBar::envia(const QByteArray& dados) {
    // A short write raises just as an error does, so a test cannot go on with half a code.
    if (::write(master_, dados.constData(), size_t(dados.size())) != dados.size())
        throw std::runtime_error("reader write failed");
}

}  // namespace korva::test
