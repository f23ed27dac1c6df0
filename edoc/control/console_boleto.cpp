#include "edoc/control/console_boleto.h"

#include <memory>

#include "edoc/manager/e_doc.h"
#include "edoc/native/e_doc_nativo.h"
#include "platform/ui/controls.h"

ConsoleEdocBoleto* ConsoleBoleto_eDoc = nullptr;
ConsoleEdocBoleto* ConsoleBoleto_eDoc_Nativo = nullptr;

namespace {

// The console windows seen through the port.
class ConsoleJanela : public ConsoleEdocBoleto {
  public:
    explicit ConsoleJanela(TConsoleEdoc* janela) : janela_(janela) {}
    bool Showing() const override { return janela_->isVisible(); }
    bool TabSheetNFeVisible() const override {
        return janela_->TabSheetNFe && janela_->TabSheetNFe->tabVisible();
    }
    bool TabSheetNFSeVisible() const override {
        return janela_->TabSheetNFSe && janela_->TabSheetNFSe->tabVisible();
    }
    void exibirLog(const QString& texto, const QColor& cor) override { janela_->exibirLog(texto, cor); }

  private:
    TConsoleEdoc* janela_;
};

// A registered console (tests) wins; otherwise the module-wide console variables.
ConsoleEdocBoleto* gerenciador() {
    // Each call that reaches the window replaces this adapter and destroys the former one, so a
    // returned pointer is good only until the next lookup and must not be kept.
    static std::unique_ptr<ConsoleJanela> adaptador;
    if (ConsoleBoleto_eDoc) return ConsoleBoleto_eDoc;
    if (!F_eDoc) return nullptr;
    adaptador = std::make_unique<ConsoleJanela>(F_eDoc);
    return adaptador.get();
}

ConsoleEdocBoleto* nativo() {
    static std::unique_ptr<ConsoleJanela> adaptador;
    if (ConsoleBoleto_eDoc_Nativo) return ConsoleBoleto_eDoc_Nativo;
    if (!F_eDoc_Nativo) return nullptr;
    adaptador = std::make_unique<ConsoleJanela>(F_eDoc_Nativo);
    return adaptador.get();
}

}  // namespace

ConsoleEdocBoleto* ConsoleBoletoGerenciador() { return gerenciador(); }
ConsoleEdocBoleto* ConsoleBoletoNativo() { return nativo(); }

bool ConsoleComAbaNFSe() {
    ConsoleEdocBoleto* m = gerenciador();
    ConsoleEdocBoleto* n = nativo();
    // A manager console showing another tab doesn't settle the answer: the component console is
    // still asked.
    if (m && m->Showing() && m->TabSheetNFSeVisible()) return true;
    return n && n->Showing() && n->TabSheetNFSeVisible();
}

bool ConsoleComAbaNotaVisivel() {
    ConsoleEdocBoleto* m = gerenciador();
    ConsoleEdocBoleto* n = nativo();
    // With the manager's console showing its CT-e tab this is false, even if the other console
    // shows NF-e.
    if (m && m->Showing()) return m->TabSheetNFeVisible() || m->TabSheetNFSeVisible();
    return n && n->Showing() && (n->TabSheetNFeVisible() || n->TabSheetNFSeVisible());
}

ConsoleEdocBoleto* ConsoleAbertaBoleto() {
    ConsoleEdocBoleto* m = gerenciador();
    ConsoleEdocBoleto* n = nativo();
    if (m && m->Showing()) return m;
    if (n && n->Showing()) return n;
    return nullptr;
}
