#include "logistics/freight/janelas_expedicao.h"

#include "logistics/freight/rel_expedicao.h"
#include "logistics/freight/relacao_canhoto_motorista.h"
#include "platform/ui/window_registry.h"

void RegistraJanelasExpedicao() {
    ui::registerWindow(QStringLiteral("F_Rel_Expedicao"), [] {
        F_Rel_Expedicao = new TF_Rel_Expedicao(nullptr);
        return F_Rel_Expedicao;
    });
    ui::registerWindow(QStringLiteral("F_RRelacaoCanhotoMotorista"), [] {
        F_RRelacaoCanhotoMotorista = new TF_RRelacaoCanhotoMotorista(nullptr);
        return F_RRelacaoCanhotoMotorista;
    });
}
