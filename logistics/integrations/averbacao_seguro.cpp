#include "logistics/integrations/averbacao_seguro.h"

#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {

std::shared_ptr<ServicoAverbacao>& servicoAtual() {
    static std::shared_ptr<ServicoAverbacao> servico;
    return servico;
}

}  // namespace

void DefineServicoAverbacao(std::shared_ptr<ServicoAverbacao> servico) { servicoAtual() = std::move(servico); }

TXMLAverbacao enviarAverbacao(int flag, double idCte) {
    if (!servicoAtual()) return {};
    return servicoAtual()->enviarAverbacao(flag, idCte);
}

QList<double> cteAverbacaoPendente() {
    db::Query q;
    q.setSql("SELECT C.ID_CTE FROM KORVA_FIS.CTE C\n"
             " WHERE C.SITUACAO = 'C'\n"
             "   AND EXISTS (SELECT 1 FROM KORVA_FIS.CTE_SEGURO S, KORVA_FIS.SEGURADORA G\n"
             "                WHERE S.ID_CTE = C.ID_CTE AND S.RESPONSAVEL_SEGURO = 4 AND S.SITUACAO_AVERBACAO = 'P'\n"
             "                  AND S.XML_RETORNO_AVERBACAO IS NOT NULL AND G.ID_SEGURADORA = S.ID_SEGURADORA\n"
             "                  AND NVL(G.BO_ENVIAR_AVERBACAO_PENDENTE, 0) = 1\n"
             "                  AND ABS(TRUNC(C.DATA_EMISSAO) - TRUNC(SYSDATE)) <= NVL(G.NUMERO_DIA_ENVIO, 0))");
    q.open();
    QList<double> ids;
    for (q.first(); !q.eof(); q.next()) ids << q.fieldByName("ID_CTE").asFloat();
    return ids;
}

void averbarSeguroCTe(const QList<double>& ids, const LogAverbacao& exibirLog) {
    for (double id : ids) {
        db::Query q;
        q.setSql("SELECT SITUACAO, NUMERO_DOCUMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        if (q.isEmpty()) continue;
        const bool cancelamento = q.fieldByName("SITUACAO").asString() == "C";
        const QString operacao = cancelamento ? "Cancelamento Averbação" : "Averbado";
        const TXMLAverbacao r = enviarAverbacao(cancelamento ? 1 : 0, id);
        switch (r.tipoRetorno) {
            case TTipoRetorno::trAverbado:
            case TTipoRetorno::trTeste:
                exibirLog({}, Qt::darkGreen);
                registrarAverbacaoCTe(r, cancelamento, id);
                exibirLog("Averbação Seguro. CTe " + r.NumDoc + " " +
                              (r.tipoRetorno == TTipoRetorno::trTeste ? QString("Averbado") : operacao) +
                              " com Sucesso! Protocolo Averbação: " + r.ProtocoloAverbacao,
                          Qt::darkGreen);
                break;
            case TTipoRetorno::trErroAverbacao:
                exibirLog({}, Qt::red);
                if (r.CodigoErro != "001") registrarAverbacaoCTe(r, cancelamento, id);
                exibirLog("Averbação Seguro. CTe " +
                              (r.CodigoErro == "001" ? r.NumDoc : q.fieldByName("NUMERO_DOCUMENTO").asString()) +
                              ". Erro: " + r.CodigoErro + " | " + r.DescCompletaErro,
                          Qt::red);
                break;
            default:
                break;
        }
    }
}

void registrarAverbacaoCTe(const TXMLAverbacao& r, bool cancelamento, double idCte) {
    const bool aceito = r.tipoRetorno == TTipoRetorno::trAverbado || r.tipoRetorno == TTipoRetorno::trTeste;
    const QString situacao = cancelamento ? "C" : "A";
    const QString data = !r.DataAverbacao.trimmed().isEmpty() ? r.DataAverbacao + " " + r.HoraAverbacao
                                                               : DataHoraServidor().toString("dd/MM/yyyy HH:mm:ss");
    db::Database& base = *db::defaultDatabase();
    db::Connection& c = base.connection();
    base.startTransaction();
    try {
        if (!aceito) {
            // A refused request only marks the rows pending: the number and answer of an earlier endorsement
            // stay, so its withdrawal can still be sent.
            c.execute("UPDATE KORVA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = :ID", {{"ID", idCte}});
        } else if (cancelamento) {
            c.execute("UPDATE KORVA_FIS.CTE_SEGURO SET XML_RETORNO_CANCELAMENTO = :X, NUMERO_AVERBACAO = :N,\n"
                      "       USUARIO_CANCELAMENTO = TRIM(USER), DATA_CANCELAMENTO = TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'),\n"
                      "       SITUACAO_AVERBACAO = :S WHERE ID_CTE = :ID",
                      {{"X", r.XML}, {"N", r.ProtocoloAverbacao}, {"D", data}, {"S", situacao}, {"ID", idCte}});
            c.execute("DELETE FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO_AVERBACAO = (\n"
                      "  SELECT MIN(A.ID_MDFE_SEGURO_AVERBACAO) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO A,\n"
                      "         KORVA_FIS.MDFE_SEGURO S, KORVA_FIS.MDFE_DOCUMENTO D\n"
                      "   WHERE A.ID_MDFE_SEGURO = S.ID_MDFE_SEGURO AND D.ID_MDFE = S.ID_MDFE AND D.ID_CTE = :ID\n"
                      "     AND A.NUMERO_AVERBACAO = :N)",
                      {{"ID", idCte}, {"N", r.ProtocoloAverbacao}});
        } else {
            c.execute("UPDATE KORVA_FIS.CTE_SEGURO SET ORIGEM_AVERBACAO = 'A', XML_RETORNO_AVERBACAO = :X,\n"
                      "       NUMERO_AVERBACAO = :N, USUARIO_AVERBACAO = TRIM(USER),\n"
                      "       DATA_AVERBACAO = TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_AVERBACAO = :S\n"
                      " WHERE ID_CTE = :ID",
                      {{"X", r.XML}, {"N", r.ProtocoloAverbacao}, {"D", data}, {"S", situacao}, {"ID", idCte}});
            // The trip order's insurance of the same insurer takes the number.
            c.execute("UPDATE KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO SET NUMERO_AVERBACAO = :N\n"
                      " WHERE ID_CTE_VIAGEM_PEDIDO = (SELECT ID_CTE_VIAGEM_PEDIDO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID)\n"
                      "   AND ID_SEGURADORA IN (SELECT ID_SEGURADORA FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = :ID)",
                      {{"N", r.ProtocoloAverbacao}, {"ID", idCte}});
            // The manifests that carry the CT-e and do not list this endorsement yet get it.
            const QVariant seguro = c.scalar(
                "SELECT MIN(S.ID_MDFE_SEGURO) FROM KORVA_FIS.MDFE_SEGURO S, KORVA_FIS.MDFE_DOCUMENTO D\n"
                " WHERE D.ID_MDFE = S.ID_MDFE AND D.ID_CTE = :ID\n"
                "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO A\n"
                "                    WHERE A.ID_MDFE_SEGURO = S.ID_MDFE_SEGURO AND A.NUMERO_AVERBACAO = :N)",
                {{"ID", idCte}, {"N", r.ProtocoloAverbacao}});
            if (!seguro.isNull())
                c.execute("INSERT INTO KORVA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO,\n"
                          "       NUMERO_AVERBACAO) VALUES (KORVA_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, :S, :N)",
                          {{"S", seguro}, {"N", r.ProtocoloAverbacao}});
        }
        base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        throw;
    }
}
