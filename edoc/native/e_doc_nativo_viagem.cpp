// The trip of the load on a load console: the CT-e of the trip orders that carry the load's notes on the trip
// tab, followed as the user moves through the load list, and the buttons after a CT-e selection.
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"

namespace {

// The CT-e whose documents are notes of the load.
const char* const kCteDaCarga =
    "SELECT D.ID_CTE\n"
    "  FROM KORVA_FIS.CTE_DOCUMENTO D\n"
    "  JOIN KORVA_NFE.NOTA_FISCAL N ON N.CHAVE_ACESSO = D.CHAVE_ACESSO\n"
    "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

}  // namespace

void TF_eDoc_Nativo::habilitaEdoc_Nfe_Cte(int sequencial_romaneio) {
    Q_Viagem->close();
    // Every CT-e of the trip orders that carry the load's notes, whoever issued it.
    Q_Viagem->setSql(sqlListaCTe(QString("       , VP.ID_CTE_VIAGEM\n"
                                         "  FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP JOIN KORVA_FIS.CTE C ON C.ID_CTE = VP.ID_CTE\n"
                                         " WHERE C.FECHADO = 1 AND VP.ID_CTE IN (") +
                                 kCteDaCarga + ")\n ORDER BY C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO, C.ID_CTE"));
    Q_Viagem->paramByName("SEQUENCIAL_ROMANEIO").setAsInteger(sequencial_romaneio);
    Q_Viagem->open();
    if (!Q_Viagem->isEmpty()) TabSheetViagem->setTabVisible(true);
}

void TF_eDoc_Nativo::carregarViagensRomaneio(int sequencial_romaneio) {
    const QVariant viagem = db::defaultDatabase()->connection().scalar(
        QString("SELECT MIN(VP.ID_CTE_VIAGEM) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP WHERE VP.ID_CTE IN (") +
            kCteDaCarga + ")",
        {{"SEQUENCIAL_ROMANEIO", sequencial_romaneio}});
    if (viagem.isNull()) return;
    v_id_viagem_romaneio = viagem.toDouble();
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

void TF_eDoc_Nativo::Q_RomaneioAfterScroll() {
    if (!Q_Romaneio->active() || Q_Romaneio->isEmpty()) return;
    const int carga = int(Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").asInteger());
    if (carga == v_sequencial_romaneio_selecionado) return;
    v_sequencial_romaneio_selecionado = carga;
    carregarViagensRomaneio(carga);
    verificarMDFeViagem(carga, v_id_viagem_romaneio);
}

void TF_eDoc_Nativo::selecaoCTeAlterada() {
    db::Query& selecao = *selecionarCTe();
    QString especie;
    bool foraDoSistema = false;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        db::Query q;
        q.setSql("SELECT TRIM(ESPECIE) ESPECIE, NVL(DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FORA FROM KORVA_FIS.CTE "
                 "WHERE ID_CTE = :ID");
        q.paramByName("ID").setValue(selecao.fieldByName("ID_CTE").value());
        q.open();
        especie = q.fieldByName("ESPECIE").asString();
        foraDoSistema = q.fieldByName("FORA").asInteger() == 1;
    }
    if (especie.compare("CTe", Qt::CaseSensitive) == 0) {
        habilitarBotoes(true, true);
    } else if (especie == "CT") {
        habilitarBotoes(false, false);
        btnImprime->setEnabled(true);
        btnPreview->setEnabled(true);
        btnTermoCompromisso->setVisible(false);
    } else {
        habilitarBotoes(false, false);
    }
    if (foraDoSistema) btnCancela->setEnabled(true);
}
