#include "platform/slip/bancos.h"

#include <stdexcept>

#include "platform/slip/febraban.h"

namespace slip {

namespace {

QString digitos(const QString& texto) {
    QString s;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128) s += c;
    return s;
}

// Right-aligned in `n` digits; a longer number keeps its rightmost digits.
QString campo(const QString& texto, int n) {
    const QString d = digitos(texto);
    return d.size() >= n ? d.right(n) : d.rightJustified(n, QLatin1Char('0'));
}

QString n(int v) { return QString::number(v); }

Leiaute bancoDoBrasil(const DadosLeiaute& d) {
    const QString convenio = digitos(d.convenio);
    const QString carteira = campo(d.carteira, 2);
    Leiaute l;
    if (convenio.size() >= 7) {
        // Seven-digit agreement: our number of 17 digits without check digit.
        const QString nn = campo(convenio, 7) + campo(d.nossoNumero, 10);
        l.campoLivre = QStringLiteral("000000") + nn + carteira;
        l.nossoNumeroImpresso = nn;
    } else {
        const QString nn = convenio.size() == 6 ? convenio + campo(d.nossoNumero, 5)
                                                : campo(convenio, 4) + campo(d.nossoNumero, 7);
        l.campoLivre = nn + campo(d.agencia, 4) + campo(d.conta, 8) + carteira;
        l.nossoNumeroImpresso = nn + '-' + digitoNossoNumeroBB(nn);
    }
    l.agenciaCodigo = campo(d.agencia, 4) + '-' + d.digitoAgencia + QStringLiteral(" / ") +
                      campo(d.conta, 8) + '-' + d.digitoConta;
    return l;
}

Leiaute caixa(const DadosLeiaute& d) {
    const QString codigo = campo(d.codigoCedente, 6);
    const QString dvCodigo =
        d.digitoCedente.trimmed().isEmpty() ? n(digitoModulo11Caixa(codigo)) : campo(d.digitoCedente, 1);
    // Our number: modality (1 registered, 2 unregistered), issuer 4 (the beneficiary) and 15 digits.
    const QString nn =
        QString(d.cobrancaRegistrada == 0 ? '2' : '1') + QLatin1Char('4') + campo(d.nossoNumero, 15);
    const QString livre =
        codigo + dvCodigo + nn.mid(2, 3) + nn.mid(0, 1) + nn.mid(5, 3) + nn.mid(1, 1) + nn.mid(8, 9);
    Leiaute l;
    l.campoLivre = livre + n(digitoModulo11Caixa(livre));
    l.nossoNumeroImpresso = nn.left(2) + '/' + nn.mid(2) + '-' + n(digitoModulo11Caixa(nn));
    l.agenciaCodigo = campo(d.agencia, 4) + QStringLiteral(" / ") + codigo + '-' + dvCodigo;
    return l;
}

Leiaute bradesco(const DadosLeiaute& d, const QString& contaOuConvenio) {
    const QString carteira = campo(d.carteira, 2);
    const QString nn = campo(d.nossoNumero, 11);
    Leiaute l;
    l.campoLivre = campo(d.agencia, 4) + carteira + nn + campo(contaOuConvenio, 7) + QLatin1Char('0');
    l.nossoNumeroImpresso = carteira + '/' + nn + '-' + digitoNossoNumeroBradesco(carteira, nn);
    l.agenciaCodigo = campo(d.agencia, 4) + '-' + d.digitoAgencia + QStringLiteral(" / ") +
                      campo(contaOuConvenio, 7) + '-' + d.digitoConta;
    return l;
}

Leiaute itau(const DadosLeiaute& d) {
    const QString carteira = campo(d.carteira, 3);
    const QString nn = campo(d.nossoNumero, 8);
    const QString agencia = campo(d.agencia, 4);
    const QString conta = campo(d.conta, 5);
    // Wallets whose our-number digit leaves agency and account out.
    static const QStringList soCarteira = {"126", "131", "146", "150", "168"};
    const int dac = modulo10(soCarteira.contains(carteira) ? carteira + nn : agencia + conta + carteira + nn);
    Leiaute l;
    l.campoLivre =
        carteira + nn + n(dac) + agencia + conta + n(modulo10(agencia + conta)) + QStringLiteral("000");
    l.nossoNumeroImpresso = carteira + '/' + nn + '-' + n(dac);
    l.agenciaCodigo = agencia + QStringLiteral(" / ") + conta + '-' + n(modulo10(agencia + conta));
    return l;
}

int dv11Hsbc(const QString& s, int pesoMaximo) {
    const int r = resto11(s, pesoMaximo);
    return (r == 0 || r == 1) ? 0 : 11 - r;
}

Leiaute hsbc(const DadosLeiaute& d) {
    Leiaute l;
    if (d.cobrancaRegistrada == 0) {
        // CNR: beneficiary code, our number of 13 digits, Julian due date, product 2.
        const QString codigo = campo(d.codigoCedente, 7);
        const QString nn = campo(d.nossoNumero, 13);
        const QString juliana = campo(d.dataJuliana, 4);
        l.campoLivre = codigo + nn + juliana + QLatin1Char('2');
        const QString nn1 = nn + n(dv11Hsbc(nn, 9)) + QLatin1Char('4');
        const qint64 soma =
            nn1.toLongLong() + codigo.toLongLong() +
            (d.vencimento.isValid() ? d.vencimento.toString(QStringLiteral("ddMMyy")).toLongLong() : 0);
        l.nossoNumeroImpresso = nn1 + n(dv11Hsbc(QString::number(soma), 9));
        l.agenciaCodigo = codigo;
    } else {
        // CSB: our number of 10 digits and its digit, agency, account of 7, wallet 00, application 1.
        const QString nn = campo(d.nossoNumero, 10);
        const QString nnDv = nn + n(dv11Hsbc(nn, 7));
        l.campoLivre = nnDv + campo(d.agencia, 4) + campo(d.conta + d.digitoConta, 7) + QStringLiteral("001");
        l.nossoNumeroImpresso = nnDv;
        l.agenciaCodigo = campo(d.agencia, 4) + QStringLiteral(" / ") + campo(d.conta + d.digitoConta, 7);
    }
    return l;
}

Leiaute safra(const DadosLeiaute& d) {
    const QString nn = campo(d.nossoNumero, 8);
    const int r = resto11(nn, 9);
    const int dv = r == 0 ? 1 : r == 1 ? 0 : 11 - r;
    Leiaute l;
    l.campoLivre = QLatin1Char('7') + campo(d.agencia, 5) +
                   campo(campo(d.conta, 8) + campo(d.digitoConta, 1), 9) + nn + n(dv) + QLatin1Char('2');
    l.nossoNumeroImpresso = nn + '-' + n(dv);
    l.agenciaCodigo =
        campo(d.agencia, 5) + QStringLiteral(" / ") + campo(d.conta, 8) + '-' + campo(d.digitoConta, 1);
    return l;
}

Leiaute rural(const DadosLeiaute& d) {
    const QString nn = campo(d.nossoNumero, 7);
    const QString contrato =
        d.numeroContrato.trimmed().isEmpty()
            ? campo(d.conta, 10)
            : campo(d.tipoContrato, 2) + campo(d.numeroContrato, 7) + campo(d.digitoContrato, 1);
    Leiaute l;
    l.campoLivre =
        QLatin1Char('0') + campo(d.agencia, 3) + contrato + nn + n(modulo10(nn)) + QStringLiteral("000");
    l.nossoNumeroImpresso = nn + '-' + n(modulo10(nn));
    l.agenciaCodigo = campo(d.agencia, 3) + QStringLiteral(" / ") + contrato;
    return l;
}

}  // namespace

QString digitoNossoNumeroBradesco(const QString& carteira, const QString& nossoNumero11) {
    const int r = resto11(campo(carteira, 2) + campo(nossoNumero11, 11), 7);
    if (r == 0) return QStringLiteral("0");
    if (r == 1) return QStringLiteral("P");
    return n(11 - r);
}

QString digitoNossoNumeroBB(const QString& nossoNumero) {
    // Weights 9 down to 2 from the right, repeating; the remainder is the digit, 10 is "X".
    int soma = 0;
    int peso = 9;
    for (qsizetype i = nossoNumero.size() - 1; i >= 0; --i) {
        soma += nossoNumero[i].digitValue() * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int r = soma % 11;
    return r == 10 ? QStringLiteral("X") : n(r);
}

int digitoModulo11Caixa(const QString& digits) {
    const int d = 11 - resto11(digits, 9);
    return d > 9 ? 0 : d;
}

bool bancoCoberto(const QString& banco) { return bancosCobertos().contains(campo(banco, 3)); }

QStringList bancosCobertos() { return {"001", "104", "237", "246", "341", "399", "422", "453", "643"}; }

Leiaute leiauteBanco(const DadosLeiaute& d) {
    const QString banco = campo(d.banco, 3);
    Leiaute l;
    if (banco == QLatin1String("001"))
        l = bancoDoBrasil(d);
    else if (banco == QLatin1String("104"))
        l = caixa(d);
    else if (banco == QLatin1String("237"))
        l = bradesco(d, d.conta);
    // ABC Brasil and Pine issue on the correspondent's form, the payment agreement in place of the account.
    else if (banco == QLatin1String("246") || banco == QLatin1String("643"))
        l = bradesco(d, d.convenio);
    else if (banco == QLatin1String("341"))
        l = itau(d);
    else if (banco == QLatin1String("399"))
        l = hsbc(d);
    else if (banco == QLatin1String("422"))
        l = safra(d);
    else if (banco == QLatin1String("453"))
        l = rural(d);
    else
        throw std::runtime_error(
            QStringLiteral("Banco %1 sem leiaute de boleto neste sistema! Bancos atendidos: %2.")
                .arg(digitos(d.banco).isEmpty() ? QStringLiteral("(em branco)") : banco,
                     bancosCobertos().join(QStringLiteral(", ")))
                .toStdString());
    return l;
}

}  // namespace slip
