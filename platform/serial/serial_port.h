#pragma once
// A serial line as the peripherals use it (the optical bar-code reader of the payment modality window, the
// cheque reader): the port and its settings, open and close with catchable errors, a connected state for
// the indicator lamps, and a packet splitter that delivers, on the user-interface thread, each text found
// between the start and stop strings.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace serial {

enum class Paridade { Nenhuma, Par, Impar, Marca, Espaco };
enum class ControleFluxo { Nenhum, Hardware, Software };
enum class BitsParada { Um, UmEMeio, Dois };

struct Configuracao {
    QString porta = "COM2";
    int velocidade = 9600;  // 2400, 4800, 9600, 14400, 19200, 38400
    int bitsDados = 8;      // 5 to 8
    BitsParada bitsParada = BitsParada::Um;
    Paridade paridade = Paridade::Nenhuma;
    // The reader's design setting: output CTS flow (hardware) with RTS handshake, XON/XOFF off.
    ControleFluxo fluxo = ControleFluxo::Hardware;
};

class SerialPort : public QObject {
    Q_OBJECT
  public:
    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    Configuracao configuracao;
    // The packet splitter: a packet starts after `inicio` (empty: at once) and ends before `fim`. A packet
    // is at most kPacoteMaximo bytes: what a reader sends past that without its stop string (a line left
    // open, a device that is no reader) is dropped up to the next stop string and reported through the
    // application's exception handler, so the line never keeps more than that.
    QString inicio;
    QString fim = "\r\n";
    static constexpr int kPacoteMaximo = 64 * 1024;

    // Opens the port with the current settings; a port that does not exist, is busy or refuses a setting
    // raises std::runtime_error naming it.
    void open();
    void close();
    bool connected() const { return fd_ >= 0; }

    // Each packet found, on the thread that owns the port.
    std::function<void(const QString& pacote)> onPacket;
    // The connected state changed (the lamps).
    std::function<void(bool ligado)> onConnectedChange;

    // The set-up dialog: asks for the port through the module's prompter, keeping the other settings;
    // false when the user cancelled (nothing changes).
    bool setupDialog();

    // Settings the line really uses after open (tests read them back from the device).
    struct Efetiva {
        int velocidade = 0, bitsDados = 0;
        bool doisBitsParada = false, paridade = false, paridadeImpar = false, paridadeMarcaEspaco = false,
             rtscts = false, xonxoff = false;
    };
    Efetiva efetiva() const;

  private:
    void le();
    void separaPacotes();
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QByteArray buffer_;
    int buscado_ = 0;          // bytes of buffer_ already searched for the stop string in vain
    bool descartando_ = false; // inside an over-long packet: bytes are dropped up to its stop string
};

// Baud rate of a stored value; any other value keeps `atual`.
int velocidadeDe(int valor, int atual);

// A reader's stored line settings (the workstation's peripheral row) over `cfg`: speed and data bits only
// when valid, stop bits 1, 1.5 or else two, parity "Nenhum", "Par", "Ímpar", "Marca" or else space, flow
// "Nenhum", "Hardware", "Software" or else unchanged.
void aplicaParametros(Configuracao& cfg, int velocidade, int bitsDados, double bitsParada, const QString& paridade,
                      const QString& fluxo);

}  // namespace serial
