#pragma once
// Tests on a real X display: erp-host as its own process, with its real dialogs, driven only by X input and
// read from the screen and the database.
//
//   Tela tela;                                  // Xvfb 1366 x 768 on a free display, openbox on it
//   Demo demo;                                  // a fresh demo plant (a copy of the build's)
//   Host host(tela, demo, {"--module", "cattlebill", "--window", "F_Titulo_Pagar"});
//   ASSERT_TRUE(host.esperaJanela("Títulos a Pagar"));
//   Controle c = host.controle("B_Grava");      // where the control is on the screen, as the user sees it
//   tela.clica(c.centro());                     // an X click there (xdotool)
//   tela.tecla("Escape");                       // X keys (xdotool key names: Return, Tab, alt+F4, space)
//   tela.digita("abc");
//   ASSERT_TRUE(host.esperaFim());              // the process ended by itself (bounded wait)
//   EXPECT_EQ(host.codigoSaida(), 0);
//
// Where the controls are comes from the host's test probe (KORVA_SONDA, set by Host): a JSON of the shown
// windows, their titles and screen rectangles, and their named controls (and the unnamed buttons and edits
// of Qt's dialogs) with caption or text, enabled and focus. Whether a window is on the screen is asked of
// the X server itself (the clients the window manager manages), so that a window Qt hid but the server
// still shows is seen as still there.
//
// Nothing waits for a fixed time: every wait is for a condition (a window mapped or gone, a control shown,
// a process ended), bounded by a timeout, returning false when it did not come.
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace tela_test {

constexpr int kEspera = 15000;  // ms: the bound of every wait unless a test gives its own

// A window the window manager manages, as the X server has it.
struct JanelaX {
    unsigned long id = 0;
    QString titulo;
    QRect retangulo;  // the client area on the screen
};

// An X server of the test's own (Xvfb at 1366 x 768, its display number chosen by the server) with
// openbox managing its windows. Stopped when destroyed. A failure to start is reported by `erro()`.
class Tela {
public:
    Tela();
    ~Tela();
    Tela(const Tela&) = delete;
    Tela& operator=(const Tela&) = delete;

    bool pronta() const { return display_ != nullptr; }
    QString erro() const { return erro_; }
    QString nome() const { return nome_; }  // ":N", for DISPLAY

    // The windows on the screen, managed by the window manager (mapped), in stacking order.
    QList<JanelaX> janelas() const;
    std::optional<JanelaX> janela(const QString& titulo) const;  // the topmost one of that title
    bool esperaJanela(const QString& titulo, int ms = kEspera) const;
    bool esperaSemJanela(const QString& titulo, int ms = kEspera) const;
    // The title of the window that has the keyboard focus (the window manager's active window).
    QString janelaAtiva() const;
    // Where the close button of a window's title bar is (the window manager's frame around it).
    QPoint botaoFechar(const JanelaX& janela) const;

    // Waits until `condicao` holds, checking it again whenever the X server reports a change and at
    // least every 50 ms; false after `ms`.
    bool espera(const std::function<bool()>& condicao, int ms = kEspera) const;

    // The whole screen as it is shown.
    QImage foto() const;

    // X input, as the user's mouse and keyboard (xdotool over XTest).
    void clica(const QPoint& p, int botao = 1) const;
    void clicaDuplo(const QPoint& p) const;
    void tecla(const QString& teclas) const;  // one or more xdotool key names, space-separated
    void digita(const QString& texto) const;

    // The environment for a client of this display.
    QProcessEnvironment ambiente() const;

private:
    bool xdotool(const QStringList& args) const;

    QProcess xvfb_, wm_;
    void* display_ = nullptr;  // Display*
    QString nome_, erro_;
    QTemporaryDir casa_;       // HOME and XDG folders of the programs on this display
};

// A fresh demo plant for one test: a copy of the build's, with its own settings file.
class Demo {
public:
    Demo();
    QString caminho() const { return caminho_; }
    QString configuracao() const { return dir_.filePath("korva-erp.ini"); }
    // One value of the database: the first column of the first row (empty when none).
    QString valor(const QString& sql) const;
    void executa(const QString& sql) const;

private:
    QTemporaryDir dir_;
    QString caminho_;
};

// A control of a window shown by the host, as the test probe reports it.
struct Controle {
    QString janela;  // the window's title
    QString nome, classe, texto;
    QRect retangulo;  // on the screen
    bool habilitado = false, foco = false;
    QPoint centro() const { return retangulo.center(); }
};

// Where the keyboard is, as the probe reports it: the control by its name (an unnamed part of a control, a
// radio button of a group, a page control's tab bar, a grid's cell editor, by the name of the control that
// holds it), the part's class, whether it is a box that takes no typing, and its window's title.
struct Foco {
    QString controle, classe, janela;
    bool somenteLeitura = false;
};

// erp-host as the user starts it, on `tela`, over `demo` (with --db, --modules-dir and the probe given).
// Killed when destroyed if it is still running.
class Host {
public:
    Host(Tela& tela, const Demo& demo, const QStringList& args);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The window with this title is on the screen, and the host reports it shown.
    bool esperaJanela(const QString& titulo, int ms = kEspera);
    bool esperaSemJanela(const QString& titulo, int ms = kEspera);
    // The process ended by itself within `ms`.
    bool esperaFim(int ms = kEspera);
    bool terminou() const { return processo_.state() == QProcess::NotRunning; }
    int codigoSaida() const;
    QString saida();  // what it wrote to standard output and error so far

    // What the probe reports now (empty when the host does not answer).
    QJsonObject sonda() const;
    // The visible control named `nome`, else the one whose caption (accelerator '&' ignored) or text is
    // `nome`, in the window titled `janela` (empty: any), looked for in the window with the keyboard first,
    // then from the topmost down.
    std::optional<Controle> controle(const QString& nome, const QString& janela = {}) const;
    // The control, waited for until it is shown and enabled.
    std::optional<Controle> esperaControle(const QString& nome, const QString& janela = {}, int ms = kEspera);
    // The name of the widget that has the keyboard focus (empty when unnamed).
    QString foco() const;
    // The control the keyboard is in (empty when none).
    Foco focado() const;

    // The user's hands: a click on the shown, enabled control (false, with nothing done, when it is not
    // there or disabled); a click into a field, its text typed, and Tab to leave it.
    bool clica(const QString& nome, const QString& janela = {});
    bool preenche(const QString& campo, const QString& texto, const QString& janela = {});

private:
    Tela& tela_;
    QProcess processo_;
    QString sonda_;
    QByteArray saida_;
};

}  // namespace tela_test
