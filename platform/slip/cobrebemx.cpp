#include "platform/slip/cobrebemx.h"

#include <QStringList>
#include <stdexcept>

namespace slip {

namespace {

// "1234-5" as its number and its digit.
QPair<QString, QString> numeroEDigito(const QString& texto) {
    const int traco = int(texto.lastIndexOf(QLatin1Char('-')));
    if (traco < 0) return {texto.trimmed(), QString()};
    return {texto.left(traco).trimmed(), texto.mid(traco + 1).trimmed()};
}

QDate data(const QVariant& v) { return QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy")); }

}  // namespace

ComponenteCobreBemX::ComponenteCobreBemX(const QString& c) : classe(c) {
    call(QStringLiteral("CreateOleObject"), c);
}

void ComponenteCobreBemX::put(const QString& caminho, const QVariant& valor) {
    registros.append({QStringLiteral("put"), caminho, valor});
}

QVariant ComponenteCobreBemX::get(const QString& caminho) const {
    for (auto it = registros.crbegin(); it != registros.crend(); ++it)
        if (it->tipo == QLatin1String("put") && it->caminho == caminho) return it->valor;
    // The component's own number mask: ten digits of our number.
    if (caminho == QLatin1String("MascaraNossoNumero")) return 10;
    return {};
}

void ComponenteCobreBemX::call(const QString& metodo, const QVariant& argumento) {
    if (metodo == QLatin1String("DocumentosCobranca.Clear")) documentos = 0;
    if (metodo == QLatin1String("DocumentosCobranca.Add")) ++documentos;
    registros.append({QStringLiteral("call"), metodo, argumento});
    if (metodo != QLatin1String("ImprimeBoletosSemPreview")) return;
    if (banco.trimmed().isEmpty())
        throw std::runtime_error(
            QStringLiteral("O componente de boletos %1 não tem o banco da conta: nenhum boleto foi impresso.")
                .arg(classe)
                .toStdString());
    // Every slip is laid out before the first is printed: a document that cannot be is reported with none
    // printed.
    QList<TgbTitulo> titulos;
    for (int i = 0; i < documentos; ++i) {
        titulos << titulo(i);
        titulos.last().CodigoBarra();
    }
    // Printed together: one print dialog for the whole batch.
    report::Document lote;
    for (TgbTitulo& t : titulos) {
        if (impressora())
            impressora()(t);
        else
            lote.append(t.Documento());
    }
    ImprimeBoletos(lote);
}

QStringList ComponenteCobreBemX::chamadas() const {
    QStringList r;
    for (const Registro& x : registros)
        if (x.tipo == QLatin1String("call")) r << x.caminho;
    return r;
}

TgbTitulo ComponenteCobreBemX::titulo(int i) const {
    const QString d = QStringLiteral("DocumentosCobranca[%1].").arg(i);
    auto texto = [this](const QString& c) { return get(c).toString(); };
    auto doc = [&](const char* c) { return get(d + QLatin1String(c)); };
    TgbTitulo t;
    TContaBancaria& conta = t.Cedente.ContaBancaria;
    conta.Banco.Codigo = banco.trimmed();
    const auto agencia = numeroEDigito(texto(QStringLiteral("CodigoAgencia")));
    conta.CodigoAgencia = agencia.first;
    conta.DigitoAgencia = agencia.second;
    const auto numeroConta = numeroEDigito(texto(QStringLiteral("NumeroContaCorrente")));
    conta.NumeroConta = numeroConta.first;
    conta.DigitoConta = numeroConta.second;
    const auto cedente = numeroEDigito(texto(QStringLiteral("CodigoCedente")));
    t.Cedente.CodigoCedente = cedente.first;
    t.Cedente.DigitoCodigoCedente = cedente.second;
    t.Cedente.Nome = texto(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome"));
    t.Carteira = carteira;

    t.NumeroDocumento = doc("NumeroDocumento").toString();
    t.NossoNumero = doc("NossoNumero").toString();
    t.DataDocumento = data(doc("DataDocumento"));
    t.DataVencimento = data(doc("DataVencimento"));
    t.DataProcessamento = QDateTime(data(doc("DataProcessamento")), QTime(0, 0));
    const double valor = doc("ValorDocumento").toDouble();
    t.ValorDocumento = paraCurrency(valor);
    t.ValorDesconto = paraCurrency(doc("ValorDesconto").toDouble());
    // The daily interest as an amount, or as a percentage of the value.
    const QVariant percentualJuros = doc("PercentualJurosDiaAtraso");
    t.ValorMoraJuros = paraCurrency(percentualJuros.isValid() ? valor * percentualJuros.toDouble() / 100
                                                             : doc("ValorJurosDiaAtraso").toDouble());
    const QString instrucoes = doc("PadroesBoleto.InstrucoesCaixa").toString();
    if (!instrucoes.isEmpty()) t.Instrucoes = instrucoes.split(QLatin1Char('\n'));

    t.Sacado.Nome = doc("NomeSacado").toString();
    const QVariant cnpj = doc("CNPJSacado");
    t.Sacado.TipoInscricao = cnpj.isValid() ? tiPessoaJuridica : tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = cnpj.isValid() ? cnpj.toString() : doc("CPFSacado").toString();
    t.Sacado.Endereco.Rua = doc("EnderecoSacado").toString();
    t.Sacado.Endereco.Bairro = doc("BairroSacado").toString();
    t.Sacado.Endereco.Cidade = doc("CidadeSacado").toString();
    t.Sacado.Endereco.Estado = doc("EstadoSacado").toString();
    t.Sacado.Endereco.CEP = doc("CepSacado").toString();
    return t;
}

std::function<void(TgbTitulo&)>& ComponenteCobreBemX::impressora() {
    static std::function<void(TgbTitulo&)> i;
    return i;
}

}  // namespace slip
