#pragma once
// The net value of an open payable on a date: shared by the database's updated value and the payable
// detail, which computes it on the row being edited.
#include <QDate>

namespace dbroutines {

struct ValoresTitulo {
    bool liquidado = false;
    double valor = 0, abatimento = 0, multa = 0, moraDiaria = 0, valorJuros = 0, desconto = 0, descontoDiario = 0,
           taxaBoleto = 0;
    bool descontoPercentual = true;
    QDate vencimentoOriginal, dataDesconto;
};

// Value less rebate, plus fine and daily interest once overdue (a due date on a weekend moves to the Monday
// when the day is a Monday), plus the interest value, less the discount while its limit holds and the daily
// discount before the due date (one deduction only when there is a rebate), plus the slip fee. A title
// without an original due date is never overdue.
double ValorLiquidoTitulo(const ValoresTitulo& t, const QDate& hoje);

}  // namespace dbroutines
