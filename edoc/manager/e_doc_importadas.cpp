// Documents of an imported incoming note: its XML as the tax authority handed it over.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "edoc/manager/e_doc.h"
#include "platform/db/database.h"
#include "platform/ui/prompter.h"

// The stored name may carry folders (of the archive or of whoever stored it): only its last part names the
// file, so the XML lands in the folder the user chose and nowhere else. The bytes are written as received.
bool TF_eDoc::exportarXmlNotaImportada(const QString& chave_acesso_nfe) {
    RichEditLog->clearLog();
    db::Query q;
    q.setSql(
        "SELECT CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE\n"
        " WHERE CHAVE = :CHAVE AND ARQUIVO_XML IS NOT NULL");
    q.paramByName("CHAVE").setAsString(chave_acesso_nfe);
    q.open();
    if (q.eof()) {
        exibirLog("Documento eletrônico ainda não disponibilizado pela Sefaz...", Qt::red);
        return false;
    }
    QString nome = q.fieldByName("ARQUIVO_ZIP_NOME").asString();
    nome = QFileInfo(QString(nome).replace('\\', '/')).fileName();
    if (nome.isEmpty() || nome == "." || nome == "..") nome = chave_acesso_nfe;
    ui::FileDialogOptions opcoes;
    opcoes.filter = "Xml Files (.xml)|.xml";
    opcoes.fileName = nome + ".xml";
    const QString escolhido = ui::saveFileName(opcoes);
    if (escolhido.isEmpty()) return false;
    const QString destino = QDir(QFileInfo(escolhido).absolutePath()).filePath(nome + ".xml");
    QFile arquivo(destino);
    const QByteArray bytes = q.fieldByName("ARQUIVO_XML").value().toByteArray();
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
        exibirLog("Não foi possível gravar " + destino + ": " + arquivo.errorString(), Qt::red);
        return false;
    }
    arquivo.close();
    exibirLog("Documento eletrônico salvo na pasta selecionada...", Qt::darkGreen);
    return true;
}

void TF_eDoc::exportarXmlNFSe(const QString& caminho, double id_nota) {
    db::Query q;
    q.setSql("SELECT NUMERO_DOCUMENTO, DATA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setValue(id_nota);
    q.open();
    const QString numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
    const QString emissao = q.fieldByName("DATA_EMISSAO").asDateTime().date().toString("dd/MM/yyyy");
    const auto& p = manager.parametros();
    const QString endereco = manager.postListaCodificada("nfse/exportaxml", {{"DtInicial", emissao},
                                                                             {"DtFinal", emissao},
                                                                             {"NInicial", numero},
                                                                             {"NFinal", numero},
                                                                             {"Tipo", "EMISSAO"},
                                                                             {"NomeCidade", p.cidade},
                                                                             {"URL", "1"},
                                                                             {"CNPJ", p.cnpj}});
    manager.validaException(endereco);
    const QByteArray bytes = manager.baixarArquivo(endereco);
    const QString nome = QDir(caminho).filePath(numero + ".xml");
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error(("Não foi possível gravar " + nome).toStdString());
}
