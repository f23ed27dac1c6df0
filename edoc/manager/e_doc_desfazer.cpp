// Undoing the billing of the selected notes of a load ("Desfazer Faturamento"): the billing package per
// order, the reclassification webhook, and the retained ICMS-ST control the notes used given back. Each
// load is undone in one transaction: a failure rolls the whole load back.
#include <QMap>

#include "edoc/control/reclassificacao_romaneio.h"
#include "edoc/manager/desfazer_faturamento.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

void TF_eDoc::verificaSelecaoFaturamento(const QList<double>& ids) {
    if (ids.isEmpty()) {
        ui::showMessage("Selecione uma nota para prosseguir!", ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    for (double id : ids) {
        if (edoc::manager::faturamentoDesfazivel(id)) continue;
        ui::showMessage("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!",
                        ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
}

void TF_eDoc::btnDesfazerClick() {
    V_QtdeReentradaSelecionado = 0;
    if (Q_Romaneio->active()) coletarSelecaoRomaneio();
    const QList<double> ids = Q_Romaneio->active() ? notas_ : QList<double>();
    verificaSelecaoFaturamento(ids);
    if (ui::ask("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?", ui::Buttons::YesNo, ui::mrNone,
                caption()) != ui::mrYes)
        return;
    const int reentregas = Q_Romaneio->isEmpty() ? 0 : int(Q_Romaneio->fieldByName("QTDE_REENTREGA").asInteger());
    if (reentregas > 0 && reentregas != V_QtdeReentradaSelecionado &&
        ui::ask("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?",
                ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes)
        return;
    struct Pedido {
        QVariant pedido;
        double notaSaida = 0;
        bool reentrega = false;
    };
    QMap<double, QList<Pedido>> porCarga;
    db::Query q;
    q.setSql("SELECT NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_NOTA_SAIDA,\n"
             "       (SELECT NVL(MAX(P.REENTREGA), 0) FROM KORVA_VEN.PEDIDO P\n"
             "         WHERE P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) REENTREGA\n"
             "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
             " WHERE NS.ID_NOTA_FISCAL = :ID");
    for (double id : ids) {
        q.close();
        q.paramByName("ID").setValue(id);
        q.open();
        if (q.eof()) continue;
        porCarga[q.field(0).asFloat()] << Pedido{q.field(1).value(), q.field(2).asFloat(), q.field(3).asInteger() == 1};
    }
    habilitarBotoes(false, false);
    db::Database& base = *db::defaultDatabase();
    try {
        for (auto carga = porCarga.cbegin(); carga != porCarga.cend(); ++carga) {
            if (!base.inTransaction()) base.startTransaction();
            for (const Pedido& p : carga.value()) {
                base.connection().execute(
                    "BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(SEQ_ROMANEIO => :R, SEQUENCIAL_PEDIDO => :P); END;",
                    {{"R", carga.key()}, {"P", p.pedido}});
                // A redelivery keeps the retained ICMS-ST its first billing used.
                if (!p.reentrega) {
                    edoc::manager::liberarControleIcmsSt(p.notaSaida);
                    edoc::manager::excluirControleIcmsSt(p.notaSaida);
                }
            }
            // The webhook hears of the undo of a load with reclassified items only once the package has done
            // it; a refusal rolls the load back.
            edoc::enviarReclassificacaoWebhook(carga.key(), "D");
            base.commit();
        }
    } catch (const std::exception& e) {
        if (base.inTransaction()) base.rollback();
        habilitarBotoes(true, false);
        marcarNotasProcessadas();
        ui::showMessage(QString::fromUtf8(e.what()), ui::MessageKind::Error, caption());
        return;
    }
    ui::showMessage("Processamento Concluído!", ui::MessageKind::Information, caption());
    marcarNotasProcessadas();
    habilitarBotoes(true, false);
}
