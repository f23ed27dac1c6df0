#pragma once
// The slip-number (our number) range of an account: warns when the range is used up, or when the account
// asks for an early warning and few numbers remain. True only when the next number lies beyond the range's
// end; the last number of the range may still be used. Errors are swallowed (false): the numbering goes on.
#include <QVariant>

bool verificarFaixaNossoNumero(const QVariant& banco, const QVariant& sequencialConta);
