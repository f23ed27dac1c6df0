#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace serial {

namespace {

speed_t codigoVelocidade(int v) {
    switch (v) {
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        default:
            return 0;
    }
}

int velocidadeDoCodigo(speed_t s) {
    switch (s) {
        case B2400:
            return 2400;
        case B4800:
            return 4800;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        default:
            return 0;
    }
}

[[noreturn]] void falha(const QString& oque, const QString& porta) {
    throw std::runtime_error(
        QString("%1 %2: %3").arg(oque, porta, QString::fromLocal8Bit(std::strerror(errno))).toStdString());
}

}  // namespace

void aplicaParametros(Configuracao& cfg, int velocidade, int bitsDados, double bitsParada, const QString& paridade,
                      const QString& fluxo) {
    cfg.velocidade = velocidadeDe(velocidade, cfg.velocidade);
    if (bitsDados >= 5 && bitsDados <= 8) cfg.bitsDados = bitsDados;
    cfg.bitsParada = bitsParada == 1 ? BitsParada::Um : bitsParada == 1.5 ? BitsParada::UmEMeio : BitsParada::Dois;
    cfg.paridade = paridade == "Nenhum"                     ? Paridade::Nenhuma
                   : paridade == "Par"                      ? Paridade::Par
                   : paridade == QString::fromUtf8("Ímpar") ? Paridade::Impar
                   : paridade == "Marca"                    ? Paridade::Marca
                                                            : Paridade::Espaco;
    if (fluxo == "Nenhum") cfg.fluxo = ControleFluxo::Nenhum;
    if (fluxo == "Hardware") cfg.fluxo = ControleFluxo::Hardware;
    if (fluxo == "Software") cfg.fluxo = ControleFluxo::Software;
}

int velocidadeDe(int valor, int atual) {
    switch (valor) {
        case 2400:
        case 4800:
        case 9600:
        case 14400:
        case 19200:
        case 38400:
            return valor;
        default:
            return atual;
    }
}

SerialPort::SerialPort(QObject* parent) : QObject(parent) {}

SerialPort::~SerialPort() {
    onConnectedChange = nullptr;
    close();
}

void SerialPort::open() {
    if (connected()) close();
    const QByteArray caminho = configuracao.porta.toLocal8Bit();
    const int fd = ::open(caminho.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) falha("Porta serial", configuracao.porta);
    termios t{};
    if (tcgetattr(fd, &t) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        falha("Porta serial", configuracao.porta);
    }
    cfmakeraw(&t);
    // 14400 has no line code here: the nearest standard rate below it.
    const speed_t vel = codigoVelocidade(configuracao.velocidade == 14400 ? 9600 : configuracao.velocidade);
    if (vel) {
        cfsetispeed(&t, vel);
        cfsetospeed(&t, vel);
    }
    t.c_cflag &= ~CSIZE;
    t.c_cflag |= configuracao.bitsDados == 5   ? CS5
                 : configuracao.bitsDados == 6 ? CS6
                 : configuracao.bitsDados == 7 ? CS7
                                               : CS8;
    // One and a half stop bits exist only with five data bits on the line; the driver uses two.
    if (configuracao.bitsParada == BitsParada::Um)
        t.c_cflag &= ~CSTOPB;
    else
        t.c_cflag |= CSTOPB;
    t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    switch (configuracao.paridade) {
        case Paridade::Nenhuma:
            break;
        case Paridade::Par:
            t.c_cflag |= PARENB;
            break;
        case Paridade::Impar:
            t.c_cflag |= PARENB | PARODD;
            break;
        case Paridade::Marca:
            t.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        case Paridade::Espaco:
            t.c_cflag |= PARENB | CMSPAR;
            break;
    }
    t.c_cflag &= ~CRTSCTS;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (configuracao.fluxo == ControleFluxo::Hardware) t.c_cflag |= CRTSCTS;
    if (configuracao.fluxo == ControleFluxo::Software) t.c_iflag |= IXON | IXOFF;
    t.c_cflag |= CREAD | CLOCAL;
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        falha("Porta serial", configuracao.porta);
    }
    fd_ = fd;
    buffer_.clear();
    buscado_ = 0;
    descartando_ = false;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { le(); });
    if (onConnectedChange) onConnectedChange(true);
}

void SerialPort::close() {
    if (fd_ < 0) return;
    notifier_.reset();
    ::close(fd_);
    fd_ = -1;
    if (onConnectedChange) onConnectedChange(false);
}

SerialPort::Efetiva SerialPort::efetiva() const {
    Efetiva e;
    termios t{};
    if (fd_ < 0 || tcgetattr(fd_, &t) != 0) return e;
    e.velocidade = velocidadeDoCodigo(cfgetospeed(&t));
    const tcflag_t cs = t.c_cflag & CSIZE;
    e.bitsDados = cs == CS5 ? 5 : cs == CS6 ? 6 : cs == CS7 ? 7 : 8;
    e.doisBitsParada = t.c_cflag & CSTOPB;
    e.paridade = t.c_cflag & PARENB;
    e.paridadeImpar = t.c_cflag & PARODD;
    e.paridadeMarcaEspaco = t.c_cflag & CMSPAR;
    e.rtscts = t.c_cflag & CRTSCTS;
    e.xonxoff = t.c_iflag & IXON;
    return e;
}

void SerialPort::le() {
    char dados[512];
    for (;;) {
        const ssize_t n = ::read(fd_, dados, sizeof dados);
        if (n > 0) {
            buffer_.append(dados, int(n));
            // Split as the bytes come: the kept buffer never passes the longest packet by more than a read.
            separaPacotes();
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            // The other end went away (a reader unplugged): the line stays open until closed, but stops
            // watching so the event loop is not woken again and again.
            if (n == 0 || errno == EIO) notifier_->setEnabled(false);
        }
        break;
    }
}

void SerialPort::separaPacotes() {
    const QByteArray ini = inicio.toLatin1();
    const QByteArray fim = this->fim.toLatin1();
    for (;;) {
        if (descartando_) {
            // The rest of an over-long packet goes, up to and with its stop string; a tail that may be the
            // start of the stop string stays for the next read.
            const int f = fim.isEmpty() ? -1 : buffer_.indexOf(fim);
            if (f < 0) {
                const int guarda = std::min<int>(int(buffer_.size()), std::max<int>(0, int(fim.size()) - 1));
                buffer_.remove(0, buffer_.size() - guarda);
                return;
            }
            buffer_.remove(0, f + fim.size());
            descartando_ = false;
            buscado_ = 0;
        }
        int comeco = 0;
        if (!ini.isEmpty()) {
            comeco = buffer_.indexOf(ini);
            if (comeco < 0) {
                buffer_.clear();
                buscado_ = 0;
                return;
            }
            comeco += ini.size();
        }
        // Only the bytes not yet searched (and the stop string's length before them) are searched again.
        const int desde = std::max(comeco, buscado_ - std::max(0, int(fim.size()) - 1));
        const int termino = fim.isEmpty() ? buffer_.size() : buffer_.indexOf(fim, desde);
        if (termino < 0 || (fim.isEmpty() && termino == comeco)) {
            if (buffer_.size() - comeco <= kPacoteMaximo) {
                buscado_ = int(buffer_.size());
                return;
            }
            const qsizetype lidos = buffer_.size() - comeco;
            buffer_.clear();
            buscado_ = 0;
            descartando_ = !fim.isEmpty();
            ui::handleException(this, std::runtime_error(
                                          QString("Leitura descartada: o leitor enviou mais de %1 KB sem o fim do "
                                                  "pacote (%2 bytes).")
                                              .arg(kPacoteMaximo / 1024)
                                              .arg(lidos)
                                              .toStdString()));
            return;
        }
        const QString pacote = QString::fromLatin1(buffer_.mid(comeco, termino - comeco));
        buffer_.remove(0, termino + fim.size());
        buscado_ = 0;
        if (onPacket) onPacket(pacote);
    }
}

bool SerialPort::setupDialog() {
    ui::Prompt p;
    p.type = ui::PromptType::Input;
    p.caption = "Porta";
    p.text = QString::fromUtf8("Porta do leitor");
    p.value = configuracao.porta;
    const ui::Answer a = ui::prompter().ask(p);
    if (a.result != ui::mrOk || a.value.trimmed().isEmpty()) return false;
    configuracao.porta = a.value.trimmed();
    return true;
}

}  // namespace serial
