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
    db::Query* selecao = selecionarNFe();
    for (; !selecao->eof(); selecao->next()) {
        const double id = selecao->fieldByName("ID_NOTA_FISCAL").asFloat();
        const QString chave = selecao->fieldByName("CHAVE_ACESSO").asString();
        try {
            db::Query q;
            q.setSql("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
            q.paramByName("ID").setValue(id);
            q.open();
            QFile xml(QDir(pasta).filePath(chave + "-nfe.xml"));
            if (xml.open(QIODevice::WriteOnly | QIODevice::Truncate))
                xml.write(q.fieldByName("ARQUIVO_NFE").asString().toUtf8());
            exportarDanfe(id, QDir(pasta).filePath(chave + ".pdf"));
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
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
