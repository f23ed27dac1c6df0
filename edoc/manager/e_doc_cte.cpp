// The console's buttons on the CT-e and trip tabs: sending, resolving, the CT-e service status and the
// CT-e emission modes, through the CT-e service over the console's manager connection.
#include "edoc/manager/e_doc.h"
#include "edoc/manager/servico_cte.h"
#include "edoc/manager/status_manager.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// The CT-e mode box: item text, emission form and the manager's word.
struct ModoCTe {
    const char* item;
    int codigo;
    const char* palavra;
};
constexpr ModoCTe kModosCTe[] = {{"Normal", 1, "Normal"}, {"FS-DA", 5, "FSDA"}, {"SVC-RS", 7, "SVCRS"},
                                 {"SVC-SP", 8, "SVCSP"}};

}  // namespace

bool TF_eDoc::abaCTeVisivel() const {
    return TabSheetCTe->tabVisible() ||
           (TabSheetViagem->tabVisible() && PageControl1->activePage() == TabSheetViagem);
}

bool TF_eDoc::mdfeAtivo() const {
    return TabSheetMDFe->tabVisible() && PageControl1->activePage() == TabSheetMDFe;
}

void TF_eDoc::enviarDocumentosSelecionados() {
    if (abaCTeVisivel())
        enviarCTeSelecionados();
    else
        enviarNFeSelecionadas(*selecionarNFe());
}

void TF_eDoc::resolverDocumentosSelecionados() {
    if (abaCTeVisivel())
        resolverCTeSelecionados();
    else
        resolverNFeFacade(*selecionarNFe());
}

// The Atualiza button: the status of the tab in front, never for the 5860 installation.
void TF_eDoc::atualizarStatusServico() {
    if (ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860) return;
    try {
        if (abaCTeVisivel())
            atualizarStatusServicoCTe();
        else
            atualizarStatusServicoNFe();
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

// The selected CT-e with their keys as the rows hold them now.
QList<edoc::manager::CTeSelecionado> TF_eDoc::cteSelecionados() {
    QList<edoc::manager::CTeSelecionado> lista;
    selecionarCTe();
    for (double id : ctesSelecionados()) {
        db::Query q;
        q.setSql("SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, NVL(C.CHAVE_ACESSO, V.CHAVE) FROM KORVA_FIS.CTE C "
                 "LEFT JOIN KORVA_FIS.V_CTE V ON V.ID_CTE = C.ID_CTE WHERE C.ID_CTE = :ID");
        q.paramByName("ID").setValue(id);
        q.open();
        if (q.eof()) continue;
        lista << edoc::manager::CTeSelecionado{int(q.field(0).asInteger()), q.field(1).asString(),
                                               q.field(2).asString()};
    }
    return lista;
}

bool TF_eDoc::validarSelecaoEnvioCTe(const QString& operacao) {
    bool ok = true;
    selecionarCTe();
    const QList<double> ids = ctesSelecionados();
    if (ids.isEmpty()) {
        ui::showMessage("Atenção! Selecione um CTe para prosseguir! ", ui::MessageKind::Warning, caption());
        ok = false;
    }
    int fora = 0;
    for (double id : ids) {
        db::Query q;
        q.setSql("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE = :ID AND (NVL(SITUACAO, ' ') <> :SITUACAO "
                 "OR NVL(FECHADO, 1) = 0)");
        q.paramByName("ID").setValue(id);
        q.paramByName("SITUACAO").setAsString(operacao == "E" ? "D" : "P");
        q.open();
        fora += int(q.field(0).asInteger());
    }
    if (fora > 0) {
        ui::showMessage(operacao == "E"
                            ? "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão "
                              "resolver caso tenha CTe em Processamento."
                            : "Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar "
                              "caso tenha CTe em Digitação.",
                        ui::MessageKind::Warning, caption());
        ok = false;
    }
    if (operacao == "E" && formaEmissaoCTeSelecionada().codigo == 5 &&
        motivoContingenciaSelecionado().trimmed().isEmpty()) {
        ui::showMessage("Atenção! Informe o motivo da Contingência para prosseguir! ", ui::MessageKind::Warning,
                        caption());
        ok = false;
    }
    return ok;
}

void TF_eDoc::enviarCTeSelecionados() {
    if (!validarSelecaoEnvioCTe("E")) return;
    try {
        const auto selecao = cteSelecionados();
        if (!selecao.isEmpty()) atualizarStatusServicoCTe();
        RichEditLog->clearLog();
        // Single sending follows the rows of the grid in front.
        ui::GridView* grade = TabSheetCTe->tabVisible() ? cxGridDBTCTeAvulso : cxGridDBTViagem;
        QList<int> ordem;
        const int coluna = grade->columnOfField("ID_CTE");
        for (int i = 0; i < grade->displayedRowCount(); ++i) ordem << grade->displayedValue(i, coluna).toInt();
        const auto forma = formaEmissaoCTeSelecionada();
        edoc::manager::ServicoCTe(manager, contextoNFe())
            .enviarLoteCTe(selecao, ordem, {forma.codigo, forma.descricao, motivoContingenciaSelecionado()});
        exibirLog("", Qt::black);
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    reabrirGradeCTe();
}

void TF_eDoc::resolverCTeSelecionados() {
    RichEditLog->clearLog();
    if (formaEmissaoCTeSelecionada().codigo != 1) {
        ui::showMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!", ui::MessageKind::Warning,
                        caption());
        return;
    }
    if (!validarSelecaoEnvioCTe("R")) return;
    try {
        const auto selecao = cteSelecionados();
        if (!selecao.isEmpty()) atualizarStatusServicoCTe();
        edoc::manager::ServicoCTe servico(manager, contextoNFe());
        for (const auto& s : selecao) {
            servico.resolverCTe(s.id_cte, s.chave);
            exibirLog("", Qt::black);
        }
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    reabrirGradeCTe();
}

// The grid in front shows the CT-e's new situations; the selection stays ticked.
void TF_eDoc::reabrirGradeCTe() {
    db::Query* q = TabSheetCTe->tabVisible() ? Q_Cte : Q_Viagem;
    const QList<double> selecionados = ctesSelecionados();
    q->close();
    q->open();
    for (q->first(); !q->eof(); q->next())
        if (selecionados.contains(q->fieldByName("ID_CTE").asFloat())) {
            q->edit();
            q->fieldByName("SEL").setValue(1);
            q->post();
        }
    q->first();
}

void TF_eDoc::montarItensModoCTe() {
    const int indice = comboModo->itemIndex();
    comboModo->clear();
    for (const ModoCTe& m : kModosCTe) comboModo->addItem(m.item);
    comboModo->setItemIndex(indice < 0 || indice > 3 ? 0 : indice);
    if (!vPermiteContigenciaFSDA) desabilitarItemModo(comboModo, 1, true);
}

TF_eDoc::TFormaEmissao TF_eDoc::formaEmissaoCTeSelecionada() const {
    TFormaEmissao f;
    const int i = comboModo->itemIndex();
    if (i >= 0 && i < 4) {
        f.codigo = kModosCTe[i].codigo;
        f.descricao = kModosCTe[i].item;
    }
    f.MotivoContingencia = motivoContingenciaSelecionado();
    return f;
}

void TF_eDoc::atualizarStatusServicoCTe() {
    if (!btnAtualizaStatus->isEnabled()) return;
    btnAtualizaStatus->setEnabled(false);
    exibirLog("Consultando Status do Serviço...", Qt::black);
    const QString retorno = manager.get("cte/status");
    if (certificadoVencidoNoRetorno(retorno)) return;
    manager.validaException(retorno);
    exibirStatusServicoCTe(retorno);
    RichEditLog->clearLog();
    TimerAtualizaStatus->setEnabled(true);
}

// The CT-e status reply read in the one layout of every status reader.
void TF_eDoc::exibirStatusServicoCTe(const QString& retorno) {
    const auto s = edoc::manager::lerStatusManager(retorno, manager.delimitador());
    lblAmbiente->setCaption(s.ambiente);
    const QString modo = s.modo.left(10).toUpper();
    for (int i = 0; i < 4; ++i)
        if (modo.startsWith(QString(kModosCTe[i].palavra).toUpper())) {
            comboModo->setItemIndex(i);
            break;
        }
    GroupBoxMotivoContingencia->setVisible(comboModo->itemIndex() == 1);
    lblScan->setCaption((s.codigoScan + " " + s.situacaoScan).trimmed());
    lblSefaz->setCaption((s.codigoSefaz + " " + s.situacaoSefaz).trimmed());
}

void TF_eDoc::alterarModoCTe(const QString& descricao) {
    try {
        RichEditLog->clearLog();
        exibirLog("Solicitando alteração de modo ...", Qt::black);
        const QString palavra = QString(descricao).remove('-').trimmed();
        const QString retorno = manager.get("cte/modo", "Modo=" + manager.valor(palavra));
        exibirLog("recuperando retorno ...", Qt::black);
        manager.validaException(retorno);
        exibirLog(manager.campos(retorno).mid(1).join(manager.delimitador()).trimmed(), Qt::black);
        if (comboModo->itemIndex() != 1) {
            btnAtualizaStatus->setEnabled(true);
            atualizarStatusServicoCTe();
        }
        if (descricao.toUpper() != "FS-DA") {
            GroupBoxMotivoContingencia->setVisible(false);
            ui::showMessage("Modo de Emissão alterado com sucesso para " + descricao, ui::MessageKind::Information,
                            caption());
        } else {
            GroupBoxMotivoContingencia->setVisible(true);
            ui::showMessage("Modo de Emissão alterado com sucesso para Contingência " + descricao +
                                "\rInforme o Motivo da Contingência.",
                            ui::MessageKind::Information, caption());
        }
    } catch (const std::exception& e) {
        ui::showMessage("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r" +
                            QString::fromUtf8(e.what()),
                        ui::MessageKind::Error, caption());
    }
}

void TF_eDoc::alterarModoDocumento() {
    if (abaCTeVisivel()) {
        alterarModoCTe(formaEmissaoCTeSelecionada().descricao);
        return;
    }
    alterarModoNFe(formaEmissaoSelecionada().descricao);
    HabilitarControleContingenciaEPEC(true);
}

// --- CT-e cancellation -------------------------------------------------------------------------------

// Only authorised CT-e are cancelled; a CT-e sent in SCAN needs the SCAN mode.
void TF_eDoc::verificaSelecaoCancelamentoCTe() {
    notaSaidaSelecionada_ = "0";
    selecionarCTe();
    QStringList recusados;
    int contados = 0, scan = 0;
    for (double id : ctesSelecionados()) {
        db::Query q;
        q.setSql("SELECT NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
        q.paramByName("ID").setValue(id);
        q.open();
        if (q.eof()) continue;
        if (q.field(1).asString() != "A") recusados << q.field(0).asString();
        ++contados;
        if (q.field(2).asInteger() == 3) ++scan;
    }
    recusarCancelamento(recusados, contados, scan, formaEmissaoCTeSelecionada().codigo,
                        {"CTe(s)", "CTe", "uma CTe", "CTe"});
}

void TF_eDoc::cancelarFacadeCTe() {
    verificaSelecaoCancelamentoCTe();
    if (ui::ask("Deseja realmente Cancelar esta(s) CTe(s)?", ui::Buttons::YesNo, ui::mrNone, caption()) !=
        ui::mrYes)
        return;
    RichEditLog->clearLog();
    cancelamento_ = {};
    habilitarBotoes(false, false);
    try {
        gerenciaCancelamentoCTe();
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        reabrirGradeCTe();
        exibirLog("", Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// The dialog's justification for every selected CT-e; the first failure ends the run.
void TF_eDoc::gerenciaCancelamentoCTe() {
    mostraDialogoCancelamento(0, notaSaidaSelecionada_);
    if (!cancelamento_.cancelamento_nota) return;
    atualizarStatusServicoCTe();
    edoc::manager::ServicoCTe servico(manager, contextoNFe());
    for (double id : ctesSelecionados()) servico.cancelarCTe(int(id), cancelamento_.justificativa);
    reabrirGradeCTe();
}
