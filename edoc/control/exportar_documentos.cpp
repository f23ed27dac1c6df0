#include "edoc/control/exportar_documentos.h"

#include <minizip/zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "edoc/control/componente_fiscal.h"
#include "edoc/control/controle_tipo_documento.h"
#include "framework/korva_documentos.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/prompter.h"

namespace {

// A zip archive written entry by entry (names without folders, deflated).
class Arquivo {
public:
    explicit Arquivo(const QString& caminho) {
        zip_ = zipOpen64(QFile::encodeName(caminho).constData(), APPEND_STATUS_CREATE);
        if (!zip_) throw std::runtime_error(QString("Não foi possível criar o arquivo %1").arg(caminho).toStdString());
    }
    ~Arquivo() { fecha(); }
    void adiciona(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QString("Não foi possível ler o arquivo %1").arg(arquivo).toStdString());
        const QByteArray dados = f.readAll();
        const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
        zip_fileinfo info{};
        if (zipOpenNewFileInZip(zip_, nome.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zip_, dados.constData(), unsigned(dados.size())) != ZIP_OK || zipCloseFileInZip(zip_) != ZIP_OK)
            throw std::runtime_error(QString("Não foi possível compactar o arquivo %1").arg(arquivo).toStdString());
    }
    void fecha() {
        if (zip_) zipClose(zip_, nullptr);
        zip_ = nullptr;
    }

private:
    zipFile zip_ = nullptr;
};

void gravaTexto(const QString& caminho, const QString& texto) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0)
        throw std::runtime_error(QString("Não foi possível gravar o arquivo %1").arg(caminho).toStdString());
}

}  // namespace

void exportarDocumentos(int modo, int tipo, int empresa, int quantidade, const QString& pasta, const QString& modelo) {
    auto nfe = criarComponenteNFe(empresa);
    const QString template_ = modelo.isEmpty() ? nfe->DiretorioTemplates() + "Danfe/retrato.rtm" : modelo;
    const bool varios = quantidade >= 2;
    std::unique_ptr<Arquivo> zip;
    if (varios && modo == 1)
        zip = std::make_unique<Arquivo>(QDir(pasta).filePath(QString("ArquivosCompactados - ") +
                                                             (tipo == 0 ? "XML" : "Danfe") + ".zip"));
    db::Query q;
    q.setSql("SELECT N.NUMERO_DOCUMENTO, N.CHAVE_ACESSO, N.ARQUIVO_NFE XML FROM KORVA_NFE.NOTA_FISCAL N\n"
             " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 25)");
    q.open();
    QStringList pdfs, semXml;
    int gravados = 0, total = 0;
    for (; !q.eof(); q.next()) {
        ++total;
        const QString chave = q.fieldByName("CHAVE_ACESSO").asString();
        const QString xml = q.fieldByName("XML").asString();
        // Several exported files meet in the archive; a view keeps its PDFs in the folder it was given.
        const QString destino = varios && modo == 1 ? diretorioTemporario() : pasta;
        const QString nomeBase = NomeArquivoValido(chave);
        if (tipo == 1) {
            const QString pdf = QDir(destino).filePath(nomeBase + ".pdf");
            try {
                nfe->ExportarDanfe("1", xml, pdf, template_);
            } catch (const std::exception& e) {
                throw std::runtime_error((" Falha ao obter a DANFE da NFe!\r" + QString::fromUtf8(e.what())).toStdString());
            }
            if (modo == 1 && zip) zip->adiciona(pdf);
            if (modo == 0) pdfs << pdf;
            ++gravados;
        } else {
            // A note without its stored XML would give an empty file: it is left out and named.
            if (xml.trimmed().isEmpty()) {
                semXml << q.fieldByName("NUMERO_DOCUMENTO").asString();
                continue;
            }
            const QString arquivo = QDir(destino).filePath(nomeBase + ".xml");
            gravaTexto(arquivo, xml);
            if (zip) zip->adiciona(arquivo);
            ++gravados;
        }
    }
    if (!pdfs.isEmpty()) {
        ui::showMessage("Download realizado com sucesso, abrindo arquivo ...", ui::MessageKind::Information);
        QString unido = UnePDFs(pdfs, "Danfe" + db::serverNow().toString("ddMMyyyyHHmmss") + ".pdf");
        // The merged file joins its parts in the caller's folder (a viewer's own, not the shared one).
        if (!pasta.isEmpty() && QFileInfo(unido).absolutePath() != QDir(pasta).absolutePath()) {
            const QString destinoUnido = QDir(pasta).filePath(QFileInfo(unido).fileName());
            QFile::remove(destinoUnido);
            if (QFile::rename(unido, destinoUnido)) unido = destinoUnido;
        }
        AbreArquivo(unido);
    }
    if (zip) zip->fecha();
    if (!semXml.isEmpty())
        ui::showMessage(QString("%1 de %2 nota(s) exportada(s). Nota(s) sem arquivo XML, não exportada(s): %3")
                            .arg(gravados)
                            .arg(total)
                            .arg(semXml.join(", ")),
                        ui::MessageKind::Warning);
    else if (modo == 1 && gravados == total && total > 0)
        ui::showMessage(tipo == 0 ? "XML(s) exportado(s) com sucesso!" : "Danfe(s) exportado(s) com sucesso!",
                        ui::MessageKind::Information);
}
