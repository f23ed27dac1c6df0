#include "edoc/control/reclassificacao_romaneio.h"

#include <stdexcept>

#include "framework/korva_forms.h"
#include "framework/webhooks_api_reclassificacao.h"
#include "platform/db/database.h"

namespace edoc {

bool romaneioPossuiReclassificacao(double sequencial_romaneio) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT COUNT(*)\n"
                       "  FROM KORVA_VEN.PEDIDO P\n"
                       "  JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                       "  JOIN KORVA_VEN.CONTA_CORRENTE_PRODUTO C ON C.SEQUENCIAL_CONTA_CORRENTE = I.SEQ_CONTA_CORRENTE_ENTRADA\n"
                       "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO\n"
                       "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
                       "  JOIN KORVA_FIS.TIPO_ITEM_EFD T ON T.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD\n"
                       " WHERE P.SEQUENCIAL_ROMANEIO = :R\n"
                       "   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE L\n"
                       "                WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)",
                       {{"R", sequencial_romaneio}})
               .toInt() > 0;
}

void enviarReclassificacaoWebhook(double sequencial_romaneio, const QString& operacao) {
    try {
        if (!romaneioPossuiReclassificacao(sequencial_romaneio) ||
            !RecursoIntegracaoHabilitado("ArdenoWebhooks", "Reclassificacao"))
            return;
        const QString resposta = TReclassificacao().Post_Reclassificacao(
            QString::number(qint64(sequencial_romaneio)), operacao, "FAT", "N");
        if (resposta != "OK") throw std::runtime_error(resposta.toStdString());
    } catch (const std::exception& e) {
        throw std::runtime_error(("Erro ao comunicar com o WebHooks \r" + QString::fromUtf8(e.what())).toStdString());
    }
}

}  // namespace edoc
