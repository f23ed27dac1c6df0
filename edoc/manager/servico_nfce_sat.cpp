// Coupons issued as CF-e SAT: send, resend after a consult, cancellation, through the SAT client.
#include <QTextEdit>

#include "edoc/manager/servico_nfce.h"
#include "edoc/records/sat.h"
#include "framework/conexao_firedac.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

const QString kSeparador(40, '-');

QString erroDe(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

void TServicoNFCe::EnviarCFeSAT(QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, double id_Cupom) {
    TSAT sat(id_Cupom, FtipoConexao);
    TNFCe cfe;
    cfe.id_NFCe = id_Cupom;
    cfe.TipoEnvio = TipoEnvio;
    log(mmFita, "", id_Cupom);
    linha(mmFita, id_Cupom);
    log(mmFita, "Início do Envio da CFe ao SAT", id_Cupom);
    log(mmFita, " ", id_Cupom);
    setarNFCeEmProcessamento(id_Cupom);
    try {
        log(mmFita, "   Enviando arquivo...", id_Cupom);
        if (!parametros().active()) parametros().open();
        result = sat.enviarCFESat(cfe, parametros());
        cfe.NFCe.reset();
        log(mmFita, "   Aguardando retorno do SAT...", id_Cupom);
        log(mmFita, "   Processando retorno do SAT...", id_Cupom);
        if (result.situacao == "A") {
            log(mmFita, "   Autorizado o uso da CFe", id_Cupom, Cor::Verde);
            if (!sat.falhaImpressao().isEmpty()) log(mmFita, "   " + sat.falhaImpressao(), id_Cupom, Cor::Vermelho);
        } else if (FormaEmissaoSelecionada.codigo == 1 || !QStringList{"R", "A", "C"}.contains(result.situacao))
            log(mmFita, "   " + result.descricaoRetorno, id_Cupom, Cor::Vermelho);
        else
            log(mmFita, "   " + result.descricaoRetorno, id_Cupom, Cor::Verde);
    } catch (const std::exception& e) {
        log(mmFita, "   " + erroDe(e), id_Cupom, Cor::Vermelho);
        result.descricaoRetorno = erroDe(e);
    }
    log(mmFita, " ", id_Cupom);
    log(mmFita, "Término do Envio da CFe ao SAT", id_Cupom);
    linha(mmFita, id_Cupom);
}

bool TServicoNFCe::ReenviarCFe(QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                               TTipoEnvioNFCe, const QString&, double idCupom) {
    TRetornoManager r;
    {
        TSAT sat(idCupom, FtipoConexao);
        try {
            r = sat.ConsultarCFeSAT();
        } catch (const TRegistroNaoEncontrado&) {
            r = TRetornoManager();
        } catch (const std::exception& e) {
            throw std::runtime_error(e.what());
        }
    }
    if (r.situacao == "A" || r.situacao == "C") {
        log(mmFita, "Atualização realizada!", idCupom);
        log(mmFita, r.descricaoRetorno, idCupom);
        return true;
    }
    const QString armazenada =
        banco()
            .connection()
            .scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID", {{"ID", idCupom}})
            .toString();
    if (armazenada == "P") setarNFCeEmDigitacao(idCupom);
    EnviarCFeSAT(mmFita, FormaEmissaoSelecionada, r, TTipoEnvioNFCe::TeCFE, idCupom);
    return r.situacao == "A";
}

void TServicoNFCe::CancelarCFe(const QString& chave_Acesso, const QString& Justificativa, TTipoEnvioNFCe,
                               const QString& UserName, QTextEdit* mmFita, double id_Cupom) {
    TSAT sat(id_Cupom, FtipoConexao);
    linha(mmFita, id_Cupom);
    log(mmFita, "Cancelando CFe...", id_Cupom);
    db::Database& d = banco();
    const QString situacao =
        d.connection()
            .scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID", {{"ID", id_Cupom}})
            .toString();
    if (situacao != "A") {
        ui::showMessage("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!",
                        ui::MessageKind::Warning);
        linha(mmFita, id_Cupom);
        return;
    }
    cancelarNaTransacao(id_Cupom, Justificativa, UserName, mmFita, [&] {
        const TRetornoManager r = sat.CancelarCFESAT(chave_Acesso, "Cancelamento da CFe.");
        if (r.situacao == "C") {
            log(mmFita, "   Evento Registrado e Vinculado a CFe!", id_Cupom, Cor::Verde);
            return true;
        }
        log(mmFita, "   " + r.descricaoRetorno, id_Cupom, Cor::Vermelho);
        return false;
    });
}
