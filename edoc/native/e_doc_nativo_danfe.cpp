// The notes' auxiliary documents (DANFE, DANFCE) printed and previewed by each note's situation, with the
// conference report of the others, and the export of XML.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>

#include "edoc/control/controle_tipo_documento.h"
#include "edoc/control/retorno_sefaz.h"
#include "edoc/manager/visualizacao_documentos.h"
#include "edoc/native/e_doc_nativo.h"
#include "edoc/control/servico_fiscal_componentes.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {
// The authorised XML of a note; raises when it has none.
QString xmlAutorizado(double idNota) {
    // Only the stored text is tested, not the note's situation; a column holding nothing but
    // blanks counts as no XML.
    db::Query q;
    q.setSql("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setValue(idNota);
    q.open();
    const QString xml = q.fieldByName("ARQUIVO_NFE").asString();
    if (xml.trimmed().isEmpty())
        throw std::runtime_error("Atenção! A NFe não possui XML autorizado para gerar a DANFE!");
    return xml;
}
}  // namespace

// Works from the database column alone, while xmlDaNota also looks for the XML in the component's
// folder. The empty argument sits where danfePdf passes a template.
QString TF_eDoc_Nativo::exportarDanfe(double idNota, const QString& arquivo) {
    return componenteNFe().ExportarDanfe("1", xmlAutorizado(idNota), {}, arquivo);
}

QString TF_eDoc_Nativo::pastaImpressao() {
    // Being static, the folder is created on the first call and the same path is returned until
    // the process ends, so the single PDFs, the merged file and the conference report share it.
    static QTemporaryDir pasta;  // private to this user, removed at exit
    return pasta.path();
}

QList<TF_eDoc_Nativo::NotaImpressao> TF_eDoc_Nativo::notasImpressao() {
    // Key 5 collects the notes meant for the conference report. It is emptied before each run, or
    // notes from an earlier print would appear in this one's report.
    LimpaClausulaIn(5);
    selecionarNFe();  // the ticked rows of the tab in front, under key 1
    db::Query q;
    // The left joins keep notes whose company has no sales parameters or whose document model is
    // not set: the flags then read 0 and the model '55', so such a note is handled as an NF-e and
    // not as an NFC-e. The order by number is also the order of printing and of the pages in the
    // merged PDF.
    q.setSql("SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.CHAVE_ACESSO, N.SITUACAO,\n"
             "       NVL(N.FORMA_EMISSAO, 1) FORMA_EMISSAO, NVL(P.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA,\n"
             "       NVL(P.IMPRIME_DOCUMENTO_PDF, 0) IMPRIME_DOCUMENTO_PDF, NVL(M.CODIGO, '55') MODELO\n"
             "  FROM KORVA_NFE.NOTA_FISCAL N\n"
             "  LEFT JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
             "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
             " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
             " ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL");
    q.open();
    QList<NotaImpressao> notas;
    for (; !q.eof(); q.next())
        notas << NotaImpressao{q.fieldByName("ID_NOTA_FISCAL").asFloat(), q.fieldByName("NUMERO_DOCUMENTO").asString(),
                               q.fieldByName("SERIE").asString(), q.fieldByName("CHAVE_ACESSO").asString(),
                               q.fieldByName("SITUACAO").asString(), int(q.fieldByName("FORMA_EMISSAO").asInteger()),
                               int(q.fieldByName("NFE_TARJA_CANCELADA").asInteger()),
                               int(q.fieldByName("IMPRIME_DOCUMENTO_PDF").asInteger()),
                               q.fieldByName("MODELO").asString() == "65"};
    // The warning is given here, so callers only have to return on an empty list.
    if (notas.isEmpty())
        ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning, caption());
    return notas;
}

// Sends each note one of three ways: to a PDF that is merged and printed with the others, straight
// to the printer, or, when it is not printable, to the conference report or the list of numbers
// not printed. The callbacks supply the document itself, pdf for the merged route and imprimir for
// the direct one; a single run uses just one of them.
void TF_eDoc_Nativo::imprimirNotas(const std::function<QString(const NotaImpressao&)>& pdf,
                                   const std::function<void(const NotaImpressao&)>& imprimir) {
    const QList<NotaImpressao> notas = notasImpressao();
    if (notas.isEmpty()) return;
    habilitarBotoes(false, false);
    try {
        QStringList naoImpressos, arquivos;
        bool impresso = false;
        QString onde;
        // The first note's company setting decides for the whole run, because the result is either
        // one merged file or a series of direct prints.
        const bool emPdf = notas.first().imprimePdf != 0;
        for (const NotaImpressao& n : notas) {
            if (!n.imprimivel()) {
                // With direct printing, a cancelled note goes to the conference report if its
                // company uses the cancelled stripe (flag 1); with the flag at 0 its number is
                // listed as not printed. In PDF mode every unprintable note goes to the report.
                if (emPdf || (n.situacao == "C" && n.tarjaCancelada == 1))
                    InsereClausulaIn(5, n.id);
                else
                    naoImpressos << n.numero;
            } else if (emPdf) {
                // An exception here is not caught per note as in the direct route: it reaches the
                // outer handler, which logs it, and neither the merged file nor the conference
                // report is printed.
                arquivos << pdf(n);
            } else {
                // A note that cannot be printed is logged in red and the others still print.
                try {
                    imprimir(n);
                    impresso = true;
                } catch (const std::exception& e) {
                    exibirLog("NFe " + n.numero + ": " + QString::fromUtf8(e.what()), Qt::red);
                }
            }
        }
        if (!arquivos.isEmpty()) {
            // The server's time, down to the second, goes into the name, so merged files of
            // successive runs in the shared folder do not replace one another.
            const QString unido =
                UnePDFs(arquivos, QDir(pastaImpressao()).filePath("Danfe" + db::serverNow().toString("ddMMyyyyhhmmss") + ".pdf"));
            impresso = ImprimeArquivo(unido, &onde);
            if (!impresso) exibirLog("Não foi possível imprimir o arquivo " + unido, Qt::red);
        }
        const auto log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
        QString ondeConferencia;
        // Runs after the loop because only then is key 5 complete. It also runs when no DANFE was
        // printed, since a selection may consist of unprintable notes alone.
        if (edoc::manager::imprimirConferencia(pastaImpressao(), log, &ondeConferencia)) {
            impresso = true;
            // The destination of the DANFEs takes precedence in the final notice; the report's is
            // used only when there is none.
            if (onde.isEmpty()) onde = ondeConferencia;
        }
        edoc::manager::avisarImpressao(impresso, naoImpressos, caption(), onde);
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// Preview counterpart of imprimirNotas: it opens the printable notes as one merged PDF and then
// shows the conference report. The servico flag only selects which of the two conference reports
// is shown.
void TF_eDoc_Nativo::visualizarNotas(const std::function<QString(const NotaImpressao&)>& pdf, bool servico) {
    const QList<NotaImpressao> notas = notasImpressao();
    if (notas.isEmpty()) return;
    habilitarBotoes(false, false);
    const auto log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
    try {
        exibirLog("Buscando documentos eletrônicos...", Qt::black);
        QStringList arquivos;
        // A document that cannot be made is reported and no PDF is opened; the notes gathered so far
        // still go to the conference report.
        try {
            for (const NotaImpressao& n : notas) {
                if (n.imprimivel())
                    arquivos << pdf(n);
                else
                    InsereClausulaIn(5, n.id);
                // Lets the log repaint between documents, which may take a while each. Pending
                // clicks are delivered here too, so the buttons have to be disabled before the
                // loop starts.
                QCoreApplication::processEvents();
            }
            // Stays inside the inner try so that a document that fails in the loop skips the
            // opening, while the conference below still runs.
            edoc::manager::abrirPdfsUnidos(arquivos, pastaImpressao(), log, true);
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
        // The report takes a single situation and stripe flag for the whole selection, those of
        // the last note in number order. The list is known not to be empty at this point.
        const NotaImpressao& ultima = notas.last();
        if (servico)
            edoc::manager::visualizarConferenciaNFSe(ultima.tarjaCancelada, caption());
        else
            edoc::manager::visualizarConferencia(ultima.situacao == "C", ultima.tarjaCancelada,
                                                 caption());
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// Looks in the database first and then in the component's folder of recipient XML; text found in
// the folder is written back to the note, so the next call finds it in the database. Raises when
// both places give nothing but blanks.
QString TF_eDoc_Nativo::xmlDaNota(double idNota, const QString& chave) {
    db::Query q;
    q.setSql("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setValue(idNota);
    q.open();
    QString xml = q.fieldByName("ARQUIVO_NFE").asString();
    // Without a key the file name would be just "-nfe.xml", so a blank key skips the folder.
    if (xml.trimmed().isEmpty() && !chave.trimmed().isEmpty()) {
        // fileName() drops any directory part of the key, which keeps the lookup inside the
        // configured folder.
        QFile arquivo(QDir(componenteNFe().DiretorioXmlDestinatario).filePath(QFileInfo(chave).fileName() + "-nfe.xml"));
        if (arquivo.open(QIODevice::ReadOnly)) {
            xml = QString::fromUtf8(arquivo.readAll());
            if (!xml.trimmed().isEmpty()) gravarXMLNFe(idNota, xml);
        }
    }
    if (xml.trimmed().isEmpty()) throw std::runtime_error("Atenção! A NFe não possui XML autorizado para gerar a DANFE!");
    return xml;
}

// NF-e share the console's component. The NFC-e one is built when the first NFC-e is met and then
// kept for the following ones, so opening the console does not pay for it.
fiscal::NFeComponent& TF_eDoc_Nativo::componenteDanfe(const NotaImpressao& n) {
    if (!n.nfce) return componenteNFe();
    if (!componenteNFCe_) {
        if (!spdNFCe) {
            // The settings come from the company that issued the note, read from its row, and not
            // from the console's current company.
            const int empresa = int(db::defaultDatabase()
                                        ->connection()
                                        .scalar("SELECT CODIGO_EMPRESA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID",
                                                {{"ID", n.id}})
                                        .toInt());
            // A company without the NFC-e settings prints with the component's defaults.
            try {
                spdNFCe = criarComponenteNFCe(empresa);
            } catch (const std::exception&) {
                spdNFCe = std::make_unique<ComponenteFiscal>(TipoComponente::NFCe);
            }
        }
        // The cached component is obtained from the object held in spdNFCe, so the two fields
        // belong together: replacing spdNFCe requires clearing componenteNFCe_ as well.
        componenteNFCe_ = componente(*spdNFCe);
    }
    return *componenteNFCe_;
}

QString TF_eDoc_Nativo::danfePdf(const NotaImpressao& n) {
    // Read before the component is chosen, so a note without XML raises before an NFC-e component
    // is built for it.
    const QString xml = xmlDaNota(n.id, n.chave);
    // Named after the access key, so previewing the same note again targets the same file instead
    // of adding another to the folder.
    const QString arquivo = QDir(pastaImpressao()).filePath(QFileInfo(n.chave).fileName() + ".pdf");
    fiscal::NFeComponent& c = componenteDanfe(n);
    // An NFC-e uses the portrait template shipped in the component's folder; only the NF-e goes
    // through modeloDanfe and its company setting.
    if (n.nfce) return c.ExportarDanfce("1", xml, QDir(c.DiretorioTemplates()).filePath("Danfce/retrato.rtm"), 1, arquivo);
    return c.ExportarDanfe("1", xml, modeloDanfe(), arquivo);
}

// Direct route to the printer chosen in impressora. No template is passed here, so the company's
// own from modeloDanfe applies to danfePdf only.
void TF_eDoc_Nativo::imprimirDanfe(const NotaImpressao& n) {
    const QString xml = xmlDaNota(n.id, n.chave);
    if (n.nfce)
        componenteDanfe(n).ImprimirDanfce("1", xml, {}, impressora);
    else
        componenteDanfe(n).ImprimirDanfe("1", xml, {}, impressora);
}

// The DANFE template: the company's, else the component's portrait one.
QString TF_eDoc_Nativo::modeloDanfe() {
    const QString rtm = db::defaultDatabase()
                            ->connection()
                            .scalar("SELECT ARQUIVO_RTM FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa()}})
                            .toString();
    // A blank setting falls back to the component's portrait template; otherwise the stored path
    // is returned just as it was typed, and its existence is not checked here.
    return rtm.trimmed().isEmpty() ? QDir(componenteNFe().DiretorioTemplates()).filePath("Danfe/retrato.rtm") : rtm;
}

void TF_eDoc_Nativo::btnImprimeClick() {
    // The received note is tried first: when this returns true the request has been dealt with and
    // the tabs must not handle it again. Whatever no test claims is treated as the NF-e and NFC-e
    // selection.
    if (processarNotaDestinada("Imprimir")) return;
    if (abaMDFeVisivel()) {
        imprimirMDFe();
        return;
    }
    if (abaCTe()) {
        imprimirCTe();
        return;
    }
    if (abaNFSe()) {
        imprimirNFSe();
        return;
    }
    imprimirNotas([this](const NotaImpressao& n) { return danfePdf(n); },
                  [this](const NotaImpressao& n) { imprimirDanfe(n); });
}

// Follows the same order of tests as btnImprimeClick; a new kind of document needs its branch in
// both.
void TF_eDoc_Nativo::btnPreviewClick() {
    if (processarNotaDestinada("Visualizar")) return;
    if (abaMDFeVisivel()) {
        previewMDFe();
        return;
    }
    if (abaCTe()) {
        previewCTe();
        return;
    }
    if (abaNFSe()) {
        previewNFSe();
        return;
    }
    visualizarNotas(
        [this](const NotaImpressao& n) {
            // Logged ahead of the work, so if the document fails, the last note named in the log
            // is the one that caused it.
            exibirLog("Realizando download da NF-e " + n.numero + " ...", Qt::black);
            return danfePdf(n);
        },
        false);
}

// "Exporta XML": the imported note saved in a chosen folder; otherwise the selection of the tab's kind
// checked (the manifest routine checks its own), the question, then the folder.
void TF_eDoc_Nativo::exportarXmlFacade() {
    if (TabSheetDFe->tabVisible() && notaImportada()) {
        const QString pasta = ui::selectFolder(caption());
        if (!pasta.isEmpty()) processarNotaDestinada("Exportar", pasta);
        return;
    }
    // These checks leave by ui::Abort when they refuse a selection. They run before the buttons
    // are disabled and outside the try below, so a refusal leaves the console as it was.
    if (abaCTe())
        verificaSelecaoExportaXMLCTe(*selecionarCTe());
    else if (!abaMDFeVisivel())
        verificaSelecaoExportaXml(*selecionarNFe());
    if (ui::ask("Deseja realmente Exportar o XML?", ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes) return;
    // The manifest and service-note routines log their own outcome.
    const bool propria = abaMDFeVisivel() || abaNFSe();
    habilitarBotoes(false, false);
    try {
        const QString pasta = ui::selectFolder(caption());
        // An empty path means the folder choice was cancelled: nothing is exported or logged, and
        // the buttons are still restored at the end.
        if (!pasta.isEmpty()) {
            if (!propria) RichEditLog->clear();
            // Selects the documents again rather than reusing the query checked above. A failing
            // document raises, so the success line below is reached only when all were written.
            btnExportaClick(pasta);
            if (!propria) {
                exibirLog({}, Qt::darkGreen);
                exibirLog("Xml gerado com Sucesso no caminho: " + pasta, Qt::darkGreen);
            }
        }
    } catch (const std::exception& e) {
        exibirLog({}, Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// Selected notes neither authorised nor cancelled are named and the export stops; so does an empty selection.
void TF_eDoc_Nativo::verificaSelecaoExportaXml(db::Query& Q_Notas) {
    QStringList recusadas;
    int linhas = 0;
    for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
        ++linhas;
        const QString situacao = Q_Notas.fieldByName("SITUACAO").asString();
        // Only the first letter counts, so longer codes beginning with A or C pass as well. With
        // note 101 in 'A' and 102 in 'P', the message names 102 and neither is exported.
        if (!situacao.startsWith('A') && !situacao.startsWith('C'))
            recusadas << Q_Notas.fieldByName("NUMERO_DOCUMENTO").asString();
    }
    // The loop leaves the query at its end, so it is put back on the first row for whoever reads
    // it next.
    Q_Notas.first();
    if (!recusadas.isEmpty()) {
        ui::showMessage("A(s) nota(s) " + recusadas.join(",") +
                            " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas "
                            "fiscais Autorizadas ou Canceladas! ",
                        ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    if (linhas == 0) {
        ui::showMessage("Atenção! Selecione uma nota para prosseguir! ", ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
}

// The export into a chosen folder: each selected document of the tab's kind under its key.
void TF_eDoc_Nativo::btnExportaClick(const QString& pasta) {
    // Stops at the first document that fails: exportarXmlDocumento raises, and the files already
    // written stay in the folder.
    if (processarNotaDestinada("Exportar", pasta)) return;
    if (abaMDFeVisivel()) {
        exportarXmlMDFe(pasta);
        return;
    }
    if (abaNFSe()) {
        exportarXmlNFSe(pasta);
        return;
    }
    const bool cte = abaCTe();
    // Both queries in the loop name their XML column ARQUIVO, so the writing step is the same for
    // CT-e and notes.
    db::Query* selecao = cte ? selecionarCTe() : selecionarNFe();
    for (selecao->first(); !selecao->eof(); selecao->next()) {
        db::Query q;
        if (cte) {
            q.setSql("SELECT CHAVE_ACESSO, ARQUIVO_CTE ARQUIVO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
            q.paramByName("ID").setValue(selecao->fieldByName("ID_CTE").asFloat());
        } else {
            q.setSql("SELECT CHAVE_ACESSO, ARQUIVO_NFE ARQUIVO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
            q.paramByName("ID").setValue(selecao->fieldByName("ID_NOTA_FISCAL").asFloat());
        }
        q.open();
        exportarXmlDocumento(q.fieldByName("CHAVE_ACESSO").asString(), pasta, q.fieldByName("ARQUIVO").asString());
    }
}

// Only authorised or cancelled CT-e are exported; the others are named and the export stops.
void TF_eDoc_Nativo::verificaSelecaoExportaXMLCTe(db::Query& Q_Documentos) {
    QStringList recusados;
    int linhas = 0;
    // Counts from the current row without rewinding first, unlike the notes' check, so the query
    // must arrive on its first row; otherwise the earlier rows go unchecked.
    for (; !Q_Documentos.eof(); Q_Documentos.next()) {
        ++linhas;
        const QString situacao = Q_Documentos.fieldByName("SITUACAO").asString();
        if (!situacao.startsWith('A') && !situacao.startsWith('C'))
            recusados << Q_Documentos.fieldByName("NUMERO_DOCUMENTO").asString();
    }
    Q_Documentos.first();
    if (!recusados.isEmpty()) {
        ui::showMessage(
            "A(s) CTe(s) " + recusados.join(",") +
                " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes "
                "Autorizadas ou Canceladas! ",
            ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    if (linhas == 0) {
        ui::showMessage("Atenção! Selecione uma CTe para prosseguir! ", ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
}

// Writes a document's stored XML as <pasta>/<nome>.xml; the name is the document's key or number, never a
// path of its own.
void TF_eDoc_Nativo::exportarXmlDocumento(const QString& nome, const QString& pasta, const QString& xml) {
    try {
        exibirLog("Recuperando XML", Qt::black);
        // The XML column can hold an error text in place of a document. Any content with the word
        // "exception", in either case, is reported as the error and no file is written.
        if (xml.toUpper().contains("EXCEPTION")) throw std::runtime_error(xml.toStdString());
        // A name such as "a/b" is reduced to "b", differs from the original and is refused, so the
        // file cannot land outside the chosen folder. An empty key is refused too.
        const QString arquivo = QFileInfo(nome).fileName();
        if (arquivo.isEmpty() || arquivo != nome)
            throw std::runtime_error("Nome de arquivo inválido: " + nome.toStdString());
        QFile f(QDir(pasta).filePath(arquivo + ".xml"));
        // A file of the same name already in the folder is overwritten.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(("Não foi possível gravar " + f.fileName()).toStdString());
        f.write(xml.toUtf8());
    } catch (const std::exception& e) {
        const QString texto = "Problemas ao exportar XML!\n" + QString::fromUtf8(e.what());
        ui::showMessage(texto, ui::MessageKind::Error, caption());
        habilitarBotoes(true, false);
        // The user has already seen the message; raising again with the same text stops the
        // caller's loop and lets exportarXmlFacade put it in the log.
        throw std::runtime_error(texto.toStdString());
    }
}
