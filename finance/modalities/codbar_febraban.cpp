/*
 * Checks a 44-digit collection bar code and splits it into amount, due date and the four blocks of
 * the typeable line. DecompoeCodBarFEBRABAN drives the work: the third digit picks the modulus,
 * which serves both the general check digit and the digit of each block. The due date is optional,
 * and an invalid QDate stands for its absence.
 */
#include "finance/modalities/codbar_febraban.h"

#include <algorithm>

#include "framework/rotinas.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// Accepts ASCII digits only, and is true for empty text, so callers test the length themselves.
bool soDigitos(const QString& s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

int ModuloCodBarFEBRABAN(const QString& codigo) {
    const QChar id = codigo.size() > 2 ? codigo[2] : QChar();
    return id == u'6' || id == u'7' ? 10 : 11;
}

QDate VencimentoCodBarFEBRABAN(const QString& codigo, const QDate& dataEmissao) {
    if (codigo.size() != 44) return {};
    // The free field starts at index 23 when the second digit is 6, otherwise at 19.
    const QString livre = codigo.mid(codigo[1] == u'6' ? 23 : 19);
    const QString texto = livre.left(8);
    if (texto.size() != 8 || !soDigitos(texto)) return {};
    // Read as year, month, day: "20240315" gives 15 March 2024, while "20241340" is no valid date
    // and yields none.
    const QDate data(texto.left(4).toInt(), texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt());
    if (!data.isValid()) return {};
    // A date before the issue date is taken as not being a due date; the same day is accepted.
    if (dataEmissao.isValid() && dataEmissao > data) return {};
    return data;
}

bool CodBarPossuiVencimento(const QString& codigo, const QDate& dataEmissao) {
    return VencimentoCodBarFEBRABAN(codigo, dataEmissao).isValid();
}

void DecompoeCodBarFEBRABAN(const QString& codigo, TCodBarFEBRABAN& partes, const QDate& dataEmissao) {
    partes = TCodBarFEBRABAN{};
    // Only a whole code is judged: a shorter entry or one with other characters would have its check digit
    // computed on positions that are not there.
    if (codigo.size() != 44 || !soDigitos(codigo)) {
        ui::showMessage(QString::fromUtf8("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"),
                        ui::MessageKind::Error);
        ui::silentAbort();
    }
    const int modulo = ModuloCodBarFEBRABAN(codigo);
    // The check digit at index 3 is left out of its own calculation, leaving 43 digits.
    const QString verificacao = codigo.left(3) + codigo.mid(4, 40);
    if (DigitoModulo(verificacao, modulo) != codigo.mid(3, 1).toInt()) {
        ui::showMessage(QString::fromUtf8("Atenção! Dígito Verificador não confere!"),
                        ui::MessageKind::Error);
        ui::silentAbort();
    }
    partes.codigoBarra = codigo;
    // Eleven digits in cents: "00000012345" becomes 123.45.
    partes.Valor = codigo.mid(4, 11).toLongLong() / 100.0;
    partes.DataVencimento = VencimentoCodBarFEBRABAN(codigo, dataEmissao);
    // Each block is 11 digits plus its own check digit, so the four make 48.
    const auto bloco = [&](int i) {
        const QString b = codigo.mid(i * 11, 11);
        return b + QString::number(DigitoModulo(b, modulo));
    };
    partes.linhaDigitavelBloco1 = bloco(0);
    partes.linhaDigitavelBloco2 = bloco(1);
    partes.linhaDigitavelBloco3 = bloco(2);
    partes.linhaDigitavelBloco4 = bloco(3);
}
