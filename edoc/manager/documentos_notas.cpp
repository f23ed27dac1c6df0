/*
 * Runs the printing of the documents of a console's selected notes: trade bills, bank slips,
 * vouchers, pending stubs and pallet voucher, in that order. The steps share KORVA.CLAUSULA_IN:
 * the selected notes go in under key 7, the financial documents are separated, and keys 8 and 9
 * then decide whether bills and slips are produced. The receivable checks read key 9 too, so they
 * mean something only while it is filled. The keys are cleared once the vouchers are done, or when
 * a step before that throws.
 */
#include "edoc/manager/documentos_notas.h"

#include <QImage>
#include <QStringList>
#include <memory>
#include <optional>

#include "edoc/control/edoc_impressao_boleto.h"
#include "edoc/control/selecao_autorizada.h"
#include "edoc/manager/boletos_emissao.h"
#include "edoc/manager/canhotos_pendentes.h"
#include "edoc/manager/duplicatas_sql.h"
#include "edoc/manager/logotipo_relatorio.h"
#include "edoc/manager/vale_pallet.h"
#include "edoc/manager/voucher.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/korva_forms.h"
#include "framework/preview.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace edoc {

namespace {

bool existeClausulaIn(int chave) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = :C", {{"C", chave}})
               .toInt() > 0;
}

// Receivables of the outgoing notes under key 9 meeting the condition.
int titulosDasNotasBoleto(const QString& condicao) {
    // The condition is joined into the SQL as text, so it has to be a fixed fragment written
    // against the alias TR. A receivable linked to two of the notes counts twice, which does no
    // harm as the callers only compare the result with zero.
    return db::defaultDatabase()
        ->connection()
        .scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER TR\n"
                "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                "    ON R.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
                " WHERE R.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9)\n"
                "   AND " + condicao)
        .toInt();
}

void mostrarVoucher(double id_nota_fiscal, const std::optional<QImage>& logotipo) {
    // The voucher is declared before the preview and so outlives it, since the preview shows a
    // report that belongs to the voucher.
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

// The note whose vouchers are printed: the first selected, or the last.
QVariant notaDosVouchers(const OpcoesDocumentosNotas& opcoes) {
    db::Query* selecao = opcoes.selecao();
    // The invalid value returned for an empty selection is what callers test with isValid to skip
    // the step.
    if (selecao->isEmpty()) return {};
    if (opcoes.voucherDaUltimaNota) selecao->last();
    const QVariant id = selecao->fieldByName("ID_NOTA_FISCAL").value();
    // The cursor goes back to the first row, so that whoever reads the selection next does not
    // start on its last note.
    selecao->first();
    return id;
}

void gerarBoletosDocumentos(TF_eDocImpressaoBoleto& boletos, const OpcoesDocumentosNotas& opcoes) {
    if (titulosReceberBaixados()) {
        ui::showMessage("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
                        "direto no programa de Títulos a Receber.",
                        ui::MessageKind::Warning, opcoes.console->caption());
        return;
    }
    bool somenteLinhaDigitavel = false;
    // A false answer drops the slips only; the run goes on with the vouchers. Without the callback
    // the flag stays false and nothing is asked.
    if (opcoes.confirmarBoletos && !opcoes.confirmarBoletos(somenteLinhaDigitavel)) return;
    if (!boletosHomologadosNotas()) return;
    // Without a log callback a failure passes to the caller and ends the run. With one, the
    // failure is contained below and the vouchers still come out.
    if (!opcoes.logFalhaBoletos) {
        boletos.GerenciarGeracaoBoleto(opVisualizar, true, somenteLinhaDigitavel, false);
        return;
    }
    try {
        boletos.GerenciarGeracaoBoleto(opVisualizar, true, somenteLinhaDigitavel, false);
    } catch (const ui::Abort&) {
        // The slip dialog has shown its message.
    } catch (const std::exception& e) {
        opcoes.logFalhaBoletos("Erro Geração de Boleto: " + QString::fromUtf8(e.what()), Qt::red);
    }
}

}  // namespace

// True when no linked receivable is still open, which includes the case of no linked receivable at
// all.
bool titulosReceberBaixados() { return titulosDasNotasBoleto("TR.DATA_BAIXA IS NULL") == 0; }

// One receivable without a slip row is enough for true.
bool titulosSemBoleto() {
    return titulosDasNotasBoleto("NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B\n"
                                 "                 WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)") > 0;
}

void imprimirCanhotosPendentes() { mostrarCanhotosPendentes(LogotipoEmpresa()); }

// The trade-bill data the printing routine reads: the company's line of business picks the rule, and for
// meat-packing companies a marchant's load (or a load distributed by one) gets its own text.
void escolherSqlDuplicata(db::Query& Q_Documentos_Financeiros, QString& sql_impressao_duplicata) {
    // The choice rests on the first row alone, and an empty query leaves the caller's SQL text as
    // it was.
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

void imprimirDuplicatas(TF_eDocImpressaoBoleto& boletos, ui::Form& console) {
    // Trimmed and upper-cased, so " padrao " still matches "PADRAO". An empty setting means that
    // no trade bills are printed.
    const QString layout = ValorConfiguracao("imprime_duplicata").toString().trimmed().toUpper();
    if (layout.isEmpty()) return;
    if (layout == "PADRAO") {
        boletos.ImprimeDuplicata();
        // The form lives on for the slips, so the bill query is closed here rather than left open
        // until the final cleanup.
        boletos.Q_Duplicata.close();
        return;
    }
    static const QStringList rotinas{"EX_EDOC_IMPRESSAO_DUPLICATA_DRAVIK", "EX_EDOC_IMPRESSAO_DUPLICATA_GORVANTA",
                                     "EX_IMPRESSAO_DUPLICATA_DRAVIK"};
    if (rotinas.contains(layout)) {
        // A routine this module does not export shows its message and the run goes on with the slips.
        ui::Form* janela = &console;
        ExecutaImpressao<RotinaImpressaoJanela>(ImprimeDuplicata, &janela);
        return;
    }
    ui::showMessage("Layout de Duplicata (" + layout +
                        ") não homologado para o eDoc! Verifique os parametros de configuração do sistema.",
                    ui::MessageKind::Warning, console.caption());
    // Unlike the other exits, this one stops the whole run: the caller cleans up and rethrows, so
    // no slips or vouchers follow an unknown layout.
    throw ui::Abort();
}

void imprimirDocumentosNotas(const OpcoesDocumentosNotas& opcoes) {
    // The company logo of the vouchers and the stubs, read once for the run.
    const std::optional<QImage> logotipo = LogotipoEmpresa();
    db::Query* selecao = opcoes.selecao();
    // Key 7 is emptied first, so that notes left from an earlier run do not join this selection.
    LimpaClausulaIn(7);
    for (selecao->first(); !selecao->eof(); selecao->next()) {
        // With the filter on, a note of origin "DE" goes in only if devolucaoEntradaBoleto accepts
        // its company. With the filter off, or for another origin, the note goes in without that
        // question.
        const bool devolucao = opcoes.filtrarDevolucoes && selecao->fieldByName("ORIGEM").asString() == "DE";
        if (!devolucao || devolucaoEntradaBoleto(selecao->fieldByName("CODIGO_EMPRESA").asFloat()))
            InsereClausulaIn(7, selecao->fieldByName("ID_NOTA_FISCAL").asFloat());
    }
    db::Query Q_Documentos_Financeiros;
    separarDocumentosFinanceiros(Q_Documentos_Financeiros, false);
    // Optional: only a console that supplies a place for the SQL text gets one chosen.
    if (opcoes.sql_impressao_duplicata) escolherSqlDuplicata(Q_Documentos_Financeiros, *opcoes.sql_impressao_duplicata);

    auto boletos = std::make_unique<TF_eDocImpressaoBoleto>(opcoes.console);
    // Shared by the normal and the failing path. The form's queries are closed before the form is
    // destroyed.
    auto limpar = [&] {
        LimpaClausulaIn(7);
        LimpaClausulaIn(8);
        LimpaClausulaIn(9);
        if (boletos) FechaQuerys(boletos.get());
        boletos.reset();
    };
    try {
        // The comma runs last() before the emptiness test, so the company and origin below come
        // from the last document and apply to the whole slip run.
        if (Q_Documentos_Financeiros.last(), !Q_Documentos_Financeiros.isEmpty()) {
            const double empresa = Q_Documentos_Financeiros.fieldByName("CODIGO_EMPRESA").asFloat();
            boletos->Empresa = empresa;
            boletos->SetEnviaBoletoApenasSeNaoExistir(0);
            if (opcoes.filtrarDevolucoes && Q_Documentos_Financeiros.fieldByName("ORIGEM").asString() == "DE" &&
                devolucaoEntradaBoleto(empresa))
                boletos->NotaDevolucao = 1;
        }
        if (existeClausulaIn(8)) imprimirDuplicatas(*boletos, *opcoes.console);
        // Placed between bills and slips: an exception from this check would leave the bills
        // already handled and stop the slips and vouchers.
        verificaSelecaoAutorizada(*opcoes.selecao(), opcoes.console->caption());
        if (existeClausulaIn(9)) gerarBoletosDocumentos(*boletos, opcoes);
        const QVariant voucher = notaDosVouchers(opcoes);
        if (voucher.isValid()) mostrarVoucher(voucher.toDouble(), logotipo);
    } catch (...) {
        // Catching everything covers ui::Abort as well; the rethrow then lets the caller see the
        // original exception.
        limpar();
        throw;
    }
    limpar();
    // The keys are already cleared here. A std::exception from the stubs is dropped, so the pallet
    // voucher below is still shown.
    try {
        mostrarCanhotosPendentes(logotipo);
    } catch (const std::exception&) {
    }
    // Asked for again because the earlier value lives inside the try block; the same first-or-last
    // choice applies to the pallet voucher.
    const QVariant pallet = notaDosVouchers(opcoes);
    if (pallet.isValid()) visualizarValePallet(pallet.toDouble(), logotipo);
}

}  // namespace edoc
