/*
 * Prints typed fiscal notes on their category's form layout and marks each one as printed. The
 * selected notes are checked first, then the printer form is set and the user's confirmation is
 * asked. After that, each row of the caller's query goes through the whole cycle: new report, new
 * pipelines over the note and its items, layout text from the database, run, print, status update.
 * The report reads the member queries through raw pipeline pointers, so both must stay alive and
 * open until the run ends. The first failure stops the batch, and notes already printed keep their
 * new status.
 */
#include "edoc/manager/impressao_formulario.h"

#include "notes/invoiced/layout_nota_fiscal.h"
#include "platform/report/render.h"
#include "platform/report/report_template.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// The ids come from the rows of CLAUSULA_IN with CHAVE = 1, so the caller has to fill that table
// before validation runs.
const char* const kSqlSelecao =
    "SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SITUACAO FROM KORVA_NFE.NOTA_FISCAL N\n"
    " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
    " ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL";

}  // namespace

void TImpressaoFormulario::impressora(const report::Document& documento, const QString& impressora) {
    report::OutputOptions opcoes;
    opcoes.device = report::Device::Printer;
    opcoes.printer.printerName = impressora;
    report::output(documento, opcoes);
}

// The printer name is trimmed once here, so a name made only of spaces reaches the print callback
// as an empty string.
TImpressaoFormulario::TImpressaoFormulario(Confirmacao confirmacao, Impressao impressao, QString impressoraPreferida)
    : confirmacao_(std::move(confirmacao)), impressao_(std::move(impressao)), impressora_(impressoraPreferida.trimmed()) {
    // The category stored on the outgoing or incoming record wins, and the note's own CATEGORIA is
    // used when that is null. The outer joins keep the note's row even when no category matches;
    // the layout id is then null and printing stops with the missing-layout message.
    Q_NotaFiscal.setSql(
        // Outgoing notes print on their order category's layout, incoming ones on their entry category's.
        "SELECT N.*,\n"
        "       CASE WHEN N.TIPO_DOCUMENTO = 0 THEN CE.ID_LAYOUT_NOTA_FISCAL ELSE CP.ID_LAYOUT_NOTA_FISCAL END "
        "ID_LAYOUT_NOTA_FISCAL,\n"
        "       CASE WHEN N.TIPO_DOCUMENTO = 0 THEN CE.DESCRICAO ELSE CP.DESCRICAO END DESC_CATEGORIA,\n"
        "       E.RAZAO_SOCIAL NOME_EMPRESA\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA, N.CATEGORIA)\n"
        "  LEFT JOIN KORVA_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA CE ON CE.CATEGORIA = NVL(NE.CATEGORIA, N.CATEGORIA)\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal");
    // Items follow NUMERO_ITEM, or N_ITEM where that is null, with the item id breaking ties so
    // the printed order is stable.
    Q_ItemNota.setSql(
        "SELECT I.* FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal\n"
        " ORDER BY NVL(I.NUMERO_ITEM, I.N_ITEM), I.ID_ITEM_NOTA");
    ppQ_Reports.setSql(
        "SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT FROM KORVA_FIS.LAYOUT_NOTA_FISCAL\n"
        " WHERE ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL");
}

TImpressaoFormulario::~TImpressaoFormulario() = default;

// Accepts 1 to 50 notes, all in situation 'D'. An empty selection warns and falls through to the
// final return, since the loop then has no rows; 51 or more, or the first note in another
// situation, returns false at once.
bool TImpressaoFormulario::validarImpressaoNotas() {
    db::Query q;
    q.setSql(kSqlSelecao);
    q.open();
    bool ok = true;
    if (q.isEmpty()) {
        ui::showMessage("Atenção! Selecione uma nota para prosseguir! ", ui::MessageKind::Warning);
        ok = false;
    }
    if (q.recordCount() >= 51) {
        ui::showMessage("Atenção! Envio não permitido, selecione no máximo 50 Notas", ui::MessageKind::Warning);
        return false;
    }
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName("SITUACAO").asString() != "D") {
            ui::showMessage("Atenção! Somente é permitido imprimir Notas em Digitação!", ui::MessageKind::Warning);
            return false;
        }
    return ok;
}

void TImpressaoFormulario::AtribuiPropriedadesImpressora() { TF_LayoutNotaFiscal().SetCustomForm("Custom", 18, 18); }

void TImpressaoFormulario::CriaNovoReport() {
    CurrentReport = std::make_unique<report::BandReport>("CurrentReport");
}

// Runs before the queries are reopened for the next note, so no pipeline is left over a closed
// query.
void TImpressaoFormulario::removerPipelinesNota() {
    RBpp_NotaFiscal.reset();
    RBpp_ItemNota.reset();
}

// Both queries are closed before the parameter changes, so reopening fetches the rows of the new
// note.
void TImpressaoFormulario::criarPipelinesNota(double id_nota_fiscal) {
    for (db::Query* q : {&Q_NotaFiscal, &Q_ItemNota}) {
        q->close();
        q->paramByName("id_nota_fiscal").setValue(id_nota_fiscal);
        q->open();
    }
    RBpp_NotaFiscal = std::make_unique<report::QueryPipeline>(&Q_NotaFiscal, "RBpp_NotaFiscal");
    RBpp_ItemNota = std::make_unique<report::QueryPipeline>(&Q_ItemNota, "RBpp_ItemNota");
}

// The block commits by itself, so each note's status is final at once: if the third of five notes
// fails, the first two stay 'A'. A database error is rethrown with a readable prefix for the
// message box.
void TImpressaoFormulario::setarNotaImpressa(double id_nota) {
    try {
        db::Query q;
        q.setSql("BEGIN UPDATE korva_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = :id_nota; COMMIT; END;");
        q.paramByName("id_nota").setValue(id_nota);
        q.execSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Problemas ao setar a situação da Nota para Impressa! \r" + QString::fromUtf8(e.what())).toStdString());
    }
}

// Validation reads CLAUSULA_IN while the loop walks `selecao`, so both must hold the same notes.
// Without a confirmation callback nothing is printed.
void TImpressaoFormulario::imprimirNotasFormulario(db::Query& selecao) {
    if (!validarImpressaoNotas()) return;
    try {
        AtribuiPropriedadesImpressora();
        if (!confirmacao_ || !confirmacao_()) return;
        for (selecao.first(); !selecao.eof(); selecao.next()) {
            const double id = selecao.fieldByName("ID_NOTA_FISCAL").asFloat();
            // The old report is replaced before the pipelines it was bound to are destroyed.
            CriaNovoReport();
            removerPipelinesNota();
            criarPipelinesNota(id);
            ppQ_Reports.close();
            const QVariant layout = Q_NotaFiscal.fieldByName("ID_LAYOUT_NOTA_FISCAL").value();
            ppQ_Reports.paramByName("ID_LAYOUT_NOTA_FISCAL").setValue(layout);
            ppQ_Reports.open();
            // A null, zero or negative id, or one with no layout row, ends the batch before this
            // note is printed or marked.
            if (layout.isNull() || layout.toDouble() <= 0 || ppQ_Reports.isEmpty())
                throw std::runtime_error(("Layout não cadastrado na Categoria " +
                                          Q_NotaFiscal.fieldByName("DESC_CATEGORIA").asString() +
                                          "! Por favor, verifique!")
                                             .toStdString());
            // The template names its pipelines as text; the names are matched without regard to
            // case, and an unknown one gets a null pointer.
            report::loadTemplate(*CurrentReport, ppQ_Reports.fieldByName("LAYOUT").asString(),
                                 [this](const QString& nome) -> report::DataPipeline* {
                                     if (nome.compare("RBpp_NotaFiscal", Qt::CaseInsensitive) == 0) return RBpp_NotaFiscal.get();
                                     if (nome.compare("RBpp_ItemNota", Qt::CaseInsensitive) == 0) return RBpp_ItemNota.get();
                                     return nullptr;
                                 });
            report::Document documento = CurrentReport->run();
            documento.title = ppQ_Reports.fieldByName("DESCRICAO").asString();
            // Printed on the form selected for the printer above.
            TF_LayoutNotaFiscal::aplicaFormulario(documento);
            impressao_(documento, impressora_);
            // Marked only after the print call returns, so a note whose printing throws stays in
            // 'D' and can be selected again.
            setarNotaImpressa(id);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::showMessage(QString::fromUtf8(e.what()), ui::MessageKind::Error);
    }
}
