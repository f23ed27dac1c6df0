#include "platform/slip/titulo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>
#include <cmath>
#include <mutex>

#include "platform/db/format.h"
#include "platform/report/render.h"
#include "platform/slip/bancos.h"
#include "platform/slip/febraban.h"
#include "platform/slip/pix.h"

namespace slip {

Currency paraCurrency(double valor) { return Currency(std::llround(valor * 10000.0)); }
double deCurrency(Currency valor) { return double(valor) / 10000.0; }

QString pastaTemporariaBoletos() {
    static QString pasta;
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        const QString nome =
            QDir(QDir::tempPath())
                .filePath(QStringLiteral("korva-boletos-") + QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(nome);
        QFile::setPermissions(nome, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        pasta = nome;
    }
    return pasta + QLatin1Char('/');
}

TgbTitulo::TgbTitulo() { reiniciar(); }

void TgbTitulo::reiniciar() {
    TipoOcorrencia = toRemessaRegistrar;
    LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    AceiteDocumento = adNao;
    ImprimeComprovanteEntrega = aNao;
    ImprimeFichaRegistro = tNao;
    EspecieDocumento = edRecibo;
    EmissaoBoleto = ebClienteEmite;
    TipoIdentificadorBoleto = 4;
    CobrancaRegistrada = 1;
    GeraObsevacaoPadraoVariaveis = 0;
    TipoImpressaoBoleto = 0;
    Cedente = TCedente{};
    Sacado = TPessoa{};
    SacadoAvalista = TPessoa{};
    EmissaoQrCode = TEmissaoQrCode{};
    DataVencimento = DataDocumento = DataDesconto = DataAbatimento = QDate();
    DataProcessamento = QDateTime();
    DataJuliana.clear();
    Parcela.clear();
    NumeroDocumento.clear();
    NossoNumero.clear();
    Carteira.clear();
    ValorDocumento = ValorDesconto = ValorAbatimento = ValorMoraJuros = DescontoAbatimento = 0;
    Instrucoes.clear();
    QRCodePix = TQRCodePix{};
}

namespace {

DadosLeiaute dadosLeiaute(const TgbTitulo& t) {
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    DadosLeiaute d;
    d.banco = c.Banco.Codigo;
    d.agencia = c.CodigoAgencia;
    d.digitoAgencia = c.DigitoAgencia;
    d.conta = c.NumeroConta;
    d.digitoConta = c.DigitoConta;
    d.carteira = t.Carteira;
    d.nossoNumero = t.NossoNumero;
    d.codigoCedente = t.Cedente.CodigoCedente;
    d.digitoCedente = t.Cedente.DigitoCodigoCedente;
    d.convenio = t.Cedente.CodigoConvenio;
    d.vencimento = t.DataVencimento;
    d.dataJuliana = t.DataJuliana;
    d.cobrancaRegistrada = t.CobrancaRegistrada;
    d.tipoContrato = t.Cedente.TipoContrato;
    d.numeroContrato = t.Cedente.NumeroContrato;
    d.digitoContrato = t.Cedente.DigitoContrato;
    return d;
}

QString valorTexto(Currency v) { return db::formatFloat(QStringLiteral(",0.00"), deCurrency(v)); }

QString especieTexto(TEspecieDocumento e) {
    switch (e) {
        case edDuplicataMercantil:
            return QStringLiteral("DM");
        case edDuplicataMercantialIndicacao:
            return QStringLiteral("DMI");
        case edFatura:
            return QStringLiteral("FAT");
        default:
            return QStringLiteral("RC");
    }
}

}  // namespace

TCodigoBarra TgbTitulo::CodigoBarra() const {
    const Leiaute l = leiauteBanco(dadosLeiaute(*this));
    const QString banco = QString::number(Cedente.ContaBancaria.Banco.Codigo.trimmed().toInt())
                              .rightJustified(3, QLatin1Char('0'));
    const qint64 centavos = (ValorDocumento + 50) / 100;
    TCodigoBarra c;
    c.Codigo = montaCodigoBarras(banco, fatorVencimento(DataVencimento), centavos, l.campoLivre);
    c.LinhaDigitavel = formataLinhaDigitavel(linhaDigitavel(c.Codigo));
    return c;
}

QString TgbTitulo::NossoNumeroImpresso() const {
    return leiauteBanco(dadosLeiaute(*this)).nossoNumeroImpresso;
}

report::Document TgbTitulo::Documento(QStringList* instrucoes) const {
    const Leiaute l = leiauteBanco(dadosLeiaute(*this));
    const TCodigoBarra cb = CodigoBarra();
    const QString banco = cb.Codigo.left(3);
    const QString bancoDv = banco + '-' + QString::number(digitoModulo11Caixa(banco));
    QStringList linhas;
    for (const QString& linha : Instrucoes) linhas << linha.left(95);

    report::Document doc;
    doc.title = QStringLiteral("Boleto ") + NumeroDocumento;
    report::Page& p = doc.addPage(210, 297);
    report::FontSpec rotulo;
    rotulo.sizePt = 6;
    report::FontSpec dado;
    dado.sizePt = 8;
    report::FontSpec forte = dado;
    forte.bold = true;
    report::FontSpec grande = forte;
    grande.sizePt = 11;
    const double x0 = 10, largura = 190;

    auto caixa = [&](double x, double y, double w, double h, const QString& titulo, const QString& valor,
                     report::Align a = report::Align::Left, const QString& nome = {}) {
        p.add(report::Item::makeBox(QRectF(x, y, w, h), 0.2));
        p.add(report::Item::makeText(QRectF(x + 1, y + 0.3, w - 2, 2.8), titulo, rotulo));
        report::Item v = report::Item::makeText(QRectF(x + 1, y + 3, w - 2, h - 3.2), valor, dado, a);
        v.name = nome;
        p.add(v);
    };
    auto cabecalho = [&](double y, const QString& titulo, bool linha) {
        p.add(report::Item::makeText(QRectF(x0, y, 45, 7), QStringLiteral("Banco %1").arg(banco), grande));
        p.add(report::Item::makeText(QRectF(x0 + 45, y, 20, 7), bancoDv, grande, report::Align::Center));
        report::Item t =
            report::Item::makeText(QRectF(x0 + 67, y + 1, largura - 67, 6),
                                   linha ? cb.LinhaDigitavel : titulo, grande, report::Align::Right);
        t.name = linha ? QStringLiteral("LinhaDigitavel") : QStringLiteral("Titulo");
        p.add(t);
    };

    // Payer's receipt.
    double y = 10;
    cabecalho(y, QStringLiteral("Recibo do Pagador"), Cedente.LinhaDigitavelRecibPagador == 1);
    y += 8;
    caixa(x0, y, 120, 8, QStringLiteral("Beneficiário"), Cedente.Nome);
    caixa(x0 + 120, y, 70, 8, QStringLiteral("Agência/Código do Beneficiário"), l.agenciaCodigo);
    y += 8;
    caixa(x0, y, 120, 8, QStringLiteral("Pagador"), Sacado.Nome);
    caixa(x0 + 120, y, 70, 8, QStringLiteral("Nosso Número"), l.nossoNumeroImpresso);
    y += 8;
    caixa(x0, y, 40, 8, QStringLiteral("Número do Documento"), NumeroDocumento);
    caixa(x0 + 40, y, 40, 8, QStringLiteral("Vencimento"),
          DataVencimento.toString(QStringLiteral("dd/MM/yyyy")));
    caixa(x0 + 80, y, 40, 8, QStringLiteral("Valor do Documento"), valorTexto(ValorDocumento),
          report::Align::Right);
    caixa(x0 + 120, y, 70, 8, QStringLiteral("Autenticação Mecânica"), QString());
    y += 8;
    if (!QRCodePix.QrCode.isEmpty()) {
        report::Item qr = report::Item::makeBarCode(QRectF(x0 + 150, y + 2, 35, 35), QStringLiteral("QR"),
                                                    QRCodePix.QrCode);
        qr.name = QStringLiteral("QRCodePix");
        p.add(qr);
        p.add(report::Item::makeText(QRectF(x0 + 120, y + 38, 70, 4), QStringLiteral("Pague com PIX"), rotulo,
                                     report::Align::Right));
    }
    y = 110;
    p.add(report::Item::makeLine(QPointF(x0, y), QPointF(x0 + largura, y), 0.1));
    p.add(report::Item::makeText(QRectF(x0, y - 3.5, largura, 3), QStringLiteral("Corte na linha pontilhada"),
                                 rotulo, report::Align::Right));

    // Compensation form.
    y += 4;
    cabecalho(y, QString(), true);
    y += 8;
    caixa(x0, y, 145, 8, QStringLiteral("Local de Pagamento"), LocalPagamento);
    caixa(x0 + 145, y, 45, 8, QStringLiteral("Vencimento"),
          DataVencimento.toString(QStringLiteral("dd/MM/yyyy")), report::Align::Right);
    y += 8;
    caixa(
        x0, y, 145, 8, QStringLiteral("Beneficiário"),
        Cedente.Nome + (Cedente.EnderecoCedente.isEmpty() ? QString()
                                                          : QStringLiteral(" - ") + Cedente.EnderecoCedente));
    caixa(x0 + 145, y, 45, 8, QStringLiteral("Agência/Código do Beneficiário"), l.agenciaCodigo,
          report::Align::Right);
    y += 8;
    caixa(x0, y, 30, 8, QStringLiteral("Data do Documento"),
          DataDocumento.toString(QStringLiteral("dd/MM/yyyy")));
    caixa(x0 + 30, y, 40, 8, QStringLiteral("Nº do Documento"), NumeroDocumento);
    caixa(x0 + 70, y, 20, 8, QStringLiteral("Espécie Doc."), especieTexto(EspecieDocumento));
    caixa(x0 + 90, y, 15, 8, QStringLiteral("Aceite"),
          AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N"));
    caixa(x0 + 105, y, 40, 8, QStringLiteral("Data do Processamento"),
          DataProcessamento.date().toString(QStringLiteral("dd/MM/yyyy")));
    caixa(x0 + 145, y, 45, 8, QStringLiteral("Nosso Número"), l.nossoNumeroImpresso, report::Align::Right,
          "NossoNumero");
    y += 8;
    caixa(x0, y, 30, 8, QStringLiteral("Uso do Banco"), Cedente.ContaBancaria.UsoBanco);
    caixa(x0 + 30, y, 25, 8, QStringLiteral("Carteira"), Carteira);
    caixa(x0 + 55, y, 15, 8, QStringLiteral("Espécie"), QStringLiteral("R$"));
    caixa(x0 + 70, y, 35, 8, QStringLiteral("Quantidade"), QString());
    caixa(x0 + 105, y, 40, 8, QStringLiteral("Valor"), QString());
    caixa(x0 + 145, y, 45, 8, QStringLiteral("(=) Valor do Documento"), valorTexto(ValorDocumento),
          report::Align::Right);
    y += 8;
    p.add(report::Item::makeBox(QRectF(x0, y, 145, 40), 0.2));
    p.add(report::Item::makeText(QRectF(x0 + 1, y + 0.3, 143, 2.8),
                                 QStringLiteral("Instruções (Texto de responsabilidade do beneficiário)"),
                                 rotulo));
    double yl = y + 3.5;
    for (const QString& linha : linhas) {
        if (yl > y + 37) break;
        report::Item t = report::Item::makeText(QRectF(x0 + 1, yl, 143, 3.4), linha, dado);
        t.name = QStringLiteral("Instrucao");
        p.add(t);
        if (instrucoes) *instrucoes << linha;
        yl += 3.4;
    }
    const QStringList direita = {QStringLiteral("(-) Desconto / Abatimento"),
                                 QStringLiteral("(-) Outras Deduções"), QStringLiteral("(+) Mora / Multa"),
                                 QStringLiteral("(+) Outros Acréscimos"),
                                 QStringLiteral("(=) Valor Cobrado")};
    for (int i = 0; i < direita.size(); ++i)
        caixa(x0 + 145, y + i * 8, 45, 8, direita[i],
              i == 0 && (ValorDesconto + ValorAbatimento) > 0 ? valorTexto(ValorDesconto + ValorAbatimento)
                                                              : QString(),
              report::Align::Right);
    y += 40;
    QString pagador = Sacado.Nome + QStringLiteral("  CPF/CNPJ: ") + Sacado.NumeroCPFCGC + '\n' +
                      Sacado.Endereco.Rua + ' ' + Sacado.Endereco.Bairro + '\n' + Sacado.Endereco.CEP + ' ' +
                      Sacado.Endereco.Cidade + '/' + Sacado.Endereco.Estado;
    if (!SacadoAvalista.Nome.isEmpty())
        pagador +=
            QStringLiteral("\nSacador/Avalista: ") + SacadoAvalista.Nome + ' ' + SacadoAvalista.NumeroCPFCGC;
    report::Item pg = report::Item::makeText(QRectF(x0 + 1, y + 3, largura - 2, 13), pagador, dado);
    pg.wordWrap = true;
    p.add(report::Item::makeBox(QRectF(x0, y, largura, 17), 0.2));
    p.add(report::Item::makeText(QRectF(x0 + 1, y + 0.3, 60, 2.8), QStringLiteral("Pagador"), rotulo));
    p.add(pg);
    y += 18;
    p.add(report::Item::makeText(QRectF(x0 + 120, y, 70, 3),
                                 QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), rotulo,
                                 report::Align::Right));
    // The bar code: 103 mm by 13 mm, interleaved 2 of 5.
    report::Item barras =
        report::Item::makeBarCode(QRectF(x0, y + 4, 103, 13), QStringLiteral("ITF"), cb.Codigo);
    barras.name = QStringLiteral("CodigoBarras");
    p.add(barras);
    return doc;
}

QString TgbTitulo::GerarPDF(const QString& operacao, const QString& origemGeracao,
                            QStringList& mensagemInstrucao) {
    Q_UNUSED(origemGeracao);
    mensagemInstrucao.clear();
    const report::Document doc = Documento(&mensagemInstrucao);
    if (operacao == QLatin1String("X")) {
        QString nome = QStringLiteral("Boleto_%1_%2.pdf")
                           .arg(QString(NumeroDocumento)
                                    .replace(QRegularExpression(QStringLiteral("[^0-9A-Za-z-]")), "_"),
                                QUuid::createUuid().toString(QUuid::Id128).left(8));
        const QString caminho = pastaTemporariaBoletos() + nome;
        report::renderPdf(doc, caminho);
        return caminho;
    }
    if (operacao == QLatin1String("V"))
        report::output(doc, {report::Device::Screen, {}, {}});
    else
        ImprimeBoletos(doc);
    return {};
}

void ImprimeBoletos(report::Document boletos) {
    if (boletos.isEmpty()) return;
    if (boletos.title.isEmpty()) boletos.title = QStringLiteral("Boletos");
    ui::PrinterChoice escolha;
    if (!ui::choosePrinter(escolha)) return;
    report::printDocument(boletos, report::printOptions(escolha, boletos.title));
}

void TgbTitulo::Imprimir() {
    QStringList linhas;
    GerarPDF(QStringLiteral("I"), {}, linhas);
}

void TgbTitulo::Visualizar() {
    QStringList linhas;
    GerarPDF(QStringLiteral("V"), {}, linhas);
}

TQRCodePix TgbTitulo::GerarLocationPix() {
    PixCliente cliente;
    TQRCodePix r = cliente.registrar(EmissaoQrCode, NossoNumero);
    QRCodePix = r;
    return r;
}

}  // namespace slip
