#pragma once
// A service note's documents at the document manager, for both consoles: its PDF (downloaded into a
// folder of this workstation), its print on the manager's printer, and its XML exported into a folder.
// The note is asked for by the company's city and its RPS number and series.
#include <QString>

namespace edoc::manager {

class ClienteManager;

struct RpsNFSe {
    QString numero, serie, chave;
};

// The query naming the note at "nfse/imprime" (values in the manager's encoding).
QString consultaImpressaoNFSe(ClienteManager& manager, const RpsNFSe& rps);
// The note's PDF into `pasta` as <number>.pdf; returns the file.
QString baixarPdfNFSe(ClienteManager& manager, const RpsNFSe& rps, const QString& pasta);
// Printed by the manager on `impressora` (its default printer when empty).
void imprimirNFSeNoManager(ClienteManager& manager, const RpsNFSe& rps, const QString& impressora);
// The note's XML, asked for by its emission date and number, into `pasta` as <number>.xml.
void exportarXmlNFSe(ClienteManager& manager, double idNota, const QString& pasta);

}  // namespace edoc::manager
