/*
 * Runs a real program under test on a screen of its own and drives it as a user would. Tela starts
 * Xvfb and openbox, reads windows through Xlib and sends mouse and keys through xdotool; Demo
 * holds the database file the program works on; Host starts the program with both and asks it,
 * over a local socket, which windows and controls it shows. Nothing here sleeps for a fixed time:
 * actions return before the program has reacted, and callers wait with espera. Host keeps using
 * the Tela it was built with and runs on the Demo's files, so both must outlive it.
 */
#include "tests/display/tela.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QUuid>
#include <poll.h>

#include "korva_paths.h"
#include "platform/db/connection.h"
#include "tests/support/database_templates.h"

// Xlib's macros (None, Bool, Status...) stay in this unit, after every other header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tela_test {

namespace {

Display* dpy(void* d) { return static_cast<Display*>(d); }

// A window that goes away between being listed and being read is no error for a test.
int ignoraErro(Display*, XErrorEvent*) { return 0; }

// Returns the property's raw bytes. An absent property gives a null array, one that exists without
// items an empty array that is not null; the constructor of Tela relies on that difference for the
// client list.
QByteArray propriedade(Display* d, ::Window w, const char* nome, Atom tipo, unsigned long* itens = nullptr) {
    Atom real;
    int formato;
    unsigned long n = 0, resto = 0;
    unsigned char* dados = nullptr;
    const Atom atomo = XInternAtom(d, nome, False);
    QByteArray out;
    if (XGetWindowProperty(d, w, atomo, 0, 1 << 20, False, tipo, &real, &formato, &n, &resto, &dados) == Success &&
        dados) {
        // Xlib hands 32-bit items over as C longs, whatever their size: three window ids take 24
        // bytes where long has 8, not 12.
        const int tamanho = formato == 32 ? int(sizeof(long)) : formato / 8;
        out = QByteArray(reinterpret_cast<const char*>(dados), int(n) * tamanho);
        XFree(dados);
    }
    if (itens) *itens = n;
    return out;
}

// Reads a window-valued property of the root. One that holds a single id, such as the active
// window, comes back as a list of one; an absent one leaves n at 0 and gives an empty list.
QList<::Window> listaDeJanelas(Display* d, const char* nome) {
    unsigned long n = 0;
    const QByteArray dados = propriedade(d, DefaultRootWindow(d), nome, XA_WINDOW, &n);
    QList<::Window> out;
    const auto* ids = reinterpret_cast<const unsigned long*>(dados.constData());
    for (unsigned long i = 0; i < n; ++i) out << ::Window(ids[i]);
    return out;
}

// The UTF-8 title is preferred, since accented titles must match exactly; WM_NAME is read only
// when that is empty.
QString tituloDe(Display* d, ::Window w) {
    const QByteArray utf8 = propriedade(d, w, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False));
    if (!utf8.isEmpty()) return QString::fromUtf8(utf8);
    return QString::fromLatin1(propriedade(d, w, "WM_NAME", XA_STRING));
}

// Doubled ampersands are parked under a control character while the single ones are removed: "&Sim
// && N&ão" becomes "Sim & Não".
QString semAcelerador(QString s) {
    s.replace("&&", "\x01");
    s.remove('&');
    s.replace("\x01", "&");
    return s;
}

}  // namespace

// ---------------------------------------------------------------- Tela

Tela::Tela() {
    // The handler holds for the whole process. Xlib's default one would end the test run on the
    // first request for a window already gone; with this one, failures show only in the return
    // values of the calls.
    XSetErrorHandler(ignoraErro);
    // The server writes the display number it took to the descriptor named by -displayfd: here its output.
    xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"});
    if (!xvfb_.waitForStarted(kEspera)) {
        erro_ = "Xvfb cannot be started (Debian package xvfb): " + xvfb_.errorString();
        return;
    }
    QByteArray linha;
    QDeadlineTimer prazo(kEspera);
    // The number may arrive in pieces, so only a newline ends it: "7\n" becomes ":7" below. The
    // loop also gives up when Xvfb exits early.
    while (!linha.contains('\n') && !prazo.hasExpired() && xvfb_.state() == QProcess::Running) {
        xvfb_.waitForReadyRead(int(qMax<qint64>(1, prazo.remainingTime())));
        linha += xvfb_.readAllStandardOutput();
    }
    if (!linha.contains('\n')) {
        erro_ = "Xvfb gave no display number: " + QString::fromLocal8Bit(xvfb_.readAllStandardError());
        return;
    }
    nome_ = ":" + QString::fromLatin1(linha.trimmed());
    display_ = XOpenDisplay(nome_.toLatin1().constData());
    if (!display_) {
        erro_ = "display " + nome_ + " cannot be opened";
        return;
    }
    // The content of these events is never looked at; they are selected to wake the poll in
    // espera.
    XSelectInput(dpy(display_), DefaultRootWindow(dpy(display_)), PropertyChangeMask | SubstructureNotifyMask);

    // ambiente() takes DISPLAY from nome_, so this can only come once the number is known.
    wm_.setProcessEnvironment(ambiente());
    wm_.start("openbox", {"--sm-disable"});
    if (!wm_.waitForStarted(kEspera)) {
        erro_ = "openbox cannot be started (Debian package openbox): " + wm_.errorString();
        XCloseDisplay(dpy(display_));
        // Back to null so that the destructor does not close the connection a second time.
        display_ = nullptr;
        return;
    }
    // The window manager is up when it names its check window on the root.
    const bool gerente = espera([this] {
        // isNull and not isEmpty for the client list: on a screen without windows the list exists
        // but has no items.
        return !listaDeJanelas(dpy(display_), "_NET_SUPPORTING_WM_CHECK").isEmpty() &&
               !propriedade(dpy(display_), DefaultRootWindow(dpy(display_)), "_NET_CLIENT_LIST", XA_WINDOW).isNull();
    });
    if (!gerente && listaDeJanelas(dpy(display_), "_NET_SUPPORTING_WM_CHECK").isEmpty()) {
        erro_ = "openbox did not take the display";
        XCloseDisplay(dpy(display_));
        display_ = nullptr;
    }
}

// The connection is closed while the server still runs, because Xlib treats a lost server as a
// fatal error and exits. openbox goes before Xvfb, for the same dependence on the server.
Tela::~Tela() {
    if (display_) XCloseDisplay(dpy(display_));
    for (QProcess* p : {&wm_, &xvfb_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

// The environment for every program started on this screen: Qt is held to X11, and home,
// configuration and cache lie under casa_, away from those of the user running the tests.
QProcessEnvironment Tela::ambiente() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", nome_);
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", casa_.path());
    env.insert("XDG_CONFIG_HOME", casa_.filePath("config"));
    env.insert("XDG_CACHE_HOME", casa_.filePath("cache"));
    env.insert("XDG_RUNTIME_DIR", casa_.path());
    return env;
}

// The condition is tried before the deadline is checked, so it runs at least once, even with ms at
// 0, and a change during the last wait still counts. It may run many times and must bear
// repetition. The display must be open.
bool Tela::espera(const std::function<bool()>& condicao, int ms) const {
    QDeadlineTimer prazo(ms);
    for (;;) {
        if (condicao()) return true;
        if (prazo.hasExpired()) return false;
        // Woken by the server's next event (a window mapped, a title set, focus moved) or after 50 ms for
        // what the server does not announce (the host's own state).
        pollfd fd{ConnectionNumber(dpy(display_)), POLLIN, 0};
        XFlush(dpy(display_));
        // Events Xlib has already read from the socket would not wake poll, so the wait is skipped
        // when some are queued. They are then drained, or the next round would not wait at all.
        if (!XPending(dpy(display_))) poll(&fd, 1, int(qMin<qint64>(50, qMax<qint64>(1, prazo.remainingTime()))));
        while (XPending(dpy(display_))) {
            XEvent e;
            XNextEvent(dpy(display_), &e);
        }
    }
}

// Bottom to top, as the window manager stacks them; windows that are hidden or vanish meanwhile
// are left out.
QList<JanelaX> Tela::janelas() const {
    QList<JanelaX> out;
    if (!display_) return out;
    Display* d = dpy(display_);
    for (::Window w : listaDeJanelas(d, "_NET_CLIENT_LIST_STACKING")) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) continue;
        int x = 0, y = 0;
        ::Window filho;
        // The window manager puts each window inside a frame, so the window's own x and y are
        // relative to that; the translation gives screen coordinates, which the mouse needs.
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &filho);
        out << JanelaX{w, tituloDe(d, w), QRect(x, y, a.width, a.height)};
    }
    return out;
}

// Searched from the top down: of several windows with the same title, the topmost is returned.
std::optional<JanelaX> Tela::janela(const QString& titulo) const {
    const QList<JanelaX> todas = janelas();
    for (auto it = todas.rbegin(); it != todas.rend(); ++it)
        if (it->titulo == titulo) return *it;
    return std::nullopt;
}

bool Tela::esperaJanela(const QString& titulo, int ms) const {
    return espera([&] { return janela(titulo).has_value(); }, ms);
}

bool Tela::esperaSemJanela(const QString& titulo, int ms) const {
    return espera([&] { return !janela(titulo).has_value(); }, ms);
}

// The property can also hold a zero id when no window is active; that gives an empty title, like
// an absent property.
QString Tela::janelaAtiva() const {
    const QList<::Window> ativa = listaDeJanelas(dpy(display_), "_NET_ACTIVE_WINDOW");
    return ativa.isEmpty() || !ativa.first() ? QString() : tituloDe(dpy(display_), ativa.first());
}

// Gives a null point when the window has no frame extents.
QPoint Tela::botaoFechar(const JanelaX& janela) const {
    unsigned long n = 0;
    const QByteArray dados = propriedade(dpy(display_), janela.id, "_NET_FRAME_EXTENTS", XA_CARDINAL, &n);
    if (n < 4) return {};
    const auto* e = reinterpret_cast<const long*>(dados.constData());  // left, right, top, bottom
    // openbox puts the close button last in the title bar, a square as high as the bar's buttons.
    const int barra = int(e[2]) - int(e[3]);
    // With extents 1, 1, 20, 2 and a window at (100, 50) 400 wide, barra is 18, right() is 499,
    // and the point is (489, 40), above the window's own area.
    return {janela.retangulo.right() + int(e[1]) - barra / 2 - 2, janela.retangulo.top() - barra / 2 - 1};
}

QImage Tela::foto() const {
    Display* d = dpy(display_);
    const ::Window raiz = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, raiz, &a);
    XImage* img = XGetImage(d, raiz, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!img) return {};
    QImage out(a.width, a.height, QImage::Format_RGB32);
    for (int y = 0; y < a.height; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The server's 24-bit pixels carry no alpha; the upper byte is set so that colours compare
        // equal to opaque QRgb values.
        for (int x = 0; x < a.width; ++x) linha[x] = QRgb(XGetPixel(img, x, y)) | 0xff000000u;
    }
    XDestroyImage(img);
    return out;
}

// True only when xdotool ends in time with code 0. The mouse and key methods drop this result, so
// a failed action shows up as a later wait that runs out.
bool Tela::xdotool(const QStringList& args) const {
    QProcess p;
    p.setProcessEnvironment(ambiente());
    p.start("xdotool", args);
    return p.waitForFinished(kEspera) && p.exitCode() == 0;
}

void Tela::clica(const QPoint& p, int botao) const {
    xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", QString::number(botao)});
}

// Both clicks come from one xdotool run, so no process start falls between them.
void Tela::clicaDuplo(const QPoint& p) const {
    xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "--repeat", "2", "1"});
}

// Keys are separated by spaces and pressed in turn: "ctrl+a BackSpace" is two strokes. An empty
// string presses none.
void Tela::tecla(const QString& teclas) const {
    xdotool(QStringList{"key", "--clearmodifiers"} + teclas.split(' ', Qt::SkipEmptyParts));
}

// Goes to whatever has the keyboard, so wait for the focus first.
void Tela::digita(const QString& texto) const { xdotool({"type", "--delay", "15", texto}); }

// ---------------------------------------------------------------- Demo

Demo::Demo() {
    caminho_ = dir_.filePath("demo.db");
    korva::test::copyDatabase(korva::test::demoTemplateForToday(), caminho_);
}

// NULL becomes a null string, which toInt() reads as 0.
QString Demo::valor(const QString& sql) const {
    const QVariant v = db::Connection::open(caminho_)->scalar(sql);
    return v.isNull() ? QString() : v.toString();
}

void Demo::executa(const QString& sql) const { db::Connection::open(caminho_)->execute(sql); }

// ---------------------------------------------------------------- Host

Host::Host(Tela& tela, const Demo& demo, const QStringList& args) : tela_(tela) {
    // A new name for each Host, so that several can run at once without answering for one another.
    sonda_ = QDir::temp().filePath("korva-sonda-" + QUuid::createUuid().toString(QUuid::Id128));
    QProcessEnvironment env = tela.ambiente();
    env.insert("KORVA_SONDA", sonda_);
    env.insert("KORVA_SETTINGS_FILE", demo.configuracao());
    processo_.setProcessEnvironment(env);
    // Started from the user's home, as from a desktop: what the dialogs propose to save goes there.
    processo_.setWorkingDirectory(env.value("HOME"));
    processo_.setProcessChannelMode(QProcess::MergedChannels);
    processo_.start(ERP_HOST, QStringList{"--db", demo.caminho(), "--modules-dir", MODULES_DIR} + args);
    processo_.waitForStarted(kEspera);
}

Host::~Host() {
    if (processo_.state() != QProcess::NotRunning) {
        processo_.kill();
        processo_.waitForFinished(5000);
    }
    // A killed process cannot remove its own socket file.
    QFile::remove(sonda_);
}

// readAll gives only what is new; saida_ gathers it, so each call returns the whole output so far.
QString Host::saida() {
    saida_ += processo_.readAll();
    return QString::fromLocal8Bit(saida_);
}

// -1 stands for a crash. Meaningful only after esperaFim has returned true.
int Host::codigoSaida() const {
    return processo_.exitStatus() == QProcess::NormalExit ? processo_.exitCode() : -1;
}

bool Host::esperaFim(int ms) {
    QDeadlineTimer prazo(ms);
    while (processo_.state() != QProcess::NotRunning && !prazo.hasExpired()) {
        processo_.waitForFinished(int(qMax<qint64>(1, prazo.remainingTime())));
        saida_ += processo_.readAll();
    }
    return processo_.state() == QProcess::NotRunning;
}

// Each call is a new connection and a fresh snapshot, one JSON object ended by a newline. With no
// answer or a broken one the object is empty, so lookups find nothing and the waits simply try
// again.
QJsonObject Host::sonda() const {
    QLocalSocket s;
    s.connectToServer(sonda_);
    if (!s.waitForConnected(2000)) return {};
    QByteArray dados;
    QDeadlineTimer prazo(5000);
    while (!dados.endsWith('\n') && !prazo.hasExpired()) {
        // A timeout alone goes round again until the deadline; a closed connection ends the loop
        // with what is left to read.
        if (!s.waitForReadyRead(int(qMax<qint64>(1, prazo.remainingTime()))) &&
            s.state() != QLocalSocket::ConnectedState) {
            dados += s.readAll();
            break;
        }
        dados += s.readAll();
    }
    return QJsonDocument::fromJson(dados).object();
}

// Finds a control by its name or else by its visible text, in the windows titled `janela`, or in
// all of them when that is empty. The result describes one moment: its rectangle is out of date
// once the window moves.
std::optional<Controle> Host::controle(const QString& nome, const QString& janela) const {
    const QJsonArray janelas = sonda()["windows"].toArray();
    // The windows the server stacks, topmost last: a control is looked for from the top down.
    QList<JanelaX> ordem = tela_.janelas();
    QList<QJsonObject> candidatas;
    for (const QJsonValue& v : janelas)
        if (janela.isEmpty() || v["title"].toString() == janela) candidatas << v.toObject();
    std::sort(candidatas.begin(), candidatas.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        const auto pos = [&](const QJsonObject& o) {
            for (int i = int(ordem.size()) - 1; i >= 0; --i)
                if (ordem[i].titulo == o["title"].toString()) return i;
            // A window the host reports but the server does not show sorts last.
            return -1;
        };
        // The window with the keyboard first: a dialog may bear the title of the window it is shown over.
        if (a["active"].toBool() != b["active"].toBool()) return a["active"].toBool();
        return pos(a) > pos(b);
    });
    // Names are tried in all windows before any text, so a name in a lower window wins over a
    // caption in the top one. Texts are compared without accelerators: "Não" finds "&Não".
    for (const bool porNome : {true, false}) {
        for (const QJsonObject& j : candidatas) {
            for (const QJsonValue& c : j["controls"].toArray()) {
                const bool acha = porNome ? c["name"].toString() == nome
                                          : semAcelerador(c["text"].toString()) == semAcelerador(nome);
                if (!acha) continue;
                Controle out;
                out.janela = j["title"].toString();
                out.nome = c["name"].toString();
                out.classe = c["class"].toString();
                out.texto = c["text"].toString();
                out.retangulo = QRect(c["x"].toInt(), c["y"].toInt(), c["w"].toInt(), c["h"].toInt());
                out.habilitado = c["enabled"].toBool();
                out.foco = c["focus"].toBool();
                return out;
            }
        }
    }
    return std::nullopt;
}

std::optional<Controle> Host::esperaControle(const QString& nome, const QString& janela, int ms) {
    std::optional<Controle> achado;
    tela_.espera(
        [&] {
            achado = controle(nome, janela);
            return achado && achado->habilitado;
        },
        ms);
    // The last probe may have found the control still disabled; that counts as not found.
    return achado && achado->habilitado ? achado : std::nullopt;
}

QString Host::foco() const { return sonda()["focus"].toString(); }

// Without an answer from the host the strings are empty and somenteLeitura is false, so compare
// the control's name before trusting the flag.
Foco Host::focado() const {
    const QJsonObject f = sonda()["focused"].toObject();
    return Foco{f["control"].toString(), f["class"].toString(), f["window"].toString(), f["readOnly"].toBool()};
}

// Both sides must agree: the server shows the window and the host reports it. Only then can
// controle() look inside it and place it in the stack.
bool Host::esperaJanela(const QString& titulo, int ms) {
    return tela_.espera(
        [&] {
            if (!tela_.janela(titulo)) return false;
            for (const QJsonValue& v : sonda()["windows"].toArray())
                if (v["title"].toString() == titulo) return true;
            return false;
        },
        ms);
}

bool Host::esperaSemJanela(const QString& titulo, int ms) { return tela_.esperaSemJanela(titulo, ms); }

bool Host::clica(const QString& nome, const QString& janela) {
    const std::optional<Controle> c = esperaControle(nome, janela);
    if (!c) return false;
    tela_.clica(c->centro());
    return true;
}

// Replaces the field's text. Focus is awaited before typing, as the keys would otherwise land in
// the previous control, and it is compared with c->nome because `campo` may be a caption. Tab
// leaves the field at the end. True means the keys were sent, not that the field kept the text.
bool Host::preenche(const QString& campo, const QString& texto, const QString& janela) {
    const std::optional<Controle> c = esperaControle(campo, janela);
    if (!c) return false;
    tela_.clica(c->centro());
    if (!tela_.espera([&] { return foco() == c->nome; })) return false;
    tela_.tecla("ctrl+a BackSpace");
    tela_.digita(texto);
    tela_.tecla("Tab");
    return true;
}

}  // namespace tela_test
