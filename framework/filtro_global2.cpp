/*
 * Runs a modal dialog in which the user builds a list filter row by row, and rewrites the browse
 * query's SQL with the result. Criteria live in the Q_Criterio dataset, which the combo boxes,
 * edits and grid all share through DS_Criterio. After OK, Filtro has montaCriterios turn the rows
 * into condition lines and bound values, tries the statement on QryTeste, and only then changes
 * and opens the caller's query. Marker comments in the SQL show where an earlier condition begins,
 * so a new one replaces it instead of piling up.
 */
#include "framework/filtro_global2.h"

#include <QSignalBlocker>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/entry_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {
// The markers are matched against lines already in the query's text, so changing one leaves
// conditions written earlier unrecognised. This code writes the WHERE marker but only looks for
// the ORDER BY one.
const char* kMarcaWhere = "/* Clausula WHERE */";
const char* kMarcaOrdem = "/* Clausula ORDER BY */";

// Unknown counts as text because montaCriterios uses that type for a column the browse query does
// not have.
bool campoTexto(db::FieldType t) {
    return t == db::FieldType::String || t == db::FieldType::Memo || t == db::FieldType::Unknown;
}
bool campoData(db::FieldType t) {
    return t == db::FieldType::Date || t == db::FieldType::DateTime || t == db::FieldType::Time;
}
}  // namespace

TDBComboBoxFiltro::TDBComboBoxFiltro(QWidget* parent, const QString& name)
    : ui::ComboBox(parent, name, Style::DropDownList, "TDBComboBox"), link_(this, [this] { mostra(); }) {
    // Qt emits activated only for a choice made by the user, so setCurrentIndex in mostra never
    // comes back through escolhe.
    connect(this, &QComboBox::activated, this, [this](int i) {
        ui::guard(this, [&] { escolhe(itemText(i)); });
    });
}

void TDBComboBoxFiltro::bind(db::DataSource* ds, const QString& fieldName) {
    link_.setDataSource(ds);
    link_.setFieldName(fieldName);
    mostra();
}

// Writes the choice to the field. If the dataset refuses to enter edit mode, the combo returns to
// the stored value. onChange runs last because its handler reads the new value from the field, not
// from the combo.
void TDBComboBoxFiltro::escolhe(const QString& texto) {
    if (!link_.edit()) {
        mostra();
        return;
    }
    link_.field()->setAsString(texto);
    if (onChange) onChange(this);
}

// Shows the field's value in the list; without a field, or with a value that is not among the
// items, nothing is selected. The carregando_ flag stops a nested call while the index is being
// set.
void TDBComboBoxFiltro::mostra() {
    if (carregando_) return;
    carregando_ = true;
    db::Field* f = link_.field();
    // Showing the field's value is no choice of the user's: the change handler does not run.
    const QSignalBlocker quiet(this);
    setCurrentIndex(f ? findText(f->asString()) : -1);
    carregando_ = false;
}

struct TF_FiltroGlobal2::Criterios {
    QStringList linhas;  // the working list with the new condition
    QStringList fim;     // the order marker and what follows it
    db::Params valores;  // the criteria values, bound by name
};

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : ui::Form(owner, "F_FiltroGlobal2") {
    setCaption("Filtro");
    auto* layout = new QVBoxLayout(this);
    auto* barra = new ui::Panel(this, "ToolBar1");
    auto* lb = new QHBoxLayout(barra);
    B_OK = CriaBotaoBarra(barra, lb, "B_OK", "&OK", {});
    B_Cancela = CriaBotaoBarra(barra, lb, "B_Cancela", "&Cancela", {});
    lb->addStretch();
    layout->addWidget(barra);
    B_OK->onClick = [this](QObject*) { B_OK1Click(); };
    B_Cancela->onClick = [this](QObject*) { B_Cancela1Click(); };

    Q_Criterio = new db::Query(db::defaultDatabase());
    Q_Criterio->objectName = "Q_Criterio";
    Upd_Criterio = new db::UpdateSql(db::defaultDatabase());
    PreparaQueryCriterios(*Q_Criterio, *Upd_Criterio);
    Q_Criterio->afterInsert = [this](db::Query&) { Q_CriterioAfterInsert(); };
    DS_Criterio = new db::DataSource(Q_Criterio);
    registerDataSet(Q_Criterio);
    QryTeste = new db::Query(db::defaultDatabase());
    QryTeste->objectName = "QryTeste";
    registerDataSet(QryTeste);

    Panel2 = new ui::Panel(this, "Panel2");
    auto* l2 = new QHBoxLayout(Panel2);
    for (const char* t : {"Critério de Seleção", "Campo", "Operador", "Valor"})
        l2->addWidget(new QLabel(QString::fromUtf8(t), Panel2));
    DBNavigator1 = new ui::Panel(Panel2, "DBNavigator1");
    auto* ln = new QHBoxLayout(DBNavigator1);
    DBNavigator1_Insere = CriaBotaoBarra(DBNavigator1, ln, "DBNavigator1_Insere", "+", {});
    DBNavigator1_Exclui = CriaBotaoBarra(DBNavigator1, ln, "DBNavigator1_Exclui", "-", {});
    DBNavigator1_Insere->onClick = [this](QObject*) { Q_Criterio->append(); };
    DBNavigator1_Exclui->onClick = [this](QObject*) {
        if (Q_Criterio->active() && !Q_Criterio->isEmpty()) Q_Criterio->deleteRecord();
    };
    l2->addWidget(DBNavigator1);
    layout->addWidget(Panel2);

    // The row being edited, over the list of every criteria row.
    auto* linha = new QHBoxLayout();
    DBComboBox3 = new TDBComboBoxFiltro(this, "DBComboBox3");
    DBComboBox3->setItems({"E", "OU"});
    DBComboBox3->bind(DS_Criterio, "CONECTOR");
    DBComboBox1 = new TDBComboBoxFiltro(this, "DBComboBox1");
    DBComboBox1->bind(DS_Criterio, "CAMPO");
    DBComboBox2 = new TDBComboBoxFiltro(this, "DBComboBox2");
    // These texts are stored in OPERADOR and compared literally in montaCriterios. A new operator
    // needs an entry in its ops table too, and a branch of its own if it takes anything but one
    // plain value.
    DBComboBox2->setItems({"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO", "MAIOR",
                           "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"});
    DBComboBox2->bind(DS_Criterio, "OPERADOR");
    DBComboBox2->onChange = [this](QObject*) { DBComboBox2Change(); };
    DBEdit1 = new ui::DBEdit(this, "DBEdit1");
    DBEdit1->bind(DS_Criterio, "VALOR1");
    DBEdit1->onEnter = [this](QObject*) { DBEdit1Click(); };
    DBEdit2 = new ui::DBEdit(this, "DBEdit2");
    DBEdit2->bind(DS_Criterio, "VALOR2");
    DBEdit2->onEnter = [this](QObject*) { DBEdit2Click(); };
    for (QWidget* w : std::initializer_list<QWidget*>{DBComboBox3, DBComboBox1, DBComboBox2, DBEdit1, DBEdit2})
        linha->addWidget(w);
    layout->addLayout(linha);
    DBCtrlGrid1 = new ui::DBGrid(this, "DBCtrlGrid1");
    DBCtrlGrid1->setDataSource(DS_Criterio);
    DBCtrlGrid1->setReadOnly(true);
    layout->addWidget(DBCtrlGrid1, 1);
    resize(600, 330);
    finishCreate();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // The data source goes before the dataset it was built over.
    delete DS_Criterio;
    delete Q_Criterio;
    delete Upd_Criterio;
    delete QryTeste;
}

void TF_FiltroGlobal2::B_OK1Click() { setModalResult(ui::mrOk); }
void TF_FiltroGlobal2::B_Cancela1Click() { setModalResult(ui::mrCancel); }

// Gives a new row valid starting values. CAMPO is filled only when null, with the first column of
// the query that Filtro was called for.
void TF_FiltroGlobal2::Q_CriterioAfterInsert() {
    Q_Criterio->fieldByName("CONECTOR").setAsString("E");
    Q_Criterio->fieldByName("OPERADOR").setAsString("IGUAL");
    if (Q_Criterio->fieldByName("CAMPO").isNull()) Q_Criterio->fieldByName("CAMPO").setAsString(CampoDefault);
}

// Drops values the new operator does not use. Going from ENTRE to MAIOR keeps VALOR1 and clears
// VALOR2; NULO clears both.
void TF_FiltroGlobal2::DBComboBox2Change() {
    const QString op = Q_Criterio->fieldByName("OPERADOR").asString();
    if (op == "NULO") {
        Q_Criterio->fieldByName("VALOR1").clear();
        Q_Criterio->fieldByName("VALOR2").clear();
    } else if (op != "ENTRE") {
        Q_Criterio->fieldByName("VALOR2").clear();
    }
}

// Runs as the edit gains focus, so the lock follows the current row's operator: NULO takes no
// value.
void TF_FiltroGlobal2::DBEdit1Click() {
    const bool nulo = Q_Criterio->active() && Q_Criterio->fieldByName("OPERADOR").asString() == "NULO";
    DBEdit1->setReadOnly(nulo);
    DBEdit1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// The second value can be typed only for ENTRE, its upper bound.
void TF_FiltroGlobal2::DBEdit2Click() {
    const bool entre = Q_Criterio->active() && Q_Criterio->fieldByName("OPERADOR").asString() == "ENTRE";
    DBEdit2->setReadOnly(!entre);
    DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Builds the new condition lines and the values they bind. False when a value cannot be read as the
// field's type; a date that cannot be read stops silently after its message.
bool TF_FiltroGlobal2::montaCriterios(db::Query& MTable, Criterios& c) {
    const int iWhere = UltimaLinhaCom(c.linhas, kMarcaWhere);
    const int iOrdem = UltimaLinhaCom(c.linhas, kMarcaOrdem);
    if (iOrdem >= 0) {
        c.fim = c.linhas.mid(iOrdem);
        c.linhas = c.linhas.mid(0, iOrdem);
    }
    if (iWhere >= 0 && iWhere < c.linhas.size()) c.linhas = c.linhas.mid(0, iWhere);

    // Names for the criteria values that the query's own parameters do not use.
    int seq = 0;
    // If the query still has FILTRO_CRITERIO_1 and FILTRO_CRITERIO_2 from an earlier filter, the
    // first new name is FILTRO_CRITERIO_3.
    auto novoNome = [&] {
        QString nome;
        do nome = QString("FILTRO_CRITERIO_%1").arg(++seq);
        while (MTable.params().find(nome));
        return nome;
    };
    bool valido = true;
    // Binds one value and returns its placeholder for the SQL. comoTexto forces a string, which
    // LIKE needs even on a numeric column, since "%12%" is not a number.
    auto liga = [&](const QString& texto, db::FieldType tipo, bool comoTexto) {
        const QString nome = novoNome();
        db::Param& p = c.valores.add(nome);
        if (comoTexto || campoTexto(tipo)) {
            p.setAsString(texto);
        } else if (campoData(tipo)) {
            // Accepts both 05/03/2024 and 5/3/2024, and binds the day at 00:00. An empty value is
            // not a date either.
            QDate d = QDate::fromString(texto, "dd/MM/yyyy");
            if (!d.isValid()) d = QDate::fromString(texto, "d/M/yyyy");
            if (!d.isValid()) {
                ui::showMessage(QString::fromUtf8("Data Inválida!\n\rFormato válido : DD/MM/AAAA"),
                                ui::MessageKind::Error);
                ui::silentAbort();
            }
            p.setAsDateTime(QDateTime(d, QTime(0, 0)));
        } else {
            bool ok = false;
            const double v = texto.toDouble(&ok);
            if (!ok) valido = false;
            p.setAsFloat(v);
        }
        return ":" + nome;
    };

    int linha = 0;
    for (Q_Criterio->first(); !Q_Criterio->eof(); Q_Criterio->next(), ++linha) {
        const QString conector = Q_Criterio->fieldByName("CONECTOR").asString();
        const QString campo = Q_Criterio->fieldByName("CAMPO").asString().trimmed();
        const QString operador = Q_Criterio->fieldByName("OPERADOR").asString();
        const QString valor1 = Q_Criterio->fieldByName("VALOR1").asString().trimmed();
        const QString valor2 = Q_Criterio->fieldByName("VALOR2").asString().trimmed();
        db::Field* f = MTable.findField(campo);
        const db::FieldType tipo = f ? f->dataType() : db::FieldType::Unknown;
        // The first row's connector is ignored, and anything but OU means AND. No parentheses are
        // added, so SQL precedence applies: A OU B E C reads as A OR (B AND C).
        QString con = linha == 0 ? QString() : conector == "OU" ? "OR" : "AND";
        static const QHash<QString, QString> ops{{"INICIADO", "LIKE"},    {"FINALIZADO", "LIKE"}, {"CONTENDO", "LIKE"},
                                                 {"IGUAL", "="},          {"MAIOR", ">"},         {"MAIOR IGUAL", ">="},
                                                 {"MENOR", "<"},          {"MENOR IGUAL", "<="},  {"DIFERENTE", "<>"},
                                                 {"ENTRE", "BETWEEN"},    {"NULO", "IS NULL"},    {"DENTRO", "IN"}};
        // An operator missing from the table becomes "=", in step with the final branch below,
        // which binds a single value.
        const QString op = ops.value(operador, "=");
        QString valor;
        if (operador == "NULO") {
        } else if (operador == "INICIADO") {
            valor = liga(valor1 + "%", tipo, true);
        } else if (operador == "FINALIZADO") {
            valor = liga("%" + valor1, tipo, true);
        } else if (operador == "CONTENDO") {
            valor = liga("%" + valor1 + "%", tipo, true);
        } else if (operador == "ENTRE") {
            // The two calls may run in either order; each returned name still belongs to its own
            // value.
            valor = liga(valor1, tipo, false) + " AND " + liga(valor2, tipo, false);
        } else if (operador == "DENTRO") {
            QStringList partes;
            // "1, 2, '3'" gives three parameters for 1, 2 and 3, the quotes removed. An empty text
            // still splits into one empty item, so the parentheses are never empty.
            for (QString item : valor1.split(',')) {
                item = item.trimmed();
                if (item.size() >= 2 && item.startsWith('\'') && item.endsWith('\'')) item = item.mid(1, item.size() - 2);
                partes << liga(item, tipo, false);
            }
            valor = "(" + partes.join(", ") + ")";
        } else {
            valor = liga(valor1, tipo, false);
        }
        // The marker and WHERE are written only when there is a row, so an empty list removes the
        // old condition.
        if (linha == 0) c.linhas << kMarcaWhere << "WHERE ";
        c.linhas << con + "  " + NomeCampoSQL(campo) + " " + op + " " + valor;
    }
    return valido;
}

// OK becomes true only at the very end; cancelling, refused criteria or an exception leave it
// false.
void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    DBComboBox1->setItems(MTable.fieldNames());
    // Binding again redisplays CAMPO against the items just loaded.
    DBComboBox1->bind(DS_Criterio, "CAMPO");
    CampoDefault = MTable.fieldCount() > 0 ? MTable.field(0).fieldName() : QString();
    // Taken before the SQL changes, so the caller's own parameter values can be put back
    // afterwards.
    ParametersValues = MTable.params();
    OK = false;
    // The criteria dataset is not closed here, so a later call on the same form finds the earlier
    // rows.
    if (!Q_Criterio->active()) Q_Criterio->open();
    Q_Criterio->first();
    if (showModal() != ui::mrOk) return;
    Q_Criterio->checkBrowseMode();

    Criterios c;
    c.linhas = MTable.sql().lines();
    bool valido = montaCriterios(MTable, c);
    // Matches by name and skips names the statement does not have, such as those of a replaced
    // condition.
    auto ligaTudo = [&](db::Query& q) {
        for (const db::Param& p : ParametersValues)
            if (db::Param* alvo = q.params().find(p.name())) *alvo = p;
        for (const db::Param& p : c.valores)
            if (db::Param* alvo = q.params().find(p.name())) *alvo = p;
    };
    if (valido) {
        QStringList teste = c.linhas;
        // With no rows there is no WHERE to extend, so the test line opens one. The order part is
        // not in the test.
        teste << (Q_Criterio->isEmpty() ? "WHERE 1 = 0" : "AND 1 = 0");
        QryTeste->close();
        QryTeste->sql().setLines(teste);
        ligaTudo(*QryTeste);
        try {
            QryTeste->open();
        } catch (const std::exception&) {
            valido = false;
        }
        QryTeste->close();
    }
    if (!valido) {
        ui::showMessage(QString::fromUtf8("Erro no Critério de Seleção!"), ui::MessageKind::Error);
        return;
    }
    // First change to the caller's query: a refused condition leaves its SQL as it was. The order
    // part goes back after the new condition, and values are bound once the text is in place.
    MTable.sql().setLines(c.linhas + c.fim);
    ligaTudo(MTable);
    MTable.open();
    OK = true;
}
