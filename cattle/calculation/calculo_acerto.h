#pragma once
// The values of a cattle settlement computed from its slaughter lots: the note's subtotal per species (with
// the expenses share, the ICMS of origin spread over the items and the Funrural withheld), the bonuses of the
// bonus programme, the early-slaughter incentive, the in-state and other-state results, and the Funrural rate
// of the calculation. Every "[x]" of the rules is the database's ROUND to cents (halves away from zero);
// `Redonda` is the window's own rounding (halves to the even neighbour).
#include <QString>
#include <functional>

#include "cattle/settlement/subtotal_acerto.h"

namespace db {
class Connection;
}

namespace calculo {

// Rounds to `casas` places with a tie going to the even neighbour (0.125 -> 0.12).
double Redonda(double valor, int casas);

struct Bonus {
    bool existe = false;
    double fidelidade = 0, qualidade = 0;
    double percFidelidade = 0, percQualidade = 0;
};
// Bonuses of the new lot on the base `valorBrutoNota`, accumulated onto the settlement's stored bonuses when
// the settlement already holds another lot.
Bonus calculaBonus(db::Connection& c, double idAcerto, double idLote, double valorBrutoNota);

// Early-slaughter incentive still free: of one lot (idLote > 0) or of every lot of the settlement (idLote 0),
// as a fixed-point amount of 4 decimal places.
double BuscaValorIncentivoPrecoce(db::Connection& c, double codigoEmpresa, double idAcerto, double idLote);

// The rancher's configured Funrural rate: the company's rate for natural or legal persons when the rancher's
// incidence is 'R' (or unset), otherwise his own rate; 0 without a rancher row.
double BuscaAliquotaFunrural(db::Connection& c, double codigoEmpresa, double codigoEntidade);

struct EntradaAliquota {
    double codigoEmpresa = 0;
    double codigoEntidade = 0;
    QString tipoEntidade;          // 'F' natural person
    QString situacaoAcerto;        // 'N' while the settlement has no incoming note
    double aliquotaGravada = 0;    // the settlement's stored rate
    bool utilizar23 = false;       // the shortcuts dialog's option
    bool funruralLivre = false;    // the order is free of Funrural
};
// The Funrural rate of a calculation. No draw at random: a natural person on a settlement without note takes
// 2.3 when the shortcuts option is ticked and his configured rate otherwise.
double aliquotaCalculo(db::Connection& c, const EntradaAliquota& e);

// The values written to the settlement after a lot was added or removed.
struct ResultadoAcerto {
    double valorBruto = 0;
    double valorLiquido = 0;
    double icmsOrigem = 0;
    double icmsOrigemFrete = 0;
    double aliquotaFunrural = 0;
    double valorFunrural = 0;
    double valorAdiantamento = 0;
    double bonusFidelidade = 0, bonusQualidade = 0;
    double percBonusFidelidade = 0, percBonusQualidade = 0;
    double valorIncentivo = 0;
    double subtotalNota = 0;
    int integral = 1;  // the lot's new whole-lot flag
};

// Settlement and window state the calculation of one lot reads.
struct ContextoAcerto {
    double idAcerto = 0;
    double codigoEmpresa = 0;
    double codigoEntidade = 0;       // the rancher of the settlement row (0: as stored)
    double despesas = 0;             // the settlement window's expenses (desconto_pf)
    double adiantamento = 0;         // the settlement window's advances
    double adiantamentoCompra = 0;   // and purchase advances
    bool deduzAdiantamento = false;  // advances are deducted from the net value
    QString situacaoAcerto = QStringLiteral("N");
    bool utilizar23 = false;
    bool notasTerceiros = false;     // the outside-notes option of the settlement window
    double categoriaEntrada = 0;     // the settlement window's entry category
    bool aliquotaGravada = false;    // the settlement's stored Funrural rate (0 for a Funrural-free order)
};

// Computes the settlement's values with the lot `idLote` added (or, with `exclusao`, recomputed after a
// removal from the lot given). Reads only.
ResultadoAcerto calculaLote(db::Connection& c, const ContextoAcerto& ctx, double idLote, bool exclusao = false);

// The settlement window's posting of the settlement row (it builds or rebuilds the incoming note with its
// species items, payment forms, advances and payables). Called inside the add's transaction; empty until the
// settlement document registers it.
extern std::function<void(db::Connection& c, double idAcerto, double idLote, double aliquota)> postaAcerto;

// Adds a lot to the settlement in one transaction: the settlement's values, the posting, the entry
// category, the lot's whole-lot flag, the link row and the incentive item. A failure rolls all of it back
// and raises "Problemas ao gerar o Acerto, por favor exclua o acerto e refaça o processo.\rErro: " with the
// cause. Returns what was written.
ResultadoAcerto adicionaLote(db::Connection& c, const ContextoAcerto& ctx, double idLote);

// Removes a lot: frees its incentive, restores its whole-lot flag, deletes its link and recomputes the
// settlement over every remaining lot (all values 0 and the occurrences deleted when none remains).
ResultadoAcerto removeLote(db::Connection& c, const ContextoAcerto& ctx, double idLote);

// The lot's gross value: its price lines of the order's weight type valued by the purchase unit, rounded to
// cents per species and summed.
double valorBrutoLote(db::Connection& c, double idLote);

// The whole-lot flag of a lot after a settlement took it: 1 when it has no price line or when its lines'
// settled heads add up to their heads.
int integralLote(db::Connection& c, double idLote);

}  // namespace calculo
