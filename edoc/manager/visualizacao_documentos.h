#pragma once
// The preview's two outputs, shared by both consoles: the documents' PDFs merged into one file that is
// opened, and the conference report of the documents gathered under key 5.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

namespace edoc::manager {

using LogVisualizacao = std::function<void(const QString&, const QColor&)>;

// Merges the PDFs into <pasta>/Danfe<ddMMyyyyhhmmss>.pdf and opens it; nothing without files. With
// `avisarDownload` the success line is logged first; a file that cannot be opened is logged in red.
void abrirPdfsUnidos(const QStringList& arquivos, const QString& pasta, const LogVisualizacao& log,
                     bool avisarDownload);
// The conference report of the notes gathered under key 5 printed through a PDF of `pasta`, each note
// titled by its own situation; false when there is nothing to print or the print went nowhere (logged).
// `onde` receives where it went.
bool imprimirConferencia(const QString& pasta, const LogVisualizacao& log, QString* onde = nullptr);
// The outcome of a print: the documents not printed named (with those printed, or alone), else where the
// documents went (`onde`, from ImprimeArquivo; empty: the default printer). Nothing printed and nothing
// refused says nothing: the print's own failure was reported.
void avisarImpressao(bool impresso, const QStringList& naoImpressos, const QString& titulo, const QString& onde = {});
// The conference report of key 5 previewed, each note titled by its own situation; refused with a
// warning when the last selected note is cancelled and the company does not stamp cancelled notes.
void visualizarConferencia(bool ultimaCancelada, int tarjaCancelada, const QString& titulo);
// The service notes' conference report of key 5 previewed; refused with the same warning when the report's
// last note is cancelled and the company does not stamp cancelled notes.
void visualizarConferenciaNFSe(int tarjaCancelada, const QString& titulo);

}  // namespace edoc::manager
