/*
 * Asks the document manager for a service note's PDF, print or XML through ClienteManager, and
 * passes its replies to validaException before going on. PDF and print share one endpoint and one
 * query, told apart by the url parameter. The two downloads take two steps: the first request
 * returns an address, the second fetches the file from it.
 */
#include "edoc/manager/documentos_nfse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "edoc/manager/cliente_manager.h"
#include "platform/db/query.h"

namespace edoc::manager {

QString consultaImpressaoNFSe(ClienteManager& manager, const RpsNFSe& rps) {
    // Only the values go through manager.valor; the separators stay plain, so callers can append
    // further "&name=value" pairs to the result.
    return "NomeCidade=" + manager.valor(manager.parametros().cidade) + "&NumRPS=" + manager.valor(rps.numero) +
           "&SerieRPS=" + manager.valor(rps.serie) + "&ChaveNota=" + manager.valor(rps.chave);
}

QString baixarPdfNFSe(ClienteManager& manager, const RpsNFSe& rps, const QString& pasta) {
    // With url=1 the reply is text used below as the address of the PDF. It is validated first, so
    // that an error reply is not taken for an address.
    const QString endereco = manager.get("nfse/imprime", consultaImpressaoNFSe(manager, rps) + "&url=1");
    manager.validaException(endereco);
    // The number names the file; only its last part, so the file stays inside the folder.
    const QString arquivo = QDir(pasta).filePath(QFileInfo(rps.numero).fileName() + ".pdf");
    manager.baixarPdf(endereco, arquivo);
    return arquivo;
}

void imprimirNFSeNoManager(ClienteManager& manager, const RpsNFSe& rps, const QString& impressora) {
    // Url=0 asks for no address, so the reply serves only for the error check.
    manager.validaException(manager.get("nfse/imprime", consultaImpressaoNFSe(manager, rps) + "&Impressora=" +
                                                            manager.valor(impressora) +
                                                            "&ModoImpressao=Impressora&quantidade=1&Url=0"));
}

void exportarXmlNFSe(ClienteManager& manager, double idNota, const QString& pasta) {
    db::Query q;
    // The export is asked for by date and number, which the id alone does not give, so both are
    // read from the note.
    q.setSql("SELECT NUMERO_DOCUMENTO, DATA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setValue(idNota);
    q.open();
    const QString numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
    const QString emissao = q.fieldByName("DATA_EMISSAO").asDateTime().date().toString("dd/MM/yyyy");
    const auto& p = manager.parametros();
    // The endpoint takes ranges; the same day and the same number at both ends narrow them to this
    // note.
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
    // Only the last path part of the number is used, as for the PDF: "12/345" would become
    // 345.xml.
    const QString nome = QDir(pasta).filePath(QFileInfo(numero).fileName() + ".xml");
    QFile f(nome);
    // A short write counts as a failure just like a file that does not open, so a truncated XML is
    // reported to the caller.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error(("Não foi possível gravar " + nome).toStdString());
}

}  // namespace edoc::manager
