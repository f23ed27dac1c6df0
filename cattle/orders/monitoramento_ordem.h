#pragma once
// The monitoring requests of an order: a new request for one of its farms and the refresh of a request,
// with the answer stored in the order's monitoring rows.
#include <QString>

namespace db {
class Connection;
}
class tNicePlanetAPI;

namespace lotes {

// "" when the request was made (or the service's failure was reported to the user by the client), else
// the refusal (a farm without CAR).
QString solicitaMonitoramento(db::Connection& conn, tNicePlanetAPI& api, double idOrdem, double idPropriedade,
                              const QString& prioridade, const QString& observacao);
// The refresh of a request: the refusal ("" when refreshed or when the client reported the service's
// failure) and, for a request answered with a monitoring, its id, which the order takes as its number.
struct Atualizacao {
    QString recusa;
    QString monitoramento;
};
// Refreshes the request of one row, giving the service the CAR of `propriedadeCar` and the order's
// `prioridade` as the window holds them. The row is written; the order is not (its number goes with the
// order's own save).
Atualizacao atualizaSolicitacao(db::Connection& conn, tNicePlanetAPI& api, double idOrdem, double idLinha,
                                double propriedadeCar, const QString& prioridade);

}  // namespace lotes
