#pragma once
// The monitoring requests of an order: a new request for one of its farms and the refresh of a request,
// with the answer stored in the order's monitoring rows and the monitoring id as the order's TAC number.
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
// Refreshes the request of one row; an answered request gives the order its monitoring number. The service is
// given the CAR of the row's farm with `carDaLinha` (the farm's own button), else that of the order's farm.
QString atualizaSolicitacao(db::Connection& conn, tNicePlanetAPI& api, double idOrdem, double idLinha, bool carDaLinha = false);

}  // namespace lotes
