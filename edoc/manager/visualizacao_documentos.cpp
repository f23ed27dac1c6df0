/*
 * Shows the user the result of a send or a print: merged PDFs opened in a viewer, the conference
 * report printed through a PDF or previewed, and the message that sums up a print. The conference
 * functions generate their report anew on each call and stop quietly when it has no pages. The
 * flag and the destination that imprimirConferencia gives back are the kind of values
 * avisarImpressao expects.
 */
#include "edoc/manager/visualizacao_documentos.h"

#include <QDateTime>
#include <QDir>

#include "edoc/manager/relatorio_conferencia.h"
#include "edoc/manager/relatorio_conferencia_nfse.h"
#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/report/render.h"
#include "platform/ui/prompter.h"

namespace edoc::manager {

void abrirPdfsUnidos(const QStringList& arquivos, const QString& pasta, const LogVisualizacao& log,
                     bool avisarDownload) {
    if (arquivos.isEmpty()) return;
    if (avisarDownload) log("Download realizado com sucesso, abrindo arquivo ...", Qt::darkGreen);
    // The server's clock names the file, to the second: Danfe05032024143007.pdf for 14:30:07 on 5
    // March 2024. What is opened is the path UnePDFs returns.
    const QString unido = UnePDFs(
        arquivos, QDir(pasta).filePath("Danfe" + db::serverNow().toString("ddMMyyyyhhmmss") + ".pdf"));
    if (!AbreArquivo(unido)) log("Não foi possível abrir o arquivo " + unido, Qt::red);
}

// Two different outcomes return false: an empty report, which logs nothing, and a failed print,
// which logs the file in red.
bool imprimirConferencia(const QString& pasta, const LogVisualizacao& log, QString* onde) {
    TRelatorioConferencia conferencia;
    const report::Document documento = conferencia.gerar();
    if (documento.pageCount() == 0) return false;
    const QString arquivo =
        QDir(pasta).filePath("Conferencia" + db::serverNow().toString("ddMMyyyyhhmmss") + ".pdf");
    report::renderPdf(documento, arquivo);
    // A report that went nowhere (no printer, the print to a file declined) is not counted as printed.
    if (ImprimeArquivo(arquivo, onde)) return true;
    log("Não foi possível imprimir o arquivo " + arquivo, Qt::red);
    return false;
}

void avisarImpressao(bool impresso, const QStringList& naoImpressos, const QString& titulo, const QString& onde) {
    const QString recusados = "Os Documentos " + naoImpressos.join(", ") +
                              " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
    // A print that did not happen with no document refused: the printing itself already said why.
    if (!impresso && naoImpressos.isEmpty()) return;
    // From here on, a false `impresso` implies at least one refused document, so the list in the
    // message is not empty.
    if (!impresso)
        ui::showMessage(recusados, ui::MessageKind::Warning, titulo);
    else if (!naoImpressos.isEmpty())
        ui::showMessage(recusados + "\rOS outros Documentos Selecionados foram impressos!", ui::MessageKind::Warning,
                        titulo);
    else
        ui::showMessage("Documentos impressos " + (onde.isEmpty() ? QString("na impressora padrão") : onde) + "!",
                        ui::MessageKind::Information, titulo);
}

void visualizarConferencia(bool ultimaCancelada, int tarjaCancelada, const QString& titulo) {
    TRelatorioConferencia conferencia;
    const report::Document documento = conferencia.gerar();
    if (documento.pageCount() == 0) return;
    // The page check comes first, so an empty selection gets no warning about cancellation. A
    // `tarjaCancelada` other than 0 lets a cancelled note through.
    if (tarjaCancelada == 0 && ultimaCancelada) {
        ui::showMessage("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!",
                        ui::MessageKind::Warning, titulo);
        return;
    }
    TF_Preview preview;
    preview.Execute(documento);
}

void visualizarConferenciaNFSe(int tarjaCancelada, const QString& titulo) {
    TRelatorioConferenciaNFSe conferencia;
    const report::Document documento = conferencia.gerar();
    if (documento.pageCount() == 0) return;
    // The situation is read from the report's own query, on the row where gerar() left it, so this
    // test has to follow the run.
    if (tarjaCancelada == 0 && conferencia.Q_DanfeConferenciaNFSe.fieldByName("SITUACAO").asString() == "C") {
        ui::showMessage("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!",
                        ui::MessageKind::Warning, titulo);
        return;
    }
    TF_Preview preview;
    preview.Execute(documento);
}

}  // namespace edoc::manager
