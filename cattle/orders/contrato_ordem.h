#pragma once
// An order bought under a raw-material contract: the window of indicator values before slaughter, the
// contract price from the indicators and the hedge applied, the settlement release that freezes the
// indicators, and the hedge links of the order.
#include <QDate>
#include <QString>

#include "cattle/orders/lote_abate_calculo.h"

namespace db {
class Connection;
}

namespace lotes {

// Working days of a company between two dates (Monday to Friday, not a holiday).
int diasUteis(db::Connection& conn, double empresa, const QDate& inicio, const QDate& fim);

// [inicio, fim] holding at least `dias` working days and ending the day before slaughter; the walk back
// stops after a year and then reports that the window could not be formed (valida false).
struct JanelaIndicadores {
    QDate inicio, fim;
    bool valida = false;
};
JanelaIndicadores janelaIndicadores(db::Connection& conn, double empresa, const QDate& dataAbate, int dias);

// The order's contract in force on its slaughter date (0 when none).
double contratoVigente(db::Connection& conn, double idOrdem);

// Slaughtered weight of the order's lots in arrobas to one decimal (half carcasses summed, 15 kg an arroba).
double pesoAbateArroba(db::Connection& conn, double idOrdem);

// The contract prices of the order from its contract, indicators and hedge links, stored nowhere: the
// window puts them into the order row it edits, so they are saved with the order or not at all. False when
// the indicator window cannot be formed.
bool calculaPrecosContratos(db::Connection& conn, double idOrdem, PrecoContratoOrdem* resultado = nullptr);

// Settlement release: "" when done, else the warning. The frozen indicators, the package call and the
// order's release are written in one transaction.
QString liberarAcerto(db::Connection& conn, double idOrdem);
void desfazerLiberacaoAcerto(db::Connection& conn, double idOrdem);

// Hedge links: applying a negotiated hedge takes the smaller of the weight still open and the
// negotiation's weight; "" when done, else the message.
// The look-up of the negotiated hedges offered to the order: of released hedge contracts of the order's
// rancher, locked by the slaughter date, whose weight (arrobas per contract × contracts) exceeds what the
// order already applies. Columns "ID", "Código", "Observação", "Data", "Valor@".
QString sqlHedgesOfertados(db::Connection& conn, double idOrdem);
QString aplicaHedge(db::Connection& conn, double idOrdem, double idContratoHedgeNegociado);
QString excluiHedge(db::Connection& conn, double idOrdem, double idContratoHedgeNegociadoOc);

}  // namespace lotes
