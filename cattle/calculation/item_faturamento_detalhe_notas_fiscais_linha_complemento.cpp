/*
 * Edits one species line of a settlement note, working directly on the current row of the note
 * editor's species query. When shown, it looks up the note's category to decide whether quantity
 * or total is the typed figure, and the quantity check later relies on that decision. Leaving the
 * species field refreshes the description, while leaving quantity or unit value recalculates the
 * total on the row. Saving and closing both pass through the same quantity check before the base
 * classes take over.
 */
#include "cattle/calculation/item_faturamento_detalhe_notas_fiscais_linha_complemento.h"

#include <QColor>
#include <memory>

#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/calculation/item_faturamento_detalhe_notas_fiscais.h"
#include "cattle/calculation/notas_fiscais_acerto.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

// The controls bind to the data source of the note editor passed in, so that editor and its
// queries must outlive this window. finishCreate comes last, once every control and handler is in
// place.
TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(
    TF_ItemFaturamentoDetalheNotasFiscais& nota)
    : TF_DetailGrid5(&nota, "F_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento"), nota_(nota) {
    setCaption("Detalhes do Acerto - Notas Fiscais - Espécie Complementadas");
    db::DataSource* ds = nota.DS_AcertoEspecieComplemento;
    auto* l1 = ui::addRow(Corpo);
    DBEditEspecie = ui::labelled(l1, "Espécie", new ui::DBEdit(this, "DBEditEspecie"));
    DBEditEspecie->bind(ds, "ID_ESPECIE_GADO");
    b_especie = new ui::SpeedButton(this, "b_especie", "...", "Pesquisa Espécie");
    l1->addWidget(b_especie);
    DBTextDescricao = new ui::DBText(this, "DBTextDescricao");
    DBTextDescricao->bind(ds, "DESCRICAO_ESPECIE");
    l1->addWidget(DBTextDescricao, 1);
    auto* l2 = ui::addRow(Corpo);
    DBEditQuantidade = ui::labelled(l2, "Quantidade", new ui::DBEdit(this, "DBEditQuantidade"));
    DBEditQuantidade->bind(ds, "QUANTIDADE");
    // Built by hand instead of through ui::labelled because the pointer is kept:
    // CalculaValorTotalEspecie changes this caption along with the total.
    lblValorUnitario = new ui::Label(this, "lblValorUnitario", "Valor Unitário");
    l2->addWidget(lblValorUnitario);
    DBEditValorUnitario = new ui::DBEdit(this, "DBEditValorUnitario");
    DBEditValorUnitario->bind(ds, "VALOR_UNITARIO");
    l2->addWidget(DBEditValorUnitario);
    DBEditValorTotal = ui::labelled(l2, "Valor Total", new ui::DBEdit(this, "DBEditValorTotal"));
    DBEditValorTotal->bind(ds, "VALOR_TOTAL");

    DBEditEspecie->onExit = [this](QObject*) { DBEditEspecieExit(); };
    // Enter opens the species lookup. The key is cleared first so that the edit does not process
    // it as well; other keys pass through untouched.
    DBEditEspecie->onKeyPress = [this](QObject*, QChar& key) {
        if (key != QChar('\r')) return;
        key = QChar();
        b_especie->click();
    };
    b_especie->onClick = [this](QObject*) { b_especieClick(); };
    DBEditQuantidade->onExit = [this](QObject*) { DBEditQuantidadeExit(); };
    DBEditValorUnitario->onExit = [this](QObject*) { DBEditValorUnitarioExit(); };
    onCloseQuery = [this](ui::Form&, bool& podeFechar) { FormCloseQuery(podeFechar); };
    finishCreate();
}

// The row belongs to the note editor's query. Nothing here owns it, and whatever is written
// through this reference is written to the note's own species lines.
db::Query& TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::linha() const { return *nota_.Q_AcertoEspecieComplemento; }

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::FormShow() {
    TF_DetailGrid5::FormShow();
    const double categoria = nota_.Q_NotaAcerto->fieldByName("CATEGORIA_NOTA_PROPRIA").asFloat();
    std::unique_ptr<db::Query> q(nota_.qPesquisaCategoriaEntrada(categoria));
    // The category query stays closed when the category is 0, so active() has to be tested before
    // any field is read. A category of 0, or one not found, counts as an ordinary category.
    categoriaComplemento =
        q->active() && !q->isEmpty() && q->fieldByName("Categoria NF Complemento").asInteger() == 1;
    db::Query& l = linha();
    if (categoriaComplemento) {
        // A complement category carries values without heads: the total is typed.
        l.fieldByName("QUANTIDADE").setAsFloat(0);
        l.fieldByName("VALOR_UNITARIO").setAsFloat(0);
        DBEditValorTotal->setReadOnly(false);
        DBEditValorTotal->setColor(QColor(Qt::white));
        CalculaValorTotalEspecie(l);
    } else {
        // Only a new line starts at one head; a line opened for editing keeps its stored quantity.
        if (l.state() == db::DataSetState::Insert) l.fieldByName("QUANTIDADE").setAsFloat(1);
        DBEditQuantidade->setEnabled(true);
        DBEditQuantidade->setColor(QColor(Qt::white));
        // Outside complement categories the total is derived from quantity and unit value, so it
        // is locked and greyed against typing.
        DBEditValorTotal->setReadOnly(true);
        DBEditValorTotal->setColor(QColor(Qt::lightGray));
    }
}

// Lists the species priced in the settlement's slaughter lots, joined to the one the company's
// parameters name, flagged 1 in the last column. UNION ALL keeps both halves, so a species found
// in each appears twice. With 0 the query comes back unopened and unfiltered, for its text;
// otherwise it is filtered and open. The caller owns it.
db::Query* TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::qPesquisaEspecie(double especie) {
    auto* q = new db::Query(db::defaultDatabase());
    const QString filtroLotes = especie != 0 ? " AND P.ID_ESPECIE_GADO_NOTA = :ESPECIE" : "";
    const QString filtroPrecoce = especie != 0 ? " AND PA.ID_ESPECIE_GADO_NOVILHO = :ESPECIE" : "";
    q->setSql("SELECT G.ID_ESPECIE_GADO \"Código\", G.DESCRICAO \"Descrição\", 0 \"Incentivo Precoce\" FROM "
              "KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.LOTE_ABATE_PRECO P, KORVA_PEC.ESPECIE_GADO G WHERE AL.ID_ACERTO = "
              ":ID_ACERTO AND P.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND G.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOTA" +
              filtroLotes +
              " GROUP BY G.ID_ESPECIE_GADO, G.DESCRICAO UNION ALL SELECT G.ID_ESPECIE_GADO, G.DESCRICAO, 1 FROM "
              "KORVA_PEC.PARAMETROS PA, KORVA_PEC.ESPECIE_GADO G WHERE PA.CODIGO_EMPRESA = :EMPRESA AND "
              "G.ID_ESPECIE_GADO = PA.ID_ESPECIE_GADO_NOVILHO" +
              filtroPrecoce);
    q->paramByName("ID_ACERTO").setValue(nota_.Q_NotaAcerto->fieldByName("ID_ACERTO").value());
    q->paramByName("EMPRESA").setAsFloat(nota_.janela().documento().empresaAtual());
    // The :ESPECIE parameter exists in the text only when the filters were added, so it is bound
    // under the same condition.
    if (especie != 0) {
        q->paramByName("ESPECIE").setAsFloat(especie);
        q->open();
    }
    return q;
}

// A null code leaves the description alone, and 0 clears it. A code outside the settlement's
// species also clears the description but stays in the row.
void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::DBEditEspecieExit() {
    db::Query& l = linha();
    if (l.fieldByName("ID_ESPECIE_GADO").isNull()) return;
    const double especie = l.fieldByName("ID_ESPECIE_GADO").asFloat();
    if (especie == 0) {
        l.fieldByName("DESCRICAO_ESPECIE").setValue(QString());
        return;
    }
    std::unique_ptr<db::Query> q(qPesquisaEspecie(especie));
    l.fieldByName("DESCRICAO_ESPECIE").setValue(q->isEmpty() ? QString() : q->fieldByName("Descrição").asString());
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::b_especieClick() {
    std::unique_ptr<db::Query> lista(qPesquisaEspecie(0));
    // The lookup gets the text alone: the settlement and company are numbers of this window.
    QString sql = lista->sql().text();
    // Going through qint64 keeps the number in plain digits: QString::number on the double 1234567
    // would give "1.23457e+06", while the integer gives "1234567". No :ESPECIE marker remains to
    // replace, since the list was requested with 0.
    sql.replace(":ID_ACERTO", QString::number(qint64(nota_.Q_NotaAcerto->fieldByName("ID_ACERTO").asFloat())));
    sql.replace(":EMPRESA", QString::number(qint64(nota_.janela().documento().empresaAtual())));
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open(sql, 1, 2, 2, pgSingle);
    // With nothing chosen, the row keeps its current species.
    if (v.isNull() || !v.isValid() || v.toDouble() == 0) return;
    linha().fieldByName("ID_ESPECIE_GADO").setValue(v);
    // Setting the field in code does not pass through the edit's exit event, so the description is
    // refreshed explicitly.
    DBEditEspecieExit();
}

// Recalculates only on a row being inserted, or edited with one of the three figures changed.
// Changing the quantity from 10 to 12 triggers it; tabbing through an edited row with its figures
// unchanged leaves the stored total as it was, and a row merely being browsed is not written to.
void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::CalculaValorTotalEspecie(db::Query& especie) {
    const db::Field& quantidade = especie.fieldByName("QUANTIDADE");
    const db::Field& unitario = especie.fieldByName("VALOR_UNITARIO");
    const db::Field& total = especie.fieldByName("VALOR_TOTAL");
    const bool inserindo = especie.state() == db::DataSetState::Insert;
    const bool alterado = especie.state() == db::DataSetState::Edit &&
                          (quantidade.value() != quantidade.oldValue() || unitario.value() != unitario.oldValue() ||
                           total.value() != total.oldValue());
    if (!inserindo && !alterado) return;
    const calculo::TotalEspecie t = calculo::calculaValorTotalEspecie(quantidade.asFloat(), unitario.asFloat());
    especie.fieldByName("VALOR_TOTAL").setAsFloat(t.valorTotal);
    lblValorUnitario->setText(t.rotuloValorUnitario);
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::DBEditQuantidadeExit() { CalculaValorTotalEspecie(linha()); }
void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::DBEditValorUnitarioExit() { CalculaValorTotalEspecie(linha()); }

// An empty text from the rule means the quantity is accepted. Otherwise the text is shown here, so
// callers only have to stop and need no message of their own.
bool TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::ValidaQuantidadeEspecie() {
    const QString aviso = calculo::validaQuantidadeEspecie(categoriaComplemento, linha().fieldByName("QUANTIDADE").asFloat(),
                                                          nota_.Q_NotaAcerto->fieldByName("TIPO_NOTA").asString());
    if (aviso.isEmpty()) return true;
    ui::showMessage(aviso, ui::MessageKind::Warning, QStringLiteral("Atenção"));
    return false;
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::B_GravaClick() {
    // Pending exit handling runs before the check, so that validation and saving work on the row
    // after those handlers have updated it.
    ExecutaOnExit();
    if (!ValidaQuantidadeEspecie()) ui::silentAbort();
    TF_DetailGrid5::B_GravaClick();
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::FormCloseQuery(bool& canClose) {
    db::Query& l = linha();
    const bool editando = l.state() == db::DataSetState::Edit || l.state() == db::DataSetState::Insert;
    // Only a row still in Edit or Insert state is checked; a refused quantity then keeps the
    // window open. With no edit pending, closing goes straight to the base class.
    if (editando && !ValidaQuantidadeEspecie()) {
        canClose = false;
        return;
    }
    TDetailGridBase::FormCloseQuery(canClose);
}
