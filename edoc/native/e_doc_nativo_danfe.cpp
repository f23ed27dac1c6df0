// The DANFE of a note to a PDF file, shown in the report preview, and the export of XML and DANFE.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "edoc/control/controle_tipo_documento.h"
#include "edoc/control/retorno_sefaz.h"
#include "edoc/native/e_doc_nativo.h"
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

QString TF_eDoc_Nativo::exportarDanfe(double idNota, const QString& arquivo) {
    return componenteNFe().ExportarDanfe("1", xmlAutorizado(idNota), {}, arquivo);
}

// Prints the DANFE of each selected note on the user's printer (eDOC.ini), the system's default when none;
// a note that cannot be printed is logged in red and the others still print.
void TF_eDoc_Nativo::btnImprimeClick() {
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
    db::Query* selecao = selecionarNFe();
    for (; !selecao->eof(); selecao->next()) {
        const QString numero = selecao->fieldByName("NUMERO_DOCUMENTO").asString();
        try {
            componenteNFe().ImprimirDanfe("1", xmlAutorizado(selecao->fieldByName("ID_NOTA_FISCAL").asFloat()), {},
                                          impressora);
            exibirLog("DANFE da NFe " + numero + " impressa.", Qt::black);
        } catch (const std::exception& e) {
            exibirLog("NFe " + numero + ": " + QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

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
    db::Query* selecao = selecionarNFe();
    for (; !selecao->eof(); selecao->next()) {
        try {
            componenteNFe().VisualizarDanfe(xmlAutorizado(selecao->fieldByName("ID_NOTA_FISCAL").asFloat()));
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

// "Exporta XML": the imported note saved in a chosen folder; otherwise the selection of the tab's kind
// checked (the manifest routine checks its own), the question, then the folder.
void TF_eDoc_Nativo::exportarXmlFacade() {
    if (TabSheetDFe->tabVisible() && notaImportada()) {
        const QString pasta = ui::selectFolder(caption());
        if (!pasta.isEmpty()) processarNotaDestinada("Exportar", pasta);
        return;
    }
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
        if (!pasta.isEmpty()) {
            if (!propria) RichEditLog->clear();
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
        if (!situacao.startsWith('A') && !situacao.startsWith('C'))
            recusadas << Q_Notas.fieldByName("NUMERO_DOCUMENTO").asString();
    }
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
        if (xml.toUpper().contains("EXCEPTION")) throw std::runtime_error(xml.toStdString());
        const QString arquivo = QFileInfo(nome).fileName();
        if (arquivo.isEmpty() || arquivo != nome)
            throw std::runtime_error("Nome de arquivo inválido: " + nome.toStdString());
        QFile f(QDir(pasta).filePath(arquivo + ".xml"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(("Não foi possível gravar " + f.fileName()).toStdString());
        f.write(xml.toUtf8());
    } catch (const std::exception& e) {
        const QString texto = "Problemas ao exportar XML!\n" + QString::fromUtf8(e.what());
        ui::showMessage(texto, ui::MessageKind::Error, caption());
        habilitarBotoes(true, false);
        throw std::runtime_error(texto.toStdString());
    }
}
