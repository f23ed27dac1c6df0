#include "framework/form5.h"

#include <QRandomGenerator>
#include <stdexcept>

#include "platform/db/settings.h"

namespace {

// Seals written by any module are read by the others, so every installation that shares a database must
// keep the same key; changing it makes the stored seals unreadable.
const QString kChavePadrao = QStringLiteral("<RHtUVQcD~{M;pg0TM|<kxpdzPaEMM1ZA7>|^V0Fh.HVJWD");

QString chave(const QString& parteChamador) {
    const QString k =
        parteChamador + korva::setting(QStringLiteral("scrambler/key"), kChavePadrao).toString();
    // Every scrambled character must fit two hexadecimal digits, so the key's codes must stay below 256.
    bool valida = !k.isEmpty();
    for (QChar c : k) valida = valida && c.unicode() < 256;
    if (!valida) throw std::runtime_error("Chave de cifragem inválida.");
    return k;
}

QString hex2(int valor) { return QStringLiteral("%1").arg(valor, 2, 16, QLatin1Char('0')).toUpper(); }

int valorHex(const QString& texto, qsizetype posicao) {
    const QString par = texto.mid(posicao, 2);
    int valor = 0;
    for (QChar c : par) {
        const int digito = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digito < 0) {
            valor = -1;
            break;
        }
        valor = valor * 16 + digito;
    }
    if (par.size() != 2 || valor < 0)
        throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(par).toStdString());
    return valor;
}

}  // namespace

QString CifraTexto(const QString& modo, const QString& texto, const QString& parteChamador) {
    if (modo != u"E" && modo != u"D") return {};
    const QString k = chave(parteChamador);
    const qsizetype tamanhoChave = k.size();
    qsizetype p = 0;  // key position, from 1 once advanced
    const auto codigoChave = [&]() {
        p = p < tamanhoChave ? p + 1 : 1;
        return int(k[p - 1].unicode());
    };

    QString saida;
    if (modo == u"E") {
        int o = int(QRandomGenerator::global()->bounded(256));
        saida = hex2(o);
        for (QChar c : texto) {
            const int v = ((o + c.unicode()) % 255) ^ codigoChave();
            saida += hex2(v);
            o = v;
        }
        return saida;
    }

    int o = valorHex(texto, 0);
    qsizetype i = 2;  // from 0: the first pair after the offset
    do {
        const int c = valorHex(texto, i);
        const int d = c ^ codigoChave();
        saida += QChar(char16_t(d > o ? d - o : d + 255 - o));
        o = c;
        i += 2;
    } while (i + 1 < texto.size());
    return saida;
}

QStringList SeparaTexto(const QString& texto, const QString& separadores) {
    QString s = texto;
    s.remove(QStringLiteral("\r\n"));
    s.remove(u'\r');
    s.remove(u'\n');
    QStringList partes;
    if (s.isEmpty()) return partes;
    QString parte;
    for (QChar c : s) {
        if (separadores.contains(c)) {
            partes << parte;
            parte.clear();
        } else {
            parte += c;
        }
    }
    partes << parte;
    return partes;
}
