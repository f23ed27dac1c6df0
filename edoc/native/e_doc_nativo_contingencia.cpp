// The EPEC contingency control of the NF-e: the red bar counting the notes issued in EPEC and not yet
// authorised, its periodic refresh, the status refresh's timer, and the button that lists the pending notes.
#include "edoc/control/edoc_contingencia_epec.h"
#include "edoc/native/e_doc_nativo.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

// Keeps a bar in view while notes issued in EPEC await authorisation, and lets the user send them
// from it. The bar starts hidden and the count behind it runs on the ticks of TimerStandBy, which
// starts stopped and runs only once HabilitarControleContingenciaEPEC enables it. Each tick reads
// the emission form again, so a change of form takes effect at the next tick. TimerAtualizaStatus
// is separate and works as a one-shot: after 180000 ms, three minutes, it enables the status
// button and stops itself.
void TF_eDoc_Nativo::criarContingencia() {
    pnlAlerta = new ui::Panel(this, "pnlAlerta");
    lblTextoDocumentosPendentes = new ui::Label(pnlAlerta, "lblTextoDocumentosPendentes");
    btnContingencia = new ui::SpeedButton(pnlAlerta, "btnContingencia", "Transmitir");
    btnContingencia->onClick = [this](QObject*) { btnContingenciaNFeClick(); };
    pnlAlerta->setVisible(false);
    TimerAtualizaStatus = new ui::Timer(this, "TimerAtualizaStatus", 180000, true);
    TimerAtualizaStatus->onTimer = [this](QObject*) {
        btnAtualizaStatus->setEnabled(true);
        TimerAtualizaStatus->setEnabled(false);
    };
    TimerStandBy = new ui::Timer(this, "TimerStandBy", 60000, false);
    TimerStandBy->onTimer = [this](QObject*) { TrataIndicadoresContingencia(lerFormaEmissao()); };
}

TF_eDoc_Nativo::ControleEpec TF_eDoc_Nativo::controleEpec() const {
    db::Query q;
    q.setSql(
        "SELECT NVL(ATIVA_CONTROLE_EPEC, 0) ATIVA, NVL(CONTROLE_EPEC_INTERVALO, 0) INTERVALO "
        "FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    q.paramByName("EMPRESA").setAsInteger(empresa_);
    q.open();
    // A company with no parameter row gets a default-built result instead of an error.
    if (q.isEmpty()) return {};
    return {q.fieldByName("ATIVA").asInteger() == 1, int(q.fieldByName("INTERVALO").asInteger())};
}

// Outside emission form 1, or with the control off, this returns without touching the bar, which
// keeps its last state.
void TF_eDoc_Nativo::TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao) {
    if (Forma_Emissao.codigo != 1 || !controleEpec().ativa) return;
    qint64 pendentes = 0;
    std::exception_ptr falha;
    try {
        db::Query q;
        q.setSql(
            "SELECT COUNT(*) QTD FROM KORVA_NFE.NOTA_FISCAL NF WHERE NF.CODIGO_EMPRESA = :EMPRESA "
            "AND SUBSTR(NF.CHAVE_ACESSO, 21, 2) = '55' AND NF.CHAVE_ACESSO IS NOT NULL "
            "AND NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO = '4'");
        q.paramByName("EMPRESA").setAsInteger(empresa_);
        q.open();
        pendentes = q.fieldByName("QTD").asInteger();
    } catch (...) {
        // The failure is held back so that the bar is first redrawn with a count of zero, and so
        // hidden, rather than left showing an old number; it is then rethrown to the caller.
        falha = std::current_exception();
    }
    lblTextoDocumentosPendentes->setCaption(
        QString("Documentos em Contingência não Autorizados: %1 (Transmitir)").arg(pendentes));
    pnlAlerta->setVisible(pendentes > 0);
    pnlAlerta->setEnabled(pendentes > 0);
    if (falha) std::rethrow_exception(falha);
}

// False means only that the control is active without an interval. With the control inactive the
// timer is stopped and the result is still true, so true does not tell that the timer runs.
bool TF_eDoc_Nativo::HabilitarControleContingenciaEPEC(bool Habilitar) {
    const ControleEpec controle = controleEpec();
    if (controle.ativa) {
        if (controle.intervalo == 0) {
            TimerStandBy->setEnabled(false);
            ui::showMessage(
                "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                "Por favor Verique!",
                ui::MessageKind::Warning, caption());
            return false;
        }
        // The parameter is in minutes and the timer in milliseconds: 5 becomes 300000.
        TimerStandBy->setInterval(controle.intervalo * 60000);
    } else {
        Habilitar = false;
    }
    TimerStandBy->setEnabled(Habilitar);
    return true;
}

void TF_eDoc_Nativo::btnContingenciaNFeClick() {
    if (lerFormaEmissao().descricao.toUpper() != "NORMAL") {
        ui::showMessage(
            "A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique",
            ui::MessageKind::Warning, caption());
        return;
    }
    btnContingenciaClick();
}
