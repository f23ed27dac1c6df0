#pragma once
// The note's subtotal of a cattle settlement, per species of its slaughter lots: the value of the price
// lines by the company's purchase unit, the expenses share, the ICMS of origin spread over the items and the
// Funrural withheld. Adding or removing a lot in the settlement detail and recalculating the settlement from
// the parameters dialog both take their figures from this one routine, so the two agree to the cent. Every
// "[x]" of the rules is the database's ROUND to cents (halves away from zero).
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace calculo {

// What the calculation of one lot reads besides the lines of the lots.
struct EntradaSubtotal {
    double idAcerto = 0;
    double idLote = 0;            // the new lot; 0 recalculates the settlement's own lots
    double idOrdem = 0;           // the order when no lot is given (else the lot's order)
    double codigoEmpresa = 0;
    double aliquota = 0;          // the Funrural rate of the calculation
    double despesa = 0;           // expenses deducted pro rata from the items
    QString uf;                   // the property's state
    double adiantamentoIcms = 0;  // ICMS of origin and on freight spread over the items
    int quantidadeItem = 0;       // number of (species, lot) items the ICMS is spread over
    double incentivo = 0;         // early-slaughter incentive added to the note
    bool pessoaJuridica = false;
    // Bonus base: the new lot alone (nothing when it is already in the settlement), always per species.
    bool somenteLoteNovo = false;
    // The lot alone whether or not it is in the settlement, always per species (bonuses recomputed after a
    // removal).
    bool loteIsolado = false;
};

struct Subtotal {
    bool vazio = true;  // no price line and no return: the calculation gave no row
    double subtotalNota = 0;
    double subtotalSemAdianta = 0;
    double funrural = 0;
    double valorIncentivo = 0;
    double cabecasLote = 0;
    double cabecasNota = 0;
};

// A lot split between settlements is paid once: the first settlement holding it takes its settled heads
// (`QUANTIDADE_ACERTO`), a later one its remaining heads, each the heads' share of the lot's value per species.
Subtotal calculaSubtotal(db::Connection& c, const EntradaSubtotal& e);

// Whether the settlement takes the lot's remaining heads: another settlement, not cancelled, held the lot
// before it.
bool recebeRestoDoLote(db::Connection& c, double idAcerto, double idLote);

// What the calculation reads of a purchase order.
struct DadosOrdem {
    double empresa = 0, proprietario = 0;
    bool pesoMorto = true, funruralLivre = false, participaBonus = false, arroba = false;
    int programaBonus = 0;
};
DadosOrdem dadosOrdem(db::Connection& c, double idOrdem);
double ordemDoLote(db::Connection& c, double idLote);

// One price line of a lot as the calculation takes it.
struct Linha {
    double lote = 0, especie = 0, quantidade = 0, quantidadeAcerto = 0, valor = 0, valorUnitario = 0;
};
// The price lines of the order's weight type with a weight: of the new lot and of the settlement's lots
// (or as `somenteLoteNovo` / `loteIsolado` say); the species is the line's note species, else its weighing
// class's.
QList<Linha> linhasPreco(db::Connection& c, const EntradaSubtotal& e, const DadosOrdem& o);

// The property's state (Q_Estado): the city of the property's postal code (its city id, else its city
// code). Parameter ID_PROPRIEDADE_RURAL; columns ID_PROPRIEDADE_RURAL, UF.
const char* SqlEstadoPropriedade();

// Distinct (note species, lot) pairs of the new lot and of the settlement's lots with the order's weight type
// (Q_Quantidade_Itens); without a lot, of the settlement's lots.
int quantidadeItens(db::Connection& c, double idAcerto, double idLote);

// The advances deducted in the notes of the settlement: in the given incoming note, or in any of them with 0.
double valorAdiantamentoNotaFiscalPessoaJuridica(db::Connection& c, double sequencialNotaEntrada, double idAcerto);

}  // namespace calculo
