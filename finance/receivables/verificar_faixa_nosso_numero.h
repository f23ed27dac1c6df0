#pragma once
// The slip-number (our number) range of an account: warns when the next number would pass the end of the
// range, or when fewer than the account's warning quantity remain.
#include <QVariant>

bool verificarFaixaNossoNumero(const QVariant& banco, const QVariant& sequencialConta);
