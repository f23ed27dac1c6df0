// The console's buttons on the manifest tab: selection, sending, resolving, closing, adding a driver,
// cancelling, XML export, e-mail, DAMDFE preview and print, through the MDF-e service over the console's
// manager connection.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "edoc/control/edoc_observacao.h"
#include "edoc/manager/e_doc.h"
#include "edoc/manager/servico_mdfe.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

using edoc::manager::MDFeSelecionado;
using edoc::manager::ServicoMDFe;

namespace {

const char* const kSelecioneMDFe = "Atenção! Selecione uma MDFe para prosseguir! ";

}  // namespace

ServicoMDFe TF_eDoc::servicoMDFe() {
    ServicoMDFe servico(manager, contextoNFe(),
                        [this](const QString& obs) { Registra_Log_Retorno("F_eDoc", "insert", obs); });
    servico.registrarRetorno = leitorRetorno();
    return servico;
}

void TF_eDoc::marcarSelecaoMDFe(int valor) {
    Q_MDFe->close();
    Q_MDFe->open();
    cxGridDBTMDFe->expandAll();
    marcarLinhas(
        cxGridDBTMDFe, Q_MDFe, INT_MAX, [valor](int) { return valor; }, "ID_MDFE");
}

void TF_eDoc::inverterSelecaoMDFe() {
    cxGridDBTMDFe->expandAll();
    marcarLinhas(
        cxGridDBTMDFe, Q_MDFe, INT_MAX, [](int atual) { return atual == 1 ? 0 : 1; }, "ID_MDFE");
}

// The ticked manifests (rows found by ID_MDFE) under key 1, read again with their situation now.
QList<MDFeSelecionado> TF_eDoc::selecionarMDFe() {
    QList<double> ids;
    if (Q_MDFe->active()) ids = coletarSelecao(cxGridDBTMDFe, "ID_MDFE");
    LimpaClausulaIn(1);
    for (double id : ids) InsereClausulaIn(1, id);
    mdfeSelecionados_ = ids;
    QList<MDFeSelecionado> lista;
    db::Query q;
    q.setSql("SELECT M.ID_MDFE, M.NUMERO_DOCUMENTO, NVL(M.CHAVE_ACESSO, V.CHAVE), M.SITUACAO,\n"
             "       NVL(M.FORMA_EMISSAO, 1) FORMA_EMISSAO\n"
             "  FROM KORVA_FIS.MDFE M LEFT JOIN KORVA_FIS.V_MDFE V ON V.ID_MDFE = M.ID_MDFE WHERE M.ID_MDFE = :ID");
    for (double id : ids) {
        q.close();
        q.paramByName("ID").setValue(id);
        q.open();
        if (q.eof()) continue;
        lista << MDFeSelecionado{int(q.field(0).asInteger()), q.field(1).asString(), q.field(2).asString(),
                                 q.field(3).asString(), int(q.field(4).asInteger())};
    }
    return lista;
}

void TF_eDoc::marcarMDFeProcessados() {
    try {
        if (db::defaultDatabase()->inTransaction()) db::defaultDatabase()->rollback();
        reabrirMarcando(Q_MDFe, "ID_MDFE", mdfeSelecionados_);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::black);
    }
}

// Runs an operation on the selected manifests with the buttons disabled; the list is read again with the
// processed manifests ticked, whatever happens, and an error ends in red in the log.
void TF_eDoc::operacaoMDFe(const std::function<void()>& acao) {
    habilitarBotoes(false, false);
    try {
        acao();
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        marcarMDFeProcessados();
        exibirLog("", Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

edoc::manager::FormaEmissaoMDFe TF_eDoc::formaEmissaoMDFeSelecionada() const {
    edoc::manager::FormaEmissaoMDFe f;
    if (formaEmissaoMDFe() == "CONTINGENCIA") f = {2, "CONTINGENCIA", {}};
    f.motivo = motivoContingenciaSelecionado();
    return f;
}

bool TF_eDoc::validarSelecaoMDFe(const QList<MDFeSelecionado>& selecao, QChar operacao) {
    bool ok = true;
    if (selecao.isEmpty()) {
        ui::showMessage("Atenção! Selecione um MDFe para prosseguir! ", ui::MessageKind::Warning, caption());
        ok = false;
    }
    const QString esperada = operacao == 'E' ? "D" : "P";
    for (const MDFeSelecionado& s : selecao) {
        if (s.situacao == esperada) continue;
        ui::showMessage(operacao == 'E'
                            ? "Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver caso "
                              "tenha MDFe em Processamento."
                            : "Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize o botão enviar "
                              "caso tenha MDFe em Digitação.",
                        ui::MessageKind::Warning, caption());
        ok = false;
        break;
    }
    if (operacao == 'E' && formaEmissaoMDFeSelecionada().codigo == 2 &&
        motivoContingenciaSelecionado().trimmed().isEmpty()) {
        ui::showMessage("Atenção! Informe o motivo da Contingência para prosseguir! ", ui::MessageKind::Warning,
                        caption());
        ok = false;
    }
    return ok;
}

// Every selected manifest's load must hold only authorised, cancelled or contingency notes (not only the
// first manifest's): one that does not stops the whole send.
void TF_eDoc::verificarNotasCargaMDFe(const QList<MDFeSelecionado>& selecao) {
    for (const MDFeSelecionado& s : selecao) {
        const int pendentes =
            db::defaultDatabase()
                ->connection()
                .scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE M\n"
                        "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO\n"
                        "  JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
                        " WHERE M.ID_MDFE = :ID\n"
                        "   AND NVL(N.SITUACAO, ' ') NOT IN ('A', 'T', 'C')\n"
                        "   AND NOT (N.SITUACAO = 'D' AND NVL(N.FORMA_EMISSAO, 1) = 2)",
                        {{"ID", s.id_mdfe}})
                .toInt();
        if (pendentes == 0) continue;
        ui::showMessage("Atenção! Não foi possível transmitir MDFe: Documento " + s.numero +
                            "\rPossui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.",
                        ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
}

void TF_eDoc::enviarMDFeSelecionados() {
    const QList<MDFeSelecionado> selecao = selecionarMDFe();
    verificarNotasCargaMDFe(selecao);
    if (!validarSelecaoMDFe(selecao, 'E')) return;
    operacaoMDFe([&] {
        atualizarStatusServicoMDFe();
        RichEditLog->clearLog();
        servicoMDFe().enviarLoteMDFe(selecao, formaEmissaoMDFeSelecionada());
        exibirLog("", Qt::black);
        marcarMDFeProcessados();
    });
}

void TF_eDoc::resolverMDFeSelecionados() {
    RichEditLog->clearLog();
    if (formaEmissaoMDFeSelecionada().codigo != 1) {
        ui::showMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!", ui::MessageKind::Warning,
                        caption());
        return;
    }
    const QList<MDFeSelecionado> selecao = selecionarMDFe();
    if (!validarSelecaoMDFe(selecao, 'R')) return;
    operacaoMDFe([&] {
        atualizarStatusServicoMDFe();
        ServicoMDFe servico = servicoMDFe();
        for (const MDFeSelecionado& s : selecao) {
            servico.resolverMDFe(s.id_mdfe, s.chave, s.numero);
            exibirLog("", Qt::black);
        }
        marcarMDFeProcessados();
    });
}

// --- Closing and adding a driver ----------------------------------------------------------------------

void TF_eDoc::encerrarFacade() {
    if (!mdfeAtivo()) return;
    if (ui::ask("Deseja realmente Encerrar esta(s) MDFe(s)?", ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes)
        return;
    RichEditLog->clearLog();
    operacaoMDFe([&] {
        const QList<MDFeSelecionado> selecao = selecionarMDFe();
        atualizarStatusServicoMDFe();
        ServicoMDFe servico = servicoMDFe();
        for (const MDFeSelecionado& s : selecao) servico.encerrarMDFe(s.id_mdfe);
        marcarMDFeProcessados();
    });
}

QVariant TF_eDoc::pesquisarCondutor() {
    TF_PesquisaGlobal5 pesquisa(this);
    return pesquisa.Open(
        "SELECT F.CODIGO_FUNCIONARIO \"Código\", E.CPF_CNPJ \"CPF\", F.NOME \"Nome\"\n"
        "  FROM KORVA_RH.FUNCIONARIO F JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
        " WHERE F.CODIGO_FUNCAO = (SELECT CODIGO_FUNCAO_MOTORISTA FROM KORVA.CONFIG_KORVA)\n"
        " ORDER BY F.CODIGO_FUNCIONARIO",
        1, 3, 3, pgWordSearch);
}

void TF_eDoc::btnInserirCondutorClick() {
    const QList<MDFeSelecionado> selecao = selecionarMDFe();
    const QVariant codigo = pesquisarCondutor();
    if (codigo.isNull() || codigo.toString().isEmpty()) return;
    db::Query q;
    q.setSql("SELECT F.ID_ENTIDADE, KORVA.SO_NUMERO(E.CPF_CNPJ) CPF_CNPJ, F.NOME\n"
             "  FROM KORVA_RH.FUNCIONARIO F JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
             " WHERE F.CODIGO_FUNCIONARIO = :CODIGO");
    q.paramByName("CODIGO").setValue(codigo);
    q.open();
    exibirLog("Configurando a Inserção do Condutor...", Qt::black);
    if (q.eof()) {
        exibirLog("Condutor " + codigo.toString() + "não localizado...", Qt::red);
        return;
    }
    const edoc::manager::CondutorMDFe condutor{q.fieldByName("ID_ENTIDADE").value(), q.fieldByName("NOME").asString(),
                                               q.fieldByName("CPF_CNPJ").asString()};
    ServicoMDFe servico = servicoMDFe();
    for (const MDFeSelecionado& s : selecao) {
        if (!servico.inserirCondutorMDFe(s.id_mdfe, condutor)) {
            RichEditLog->clearLog();
            break;
        }
    }
}

// --- Observations -------------------------------------------------------------------------------------

void TF_eDoc::btnObservacaoMDFeClick() {
    const QList<MDFeSelecionado> selecao = selecionarMDFe();
    if (selecao.isEmpty()) {
        ui::showMessage("Selecione um mdfe para prosseguir!", ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    for (const MDFeSelecionado& s : selecao)
        if (s.situacao != "D") {
            ui::showMessage("Somente é permitido alterar observações de MDFe em digitaçao!", ui::MessageKind::Warning,
                            caption());
            throw ui::Abort();
        }
    // The dialog stores its text in every manifest marked under selection key 4.
    LimpaClausulaIn(4);
    for (const MDFeSelecionado& s : selecao) InsereClausulaIn(4, s.id_mdfe);
    abreObservacoes("SELECT 'mdf' TIPO, M.INFORMACAO_COMPLEMENTAR OBSERVACOES FROM KORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID",
                    selecao.first().id_mdfe, "D");
}

// --- Cancellation, XML export, e-mail, preview and print ----------------------------------------------

// Lists the numbers of the selection in a situation outside `aceitas`; an empty selection or any such
// manifest shows its message and aborts.
void TF_eDoc::verificaSelecaoSaidaMDFe(const QList<MDFeSelecionado>& selecao, const QStringList& aceitas,
                                       const QString& inicio, const QString& fim) {
    if (selecao.isEmpty()) {
        ui::showMessage(kSelecioneMDFe, ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    QStringList fora;
    for (const MDFeSelecionado& s : selecao)
        if (!aceitas.contains(s.situacao)) fora << s.numero;
    if (fora.isEmpty()) return;
    ui::showMessage(inicio + fora.join(",") + fim, ui::MessageKind::Warning, caption());
    throw ui::Abort();
}

void TF_eDoc::cancelarFacadeMDFe() {
    notaSaidaSelecionada_ = "0";
    const QList<MDFeSelecionado> selecao = selecionarMDFe();
    verificaSelecaoSaidaMDFe(selecao, {"A", "E"}, "Não é permitido o cancelamento da(s) MDFe(s) ",
                             " pois somente é permitido o cancelamento de MDFe Autorizadas! ");
    if (ui::ask("Deseja realmente Cancelar esta(s) MDFe(s)?", ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes)
        return;
    RichEditLog->clearLog();
    cancelamento_ = {};
    operacaoMDFe([&] {
        mostraDialogoCancelamento(0, notaSaidaSelecionada_);
        if (!cancelamento_.cancelamento_nota) return;
        atualizarStatusServicoMDFe();
        ServicoMDFe servico = servicoMDFe();
        for (const MDFeSelecionado& s : selecao) servico.cancelarMDFe(s.id_mdfe, cancelamento_.justificativa);
        marcarMDFeProcessados();
    });
}

void TF_eDoc::exportarXmlFacadeMDFe() {
    const QList<MDFeSelecionado> selecao = selecionarMDFe();
    verificaSelecaoSaidaMDFe(selecao, {"A", "C"}, "O(s) MDFe(s) ",
                             " selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes "
                             "Autorizados ou Cancelados! ");
    const QString pasta = ui::selectFolder(caption());
    if (pasta.isEmpty()) return;
    habilitarBotoes(false, false);
    RichEditLog->clearLog();
    try {
        ServicoMDFe servico = servicoMDFe();
        for (const MDFeSelecionado& s : selecao) servico.exportarXmlMDFe(s.chave, pasta);
        exibirLog("Xml gerado com Sucesso no caminho: " + pasta, Qt::darkGreen);
    } catch (const std::exception& e) {
        ui::showMessage("Problemas ao exportar XML!\r" + QString::fromUtf8(e.what()), ui::MessageKind::Error,
                        caption());
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

void TF_eDoc::reenviarEmailFacadeMDFe() {
    const QList<MDFeSelecionado> selecao = selecionarMDFe();
    verificaSelecaoSaidaMDFe(selecao, {"A", "C"}, "Para a(s) mdfe(s) ",
                             " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                             "MDFes Autorizadas ou Canceladas! ");
    if (ui::ask("Deseja reenviar o email da MDFe?", ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes) return;
    RichEditLog->clearLog();
    habilitarBotoes(false, false);
    try {
        ServicoMDFe servico = servicoMDFe();
        for (const MDFeSelecionado& s : selecao) servico.enviarEmailMDFe(s.chave, s.id_mdfe, s.numero);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// Printed by the manager on the console's e-doc printer: manifests issued, authorised or cancelled, or in a
// contingency form.
void TF_eDoc::imprimirMDFe() {
    QList<ImpressaoManager> documentos;
    for (const MDFeSelecionado& s : selecionarMDFe())
        documentos << ImpressaoManager{s.numero, QStringList{"E", "A", "C"}.contains(s.situacao) || s.formaEmissao != 1,
                                       "mdfe/imprime",
                                       "ChaveNota=" + manager.valor(s.chave) + "&Impressora=" +
                                           manager.valor(impressoraEdoc()) +
                                           "&ModoImpressao=Impressora&quantidade=1&Url=0"};
    imprimirNoManager(documentos);
}

// The DAMDFE of every manifest the manager can print (authorised, closed, cancelled, or in contingency),
// merged and opened; the others are named in one message.
void TF_eDoc::previewMDFe() {
    habilitarBotoes(false, false);
    try {
        const QList<MDFeSelecionado> selecao = selecionarMDFe();
        if (selecao.isEmpty()) {
            ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning, caption());
            throw ui::Abort();
        }
        QStringList pulados, arquivos;
        ServicoMDFe servico = servicoMDFe();
        for (const MDFeSelecionado& s : selecao) {
            if (!QStringList{"E", "A", "C"}.contains(s.situacao) && s.formaEmissao == 1) {
                pulados << s.numero;
                continue;
            }
            const QString arquivo = QDir(pastaTemporaria()).filePath(QFileInfo(s.chave).fileName() + ".pdf");
            manager.baixarPdf(servico.enderecoDamdfe(s.chave), arquivo);
            arquivos << arquivo;
        }
        const QString naoImpressos = "Os Documentos " + pulados.join(", ") +
                                     " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
        if (arquivos.isEmpty()) {
            ui::showMessage(naoImpressos, ui::MessageKind::Warning, caption());
        } else {
            if (!pulados.isEmpty())
                ui::showMessage(naoImpressos + "\rOS outros Documentos Selecionados foram impressos!",
                                ui::MessageKind::Warning, caption());
            const QString unido = UnePDFs(
                arquivos,
                QDir(pastaTemporaria()).filePath("MDFe" + db::serverNow().toString("ddMMyyyyhhmmss") + ".pdf"));
            if (!AbreArquivo(unido)) exibirLog("Não foi possível abrir o arquivo " + unido, Qt::red);
        }
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}
