// The service-note tab of the component console: NFS-e are sent, resolved and e-mailed through the document
// manager of the company (the municipalities' services sit behind it), with this console's log, key dialog
// and note setters.
#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/servico_nfse.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

bool TF_eDoc_Nativo::abaNFSe() const {
    return TabSheetNFSe->tabVisible() && PageControl1->activePage() == TabSheetNFSe;
}

void TF_eDoc_Nativo::executarNFSeSelecionadas(QChar operacao) {
    db::Query& selecao = *selecionarNFe();
    if (!verificaSelecaoEnvio(selecao, operacao)) return;
    RichEditLog->clear();
    habilitarBotoes(false, false);
    try {
        if (!managerNFSe_) managerNFSe_ = std::make_unique<edoc::manager::ClienteManager>();
        managerNFSe_->configurar(edoc::manager::ClienteManager::lerParametros(empresa()));
        edoc::manager::PortaNFSe p;
        p.log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
        p.informaChave = [this](const QString& numero) { informaChaveNFSe(numero); };
        p.emProcessamento = [this](double id) { setarSituacaoNFeProcessamento(id); };
        p.emDigitacao = [this](double id) { setarSituacaoNFeDigitacao(id); };
        p.denegada = [this](double id) { setarSituacaoNFeDenegada(id); };
        p.autorizada = [this](const TRetornoManager& r) {
            setarSituacaoNFeAutorizada(r.id_documento, r.protocolo, r.dataAutorizacao, r.situacao);
        };
        p.cancelada = [](double id, const QString&, const QString& protocolo, const QString& data) {
            db::defaultDatabase()->connection().execute(
                "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C', PROTOCOLO_CANCELAMENTO = :P, "
                "DATA_CANCELAMENTO = NVL(TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'), NVL(DATA_CANCELAMENTO, SYSDATE)) "
                "WHERE ID_NOTA_FISCAL = :ID",
                {{"P", protocolo}, {"D", data.isEmpty() ? QVariant() : QVariant(data)}, {"ID", id}});
        };
        p.exibirRetorno = [this](const TRetornoManager& r) { registrarLogRetorno(r, "NFS-e"); };
        p.impressora = [this] { return impressora; };
        edoc::manager::TServicoNFSe servico(*managerNFSe_, std::move(p));
        if (operacao == 'E')
            servico.enviarLoteNFSe(edoc::manager::notasNFSeSelecionadas());
        else
            servico.resolverNFSe(edoc::manager::notasNFSeSelecionadas());
        exibirLog("", Qt::black);
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
    // The list read again with the processed notes still marked.
    const QList<double> processadas = notas_;
    Q_NFSe->close();
    Q_NFSe->open();
    QList<double> todas;
    for (Q_NFSe->first(); !Q_NFSe->eof(); Q_NFSe->next()) todas << Q_NFSe->fieldByName("ID_NOTA_FISCAL").asFloat();
    for (double id : todas) marcarLinha(*Q_NFSe, "ID_NOTA_FISCAL", id, processadas.contains(id) ? 1 : 0);
    Q_NFSe->first();
}

void TF_eDoc_Nativo::reenviarEmailNFSe() {
    selecionarNFe();
    const QList<edoc::manager::NotaNFSe> notas = edoc::manager::notasNFSeSelecionadas();
    try {
        edoc::manager::TServicoNFSe::verificaSelecaoReenviarEmailNFSe(notas);
    } catch (const ui::Abort&) {
        return;
    }
    if (ui::ask("Deseja reenviar o email da NFS-e?", ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes) return;
    RichEditLog->clear();
    try {
        if (!managerNFSe_) managerNFSe_ = std::make_unique<edoc::manager::ClienteManager>();
        managerNFSe_->configurar(edoc::manager::ClienteManager::lerParametros(empresa()));
        edoc::manager::PortaNFSe p;
        p.log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
        edoc::manager::TServicoNFSe(*managerNFSe_, std::move(p)).gerenciaEnvioemailsNFSe(notas);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}
