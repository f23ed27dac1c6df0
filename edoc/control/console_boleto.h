#pragma once
// What the slip routines read of the two e-document consoles (`F_eDoc`, `F_eDoc_Nativo`): whether the
// window is showing, which of its tabs (NF-e, NFS-e) is visible, and its log. A console set here (tests)
// stands in for the module-wide window of its kind.
#include <QColor>
#include <QString>

class ConsoleEdocBoleto {
  public:
    virtual ~ConsoleEdocBoleto() = default;
    virtual bool Showing() const = 0;
    virtual bool TabSheetNFeVisible() const = 0;
    virtual bool TabSheetNFSeVisible() const = 0;
    virtual void exibirLog(const QString& texto, const QColor& cor) = 0;
};

// Stand-ins for the document-manager console and the component console.
extern ConsoleEdocBoleto* ConsoleBoleto_eDoc;
extern ConsoleEdocBoleto* ConsoleBoleto_eDoc_Nativo;

// The document-manager console and the component console as the slip routines see them; none when closed.
ConsoleEdocBoleto* ConsoleBoletoGerenciador();
ConsoleEdocBoleto* ConsoleBoletoNativo();
// The console that shows its NFS-e tab (the manager's first), as the slip window looks at them.
bool ConsoleComAbaNFSe();
// True when a console exists, is showing and shows its NF-e or NFS-e tab (the manager console decides
// alone when it exists and is showing).
bool ConsoleComAbaNotaVisivel();
// The open console whose log receives the slip messages (the manager's first); none when neither shows.
ConsoleEdocBoleto* ConsoleAbertaBoleto();
