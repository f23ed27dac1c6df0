// "Documentos" of the component console: on the CT-e tabs the documents window; on the note tabs the
// billing documents of the selected notes (trade bills, slips, vouchers, pending stubs), asking first
// what to do with the slips still missing.
#include "edoc/control/edoc_mensagem_boleto.h"
#include "edoc/manager/boletos_emissao.h"
#include "edoc/manager/documentos_notas.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/ui/modal.h"

bool TF_eDoc_Nativo::confirmarBoletosPendentes(int& resposta) {
    resposta = ui::mrYes;
    if (!edoc::titulosSemBoleto()) return true;
    try {
        TF_eDoc_MensagemBoleto mensagem(this);
        mensagem.showModal();
        resposta = mensagem.RespostaTela;
        return resposta != ui::mrCancel;
    } catch (const std::exception&) {
        // Without the question the slips are printed as if the user had agreed.
        return true;
    }
}

void TF_eDoc_Nativo::btnDocumentosClick() {
    const edoc::ContextoBoletos contexto = contextoBoletos([this] {
        db::Query* selecao = selecionarNFe();
        return selecao->isEmpty() ? QVariant(0) : selecao->fieldByName("ID_NOTA_FISCAL").value();
    });
    const QString remessa = edoc::tipoRemessaBoleto(contexto);
    if (remessa == "PM" || remessa == "PA" || remessa == "PG") {
        edoc::integrarPlugBoleto(contexto);
        return;
    }
    if (remessa != "SM") return;
    const bool paraguai = ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860;
    auto habilitar = [&](bool h) {
        if (paraguai)
            habilitaControlesImpressao(h, false);
        else
            habilitarBotoes(h, false);
    };
    habilitar(false);
    try {
        ui::TabSheet* aba = PageControl1->activePage();
        if (aba == TabSheetCTe || aba == TabSheetViagem || aba == TabSheetMDFe) {
            TConsoleEdoc::btnDocumentosClick();
        } else {
            edoc::OpcoesDocumentosNotas opcoes;
            opcoes.console = this;
            opcoes.selecao = [this] { return selecionarNFe(); };
            opcoes.sql_impressao_duplicata = &sql_impressao_duplicata;
            opcoes.voucherDaUltimaNota = true;
            opcoes.confirmarBoletos = [this](bool& somenteLinhaDigitavel) {
                int resposta = ui::mrYes;
                const bool aceita = confirmarBoletosPendentes(resposta);
                somenteLinhaDigitavel = resposta == ui::mrNo;
                return aceita;
            };
            opcoes.logFalhaBoletos = [this](const QString& t, const QColor& cor) { exibirLog(t, cor); };
            edoc::imprimirDocumentosNotas(opcoes);
        }
    } catch (...) {
        habilitar(true);
        throw;
    }
    habilitar(true);
}
