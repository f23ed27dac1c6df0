// The console's reports of a load's trip to the monitoring and traceability services (after a send, after
// a cancellation, and on the "Monitoramento" button), and the insurance endorsement of CT-e.
#include "edoc/control/integracoes_viagem.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "logistics/integrations/averbacao_seguro.h"
#include "logistics/integrations/monitoramento_viagem.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

edoc::LogIntegracao logIntegracao(TF_eDoc* console) {
    return [console](const QString& t, const QColor& c) { console->exibirLog(t, c); };
}

}  // namespace

bool TF_eDoc::utilizaSistemaMonitoramento() { return edoc::utilizaSistemaMonitoramento(empresa_); }

bool TF_eDoc::utilizaIntegracaoSafeTrace() { return edoc::utilizaIntegracaoSafeTrace(empresa_); }

void TF_eDoc::integracoesAposEnvio() { edoc::integracoesAposEnvio(empresa_, logIntegracao(this)); }

void TF_eDoc::enviarMonitoramentoViagem() { edoc::enviarMonitoramentoViagem(empresa_, logIntegracao(this)); }

void TF_eDoc::enviarXmlMonitoramentoViagem() {
    selecionarNFe();
    edoc::enviarXmlMonitoramentoViagem(empresa_, logIntegracao(this));
}

void TF_eDoc::cancelarMonitoramentoViagem() { edoc::cancelarMonitoramentoViagem(empresa_, logIntegracao(this)); }

void TF_eDoc::enviarSafeTraceRomaneios() { edoc::enviarSafeTraceRomaneios(empresa_, logIntegracao(this)); }

void TF_eDoc::BtnMonitoramentoClick() {
    if (!BtnMonitoramento->isEnabled()) return;
    if (ui::ask("Confirma o envio do XML Viagem para Monitoramento?", ui::Buttons::YesNo, ui::mrNone, caption()) !=
        ui::mrYes)
        return;
    enviarXmlMonitoramentoViagem();
}

// --- Insurance endorsement ----------------------------------------------------------------------------

void TF_eDoc::btnAverbarSeguroClick() {
    if (FSemControle) {
        ui::showMessage("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle.",
                        ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    RichEditLog->clearLog();
    exibirLog("Iniciando processo de Averbação Seguro CTe...", Qt::black);
    try {
        selecionarCTe();
        averbarSeguroCTe(false);
    } catch (const std::exception&) {
    }
}

// The selected CT-e endorsed (or their endorsement withdrawn), then the pending withdrawals; the list is
// read again with the processed CT-e ticked.
void TF_eDoc::averbarSeguroCTe(bool consultarStatus) {
    const QList<double> ids = ctesSelecionados();
    const auto log = [this](const QString& texto, const QColor& cor) { exibirLog(texto, cor); };
    try {
        if (!ids.isEmpty() && consultarStatus) atualizarStatusServicoCTe();
        ::averbarSeguroCTe(ids, log);
        const QList<double> pendentes = cteAverbacaoPendente();
        selecionarCTes(pendentes);
        ::averbarSeguroCTe(pendentes, log);
        reabrirGradeCTe();
    } catch (const std::exception& e) {
        reabrirGradeCTe();
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}
