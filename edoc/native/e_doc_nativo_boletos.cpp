// The bank slips of the selected notes on the component console: after an emission, and on "Gerar Boleto"
// for the notes whose receivables still lack their slip. The way a slip is made (printed here or through
// the outside slip service) is the shared slip steps'.
#include "edoc/control/selecao_autorizada.h"
#include "edoc/manager/boletos_emissao.h"
#include "edoc/native/e_doc_nativo.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// The note's receivables of a collected species ('CO') without a slip; none for a cancelled or denied note.
int boletosPendentes(double id_nota_fiscal) {
    return db::defaultDatabase()
        ->connection()
        .scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL N\n"
                "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
                "  JOIN KORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                "  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
                " WHERE N.ID_NOTA_FISCAL = :ID AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'G') AND E.TIPO = 'CO'\n"
                "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B\n"
                "                    WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)",
                {{"ID", id_nota_fiscal}})
        .toInt();
}

}  // namespace

edoc::ContextoBoletos TF_eDoc_Nativo::contextoBoletos(std::function<QVariant()> notaAtual) {
    edoc::ContextoBoletos c;
    c.dono = this;
    c.abaRomaneio = TabSheetRomaneio->tabVisible();
    c.notaAtual = std::move(notaAtual);
    c.log = [this](const QString& t, const QColor& cor) { exibirLog(t, cor); };
    c.servicoComPausa = true;
    c.linhasLog = [this] { return int(RichEditLog->lines().size()); };
    return c;
}

void TF_eDoc_Nativo::gerarBoletosAposEmissao(db::Query& selecao) {
    edoc::gerarBoletosAposEmissao(selecao, contextoBoletos([&selecao] {
                                      return selecao.isEmpty() ? QVariant(0) : selecao.fieldByName("ID_NOTA_FISCAL").value();
                                  }));
}

void TF_eDoc_Nativo::btnGerarBoletoClick() {
    if (!TabSheetRomaneio->tabVisible() && !TabSheetNFe->tabVisible()) return;
    try {
        db::Query* selecao = selecionarNFe();
        edoc::verificaSelecaoAutorizada(*selecao, caption());
        const QList<double> ids = notas_;
        bool algum = false;
        for (double id : ids) {
            if (boletosPendentes(id) <= 0) continue;
            algum = true;
            exibirLog("", Qt::black);
            try {
                // Each turn works on the note walked, so that the slip service receives every note's
                // receivables once; a turn may give the later notes their slips too: they are skipped then.
                edoc::gerarBoletosAposEmissao(*selecao, contextoBoletos([id] { return QVariant(id); }));
            } catch (const ui::Abort&) {
            } catch (const std::exception& e) {
                exibirLog("Erro Geração de Boleto: " + QString::fromUtf8(e.what()), Qt::red);
            }
        }
        if (!algum) {
            ui::showMessage("Operação permitida somente para notas que possuem Boletos Pendentes!",
                            ui::MessageKind::Warning, caption());
            return;
        }
        remarcarSelecao();
    } catch (const ui::Abort&) {
    }
}
