/*
 * Edits the SQL of a lookup between two marker comments, and builds on that a base dialog shared
 * by several lookup windows. abre wraps the caller's SQL, binds its values, opens the query,
 * prepares the search panel and runs the form modally; searches and title clicks then rewrite only
 * the part at their marker and reopen. Since changing the text can change the parameter list,
 * values are saved before it and put back by name after it. The generation number passed to the
 * constructor selects captions, operator order, ROWID hiding and the automatic choice of a single
 * row.
 */
#include "framework/pesquisa_global2.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/entry_grid5.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {
// These texts are how a later search or ordering finds its place in the SQL. The report lookup
// writes the same two literals itself, so a change here must be made there too.
const char* kMarcaWhere = "/* Clausula WHERE */";
const char* kMarcaOrdem = "/* Clausula ORDER BY */";

// Scans from the end because the wrapper's markers come after the caller's SQL, which might hold
// the same text; returns -1 when no line has it.
int ultima(const db::Query& q, const QString& marca) {
    const QStringList& l = q.sql().lines();
    for (int i = int(l.size()) - 1; i >= 0; --i)
        if (l[i].contains(marca)) return i;
    return -1;
}
}  // namespace

QStringList LinhasPesquisa(const QString& sql, const QString& orderField) {
    // The caller's SQL becomes a subquery so that conditions and ordering can be appended whatever
    // clauses it has itself. The ORDER BY marker is written even without an ordering, because
    // AplicaPesquisa uses it as the end of the search part.
    QStringList l{"SELECT * FROM (", sql, ")", kMarcaWhere, kMarcaOrdem};
    if (!orderField.trimmed().isEmpty()) l << "ORDER BY " + NomeCampoSQL(orderField.trimmed());
    return l;
}

// Requires both markers in the text of q, WHERE before ORDER BY, since their positions are used as
// line indexes.
void AplicaPesquisa(db::Query& q, const QString& campo, const QString& operador, const QString& modoCaixa,
                    const QString& texto) {
    // The value's parameter gets a name the caller's SQL does not use.
    QString nome = "PESQUISA_VALOR";
    // The text without the previous search condition. Without this cut the parameter of the last
    // search would count as taken, and the name would change from one search to the next.
    const QString semBusca = [&] {
        QStringList l = q.sql().lines();
        const int w = ultima(q, kMarcaWhere), o = ultima(q, kMarcaOrdem);
        if (w >= 0 && o > w) l = l.mid(0, w + 1) + l.mid(o);
        return l.join('\n');
    }();
    // The test also matches longer names: if the caller uses only :PESQUISA_VALOR1, both
    // PESQUISA_VALOR and PESQUISA_VALOR1 are refused and PESQUISA_VALOR2 is taken.
    for (int n = 1; semBusca.contains(":" + nome, Qt::CaseInsensitive); ++n) nome = QString("PESQUISA_VALOR%1").arg(n);

    const int iWhere = ultima(q, kMarcaWhere);
    const int iOrdem = ultima(q, kMarcaOrdem);
    QStringList linhas = q.sql().lines();
    // Removes the old marker and condition but keeps the ORDER BY marker. With the markers at 3
    // and 5, two removals bring the latter to 3, and the two insertions below push it back to 5,
    // so repeated searches do not lengthen the text.
    if (iOrdem > iWhere) {
        for (int i = 0; i < iOrdem - iWhere; ++i) linhas.removeAt(iWhere);
    }
    QString coluna = NomeCampoSQL(campo);
    QString valor = texto;
    // The mode is recognised by the radio button's caption, ampersand included, so captions and
    // these literals must change together; any other text compares without case conversion.
    // Converting both column and value makes the comparison ignore case.
    if (modoCaixa == QString::fromUtf8("&Maiúsculas")) {
        coluna = "Upper(" + coluna + ")";
        valor = valor.toUpper();
    } else if (modoCaixa == QString::fromUtf8("Mi&núsculas")) {
        coluna = "Lower(" + coluna + ")";
        valor = valor.toLower();
    }
    valor = valor.trimmed();
    // For "silva" with "Contendo" in upper case the line becomes WHERE Upper(column) LIKE
    // :PESQUISA_VALOR, bound to "%SILVA%". An operator such as ">=" goes into the SQL as it
    // stands, so it must come from the fixed list, and the value gets no wildcards.
    QString predicado = "LIKE :" + nome;
    if (operador == "Contendo")
        valor = "%" + valor + "%";
    else if (operador == "Iniciado")
        valor = valor + "%";
    else if (operador == "Finalizado")
        valor = "%" + valor;
    else
        predicado = operador + " :" + nome;
    linhas.insert(iWhere, kMarcaWhere);
    linhas.insert(iWhere + 1, "WHERE " + coluna + " " + predicado);
    const db::Params antes = q.params();
    q.sql().setLines(linhas);
    for (const db::Param& p : antes)
        if (db::Param* alvo = q.params().find(p.name())) *alvo = p;
    // Bound after the loop above, which may have copied the previous search's value into a
    // parameter of the same name.
    q.paramByName(nome).setAsString(valor);
    q.open();
}

void OrdenaPesquisaTitulo(db::Query& q, QString campo) {
    ui::HourglassCursor cursor;
    QStringList linhas = q.sql().lines();
    const int o = ultima(q, kMarcaOrdem);
    // Everything from the marker on is the old ordering and is dropped. The search condition
    // stands before it and survives, and its bound value returns through the loop below.
    if (o >= 0) linhas = linhas.mid(0, o);
    linhas << kMarcaOrdem << "ORDER BY " + NomeCampoSQL(campo);
    const db::Params antes = q.params();
    q.sql().setLines(linhas);
    for (const db::Param& p : antes)
        if (db::Param* alvo = q.params().find(p.name())) *alvo = p;
    q.open();
}

// Leaves finishCreate to the derived constructors, which call it after adding their own controls.
TPesquisaBase::TPesquisaBase(QWidget* owner, const QString& name, int geracao, bool comGrade)
    : ui::Form(owner, name), geracao_(geracao) {
    setCaption("Pesquisa ");
    auto* layout = new QVBoxLayout(this);
    auto* barra = new ui::Panel(this, "ToolBar1");
    barra_ = new QHBoxLayout(barra);
    B_OK = CriaBotaoBarra(barra, barra_, "B_OK", "&OK", {});
    B_Cancela = CriaBotaoBarra(barra, barra_, "B_Cancela", "&Cancela", {});
    B_Tabela = CriaBotaoBarra(barra, barra_, "B_Tabela", "&Tabela", {});
    B_Tabela->setVisible(false);
    if (geracao_ > 2) {
        B_Localiza = CriaBotaoBarra(barra, barra_, "B_Localiza", "&Localizar", "Localiza um registro");
        B_Localiza->setEnabled(false);
        B_Localiza->onClick = [this](QObject*) { Pesquisa(); };
    }
    barra_->addStretch();
    layout->addWidget(barra);
    B_OK->onClick = [this](QObject*) { setModalResult(ui::mrOk); };
    B_Cancela->onClick = [this](QObject*) { setModalResult(ui::mrCancel); };

    Panel1 = new ui::Panel(this, "Panel1");
    auto* lp = new QHBoxLayout(Panel1);
    ComboBox1 = new ui::ComboBox(Panel1, "ComboBox1");
    ComboBox2 = new ui::ComboBox(Panel1, "ComboBox2");
    // The order matters to callers, who pass the default operator as a position: 1 is "Contendo"
    // in generation 2 but "Iniciado" in the later ones, where "Contendo" is 3.
    ComboBox2->setItems(geracao_ == 2 ? QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}
                                      : QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
    Word_Search = new ui::Edit(Panel1, "Word_Search");
    RadioMaiuscula = new QRadioButton(QString::fromUtf8("&Maiúsculas"), Panel1);
    RadioMinuscula = new QRadioButton(QString::fromUtf8("Mi&núsculas"), Panel1);
    RadioIdentico = new QRadioButton(QString::fromUtf8("&Idêntico"), Panel1);
    for (auto [r, n] : {std::pair{RadioMaiuscula, "RadioMaiuscula"}, {RadioMinuscula, "RadioMinuscula"},
                        {RadioIdentico, "RadioIdentico"}}) {
        r->setObjectName(n);
        registerComponent(r);
    }
    RadioMaiuscula->setChecked(true);
    if (geracao_ == 2) {
        B_Pesquisa = CriaBotaoBarra(Panel1, lp, "B_Pesquisa", "&Pesquisar", {});
        B_Pesquisa->onClick = [this](QObject*) { Pesquisa(); };
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search, RadioMaiuscula,
                                                      RadioMinuscula, RadioIdentico})
        lp->addWidget(w);
    layout->addWidget(Panel1);
    Word_Search->onChange = [this](QObject*) { Word_SearchChange(); };
    Word_Search->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            Pesquisa();
        }
    };

    Query = new db::Query(db::defaultDatabase());
    Query->objectName = "Query";
    DataSource1 = new db::DataSource(Query);
    registerDataSet(Query);
    // Without a grid DBGrid1 stays null, and the derived dialog adds its own view through Corpo;
    // hence the null tests on DBGrid1 below.
    if (comGrade) {
        DBGrid1 = new ui::DBGrid(this, "DBGrid1");
        DBGrid1->setDataSource(DataSource1);
        DBGrid1->setReadOnly(true);
        DBGrid1->onTitleClick = [this](ui::DBGrid&, int c) { DBGrid1TitleClick(c); };
        DBGrid1->onDblClick = [this](QObject*) { DBGrid1DblClick(); };
        AjustaColunasPesquisa(*DBGrid1);
        layout->addWidget(DBGrid1, 1);
    }
    Corpo = layout;

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->addItem("Pesquisar1", geracao_ == 2 ? "&Pesquisar" : "&Localizar", ui::textToShortCut("F3"));
    PopupMenu1->addSeparatorItem();
    OK1 = PopupMenu1->addItem("OK1", "OK", ui::textToShortCut("Enter"));
    Cancela1 = PopupMenu1->addItem("Cancela1", "Cancela", ui::textToShortCut("Esc"));
    Pesquisar1->onClick = [this](QObject*) { Pesquisa(); };
    OK1->onClick = [this](QObject*) { B_OK->click(); };
    Cancela1->onClick = [this](QObject*) { B_Cancela->click(); };
    setPopupMenu(PopupMenu1);
    PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
    Localizar1 = PopupMenu2->addItem("Localizar1", geracao_ == 2 ? "&Localizar" : "Localizar", ui::textToShortCut("Enter"));
    Localizar1->onClick = [this](QObject*) {
        Pesquisa();
        if (DBGrid1) DBGrid1->setFocus();
    };
    ui::setPopupMenu(Word_Search, PopupMenu2);
    onShow = [this](ui::Form&) {
        // Generation 2 never sets modoPesquisa_, so it is tested by number. When its panel is
        // hidden the edit is not visible and the focus stays where it is.
        if (modoPesquisa_ || geracao_ == 2) {
            if (Word_Search->isVisible() && Word_Search->isEnabled()) {
                Word_Search->setFocus();
                Word_Search->selectAll();
            }
        } else if (DBGrid1) {
            DBGrid1->setFocus();
        }
    };
}

TPesquisaBase::~TPesquisaBase() {
    delete DataSource1;
    delete Query;
}

QString TPesquisaBase::modoCaixa() const {
    if (RadioMinuscula->isChecked()) return RadioMinuscula->text();
    if (RadioIdentico->isChecked()) return RadioIdentico->text();
    return RadioMaiuscula->text();
}

void TPesquisaBase::reabre() { Query->open(); }

// Has to follow each opening of the query, because it walks the fields of the open result;
// generation 2 leaves ROWID showing.
void TPesquisaBase::ocultaRowid() {
    if (geracao_ == 2) return;
    // A grid showing the query's own columns drops the field's column as it is hidden.
    for (int i = 0; i < Query->fieldCount(); ++i)
        if (Query->field(i).fieldName().compare("ROWID", Qt::CaseInsensitive) == 0) Query->field(i).setVisible(false);
}

void TPesquisaBase::Pesquisa() {
    {
        // The block ends the wait cursor before the dialog is accepted or the action is aborted.
        ui::HourglassCursor cursor;
        AplicaPesquisa(*Query, ComboBox1->text(), ComboBox2->text(), modoCaixa(), Word_Search->text());
        ocultaRowid();
    }
    if (geracao_ == 2) return;
    // A single match is accepted as if OK had been pressed. No match leaves the dialog open with
    // an empty list, and several put the user on the first row.
    if (Query->recordCount() == 1) {
        B_OK->click();
    } else if (Query->recordCount() >= 2) {
        Query->first();
        ui::silentAbort();
    }
}

void TPesquisaBase::DBGrid1TitleClick(int column) {
    if (!DBGrid1 || column < 0 || column >= DBGrid1->columnCount()) return;
    OrdenaPesquisaTitulo(*Query, CampoDaColuna(DBGrid1->queryModel(), column));
    ocultaRowid();
}

void TPesquisaBase::DBGrid1DblClick() { B_OK->click(); }

void TPesquisaBase::Word_SearchChange() {
    if (B_Localiza) B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TPesquisaBase::preparaLista(int defaultField, int defaultOperator, pgStyle style) {
    // Just one of the two buttons exists, depending on the generation.
    QWidget* botao = B_Pesquisa ? B_Pesquisa : B_Localiza;
    if (style == pgWordSearch) {
        botao->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        ComboBox1->setItems(Query->fieldNames());
        ComboBox1->setItemIndex(defaultField - 1);
        if (geracao_ > 2) {
            // The default position counts ROWID, so the name is noted before that entry goes. With
            // ROWID, CODIGO, NOME and position 3, NOME moves from index 2 to 1 and is found again
            // by name.
            const QString escolhido = ComboBox1->text();
            const int rowid = ComboBox1->findText("ROWID", Qt::MatchFixedString);
            if (rowid >= 0) ComboBox1->removeItem(rowid);
            ComboBox1->setItemIndex(ComboBox1->findText(escolhido));
        }
        ComboBox2->setItemIndex(defaultOperator - 1);
        modoPesquisa_ = geracao_ > 2;
    } else {
        botao->setVisible(false);
        Panel1->setVisible(false);
        Pesquisar1->setEnabled(false);
        modoPesquisa_ = false;
    }
}

QVariant TPesquisaBase::abre(const QString& sql, int resultField, int defaultField, int defaultOperator,
                             pgStyle style, const QString& orderField, const db::Params* valores) {
    if (Query->database() != db::defaultDatabase()) Query->setDatabase(db::defaultDatabase());
    Query->close();
    Query->sql().setLines(LinhasPesquisa(sql, geracao_ == 2 ? QString() : orderField));
    // The values need the parameters of the new text, so they are assigned after setLines and
    // before the query opens.
    if (valores)
        for (const db::Param& p : *valores) Query->paramByName(p.name()) = p;
    reabre();
    ocultaRowid();
    preparaLista(defaultField, defaultOperator, style);
    Word_Search->clear();
    // Called directly so that B_Localiza starts disabled even if the box was already empty and
    // clearing it changed nothing.
    Word_SearchChange();
    QVariant resultado;
    // Closes the query when abre ends, also by an exception; the chosen value has been copied to
    // resultado by then.
    struct Fecha {
        db::Query* q;
        ~Fecha() { q->close(); }
    } fecha{Query};
    // resultField counts from 1. Cancelling, an empty list and a number out of range all return
    // the same null value.
    if (showModal() == ui::mrOk && Query->active() && !Query->isEmpty() && resultField >= 1 &&
        resultField <= Query->fieldCount())
        resultado = Query->field(resultField - 1).value();
    return resultado;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : TPesquisaBase(owner, "F_PesquisaGlobal2", 2) {
    keyPreview = true;
    DBGrid1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            B_OK->click();
        }
    };
    finishCreate();
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField_, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    return abre(SQL, ResultField_, DefaultField, DefaultOperator, Style, {});
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, const db::Params& Valores, int ResultField_, int DefaultField,
                                  int DefaultOperator, pgStyle Style) {
    return abre(SQL, ResultField_, DefaultField, DefaultOperator, Style, {}, &Valores);
}
