#include "tests/fakes/fake_documentos.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/fiscal/danfe.h"
#include "platform/report/render.h"
#include "platform/slip/bancos.h"
#include "platform/slip/titulo.h"

namespace fakes {

namespace {

std::string pdfDe(const report::Document& documento) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("documento.pdf"));
    report::renderPdf(documento, caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

QString texto(const net::Json& slip, const char* membro) {
    const auto it = slip.find(membro);
    if (it == slip.end() || it->is_null()) return {};
    return QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump());
}

double valor(const net::Json& slip, const char* membro) {
    QString t = texto(slip, membro).trimmed();
    if (t.contains(u',')) t = t.remove(u'.').replace(u',', u'.');
    return t.toDouble();
}

QDate data(const net::Json& slip, const char* membro) {
    const QString t = texto(slip, membro).trimmed();
    for (const char* formato : {"dd/MM/yyyy", "dd-MM-yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t.left(10), QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    return {};
}

// The slip as the bank's form prints it. The service draws it for the account the request names; the
// agency and portfolio it keeps for the account are not in the request, so the fake takes common ones.
report::Document boleto(const net::Json& b, const std::string& cnpjCedente) {
    slip::TgbTitulo t;
    const QString banco = texto(b, "CedenteContaCodigoBanco").trimmed().rightJustified(3, u'0');
    t.Cedente.ContaBancaria.Banco.Codigo = slip::bancoCoberto(banco) ? banco : QStringLiteral("237");
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("9");
    t.Cedente.ContaBancaria.NumeroConta = texto(b, "CedenteContaNumero").trimmed();
    t.Cedente.ContaBancaria.DigitoConta = texto(b, "CedenteContaNumeroDV").trimmed();
    t.Cedente.CodigoConvenio = texto(b, "CedenteConvenioNumero").trimmed();
    t.Cedente.Nome = QStringLiteral("Beneficiário CNPJ %1").arg(QString::fromStdString(cnpjCedente));
    t.Cedente.TipoInscricao = slip::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QString::fromStdString(cnpjCedente);
    t.Carteira = QStringLiteral("09");
    t.Sacado.Nome = texto(b, "SacadoNome");
    t.Sacado.NumeroCPFCGC = texto(b, "SacadoCPFCNPJ");
    t.Sacado.TipoInscricao = t.Sacado.NumeroCPFCGC.size() > 11 ? slip::tiPessoaJuridica : slip::tiPessoaFisica;
    t.Sacado.Endereco = {texto(b, "SacadoEnderecoLogradouro"), texto(b, "SacadoEnderecoNumero"),
                         texto(b, "SacadoEnderecoComplemento"), texto(b, "SacadoEnderecoBairro"),
                         texto(b, "SacadoEnderecoCidade"),      texto(b, "SacadoEnderecoUf"),
                         texto(b, "SacadoEnderecoCep")};
    t.NumeroDocumento = texto(b, "TituloNumeroDocumento");
    const QString nosso = texto(b, "TituloNossoNumero").remove(QRegularExpression(QStringLiteral("[^0-9]")));
    t.NossoNumero = nosso.isEmpty() ? t.NumeroDocumento.remove(QRegularExpression(QStringLiteral("[^0-9]"))) : nosso;
    t.ValorDocumento = slip::paraCurrency(valor(b, "TituloValor"));
    t.DataVencimento = data(b, "TituloDataVencimento");
    t.DataDocumento = data(b, "TituloDataEmissao");
    if (!t.DataDocumento.isValid()) t.DataDocumento = t.DataVencimento;
    t.DataProcessamento = QDateTime(t.DataDocumento, QTime(0, 0));
    t.LocalPagamento = texto(b, "TituloLocalPagamento");
    for (const QString& linha : texto(b, "TituloInstrucoes").split(QRegularExpression(QStringLiteral("[\\r\\n]+")),
                                                                  Qt::SkipEmptyParts))
        t.Instrucoes << linha;
    return t.Documento();
}

}  // namespace

std::string notaAutorizada(const std::string& nfe, const std::string& chave, const std::string& protocolo,
                           const std::string& quando) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
           nfe + "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic><chNFe>" + chave +
           "</chNFe><dhRecbto>" + quando + "</dhRecbto><nProt>" + protocolo +
           "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

std::string pdfDanfe(const std::string& xml) {
    try {
        return pdfDe(fiscal::danfeDocument(QByteArray::fromStdString(xml)));
    } catch (const std::exception&) {
        return {};
    }
}

std::string pdfBoletos(const std::vector<net::Json>& boletos, const std::string& cnpjCedente) {
    report::Document todos;
    for (const net::Json& b : boletos) {
        try {
            const report::Document um = boleto(b, cnpjCedente);
            if (todos.title.isEmpty()) todos.title = um.title;
            todos.append(um);
        } catch (const std::exception&) {
            // A slip the layer cannot draw is left out; the others still come.
        }
    }
    return todos.pageCount() ? pdfDe(todos) : std::string();
}

}  // namespace fakes
