// Printing from the order's lot page: the slaughter list of the current lot in the configured layout (H
// and M here, the others through the weighing module), the settlement report of the chosen lots and the
// settlement browser of the order.
#include <QBoxLayout>

#include "cattle/orders/ordem_compra_detalhe.h"
#include "cattle/orders/ordem_compra_detalhe_rel_adiantamento.h"
#include "cattle/orders/portas_faturamento.h"
#include "cattle/orders/portas_pesagem.h"
#include "cattle/orders/romaneio_abate.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

// The controls are children of TabSheetLotes, so that page must exist before this runs. The bar
// shows them in the order of the list below, which puts the single-receipt box between the two
// settlement buttons.
void TF_OrdemCompraDetalhe::criaImpressaoLotes(QBoxLayout* barra) {
    SpeedButton3 = new ui::SpeedButton(TabSheetLotes, "SpeedButton3", "Romaneio", "Imprime Romaneio de Abate");
    SpeedButton5 = new ui::SpeedButton(TabSheetLotes, "SpeedButton5", "Acerto", "Imprimir Acerto");
    btnAcerto = new ui::SpeedButton(TabSheetLotes, "btnAcerto", "Acertos", "Acerto");
    chkReciboUnico = new ui::CheckBox(TabSheetLotes, "chkReciboUnico", "Imprimir recibo único");
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton5, chkReciboUnico, btnAcerto}) barra->addWidget(w);
    // The sender is passed on because SpeedButton3Click previews only when it is this button.
    SpeedButton3->onClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton5->onClick = [this](QObject*) { SpeedButton5Click(); };
    btnAcerto->onClick = [this](QObject*) { btnAcertoClick(); };
}

// Called first by the three print handlers, so that they do not start with a row still being
// edited. Posting the lot fires Q_LoteAbateAfterPost, which writes it to the database; a query in
// Browse state is left alone.
void TF_OrdemCompraDetalhe::gravaPendenciasLote() {
    if (Q_LoteAbate->state() != db::DataSetState::Browse && Q_LoteAbate->active()) Q_LoteAbate->post();
    if (Q_LoteAbatePreco->active() && Q_LoteAbatePreco->state() != db::DataSetState::Browse) Q_LoteAbatePreco->post();
}

void TF_OrdemCompraDetalhe::SpeedButton3Click(QObject* Sender) {
    gravaPendenciasLote();
    const double lote = idLoteAtual();
    // Trimmed and upper-cased, so a setting stored as " layout_h" still matches "LAYOUT_H".
    auto layout = [] { return ValorConfiguracao("LAYOUT_ROMANEIO_ORDEM_COMPRA").toString().trimmed().toUpper(); };
    const QString semDados = "Não há dados para impressão do relatório!";
    // Layouts H and M: nothing to print aborts; pressed by the user, the list is previewed.
    auto mostra = [&](const report::Document& doc) {
        if (doc.pageCount() == 0) {
            ui::showMessage(semDados, ui::MessageKind::Information);
            ui::silentAbort();
        }
        // A call with another sender gets the empty-document check but no preview.
        if (Sender == SpeedButton3) {
            TF_Preview preview(this);
            preview.Execute(doc);
        }
    };
    // Layout H is tried before the carcass test, so for it only the page count decides whether
    // there is anything to print.
    if (layout() == "LAYOUT_H") return mostra(romaneio::layoutH({lote}));
    // Unlike the abort in mostra, this is a plain return, so a calling routine carries on.
    if (!romaneio::temCarcacas({lote})) {
        ui::showMessage(semDados, ui::MessageKind::Information);
        return;
    }
    if (layout() == "LAYOUT_M") return mostra(romaneio::layoutM(lote));
    // The other layouts belong to the weighing module; a value it does not name takes its default list.
    const auto& layouts = pesagem::layoutsRomaneio();
    const QString chave = layouts.contains(layout()) ? layout() : QString();
    // The second test skips an entry registered without a function; in that case nothing is
    // printed and no message appears.
    if (layouts.contains(chave) && layouts.value(chave)) layouts.value(chave)(*this, lote);
}

// Joins ACERTO_LOTE to itself to go from one lot to its settlements that are not cancelled, and
// from those to all their lots. If lots 10 and 11 were settled together, asking for 10 gives 10
// and 11. A lot with no such settlement gives just itself, so the result is never empty.
QList<double> TF_OrdemCompraDetalhe::lotesDoAcerto(double lote) const {
    QList<double> lotes;
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT DISTINCT AL2.ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_LOTE AL2 "
        "WHERE AL.ID_LOTE_ABATE = :L AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0 AND AL2.ID_ACERTO = A.ID_ACERTO "
        "ORDER BY AL2.ID_LOTE_ABATE",
        {{"L", lote}});
    for (const auto& r : rs.rows) lotes << r.value(0).toDouble();
    if (lotes.isEmpty()) lotes << lote;
    return lotes;
}

void TF_OrdemCompraDetalhe::SpeedButton5Click() {
    gravaPendenciasLote();
    TF_OrdemCompraDetalheRelAdiantamento janela(this);
    janela.vORDEM_COMPRA = idOrdem();
    janela.vFILTRA_LOTE_ABATE = 1;
    janela.vPOSSUI_CONTRATO = ordem().fieldByName("ID_CONTRATO_MP").asFloat() > 0;
    janela.vIMPRIME_RECIBO_UNICO = chkReciboUnico->isChecked() ? 1 : 0;
    janela.agruparPorIdade = AgruparPorIdade();
    janela.aliquotaFunrural = v_aliquota_funrural;
    QString rotulo = lblFunrural ? lblFunrural->caption().trimmed() : QString();
    bool numero = false;
    // Qt reads the number with a decimal point, so a label "1,5" becomes 1.5. An empty or
    // non-numeric label leaves numero false and the rate goes as 0.
    const double taxaRotulo = rotulo.replace(',', '.').toDouble(&numero);
    janela.aliquotaFunruralRotulo = numero ? taxaRotulo : 0;
    // The lots of the print: the current lot's settlement, every lot of the order or the selected ones.
    LimpaClausulaIn(1);
    QList<double> lotes;
    // Keeps the first-seen order without repeats: when 10 and 11 share a settlement, visiting 10
    // adds both and visiting 11 adds nothing.
    auto junta = [&lotes](const QList<double>& outros) {
        for (double l : outros)
            if (!lotes.contains(l)) lotes << l;
    };
    const QList<db::Bookmark> selecionados = cxGrid2DBTableView1->selectedRows();
    // Without the single receipt, the grid selection is ignored and only the current lot's
    // settlement counts.
    if (!chkReciboUnico->isChecked()) {
        junta(lotesDoAcerto(idLoteAtual()));
    } else {
        const db::Bookmark atual = Q_LoteAbate->bookmark();
        Q_LoteAbate->disableControls();
        // Puts the cursor back and re-enables the controls when the block ends, also if a query
        // throws midway, and before the window opens.
        struct Volta {
            db::Query* q;
            db::Bookmark b;
            ~Volta() {
                if (q->bookmarkValid(b)) q->gotoBookmark(b);
                q->enableControls();
            }
        } volta{Q_LoteAbate, atual};
        // One selected row counts as no selection: with only lot 10 marked, every lot of the order
        // is still taken.
        if (selecionados.size() < 2) {
            for (Q_LoteAbate->first(); !Q_LoteAbate->eof(); Q_LoteAbate->next()) junta(lotesDoAcerto(idLoteAtual()));
        } else {
            for (db::Bookmark b : selecionados) {
                Q_LoteAbate->gotoBookmark(b);
                junta(lotesDoAcerto(idLoteAtual()));
            }
        }
    }
    // List 1 was emptied above and must be filled before showModal, as none of the window's fields
    // set here carries the lots.
    for (double l : lotes) InsereClausulaIn(1, l);
    janela.showModal();
}

void TF_OrdemCompraDetalhe::btnAcertoClick() {
    gravaPendenciasLote();
    // abreAcerto is a hook that can be unset, so it is tested before the call. Pending edits have
    // been posted by then either way.
    if (!faturamento::abreAcerto) {
        ui::showMessage("O módulo de faturamento de gado não está disponível.", ui::MessageKind::Warning, "Atenção");
        return;
    }
    faturamento::abreAcerto(this, ordem().fieldByName("Número Ordem Compra").asFloat());
}
