#include "edoc/control/console_boleto.h"

ConsoleEdocBoleto* ConsoleBoleto_eDoc = nullptr;
ConsoleEdocBoleto* ConsoleBoleto_eDoc_Nativo = nullptr;

bool ConsoleComAbaNFSe() {
    if (ConsoleBoleto_eDoc && ConsoleBoleto_eDoc->Showing() && ConsoleBoleto_eDoc->TabSheetNFSeVisible()) return true;
    return ConsoleBoleto_eDoc_Nativo && ConsoleBoleto_eDoc_Nativo->Showing() &&
           ConsoleBoleto_eDoc_Nativo->TabSheetNFSeVisible();
}

bool ConsoleComAbaNotaVisivel() {
    if (ConsoleBoleto_eDoc && ConsoleBoleto_eDoc->Showing())
        return ConsoleBoleto_eDoc->TabSheetNFeVisible() || ConsoleBoleto_eDoc->TabSheetNFSeVisible();
    return ConsoleBoleto_eDoc_Nativo && ConsoleBoleto_eDoc_Nativo->Showing() &&
           (ConsoleBoleto_eDoc_Nativo->TabSheetNFeVisible() || ConsoleBoleto_eDoc_Nativo->TabSheetNFSeVisible());
}

ConsoleEdocBoleto* ConsoleAbertaBoleto() {
    if (ConsoleBoleto_eDoc && ConsoleBoleto_eDoc->Showing()) return ConsoleBoleto_eDoc;
    if (ConsoleBoleto_eDoc_Nativo && ConsoleBoleto_eDoc_Nativo->Showing()) return ConsoleBoleto_eDoc_Nativo;
    return nullptr;
}
