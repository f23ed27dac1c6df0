#pragma once
// Live-weight negotiation per slaughter lot: the farm weight and negotiated yield the buyer types, the
// slaughtered weight and the discounts of the slaughter records, and the real yield.
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace lotes {

struct LoteNegociacao {
    double idLote = 0, sequencia = 0, pesoFazenda = 0, rendimentoNegociado = 0;
    double pesoAbate = 0, descontoQuilos = 0, pesoFazendaLiquido = 0, rendimento = 0;
    QVariant dataLiberacaoFat;
};

QList<LoteNegociacao> lotesNegociacao(db::Connection& conn, double idOrdem);

// Stores a lot's farm weight and negotiated yield. Nothing is written when the farm weight is the stored
// one; a lot released to billing is refused with the message returned ("" when stored or unchanged).
QString gravaNegociacaoLote(db::Connection& conn, double idLote, double pesoFazenda, double rendimentoNegociado);

}  // namespace lotes
