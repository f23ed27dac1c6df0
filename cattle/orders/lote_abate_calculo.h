#pragma once
// Price arithmetic of slaughter lots: net weights, line totals, calculated unit prices, the lot value with
// Funrural and bonuses, the live-weight yield and the contract price built from indicators and hedge.
// Window roundings halve to the even neighbour (Arredonda); what SQL rounds stays in SQL.
#include <QList>
#include <QString>

namespace lotes {

// Net weight of a live-weight price line as it is stored:
// (gross − gross × applied discount / 100) × yield / 100 − weight discount.
double pesoLiquidoVivo(double peso, double descontoEfetuado, double aproveitamento, double descontoPeso);

// Net weight while a live-weight line is edited: the applied discount, else the typification discount.
double pesoLiquidoEdicaoVivo(double peso, double descontoEfetuado, double descontoTipificacao, double descontoPeso);

// Net weight of a carcass line: the carcass weight less the applied discount, less the weight discount.
double pesoLiquidoMorto(double pesoCarcaca, double descontoEfetuado, double descontoPeso);

// Line total to 2 places (halves to even): per arroba (15 kg) when `arroba`, else per kilogram.
double totalLinha(double pesoLiquido, double valorUnitario, bool arroba);

// Negotiated value less the typification discount plus the bonus ('V' a value, otherwise a percentage of
// the negotiated value), discount and bonus each taken to 2 places.
double unitarioCalculado(double negociado, double descontoTipificacao, double valorBonus, const QString& tipoBonus);

// Contract pricing of a line: base + bonus-or-discount + habilitation increment, each 'V' a value or a
// percentage of the base, rounded to 2 places.
struct PrecoContrato {
    double valorBaseMacho = 0, percentualAcrescimoFunrural = 0, ajusteMachoPrazo = 0;
    QString tipoAjusteMachoPrazo;  // 'V' value, otherwise percentage
    double valorBonusDesconto = 0;
    QString tipoValor;
    double acrescimoHabilitacao = 0;
    QString tipoAcrescimoHabilitacao;
};
double valorBaseContrato(const PrecoContrato& p);
double valorNegociadoContrato(const PrecoContrato& p);

// Lot value with Funrural and the bonus programme.
struct LinhaValor {
    double pesoLiquido = 0, valorUnitario = 0;
};
struct ParametrosValorLote {
    bool arroba = true;
    double aliquotaFunrural = 0;
    bool funruralLivre = false;
    bool programaBonus = false, participaProgramaBonus = false, propriedadeHabilitadoUe = false;
    double percBonusFidelidade = 0, percBonusUe = 0, percBonusQualidade = 0;
};
struct ValorLote {
    double totalGeral = 0, valorFunrural = 0, bonusFidelidade = 0, bonusUe = 0, bonusQualidade = 0, valorLiquido = 0;
};
ValorLote valorLote(const QList<LinhaValor>& linhas, const ParametrosValorLote& p);

// Yield of a live-weight lot in percent (2 places): slaughtered weight over the farm weight less the
// discounts; 0 when the net farm weight or the slaughtered weight is not above 0.
double pesoFazendaLiquido(double pesoFazenda, double descontoQuilos);
double rendimento(double pesoFazenda, double descontoQuilos, double pesoAbate);

// Contract price of an order from the indicator mean and the hedge links.
struct Hedge {
    double pesoUtilizado = 0, valorArrobaLiberado = 0;
};
struct PrecoContratoOrdem {
    double mediaIndicadores = 0, pesoAplicadoContrato = 0, mediaHedge = 0, pesoAplicadoIndicadores = 0;
    double valorBaseMacho = 0, ajusteMachoPrazo = 0, percentualAcrescimoFunrural = 0, valorFatAcerto = 0;
    QString tipoAjusteMachoPrazo;
};
PrecoContratoOrdem precoContratoOrdem(double mediaIndicadores, const QList<Hedge>& hedges, double pesoAbateArroba,
                                      double ajusteContrato, const QString& tipoAjusteContrato,
                                      double acrescimoFunrural, bool pagamentoAVista);

// Arrobas still open to hedge on an order: the slaughtered weight in arrobas less what is applied.
double pesoDisponivelHedge(double pesoAbateArroba, double pesoAplicado);
// Weight a chosen hedge negotiation applies: the smaller of what is open and the negotiation's weight;
// 0 when nothing is open (the hedge is then refused).
double pesoUtilizadoHedge(double disponivel, double pesoContrato);

}  // namespace lotes
