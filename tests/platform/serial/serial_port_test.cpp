// The packet splitter over a pseudo-terminal: a reader that sends megabytes without its stop string costs
// one bounded buffer and one message, and the packets after it arrive as sent.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "platform/serial/serial_port.h"
#include "platform/ui/guard.h"
#include "tests/fakes/fake_leitor_codbar.h"

namespace {

TEST(SerialPort, TenMegabytesWithoutTheStopStringAreDroppedWithOneMessageAndTheNextPacketArrives) {
    korva::test::FakeLeitorCodBar leitor;
    serial::SerialPort porta;
    porta.configuracao.porta = leitor.porta();
    porta.configuracao.fluxo = serial::ControleFluxo::Nenhum;
    QStringList pacotes, erros;
    porta.onPacket = [&](const QString& p) { pacotes << p; };
    ui::setExceptionHandler([&](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
    porta.open();
    // The line's buffer is small: the reader writes from a thread of its own while the port reads here.
    std::atomic<bool> escrito = false;
    std::thread escritor([&] {
        leitor.le("111");
        leitor.envia(QByteArray(10 << 20, '7'));
        leitor.le("222");  // the end of the over-long packet: dropped with it
        leitor.le("333");
        escrito = true;
    });
    QElapsedTimer t;
    t.start();
    while ((!escrito || pacotes.size() < 2) && t.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    escritor.join();
    ui::setExceptionHandler({});
    EXPECT_EQ(pacotes, (QStringList{"111", "333"}));
    ASSERT_EQ(erros.size(), 1) << erros.join("|").toStdString();
    EXPECT_TRUE(erros[0].startsWith("Leitura descartada: o leitor enviou mais de 64 KB sem o fim do pacote"))
        << erros[0].toStdString();
}

}  // namespace
