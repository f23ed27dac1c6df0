/*
 * Runs the native e-Doc console: it builds the tabs and the fiscal components for NF-e, CT-e and
 * MDF-e, and carries a cancellation from the question to the user through to the authority's
 * answer and the database. A cancellation starts in cancela, which checks the notes, asks for
 * confirmation and shows a modal dialog whose answer reaches the form through a callback into
 * cancelamento_. The visible tab then decides the path: MDF-e, CT-e or notes, the last splitting
 * again for a company that issues no NF-e. The check of the selection must come before the
 * cancelling of notes, because it fills notasComOcorrencia_, which both note loops use to skip
 * notes.
 */
#include "edoc/control/integracoes_viagem.h"
#include "edoc/native/e_doc_nativo.h"
#include "platform/db/data_source.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include "edoc/control/edoc_cancelamento.h"
#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/servico_nfce.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "edoc/control/retorno_sefaz.h"
#include "edoc/control/servico_fiscal_componentes.h"
#include "platform/fiscal/cte_component.h"
#include "platform/fiscal/mdfe_component.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// The constructor does not set this pointer, so whoever creates the form assigns it. The
// destructor clears it, and only when it still points to the form being destroyed.
TF_eDoc_Nativo* F_eDoc_Nativo = nullptr;

// The components come first and finishCreate last, with the tabs built in between. nfe_, cte_ and
// mdfe_ own the components; spdNFe, spdCTe and spdMDFe merely borrow them, must not be deleted and
// are valid only as long as the form.
TF_eDoc_Nativo::TF_eDoc_Nativo(QWidget* owner) : TConsoleEdoc(owner, "F_eDoc_Nativo") {
    setCaption("Gerenciador e-Doc");
    nfe_ = std::make_unique<ComponenteFiscal>(TipoComponente::NFe);
    cte_ = std::make_unique<ComponenteFiscal>(TipoComponente::CTe);
    mdfe_ = std::make_unique<ComponenteFiscal>(TipoComponente::MDFe);
    spdNFe = nfe_.get();
    spdCTe = cte_.get();
    spdMDFe = mdfe_.get();
    intervalos = lerIntervalosConsulta();
    // A missing file or key gives an empty printer name, not an error.
    impressora = QSettings(QDir(diretorioTemporario()).filePath("eDOC.ini"), QSettings::IniFormat).value("NFe/Printer").toString();
    // Qt must not delete the widget on close by itself, because the close handler below already
    // asks for the form to be freed through CloseAction::Free. With both active, two mechanisms
    // would claim the same object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    onClose = [](ui::Form&, ui::CloseAction& action) { action = ui::CloseAction::Free; };
    criarPainel();
    criarAbaNFe();
    criarRomaneio();
    criarCTe();
    criarMDFe();
    criarEntradas();
    criarCertificado();
    criarImportadaEImpressao();
    criarContingencia();
    criarMenuChaveAcesso();
    // Both key labels share one menu, which is why criarMenuChaveAcesso has to run before these
    // two lines.
    ui::setPopupMenu(lblChaveAcesso, ppChaveAcesso);
    ui::setPopupMenu(lblChaveDFe, ppChaveAcesso);
    // On the imported note's tab the copy is that note's key (no own note is open there).
    CopiarChaveAcesso1->onClick = [this](QObject*) {
        if (TabSheetDFe->tabVisible() && notaImportada())
            ui::setClipboardText(Q_NotasDestinadas->fieldByName("CHAVE_ACESSO_NFE").asString());
        else
            CopiarChaveAcesso1Click();
    };
    PageControl1->onChange = [this](QObject*) { configurarAbaAtiva(); };
    finishCreate();
}

// The queries and data sources deleted here are held by raw pointer; one added to the form in the
// same way needs its own delete here.
TF_eDoc_Nativo::~TF_eDoc_Nativo() {
    delete Q_Romaneio;
    delete Q_Cte;
    delete Q_Viagem;
    delete Q_MDFe;
    delete Q_OrdemCompra;
    delete Q_NFSe;
    delete Q_NotasDestinadas;
    delete DS_Romaneio;
    delete DS_Ordemcompra;
    delete DS_Cte;
    delete DS_Viagem;
    delete DS_NFE;
    delete DS_NotasDestinadas;
    // The comparison matters when another console has already taken the global pointer: destroying
    // this one must not blank the pointer to the other.
    if (F_eDoc_Nativo == this) F_eDoc_Nativo = nullptr;
}

// Built from spdNFe on the first call and kept, so later calls return the same component and do
// not look at spdNFe again.
fiscal::NFeComponent& TF_eDoc_Nativo::componenteNFe() {
    if (!componenteNFe_) componenteNFe_ = componente(*spdNFe);
    return *componenteNFe_;
}

// The component's answer is raw text; lerRetornoInutilizacao turns it into the structured result.
// Nothing is written to the database here, so recording the outcome is left to the caller.
TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                              const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                              const QString& aJustificativa) {
    const QString resposta = spdNFe->InutilizarNF(aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa);
    return lerRetornoInutilizacao(resposta);
}

// Callback of the cancellation dialog, which copies its fields into cancelamento_. It can run more
// than once for one dialog, each run overwriting the previous answer, so cancela takes its own
// copy before freeing the dialog. A sender of another type is ignored and leaves the last answer
// as it was.
void TF_eDoc_Nativo::InformacoesDoCancelamento(QObject* sender) {
    auto* dialogo = qobject_cast<TF_eDocNFeCancelamento*>(sender);
    if (!dialogo) return;
    cancelamento_.justificativa = dialogo->MemoJustificativaCancelamento->text();
    cancelamento_.vReimprime = dialogo->vReimprime;
    cancelamento_.vCancelar = dialogo->vCancelar;
    cancelamento_.vMotivoCancelamento = dialogo->vMotivoCancelamento;
    cancelamento_.vRecepcaoFisica = dialogo->vRecepcaoFisica;
    cancelamento_.vPedidoDestino = dialogo->vPedidoDestino;
}

// Nothing is cancelled until three gates are passed: the checks on the notes (skipped on the MDF-e
// and CT-e tabs), the confirmation, and vCancelar in the dialog's answer. The texts in recusa
// exclude one another, so when both conditions hold only the slaughter date is reported.
void TF_eDoc_Nativo::cancela(const QString& pergunta, int reimprime) {
    if (!abaMDFeVisivel() && !abaCTe()) {
        // A purchase order's notes are kept while its slaughter reckoning is closed or it has ICMS guides.
        QString recusa;
        if (V_ValidaSigSifApuracaoFechamentoAbate)
            recusa = "Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. "
                     "Caso seja necessário reabra a apuração.!";
        else if (V_ExistGuiaRecolhimento)
            recusa = "Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) de "
                     "Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de "
                     "prosseguir com o cancelamento.";
        if (!recusa.isEmpty()) {
            ui::showMessage(recusa, ui::MessageKind::Warning, caption());
            return;
        }
        if (!verificaSelecaoCancelamento()) return;
    }
    if (!confirmaCancelamento(pergunta)) return;
    // The query is closed first so that it is read anew for the current company; the dialog
    // receives it already open.
    Q_ParametrosVendas->close();
    Q_ParametrosVendas->paramByName("CODIGO_EMPRESA").setAsInteger(empresa());
    Q_ParametrosVendas->open();
    auto* dialogo = new TF_eDocNFeCancelamento(nullptr, Q_NFeSelecionada, Q_ParametrosVendas, TabSheetRomaneio->tabVisible(),
                                               [this](QObject* s) { InformacoesDoCancelamento(s); });
    dialogo->imprime = reimprime;
    dialogo->MemoJustificativaCancelamento->clear();
    // One note with TIPO_DOCUMENTO 1 is enough to pass "1" to the dialog: a selection of types 0,
    // 0 and 1 gives "1", while 0 and 0 gives "0". An empty selection also gives "0".
    bool saida = false;
    for (Q_NFeSelecionada->first(); !Q_NFeSelecionada->eof(); Q_NFeSelecionada->next())
        saida = saida || Q_NFeSelecionada->fieldByName("TIPO_DOCUMENTO").asInteger() == 1;
    dialogo->validaReimpressao(saida ? "1" : "0");
    dialogo->showModal();
    // The answer of the modal run is the one acted on: the dialog reports once more, unconfirmed, when freed.
    const DadosCancelamento resposta = cancelamento_;
    // Read before the delete below, since the flag lives in the dialog and is not part of the
    // answer copied from cancelamento_.
    const bool varios = dialogo->vVariosDocumentosComLeitor;
    ultimaResposta_ = resposta;
    delete dialogo;
    if (!resposta.vCancelar) return;
    if (abaMDFeVisivel()) {
        // A copy of the list, so the loop and the reselection afterwards work on the manifests
        // chosen at this moment even if mdfes_ changes while they are being cancelled.
        const QList<double> ids = mdfes_;
        // The try surrounds the whole loop: with ids 10, 11 and 12, a failure on 11 leaves 12
        // untouched. The error is only logged, so the reselection below still runs.
        try {
            for (double id : ids) cancelarMDFe(id, resposta.justificativa);
        } catch (const std::exception& e) {
            exibirLog({}, Qt::red);
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
        reselecionarMDFe(ids);
        return;
    }
    if (abaCTe()) {
        cancelaCTeSelecionados(resposta.justificativa);
        return;
    }
    // The tab's list is read again whatever became of the cancellation, so it shows each note as it now is.
    try {
        cancelaNotasSelecionadas(resposta, varios);
    } catch (...) {
        // The selection is restored before the exception goes on to the caller, which still learns
        // of the failure.
        remarcarSelecao();
        throw;
    }
    remarcarSelecao();
}

// A company without NF-e prints its notes: their cancellation is the database's alone, no authority event.
void TF_eDoc_Nativo::cancelaNotasSemNFe(const DadosCancelamento& dados, bool variosDocumentosComLeitor) {
    db::Query* q = Q_NFeSelecionada;
    db::Database& base = *db::defaultDatabase();
    // One transaction per note, so notes already committed stay cancelled if a later one fails. A
    // note in another situation is reported and skipped, without stopping the rest.
    for (q->first(); !q->eof(); q->next()) {
        const double id = q->fieldByName("ID_NOTA_FISCAL").asFloat();
        if (notasComOcorrencia_.contains(id)) continue;
        if (q->fieldByName("SITUACAO").asString() != "A") {
            ui::showMessage("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!",
                            ui::MessageKind::Warning, caption());
            continue;
        }
        // An already open transaction is joined rather than nested; the commit below then also
        // closes whatever was pending in it.
        if (!base.inTransaction()) base.startTransaction();
        try {
            executarCancelamentoNFe(id, DataHoraServidor(), dados, int(q->fieldByName("ID_RECEPCAO_PRODUTO").asInteger()),
                                    int(q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asInteger()), variosDocumentosComLeitor);
            // Protocol, date and XML are empty because no authority answered. The final true has
            // the same meaning as in the NF-e path: the database cancellation has just run, so
            // only the situation is recorded.
            setarSituacaoNFeCancelada({}, {}, {}, id, true);
            base.commit();
        } catch (const std::exception&) {
            if (ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() != 5860)
                ui::showMessage("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em vermelho no "
                                "campo \"\"Progresso\"\" !",
                                ui::MessageKind::Error, caption());
            if (base.inTransaction()) base.rollback();
            // Unlike the loop that talks to the authority, this one stops at the first failure.
            // reabreSelecao is then not reached, and cancela restores the selection in its own
            // handler.
            throw;
        }
    }
    reabreSelecao();
}

// Returns true when the selection may be cancelled, and otherwise shows a single warning. Notes
// with a return occurrence are announced and left out without blocking the others. With three
// notes, one of them with an occurrence and two in situation A, contadas ends at 2 and the answer
// is true.
bool TF_eDoc_Nativo::verificaSelecaoCancelamento() {
    db::Query* q = Q_NFeSelecionada;
    q->setFiltered(false);
    // Notes whose order has a return-occurrence report are left out of the cancellation.
    notasComOcorrencia_.clear();
    db::Query ocorrencias;
    // The ids come from KORVA.CLAUSULA_IN under key 1, so that list must already hold the selected
    // notes when this runs.
    ocorrencias.setSql("SELECT DISTINCT NS.ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA NS\n"
                       " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                       "   AND EXISTS (SELECT 1 FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B\n"
                       "                WHERE B.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO)");
    ocorrencias.open();
    for (; !ocorrencias.eof(); ocorrencias.next()) notasComOcorrencia_ << ocorrencias.field(0).asFloat();
    QStringList foraDeAutorizada;
    // Counts only the notes left after the occurrence filter. If every selected note has an
    // occurrence it stays 0, and the user is asked to select a note just as with an empty
    // selection.
    int contadas = 0;
    bool scan = false;
    for (q->first(); !q->eof(); q->next()) {
        if (notasComOcorrencia_.contains(q->fieldByName("ID_NOTA_FISCAL").asFloat())) {
            ui::showMessage("Nota fiscal [" +
                                QString::number(q->fieldByName("NUMERO_DOCUMENTO").asInteger()).rightJustified(8, '0') +
                                "] \rcontem Ocorrencia de Devolução não podendo ser cancelada!",
                            ui::MessageKind::Information, caption());
            continue;
        }
        // A single note outside situation A refuses the whole selection; the numbers are gathered
        // so that one message can name them all.
        if (q->fieldByName("SITUACAO").asString() != "A") foraDeAutorizada << q->fieldByName("NUMERO_DOCUMENTO").asString();
        ++contadas;
        scan = scan || q->fieldByName("FORMA_EMISSAO").asInteger() == 3;
    }
    // The loop leaves the cursor past the last row, so it is brought back to the first for whoever
    // reads the selection next.
    q->first();
    QString aviso;
    if (!foraDeAutorizada.isEmpty())
        aviso = "Não é permitido o cancelamento da(s) nota(s) " + foraDeAutorizada.join(",") +
                " pois somente é permitido o cancelamento de notas fiscais Autorizadas! ";
    else if (contadas == 0)
        aviso = "Atenção! Selecione uma nota para prosseguir! ";
    else if (scan && lerFormaEmissao().codigo != 3)
        aviso = "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida "
                "em Contigência SCAN ";
    if (aviso.isEmpty()) return true;
    ui::showMessage(aviso, ui::MessageKind::Warning, caption());
    return false;
}

void TF_eDoc_Nativo::cancelaNotasSelecionadas(const DadosCancelamento& dados, bool variosDocumentosComLeitor) {
    db::Query* q = Q_NFeSelecionada;
    q->setFiltered(false);
    db::Database& base = *db::defaultDatabase();
    db::Connection& c = base.connection();
    // Only a company that says it issues no NF-e cancels without the authority.
    if (c.scalar("SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E AND UTILIZA_NFE = 0",
                 {{"E", empresa()}})
            .toInt() > 0) {
        cancelaNotasSemNFe(dados, variosDocumentosComLeitor);
        return;
    }
    const QString fuso =
        buscarFusoHorario(c.scalar("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa()}}).toString());
    const bool nfce = FIs_NFCe && spdNFCe;
    // Each note stands alone: a refusal or an error is logged and the loop moves to the next one.
    // The situation is tested again here although the selection was checked before the dialog.
    for (q->first(); !q->eof(); q->next()) {
        const QString numero = q->fieldByName("NUMERO_DOCUMENTO").asString();
        if (notasComOcorrencia_.contains(q->fieldByName("ID_NOTA_FISCAL").asFloat())) continue;
        if (q->fieldByName("SITUACAO").asString() != "A") {
            ui::showMessage("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!",
                            ui::MessageKind::Warning);
            continue;
        }
        QString situacaoMDFe;
        if (verificarVinculoMDFe(0, q->fieldByName("ID_NOTA_FISCAL").asFloat(), &situacaoMDFe)) {
            ui::showMessage("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a "
                            "situação \"" + situacaoMDFe + "\"!",
                            ui::MessageKind::Warning);
            continue;
        }
        // The reason falls back from the dialog's text to the one stored on the note, then to a
        // fixed sentence. Text made only of spaces counts as missing.
        QString justificativa = dados.justificativa;
        if (justificativa.trimmed().isEmpty()) justificativa = q->fieldByName("JUSTIFICATIVA_CANCELAMENTO").asString();
        if (justificativa.trimmed().isEmpty()) justificativa = "Erro na Digitação da Nota Fiscal";
        const QVariant id = q->fieldByName("ID_NOTA_FISCAL").value();
        exibirLog("Cancelando NFe " + numero + "...", Qt::black);
        // In processing, committed before the event: whatever becomes of the answer, the resolve reads the
        // note back from the authority (a refused event leaves it there too).
        if (!FIs_NFCe) {
            // If this mark cannot be written, the note is skipped before anything is sent to the
            // authority.
            try {
                setarSituacaoNFeProcessamento(id.toDouble());
            } catch (const std::exception& e) {
                exibirLog(QString::fromUtf8(e.what()), Qt::red);
                continue;
            }
        }
        // Opened only after the mark above, so the rollbacks below undo the cancellation work but
        // not the "in processing" situation.
        base.startTransaction();
        try {
            DadosCancelamento comJustificativa = dados;
            comJustificativa.justificativa = justificativa;
            // An NFC-e goes to its own component with its coupon marked cancelled; the database's
            // cancellation of the note follows the registered event. An NF-e's runs first.
            if (nfce) {
                TServicoNFCe::cancelarCupom(
                    c, DataHoraServidor().toString("dd/MM/yyyy hh:mm:ss"), justificativa, UsuarioBanco(),
                    c.scalar("SELECT ID_CUPOM FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID", {{"ID", id}}).toDouble());
            } else {
                executarCancelamentoNFe(id.toDouble(), DataHoraServidor(), comJustificativa,
                                        int(q->fieldByName("ID_RECEPCAO_PRODUTO").asInteger()),
                                        int(q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asInteger()),
                                        variosDocumentosComLeitor);
            }
            const QString resposta = (nfce ? *spdNFCe : *spdNFe)
                                         .CancelarNF(q->fieldByName("CHAVE_ACESSO").asString(),
                                                     q->fieldByName("NUMERO_PROTOCOLO").asString(), justificativa,
                                                     formatarDataHoraEvento(fuso, DataHoraServidor()), 1, fuso);
            // The component can report failure as text instead of throwing. Raising it here sends
            // both kinds through the same handler, which rolls back and logs.
            if (resposta.contains("EXCEPTION")) throw std::runtime_error(resposta.toStdString());
            TRetornoManager r = lerRetornoEvento(resposta);
            // The event's own code and description are preferred; the general status of the answer
            // serves only when they are empty. A code that is not a number becomes 0 in toInt.
            const QString cStat = r.codigoRetorno.isEmpty() ? r.situacao : r.codigoRetorno;
            const QString motivo = r.descricaoRetorno.isEmpty() ? r.descricaoSituacao : r.descricaoRetorno;
            if (situacaoPorCStat(cStat.toInt()) != "C") {
                // Undoes the database cancellation that ran before the event, so a refused NF-e
                // does not remain cancelled locally.
                base.rollback();
                exibirLog(cStat + " - " + motivo, Qt::red);
                continue;
            }
            // The registered event as the component filed it, else the authority's answer.
            QFile evento(QDir(componenteNFe().DiretorioXmlDestinatario)
                             .filePath(q->fieldByName("CHAVE_ACESSO").asString() + "-caneve.xml"));
            const QString xml = evento.open(QIODevice::ReadOnly) ? QString::fromUtf8(evento.readAll()) : resposta;
            // An NF-e's database cancellation has just run in this transaction: only the answer is written.
            setarSituacaoNFeCancelada(r.protocoloCancelamento, r.dataCancelamento, xml, id.toDouble(), !nfce);
            base.commit();
            exibirLog(cStat + " - " + motivo, Qt::darkGreen);
            // Runs after the commit, so an error here is logged without undoing the cancellation:
            // no transaction is open any more and the handler skips its rollback.
            cancelarFaturamentoSupplierPay(id.toDouble());
        } catch (const std::exception& e) {
            if (base.inTransaction()) base.rollback();
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
    // The situations were read from the query before the loop changed them, hence the selection is
    // reopened at the end.
    reabreSelecao();
    // The trips of loads left without an issued note are withdrawn from the monitoring service.
    if (edoc::utilizaSistemaMonitoramento(empresa_))
        edoc::cancelarMonitoramentoViagem(empresa_, [this](const QString& t, const QColor& c) { exibirLog(t, c); });
}

// On the CT-e tab the request ends with the notice; any other tab uses the base console's
// behaviour.
void TF_eDoc_Nativo::inutilizarFacade() {
    if (PageControl1->activePage() == TabSheetCTe) {
        ui::showMessage("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
                        "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001",
                        ui::MessageKind::Error);
        return;
    }
    TConsoleEdoc::inutilizarFacade();
}
