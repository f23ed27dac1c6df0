#pragma once
// Hands the order windows the weighing module's commands and slaughter lists (the order module's hooks).
void RegistraPesagem();

class TF_OrdemCompraDetalhe;
// The lot page's "show weighing button" command: after the billing login confirms a user, the weighing
// generation button is shown or hidden again.
void Visualizar1Click(TF_OrdemCompraDetalhe& janela);
