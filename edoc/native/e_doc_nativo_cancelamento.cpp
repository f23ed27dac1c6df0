// Cancelling authorised NF-e at the authority (event 110111) with the database step inside the same
// transaction, undone when the authority does not register the event; the event's XML is stored. The
// DANFE of a note to a PDF file, shown on screen for the preview.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/control/controle_tipo_documento.h"
#include "edoc/control/retorno_sefaz.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/ui/prompter.h"

// Withdraws authorised notes at the authority and turns stored note XML into DANFE files. The
// cancelling walk gives each note its own transaction: the package procedure runs first, the event
// is sent while that work is still uncommitted, and the answer decides between commit and
// rollback. A note that fails is logged in red and the walk goes on to the next. Preview and
// export walk the selection in the same tolerant way and share one method that makes the PDF from
// the XML kept in the database.
void TF_eDoc_Nativo::cancelarNFeSelecionadas(db::Query& Q_Notas, const QString& justificativa) {
    fiscal::NFeComponent& nfe = componenteNFe();
    db::Database* banco = db::defaultDatabase();
    for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
        const double id = Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat();
        db::Query nota;
        nota.setSql("SELECT CHAVE_ACESSO, NUMERO_PROTOCOLO, NUMERO_DOCUMENTO, SITUACAO FROM KORVA_NFE.NOTA_FISCAL "
                    "WHERE ID_NOTA_FISCAL = :ID");
        nota.paramByName("ID").setValue(id);
        nota.open();
        // The situation is read again from the table, since the selection may have been listed
        // some time ago. No transaction is open at this point, so skipping a note leaves nothing
        // to undo.
        if (nota.fieldByName("SITUACAO").asString() != "A") continue;
        const QString chave = nota.fieldByName("CHAVE_ACESSO").asString();
        try {
            exibirLog("Configurando Cancelamento...", Qt::black);
            // Opened before the package call so that the procedure's changes and the later update
            // with the event XML and protocol are kept or dropped together.
            banco->startTransaction();
            db::Query q;
            q.setSql("BEGIN korva_nfe.pkg_nota_fiscal.cancelar_nfe(:ID, :REIMPRIME, :JUSTIFICATIVA, :DATA, :MOTIVO, "
                     ":RECEPCAO, :PEDIDO); END;");
            q.paramByName("ID").setValue(id);
            q.paramByName("REIMPRIME").setAsInteger(cancelamento().vReimprime);
            q.paramByName("JUSTIFICATIVA").setAsString(justificativa);
            q.paramByName("DATA").setAsDateTime(db::serverNow());
            q.paramByName("MOTIVO").setAsString(cancelamento().vMotivoCancelamento);
            // A value below 1 means that none was given and goes to the procedure as null: 0
            // becomes NULL, while 7 is passed as 7. The order below follows the same rule.
            q.paramByName("RECEPCAO").setValue(cancelamento().vRecepcaoFisica < 1 ? QVariant()
                                                                                  : QVariant(cancelamento().vRecepcaoFisica));
            q.paramByName("PEDIDO").setValue(cancelamento().vPedidoDestino < 1 ? QVariant()
                                                                               : QVariant(cancelamento().vPedidoDestino));
            q.execSQL();
            exibirLog("Recebendo Retorno...", Qt::black);
            const QString resposta =
                nfe.CancelarNFeEvento(chave, nota.fieldByName("NUMERO_PROTOCOLO").asString(), justificativa,
                                      formatarDataHoraEvento("", db::serverNow()), 1, buscarFusoHorario(nfe.UF));
            // A failure reported as text in the answer is raised here, so that it takes the same
            // path as a thrown one: the catch below rolls back and logs it.
            if (resposta.toUpper().contains("EXCEPTION")) throw std::runtime_error(resposta.toStdString());
            const TRetornoManager r = lerRetornoEvento(resposta);
            // The return code is preferred; the situation stands in for it when the answer carries
            // none.
            const QString cStat = r.codigoRetorno.isEmpty() ? r.situacao : r.codigoRetorno;
            // Only these two codes keep the cancellation. With any other, an empty one included,
            // the package's work is rolled back before the walk moves on, because the next note
            // starts its own transaction.
            if (cStat != "135" && cStat != "155") {
                banco->rollback();
                exibirLog("NFe: " + nota.fieldByName("NUMERO_DOCUMENTO").asString() + " : Código " + cStat + "  " +
                              r.descricaoRetorno + r.descricaoSituacao,
                          Qt::red);
                continue;
            }
            // The event file is looked up by access key in the component's folder; when it cannot
            // be opened, the raw answer is stored in its place, so the column still receives what
            // the authority returned.
            QFile arquivo(QDir(nfe.DiretorioXmlDestinatario).filePath(chave + "-caneve.xml"));
            const QString xml = arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : resposta;
            db::Query u;
            u.setSql("UPDATE KORVA_NFE.NOTA_FISCAL SET XML_CANCELAMENTO = :XML, PROTOCOLO_CANCELAMENTO = :PROTOCOLO "
                     "WHERE ID_NOTA_FISCAL = :ID");
            u.paramByName("XML").setAsMemo(xml);
            u.paramByName("PROTOCOLO").setAsString(r.protocoloCancelamento.isEmpty() ? r.protocolo
                                                                                   : r.protocoloCancelamento);
            u.paramByName("ID").setValue(id);
            u.execSQL();
            banco->commit();
            exibirLog("NFe: " + nota.fieldByName("NUMERO_DOCUMENTO").asString() + " : " + r.descricaoSituacao,
                      Qt::darkGreen);
        } catch (const std::exception& e) {
            // The check is needed because the error may come when no transaction is open, for
            // instance from starting it or from a step after the commit.
            if (banco->inTransaction()) banco->rollback();
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
    reabreSelecao();
}

// Raises when the note has no stored XML, so callers need a try around each note if the others are
// to continue. The path returned is the one the component reports, which the preview then opens.
QString TF_eDoc_Nativo::exportarDanfe(double idNota, const QString& arquivo) {
    db::Query q;
    q.setSql("SELECT ARQUIVO_NFE, CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setValue(idNota);
    q.open();
    const QString xml = q.fieldByName("ARQUIVO_NFE").asString();
    if (xml.trimmed().isEmpty())
        throw std::runtime_error("Atenção! A NFe não possui XML autorizado para gerar a DANFE!");
    return componenteNFe().ExportarDanfe("1", xml, {}, arquivo);
}

void TF_eDoc_Nativo::btnPreviewClick() {
    db::Query* selecao = selecionarNFe();
    // Static so that the folder outlives the call: a local one would be deleted on return,
    // together with the PDFs just handed over for viewing.
    static QTemporaryDir pasta;  // private to this user, removed at exit
    for (; !selecao->eof(); selecao->next()) {
        try {
            const QString chave = selecao->fieldByName("CHAVE_ACESSO").asString();
            const QString pdf = exportarDanfe(selecao->fieldByName("ID_NOTA_FISCAL").asFloat(),
                                              QDir(pasta.path()).filePath(chave + ".pdf"));
            AbreArquivo(pdf);
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

// Leaves two files per note in the chosen folder, named by access key: the XML with the "-nfe"
// suffix and the DANFE. An XML of the same name from an earlier export is overwritten.
void TF_eDoc_Nativo::btnExportaClick(const QString& pasta) {
    db::Query* selecao = selecionarNFe();
    for (; !selecao->eof(); selecao->next()) {
        const double id = selecao->fieldByName("ID_NOTA_FISCAL").asFloat();
        const QString chave = selecao->fieldByName("CHAVE_ACESSO").asString();
        try {
            db::Query q;
            q.setSql("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
            q.paramByName("ID").setValue(id);
            q.open();
            QFile xml(QDir(pasta).filePath(chave + "-nfe.xml"));
            if (xml.open(QIODevice::WriteOnly | QIODevice::Truncate))
                xml.write(q.fieldByName("ARQUIVO_NFE").asString().toUtf8());
            exportarDanfe(id, QDir(pasta).filePath(chave + ".pdf"));
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}
