// The billing documents of the selected notes ("Documentos"): trade bills for sales collected in house,
// bank slips for sales collected through a bank, the credit voucher of a return and the pallet voucher;
// and the slips generated and mailed after a send. Which notes go where is decided here; the slips
// themselves are made by the slip window.
#include <QDate>
#include <QMap>

#include "edoc/manager/boletos_emissao.h"
#include "edoc/control/edoc_impressao_boleto.h"
#include "edoc/manager/canhotos_pendentes.h"
#include "edoc/manager/duplicatas_sql.h"
#include "edoc/manager/e_doc.h"
#include "edoc/manager/logotipo_relatorio.h"
#include "edoc/manager/vale_pallet.h"
#include "edoc/manager/voucher.h"
#include "finance/receivables/plug_boleto.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/korva_forms.h"
#include "framework/preview.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"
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

bool existeClausulaIn(int chave) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = :C", {{"C", chave}})
               .toInt() > 0;
}

void mostrarVoucher(double id_nota_fiscal, const std::optional<QImage>& logotipo) {
    TVoucher voucher;
    if (!voucher.abrir(id_nota_fiscal)) return;
    carregarLogotipo(voucher.ppVoucher, logotipo);
    TF_Preview preview;
    preview.Execute(voucher.ppVoucher);
}

void mostrarCanhotosPendentes(const std::optional<QImage>& logotipo) {
    TCanhotosPendentes pendentes;
    if (!pendentes.abrir()) return;
    carregarLogotipo(pendentes.ppRelatorio, logotipo);
    TF_Preview preview;
    preview.Execute(pendentes.ppRelatorio);
}

}  // namespace

QString TF_eDoc::tipoRemessaContaPadrao() { return edoc::tipoRemessaBoleto(contextoBoletos(*this)); }

bool TF_eDoc::devolucaoEntradaBoleto(double codigo_empresa) { return edoc::devolucaoEntradaBoleto(codigo_empresa); }

bool TF_eDoc::boletosPermitidos() { return edoc::boletosHomologadosNotas(); }

bool TF_eDoc::titulosReceberBaixados() {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER TR\n"
                       "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                       "    ON R.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
                       " WHERE R.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9)\n"
                       "   AND TR.DATA_BAIXA IS NULL")
               .toInt() == 0;
}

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
        if (paraguai) {
            for (QWidget* b : std::initializer_list<QWidget*>{BtnCancelaIntegral, btnDocumentosPy, btnComprovantePy})
                if (b) b->setEnabled(h);
            if (BtnCancelaFormulario) BtnCancelaFormulario->setEnabled(h && TabSheetRomaneio->tabVisible());
        } else {
            habilitarBotoes(h, false);
        }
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

void TF_eDoc::imprimirDocumentosNotas() {
    // The company logo of the vouchers and the stubs, read once for the run.
    const std::optional<QImage> logotipo = LogotipoEmpresa();
    db::Query* selecao = selecionarNFe();
    LimpaClausulaIn(7);
    for (selecao->first(); !selecao->eof(); selecao->next()) {
        const bool devolucao = selecao->fieldByName("ORIGEM").asString() == "DE";
        if (!devolucao || devolucaoEntradaBoleto(selecao->fieldByName("CODIGO_EMPRESA").asFloat()))
            InsereClausulaIn(7, selecao->fieldByName("ID_NOTA_FISCAL").asFloat());
    }
    db::Query Q_Documentos_Financeiros;
    separarDocumentosFinanceiros(Q_Documentos_Financeiros, false);
    escolherSqlDuplicata(Q_Documentos_Financeiros);

    auto boletos = std::make_unique<TF_eDocImpressaoBoleto>(this);
    auto limpar = [&] {
        LimpaClausulaIn(7);
        LimpaClausulaIn(8);
        LimpaClausulaIn(9);
        if (boletos) FechaQuerys(boletos.get());
        boletos.reset();
    };
    try {
        if (Q_Documentos_Financeiros.last(), !Q_Documentos_Financeiros.isEmpty()) {
            const double empresa = Q_Documentos_Financeiros.fieldByName("CODIGO_EMPRESA").asFloat();
            boletos->Empresa = empresa;
            boletos->SetEnviaBoletoApenasSeNaoExistir(0);
            if (Q_Documentos_Financeiros.fieldByName("ORIGEM").asString() == "DE" && devolucaoEntradaBoleto(empresa))
                boletos->NotaDevolucao = 1;
        }
        if (existeClausulaIn(8)) imprimirDuplicatas(*boletos);
        verificaSelecaoAutorizada(*selecionarNFe());
        if (existeClausulaIn(9)) {
            if (titulosReceberBaixados())
                ui::showMessage("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
                                "direto no programa de Títulos a Receber.",
                                ui::MessageKind::Warning, caption());
            else if (boletosPermitidos())
                boletos->GerenciarGeracaoBoleto(opVisualizar, true, false, false);
        }
        mostrarVoucher(selecionarNFe()->fieldByName("ID_NOTA_FISCAL").asFloat(), logotipo);
    } catch (...) {
        limpar();
        throw;
    }
    limpar();
    try {
        mostrarCanhotosPendentes(logotipo);
    } catch (const std::exception&) {
    }
    db::Query* atual = selecionarNFe();
    if (!atual->isEmpty()) visualizarValePallet(atual->fieldByName("ID_NOTA_FISCAL").asFloat(), logotipo);
}

// The trade-bill data the printing routine reads: the company's line of business picks the rule, and for
// meat-packing companies a marchant's load (or a load distributed by one) gets its own text.
void TF_eDoc::escolherSqlDuplicata(db::Query& Q_Documentos_Financeiros) {
    Q_Documentos_Financeiros.first();
    if (Q_Documentos_Financeiros.isEmpty()) return;
    const QString ramo = RamoAtividadeEmpresa(Q_Documentos_Financeiros.fieldByName("CODIGO_EMPRESA").asFloat());
    if (ramo != "FRIG" && ramo != "SOAP") {
        sql_impressao_duplicata = duplicatas::Q_Impressao_Duplicata();
    } else if (Q_Documentos_Financeiros.fieldByName("MARCHANT").asInteger() > 0 ||
               Q_Documentos_Financeiros.fieldByName("DISTRIBUIR").asString() == "C") {
        sql_impressao_duplicata = duplicatas::Q_Duplicata_Marchant();
    } else {
        // Q_VerificaMarchant: orders of the load whose representative has the marchant commission type.
        const int marchants = db::defaultDatabase()
                                  ->connection()
                                  .scalar("SELECT COUNT(*) QUANTIDADE FROM KORVA_VEN.PEDIDO P\n"
                                          "  JOIN KORVA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                                          " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.TIPO_COMISSAO = 3",
                                          {{"SEQUENCIAL_ROMANEIO",
                                            Q_Documentos_Financeiros.fieldByName("SEQUENCIAL_ROMANEIO").value()}})
                                  .toInt();
        sql_impressao_duplicata =
            marchants > 0 ? duplicatas::Q_DuplicataSemTitulo() : duplicatas::Q_Impressao_Duplicata_MetodoC();
    }
}

void TF_eDoc::imprimirDuplicatas(TF_eDocImpressaoBoleto& boletos) {
    const QString layout = ValorConfiguracao("imprime_duplicata").toString().trimmed().toUpper();
    if (layout.isEmpty()) return;
    if (layout == "PADRAO") {
        boletos.ImprimeDuplicata();
        boletos.Q_Duplicata.close();
        return;
    }
    static const QStringList rotinas{"EX_EDOC_IMPRESSAO_DUPLICATA_DRAVIK", "EX_EDOC_IMPRESSAO_DUPLICATA_GORVANTA",
                                     "EX_IMPRESSAO_DUPLICATA_DRAVIK"};
    if (rotinas.contains(layout)) {
        // A routine this module does not export shows its message and the run goes on with the slips.
        ui::Form* janela = this;
        ExecutaImpressao<RotinaImpressaoJanela>(ImprimeDuplicata, &janela);
        return;
    }
    ui::showMessage("Layout de Duplicata (" + layout +
                        ") não homologado para o eDoc! Verifique os parametros de configuração do sistema.",
                    ui::MessageKind::Warning, caption());
    throw ui::Abort();
}

void TF_eDoc::imprimirVoucher(double id_nota_fiscal) { mostrarVoucher(id_nota_fiscal, LogotipoEmpresa()); }

// The slips after a send, by the remittance type of the tab's notes.
void TF_eDoc::emitirBoletosAposEnvio(db::Query& Q_Notas) { edoc::gerarBoletosAposEmissao(Q_Notas, contextoBoletos(*this)); }

void TF_eDoc::gerarBoletosNotas(db::Query& Q_Notas, TOperacaoBoleto operacao) {
    edoc::gerarBoletosNotasAutorizadas(Q_Notas, operacao, contextoBoletos(*this));
}

// The delivery-receipt stubs still missing of the customers of the listed loads, when the company asks.
void TF_eDoc::imprimirCanhotosPendentes() { mostrarCanhotosPendentes(LogotipoEmpresa()); }

void TF_eDoc::incluirBoletosNotas() { edoc::integrarPlugBoleto(contextoBoletos(*this)); }

// The receivable's our number, committed at once; a failure leaves it as it was (the slip inclusion then
// reports the receivable and leaves it out).
void TF_eDoc::gerarNossoNumero(double sequencial_titulo_receber) { edoc::gerarNossoNumeroTitulo(sequencial_titulo_receber); }
