#pragma once
// The settlement of the situation flow: its slaughter lots (situation 'R') are valued at their weighed value
// without taxes, and the settlement's gross and net values follow the lots it holds.
#include <QString>

namespace db {
class Connection;
}

namespace calculo {

struct ContextoSituacao {
    double idAcerto = 0;
    double codigoEmpresa = 0;
    double despesas = 0;      // the header's expenses (desconto_pf)
    double adiantamento = 0;  // the header's advances
};

struct ResultadoSituacao {
    double valorBruto = 0, valorLiquido = 0, valorAdiantamento = 0;
    double aliquotaFunrural = 0;  // the rate handed to the header's posting
    int integral = 1;
};

// The weighed value of one lot in a settlement of the situation flow: its price rows of the order's weight
// kind (carcass unless the order buys on live weight), valued by the purchase unit, truncated to cents; a lot
// split between two settlements gives each its heads' share.
double valorBrutoLoteSituacao(db::Connection& c, double idLote, double idAcerto);
// The same value over the settlement's lots, rounded to cents: what its values go back to when its advances
// are deleted.
double valorBrutoLotesSituacao(db::Connection& c, double idAcerto);

// The Funrural rate of the situation flow: 2.3 when the company uses its discount rate (0 for an order free of
// Funrural), otherwise the rancher's configured rate; no draw at random.
double aliquotaSituacao(db::Connection& c, double codigoEmpresa, double codigoEntidade, bool funruralLivre);

// Adds a lot (refused while advances are deducted in the settlement) and recomputes the settlement over
// every lot it then holds, in one transaction.
ResultadoSituacao adicionaLoteSituacao(db::Connection& c, const ContextoSituacao& ctx, double idLote);
// Removes a lot and recomputes over every remaining lot, in one transaction.
ResultadoSituacao removeLoteSituacao(db::Connection& c, const ContextoSituacao& ctx, double idLote);

}  // namespace calculo
