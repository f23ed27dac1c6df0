#pragma once
// What undoing the billing of a load's note checks and gives back, the same from either console.

namespace edoc::manager {

// The note may have its billing undone: in typing, billed from another order, or of a redelivery order.
bool faturamentoDesfazivel(double idNota);

// The note belongs to a redelivery order (which keeps the retained ICMS-ST its first billing used).
bool notaDeReentrega(double idNota);

// The units the other outgoing notes did not use of each incoming note and material this outgoing note drew
// on become available again; then its control rows go. No commit: the caller's transaction holds both.
void liberarControleIcmsSt(double sequencial_nota_saida);
void excluirControleIcmsSt(double sequencial_nota_saida);

}  // namespace edoc::manager
