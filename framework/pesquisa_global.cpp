/*
 * Runs a modal lookup over the SQL its caller has put in Query, and offers two helpers for lookup
 * grids in general. Open shows the form; showing it triggers FormShow, which opens the query
 * directly or, with WordSearch on, through B_PesquisaClick and the bound WordSearch parameter. OK
 * and a double click both end in mrOk, after which Open copies the current row into Results and
 * returns one field. The sorting helper keeps its state in the SQL text itself, so the text tells
 * which direction comes next.
 */
#include "framework/pesquisa_global.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/entry_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

void OrdenaPesquisaPorColuna(ui::DBGrid& grid, int column) {
    db::DataSource* ds = grid.dataSource();
    if (!ds || !ds->dataSet() || column < 0 || column >= grid.columnCount()) return;
    db::Query& q = *ds->dataSet();
    ui::HourglassCursor cursor;
    const QString campo = NomeCampoSQL(CampoDaColuna(grid.queryModel(), column));
    const QString guardado = q.sql().text();
    const db::Params parametros = q.params();
    QString texto = guardado;
    while (texto.endsWith('\n')) texto.chop(1);
    // Keywords are looked up in a lower-case copy, while the pieces are cut from texto, so names
    // and literals keep their case.
    const QString minusc = texto.toLower();
    const int pWhere = minusc.indexOf("where");
    const int pOrdem = minusc.indexOf("order by");
    const QString base = texto.left(pWhere >= 0 ? pWhere : pOrdem >= 0 ? pOrdem : texto.size());
    QString condicao, ordem;
    // The 6 skips the keyword and one character after it. In "select * from t where a=1 order by
    // b" the where is at 16 and the order by at 26, so 4 characters from 22 give "a=1 ", trimmed
    // below, and the ordering read from 35 is "b".
    if (pWhere >= 0) condicao = texto.mid(pWhere + 6, (pOrdem > pWhere ? pOrdem : texto.size()) - pWhere - 6);
    if (pOrdem >= 0) ordem = texto.mid(pOrdem + 9).trimmed();
    // The SQL comment after the direction is the memory of the last click: ascending on this same
    // column turns to descending, and anything else starts at ascending.
    const QString direcao =
        guardado.contains(" order by " + campo + " ASC /* ORDER ASC */") ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */";
    QString novo = base;
    if (!condicao.trimmed().isEmpty()) novo += " where " + condicao.trimmed();
    if (ordem != campo) novo += " order by " + campo + direcao;
    // Puts the values saved before the text changed back by name; a parameter the current text
    // lacks is skipped.
    auto devolveParametros = [&] {
        for (const db::Param& p : parametros)
            if (db::Param* alvo = q.params().find(p.name())) *alvo = p;
    };
    q.sql().setText(novo);
    devolveParametros();
    try {
        q.close();
        q.open();
    } catch (const std::exception&) {
        // The cursor is restored before the message waits for the user. The old text, values and
        // rows follow; an exception from this second opening is not caught here and reaches the
        // caller.
        cursor.restore();
        ui::showMessage("Erro no filtro!", ui::MessageKind::Error);
        q.sql().setText(guardado);
        devolveParametros();
        q.close();
        q.open();
        ui::silentAbort();
    }
}

void AjustaColunasPesquisa(ui::DBGrid& grid) {
    // Asks the grid for its model at each run, because columns and rows may differ after a reset.
    auto ajusta = [&grid] {
        // A value wider than this is read by widening the column; the rows measured are those a
        // lookup shows at first.
        constexpr int kValorMaisLargo = 360, kLinhasMedidas = 500;
        QAbstractItemModel* m = grid.model();
        if (!m) return;
        QHeaderView* h = grid.horizontalHeader();
        const QFontMetrics fm = grid.fontMetrics();
        for (int i = 0; i < m->columnCount(); ++i) {
            if (grid.isColumnHidden(i)) continue;
            int valores = 0;
            for (int r = 0; r < std::min(m->rowCount(), kLinhasMedidas); ++r)
                valores = std::max(valores, fm.horizontalAdvance(m->index(r, i).data().toString()) + 12);
            // With a 90 pixel title and a 520 pixel value the width is 360; a 400 pixel title gets
            // 400, because the title is compared after the bound is applied.
            grid.QTableView::setColumnWidth(i, std::max(h->sectionSizeHint(i), std::min(valores, kValorMaisLargo)));
        }
    };
    // The connection is to the model present now, so callers set the data source first. The grid
    // as context object ends the connection when it is destroyed.
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, &grid, ajusta);
    ajusta();
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : ui::Form(owner, "F_PesquisaGlobal") {
    setCaption("Pesquisa ");
    auto* layout = new QVBoxLayout(this);
    auto* barra = new ui::Panel(this, "ToolBar1");
    auto* lb = new QHBoxLayout(barra);
    B_OK = CriaBotaoBarra(barra, lb, "B_OK", "&OK", {});
    B_Cancela = CriaBotaoBarra(barra, lb, "B_Cancela", "&Cancela", {});
    B_Tabela = CriaBotaoBarra(barra, lb, "B_Tabela", "&Tabela", {});
    B_Tabela->setVisible(false);
    lb->addStretch();
    layout->addWidget(barra);
    B_OK->onClick = [this](QObject*) { setModalResult(ui::mrOk); };
    B_Cancela->onClick = [this](QObject*) { setModalResult(ui::mrCancel); };

    Panel1 = new ui::Panel(this, "Panel1");
    auto* lp = new QHBoxLayout(Panel1);
    B_Pesquisa = CriaBotaoBarra(Panel1, lp, "B_Pesquisa", "&Pesquisar", {});
    B_Pesquisa->onClick = [this](QObject*) { B_PesquisaClick(); };
    lp->addWidget(new QLabel("Modo de Pesquisa:", Panel1));
    Word_Search = new ui::Edit(Panel1, "Word_Search");
    lp->addWidget(Word_Search);
    RadioButton1 = new QRadioButton(QString::fromUtf8("Conteúdo"), Panel1);
    RadioButton1->setToolTip(QString::fromUtf8("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = new QRadioButton("Iniciado por", Panel1);
    RadioButton2->setToolTip(QString::fromUtf8("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton("Finalizado por", Panel1);
    RadioButton3->setToolTip("Considera o final do campo para executar a pesquisa");
    int n = 1;
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) {
        r->setObjectName(QString("RadioButton%1").arg(n++));
        registerComponent(r);
        lp->addWidget(r);
    }
    RadioButton1->setChecked(true);
    layout->addWidget(Panel1);

    Query = new db::Query(db::defaultDatabase());
    Query->objectName = "Query";
    DataSource1 = new db::DataSource(Query);
    registerDataSet(Query);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setReadOnly(true);
    DBGrid1->onTitleClick = [](ui::DBGrid& g, int c) { OrdenaPesquisaPorColuna(g, c); };
    DBGrid1->onDblClick = [this](QObject*) { B_OK->click(); };
    AjustaColunasPesquisa(*DBGrid1);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->addItem("Pesquisar1", "&Pesquisar", ui::textToShortCut("F3"));
    PopupMenu1->addSeparatorItem();
    OK1 = PopupMenu1->addItem("OK1", "OK", ui::textToShortCut("Enter"));
    Cancela1 = PopupMenu1->addItem("Cancela1", "Cancela", ui::textToShortCut("Esc"));
    Pesquisar1->onClick = [this](QObject*) { B_PesquisaClick(); };
    OK1->onClick = [this](QObject*) { B_OK->click(); };
    Cancela1->onClick = [this](QObject*) { B_Cancela->click(); };
    setPopupMenu(PopupMenu1);
    // Both menus bind Enter: the form's accepts the row, while this one, set on Panel1, searches
    // and moves the focus to the grid.
    PopupMenu2 = new ui::PopupMenu(Panel1, "PopupMenu2");
    Pesquisar2 = PopupMenu2->addItem("Pesquisar2", "&Localizar", ui::textToShortCut("Enter"));
    Pesquisar2->onClick = [this](QObject*) {
        B_PesquisaClick();
        DBGrid1->setFocus();
    };
    ui::setPopupMenu(Panel1, PopupMenu2);
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() {
    // The data source was built over Query, so it is deleted first.
    delete DataSource1;
    delete Query;
}

void TF_PesquisaGlobal::FormShow() {
    Pesquisar1->setEnabled(WordSearch);
    // Text from an earlier showing is dropped, so the first search runs with "%%", or "%" in the
    // other two modes, which LIKE matches with any non-null text.
    Word_Search->clear();
    if (WordSearch) {
        Panel1->setVisible(true);
        Word_Search->setFocus();
        B_PesquisaClick();
        return;
    }
    Panel1->setVisible(false);
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    const QString texto = Word_Search->text().toUpper().trimmed();
    // Typing "silva " gives "%SILVA%" for content, "SILVA%" for start and "%SILVA" for end. The
    // upper case is fixed here, so the SQL has to level the case of its column where the
    // comparison is case-sensitive.
    const QString valor = RadioButton2->isChecked() ? texto + "%" : RadioButton3->isChecked() ? "%" + texto : "%" + texto + "%";
    // SQL without this parameter is simply reopened, and the typed text has no effect.
    if (db::Param* p = Query->params().find("WordSearch")) p->setAsString(valor);
    Query->close();
    Query->open();
}

QVariant TF_PesquisaGlobal::Open() {
    if (Query->database() != db::defaultDatabase()) Query->setDatabase(db::defaultDatabase());
    // Closes the query on each way out, an exception included; the returned value is built before
    // the destructor runs.
    struct Fecha {
        db::Query* q;
        ~Fecha() { q->close(); }
    } fecha{Query};
    if (showModal() != ui::mrOk || !Query->active() || Query->isEmpty()) return {};
    Results.clear();
    for (int i = 0; i < Query->fieldCount(); ++i) Results << Query->field(i).value();
    // ResultField counts from 1, so 1 means field(0); a number out of range returns an invalid
    // QVariant even though Results is already filled.
    if (ResultField < 1 || ResultField > Query->fieldCount()) return {};
    return Query->field(ResultField - 1).value();
}

// The index counts from 1 over the fields of the last accepted row; outside that range the result
// is an invalid QVariant.
QVariant TF_PesquisaGlobal::GetResults(int indice) const {
    return indice >= 1 && indice <= Results.size() ? Results[indice - 1] : QVariant();
}
