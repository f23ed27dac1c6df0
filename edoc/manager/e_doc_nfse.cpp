// The console's service-note tab: send, resolve and e-mail resend through the NFS-e service.
#include "edoc/manager/e_doc.h"
#include "edoc/manager/servico_nfse.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

bool TF_eDoc::abaNFSeVisivel() const {
    return TabSheetNFSe->tabVisible() && PageControl1->activePage() == TabSheetNFSe;
}

int TF_eDoc::guardarListaNFSe(int chave) {
    constexpr int kListaNFSe = 40;
    if (chave == kListaNFSe) return chave;
    LimpaClausulaIn(kListaNFSe);
    db::Query q;
    q.setSql("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT :PROPRIA, NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE");
    q.paramByName("PROPRIA").setAsInteger(kListaNFSe);
    q.paramByName("CHAVE").setAsInteger(chave);
    q.execSQL();
    return kListaNFSe;
}

edoc::manager::TServicoNFSe TF_eDoc::servicoNFSe() {
    edoc::manager::PortaNFSe p;
    p.log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
    p.informaChave = [this](const QString& numero) { informaChaveNFSe(numero); };
    p.emProcessamento = [this](double id) { setarNFeEmProcessamento(id); };
    p.emDigitacao = [this](double id) { setarNFeEmDigitacao(id); };
    p.denegada = [this](double id) { setarNFeDenegada(id); };
    p.autorizada = [this](const TRetornoManager& r) { setarNFeAutorizada(r); };
    p.cancelada = [this](double id, const QString& chave, const QString& protocolo, const QString& data) {
        setarSituacaoNFeCancelada(id, chave, protocolo, data);
    };
    p.exibirRetorno = [this](const TRetornoManager& r) { exibirRetornoDocumento(r, "NFS-e"); };
    // The user's preferred e-document printer, unless the box stands on the manager's default.
    p.impressora = [this]() -> QString {
        if (!preferencia_.existe || preferencia_.utiliza == 0) return {};
        if (ComboBoxImpressoras && ComboBoxImpressoras->itemIndex() <= 0) return {};
        return preferencia_.impressora;
    };
    return edoc::manager::TServicoNFSe(manager, std::move(p));
}

QList<edoc::manager::NotaNFSe> TF_eDoc::notasNFSeSelecionadas() {
    selecionarNFe();
    return edoc::manager::notasNFSeSelecionadas();
}

// Send ("E") and resolve ("R") of the selection: the selection's check, a clean log, the run, and the list
// read again with the processed notes ticked; failures end in a red line.
void TF_eDoc::executarNFSeSelecionadas(const QString& operacao) {
    if (!validarSelecaoEnvio(operacao)) return;
    if (!notasNFSeSelecionadas().isEmpty()) atualizarStatusNFSe();
    RichEditLog->clearLog();
    try {
        edoc::manager::TServicoNFSe servico = servicoNFSe();
        if (operacao == "E") {
            servico.enviarLoteNFSe(notasNFSeSelecionadas());
            exibirLog("", Qt::black);
            // The slips of the service notes just authorised, as after an NF-e send.
            emitirBoletosAposEnvio(*selecionarNFe());
        } else {
            servico.resolverNFSe(notasNFSeSelecionadas());
            exibirLog("", Qt::black);
        }
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    marcarNotasProcessadas();
}

void TF_eDoc::gerenciaReenvioemailsNFSe() {
    const QList<edoc::manager::NotaNFSe> notas = notasNFSeSelecionadas();
    edoc::manager::TServicoNFSe::verificaSelecaoReenviarEmailNFSe(notas);
    if (ui::ask("Deseja reenviar o email da NFS-e?", ui::Buttons::YesNo, ui::mrNone, caption()) == ui::mrYes) {
        RichEditLog->clearLog();
        habilitarBotoes(false, false);
        try {
            servicoNFSe().gerenciaEnvioemailsNFSe(notas);
        } catch (...) {
            habilitarBotoes(true, false);
            throw;
        }
    }
    habilitarBotoes(true, false);
}

// The tab's status panel: no request is made for service notes; the panel shows production, the normal
// mode (fixed) and no SEFAZ or SCAN reading, and the refresh timer stops.
void TF_eDoc::atualizarStatusNFSe() {
    if (!btnAtualizaStatus->isEnabled()) return;
    btnAtualizaStatus->setEnabled(false);
    certificadoVencidoNoRetorno({});
    lblAmbiente->setCaption("Produção");
    comboModo->setItemIndex(0);
    comboModo->setEnabled(false);
    GroupBoxMotivoContingencia->setVisible(false);
    lblSefaz->setCaption("-");
    lblScan->setCaption("-");
    TimerAtualizaStatus->setEnabled(false);
}
