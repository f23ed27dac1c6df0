#include "cattle/orders/lote_abate_calculo.h"


#include <algorithm>

#include "framework/rotinas.h"

namespace lotes {

namespace {
double porcentagem(double base, double valor, const QString& tipo) { return tipo == "V" ? valor : base * valor / 100; }
}  // namespace

double pesoLiquidoVivo(double peso, double descontoEfetuado, double aproveitamento, double descontoPeso) {
    return (peso - peso * descontoEfetuado / 100) * aproveitamento / 100 - descontoPeso;
}

double pesoLiquidoEdicaoVivo(double peso, double descontoEfetuado, double descontoTipificacao, double descontoPeso) {
    double liquido = peso;
    if (descontoEfetuado > 0)
        liquido = peso - descontoEfetuado * peso / 100;
    else if (descontoTipificacao > 0)
        liquido = peso - descontoTipificacao * peso / 100;
    return liquido - descontoPeso;
}

double pesoLiquidoMorto(double pesoCarcaca, double descontoEfetuado, double descontoPeso) {
    const double liquido = descontoEfetuado == 0 ? pesoCarcaca : pesoCarcaca - descontoEfetuado * pesoCarcaca / 100;
    return liquido - descontoPeso;
}

double totalLinha(double pesoLiquido, double valorUnitario, bool arroba) {
    return Arredonda(2, arroba ? pesoLiquido * valorUnitario / 15 : pesoLiquido * valorUnitario);
}

double unitarioCalculado(double negociado, double descontoTipificacao, double valorBonus, const QString& tipoBonus) {
    return negociado - Arredonda(2, negociado * descontoTipificacao / 100) +
           Arredonda(2, porcentagem(negociado, valorBonus, tipoBonus));
}

double valorBaseContrato(const PrecoContrato& p) {
    return p.valorBaseMacho + p.valorBaseMacho * p.percentualAcrescimoFunrural / 100 +
           porcentagem(p.valorBaseMacho, p.ajusteMachoPrazo, p.tipoAjusteMachoPrazo);
}

double valorNegociadoContrato(const PrecoContrato& p) {
    const double base = valorBaseContrato(p);
    return Arredonda(2, base + porcentagem(base, p.valorBonusDesconto, p.tipoValor) +
                            porcentagem(base, p.acrescimoHabilitacao, p.tipoAcrescimoHabilitacao));
}

ValorLote valorLote(const QList<LinhaValor>& linhas, const ParametrosValorLote& p) {
    ValorLote v;
    for (const LinhaValor& l : linhas) {
        const double valor = Arredonda(4, p.arroba ? l.pesoLiquido * l.valorUnitario / 15 : l.pesoLiquido * l.valorUnitario);
        v.totalGeral += valor;
        if (!p.funruralLivre) v.valorFunrural += Arredonda(4, valor * p.aliquotaFunrural / 100);
    }
    const double base = v.totalGeral - v.valorFunrural;
    if (p.programaBonus && p.participaProgramaBonus) {
        v.bonusFidelidade = Arredonda(2, base * p.percBonusFidelidade / 100);
        v.bonusQualidade = Arredonda(2, base * p.percBonusQualidade / 100);
        if (p.propriedadeHabilitadoUe) v.bonusUe = Arredonda(2, base * p.percBonusUe / 100);
    }
    v.valorLiquido = base + v.bonusFidelidade + v.bonusUe + v.bonusQualidade;
    return v;
}

double pesoFazendaLiquido(double pesoFazenda, double descontoQuilos) {
    return pesoFazenda > 0 ? pesoFazenda - descontoQuilos : 0;
}

double rendimento(double pesoFazenda, double descontoQuilos, double pesoAbate) {
    const double liquido = pesoFazendaLiquido(pesoFazenda, descontoQuilos);
    // A farm weight eaten up by its discounts has no yield (and no division by zero).
    if (pesoFazenda <= 0 || pesoAbate <= 0 || liquido <= 0) return 0;
    return Arredonda(2, pesoAbate / liquido * 100);
}

PrecoContratoOrdem precoContratoOrdem(double mediaIndicadores, const QList<Hedge>& hedges, double pesoAbateArroba,
                                      double ajusteContrato, const QString& tipoAjusteContrato,
                                      double acrescimoFunrural, bool pagamentoAVista) {
    PrecoContratoOrdem r;
    r.mediaIndicadores = mediaIndicadores;
    double ponderado = 0;
    for (const Hedge& h : hedges) {
        r.pesoAplicadoContrato += h.pesoUtilizado;
        ponderado += h.valorArrobaLiberado * h.pesoUtilizado;
    }
    r.mediaHedge = r.pesoAplicadoContrato > 0 ? ponderado / r.pesoAplicadoContrato : 0;
    r.pesoAplicadoIndicadores = pesoAbateArroba - r.pesoAplicadoContrato;
    const double pesos = r.pesoAplicadoContrato + r.pesoAplicadoIndicadores;
    r.valorBaseMacho =
        pesos == 0 ? 0 : (mediaIndicadores * r.pesoAplicadoIndicadores + r.mediaHedge * r.pesoAplicadoContrato) / pesos;
    r.ajusteMachoPrazo = pagamentoAVista ? 0 : ajusteContrato;
    r.percentualAcrescimoFunrural = acrescimoFunrural;
    r.tipoAjusteMachoPrazo = tipoAjusteContrato;
    const double base = r.valorBaseMacho;
    r.valorFatAcerto = tipoAjusteContrato == "P" ? base + base * ajusteContrato / 100 + base * acrescimoFunrural / 100
                                                 : base + ajusteContrato + base * acrescimoFunrural / 100;
    return r;
}

double pesoDisponivelHedge(double pesoAbateArroba, double pesoAplicado) { return pesoAbateArroba - pesoAplicado; }

double pesoUtilizadoHedge(double disponivel, double pesoContrato) {
    if (disponivel <= 0) return 0;
    return std::min(disponivel, pesoContrato);
}

}  // namespace lotes
