// The database steps of a CT-e's cancellation: the authority's answer validated and recorded inside the
// cancellation's transaction, and the cancelled situation with its event XML.
#include "edoc/native/e_doc_nativo.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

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
