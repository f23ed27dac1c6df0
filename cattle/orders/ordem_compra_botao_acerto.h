#pragma once
// Whether an order's settlement button may be pressed: the order needs a lot price with every value the
// settlement takes, and a settlement that has no note yet or whose note is closed.
#include <QString>

namespace db {
class Connection;
}

enum class EstadoBotaoAcerto { Desabilita, Habilita, Mantem };

EstadoBotaoAcerto estadoBotaoAcerto(db::Connection& conn, double idOrdem, const QString& situacao);
