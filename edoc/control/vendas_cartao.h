#pragma once
// Card sales of the selected notes (KORVA.CLAUSULA_IN key 1) around an NF-e send, shared by both
// consoles: the checkout pre-authorisation of each note's order checked, and the transaction captured.
// A note that fails is put back in processing by the caller's setter and the reason logged in red; the
// other notes go on.
#include <QColor>
#include <QList>
#include <QString>
#include <functional>

namespace edoc {

struct PassosCartao {
    std::function<void(const QString& texto, const QColor& cor)> log;
    std::function<void(double id_nota_fiscal)> setarEmProcessamento;
};

// The selected notes in `situacao` whose order is charged by a card species of the checkout: the order's
// payment is consulted; its latest pre-authorisation must be in force, paid (2) or authorised (7), and
// cover the note's total. Returns the notes that failed.
QList<double> consultarPreAutorizacaoCartao(const QString& situacao, const PassosCartao& passos);

// The selected authorised notes charged by card: each order's transaction is captured.
void capturarTransacaoCartao(const PassosCartao& passos);

}  // namespace edoc
