/*
 * Shapes fixed-width text, converts Brazilian-formatted numbers, rounds, and computes check digits
 * and digests. The padding routines share preenche and TiraBrancos, and their fill comes from
 * ReplicaCaractere, which yields nothing for a zero or negative count, so text wider than its
 * field needs no special case. The check-digit routines each sum digits times cycling weights and
 * reduce the sum by 10 or 11. The bank-slip ones raise through valorDigito on a non-digit they
 * weigh, while the tax-number ones test the characters first and return false. The lookup tables
 * are built once and then only read.
 */
#include "framework/rotinas.h"

#include "platform/db/oracle_functions.h"

#include <dlfcn.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr QChar kBranco = u' ';

[[noreturn]] void erroConversao(const QString& texto) {
    throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(texto).toStdString());
}

// Value of a character that must be a decimal digit.
int valorDigito(QChar c) {
    // Only the ASCII digits pass; digits of other scripts raise as letters do.
    if (c < u'0' || c > u'9') erroConversao(QString(c));
    return c.unicode() - u'0';
}

// The alignment routines fill by the length of the text as given but write the trimmed text.
QString preenche(const QString& texto, int largura, QChar enchimento) {
    return ReplicaCaractere(enchimento, largura - int(texto.size()));
}

// One byte per character, as the digest and radix-64 callers hand in ASCII text.
QByteArray umBytePorCaractere(const QString& texto) { return texto.toLatin1(); }

}  // namespace

// --- Text shaping ------------------------------------------------------------------------------------

QString TiraBrancosEsquerda(const QString& texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == kBranco) ++i;
    return texto.mid(i);
}

QString TiraBrancosDireita(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == kBranco) --n;
    return texto.left(n);
}

QString TiraBrancos(const QString& texto) { return TiraBrancosEsquerda(TiraBrancosDireita(texto)); }

QString AlinhaDireita(const QString& texto, int largura) {
    // "ab " in a width of 5 gets two blanks for its three characters and then "ab", four
    // characters in all.
    return preenche(texto, largura, kBranco) + TiraBrancos(texto);
}

QString AlinhaDireitaCorta(const QString& texto, int largura) {
    const QString t = TiraBrancos(texto);
    // The trimmed text decides whether to cut. The qMax matters because QString::left returns the
    // whole string for a negative length, where an empty one is wanted.
    if (t.size() > largura) return t.left(qMax(largura, 0));
    return AlinhaDireita(texto, largura);
}

QString AlinhaEsquerda(const QString& texto, int largura) {
    return TiraBrancos(texto) + preenche(texto, largura, kBranco);
}

QString AlinhaEsquerdaCorta(const QString& texto, int largura) {
    const QString t = TiraBrancos(texto);
    if (t.size() > largura) return t.left(qMax(largura, 0));
    return AlinhaEsquerda(texto, largura);
}

QString Centraliza(const QString& texto, int largura) {
    // An odd remainder is rounded down: "abc" in a width of 8 gets two leading blanks, not three.
    return ReplicaCaractere(kBranco, (largura - int(texto.size())) / 2) + TiraBrancos(texto);
}

QString ZerosEsquerda(const QString& texto, int largura) {
    // A sign is treated as plain text, so "-5" in a width of 4 becomes "00-5".
    return preenche(texto, largura, u'0') + TiraBrancos(texto);
}

QString JustificaTexto(const QString& texto, int largura) {
    if (texto.size() >= largura) return texto.left(qMax(largura, 0));
    if (!texto.contains(kBranco)) return texto;
    QString s = texto;
    const qsizetype n = texto.size();
    qsizetype p = 0;  // from 0 here; the window is the n characters that start at p
    // Each turn adds one blank, so the loop ends exactly at the width. "a b c" to 7 first widens
    // the gap after "a" and sets p to 3, the "b", then widens the gap after "b", giving two blanks
    // in both.
    for (qsizetype vez = 0; vez < largura - n; ++vez) {
        const qsizetype branco = s.mid(p, n).indexOf(kBranco);
        if (branco >= 0) {
            const qsizetype apos = p + branco + 1;
            s.insert(apos, kBranco);
            p = apos + 1;
        } else {
            // With no gap left from p on, the search does not go back to the first one; further
            // blanks pile up at p. "a b" to 5 widens its gap to two blanks, then adds the third
            // just before "b".
            s.insert(qMin(p, s.size()), kBranco);
            p += 1;
        }
    }
    return s;
}

QString ReplicaCaractere(QChar caractere, int quantidade) {
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString ReplicaTexto(const QString& texto, int quantidade) {
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString TrocaCaractere(const QString& texto, QChar antigo, QChar novo) {
    QString s = texto;
    return s.replace(antigo, novo);
}

QString ApagaTexto(const QString& texto, int posicao, int quantidade) {
    // Positions start at 1, so removing 2 characters from position 2 of "abcd" gives "ad". A count
    // that runs past the end removes what is there.
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0) return texto;
    QString s = texto;
    return s.remove(posicao - 1, quantidade);
}

QString SomenteNumeros(const QString& texto) {
    QString s;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') s += c;
    return s;
}

QString SomenteNumerosCNPJ(const QString& texto) {
    // The digits read as a number: leading zeros go, then the pattern fills to 14 digits. Kept as text so
    // that no digit is lost however long the input is.
    QString digitos = SomenteNumeros(texto);
    qsizetype zeros = 0;
    while (zeros < digitos.size() && digitos[zeros] == u'0') ++zeros;
    digitos.remove(0, zeros);
    // Input without digits, or with zeros only, comes out as 14 zeros; more than 14 significant
    // digits are kept whole.
    return ZerosEsquerda(digitos, 14);
}

QString RemoveAcentos(const QString& texto) {
    struct Troca {
        const char16_t* de;
        char16_t para;
    };
    // Some replacements look odd (Œ -> R, œ and Š -> S, ß -> b) but printed and stored texts carry them.
    static const Troca trocas[] = {
        {u"ÀÁÂÃÄÅÆ", u'A'},   {u"àáâãäåæ¦ª", u'a'},
        {u"Ç", u'C'},         {u"ç¢", u'c'},
        {u"ÈÉÊË", u'E'},      {u"èéêë", u'e'},
        {u"ÌÍÎÏ¡", u'I'},     {u"ìíîï", u'i'},
        {u"Ð", u'D'},         {u"Ñ", u'N'},
        {u"ñ", u'n'},         {u"ÒÓÔÕÖØ", u'O'},
        {u"òóôõöø§°º", u'o'}, {u"ÙÚÛ", u'U'},
        {u"ùúûµ", u'u'},      {u"ÝŸ", u'Y'},
        {u"ýÿ¥", u'y'},       {u"ß", u'b'},
        {u"²", u'2'},         {u"³", u'3'},
        {u"Œ", u'R'},         {u"œŠ", u'S'},
        {u"Ž", u'Z'},         {u"ž", u'z'},
        {u"ƒ", u'f'},         {u"\"'£¤¬±¶¼½¾¿Þþ÷”†‡©", u' '},
    };
    static const QHash<char16_t, char16_t> mapa = [] {
        QHash<char16_t, char16_t> m;
        for (const Troca& t : trocas)
            for (const char16_t* c = t.de; *c; ++c) m.insert(*c, t.para);
        return m;
    }();
    QString s = texto;
    // One character replaces one character, even for "Æ", so the length and any fixed-width
    // alignment stay the same.
    for (QChar& c : s) {
        auto it = mapa.constFind(c.unicode());
        if (it != mapa.constEnd()) c = QChar(*it);
    }
    return s;
}

// --- Numbers, dates and values ----------------------------------------------------------------------

double TextoParaValor(const QString& texto, double padrao) {
    // The modules always work with Brazilian number settings (comma for decimals, dot for thousands),
    // whatever the process locale is.
    static const QRegularExpression numero(
        QStringLiteral(R"(^ *[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)? *$)"));
    QString s = texto;
    // The dots must go before the comma becomes one, or the decimal point would be removed too:
    // "1.234,56" becomes "1234,56" and then "1234.56". For the same reason "1234.56" reads as
    // 123456.
    s.remove(u'.');
    s.replace(u',', u'.');
    // The pattern rejects what the conversion might accept, such as "inf", and also a second
    // comma. A number too large for a double passes it but fails the conversion, and gives padrao
    // as well.
    if (!numero.match(s).hasMatch()) return padrao;
    bool ok = false;
    const double valor = QLocale::c().toDouble(s.trimmed(), &ok);
    return ok ? valor : padrao;
}

// The tie is decided on the number's decimal value (1.015 is a tie, not 1.01499...), as the amounts are
// written; a value without a short decimal form falls back to the binary product.
double Arredonda(quint8 decimais, double valor) {
    qint64 digitos = 0;
    int escala = 0;
    // With no more decimals than asked for there is nothing to cut. Past this test escala exceeds
    // decimais, so divisor is at least 10 and metade is an exact half.
    if (!db::oracleScaledDecimal(valor, &digitos, &escala) || escala <= decimais) {
        const double fator = std::pow(10.0, decimais);
        return std::nearbyint(db::oracleDecimal(valor) * fator) / fator;
    }
    qint64 divisor = 1;
    for (int i = decimais; i < escala; ++i) divisor *= 10;
    qint64 q = digitos / divisor;
    const qint64 resto = std::llabs(digitos % divisor);
    const qint64 metade = divisor / 2;
    // With digitos 1015, escala 3 and two decimals, q is 101 and resto 5 equals metade; 101 is
    // odd, so q becomes 102 and the result 1.02. 1025 leaves an even 102, also 1.02. Division
    // truncates toward zero, so negative values step by -1.
    if (resto > metade || (resto == metade && std::llabs(q) % 2 == 1)) q += digitos < 0 ? -1 : 1;
    return db::oracleDecimal(double(q) / std::pow(10.0, decimais));
}

QString MesExtenso(int mes) {
    static const char16_t* const nomes[] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                            u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                            u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};
    if (mes < 1 || mes > 12)
        throw std::out_of_range(QStringLiteral("Mês inválido: %1").arg(mes).toStdString());
    return QString::fromUtf16(nomes[mes - 1]);
}

void DecodificaDataHora(TDataHora& dataHora, const QDateTime& valor) {
    // Cleared first, so an invalid date leaves zeros and not the values of an earlier call.
    dataHora = TDataHora{};
    if (!valor.isValid()) return;
    const QDate d = valor.date();
    const QTime t = valor.time();
    dataHora.Ano = quint16(d.year());
    dataHora.Mes = quint16(d.month());
    dataHora.Dia = quint16(d.day());
    dataHora.Hora = quint16(t.hour());
    dataHora.Minuto = quint16(t.minute());
    dataHora.Segundo = quint16(t.second());
    dataHora.Milissegundo = quint16(t.msec());
}

QVariant Nvl(const QVariant& valor, const QVariant& padrao) { return valor.isNull() ? padrao : valor; }

QString CaminhoModulo() {
    // The address looked up is that of this very function, so the answer is the module that
    // contains it. A failed lookup gives an empty path.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&CaminhoModulo), &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

// --- Check digits and digests -----------------------------------------------------------------------

int DigitoModulo(const QString& numero, int modulo) {
    if (modulo != 10 && modulo != 11) return 0;
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const QChar c = numero[i];
        // A skipped character does not advance the weight, so "12-3" gives the same digit as
        // "123".
        if (c < u'0' || c > u'9') continue;
        const int produto = (c.unicode() - u'0') * peso;
        if (modulo == 10) {
            // A product is at most 18, so adding its tens and units is enough. For "79", 9 times 2
            // gives 18, counted as 9, plus 7 times 1 makes 16; the remainder 6 gives digit 4.
            soma += produto / 10 + produto % 10;
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += produto;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    const int resto = soma % modulo;
    if (resto == 0) return 0;
    if (modulo == 10) return 10 - resto;
    // A remainder of 1 would give 10, which is not a single digit, so it counts as 0.
    return resto == 1 ? 0 : 11 - resto;
}

QString DigitoModulo11(const QString& numero, int pesoMaximo, bool resto) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += valorDigito(numero[i]) * peso;
        // For "123" with pesoMaximo 9 the sum is 3*2 + 2*3 + 1*4 = 16, remainder 5, digit 6. A
        // pesoMaximo of 2 or less keeps the weight at 2.
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    const int r = soma % 11;
    if (resto) return QString::number(r);
    return QString::number(r > 1 ? 11 - r : 0);
}

QString DigitoModulo11Peso7(const QString& numero) {
    static const int pesos[7] = {2, 7, 6, 5, 4, 3, 2};
    const QString s = ZerosEsquerda(numero, 7);
    // A number that does not fill exactly seven digits (longer, or shortened by its own blanks) has no
    // digit here: refuse it rather than weigh part of it.
    if (s.size() != 7) erroConversao(numero);
    int soma = 0;
    // "1" is filled to "0000001"; its only product is 1 times 2, so the remainder is 2 and the
    // digit 9.
    for (int i = 0; i < 7; ++i) soma += valorDigito(s[i]) * pesos[i];
    const int r = soma % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

bool ValidaCodigoBarrasBoleto(const QString& codigo) {
    if (codigo.size() != 44) return false;
    int soma = 0;
    int peso = 2;
    for (qsizetype i = codigo.size() - 1; i >= 0; --i) {
        // Skipped without advancing the weight, so the 43 other digits are weighed as if they were
        // adjacent.
        if (i == 4) continue;  // the general check digit itself
        soma += valorDigito(codigo[i]) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so 1 stands in; the
    // digit is therefore never 0. A remainder of 4 gives 7.
    const int esperado = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    return esperado == valorDigito(codigo[4]);
}

bool ValidaLinhaDigitavelBoleto(const QString& linha) {
    if (linha.size() != 47) return false;
    // Each field (from, length) from 0, its check digit right after it.
    const auto digitoCampo = [&linha](qsizetype inicio, qsizetype tamanho) {
        int soma = 0;
        int peso = 2;
        for (qsizetype i = inicio + tamanho - 1; i >= inicio; --i) {
            const int produto = valorDigito(linha[i]) * peso;
            soma += produto / 10 + produto % 10;
            peso = peso == 2 ? 1 : 2;
        }
        // The outer modulus turns 10 into 0 when the sum is already a multiple of 10.
        return (10 - soma % 10) % 10;
    };
    // The three fields take 9, 10 and 10 digits, with their check digits at indexes 9, 20 and 31.
    // Characters from index 32 on take no part.
    return digitoCampo(0, 9) == valorDigito(linha[9]) && digitoCampo(10, 10) == valorDigito(linha[20]) &&
           digitoCampo(21, 10) == valorDigito(linha[31]);
}

namespace {

QString semPontuacao(const QString& numero) {
    QString s;
    for (QChar c : numero)
        if (c != u'.' && c != u'-' && c != u'/' && !c.isSpace()) s += c.toUpper();
    return s;
}

bool umSoCaractere(const QString& s) {
    // s[0] is read only while there are characters to compare, so an empty text gives true without
    // touching it.
    return std::all_of(s.cbegin(), s.cend(), [&s](QChar c) { return c == s[0]; });
}

// Modulus-11 check digit with the weights given from the left; a character counts its code less 48
// ("0" 0 ... "9" 9, "A" 17 ... "Z" 42).
int digitoTaxa(const QString& s, const QList<int>& pesos) {
    int soma = 0;
    // The number of weights decides how many characters are read, so s must be at least that long;
    // the callers check the length first.
    for (int i = 0; i < pesos.size(); ++i) soma += (s[i].unicode() - 48) * pesos[i];
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool soDigitos(const QString& s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

bool cpfValido(const QString& cpf) {
    const QString s = semPontuacao(cpf);
    if (s.size() != 11 || !soDigitos(s) || umSoCaractere(s)) return false;
    // The second digit also weighs the first. "123456789" sums to 210, remainder 1, digit 0; with
    // that 0 added the sum is 255, remainder 2, digit 9.
    return digitoTaxa(s, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == s[9].digitValue() &&
           digitoTaxa(s, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == s[10].digitValue();
}

bool cnpjValido(const QString& cnpj) {
    const QString s = semPontuacao(cnpj);
    if (s.size() != 14 || !soDigitos(s.right(2)) || umSoCaractere(s)) return false;
    // Only the ASCII ranges pass, so an accented letter is refused before its code could enter the
    // sum.
    for (int i = 0; i < 12; ++i)
        if (!(s[i] >= u'0' && s[i] <= u'9') && !(s[i] >= u'A' && s[i] <= u'Z')) return false;
    return digitoTaxa(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == s[12].digitValue() &&
           digitoTaxa(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == s[13].digitValue();
}

void GeraSHA1(const QString& texto, TSHA1Digest& digest) {
    const QByteArray hash = QCryptographicHash::hash(umBytePorCaractere(texto), QCryptographicHash::Sha1);
    // A SHA-1 result is 20 bytes, exactly the size of digest, so the copy fills it completely.
    std::copy(hash.cbegin(), hash.cend(), digest.begin());
}

QString SHA1ParaHex(const TSHA1Digest& digest) {
    static const char hex[] = "0123456789abcdef";
    QString s;
    s.reserve(40);
    for (quint8 b : digest) {
        s += QLatin1Char(hex[b >> 4]);
        s += QLatin1Char(hex[b & 0x0F]);
    }
    return s;
}

QString CodificaBase64(const QString& texto) {
    static const char alfabeto[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    QString s;
    quint32 acumulador = 0;
    int bits = 0;
    for (char byte : umBytePorCaractere(texto)) {
        acumulador = (acumulador << 8) | quint8(byte);
        bits += 8;
        // Six bits leave at a time, highest first. "A" is 01000001: the first six bits are 16,
        // written "G", and the bits 01 stay for the next byte.
        while (bits >= 6) {
            bits -= 6;
            s += QLatin1Char(alfabeto[(acumulador >> bits) & 0x3F]);
        }
        acumulador &= (1u << bits) - 1;  // keep only the bits still waiting
    }
    // Leftover bits are filled with zeros on the right: the 01 left from "A" becomes 010000, again
    // 16, so the result is "GG".
    if (bits > 0) s += QLatin1Char(alfabeto[(acumulador << (6 - bits)) & 0x3F]);
    return s;
}
