// The billing documents of the selected notes ("Documentos"): trade bills for sales collected in house,
// bank slips for sales collected through a bank, the credit voucher of a return and the pallet voucher;
// and the slips generated and mailed after a send. Which notes go where is decided here; the slips
// themselves are made by the slip window.

#include "edoc/manager/boletos_emissao.h"
#include "edoc/control/edoc_impressao_boleto.h"
#include "edoc/manager/documentos_notas.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// The slip steps see the load tab, or the note of the list's current row.
edoc::ContextoBoletos contextoBoletos(TF_eDoc& console) {
    edoc::ContextoBoletos c;
    c.dono = &console;
    c.abaRomaneio = console.TabSheetRomaneio->tabVisible();
    c.notaAtual = [&console] {
        db::Query* selecao = console.selecionarNFe();
        return selecao->isEmpty() ? QVariant(0) : selecao->fieldByName("ID_NOTA_FISCAL").value();
    };
    c.log = [&console](const QString& t, const QColor& cor) { console.exibirLog(t, cor); };
    return c;
}

}  // namespace

QString TF_eDoc::tipoRemessaContaPadrao() { return edoc::tipoRemessaBoleto(contextoBoletos(*this)); }

bool TF_eDoc::devolucaoEntradaBoleto(double codigo_empresa) { return edoc::devolucaoEntradaBoleto(codigo_empresa); }

bool TF_eDoc::boletosPermitidos() { return edoc::boletosHomologadosNotas(); }

bool TF_eDoc::titulosReceberBaixados() { return edoc::titulosReceberBaixados(); }

void TF_eDoc::separarDocumentosFinanceiros(db::Query& Q_Documentos_Financeiros, bool bancoApenas) {
    edoc::separarDocumentosFinanceiros(Q_Documentos_Financeiros, bancoApenas);
}

void TF_eDoc::btnDocumentosClick() {
    const QString remessa = tipoRemessaContaPadrao();
    if (remessa == "PM" || remessa == "PA" || remessa == "PG") {
        incluirBoletosNotas();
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
    ui::TabSheet* aba = PageControl1->activePage();
    if (aba == TabSheetCTe || aba == TabSheetViagem || aba == TabSheetMDFe) {
        habilitar(false);
        try {
            TConsoleEdoc::btnDocumentosClick();
        } catch (...) {
            // Enabled again as after a print, but the error is the user's to see.
            habilitar(true);
            throw;
        }
        habilitar(true);
        return;
    }
    habilitar(false);
    try {
        imprimirDocumentosNotas();
    } catch (...) {
        habilitar(true);
        throw;
    }
    habilitar(true);
}

// Return notes get their documents only when their company's switch says so; the vouchers are the
// first selected note's.
void TF_eDoc::imprimirDocumentosNotas() {
    edoc::OpcoesDocumentosNotas opcoes;
    opcoes.console = this;
    opcoes.selecao = [this] { return selecionarNFe(); };
    opcoes.sql_impressao_duplicata = &sql_impressao_duplicata;
    opcoes.filtrarDevolucoes = true;
    edoc::imprimirDocumentosNotas(opcoes);
}

void TF_eDoc::escolherSqlDuplicata(db::Query& Q_Documentos_Financeiros) {
    edoc::escolherSqlDuplicata(Q_Documentos_Financeiros, sql_impressao_duplicata);
}

// The slips after a send, by the remittance type of the tab's notes.
void TF_eDoc::emitirBoletosAposEnvio(db::Query& Q_Notas) { edoc::gerarBoletosAposEmissao(Q_Notas, contextoBoletos(*this)); }

void TF_eDoc::gerarBoletosNotas(db::Query& Q_Notas, TOperacaoBoleto operacao) {
    edoc::gerarBoletosNotasAutorizadas(Q_Notas, operacao, contextoBoletos(*this));
}

// The delivery-receipt stubs still missing of the customers of the listed loads, when the company asks.
void TF_eDoc::imprimirCanhotosPendentes() { edoc::imprimirCanhotosPendentes(); }

void TF_eDoc::incluirBoletosNotas() { edoc::integrarPlugBoleto(contextoBoletos(*this)); }

// The receivable's our number, committed at once; a failure leaves it as it was (the slip inclusion then
// reports the receivable and leaves it out).
void TF_eDoc::gerarNossoNumero(double sequencial_titulo_receber) { edoc::gerarNossoNumeroTitulo(sequencial_titulo_receber); }
