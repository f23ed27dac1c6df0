/*
 * Builds the dialogs in which single rows of a cattle entry note are edited, links advance
 * payables to the note, takes the purchase reference text and computes the recoverable origin
 * ICMS. The row dialogs bind their controls to data sources the note editor holds, and their exit
 * handlers write through MainTable: leaving a code field brings its description and opens or locks
 * the dependent fields, leaving a quantity, price or rate recomputes an amount. Constructors add
 * fields top to bottom to Corpo, which is pointed at a tab page for a while and must be given back
 * before finishCreate. Lots and advances are changed by direct SQL, after which the query shown in
 * the grid is closed and opened again.
 */
#include "cattle/settlement/nota_entrada_dialogos.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>

#include "cattle/orders/portas_faturamento.h"
#include "cattle/settlement/nota_entrada.h"
#include "cattle/settlement/nota_entrada_detalhe.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {

// Statements sent here go straight to the default database, beside the bound queries, so a change
// made this way appears in an open grid only after its query is reopened.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// A null query counts as not editing. Exit handlers ask this before writing, because leaving a
// field also happens while the row is only being browsed, when there is no edit to write into.
bool editando(db::Query* q) {
    return q && (q->state() == db::DataSetState::Edit || q->state() == db::DataSetState::Insert);
}

}  // namespace

// The row is appended to whatever layout janela.Corpo points at when the call is made, so the
// order of calls is the order on screen, and PaginasTributacao moves fields onto a tab page just
// by swapping Corpo.
ui::DBEdit* CampoDetalhe(TDetailGridBase& janela, db::DataSource* ds, const QString& nome, const QString& rotulo,
                         const QString& coluna) {
    auto* e = ui::labelled(ui::addRow(janela.Corpo), rotulo, new ui::DBEdit(&janela, nome));
    e->bind(ds, coluna);
    return e;
}

// Puts a "..." button on the edit's row and ties F3 in that edit to it. The query text comes from
// a function called at each click, so conditions taken from the editor's state are current when
// the search opens. The chosen value goes into the edit's bound field, and then saida does what
// leaving the field would do.
ui::SpeedButton* BotaoPesquisa(ui::Form& dono, QBoxLayout* linha, const QString& nome, ui::DBEdit* edit,
                               std::function<QString()> sql, int campoResultado, bool porPalavra,
                               std::function<void()> saida, int campoPadrao, int operadorPadrao) {
    auto* b = new ui::SpeedButton(&dono, nome, "...");
    linha->addWidget(b);
    // dono is captured by reference and edit by pointer, so the form and the edit both have to
    // outlive the button.
    b->onClick = [=, &dono](QObject*) {
        // The dialogs lock a look-up by disabling its button. The check stands in the handler so
        // that a click sent by code, as F3 does below, is held back as well.
        if (!b->isEnabled()) return;
        edit->setFocus();
        TF_PesquisaGlobal5 dlg(&dono);
        const QVariant v = dlg.Open(sql(), campoResultado, campoPadrao, operadorPadrao, porPalavra ? pgWordSearch : pgSingle);
        // Closing the search without a choice gives an invalid or null value, which leaves the
        // field and its description untouched. An edit not bound to a field has nowhere to put the
        // value and stops here too.
        if (!v.isValid() || v.isNull() || !edit->field()) return;
        // The value is written to the field directly, not typed into the edit, so a row that is
        // only being browsed must be put into edit mode first.
        if (!edit->link().editing() && edit->link().query()) edit->link().query()->edit();
        edit->field()->setValue(v);
        // Setting the field from code is not the same as leaving the edit, so the follow-up work
        // (descriptions, locks, copied codes) has to be started explicitly.
        saida();
    };
    // This takes the edit's only onKeyDown slot, so a dialog assigning its own handler later would
    // lose F3. The key is zeroed in the caller's variable, and the search goes through the
    // button's click, so mouse and keyboard follow one path.
    edit->onKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        b->click();
    };
    return b;
}

// The button is named "B_" plus the edit's name, for example B_EdtEspecie for EdtEspecie. FormShow
// methods find it by that name in order to lock it, so renaming an edit means changing those
// searches too. The first column of the query is the value stored.
ui::DBEdit* CampoPesquisa(TDetailGridBase& janela, db::DataSource* ds, const QString& nome, const QString& rotulo,
                          const QString& coluna, std::function<QString()> sql, bool porPalavra, std::function<void()> saida) {
    auto* linha = ui::addRow(janela.Corpo);
    auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(&janela, nome));
    e->bind(ds, coluna);
    BotaoPesquisa(janela, linha, "B_" + nome, e, std::move(sql), 1, porPalavra, std::move(saida));
    return e;
}

namespace {

// A read-only description beside the field above it.
void Descricao(TDetailGridBase& janela, db::DataSource* ds, const QString& coluna) {
    // The row is found as the last item of Corpo, so this must be called directly after the field
    // it describes, with nothing added in between. Corpo must hold at least one item, since the
    // item is used without a check.
    auto* linha = qobject_cast<QBoxLayout*>(janela.Corpo->itemAt(janela.Corpo->count() - 1)->layout());
    auto* e = new ui::DBEdit(&janela, "Edt" + coluna);
    e->bind(ds, coluna);
    e->setEnabled(false);
    if (linha) linha->addWidget(e, 1);
}

// In these look-up queries the quoted aliases are the headings the user sees, and the first column
// is the code that goes into the field, so the column order matters.
const char* kSqlSituacaoIcms =
    "SELECT /*PRG# 3339*/ CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIS.SITUACAO_TRIBUTARIA";
const char* kSqlBaseCredito =
    "SELECT CODIGO_CREDITO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIS.BASE_CREDITO_PIS_COFINS ORDER BY CODIGO_CREDITO";
const char* kSqlTipoCredito =
    "SELECT CODIGO_CREDITO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIS.TIPO_CREDITO_PIS_COFINS ORDER BY CODIGO_CREDITO";
// The left join keeps purchase orders whose owner entity is not found: they are listed with the
// order number and situation even then.
const char* kSqlOrdemCompra =
    "SELECT O.ID_ORDEM_COMPRA_GADO \"Número Ordem Compra\", LPAD(E.CODIGO_ENTIDADE, 6, '0') || ' - ' || E.NOME \"Pecuarista\", "
    "O.SITUACAO \"Situação\" FROM KORVA_PEC.ORDEM_COMPRA_GADO O "
    "LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO ORDER BY O.ID_ORDEM_COMPRA_GADO";
const char* kSqlPropriedade =
    "SELECT ID_PROPRIEDADE_RURAL \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PEC.PROPRIEDADE_RURAL";
const char* kSqlUnidade =
    "SELECT CODIGO_UNIDADE_MEDIDA \"Código\", DESCRICAO \"Unidade de Medida\" FROM KORVA_MAT.UNIDADE_MEDIDA";
const char* kSqlClassificacao =
    "SELECT CODIGO_CLASSIFICACAO \"Código\", SUBSTR(DESCRICAO, 1, 254) \"Descrição\" FROM KORVA_FIS.CLASSIFICACAO_FISCAL";
const char* kSqlSituacaoIpi =
    "SELECT CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI";
// Only entry situations (OPERACAO = 'E') are offered. The description look-up in
// preencheDescricoes carries the same condition, and the two have to stay alike or a code could be
// chosen here and not be described there.
const char* kSqlSituacaoPis =
    "SELECT CODIGO_SITUACAO \"Código\", SUBSTR(DESCRICAO, 1, 254) \"Descrição\" FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
    " WHERE OPERACAO = 'E' ORDER BY CODIGO_SITUACAO";

// The "Tributação" pages of a line dialog: each page made by `pagina` takes the fields built after it, until
// `fecha` gives the dialog its own body back.
class PaginasTributacao {
  public:
    // Remembers the dialog's own body and adds the page control to it with stretch, so the pages
    // take the height left over by the fields above.
    explicit PaginasTributacao(TDetailGridBase& janela)
        : janela_(janela), corpo_(janela.Corpo), paginas_(new ui::PageControl(&janela, "PageTributacao")) {
        corpo_->addWidget(paginas_, 1);
    }
    // Swaps Corpo to a new layout inside the page, which makes CampoDetalhe, CampoPesquisa and
    // Descricao build there without knowing about pages.
    ui::TabSheet* pagina(const QString& nome, const QString& titulo) {
        // On the first call Corpo is still the dialog's own body and gets no stretch. On later
        // calls it is the previous page, which is finished here with a stretch that pushes its
        // fields to the top.
        if (janela_.Corpo != corpo_) janela_.Corpo->addStretch(1);
        ui::TabSheet* t = paginas_->addPage(nome, titulo);
        janela_.Corpo = new QVBoxLayout(t);
        return t;
    }
    // Must follow the last page, and at least one page must have been made. It finishes that page
    // with its stretch and then restores the dialog's body; without it, later additions would land
    // on the last tab.
    void fecha() {
        janela_.Corpo->addStretch(1);
        janela_.Corpo = corpo_;
    }

  private:
    TDetailGridBase& janela_;
    QVBoxLayout* corpo_;
    ui::PageControl* paginas_;
};

// Shows the first page of the pages around `pagina`.
void mostraPagina(ui::TabSheet* pagina) {
    // A page is not a direct child of its tab widget, because Qt keeps pages in an inner stacked
    // widget. The walk therefore climbs until the first QTabWidget. A null page does nothing.
    for (QWidget* w = pagina; w; w = w->parentWidget())
        if (auto* paginas = qobject_cast<QTabWidget*>(w)) {
            paginas->setCurrentWidget(pagina);
            return;
        }
}

// The descriptions of the codes a note line carries (those of its columns the line's query has): a blank
// code leaves its description as it is, except the fiscal classification's, which is cleared.
void preencheDescricoes(db::Query& q) {
    // Descriptions are fields of the row as well, so they can be written only while it is being
    // edited or inserted.
    if (!editando(&q)) return;
    // Each entry names the code field, the description field, and the table, key column,
    // description column and extra condition to search with. Inside this function the struct's
    // name hides the function Descricao above.
    struct Descricao {
        const char *codigo, *descricao, *tabela, *chave, *coluna, *condicao;
    } const descricoes[] = {
        {"CODIGO_SITUACAO_TRIBUTARIA", "DESCRICAO_SITUACAO_TRIBUTARIA", "KORVA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA",
         "DESCRICAO", ""},
        {"SITUACAO_TRIBUTARIA_IPI", "DESCRICAO_SITUACAO_IPI", "KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI", "DESCRICAO", ""},
        {"CODIGO_BASE_CREDITO_PISCOFINS", "DESCRICAO_BASE_CREDITO", "KORVA_FIS.BASE_CREDITO_PIS_COFINS", "CODIGO_CREDITO", "DESCRICAO", ""},
        {"CODIGO_TIPO_CREDITO_PISCOFINS", "DESCRICAO_TIPO_CREDITO", "KORVA_FIS.TIPO_CREDITO_PIS_COFINS", "CODIGO_CREDITO", "DESCRICAO", ""},
        {"SITUACAO_TRIBUTARIA_PIS", "DESCRICAO_SITUACAO_PIS_COFINS", "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO",
         "DESCRICAO", " OPERACAO = 'E' "},
        {"CODIGO_UNIDADE_MEDIDA", "DESCRICAO_UNIDADE_MEDIDA", "KORVA_MAT.UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA", "DESCRICAO", ""},
        {"CODIGO_CLASSIFICACAO_FISCAL", "DESCRICAO_CLASSIFICACAO_FISCAL", "KORVA_FIS.CLASSIFICACAO_FISCAL", "CODIGO_CLASSIFICACAO",
         "SUBSTR(DESCRICAO, 1, 254)", ""},
    };
    for (const Descricao& d : descricoes) {
        db::Field* codigo = q.findField(d.codigo);
        db::Field* descricao = q.findField(d.descricao);
        // One table serves both the descriptive and the species line: a pair is handled only if
        // the query has both of its fields, so a query without, say, CODIGO_CLASSIFICACAO_FISCAL
        // just passes over that entry.
        if (!codigo || !descricao) continue;
        if (codigo->isNull() || codigo->asString().trimmed().isEmpty()) {
            if (QString(d.codigo) == "CODIGO_CLASSIFICACAO_FISCAL") descricao->clear();
            continue;
        }
        // Every filled code is looked up again on each call, so leaving one field costs a search
        // per filled code but keeps all the descriptions in step.
        descricao->setValue(BuscaValor(d.tabela, d.coluna, d.chave, d.condicao, codigo->value()));
    }
}

}  // namespace

// --- Descriptive line ------------------------------------------------------------------------------------

TF_NotaEntradaDetalheItem::TF_NotaEntradaDetalheItem(TF_NotaEntradaDetalhe* editor)
    : TF_DetailGrid5(editor, "F_NotaEntradaDetalheItem"), editor_(editor) {
    // The fields work directly on the editor's current descriptive line through DS_ItemNota. The
    // general fields come first, then the ICMS, IPI and PIS/COFINS pages, and last the exit
    // handlers that compute amounts and lock fields.
    setCaption("Detalhe dos Itens  da Nota de Entrada");
    db::DataSource* ds = editor->DS_ItemNota;
    EdtDescricao = CampoDetalhe(*this, ds, "EdtDescricao", "Produto", "DESCRICAO");
    EdtDescricao->setMaxLength(480);
    EdtQuantidade = CampoDetalhe(*this, ds, "EdtQuantidade", "Quantidade", "QUANTIDADE");
    EdtValorUnitario = CampoDetalhe(*this, ds, "EdtValorUnitario", "Valor Unitário", "VALOR_UNITARIO");
    // Used as the follow-up of the look-ups that only need their description. MainTable is read
    // when the handler runs, not when it is made.
    auto descricoes = [this] { preencheDescricoes(*MainTable); };
    EdtUnidade = CampoPesquisa(*this, ds, "EdtUnidade", "Unidade", "CODIGO_UNIDADE_MEDIDA",
                               [] { return QString(kSqlUnidade); }, true, descricoes);
    Descricao(*this, ds, "DESCRICAO_UNIDADE_MEDIDA");
    EdtPeso = CampoDetalhe(*this, ds, "EdtPeso", "Peso", "PESO");
    // In this query the total is a column called "Valor Total", with a space; the species line's
    // column is VALOR_TOTAL. The field is read-only because recalculaValor writes it from the unit
    // value and the weight or quantity.
    EdtValorTotal = CampoDetalhe(*this, ds, "EdtValorTotal", "Valor Total", "Valor Total");
    EdtValorTotal->setReadOnly(true);
    EdtClassificacao = CampoPesquisa(*this, ds, "EdtClassificacao", "Classificação Fiscal", "CODIGO_CLASSIFICACAO_FISCAL",
                                     [] { return QString(kSqlClassificacao); }, true, descricoes);
    Descricao(*this, ds, "DESCRICAO_CLASSIFICACAO_FISCAL");
    // This helper is needed only while the constructor runs. The page control and pages it makes
    // have the dialog as parent and stay after it is gone.
    PaginasTributacao paginas(*this);
    PaginaIcms = paginas.pagina("TabIcms", "ICMS");
    EdtSituacao = CampoPesquisa(*this, ds, "EdtSituacao", "Situação Tributária", "CODIGO_SITUACAO_TRIBUTARIA",
                                [] { return QString(kSqlSituacaoIcms); }, true, [this] { SituacaoIcmsExit(); });
    Descricao(*this, ds, "DESCRICAO_SITUACAO_TRIBUTARIA");
    EdtReducao = CampoDetalhe(*this, ds, "EdtReducao", "Redução ICMS", "REDUCAO_ICMS");
    EdtAliquota = CampoDetalhe(*this, ds, "EdtAliquota", "Alíquota", "ALIQUOTA_ICMS");
    paginas.pagina("TabIpi", "IPI");
    EdtSituacaoIpi = CampoPesquisa(*this, ds, "EdtSituacaoIpi", "Situação Tributária IPI", "SITUACAO_TRIBUTARIA_IPI",
                                   [] { return QString(kSqlSituacaoIpi); }, true, [this] { SituacaoIpiExit(); });
    Descricao(*this, ds, "DESCRICAO_SITUACAO_IPI");
    EdtAliquotaIpi = CampoDetalhe(*this, ds, "EdtAliquotaIpi", "Alíquota IPI", "ALIQUOTA_IPI");
    paginas.pagina("TabPisCofins", "PIS/COFINS");
    EdtBaseCredito = CampoPesquisa(*this, ds, "EdtBaseCredito", "Base de Crédito", "CODIGO_BASE_CREDITO_PISCOFINS",
                                   [] { return QString(kSqlBaseCredito); }, true, descricoes);
    Descricao(*this, ds, "DESCRICAO_BASE_CREDITO");
    EdtTipoCredito = CampoPesquisa(*this, ds, "EdtTipoCredito", "Tipo de Crédito", "CODIGO_TIPO_CREDITO_PISCOFINS",
                                   [] { return QString(kSqlTipoCredito); }, true, descricoes);
    Descricao(*this, ds, "DESCRICAO_TIPO_CREDITO");
    EdtSituacaoPis = CampoPesquisa(*this, ds, "EdtSituacaoPis", "Situação Tributária", "SITUACAO_TRIBUTARIA_PIS",
                                   [] { return QString(kSqlSituacaoPis); }, true, [this] {
                                       // The user picks one situation, and COFINS takes the same
                                       // code as PIS. The edit's exit handler further down repeats
                                       // these steps for a typed code; a change to one belongs in
                                       // both.
                                       MainTable->fieldByName("SITUACAO_TRIBUTARIA_COFINS")
                                           .setValue(MainTable->fieldByName("SITUACAO_TRIBUTARIA_PIS").value());
                                       preencheDescricoes(*MainTable);
                                       HabilitaPisCofins();
                                   });
    Descricao(*this, ds, "DESCRICAO_SITUACAO_PIS_COFINS");
    EdtBasePis = CampoDetalhe(*this, ds, "EdtBasePis", "Base Cálculo", "BASE_CALCULO_PIS");
    EdtAliquotaPis = CampoDetalhe(*this, ds, "EdtAliquotaPis", "Alíquota PIS", "ALIQUOTA_PERCENTUAL_PIS");
    EdtAliquotaCofins = CampoDetalhe(*this, ds, "EdtAliquotaCofins", "Alíquota COFINS", "ALIQUOTA_PERCENTUAL_COFINS");
    EdtCredPresumido = CampoDetalhe(*this, ds, "EdtCredPresumido", "Crédito Presumido", "CRED_PRESUMIDO_PISCOFINS");
    EdtValorPis = CampoDetalhe(*this, ds, "EdtValorPis", "Valor PIS", "VALOR_PIS_NFE");
    EdtValorCofins = CampoDetalhe(*this, ds, "EdtValorCofins", "Valor COFINS", "VALOR_COFINS_NFE");
    paginas.fecha();
    // The total is recomputed on leaving each of these fields. Only the unit value, weight,
    // quantity and unit code enter the sum, so leaving a rate field gives the same total again.
    for (ui::DBEdit* e : {EdtValorUnitario, EdtReducao, EdtAliquota, EdtQuantidade, EdtPeso})
        e->onExit = [this](QObject*) { recalculaValor(); };
    // An edit has one exit handler, so this assignment replaces the one the loop has just given
    // EdtValorUnitario; that is why it calls recalculaValor itself. The recalculation must come
    // first, because the PIS base is then copied from the new total.
    EdtValorUnitario->onExit = [this](QObject*) {
        recalculaValor();
        MainTable->fieldByName("BASE_CALCULO_PIS").setValue(MainTable->fieldByName("Valor Total").value());
    };
    EdtSituacao->onExit = [this](QObject*) { SituacaoIcmsExit(); };
    EdtSituacaoIpi->onExit = [this](QObject*) { SituacaoIpiExit(); };
    EdtSituacaoPis->onExit = [this](QObject*) {
        MainTable->fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(MainTable->fieldByName("SITUACAO_TRIBUTARIA_PIS").value());
        preencheDescricoes(*MainTable);
        HabilitaPisCofins();
    };
    EdtUnidade->onExit = EdtClassificacao->onExit = EdtBaseCredito->onExit = EdtTipoCredito->onExit =
        [this](QObject*) { preencheDescricoes(*MainTable); };
    // The IPI amount is a percentage of the line total: 2000.00 at 5 gives 2000 * 5 / 100 =
    // 100.00. It is written only when RegistroAlterado accepts the row.
    EdtAliquotaIpi->onExit = [this](QObject*) {
        if (RegistroAlterado(MainTable))
            MainTable->fieldByName("VALOR_IPI")
                .setValue(MainTable->fieldByName("Valor Total").asFloat() * MainTable->fieldByName("ALIQUOTA_IPI").asFloat() / 100);
    };
    // PIS and, below, COFINS are worked out as the line total times the typed percentage: 2000.00
    // at 2 gives 40.00. The amount fields stay open, so a value typed there stands until the rate
    // field is left again.
    EdtAliquotaPis->onExit = [this](QObject*) {
        MainTable->fieldByName("VALOR_PIS_NFE")
            .setValue(MainTable->fieldByName("Valor Total").asFloat() *
                      MainTable->fieldByName("ALIQUOTA_PERCENTUAL_PIS").asFloat() / 100);
    };
    EdtAliquotaCofins->onExit = [this](QObject*) {
        MainTable->fieldByName("VALOR_COFINS_NFE")
            .setValue(MainTable->fieldByName("Valor Total").asFloat() *
                      MainTable->fieldByName("ALIQUOTA_PERCENTUAL_COFINS").asFloat() / 100);
    };
    finishCreate();
    setMinimumWidth(640);  // room for the descriptions beside their codes
}

// The base class prepares the window first. The starting values go only into a new line; a line
// opened for change keeps its stored codes and amounts.
void TF_NotaEntradaDetalheItem::FormShow() {
    TF_DetailGrid5::FormShow();
    if (MainTable->state() == db::DataSetState::Insert) {
        // These two credit codes, the situation "0" and zero amounts are only a starting point,
        // and every one of the fields shown on the page can be changed before saving.
        MainTable->fieldByName("CODIGO_BASE_CREDITO_PISCOFINS").setValue(2);
        MainTable->fieldByName("CODIGO_TIPO_CREDITO_PISCOFINS").setValue(6);
        for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS"}) MainTable->fieldByName(c).setValue("0");
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "CRED_PRESUMIDO_PISCOFINS",
                              "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS"})
            MainTable->fieldByName(c).setValue(0);
    }
    // The dialog opens on ICMS, whichever page was in front before.
    mostraPagina(PaginaIcms);
}

// The unit decides what the unit value multiplies. At 12.50 with weight 400 and quantity 10, "KG"
// gives 5000.00 and any other unit 125.00. The comparison is exact, so "kg" or a blank unit goes
// by quantity.
void TF_NotaEntradaDetalheItem::recalculaValor() {
    if (!editando(MainTable)) return;
    const double unit = MainTable->fieldByName("VALOR_UNITARIO").asFloat();
    MainTable->fieldByName("Valor Total")
        .setValue(MainTable->fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == "KG"
                      ? unit * MainTable->fieldByName("PESO").asFloat()
                      : unit * MainTable->fieldByName("QUANTIDADE").asFloat());
}

// Tributation type 1 opens the ICMS rate; other types lock it and set it to zero. Runs both when
// the code is typed and when it is chosen in the search.
void TF_NotaEntradaDetalheItem::SituacaoIcmsExit() {
    preencheDescricoes(*MainTable);
    const QVariant tipo = conexao().scalar(
        "SELECT CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
        {{"C", MainTable->fieldByName("CODIGO_SITUACAO_TRIBUTARIA").value()}});
    // With no type found there is nothing to decide on: the rate keeps its value and its locked or
    // open state.
    if (!tipo.isValid()) return;
    const bool tributado = tipo.toInt() == 1;
    EdtAliquota->setEnabled(tributado);
    // The locked rate is zeroed so that a rate typed under an earlier, taxed situation is not
    // saved with an untaxed one.
    if (!tributado) MainTable->fieldByName("ALIQUOTA_ICMS").setValue(0);
}

// Checks the IPI code, unlike the ICMS exit, which accepts an unknown one. A null code is allowed
// and changes nothing; otherwise the description is filled and type 1 opens the IPI rate.
void TF_NotaEntradaDetalheItem::SituacaoIpiExit() {
    if (MainTable->fieldByName("SITUACAO_TRIBUTARIA_IPI").isNull()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT DESCRICAO, NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :C",
        {{"C", MainTable->fieldByName("SITUACAO_TRIBUTARIA_IPI").value()}});
    // The row count is tested first, since the first row is read in the same condition. A code
    // found with a blank description is refused like an unknown one, and the Abort ends the
    // handler before any field is changed.
    if (rs.rows.isEmpty() || rs.rows[0].value(0).toString().isEmpty()) {
        ui::showMessage("Situação Tributária do IPI inválida!", ui::MessageKind::Error);
        throw ui::Abort();
    }
    if (editando(MainTable)) MainTable->fieldByName("DESCRICAO_SITUACAO_IPI").setValue(rs.rows[0].value(0));
    // The query turns a null type into 0, so a situation with no type set counts as untaxed: rate
    // locked and zero.
    const bool tributado = rs.rows[0].value(1).toInt() == 1;
    EdtAliquotaIpi->setEnabled(tributado);
    if (!tributado) MainTable->fieldByName("ALIQUOTA_IPI").setValue(0);
}

// Only tributation type 2 locks the PIS and COFINS rates and amounts. A missing type or an unknown
// code comes out as 0 and leaves them open. Base and presumed credit are not touched here.
void TF_NotaEntradaDetalheItem::HabilitaPisCofins() {
    const int tipo = conexao()
                         .scalar("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                                 " WHERE CODIGO_SITUACAO = :C",
                                 {{"C", MainTable->fieldByName("SITUACAO_TRIBUTARIA_PIS").value()}})
                         .toInt();
    const bool livre = tipo != 2;
    for (ui::DBEdit* e : {EdtAliquotaPis, EdtValorPis, EdtAliquotaCofins, EdtValorCofins}) e->setEnabled(livre);
    // Locked fields are zeroed too, so amounts typed under the former situation do not stay in the
    // line where the user could no longer correct them.
    if (!livre)
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            MainTable->fieldByName(c).setValue(0);
}

// --- Species line ----------------------------------------------------------------------------------------

TF_NotaEntradaDetalheItemEspecie::TF_NotaEntradaDetalheItemEspecie(TF_NotaEntradaDetalhe* editor)
    : TF_DetailGrid5(editor, "F_NotaEntradaDetalheItemEspecie"), editor_(editor) {
    // The line of an automatic note: the species supplies the description and unit, the user gives
    // quantity and unit value, and the total is always their product. The tax pages follow the
    // descriptive line's dialog, but on this query's own column names.
    setCaption("Detalhes dos Itens da Nota de Entrada");
    db::DataSource* ds = editor->DS_ItemEspecieNota;
    EdtEspecie = CampoPesquisa(*this, ds, "EdtEspecie", "Espécie", "ID_ESPECIE_GADO",
                               [] {
                                   return QString(" SELECT /*PRG# 3339*/ ID_ESPECIE_GADO \"Código\", DESCRICAO \"Espécie Gado\", "
                                                  "SEXO \"Sexo\" FROM KORVA_PEC.ESPECIE_GADO");
                               },
                               false, [this] { EspecieExit(); });
    Descricao(*this, ds, "DESCRICAO");
    // The unit is shown and never typed here: EspecieExit copies it from the species. The
    // descriptive line, in contrast, lets the user choose it.
    CampoDetalhe(*this, ds, "EdtUnidade", "Unidade", "CODIGO_UNIDADE_MEDIDA")->setEnabled(false);
    Descricao(*this, ds, "DESC_UNIDADE_MEDIDA");
    EdtQuantidade = CampoDetalhe(*this, ds, "EdtQuantidade", "Quantidade", "QUANTIDADE");
    EdtValorUnitario = CampoDetalhe(*this, ds, "EdtValorUnitario", "Valor Unitário", "VALOR_UNITARIO");
    EdtValorTotal = CampoDetalhe(*this, ds, "EdtValorTotal", "Valor Total", "VALOR_TOTAL");
    EdtValorTotal->setReadOnly(true);
    // Shared by the ICMS situation and both credit codes, whose look-ups need nothing more than
    // the description.
    auto descricoes = [this] { DescricoesExit(); };
    PaginasTributacao paginas(*this);
    PaginaIcms = paginas.pagina("TabIcms", "ICMS");
    EdtSituacao = CampoPesquisa(*this, ds, "EdtSituacao", "Situação Tributária", "CODIGO_SITUACAO_TRIBUTARIA",
                                [] { return QString(kSqlSituacaoIcms); }, true, descricoes);
    Descricao(*this, ds, "DESCRICAO_SITUACAO_TRIBUTARIA");
    EdtAliquota = CampoDetalhe(*this, ds, "EdtAliquota", "Alíquota", "ALIQUOTA_ICMS");
    EdtReducao = CampoDetalhe(*this, ds, "EdtReducao", "Redução ICMS", "REDUCAO_BASE_ICMS");
    // The species' IPI comes with the species: shown, not typed.
    paginas.pagina("TabIpi", "IPI");
    CampoDetalhe(*this, ds, "EdtSituacaoIpi", "Situação IPI", "SITUACAO_TRIBUTARIA_IPI")->setEnabled(false);
    Descricao(*this, ds, "DESCRICAO_SITUACAO_IPI");
    CampoDetalhe(*this, ds, "EdtAliquotaIpi", "Alíquota IPI", "ALIQUOTA_IPI_NFE")->setEnabled(false);
    paginas.pagina("TabPisCofins", "PIS/COFINS");
    EdtBaseCredito = CampoPesquisa(*this, ds, "EdtBaseCredito", "Base de Crédito", "CODIGO_BASE_CREDITO_PISCOFINS",
                                   [] { return QString(kSqlBaseCredito); }, true, descricoes);
    Descricao(*this, ds, "DESCRICAO_BASE_CREDITO");
    EdtTipoCredito = CampoPesquisa(*this, ds, "EdtTipoCredito", "Tipo de Crédito", "CODIGO_TIPO_CREDITO_PISCOFINS",
                                   [] { return QString(kSqlTipoCredito); }, true, descricoes);
    Descricao(*this, ds, "DESCRICAO_TIPO_CREDITO");
    EdtSituacaoPis = CampoPesquisa(*this, ds, "EdtSituacaoPis", "Situação Tributária", "SITUACAO_TRIBUTARIA_PIS",
                                   [] { return QString(kSqlSituacaoPis); }, true, [this] {
                                       // COFINS follows the PIS code here as well. AjustaPisCofins
                                       // comes last because it reads the situation just stored to
                                       // decide on the locks.
                                       MainTable->fieldByName("SITUACAO_TRIBUTARIA_COFINS")
                                           .setValue(MainTable->fieldByName("SITUACAO_TRIBUTARIA_PIS").value());
                                       DescricoesExit();
                                       AjustaPisCofins();
                                   });
    Descricao(*this, ds, "DESCRICAO_SITUACAO_PIS_COFINS");
    EdtBasePis = CampoDetalhe(*this, ds, "EdtBasePis", "Base Cálculo", "BASE_CALCULO_PIS");
    EdtAliquotaPis = CampoDetalhe(*this, ds, "EdtAliquotaPis", "Alíquota PIS", "ALIQUOTA_PERCENTUAL_PIS");
    EdtAliquotaCofins = CampoDetalhe(*this, ds, "EdtAliquotaCofins", "Alíquota COFINS", "ALIQUOTA_PERCENTUAL_COFINS");
    EdtCredPresumido = CampoDetalhe(*this, ds, "EdtCredPresumido", "Crédito Presumido", "CRED_PRESUMIDO_PISCOFINS");
    EdtValorPis = CampoDetalhe(*this, ds, "EdtValorPis", "Valor PIS", "VALOR_PIS_NFE");
    EdtValorCofins = CampoDetalhe(*this, ds, "EdtValorCofins", "Valor COFINS", "VALOR_COFINS_NFE");
    paginas.fecha();
    // Both factors of the total lead to the same recalculation, so the order in which they are
    // filled does not matter.
    EdtQuantidade->onExit = EdtValorUnitario->onExit = [this](QObject*) { recalculaValor(); };
    EdtEspecie->onExit = [this](QObject*) { EspecieExit(); };
    EdtSituacao->onExit = EdtBaseCredito->onExit = EdtTipoCredito->onExit = [this](QObject*) { DescricoesExit(); };
    EdtSituacaoPis->onExit = [this](QObject*) {
        MainTable->fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(MainTable->fieldByName("SITUACAO_TRIBUTARIA_PIS").value());
        DescricoesExit();
        AjustaPisCofins();
    };
    // The PIS amount, like the COFINS one below, is a percentage of VALOR_TOTAL: a line of
    // 30000.00 at 1.5 gives 450.00.
    EdtAliquotaPis->onExit = [this](QObject*) {
        MainTable->fieldByName("VALOR_PIS_NFE")
            .setValue(MainTable->fieldByName("VALOR_TOTAL").asFloat() * MainTable->fieldByName("ALIQUOTA_PERCENTUAL_PIS").asFloat() / 100);
    };
    EdtAliquotaCofins->onExit = [this](QObject*) {
        MainTable->fieldByName("VALOR_COFINS_NFE")
            .setValue(MainTable->fieldByName("VALOR_TOTAL").asFloat() *
                      MainTable->fieldByName("ALIQUOTA_PERCENTUAL_COFINS").asFloat() / 100);
    };
    finishCreate();
    setMinimumWidth(640);  // room for the descriptions beside their codes
}

// Copies what the species determines into the line. A blank species changes nothing, so the former
// description and unit stay until another is given.
void TF_NotaEntradaDetalheItemEspecie::EspecieExit() {
    if (!editando(MainTable)) return;
    db::Query& q = *MainTable;
    const QVariant especie = q.fieldByName("ID_ESPECIE_GADO").value();
    if (especie.isNull()) return;
    q.fieldByName("DESCRICAO").setValue(BuscaValor("KORVA_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO", "", especie));
    q.fieldByName("CODIGO_UNIDADE_MEDIDA")
        .setValue(BuscaValor("KORVA_PEC.ESPECIE_GADO", "CODIGO_UNIDADE_MEDIDA", "ID_ESPECIE_GADO", "", especie));
    // The unit's name is searched by the code written just above, so these two steps cannot change
    // places.
    q.fieldByName("DESC_UNIDADE_MEDIDA")
        .setValue(BuscaValor("KORVA_MAT.UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "",
                             q.fieldByName("CODIGO_UNIDADE_MEDIDA").value()));
}

// Gives the handlers set in the constructor a method to call; the filling itself, and its check
// that the row is being edited, are in preencheDescricoes.
void TF_NotaEntradaDetalheItemEspecie::DescricoesExit() { preencheDescricoes(*MainTable); }

void TF_NotaEntradaDetalheItemEspecie::FormShow() {
    TF_DetailGrid5::FormShow();
    // When the company uses NF-e, an existing line keeps its species, quantity and unit value, and
    // only the tax data can be changed. A new line, being in insert state, has all three open.
    const bool trava = editor_->utiliza_nfe == 1 && MainTable->state() == db::DataSetState::Edit;
    for (ui::DBEdit* e : {EdtEspecie, EdtQuantidade, EdtValorUnitario}) e->setReadOnly(trava);
    // The read-only edit is not enough: the look-up writes into the field without passing through
    // the edit, so its button has to be disabled separately.
    if (auto* b = findChild<ui::SpeedButton*>("B_EdtEspecie")) b->setEnabled(!trava);
    mostraPagina(PaginaIcms);
}

// Quantity 20 at 1500.00 gives 30000.00. There is no weight case as in the descriptive line; the
// unit code plays no part.
void TF_NotaEntradaDetalheItemEspecie::recalculaValor() {
    if (!editando(MainTable)) return;
    MainTable->fieldByName("VALOR_TOTAL")
        .setValue(MainTable->fieldByName("QUANTIDADE").asFloat() * MainTable->fieldByName("VALOR_UNITARIO").asFloat());
}

// Same rule as HabilitaPisCofins on the descriptive line, type 2 locking the four fields and
// anything else opening them, with one difference: here the presumed credit is zeroed as well,
// though its field stays open.
void TF_NotaEntradaDetalheItemEspecie::AjustaPisCofins() {
    const int tipo = conexao()
                         .scalar("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                                 " WHERE CODIGO_SITUACAO = :C",
                                 {{"C", MainTable->fieldByName("SITUACAO_TRIBUTARIA_PIS").value()}})
                         .toInt();
    const bool livre = tipo != 2;
    for (ui::DBEdit* e : {EdtAliquotaPis, EdtAliquotaCofins, EdtValorPis, EdtValorCofins}) e->setEnabled(livre);
    if (!livre)
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE",
                              "CRED_PRESUMIDO_PISCOFINS"})
            MainTable->fieldByName(c).setValue(0);
}

// --- ICMS/IPI tax line -----------------------------------------------------------------------------------

TF_NotaEntradaDetalheTributacao::TF_NotaEntradaDetalheTributacao(TF_NotaEntradaDetalhe* editor)
    : TF_DetailGrid2(editor, "F_NotaEntradaDetalheTributacao"), editor_(editor) {
    // One ICMS or IPI tax row of the note. The two radio groups decide which amounts can be typed,
    // and ajustaCampos applies that rule each time either is clicked.
    setCaption("Nota  Entrada Detalhe  Tributação");
    db::DataSource* ds = editor->DS_Tributacao;
    EdtBase = CampoDetalhe(*this, ds, "EdtBase", "Base", "BASE_CALCULO");
    RgImposto = new ui::DBRadioGroup(this, "RgImposto", "Imposto");
    RgImposto->setItems({"ICMS", "IPI"});
    // The values are what the row stores, matched by position to the captions above: the first
    // caption is saved as "1". Adding or moving a caption means doing the same in this list.
    RgImposto->setValues({"1", "2"});
    RgImposto->bind(ds, "CODIGO_TIPO_IMPOSTO");
    Corpo->addWidget(RgImposto);
    RgTributacao = new ui::DBRadioGroup(this, "RgTributacao", "Tributação");
    RgTributacao->setItems({"Tributado", "Isentas", "Outras", "Diferença", "Substituição Tributária"});
    // Positions count from 0 while the stored codes count from 1, so "Substituição Tributária" is
    // code 5 but item 4, which is how ajustaCampos addresses it.
    RgTributacao->setValues({"1", "2", "3", "4", "5"});
    RgTributacao->bind(ds, "CODIGO_TIPO_TRIBUTACAO");
    Corpo->addWidget(RgTributacao);
    EdtAliquota = CampoDetalhe(*this, ds, "EdtAliquota", "Alíquota", "ALIQUOTA");
    EdtValor = CampoDetalhe(*this, ds, "EdtValor", "Valor Imposto", "IMPOSTO_CREDITADO");
    EdtAliquotaCorresp = CampoDetalhe(*this, ds, "EdtAliquotaCorresp", "Alíquota Correspondente", "ALIQUOTA_ICMS_CORRESP");
    RgImposto->onClick = RgTributacao->onClick = [this](QObject*) { ajustaCampos(); };
    EdtAliquota->onExit = [this](QObject*) { AliquotaExit(); };
    finishCreate();
}

// A row whose tax is neither 1 nor 2, such as a new one where it is still empty, starts as taxed
// ICMS. The defaults go in before ajustaCampos, which reads both codes to set the fields.
void TF_NotaEntradaDetalheTributacao::FormShow() {
    TF_DetailGrid2::FormShow();
    const int imposto = int(MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").asInteger());
    if (imposto != 1 && imposto != 2) {
        MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").setValue(1);
        MainTable->fieldByName("CODIGO_TIPO_TRIBUTACAO").setValue(1);
    }
    ajustaCampos();
}

// Keeps amounts consistent with the chosen kind. Type 1 takes a rate and a value, types 2 to 4
// take neither but allow a corresponding rate, and the rest take only a value. Fields are also
// cleared, so it does nothing on a row being browsed.
void TF_NotaEntradaDetalheTributacao::ajustaCampos() {
    if (!editando(MainTable)) return;
    const bool ipi = MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").asInteger() == 2;
    int tipo = int(MainTable->fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger());
    // Tax substitution can be chosen for ICMS only. The item is enabled again when the user goes
    // back from IPI.
    RgTributacao->setItemEnabled(4, !ipi);
    // A row already on substitution when IPI is chosen falls back to taxed. The local variable
    // changes together with the field, because the branches below decide by it.
    if (ipi && tipo == 5) {
        tipo = 1;
        MainTable->fieldByName("CODIGO_TIPO_TRIBUTACAO").setValue(1);
    }
    if (tipo == 1) {
        EdtAliquota->setEnabled(true);
        EdtValor->setEnabled(true);
        EdtAliquotaCorresp->setEnabled(false);
        // The corresponding rate belongs to untaxed rows; it is emptied, not set to zero, when the
        // row becomes taxed.
        MainTable->fieldByName("ALIQUOTA_ICMS_CORRESP").clear();
    } else if (tipo >= 2 && tipo <= 4) {
        EdtAliquota->setEnabled(false);
        EdtValor->setEnabled(false);
        // Types 2 to 4 carry no credited tax, so the rate and value left from a taxed choice are
        // set to zero before the fields are out of reach.
        MainTable->fieldByName("ALIQUOTA").setValue(0);
        MainTable->fieldByName("IMPOSTO_CREDITADO").setValue(0);
        EdtAliquotaCorresp->setEnabled(true);
    } else {
        // Reached by type 5 and by a type not yet chosen, which reads as 0. The value is typed
        // directly, and the rate keeps what it had but is locked.
        EdtAliquota->setEnabled(false);
        EdtValor->setEnabled(true);
        EdtAliquotaCorresp->setEnabled(false);
    }
}

// A base of 1000.00 at 12 gives 120.00. This happens only on leaving the rate, so a value typed
// afterwards is kept until the rate field is left again.
void TF_NotaEntradaDetalheTributacao::AliquotaExit() {
    if (!editando(MainTable)) return;
    MainTable->fieldByName("IMPOSTO_CREDITADO")
        .setValue(MainTable->fieldByName("BASE_CALCULO").asFloat() * MainTable->fieldByName("ALIQUOTA").asFloat() / 100);
}

// --- Other tax line --------------------------------------------------------------------------------------

TF_NotaEntradaDetalheOutraTributacao::TF_NotaEntradaDetalheOutraTributacao(TF_NotaEntradaDetalhe* editor)
    : TF_DetailGrid5(editor, "F_NotaEntradaDetalheOutraTributacao"), editor_(editor) {
    // Taxes other than the ICMS/IPI rows. The tax code governs the rest: it may be refused, may
    // bring its own base, and decides whether the amount is typed or computed.
    setCaption("Detalhes do Imposto");
    db::DataSource* ds = editor->DS_Outra_Tributacao;
    // The list is limited to entry taxes of the editor's country. It is put together at each
    // click, so it follows codigo_pais and utiliza_nfe as they are then.
    EdtCodigo = CampoPesquisa(*this, ds, "EdtCodigo", "Imposto", "CODIGO_TIPO_IMPOSTO",
                              [this] {
                                  QString sql = QString("SELECT T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\"\n"
                                                        "  FROM KORVA_FIS.TIPO_IMPOSTO T, KORVA_FIS.PAIS_TIPO_IMPOSTO P\n"
                                                        " WHERE T.ENTRADA = 1 AND P.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
                                                        "   AND P.CODIGO_PAIS = %1")
                                                    .arg(editor_->codigo_pais);
                                  // Taxes the system generates are not typed on a company issuing NF-e.
                                  if (editor_->utiliza_nfe == 1) sql += " AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)";
                                  return sql;
                              },
                              false, [this] { CodigoExit(); });
    Descricao(*this, ds, "NOME_IMPOSTO");
    EdtBase = CampoDetalhe(*this, ds, "EdtBase", "Base Cálculo", "BASE_CALCULO");
    EdtAliquota = CampoDetalhe(*this, ds, "EdtAliquota", "Alíquota", "ALIQUOTA");
    EdtValor = CampoDetalhe(*this, ds, "EdtValor", "Valor", "IMPOSTO_CREDITADO");
    EdtCodigo->onExit = [this](QObject*) { CodigoExit(); };
    EdtBase->onExit = EdtAliquota->onExit = [this](QObject*) { ValorExit(); };
    finishCreate();
}

// The amount starts locked on every opening, also for an existing row of code 5 or 6; CodigoExit
// opens it once the code field is left.
void TF_NotaEntradaDetalheOutraTributacao::FormShow() {
    TF_DetailGrid5::FormShow();
    EdtValor->setEnabled(false);
}

// Runs for typed and for chosen codes. Checks come before any writing, so a refused code leaves
// the name, base and rate of the row as they were.
void TF_NotaEntradaDetalheOutraTributacao::CodigoExit() {
    const int codigo = int(MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").asInteger());
    // The search already leaves these codes out, but they can still be typed. The two lists, 1 to
    // 4 and 11, have to be kept equal.
    if (editor_->utiliza_nfe == 1 && ((codigo >= 1 && codigo <= 4) || codigo == 11)) {
        ui::showMessage("O imposto selecionado não pode ser incluído manualmente, ele deve ser parametrizado no sistema "
                        "para gerar automaticamente!",
                        ui::MessageKind::Error);
        throw ui::Abort();
    }
    MainTable->fieldByName("NOME_IMPOSTO")
        .setValue(BuscaValor("KORVA_FIS.TIPO_IMPOSTO", "DESCRICAO", "CODIGO_TIPO_IMPOSTO", "", codigo));
    // For code 7 the base is the total of the note header, taken at this moment; the user can
    // still change it afterwards.
    if (codigo == 7) MainTable->fieldByName("BASE_CALCULO").setValue(editor_->MainTable->fieldByName("VALOR_TOTAL").value());
    // Codes 5 and 6 have no rate: it is zeroed and the amount is typed. For every other code the
    // amount is locked and ValorExit fills it.
    if (codigo == 5 || codigo == 6) {
        MainTable->fieldByName("ALIQUOTA").setValue(0);
        EdtValor->setEnabled(true);
    } else {
        EdtValor->setEnabled(false);
    }
}

// Skips codes 5 and 6, because their rate is zero and the product would wipe out the typed amount.
// For the others, rate 2.3 on a base of 1000.00 gives 23.00.
void TF_NotaEntradaDetalheOutraTributacao::ValorExit() {
    const int codigo = int(MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").asInteger());
    if (codigo == 5 || codigo == 6 || !editando(MainTable)) return;
    MainTable->fieldByName("IMPOSTO_CREDITADO")
        .setValue(MainTable->fieldByName("ALIQUOTA").asFloat() / 100 * MainTable->fieldByName("BASE_CALCULO").asFloat());
}

// --- Advance payables ------------------------------------------------------------------------------------

TF_NotaEntradaDetalheTituloAdiantamento::TF_NotaEntradaDetalheTituloAdiantamento(TF_NotaEntradaDetalhe* editor)
    : ui::Form(editor, "F_NotaEntradaDetalheTituloAdiantamento"), editor_(editor) {
    // Lists the supplier's open advances and ties the marked ones to the note. It is a plain form
    // with its own query and data source, as it edits no row of the editor.
    setCaption("Título Adiantamento");
    auto* col = new QVBoxLayout(this);
    B_Adiciona = new ui::SpeedButton(this, "B_Adiciona", "Adiciona no Vencimento");
    B_Adiciona->onClick = [this](QObject*) { B_AdicionaClick(); };
    col->addWidget(B_Adiciona);
    Q_Titulo_Adiantamento = new db::Query();
    // The supplier matches by CGC, including its head office and branches, and the company
    // likewise with its branches in both directions. A title must be unlinked or not fully
    // settled. Open value is title less payments, compensation and refunds: 1000 - 200 - 300 - 100
    // leaves 400. The outer select exists because the alias "Valor Aberto" cannot be tested in the
    // WHERE that belongs to the same select list.
    Q_Titulo_Adiantamento->setSql(
        "SELECT * FROM (\n"
        "SELECT T.CODIGO_EMPRESA \"Empresa\", T.DATA_EMISSAO \"Data Emissão\", T.NUMERO_TITULO \"Número Título\",\n"
        "       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos', 'P',\n"
        "              'Previsões') \"Origem\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor Título\",\n"
        "       T.VALOR - NVL(T.VALOR_PAGO, 0) - KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR)\n"
        "         - KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.SEQUENCIAL_TITULO_PAGAR) \"Valor Aberto\",\n"
        "       (SELECT NVL(SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER)), 0)\n"
        "          FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO R WHERE R.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "         \"Ressarcimento em Aberto\",\n"
        "       T.DATA_BAIXA \"Data Liquidação\", T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, T.SEQUENCIAL_TITULO_PAGAR\n"
        "  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR N\n"
        " WHERE T.ORIGEM IN ('A', 'T') AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR AND N.CGC = :CGC\n"
        "   AND (F.CGC = N.CGC OR F.CGC_MATRIZ = N.CGC OR F.CGC = N.CGC_MATRIZ)\n"
        "   AND (T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "        OR T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
        "        OR T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
        "   AND ((NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "         AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL)\n"
        "        OR T.VALOR > NVL(T.VALOR_PAGO, 0) + KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.SEQUENCIAL_TITULO_PAGAR))\n"
        ") WHERE \"Valor Aberto\" > 0");
    // The formats are set after each opening, since abre closes and reopens the query and the
    // fields come from its result.
    Q_Titulo_Adiantamento->afterOpen = [](db::Query& q) {
        for (const char* c : {"Valor Título", "Valor Aberto", "Ressarcimento em Aberto"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00");
    };
    ds_ = new db::DataSource(Q_Titulo_Adiantamento);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(ds_);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    // Several advances can be marked at once; B_AdicionaClick goes through the marks and not
    // through the grid's current row.
    DBGrid1->setMultiSelect(true);
    // The payable's own key stays behind the grid: the link statement reads it from the row.
    for (const auto& [campo, titulo, largura] :
         {std::tuple<const char*, const char*, int>{"Empresa", "Empresa", 60}, {"Data Emissão", "Data Emissão", 90},
          {"Número Título", "Número Título", 100}, {"Origem", "Origem", 110}, {"Vencimento", "Vencimento", 80},
          {"Valor Título", "Valor Título", 90}, {"Valor Aberto", "Valor Aberto", 90},
          {"Ressarcimento em Aberto", "Ressarcimento em Aberto", 160}, {"Data Liquidação", "Data Liquidação", 110},
          {"CODIGO_FORNECEDOR", "Fornecedor", 80}, {"RAZAO_SOCIAL", "Razão Social", 220}})
        DBGrid1->addColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo), largura);
    col->addWidget(DBGrid1);
    resize(1260, 360);
    finishCreate();
}

// The data source points at the query, so it is deleted first, and runDestroy comes before both
// while they still exist.
TF_NotaEntradaDetalheTituloAdiantamento::~TF_NotaEntradaDetalheTituloAdiantamento() {
    runDestroy();
    delete ds_;
    delete Q_Titulo_Adiantamento;
}

// Opens the list for one supplier CGC and company. Both are kept so that B_AdicionaClick can load
// the same list again after linking. The query is closed first, so the new parameters take effect
// on the opening that follows.
void TF_NotaEntradaDetalheTituloAdiantamento::abre(const QVariant& cgc, const QVariant& empresa) {
    cgc_ = cgc;
    empresa_ = empresa;
    Q_Titulo_Adiantamento->close();
    Q_Titulo_Adiantamento->paramByName("CGC").setValue(cgc);
    Q_Titulo_Adiantamento->paramByName("CODIGO_EMPRESA").setValue(empresa);
    Q_Titulo_Adiantamento->open();
}

// Writes the note's key into each marked title and then refreshes both lists. With nothing marked
// it only shows the message.
void TF_NotaEntradaDetalheTituloAdiantamento::B_AdicionaClick() {
    const QList<db::Bookmark> marcados = DBGrid1->selectedRows();
    if (marcados.isEmpty()) {
        ui::showMessage("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !", ui::MessageKind::Error);
        return;
    }
    // The note must already have its key here, which means the header has been stored before this
    // window is used.
    const QVariant nota = editor_->MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    for (db::Bookmark b : marcados) {
        // The title's key is read from the query's current row, so the query has to be moved to
        // each mark before the update.
        Q_Titulo_Adiantamento->gotoBookmark(b);
        conexao().execute("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :N WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                          {{"N", nota}, {"T", Q_Titulo_Adiantamento->fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
    }
    // The updates went past the open query, so the list is loaded again here, and the editor
    // reloads its payables to take in the titles just linked.
    abre(cgc_, empresa_);
    editor_->abreVencimentos();
}

// --- Purchase reference ----------------------------------------------------------------------------------

TF_NotaEntradaDetalheCompraReferente::TF_NotaEntradaDetalheCompraReferente(TF_NotaEntradaDetalhe* editor)
    : ui::Form(editor, "F_NotaEntradaDetalheCompraReferente"), editor_(editor) {
    setCaption("Compra Referente");
    auto* col = new QVBoxLayout(this);
    EdtCompra = ui::labelled(ui::addRow(col), "Compra Referente", new ui::Edit(this, "EdtCompra"));
    // The limit applies to typing; both suggested texts below fit within its 22 characters.
    EdtCompra->setMaxLength(22);
    // The suggestion depends on whether the editor holds a service or an automatic note. It
    // reaches compra_ref only when the field is left or OK is pressed.
    EdtCompra->setText(editor->modoServico() ? "Lenha" : "Bovinos para Abate");
    EdtCompra->onExit = [this](QObject*) { editor_->compra_ref = EdtCompra->text(); };
    auto* barra = ui::addRow(col);
    B_OK = new ui::SpeedButton(this, "B_OK", "&OK");
    B_Cancela = new ui::SpeedButton(this, "B_Cancela", "&Cancela");
    barra->addWidget(B_OK);
    barra->addWidget(B_Cancela);
    // The text typed reaches the note also when OK is pressed without leaving the field.
    B_OK->onClick = [this](QObject*) {
        editor_->compra_ref = EdtCompra->text();
        setModalResult(ui::mrOk);
    };
    // Leaving the field has already stored the text, so the caller must tell acceptance from
    // cancelling by the modal result and not by whether compra_ref is filled.
    B_Cancela->onClick = [this](QObject*) { setModalResult(ui::mrCancel); };
    finishCreate();
}

// --- Settlement row --------------------------------------------------------------------------------------

TF_NotaEntradaAcerto::TF_NotaEntradaAcerto(TF_NotaEntradaDetalhe* editor)
    : TF_DetailGrid5(editor, "F_NotaEntradaAcerto"), editor_(editor) {
    // Two pages share one settlement row: the general page edits it through the editor's data
    // source, while the lots page lists rows of another table, read by a query this dialog owns
    // and changed by direct statements.
    setCaption("Detalhes do Acerto");
    db::DataSource* ds = editor->DS_Acerto;
    // The body is kept here because Corpo is pointed at the general page below; it is put back
    // once the pages are filled.
    QVBoxLayout* corpo = Corpo;
    auto* cabecalho = ui::addRow(Corpo);
    for (auto [nome, titulo, coluna] : {std::tuple{"EdtData", "Data", "DATA"}, {"EdtUsuario", "Usuário", "USUARIO"}}) {
        auto* e = ui::labelled(cabecalho, titulo, new ui::DBEdit(this, nome), 1);
        e->bind(ds, coluna);
        e->setEnabled(false);
    }
    auto* paginas = new ui::PageControl(this, "PageControlAcerto");
    Corpo->addWidget(paginas, 1);
    PaginaGeral = paginas->addPage("TabGeral", "G&eral");
    Corpo = new QVBoxLayout(PaginaGeral);
    // The empty last argument means that choosing an order only stores its number: nothing else in
    // the row is derived from it.
    EdtOrdem = CampoPesquisa(*this, ds, "EdtOrdem", "Ordem de Compra", "ID_ORDEM_COMPRA_GADO",
                             [] { return QString(kSqlOrdemCompra); }, true, [] {});
    EdtPropriedade = CampoPesquisa(*this, ds, "EdtPropriedade", "Propriedade Rural", "ID_PROPRIEDADE_RURAL",
                                   [] { return QString(kSqlPropriedade); }, true, [] {});
    Descricao(*this, ds, "DESCRICAO");
    EdtIcmsOrigem = CampoDetalhe(*this, ds, "EdtIcmsOrigem", "Despesas Acessorias - Adicional de Custo", "ICMS_ORIGEM");
    EdtBruto = CampoDetalhe(*this, ds, "EdtBruto", "Subtotal", "VALOR_BRUTO");
    // The Funrural captions take the plant's own name of the contribution when the window shows.
    auto campoRotulado = [&](const char* nome, const char* coluna, ui::Label*& rotulo) {
        // Made by hand instead of with CampoDetalhe because the label itself is handed back
        // through rotulo: FormShow replaces its text with the company's own wording. "Desconto" is
        // only what it holds until then.
        auto* linha = ui::addRow(Corpo);
        rotulo = new ui::Label(this, QString("Lbl") + nome, "Desconto");
        auto* e = new ui::DBEdit(this, QString("Edt") + nome);
        rotulo->setBuddy(e);
        linha->addWidget(rotulo);
        linha->addWidget(e, 1);
        ui::captionFollows(rotulo, e);
        e->bind(ds, coluna);
        return e;
    };
    EdtFunrural = campoRotulado("Funrural", "VALOR_FUNRURAL", LblFunrural);
    EdtAdiantamento = CampoDetalhe(*this, ds, "EdtAdiantamento", "Adiantamento", "VALOR_ADIANTAMENTO");
    EdtLiquido = CampoDetalhe(*this, ds, "EdtLiquido", "Total Líquido", "VALOR_LIQUIDO");
    EdtNotaProdutor = CampoDetalhe(*this, ds, "EdtNotaProdutor", "Nota Fiscal do Produtor", "NOTA_FISCAL_PRODUTOR");
    {
        // The buttons go onto the row just added for the producer's note, found as the last item
        // of Corpo, so this block has to stay directly after that field.
        auto* linha = qobject_cast<QBoxLayout*>(Corpo->itemAt(Corpo->count() - 1)->layout());
        B_NotaProdutor = new ui::SpeedButton(this, "B_NotaProdutor", "...", "Consulta Nota Fiscal do Produtor");
        B_LimpaNotaProdutor = new ui::SpeedButton(this, "B_LimpaNotaProdutor", "Limpa", "Limpa as Notas Fiscais do Produtor");
        linha->addWidget(B_NotaProdutor);
        linha->addWidget(B_LimpaNotaProdutor);
        B_NotaProdutor->onClick = [this](QObject*) { NotaProdutorLookup(); };
        B_LimpaNotaProdutor->onClick = [this](QObject*) { LimpaNotaProdutor(); };
        // F3 is wired by hand because this look-up appends to a list of numbers, whereas the
        // common helper would replace the field's content.
        EdtNotaProdutor->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            key = 0;
            B_NotaProdutor->click();
        };
    }
    EdtAliquotaFunrural = campoRotulado("AliquotaFunrural", "ALIQUOTA_FUNRURAL", LblAliquotaFunrural);
    EdtDespesa = CampoDetalhe(*this, ds, "EdtDespesa", "Despesa", "VALOR_DESPESAS");
    auto* icms = new ui::GroupBox(PaginaGeral, "GroupIcmsGado", "&Demonstrativo de Crédito de ICMS - Gado");
    auto* linhaIcms = new QHBoxLayout(icms);
    auto* data = ui::labelled(linhaIcms, "Data", new ui::DBDateEdit(this, "EdtDataIcms"), 1);
    data->bind(ds, "DATA_ICMS");
    for (auto [nome, titulo, coluna] :
         {std::tuple{"EdtEspecieIcms", "Espécie", "ESPECIE_ICMS"}, {"EdtCidadeIcms", "Município", "CIDADE_ICMS"}}) {
        auto* e = ui::labelled(linhaIcms, titulo, new ui::DBEdit(this, nome), 1);
        e->bind(ds, coluna);
        e->setCharCase(ui::CharCase::Upper);
    }
    Corpo->addWidget(icms);
    Corpo->addStretch(1);

    ui::TabSheet* lotes = paginas->addPage("TabLotes", "&Lotes");
    auto* colLotes = new QVBoxLayout(lotes);
    auto* botoes = ui::addRow(colLotes);
    B_IncluirLote = new ui::SpeedButton(this, "B_IncluirLote", "Incluir Lote");
    B_ExcluirLote = new ui::SpeedButton(this, "B_ExcluirLote", "Excluir Lote");
    botoes->addWidget(B_IncluirLote);
    botoes->addWidget(B_ExcluirLote);
    botoes->addStretch(1);
    B_IncluirLote->onClick = [this](QObject*) { IncluirLote(); };
    B_ExcluirLote->onClick = [this](QObject*) { ExcluirLote(); };
    // From here on additions go to the dialog's own body again, as finishCreate expects to find it
    // outside the tab pages.
    Corpo = corpo;
    Q_AcertoLote = new db::Query();
    // The left join keeps a link row visible when its slaughter lot is not found, so it can still
    // be deleted. ID_ACERTO_LOTE is selected without a grid column because ExcluirLote deletes by
    // it.
    Q_AcertoLote->setSql(
        "SELECT AL.ID_ACERTO_LOTE, AL.ID_ACERTO, AL.ID_LOTE_ABATE \"Lote\", L.NUMERO_LOTE \"Número Lote\",\n"
        "       L.SEQUENCIA \"Sequencia\", L.DATA \"Data\"\n"
        "  FROM KORVA_PEC.ACERTO_LOTE AL LEFT JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
        " WHERE AL.ID_ACERTO = :ID_ACERTO ORDER BY AL.ID_ACERTO_LOTE");
    ds_ = new db::DataSource(Q_AcertoLote);
    GridLotes = new ui::DBGrid(this, "GridLotes");
    GridLotes->setDataSource(ds_);
    GridLotes->setReadOnly(true);
    for (const char* c : {"Lote", "Número Lote", "Sequencia", "Data"}) GridLotes->addColumn(c, c, 110);
    colLotes->addWidget(GridLotes, 1);
    auto* menu = new ui::PopupMenu(this, "PopupMenuLotes");
    ui::MenuItem* reais =
        menu->addItem("VisualizadadosReais1", "Visualiza dados Reais", ui::textToShortCut("Ctrl+Shift+F12"));
    // Hidden from the menu, the command can be reached only by its key combination.
    reais->setVisible(false);
    reais->onClick = [this](QObject*) { VisualizaDadosReais(); };
    // The hidden item answers its key combination while the lot grid has the focus.
    ui::setPopupMenu(GridLotes, menu);
    finishCreate();
}

// Same order as in the advances window: the data source goes before the query it refers to.
TF_NotaEntradaAcerto::~TF_NotaEntradaAcerto() {
    runDestroy();
    delete ds_;
    delete Q_AcertoLote;
}

void TF_NotaEntradaAcerto::FormShow() {
    TF_DetailGrid5::FormShow();
    // The advance can be entered while the row is new; once the row is being changed, it is shown
    // only.
    EdtAdiantamento->setEnabled(MainTable->state() != db::DataSetState::Edit);
    EdtPropriedade->setEnabled(false);
    // The property is shown but not chosen here. Its button is disabled as well, because the
    // look-up writes into the field even when the edit is disabled.
    if (auto* b = findChild<ui::SpeedButton*>("B_EdtPropriedade")) b->setEnabled(false);
    mostraPagina(PaginaGeral);
    // The lots are loaded again for the row now shown. A row whose key is still null matches no
    // lot, so the grid is empty.
    Q_AcertoLote->close();
    Q_AcertoLote->paramByName("ID_ACERTO").setValue(MainTable->fieldByName("ID_ACERTO").value());
    Q_AcertoLote->open();
    // The wording belongs to the company on the note's header, so it is read at each showing and
    // put into both captions.
    const QString funrural = conexao()
                                 .scalar("SELECT DESCRICAO_FUNRURAL FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                         {{"E", editor_->MainTable->fieldByName("CODIGO_EMPRESA").value()}})
                                 .toString();
    LblFunrural->setText(funrural);
    LblAliquotaFunrural->setText("Alíquota " + funrural);
    // The new text may be longer than the one the layout was made for; the minimum width keeps it
    // from being cut.
    for (ui::Label* l : {LblFunrural, LblAliquotaFunrural}) l->setMinimumWidth(l->sizeHint().width());
}

// Offers the order's producer notes not yet in the row and appends the chosen one to the
// comma-separated text. For "0027, 15A" the query ends in NOT IN (:NFP0, :NFP1).
void TF_NotaEntradaAcerto::NotaProdutorLookup() {
    // The numbers already listed go in as bound values, as they are stored (the column is text: "0027" and
    // "15A" are numbers of their own); the order is bound too.
    db::Params valores;
    valores.add("O", MainTable->fieldByName("ID_ORDEM_COMPRA_GADO").value());
    QStringList marcas;
    for (const QString& n : MainTable->fieldByName("NOTA_FISCAL_PRODUTOR").asString().split(',', Qt::SkipEmptyParts)) {
        // Stray commas and blanks give no marker, and since names count the markers made so far,
        // the numbering has no gaps.
        if (n.trimmed().isEmpty()) continue;
        const QString nome = QString("NFP%1").arg(marcas.size());
        marcas << ":" + nome;
        valores.add(nome, n.trimmed());
    }
    // With no number listed the NOT IN part is left out altogether, because an empty pair of
    // brackets is not valid SQL.
    const QString sql = "SELECT NUMERO_NOTA_FISCAL_PRODUTOR \"NFP\", DATA_EMISSAO \"Data Emissão\", VALOR_TOTAL "
                        "\"Valor Total\", VALOR_ICMS \"Valor ICMS\" FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE "
                        "ID_ORDEM_COMPRA_GADO = :O" +
                        (marcas.isEmpty() ? QString() : " AND NUMERO_NOTA_FISCAL_PRODUTOR NOT IN (" + marcas.join(", ") + ")");
    TF_PesquisaGlobal5 dlg(this);
    const QVariant escolhida = dlg.Open(sql, valores, 1, 2, 3, pgWordSearch);
    if (!escolhida.isValid() || escolhida.isNull()) return;
    const QString atual = MainTable->fieldByName("NOTA_FISCAL_PRODUTOR").asString();
    const QString numero = escolhida.toString().trimmed();
    // The first number goes in alone and later ones after ", ". Readers split at the comma and
    // trim, so the blank after it does no harm.
    MainTable->fieldByName("NOTA_FISCAL_PRODUTOR").setValue(atual.isEmpty() ? numero : atual + ", " + numero);
}

void TF_NotaEntradaAcerto::LimpaNotaProdutor() { MainTable->fieldByName("NOTA_FISCAL_PRODUTOR").clear(); }

// Lot rows refer to the settlement by its key, so a settlement still being typed is saved before
// they change. Going back to edit mode lets the user carry on with the same row; a row being
// browsed is left alone.
void TF_NotaEntradaAcerto::gravaPendente() {
    if (!editando(MainTable)) return;
    Grava();
    MainTable->edit();
}

// Saves the settlement, lets the user pick a lot and links it. The row stays saved even when the
// search is then closed without a choice.
void TF_NotaEntradaAcerto::IncluirLote() {
    gravaPendente();
    // Order 0 (or none) lists the lots of every order.
    const QVariant acerto = MainTable->fieldByName("ID_ACERTO").value();
    db::Params valores;
    // The order is turned into a number because the query compares it with 0: a null parameter
    // would make both sides of the OR fail and list nothing.
    valores.add("O", qint64(MainTable->fieldByName("ID_ORDEM_COMPRA_GADO").asFloat()));
    valores.add("A", acerto);
    // Only this settlement's lots are left out, so one lot cannot be linked twice to it, though a
    // lot linked to another settlement is still offered.
    const QString sql = "SELECT L.ID_LOTE_ABATE \"Lote\", L.NUMERO_LOTE \"Número Lote\", L.SEQUENCIA \"Sequencia\", "
                        "L.DATA \"Data\", L.ID_ORDEM_COMPRA_GADO \"Ordem de Compra\" FROM KORVA_PEC.LOTE_ABATE L "
                        "WHERE (:O = 0 OR L.ID_ORDEM_COMPRA_GADO = :O) AND NOT EXISTS (SELECT 1 FROM "
                        "KORVA_PEC.ACERTO_LOTE A WHERE A.ID_ACERTO = :A AND A.ID_LOTE_ABATE = L.ID_LOTE_ABATE)";
    TF_PesquisaGlobal5 dlg(this);
    const QVariant lote = dlg.Open(sql, valores, 1, 2, 3, pgWordSearch);
    if (!lote.isValid() || lote.isNull()) return;
    // The link is written immediately, without waiting for the dialog's save; the key comes from
    // the database sequence.
    conexao().execute("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE)\n"
                      "VALUES (korva_pec.sq_acerto_lote.NEXTVAL, :A, :L)",
                      {{"A", acerto}, {"L", lote}});
    Q_AcertoLote->close();
    Q_AcertoLote->open();
}

// Deletes the link of the grid's current lot, not the lot itself. The empty list is tested before
// asking, and the settlement is saved only after the user agrees, so answering no changes nothing.
void TF_NotaEntradaAcerto::ExcluirLote() {
    if (Q_AcertoLote->isEmpty()) return;
    if (ui::ask("Deseja excluir o registro?") != ui::mrYes) return;
    gravaPendente();
    conexao().execute("DELETE FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO_LOTE = :I",
                      {{"I", Q_AcertoLote->fieldByName("ID_ACERTO_LOTE").value()}});
    Q_AcertoLote->close();
    Q_AcertoLote->open();
}

void TF_NotaEntradaAcerto::VisualizaDadosReais() {
    // The login is a replaceable function that may not be set; it is tested before being called,
    // and without it the command does nothing. A refused login ends it too.
    if (!faturamento::loginFaturamento || !faturamento::loginFaturamento(this)) return;
    // The login only proves who is at the keyboard; the real data is shown only to a user holding the right.
    if (!PermissaoAcesso("VISUALIZA_DADOS_REAIS", objectName())) {
        ui::showMessage("Usuário sem permissão para visualizar os dados reais.", ui::MessageKind::Error);
        return;
    }
    const bool mostra = !EdtAliquotaFunrural->isVisible();
    for (QWidget* w : {static_cast<QWidget*>(EdtAliquotaFunrural), static_cast<QWidget*>(EdtDespesa),
                       static_cast<QWidget*>(LblAliquotaFunrural)})
        w->setVisible(mostra);
}

// --- Recoverable origin ICMS -----------------------------------------------------------------------------

double IcmsRecuperavelOrigem(double nota, double ordem, double propriedade, double entidade, const QString& notasProdutor) {
    // The property's postal code leads to its city and so to the state, which selects the ICMS
    // discount applied further down. The city comes from ID_CIDADE, or from CODIGO_CIDADE where
    // that is null.
    const QString uf = conexao()
                           .scalar("SELECT C.UF FROM KORVA_PEC.PROPRIEDADE_RURAL P, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE C\n"
                                   " WHERE P.ID_PROPRIEDADE_RURAL = :P AND CE.CEP = P.CEP AND C.ID_CIDADE = NVL(CE.ID_CIDADE, CE.CODIGO_CIDADE)",
                                   {{"P", propriedade}})
                           .toString();
    // MAX together with NVL always gives one row, so an entity that is not found counts as having
    // no special regime, the same as 0.
    const int regime = conexao()
                           .scalar("SELECT NVL(MAX(REGIME_ESPECIAL), 0) FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :E",
                                   {{"E", entidade}})
                           .toInt();
    db::Params params;
    params.add("O", ordem);
    params.add("P", propriedade);
    params.add("UF", uf);
    QStringList filtro;
    int i = 0;
    // Each number is bound as text under its own name: "0027, 15A" becomes IN (:NFP0, :NFP1). With
    // an empty text the filter is dropped, and all producer notes of the order and property count.
    for (const QString& n : notasProdutor.split(',', Qt::SkipEmptyParts)) {
        const QString nome = QString("NFP%1").arg(i++);
        params.add(nome, n.trimmed());
        filtro << ":" + nome;
    }
    // DISTINCT matters: two lines of the same species on the entry note would otherwise add that
    // species' producer notes twice.
    const db::ResultSet especies = conexao().select(
        "SELECT DISTINCT ID_ESPECIE_GADO FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}});
    double total = 0;
    for (const auto& e : especies.rows) {
        params.add("E", e.value(0));
        // One row per producer note, with the full tax and the discounted tax. Items of 10000.55
        // at 12 percent give 1200.066, cut to 1200.06; a discount of 20 takes off 240.012, and
        // 960.048 is rounded to 960.05. Without a discount for the species and state, both columns
        // are equal.
        const db::ResultSet rs = conexao().select(
            "SELECT TRUNC(SUM(I.VALOR) * N.ALIQUOTA_ICMS / 100, 2),\n"
            "       CASE WHEN MAX(PG.DESCONTO_ICMS) IS NULL THEN TRUNC(SUM(I.VALOR) * N.ALIQUOTA_ICMS / 100, 2)\n"
            "            ELSE ROUND(TRUNC(SUM(I.VALOR) * N.ALIQUOTA_ICMS / 100, 2) -\n"
            "                       TRUNC(SUM(I.VALOR) * N.ALIQUOTA_ICMS / 100, 2) * MAX(PG.DESCONTO_ICMS) / 100, 2) END\n"
            "  FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N\n"
            "  JOIN KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR I ON I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR\n"
            "  LEFT JOIN KORVA_PEC.PAUTA_COMPRA_GADO PG ON PG.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND PG.UF = :UF\n"
            " WHERE N.ID_ORDEM_COMPRA_GADO = :O AND N.ID_PROPRIEDADE_RURAL = :P AND I.ID_ESPECIE_GADO = :E" +
                QString(filtro.isEmpty() ? "" : "\n   AND N.NUMERO_NOTA_FISCAL_PRODUTOR IN (" + filtro.join(", ") + ")") +
                "\n GROUP BY N.ID_NOTA_FISCAL_PRODUTOR, N.ALIQUOTA_ICMS",
            &params);
        // The cents are cut for each producer note before adding, so the sum can be lower than the
        // tax on the joined amounts: two notes of 0.019 give 0.02, not 0.03.
        double cheio = 0, descontado = 0;
        for (const auto& r : rs.rows) {
            cheio += r.value(0).toDouble();
            descontado += r.value(1).toDouble();
        }
        // An entity under the special regime recovers the full tax; the others get the amount
        // after the state's discount.
        total += regime != 0 ? cheio : descontado;
    }
    // An entry note without species lines never enters the loop and gives 0.
    return total;
}
