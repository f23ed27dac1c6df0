// Undoing the billing of a load's selected notes: each order's notes deleted by the sales package and the
// order back to approved, the retained ICMS-ST the note used given back (not for a redelivery), the
// reclassification webhook told of the undo once the package succeeded and before the commit, one
// transaction per note.
#include "edoc/control/reclassificacao_romaneio.h"
#include "edoc/manager/desfazer_faturamento.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

bool TF_eDoc_Nativo::verificaSelecaoFaturamento(const QList<double>& ids) {
    if (ids.isEmpty()) {
        ui::showMessage("Selecione uma nota para prosseguir!", ui::MessageKind::Warning, caption());
        return false;
    }
    for (double id : ids) {
        if (edoc::manager::faturamentoDesfazivel(id)) continue;
        ui::showMessage("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!",
                        ui::MessageKind::Warning, caption());
        return false;
    }
    return true;
}

void TF_eDoc_Nativo::btnDesfazerClick() {
    const QList<double> ids = TabSheetRomaneio->tabVisible() && Q_Romaneio->active()
                                  ? marcadas(*Q_Romaneio, "ID_NOTA_FISCAL")
                                  : QList<double>();
    if (!verificaSelecaoFaturamento(ids)) return;
    if (ui::ask("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?", ui::Buttons::YesNo, ui::mrNone,
                caption()) != ui::mrYes)
        return;
    // Redelivery notes of the load left out of the selection are confirmed first.
    int reentregas = 0, reentregasMarcadas = 0;
    for (Q_Romaneio->first(); !Q_Romaneio->eof(); Q_Romaneio->next()) {
        const double id = Q_Romaneio->fieldByName("ID_NOTA_FISCAL").asFloat();
        if (!edoc::manager::notaDeReentrega(id)) continue;
        ++reentregas;
        if (ids.contains(id)) ++reentregasMarcadas;
    }
    Q_Romaneio->first();
    if (reentregas > 0 && reentregas != reentregasMarcadas &&
        ui::ask("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?",
                ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes)
        return;
    habilitarBotoes(false, false);
    db::Database& base = *db::defaultDatabase();
    try {
        for (double id : ids) {
            db::Query q;
            q.setSql("SELECT NVL(NS.SEQUENCIAL_ROMANEIO, PD.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_PEDIDO, R.DATA_FECHAMENTO_REMESSA,\n"
                     "       NS.SEQUENCIAL_NOTA_SAIDA, NVL(PD.REENTREGA, 0) REENTREGA,\n"
                     "       (SELECT NVL(MAX(C.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN), 0) FROM KORVA_VEN.PEDIDO P,\n"
                     "               KORVA_VEN.CATEGORIA_PEDIDO C WHERE P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                     "           AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO) EXIGE_CHAVE,\n"
                     "       (SELECT COUNT(*) FROM KORVA_VEN.NOTA_VENDA_ADQUIRENTE A, KORVA_VEN.PEDIDO P\n"
                     "         WHERE P.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO\n"
                     "           AND A.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) REFERENCIADAS\n"
                     "  FROM KORVA_MAT.NOTA_SAIDA NS JOIN KORVA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                     "  LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NVL(NS.SEQUENCIAL_ROMANEIO, PD.SEQUENCIAL_ROMANEIO)\n"
                     " WHERE NS.ID_NOTA_FISCAL = :ID");
            q.paramByName("ID").setAsFloat(id);
            q.open();
            if (q.isEmpty()) continue;
            if (q.fieldByName("EXIGE_CHAVE").asInteger() == 1 && !q.fieldByName("DATA_FECHAMENTO_REMESSA").isNull() &&
                q.fieldByName("REFERENCIADAS").asInteger() > 0) {
                ui::showMessage("Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.\rÉ necessário "
                                "\"desfazer o fechamento\" da Remessa por Conta e Ordem desse romaneio para cancelar o "
                                "faturamento.",
                                ui::MessageKind::Warning, caption());
                // The run stops here: nothing after it is undone and no completion is announced.
                remarcarSelecao();
                habilitarBotoes(true, false);
                return;
            }
            const double romaneio = q.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
            if (romaneio <= 0) continue;
            if (!base.inTransaction()) base.startTransaction();
            base.connection().execute(
                "BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(SEQ_ROMANEIO => :R, SEQUENCIAL_PEDIDO => :P); END;",
                {{"R", romaneio}, {"P", q.fieldByName("SEQUENCIAL_PEDIDO").value()}});
            // A redelivery keeps the retained ICMS-ST its first billing used.
            if (q.fieldByName("REENTREGA").asInteger() != 1) {
                const double notaSaida = q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
                edoc::manager::liberarControleIcmsSt(notaSaida);
                edoc::manager::excluirControleIcmsSt(notaSaida);
            }
            // The webhook hears of the undo only once the package has done it; a refusal rolls it back.
            edoc::enviarReclassificacaoWebhook(romaneio, "D");
            base.commit();
        }
    } catch (const std::exception& e) {
        if (base.inTransaction()) base.rollback();
        habilitarBotoes(true, true);
        remarcarSelecao();
        ui::showMessage(MensagemErroPacote(QString::fromUtf8(e.what())), ui::MessageKind::Error, caption());
        return;
    }
    ui::showMessage("Processamento Concluído!", ui::MessageKind::Information, caption());
    remarcarSelecao();
    habilitarBotoes(true, false);
}

void TF_eDoc_Nativo::btnTermoCompromissoClick() {
    const QList<double> ids =
        Q_Romaneio->active() ? marcadas(*Q_Romaneio, "ID_NOTA_FISCAL") : QList<double>();
    try {
        ::btnTermoCompromissoClick(empresa_, ids, imprimeDocumentoSemTela);
    } catch (const ui::Abort&) {
        // The missing document was already reported.
    }
}
