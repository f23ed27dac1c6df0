#include "platform/slip/febraban.h"

#include <stdexcept>

namespace slip {

namespace {

bool soDigitos(const QString& texto) {
    for (QChar c : texto)
        if (!c.isDigit() || c.unicode() > 127) return false;
    return true;
}

void exigeDigitos(const QString& texto, qsizetype tamanho, const char* oque) {
    if (texto.size() != tamanho || !soDigitos(texto))
        throw std::invalid_argument(QStringLiteral("%1 deve ter %2 dígitos: \"%3\"")
                                        .arg(QString::fromUtf8(oque))
                                        .arg(tamanho)
                                        .arg(texto)
                                        .toStdString());
}

}  // namespace

int modulo10(const QString& digits) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int produto = digits[i].digitValue() * peso;
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

int resto11(const QString& digits, int pesoMaximo) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        soma += digits[i].digitValue() * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    return soma % 11;
}

int digitoGeral(const QString& codigo43) {
    const int r = resto11(codigo43, 9);
    const int d = 11 - r;
    return (d == 0 || d == 10 || d == 11) ? 1 : d;
}

int fatorVencimento(const QDate& vencimento) {
    if (!vencimento.isValid()) return 0;
    const qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    if (dias < 1000) return int(dias < 0 ? 0 : dias);
    return int((dias - 1000) % 9000 + 1000);
}

QString montaCodigoBarras(const QString& banco, int fator, qint64 valorCentavos, const QString& campoLivre,
                          QChar moeda) {
    exigeDigitos(banco, 3, "O código do banco");
    exigeDigitos(campoLivre, 25, "O campo livre do código de barras");
    if (valorCentavos < 0 || valorCentavos > 9999999999LL)
        throw std::invalid_argument("O valor do boleto não cabe no código de barras");
    if (fator < 0 || fator > 9999) throw std::invalid_argument("Fator de vencimento inválido");
    const QString resto = QString::number(fator).rightJustified(4, QLatin1Char('0')) +
                          QString::number(valorCentavos).rightJustified(10, QLatin1Char('0')) + campoLivre;
    const QString semDigito = banco + moeda + resto;
    return banco + moeda + QString::number(digitoGeral(semDigito)) + resto;
}

QString linhaDigitavel(const QString& codigo) {
    exigeDigitos(codigo, 44, "O código de barras");
    const QString campo1 = codigo.mid(0, 4) + codigo.mid(19, 5);
    const QString campo2 = codigo.mid(24, 10);
    const QString campo3 = codigo.mid(34, 10);
    return campo1 + QString::number(modulo10(campo1)) + campo2 + QString::number(modulo10(campo2)) + campo3 +
           QString::number(modulo10(campo3)) + codigo.mid(4, 1) + codigo.mid(5, 14);
}

QString CodigoBarrasDaLinhaDigitavel(const QString& l) {
    return l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

QString formataLinhaDigitavel(const QString& l) {
    if (l.size() != 47) return l;
    return l.mid(0, 5) + '.' + l.mid(5, 5) + ' ' + l.mid(10, 5) + '.' + l.mid(15, 6) + ' ' + l.mid(21, 5) +
           '.' + l.mid(26, 6) + ' ' + l.mid(32, 1) + ' ' + l.mid(33, 14);
}

}  // namespace slip
