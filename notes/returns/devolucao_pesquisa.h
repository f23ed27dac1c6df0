#pragma once
// The module's word-search lookup as the return windows open it: the module's dialog when one exists,
// else one of their own for the run.
#include <QString>
#include <QVariant>

namespace devolucao {
QVariant pesquisa(const QString& sql, int resultado, int padrao, int operador);
}
