/*
 * Runs a lookup that can return several marked rows and can filter by an active flag. The caller
 * fills parametrosPesquisa and calls Open, which opens the wrapped SQL, derives the search fields
 * and view columns from it, and shows the form with a first search. Each search starts again from
 * the caller's SQL, adds the typed condition and then the status condition, and reopens. The marks
 * live in a SEL field of the query. Whatever the outcome, Open resets parametrosPesquisa and
 * closes the query, so the parameters must be filled before each call.
 */
#include "framework/pesquisa_global5_report.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/entry_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : TPesquisaBase(owner, "F_PesquisaGlobal5Report", 5, false) {
    pnlAtivo = new ui::Panel(this, "pnlAtivo");
    auto* la = new QHBoxLayout(pnlAtivo);
    chkAtivos = new QCheckBox("Ativos", pnlAtivo);
    chkAtivos->setObjectName("chkAtivos");
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox("Inativos", pnlAtivo);
    chkInativos->setObjectName("chkInativos");
    la->addWidget(chkAtivos);
    la->addWidget(chkInativos);
    for (QCheckBox* c : {chkAtivos, chkInativos}) {
        registerComponent(c);
        // The clicked signal comes from the user and not from setChecked, so resetting the boxes
        // in Open does not start a search.
        connect(c, &QCheckBox::clicked, this, [this, c] { ui::guard(c, [this] { Pesquisa(); }); });
    }
    Corpo->addWidget(pnlAtivo);
    pnlMultiplasSelecao = new ui::Panel(this, "pnlMultiplasSelecao");
    auto* lm = new QHBoxLayout(pnlMultiplasSelecao);
    // The buttons carry no picture: their captions say what they do.
    b_SelecionarTodos = CriaBotaoBarra(pnlMultiplasSelecao, lm, "b_SelecionarTodos", "Selecionar Todos", "Selecionar Todos");
    b_DesmarcarTodos = CriaBotaoBarra(pnlMultiplasSelecao, lm, "b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos");
    b_InverterSelecao = CriaBotaoBarra(pnlMultiplasSelecao, lm, "b_InverterSelecao", QString::fromUtf8("Inverter Seleção"),
                                       QString::fromUtf8("Inverter Seleção"));
    for (ui::SpeedButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) AlargaAoTexto(b);
    b_SelecionarTodos->onClick = [this](QObject*) { marca(1); };
    b_DesmarcarTodos->onClick = [this](QObject*) { marca(0); };
    b_InverterSelecao->onClick = [this](QObject*) { marca(-1); };
    Corpo->addWidget(pnlMultiplasSelecao);

    UPD_Query = new db::UpdateSql(db::defaultDatabase());
    Query->cachedUpdates = true;
    Query->updateObject = UPD_Query;
    cxGrid1DBTableView1 = new ui::GridView(this, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->setDataSource(DataSource1);
    cxGrid1DBTableView1->onDblClick = [this](QObject*) { dblClick(); };
    cxGrid1DBTableView1->onCustomDrawCell = [this](ui::GridView& v, int linha, int, ui::CellStyle& estilo) {
        // recNo counts from 1 and linha from 0: record 5 is row 4. The current row keeps its own
        // colours whatever its status.
        if (v.currentIndex().isValid() && Query->recNo() - 1 == linha) {
            estilo.background = QColor(10, 36, 106);
            estilo.foreground = Qt::white;
        } else if (pnlAtivo->isVisibleTo(this)) {
            // Only the text "1" counts as active; when the view has no column for the flag, each
            // row not current is drawn as inactive.
            const int c = v.columnOfField(parametrosPesquisa.nomeCampoAtivo);
            const bool ativo = c >= 0 && v.queryModel()->data(v.queryModel()->index(linha, c), Qt::DisplayRole).toString() == "1";
            estilo.foreground = ativo ? Qt::black : Qt::red;
        }
    };
    Corpo->addWidget(cxGrid1DBTableView1, 1);
    LimpaParametros();
    // After mrOk the parameters must stay, because Open still reads ResultField to build its list;
    // it clears them itself on leaving.
    onCloseQuery = [this](ui::Form&, bool&) {
        if (modalResult() != ui::mrOk) LimpaParametros();
    };
    finishCreate();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
    // The view reads DataSource1, which the base destructor deletes after this body, so it has to
    // go first.
    delete cxGrid1DBTableView1;
    cxGrid1DBTableView1 = nullptr;
    delete UPD_Query;
}

// The defaults select the second search field and, in this generation's operator list, "Contendo".
// ResultField is used as a zero-based index in Open, so 1 means the second field of the query.
void TF_PesquisaGlobal5Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
    parametrosPesquisa.ResultField = 1;
    parametrosPesquisa.DefaultField = 2;
    parametrosPesquisa.DefaultOperator = 3;
}

void TF_PesquisaGlobal5Report::abreConsultaBase() {
    Query->close();
    // Replaces the whole text, so earlier search and status conditions disappear. The marker lines
    // must match the ones AplicaPesquisa looks for.
    Query->sql().setLines({"SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */"});
    Query->open();
}

void TF_PesquisaGlobal5Report::condicaoAtivo() {
    if (!pnlAtivo->isVisibleTo(this)) return;
    const bool a = chkAtivos->isChecked(), i = chkInativos->isChecked();
    // Both boxes ticked means no restriction; the case of neither ticked is turned away in
    // Pesquisa.
    if (a == i) return;
    // The multiline option lets the caret match at each line start, where AplicaPesquisa writes
    // its condition. The status line then begins with AND and lands after the ORDER BY marker,
    // which works because this dialog writes no ordering there.
    const bool temWhere = Query->sql().text().contains(QRegularExpression("^WHERE ", QRegularExpression::MultilineOption));
    Query->sql().add((temWhere ? "AND " : "WHERE ") + NomeCampoSQL(parametrosPesquisa.nomeCampoAtivo) +
                     (a ? " = 1" : " = 0"));
}

void TF_PesquisaGlobal5Report::Pesquisa() {
    // Returns before the query is touched, so the rows already listed remain.
    if (pnlAtivo->isVisibleTo(this) && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showMessage(QString::fromUtf8("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                        ui::MessageKind::Information);
        return;
    }
    {
        ui::HourglassCursor cursor;
        // Needed before each search: the status condition sits after the ORDER BY marker, outside
        // the part AplicaPesquisa replaces, and would otherwise pile up.
        abreConsultaBase();
        const db::Params antes = Query->params();
        AplicaPesquisa(*Query, ComboBox1->text(), ComboBox2->text(), modoCaixa(), Word_Search->text());
        // Taken after the search value is bound and before condicaoAtivo changes the text, so the
        // value can be put back. AplicaPesquisa has already opened the query, hence the close and
        // reopening that bring the status condition into effect.
        const db::Params busca = Query->params();
        condicaoAtivo();
        for (const db::Param& p : busca)
            if (db::Param* alvo = Query->params().find(p.name())) *alvo = p;
        Query->close();
        Query->open();
    }
    if (Query->recordCount() == 1) {
        B_OK->click();
    } else if (Query->recordCount() >= 2) {
        Query->first();
        ui::silentAbort();
    }
}

// Walks the rows the view displays, not the query's own sequence: 1 marks, 0 unmarks and -1
// inverts. The bookmark brings the user back to the starting row.
void TF_PesquisaGlobal5Report::marca(int modo) {
    if (!Query->active()) Query->open();
    if (Query->isEmpty()) return;
    const db::Bookmark atual = Query->bookmark();
    for (int i = 0; i < cxGrid1DBTableView1->displayedRowCount(); ++i) {
        Query->setRecNo(cxGrid1DBTableView1->displayedQueryRow(i) + 1);
        db::Field& sel = Query->fieldByName("SEL");
        Query->edit();
        // When inverting, only "0" becomes "1"; any other content, an empty one included, becomes
        // "0".
        sel.setAsString(modo == 1 ? "1" : modo == 0 ? "0" : sel.asString() != "0" ? "0" : "1");
        Query->post();
    }
    Query->gotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::dblClick() {
    if (!Query->active() || Query->isEmpty()) return;
    // With multiple selection Open collects rows by their mark, so the clicked row is marked
    // before the dialog is accepted; rows marked earlier are returned with it.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->edit();
        Query->fieldByName("SEL").setAsString("1");
        Query->post();
    }
    B_OK->click();
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
    // Declared outside the try, so it runs last on each way out, after the list has been built
    // from the query and the parameters.
    struct Limpa {
        TF_PesquisaGlobal5Report* f;
        ~Limpa() {
            f->LimpaParametros();
            f->Query->close();
        }
    } limpa{this};
    try {
        if (Query->database() != db::defaultDatabase()) Query->setDatabase(db::defaultDatabase());
        TParametrosPesquisa& p = parametrosPesquisa;
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        // Without a field name from the caller, the text ATIVO anywhere in the SQL turns the
        // status filter on.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains("ATIVO")) p.nomeCampoAtivo = "ATIVO";
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
        abreConsultaBase();
        ocultaRowid();
        Panel1->setVisible(true);
        B_Localiza->setVisible(true);
        Pesquisar1->setEnabled(true);
        QStringList campos = Query->fieldNames();
        // The flag, the mark and ROWID are not offered for searching, so DefaultField counts
        // positions in the shortened list.
        campos.removeIf([&](const QString& c) {
            return c.compare(p.nomeCampoAtivo, Qt::CaseInsensitive) == 0 || c.compare("SEL", Qt::CaseInsensitive) == 0 ||
                   c.compare("ROWID", Qt::CaseInsensitive) == 0;
        });
        ComboBox1->setItems(campos);
        // The view's columns: with multi-select the check column on the selection mark first, then the
        // data fields, and last the hidden active flag the row colours read.
        QVector<ui::GridColumn> colunas;
        const auto coluna = [](const QString& campo) {
            ui::GridColumn c;
            c.fieldName = campo;
            c.readOnly = true;
            return c;
        };
        if (multi && Query->findField("SEL")) {
            ui::GridColumn sel = coluna(Query->findField("SEL")->fieldName());
            sel.readOnly = false;
            sel.checkBox = true;
            sel.blankCaption = true;
            sel.width = 24;
            colunas << sel;
        }
        for (const QString& campo : campos) colunas << coluna(campo);
        if (db::Field* ativo = p.nomeCampoAtivo.isEmpty() ? nullptr : Query->findField(p.nomeCampoAtivo)) {
            ui::GridColumn c = coluna(ativo->fieldName());
            c.visible = false;
            colunas << c;
        }
        cxGrid1DBTableView1->setColumns(colunas);
        cxGrid1DBTableView1->refreshView();
        cxGrid1DBTableView1->setEditing(multi);
        // Up to three search fields share the view's width; more keep the width of their content (the
        // rows on screen measured, not the whole list).
        QHeaderView* cabecalho = cxGrid1DBTableView1->horizontalHeader();
        cabecalho->setResizeContentsPrecision(0);
        cabecalho->setSectionResizeMode(campos.size() > 3 ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
        // Positions count from 1: the default 2 selects campos[1]. A value that is not a number
        // converts to 0 and gives index -1.
        ComboBox1->setItemIndex(p.DefaultField.toInt() - 1);
        ComboBox2->setItemIndex(p.DefaultOperator.toInt() - 1);
        modoPesquisa_ = true;
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        // The first search runs as the dialog shows; one row found is chosen at once.
        const auto mostrar = onShow;
        // The base handler runs first and places the focus, then the search may accept a single
        // row at once.
        onShow = [this, mostrar](ui::Form& f) {
            if (mostrar) mostrar(f);
            Pesquisa();
        };
        // Puts the original handler back on each way out, an exception included. Otherwise each
        // Open would wrap the previous wrapper, and the search would run once more with every
        // call.
        struct Volta {
            std::function<void(ui::Form&)>& alvo;
            std::function<void(ui::Form&)> antigo;
            ~Volta() { alvo = antigo; }
        } volta{onShow, mostrar};
        // A null pointer means cancelled or failed; OK with no row marked returns an empty list
        // instead.
        if (showModal() != ui::mrOk) return nullptr;
        auto lista = std::make_unique<QStringList>();
        if (multi) {
            // A single row needs no mark and is returned whole, one entry per field. With several
            // rows the list holds one field of each row whose SEL is "1", so callers must tell the
            // two shapes apart.
            if (Query->recordCount() == 1) {
                for (int i = 0; i < Query->fieldCount(); ++i) *lista << Query->field(i).asString();
            } else {
                const int campo = p.ResultField.toInt();
                for (Query->first(); !Query->eof(); Query->next())
                    if (Query->fieldByName("SEL").asString() == "1" && campo >= 0 && campo < Query->fieldCount())
                        *lista << Query->field(campo).asString();
            }
        } else {
            // Without multiple selection the list holds the fields of the current row, in query
            // order.
            for (int i = 0; i < Query->fieldCount(); ++i) *lista << Query->field(i).asString();
        }
        return lista;
    } catch (const std::exception&) {
        return nullptr;
    }
}
