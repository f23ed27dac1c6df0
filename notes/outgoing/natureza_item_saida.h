#pragma once
// The nature of operation (CFOP) of an outgoing item, as every item editor of an outgoing note checks and
// offers it: only outgoing natures, and, where the note detail asks for the check, the kind that fits the
// states of company and partner ("DE" in the same state, "EI" for a partner abroad, "FE" otherwise).
#include <QString>
#include <QVariant>

class IDetalheItensSaida;
namespace ui {
class DBEdit;
}

struct NaturezaSaida {
    QString tipo, nome, operacao;
};

// The nature with that code; refused (message, focus back on `edit`, ui::Abort) when it does not exist or
// does not fit the states.
NaturezaSaida validaNaturezaSaida(IDetalheItensSaida& detalhe, ui::DBEdit* edit, const QVariant& codigo,
                                  double sequencialNotaSaida);
// The lookup of natures the item may take; the chosen code, or null when cancelled.
QVariant pesquisaNaturezaSaida(IDetalheItensSaida& detalhe, double sequencialNotaSaida);
