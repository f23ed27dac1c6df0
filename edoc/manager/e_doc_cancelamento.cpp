// Cancelling authorised NF-e through the document manager: the selection check, the justification, the
// database cancellation inside the transaction of the manager's request, and the protocol, date and
// cancellation XML stored once the manager reports the note cancelled.
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// The note's values as the database holds them when a cancellation starts, apart from the row of
// the selection. With `existe` false the strings stay empty, and an empty `situacao` is not "A",
// so both per-note cancellations turn a missing note away without a test of their own.
struct NotaCancelamento {
    QString chave, numero, situacao, justificativa;
    QDateTime dataCancelamento;
    bool existe = false;
};

// `Q_cancelamento`, read afresh for each note.
NotaCancelamento lerNotaCancelamento(double id) {
    db::Query q;
    // DATA_CANCELAMENTO_NFE is never null for a row that is found: a note with no stored
    // cancellation date takes the database clock, and that value becomes the package's date
    // argument.
    q.setSql(
        "SELECT CHAVE_ACESSO, NUMERO_DOCUMENTO, SITUACAO, JUSTIFICATIVA_CANCELAMENTO, "
        "       NVL(DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE "
        "  FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setValue(id);
    q.open();
    NotaCancelamento n;
    if (q.eof()) return n;
    n.existe = true;
    n.chave = q.fieldByName("CHAVE_ACESSO").asString();
    n.numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
    n.situacao = q.fieldByName("SITUACAO").asString();
    n.justificativa = q.fieldByName("JUSTIFICATIVA_CANCELAMENTO").asString();
    n.dataCancelamento = q.fieldByName("DATA_CANCELAMENTO_NFE").asDateTime();
    return n;
}

}  // namespace

void TF_eDoc::btnCancelaClick() {
    if (!podeProsseguir("Não poder ser efetuado o Cancelamento do Documento Fiscal", ui::MessageKind::Warning))
        return;
    cancelarFacade();
}

// The visible document kind decides the route: MDF-e is tested first, then CT-e, and NF-e is what
// remains. The selection check and the question come before any control is disabled, so a refusal
// or a "no" leaves the form as it was.
void TF_eDoc::cancelarFacade() {
    if (mdfeAtivo()) {
        cancelarFacadeMDFe();
        return;
    }
    if (abaCTeVisivel()) {
        cancelarFacadeCTe();
        return;
    }
    db::Query* selecao = selecionarNFe();
    verificaSelecaoCancelamento(*selecao);
    if (ui::ask("Deseja realmente Cancelar esta(s) NFe(s)?", ui::Buttons::YesNo, ui::mrNone, caption()) !=
        ui::mrYes)
        return;
    RichEditLog->clearLog();
    // Cleared before the dialog fills it, so that the justification, reason or reception answered
    // for an earlier run cannot be applied to these notes.
    cancelamento_ = {};
    habilitarBotoes(false, false);
    try {
        gerenciaCancelamento(*selecao);
        if (cancelamento_.cancelamento_nota && TabSheetNFe->tabVisible()) GroupCancelamento->setVisible(true);
    } catch (const std::exception& e) {
        // An exception leaves `gerenciaCancelamento` before its own call to
        // `marcarNotasProcessadas`, so the call is repeated here. Notes handled before the failing
        // one keep their result, since each is settled in its own transaction.
        marcarNotasProcessadas();
        exibirLog("", Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// The print panel of a company without NF-e: the printed notes are cancelled in the database alone,
// "Integral" (0) or with the form to be printed again, "Formulário" (1).
void TF_eDoc::cancelarImpressao(int pImprime) {
    db::Query* selecao = selecionarNFe();
    verificaSelecaoCancelamento(*selecao);
    if (ui::ask("Deseja realmente Cancelar esta(s) Nota(s)?", ui::Buttons::YesNo, ui::mrNone, caption()) !=
        ui::mrYes)
        return;
    cancelamento_ = {};
    habilitaControlesImpressao(false, false);
    try {
        // `pImprime` is handed to the dialog as its reprint choice. From there the shared loop
        // takes over and picks the manager or the database route from the company's parameter, not
        // from the button that was pressed.
        gerenciaCancelamento(*selecao, pImprime);
        if (cancelamento_.cancelamento_nota && TabSheetNFe->tabVisible()) {
            // The cancellation group is shown in a reduced form, without the protocol panel,
            // because a cancellation made in the database alone obtains no protocol from the
            // manager.
            GroupCancelamento->setVisible(true);
            PnlProtocolo->setVisible(false);
            GroupCancelamento->setFixedHeight(50);
        }
    } catch (const std::exception& e) {
        marcarNotasProcessadas();
        exibirLog("", Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitaControlesImpressao(true, false);
}

// `habilitarCasoException` reopens only the two document buttons. For example, (false, true)
// leaves both cancel buttons disabled and the documents and receipt available, while (true, false)
// enables everything, with "Formulário" still limited to the romaneio page.
void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    BtnCancelaIntegral->setEnabled(habilitar);
    btnDocumentosPy->setEnabled(habilitar || habilitarCasoException);
    btnComprovantePy->setEnabled(habilitar || habilitarCasoException);
    BtnCancelaFormulario->setEnabled(habilitar && PageControl1->activePage() == TabSheetRomaneio);
}

// The refusals both cancellation checks share, worded for the kind of document.
void TF_eDoc::recusarCancelamento(const QStringList& recusados, int contados, int scan, int formaEmissao,
                                  const TextosCancelamento& t) {
    // Each refusal shows its text and throws, so the tests below run in order and the user sees at
    // most one of them. Callers need no return value: code after the call runs only for an
    // accepted selection.
    auto recusa = [this](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Warning, caption());
        throw ui::Abort();
    };
    if (!recusados.isEmpty())
        recusa("Não é permitido o cancelamento da(s) " + t.documentos + " " + recusados.join(",") +
               " pois somente é permitido o cancelamento de " + t.autorizados + " Autorizadas! ");
    if (contados == 0) recusa("Atenção! Selecione " + t.um + " para prosseguir! ");
    // Code 3 is the SCAN form of emission. With one SCAN note selected and the form set to 1 the
    // run is refused; with the form set to 3 it passes, even if other selected notes used another
    // form.
    if (formaEmissao != 3 && scan > 0)
        recusa("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe " + t.sigla +
               " selecionada transmitida em Contigência SCAN ");
}

// True when the order behind the note has at least one return-occurrence item. COUNT always yields
// one row, so no end-of-data test is needed, and a note without a matching NOTA_SAIDA row counts 0
// and is not held back.
bool TF_eDoc::VerificaBO(double AID_NFe) {
    db::Query q;
    q.setSql(
        "SELECT COUNT(*) QTD FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B, KORVA_MAT.NOTA_SAIDA NS "
        " WHERE NS.ID_NOTA_FISCAL = :ID AND B.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO");
    q.paramByName("ID").setValue(AID_NFe);
    q.open();
    return q.fieldByName("QTD").asInteger() > 0;
}

// Walks the selection to its end, so whoever uses the query next must go back to the first row.
// Besides refusing, it leaves two results for later steps: `notasComOcorrencia_`, which the
// cancellation loop skips, and `notaSaidaSelecionada_`, "1" once a counted note has document type
// 1.
void TF_eDoc::verificaSelecaoCancelamento(db::Query& Q_Notas) {
    notaSaidaSelecionada_ = "0";
    notasComOcorrencia_.clear();
    QStringList recusadas;
    int contadas = 0, scan = 0;
    for (; !Q_Notas.eof(); Q_Notas.next()) {
        const double id = Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat();
        if (VerificaBO(id)) {
            notasComOcorrencia_ << id;
            // The number is padded to eight digits: 1234 is shown as 00001234, and a longer number
            // is shown whole.
            ui::showMessage("Nota fiscal [" +
                                QString::number(Q_Notas.fieldByName("NUMERO_DOCUMENTO").asInteger())
                                    .rightJustified(8, '0') +
                                "] \rcontem Ocorrencia de Devolução não podendo ser cancelada!",
                            ui::MessageKind::Information, caption());
            // A note with an occurrence is left out rather than refusing the whole selection, so
            // its situation and form of emission are not tested. If all the selected notes are
            // like this, `contadas` stays 0 and the shared check answers that a note must be
            // selected.
            continue;
        }
        if (Q_Notas.fieldByName("SITUACAO").asString() != "A")
            recusadas << Q_Notas.fieldByName("NUMERO_DOCUMENTO").asString();
        if (Q_Notas.fieldByName("TIPO_DOCUMENTO").asString() == "1") notaSaidaSelecionada_ = "1";
        ++contadas;
        if (Q_Notas.fieldByName("FORMA_EMISSAO").asInteger() == 3) ++scan;
    }
    recusarCancelamento(recusadas, contadas, scan, formaEmissaoSelecionada().codigo,
                        {"nota(s)", "notas fiscais", "uma nota", "NFe"});
    auto recusa = [this](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Warning, caption());
        throw ui::Abort();
    };
    // These two flags are set outside this function and concern the selection as a whole: either
    // one stops every note, including those that passed the checks above.
    if (V_ValidaSigSifApuracaoFechamentoAbate)
        recusa(
            "Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate "
            "SIGSIF. "
            "Caso seja necessário reabra a apuração.!");
    if (V_ExistGuiaRecolhimento)
        recusa(
            "Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) "
            "de "
            "Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de "
            "prosseguir "
            "com o cancelamento.");
}

// Asks once, then applies the same answers to every note. An exception ends the loop at the
// failing note: the later ones are not tried, and the earlier ones stay committed. A note merely
// refused with a message returns normally and the loop goes on.
void TF_eDoc::gerenciaCancelamento(db::Query& Q_Notas, int reimprime) {
    mostraDialogoCancelamento(reimprime);
    if (!cancelamento_.cancelamento_nota) return;
    // NF-e is the default: the database-only route is taken only when the parameters are open,
    // have a row and hold 0 in UTILIZA_NFE.
    const bool utilizaNFe = !Q_ParametrosVendas->active() || Q_ParametrosVendas->isEmpty() ||
                            Q_ParametrosVendas->fieldByName("UTILIZA_NFE").asInteger() != 0;
    // Notes whose order has a return-occurrence report cannot be cancelled: they stay out of the run.
    for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
        const double id = Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat();
        if (notasComOcorrencia_.contains(id)) continue;
        if (utilizaNFe)
            cancelarNFeManager(id, Q_Notas.fieldByName("CHAVE_ACESSO").asString());
        else
            cancelarNotaImpressa(id);
    }
    if (utilizaNFe && utilizaSistemaMonitoramento()) cancelarMonitoramentoViagem();
    marcarNotasProcessadas();
}

// Cancels one note in the order database, manager, commit. The local cancellation stays pending
// until the manager's situation is known, so the two sides settle together.
void TF_eDoc::cancelarNFeManager(double id_nota, const QString& chave_acesso) {
    const NotaCancelamento nota = lerNotaCancelamento(id_nota);
    // The situation is read again from the database because the selection was loaded earlier and
    // may no longer match, for instance after a cancellation made meanwhile in another session.
    if (nota.situacao != "A") {
        ui::showMessage(
            "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!",
            ui::MessageKind::Warning, caption());
        return;
    }
    const QString mdfe = situacaoMDFeAtivo(id_nota, 0);
    // A null string means that no active MDF-e holds the note. The test is for null and not for
    // empty, so an MDF-e with a blank situation would still block the cancellation.
    if (!mdfe.isNull()) {
        ui::showMessage(
            "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a "
            "situação \"" +
                mdfe + "\"!",
            ui::MessageKind::Warning, caption());
        return;
    }
    setarNFeEmProcessamento(id_nota);
    mensagemRetorno.clear();
    if (!cancelamento_.cancelamento_nota) return;
    db::Database* banco = db::defaultDatabase();
    try {
        exibirLog("Configurando Cancelamento...", Qt::black);
        if (!banco->inTransaction()) banco->startTransaction();
        // The package runs before the request because a rollback can undo the database work but
        // not a cancellation already sent. If the package refuses the note, the exception leaves
        // before anything is posted.
        cancelarNFeBanco(id_nota, nota.dataCancelamento, cancelamento_);
        const bool nfse = TabSheetNFSe->tabVisible();
        exibirLog("Carregando dados Cancelamento...", Qt::black);
        exibirLog("Recebendo Retorno...", Qt::black);
        const QString resposta =
            nfse ? postarCancelamentoNFSe(id_nota)
                 : manager.postLinha(
                       "nfe/cancela",
                       "ChaveNota=" + manager.valor(chave_acesso) +
                           "&Justificativa=" + manager.valor(cancelamento_.justificativa),
                       {{"CNPJ", manager.parametros().cnpj}, {"Grupo", manager.parametros().grupo}});
        manager.validaException(resposta);
        // A service note is not consulted as an NF-e: its answer stands as the cancellation, without
        // protocol, dated by the server.
        TRetornoManager retorno;
        if (!nfse) retorno = validaRetornoCancelamento(resposta, id_nota, chave_acesso);
        if (nfse) {
            retorno.situacao = "C";
            retorno.protocoloCancelamento.clear();
            retorno.dataCancelamento = fDataServidor().date().toString("dd/MM/yyyy");
            mensagemRetorno = "Cancelamento de NFSe feito com sucesso!";
        }
        // Anything but "C" undoes the package's work and leaves the note as it was. The manager's
        // message is logged in both cases, so the log explains a cancellation that was not
        // accepted.
        if (retorno.situacao != "C") {
            banco->rollback();
            exibirLog("", Qt::darkGreen);
        } else {
            banco->commit();
            if (!nfse) {
                // Called after the commit because its block carries a COMMIT of its own, which
                // would otherwise settle the pending work early. It receives false since the
                // package has already run for this note; a second run would repeat the
                // cancellation.
                setarSituacaoNFeCancelada(id_nota, chave_acesso, retorno.protocoloCancelamento,
                                          retorno.dataCancelamento, false);
                cancelarSupplierPay(id_nota);
            }
            exibirLog("", Qt::darkGreen);
        }
        exibirLog(mensagemRetorno, Qt::darkGreen);
        mensagemRetorno.clear();
    } catch (const std::exception& e) {
        // The caller logs the error in red: here only the dialog, which for a company without NF-e carries
        // the error itself.
        const QString texto = QString::fromUtf8(e.what());
        // The parameters may not have been opened yet, and the choice of dialog below depends on
        // them. The company must be bound before the query is opened.
        if (!Q_ParametrosVendas->active()) {
            Q_ParametrosVendas->paramByName("CODIGO_EMPRESA").setAsInteger(empresa());
            Q_ParametrosVendas->open();
        }
        if (Q_ParametrosVendas->isEmpty() || Q_ParametrosVendas->fieldByName("UTILIZA_NFE").asInteger() != 0)
            ui::showMessage(
                "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em vermelho no "
                "campo \"Progresso\" !",
                ui::MessageKind::Error, caption());
        else
            ui::showMessage("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\r" + texto,
                            ui::MessageKind::Error, caption());
        // The error can also come after the commit, while the protocol is being stored. Then no
        // transaction is open, there is nothing to roll back, and the package's cancellation
        // remains.
        if (banco->inTransaction()) banco->rollback();
        throw std::runtime_error(texto.toStdString());
    }
}

// The answer to the request supplies only the message; the situation, protocol and date come from
// a fresh consultation by key. `mid(2)` drops the first two fields, so an answer with fields a, b,
// c, d leaves c and d joined by the manager's delimiter.
TRetornoManager TF_eDoc::validaRetornoCancelamento(const QString& retorno, double id_nota,
                                                   const QString& chave_acesso) {
    mensagemRetorno = manager.campos(retorno).mid(2).join(manager.delimitador());
    TRetornoManager r;
    manager.consultarNFePorChave(chave_acesso, r, id_nota);
    return r;
}

void TF_eDoc::cancelarNFeBanco(double id_nota_fiscal, const QDateTime& data_cancelamento,
                               const DadosCancelamento& dados) {
    // The justification is taken from the dialog, then from the note, then from the fixed text. A
    // dialog answer of blanks alone is trimmed to empty and so falls through to the stored one.
    QString justificativa = dados.justificativa.trimmed();
    if (justificativa.isEmpty()) {
        justificativa = lerNotaCancelamento(id_nota_fiscal).justificativa;
        if (justificativa.isEmpty()) justificativa = "Erro na Digitação da Nota Fiscal";
    }
    try {
        db::Query q;
        // The block has no COMMIT, which leaves the outcome to the caller's transaction. The user
        // is set in the same block so that it is in place in the session when the package runs.
        q.setSql(
            "BEGIN KORVA.PKG_KORVA.SET_USUARIO(USER); "
            "korva_nfe.pkg_nota_fiscal.cancelar_nfe(:id_nota_fiscal, "
            ":reimprime_nota, :justificativa, :data_cancelamento, :motivo_cancelamento, :id_recepcao_fisica, "
            ":sequencia_pedido_destino); END;");
        q.paramByName("id_nota_fiscal").setValue(id_nota_fiscal);
        q.paramByName("reimprime_nota").setAsInteger(dados.reimprime);
        q.paramByName("justificativa").setAsString(justificativa);
        q.paramByName("data_cancelamento").setAsDateTime(data_cancelamento);
        q.paramByName("motivo_cancelamento").setAsString(dados.motivo);
        // Several notes read with the reader each carry their own reception and destination order in the
        // selection; otherwise the dialog's single values serve every note.
        int recepcao = dados.id_recepcao_produto, destino = dados.sequencial_pedido_destino;
        if (dados.variosDocumentosComLeitor) {
            const QVariantList nota = valoresDaNotaSelecionada(id_nota_fiscal);
            recepcao = nota.value(0).toInt();
            destino = nota.value(1).toInt();
        }
        // Values below 1 mean "none" and go as NULL: 0 becomes NULL, 15 stays 15. A note not found
        // in the selection gives an empty list, whose missing entries convert to 0 and so also end
        // as NULL.
        q.paramByName("id_recepcao_fisica").setValue(recepcao < 1 ? QVariant() : QVariant(recepcao));
        q.paramByName("sequencia_pedido_destino").setValue(destino < 1 ? QVariant() : QVariant(destino));
        q.execSQL();
    } catch (const std::exception& e) {
        // The package's error text is passed through `MensagemErroPacote` before it travels up, so
        // the dialogs and the log show the converted message.
        throw std::runtime_error(MensagemErroPacote(QString::fromUtf8(e.what())).toStdString());
    }
}

// The reception and destination order that the dialog left on the note's row of the selection, read
// without moving the row the cancellation loop stands on.
QVariantList TF_eDoc::valoresDaNotaSelecionada(double id_nota_fiscal) {
    db::Query* q = Q_NFeSelecionada;
    if (!q->active()) return {};
    auto valores = [q] {
        return QVariantList{q->fieldByName("ID_RECEPCAO_PRODUTO").value(),
                            q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").value()};
    };
    // In the usual case the query already stands on the note and no movement is needed. The
    // end-of-data test comes first because there is no current row to compare there.
    if (!q->eof() && q->fieldByName("ID_NOTA_FISCAL").asFloat() == id_nota_fiscal) return valores();
    // The position is saved before `locate` and restored whether or not the note is found. Without
    // this, the loop's `next()` would continue from the located row and could skip or repeat
    // notes.
    const int atual = q->recNo();
    QVariantList r;
    if (q->locate("ID_NOTA_FISCAL", id_nota_fiscal)) r = valores();
    q->setRecNo(atual);
    return r;
}

// Marks the note cancelled with the manager's protocol, date and cancellation XML. The database
// cancellation (stock, receivables) runs here for a note found cancelled by a consultation; the console's
// own cancellation has just run it in the transaction of its request and passes `executarPacote` false.
// A consultation is no answer to the dialog: whatever the last dialog left (another note's justification,
// reason, reception, destination order) must not reach this note, so the package gets no reception, no
// destination, no reprint and the note's own stored justification.
void TF_eDoc::setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& chave, const QString& protocolo,
                                        const QString& data, bool executarPacote) {
    // The XML is fetched before the first database write, so a failure in the consultation leaves
    // the note untouched.
    const QString xml = manager.consultarXmlCancelamentoDestinatario(chave);
    if (executarPacote)
        cancelarNFeBanco(id_nota_fiscal, lerNotaCancelamento(id_nota_fiscal).dataCancelamento, DadosCancelamento{});
    db::Query q;
    // The status update runs in replication mode, which is switched off again before the COMMIT.
    // That COMMIT ends the session's transaction, so with `executarPacote` true it also settles
    // the package call made just above.
    q.setSql(
        "BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
        "  UPDATE KORVA_NFE.NOTA_FISCAL SET XML_CANCELAMENTO = :XML, PROTOCOLO_CANCELAMENTO = :PROTOCOLO,\n"
        "         SITUACAO = 'C',\n"
        "         DATA_CANCELAMENTO = NVL(TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), NVL(DATA_CANCELAMENTO, SYSDATE))\n"
        "   WHERE ID_NOTA_FISCAL = :ID;\n"
        "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
        "  COMMIT;\n"
        "END;");
    q.paramByName("XML").setAsMemo(xml);
    q.paramByName("PROTOCOLO").setAsString(protocolo);
    // An empty date is bound as NULL, which makes the NVL chain keep the date already stored or,
    // failing that, take SYSDATE. Given text must follow the day/month/year order of the mask.
    q.paramByName("DATA").setValue(data.isEmpty() ? QVariant() : QVariant(data));
    q.paramByName("ID").setValue(id_nota_fiscal);
    try {
        q.execSQL();
    } catch (const std::exception&) {
        // The replication mode is the session's: it must not stay on after a failed update.
        db::Query desliga;
        desliga.setSql("BEGIN KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
        desliga.execSQL();
        throw;
    }
}

// The route without the manager: the package call is the whole cancellation, committed note by
// note, and no protocol or XML is stored. The situation is read afresh here too, and a note not in
// "A" is reported and left alone.
void TF_eDoc::cancelarNotaImpressa(double id_nota) {
    const NotaCancelamento nota = lerNotaCancelamento(id_nota);
    if (nota.situacao != "A") {
        ui::showMessage(
            "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!",
            ui::MessageKind::Warning, caption());
        return;
    }
    mensagemRetorno.clear();
    if (!cancelamento_.cancelamento_nota) return;
    db::Database* banco = db::defaultDatabase();
    try {
        if (!banco->inTransaction()) banco->startTransaction();
        cancelarNFeBanco(id_nota, nota.dataCancelamento, cancelamento_);
        banco->commit();
    } catch (const std::exception&) {
        // This setting only decides whether the dialog appears. The rollback and the rethrow below
        // happen either way, so the caller still logs the error.
        if (ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() != 5860)
            ui::showMessage(
                "Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em "
                "vermelho no campo \"\"Progresso\"\" !",
                ui::MessageKind::Error, caption());
        if (banco->inTransaction()) banco->rollback();
        // Rethrows the original exception, whose text the caller writes to the log; the loop stops
        // at this note.
        throw;
    }
}
