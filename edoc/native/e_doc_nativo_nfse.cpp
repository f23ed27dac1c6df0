// The service-note tab of the component console: NFS-e are sent, resolved and e-mailed through the document
// manager of the company (the municipalities' services sit behind it), with this console's log, key dialog
// and note setters.
#include <QDateTime>
#include <QDir>

#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/documentos_nfse.h"
#include "edoc/manager/servico_nfse.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

bool TF_eDoc_Nativo::abaNFSe() const {
    return TabSheetNFSe->tabVisible() && PageControl1->activePage() == TabSheetNFSe;
}

// The manager of the listed notes' company, set up again for each operation (its parameters may change).
edoc::manager::ClienteManager& TF_eDoc_Nativo::clienteNFSe() {
    if (!managerNFSe_) managerNFSe_ = std::make_unique<edoc::manager::ClienteManager>();
    managerNFSe_->configurar(edoc::manager::ClienteManager::lerParametros(empresa()));
    return *managerNFSe_;
}

void TF_eDoc_Nativo::executarNFSeSelecionadas(QChar operacao) {
    db::Query& selecao = *selecionarNFe();
    if (!verificaSelecaoEnvio(selecao, operacao)) return;
    RichEditLog->clear();
    habilitarBotoes(false, false);
    try {
        edoc::manager::PortaNFSe p;
        p.log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
        p.informaChave = [this](const QString& numero) { informaChaveNFSe(numero); };
        p.emProcessamento = [this](double id) { setarSituacaoNFeProcessamento(id); };
        p.emDigitacao = [this](double id) { setarSituacaoNFeDigitacao(id); };
        p.denegada = [this](double id) { setarSituacaoNFeDenegada(id); };
        p.autorizada = [this](const TRetornoManager& r) {
            setarSituacaoNFeAutorizada(r.id_documento, r.protocolo, r.dataAutorizacao, r.situacao);
        };
        // Found cancelled at the municipality: the database cancellation runs as for any cancelled note.
        p.cancelada = [this](double id, const QString&, const QString& protocolo, const QString& data) {
            setarSituacaoNFeCancelada(protocolo, data, {}, id);
        };
        p.exibirRetorno = [this](const TRetornoManager& r) { registrarLogRetorno(r, "NFS-e"); };
        // The RPS names the user's preferred printer, not this workstation's last choice.
        p.impressora = [] { return impressoraPreferida(); };
        edoc::manager::TServicoNFSe servico(clienteNFSe(), std::move(p));
        if (operacao == 'E')
            servico.enviarLoteNFSe(edoc::manager::notasNFSeSelecionadas());
        else
            servico.resolverNFSe(edoc::manager::notasNFSeSelecionadas());
        exibirLog("", Qt::black);
        if (operacao == 'E') emitirBoletos();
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
        edoc::manager::PortaNFSe p;
        p.log = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
        edoc::manager::TServicoNFSe(clienteNFSe(), std::move(p)).gerenciaEnvioemailsNFSe(notas);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

namespace {

edoc::manager::RpsNFSe rps(const TF_eDoc_Nativo::NotaImpressao& n) { return {n.numero, n.serie, n.chave}; }

}  // namespace

// The selected service notes: the authorised (or contingency) ones by the manager, as one merged PDF on the
// default printer when the company prints PDFs, else on the manager's printer (which one is not chosen
// here); the others in the conference report when cancelled with the company's cancelled stamp (or always,
// when printing PDFs).
void TF_eDoc_Nativo::imprimirNFSe() {
    imprimirNotas(
        [this](const NotaImpressao& n) { return edoc::manager::baixarPdfNFSe(clienteNFSe(), rps(n), pastaImpressao()); },
        [this](const NotaImpressao& n) { edoc::manager::imprimirNFSeNoManager(clienteNFSe(), rps(n), QString()); });
}

// The manager's PDFs of the printable notes merged and opened; the others shown in the conference report,
// unless the last selected note is cancelled and the company does not stamp cancelled notes.
void TF_eDoc_Nativo::previewNFSe() {
    visualizarNotas(
        [this](const NotaImpressao& n) { return edoc::manager::baixarPdfNFSe(clienteNFSe(), rps(n), pastaImpressao()); },
        true);
}

// Only authorised or cancelled service notes are exported, each as <number>.xml in the folder.
void TF_eDoc_Nativo::exportarXmlNFSe(const QString& pasta) {
    db::Query& selecao = *selecionarNFe();
    QStringList recusadas;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        const QString s = selecao.fieldByName("SITUACAO").asString().left(1);
        if (s != "A" && s != "C") recusadas << selecao.fieldByName("NUMERO_DOCUMENTO").asString();
    }
    if (!recusadas.isEmpty()) {
        ui::showMessage("A(s) nota(s) " + recusadas.join(",") +
                            " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas "
                            "fiscais Autorizadas ou Canceladas! ",
                        ui::MessageKind::Warning, caption());
        return;
    }
    if (selecao.isEmpty()) {
        ui::showMessage("Atenção! Selecione uma nota para prosseguir! ", ui::MessageKind::Warning, caption());
        return;
    }
    habilitarBotoes(false, false);
    RichEditLog->clear();
    try {
        for (selecao.first(); !selecao.eof(); selecao.next()) {
            exibirLog("Recuperando XML", Qt::black);
            try {
                edoc::manager::exportarXmlNFSe(clienteNFSe(), selecao.fieldByName("ID_NOTA_FISCAL").asFloat(), pasta);
            } catch (const std::exception& e) {
                const QString texto = "Problemas ao exportar XML!\n" + QString::fromUtf8(e.what());
                ui::showMessage(texto, ui::MessageKind::Error, caption());
                throw std::runtime_error(texto.toStdString());
            }
        }
        exibirLog("", Qt::darkGreen);
        exibirLog("Xml gerado com Sucesso no caminho: " + pasta, Qt::darkGreen);
    } catch (const std::exception& e) {
        exibirLog("", Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// Service notes have no status query: the area shows production, the normal mode and no servers.
void TF_eDoc_Nativo::atualizarStatusNFSe() {
    // The warning cleared first: clearing it gives the buttons back, the status button included.
    verificarCertificadoVencidoManager({});
    if (btnAtualizaStatus->isEnabled()) btnAtualizaStatus->setEnabled(false);
    lblAmbiente->setCaption("Produção");
    comboModo->setItemIndex(0);
    comboModo->setEnabled(false);
    GroupBoxMotivoContingencia->setVisible(false);
    lblSefaz->setCaption("-");
    lblScan->setCaption("-");
    if (TimerAtualizaStatus) TimerAtualizaStatus->setEnabled(false);
}
