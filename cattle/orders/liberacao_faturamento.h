#pragma once
// Release of a slaughter lot to billing and its undo: the checks that refuse a release (each with the
// message the buyer sees), the price-release check, and the package calls that stamp and clear the lot.
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace lotes {

struct PedidoLiberacao {
    double idOrdem = 0, idLote = 0, empresa = 0;
    bool pesoMorto = true;
    double idContratoMp = 0;
    bool liberadoParaAcerto = false;
    bool comissaoVisivel = false, comissaoInformada = true;
};

// Pens of the order's reception not yet in a slaughter lot ("" when all are allocated), as the warning
// lists them.
QString curraisNaoAlocados(db::Connection& conn, double idOrdem);

// The refusal before the buyer is asked (pens, lot not closed at slaughter), "" when none.
QString recusaAntesDaConfirmacao(db::Connection& conn, const PedidoLiberacao& p);

// The refusal after the confirmation (contract, discount negotiation, price lines, live and dead heads,
// commission, prices above their release), "" when none. The price check writes the items' situation:
// 'A' when it refuses, 'L' when it passes.
QString recusaAposConfirmacao(db::Connection& conn, const PedidoLiberacao& p);

// Runs `trabalho` in a transaction of its own, or inside the caller's when one is open.
void emTransacao(db::Connection& conn, const std::function<void()>& trabalho);

// Runs the release or its undo for the lot in one transaction; the package's refusal comes as an error.
void liberarFaturamento(db::Connection& conn, double idLote);
void desfazerLiberacaoFaturamento(db::Connection& conn, double idLote);

}  // namespace lotes
