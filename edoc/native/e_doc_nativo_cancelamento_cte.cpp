// The database steps of a CT-e's cancellation (the authority's answer validated and recorded inside the
// cancellation's transaction, the cancelled situation with its event XML) and the undoing of a trip CT-e's
// billing.
#include "edoc/native/e_doc_nativo.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/prompter.h"

QString TF_eDoc_Nativo::validaRetornoCancelamentoCTe(const QString& p_numero_protocolo,
                                                     const QString& p_codigo_retorno_sefaz,
                                                     const QString& p_mensagem_cancelamento,
                                                     const QString& p_justificativa_cancelamento,
                                                     double id_cte, const QString& pDataCancelamento) {
    if (p_codigo_retorno_sefaz != "101" && p_codigo_retorno_sefaz != "135")
        throw std::runtime_error(p_mensagem_cancelamento.toStdString());
    // No commit here: the cancellation's transaction commits it.
    db::defaultDatabase()->connection().execute(
        "UPDATE KORVA_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, JUSTIFICATIVA_CANCELAMENTO = "
        ":JUSTIFICATIVA, "
        "       USUARIO_CANCELAMENTO = TRIM(USER), DATA_CANCELAMENTO = TO_DATE(:DATA, 'dd/MM/YYYY "
        "HH24:MI:ss'), "
        "       SITUACAO = 'C' WHERE ID_CTE = :ID",
        {{"PROTOCOLO", p_numero_protocolo},
         {"JUSTIFICATIVA", p_justificativa_cancelamento},
         {"DATA", pDataCancelamento},
         {"ID", id_cte}});
    exibirLog("", Qt::darkGreen);
    exibirLog(p_mensagem_cancelamento, Qt::darkGreen);
    return p_codigo_retorno_sefaz;
}

void TF_eDoc_Nativo::setarSituacaoCTeCancelado(double id_cte, const QString& tipo,
                                               const QStringList& pXmlCancelamento,
                                               const QString& pDataCancelamento) {
    db::Connection& c = db::defaultDatabase()->connection();
    try {
        c.execute("BEGIN korva.pkg_rpl.enable_replication_mode; END;");
        try {
            c.execute(
                "UPDATE KORVA_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = NVL(:XML, XML_CANCELAMENTO), "
                "       DATA_CANCELAMENTO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss') WHERE ID_CTE = :ID",
                {{"XML", pXmlCancelamento.isEmpty() ? QVariant() : QVariant(pXmlCancelamento.join('\n'))},
                 {"DATA", pDataCancelamento},
                 {"ID", id_cte}});
        } catch (...) {
            c.execute("BEGIN korva.pkg_rpl.disable_replication_mode; END;");
            throw;
        }
        c.execute("BEGIN korva.pkg_rpl.disable_replication_mode; END;");
        // Found cancelled at the authority by a send or a resolve: the CT-e's own cancellation follows.
        if (tipo == "R")
            c.execute("BEGIN korva_fis.pkg_cte.cancelar_cte(:ID, SYSDATE, 'C'); END;", {{"ID", id_cte}});
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Problemas ao setar a CTe Cancelado\n" + QString::fromUtf8(e.what())).toStdString());
    }
}

// Undoes the billing of the marked CT-e of the trip tab through the CT-e package, one block and commit each;
// the first failure stops the walk and is raised after the list is refreshed.
void TF_eDoc_Nativo::btnDesfazerFaturamentoCTeClick() {
    const QList<double> marcados = marcadas(*Q_Viagem, "ID_CTE");
    if (marcados.isEmpty()) {
        ui::showMessage("Atenção! Selecione um conhecimento para prosseguir!", ui::MessageKind::Warning,
                        caption());
        return;
    }
    // Only CT-e still in typing have a billing to undo.
    for (double id : marcados) {
        const QString situacao = db::defaultDatabase()
                                     ->connection()
                                     .scalar("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID", {{"ID", id}})
                                     .toString();
        if (situacao == "D") continue;
        ui::showMessage("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!", ui::MessageKind::Warning,
                        caption());
        return;
    }
    if (ui::ask("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", ui::Buttons::YesNo, ui::mrNone,
                caption()) != ui::mrYes)
        return;
    habilitarBotoes(false, false);
    QList<std::pair<double, double>> linhas;
    for (Q_Viagem->first(); !Q_Viagem->eof(); Q_Viagem->next())
        if (Q_Viagem->fieldByName("SEL").asInteger() == 1)
            linhas.append({Q_Viagem->fieldByName("ID_CTE_VIAGEM").asFloat(),
                           Q_Viagem->fieldByName("ID_CTE").asFloat()});
    try {
        for (const auto& [viagem, cte] : linhas) desfaturarCTe(viagem, cte);
    } catch (...) {
        habilitarBotoes(true, false);
        Q_Viagem->close();
        Q_Viagem->open();
        throw;
    }
    ui::showMessage("Processamento Concluído!", ui::MessageKind::Information, caption());
    Q_Viagem->close();
    Q_Viagem->open();
    habilitarBotoes(true, false);
}

void TF_eDoc_Nativo::desfaturarCTe(double id_viagem, double id_cte) {
    db::Database& base = *db::defaultDatabase();
    // A load console undoes through the load; trips opened on their own, through the trip.
    if (v_sequencial_romaneio_viagem != 0)
        base.connection().execute("BEGIN korva_fis.pkg_cte.DESFATURAR_CTE_ROMANEIO(0, :CTE); END;",
                                  {{"CTE", id_cte}});
    else
        base.connection().execute("BEGIN korva_fis.pkg_cte.DESFATURAR_CTE(:VIAGEM, :CTE); END;",
                                  {{"VIAGEM", id_viagem}, {"CTE", id_cte}});
    if (base.inTransaction()) base.commit();
}
