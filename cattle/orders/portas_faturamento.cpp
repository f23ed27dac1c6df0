#include "cattle/orders/portas_faturamento.h"

#include "cattle/orders/login_ordem_compra.h"

namespace faturamento {

std::function<bool(QWidget*)> loginFaturamento = [](QWidget* dono) {
    TF_LoginOrdemCompra login(dono);
    login.showModal();
    return login.conectou == 1;
};
std::function<void(QWidget*, double)> abreAcerto;
std::function<void(QWidget*, double)> reciboAdiantamento;

}  // namespace faturamento
