#pragma once
// Windows of the billing module that the order windows open. Until that module is here each is reached
// through one function that the billing module replaces when it registers its windows.
#include <QWidget>
#include <functional>

namespace faturamento {

// The billing login (TF_LoginFaturamento): true when a user confirmed their password. The default asks
// through the order module's login dialog, which checks the password against the stored hash.
extern std::function<bool(QWidget* dono)> loginFaturamento;
// The settlement window of an order (TF_Acerto); empty until the billing module registers it.
extern std::function<void(QWidget* dono, double idOrdem)> abreAcerto;
// The advance receipt report (TF_RAdiantamentoRecibo); empty until the settlement printing registers it.
extern std::function<void(QWidget* dono, double idAdiantamento)> reciboAdiantamento;

}  // namespace faturamento
