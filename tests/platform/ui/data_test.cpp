// Data-aware controls and grids over a real query: typing edits the field, scrolling refreshes the
// controls, grids read only the rows they show and follow the query both ways.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"
#include "platform/ui/query_rows.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

using korva::test::UiTest;

namespace {

class DataTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        tdb = std::make_unique<korva::test::TempDatabase>(false);
        tdb->host().executeNative(
            "CREATE TABLE T_ITEM (ID INTEGER, NOME VARCHAR(40), VALOR NUMBER(15,2), ATIVO VARCHAR(1), "
            "TIPO VARCHAR(1), GRUPO VARCHAR(10), SEL VARCHAR(1))");
        tdb->host().executeNative(
            "INSERT INTO T_ITEM VALUES (1, 'Boi', 1234.5, 'S', 'A', 'Bovino', '0'), "
            "(2, 'Vaca', 10, 'N', 'B', 'Bovino', '1'), (3, 'Porco', 2.25, 'S', 'C', 'Suino', '0'), "
            "(4, 'Frango', 0.5, 'N', 'A', 'Ave', '0'), (5, 'Novilha', 100, 'S', 'B', 'Bovino', '0')");
        q = std::make_unique<db::Query>();
        q->objectName = "Q_Item";
        q->cachedUpdates = true;
        q->setSql("SELECT ID, NOME, VALOR, ATIVO, TIPO, GRUPO, SEL FROM T_ITEM ORDER BY ID");
        q->open();
        ds = std::make_unique<db::DataSource>(q.get());
        form = std::make_unique<ui::Form>(nullptr, "F_Item");
        form->resize(500, 400);
    }
    void TearDown() override {
        form.reset();
        ds.reset();
        q.reset();
        tdb.reset();
        UiTest::TearDown();
    }
    void showForm() {
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void type(QWidget* w, const QString& text) {
        for (const QChar c : text) press(w, Qt::Key_unknown, Qt::NoModifier, QString(c));
    }

    std::unique_ptr<korva::test::TempDatabase> tdb;
    std::unique_ptr<db::Query> q;
    std::unique_ptr<db::DataSource> ds;
    std::unique_ptr<ui::Form> form;
};

}  // namespace

TEST_F(DataTest, EditTypesIntoTheFieldAndFollowsTheScroll) {
    auto* nome = new ui::DBEdit(form.get(), "DBE_Nome");
    auto* valor = new ui::DBEdit(form.get(), "DBE_Valor");
    auto* outro = new ui::Edit(form.get(), "Edit1");
    q->fieldByName("VALOR").setDisplayFormat(",0.00");
    nome->bind(ds.get(), "NOME");
    valor->bind(ds.get(), "VALOR");
    showForm();
    EXPECT_EQ(nome->text(), "Boi");
    EXPECT_EQ(valor->text(), "1.234,50");  // display format while not focused
    q->next();
    EXPECT_EQ(nome->text(), "Vaca");

    valor->setFocus();
    EXPECT_EQ(valor->text(), "10");  // plain while typing
    valor->selectAll();
    type(valor, "12,75");
    EXPECT_EQ(q->state(), db::DataSetState::Edit);  // typing put the query in edit state
    outro->setFocus();                               // leaving posts the text to the field
    EXPECT_DOUBLE_EQ(q->fieldByName("VALOR").asFloat(), 12.75);
    EXPECT_EQ(valor->text(), "12,75");

    // Text still being typed reaches the field when the form's active control is set to none.
    nome->setFocus();
    nome->selectAll();
    type(nome, "Vaca Gorda");
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Vaca");
    form->setActiveControl(nullptr);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Vaca Gorda");
    q->post();
    q->first();
    EXPECT_EQ(nome->text(), "Boi");
    q->next();
    EXPECT_EQ(nome->text(), "Vaca Gorda");

    // Text still being typed reaches the field before a tool-bar button's handler runs (the button takes
    // no focus, so the edit is never left).
    auto* grava = new ui::SpeedButton(form.get(), "B_Grava", "&Grava");
    grava->show();  // added to the window already on show
    QString postedName;
    grava->onClick = [&](QObject*) {
        q->post();
        postedName = q->fieldByName("NOME").asString();
    };
    nome->setFocus();
    nome->selectAll();
    type(nome, "Vaca Magra");
    EXPECT_TRUE(korva::test::press(grava));
    EXPECT_EQ(postedName, "Vaca Magra");
    EXPECT_EQ(form->activeControl(), nome);

    // A field that refuses the value keeps the focus in the edit.
    q->fieldByName("NOME").onValidate = [](db::Field& f) {
        if (f.asString().isEmpty()) throw std::runtime_error("Informe o nome!");
    };
    nome->setFocus();
    nome->selectAll();
    press(nome, Qt::Key_Delete);
    prompts->answer(ui::mrOk, "Informe o nome!");
    outro->setFocus();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(form->activeControl(), nome) << form->activeControl()->objectName().toStdString();
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Vaca Magra");

    // Without auto-edit a browsing query refuses typing.
    q->fieldByName("NOME").onValidate = nullptr;
    q->cancel();
    ds->autoEdit = false;
    outro->setFocus();
    valor->setFocus();
    type(valor, "9");
    EXPECT_EQ(q->state(), db::DataSetState::Browse);
    EXPECT_EQ(valor->text(), "12,75");
}

// A typed value that does not convert (letters in a number, an incomplete masked value, an impossible date, in a
// data-aware or a plain numeric edit) is refused with the caption the user reads beside the field; the focus and the text
// stay for correction. Each attempt to leave it says why again, and a button posting the text too, while the window
// coming back to the front repeats nothing; the corrected value is taken.
TEST_F(DataTest, ATypedValueThatDoesNotConvertIsRefusedWithTheFieldsCaption) {
    auto* coluna = new QVBoxLayout(form.get());
    auto* valor = ui::labelled(ui::addRow(coluna), "&Valor ( + ):", new ui::DBEdit(form.get(), "DBE_Valor"));
    valor->bind(ds.get(), "VALOR");
    q->fieldByName("GRUPO").setEditMask("LLL 0A00;1;_");
    auto* placa = ui::labelled(ui::addRow(coluna), "Placa", new ui::DBEdit(form.get(), "DBE_Placa"));
    placa->bind(ds.get(), "GRUPO");
    auto* desconto = ui::labelled(ui::addRow(coluna), "Desconto", new ui::NumericEdit(form.get(), "NE_Desconto"));
    tdb->host().executeNative("CREATE TABLE T_DIA (ID INTEGER, DIA DATE)");
    tdb->host().executeNative("INSERT INTO T_DIA VALUES (1, NULL)");
    db::Query dias;
    dias.setSql("SELECT ID, DIA FROM T_DIA");
    dias.open();
    db::DataSource diasDs(&dias);
    // A caption that is not the field's buddy: the label before it in its row.
    auto* linhaDia = ui::addRow(coluna);
    linhaDia->addWidget(new ui::Label(form.get(), "L_Dia", "Vencimento"));
    auto* dia = new ui::DBDateEdit(form.get(), "DBD_Dia");
    linhaDia->addWidget(dia);
    dia->bind(&diasDs, "DIA");
    auto* outro = new ui::Edit(form.get(), "Edit1");
    coluna->addWidget(outro);
    auto* grava = new ui::SpeedButton(form.get(), "B_Grava", "&Grava");
    int gravou = 0;
    grava->onClick = [&](QObject*) { ++gravou; };
    showForm();
    const struct {
        QLineEdit* campo;
        const char *digitado, *mensagem, *corrigido;
        std::function<QString()> guardado;
    } casos[] = {
        {valor, "abc", "Valor inválido em Valor: abc", "12,5", [&] { return q->fieldByName("VALOR").asString(); }},
        {placa, "AB", "Valor inválido em Placa: AB_ ____", "ABC1D23", [&] { return q->fieldByName("GRUPO").asString(); }},
        {desconto, "xyz", "Valor inválido em Desconto: xyz", "3,5", [&] { return QString::number(desconto->value()); }},
        {dia, "31022026", "Valor inválido em Vencimento: 31/02/2026", "27022026", [&] { return dias.fieldByName("DIA").asString(); }},
    };
    for (const auto& c : casos) {
        const QString antes = c.guardado();
        c.campo->setFocus();
        c.campo->selectAll();
        press(c.campo, Qt::Key_Delete);
        c.campo->home(false);
        type(c.campo, QString::fromUtf8(c.digitado));
        prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        outro->setFocus();
        EXPECT_EQ(prompts->pendingAnswers(), 0) << c.digitado;
        EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.digitado;
        EXPECT_EQ(c.guardado(), antes) << c.digitado;
        const QString mostrado = c.campo->displayText();
        // Each attempt of the user's to leave the refused text says why again (Tab, a click on another
        // field, Enter where the window moves on with it); the window coming back to the front after the
        // message repeats nothing.
        const qsizetype ditas = prompts->texts().size();
        prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        QTest::keyClick(c.campo, Qt::Key_Tab);
        prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        QTest::mouseClick(outro, Qt::LeftButton);
        form->enterKey = ui::EnterKey::NextControl;
        prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        QTest::keyClick(c.campo, Qt::Key_Return);
        form->enterKey = ui::EnterKey::Normal;
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(form.get());
        EXPECT_EQ(prompts->pendingAnswers(), 0) << c.digitado;
        EXPECT_EQ(prompts->texts().size(), ditas + 3) << c.digitado << ": " << prompts->texts().join("|").toStdString();
        EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.digitado;
        EXPECT_EQ(c.campo->displayText(), mostrado) << c.digitado;
        // A press of the tool bar posts a data-aware field's text again: it says why again, never silently.
        if (c.campo != desconto) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        static_cast<QToolButton*>(grava)->click();
        EXPECT_EQ(prompts->pendingAnswers(), 0) << c.digitado;
        EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.digitado;
        EXPECT_EQ(c.campo->displayText(), mostrado) << c.digitado;
        c.campo->selectAll();
        press(c.campo, Qt::Key_Delete);
        c.campo->home(false);
        type(c.campo, QString::fromUtf8(c.corrigido));
        outro->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), outro) << c.digitado;
    }
    EXPECT_EQ(q->fieldByName("VALOR").asFloat(), 12.5);
    EXPECT_EQ(q->fieldByName("GRUPO").asString(), "ABC 1D23");
    EXPECT_EQ(desconto->value(), 3.5);
    EXPECT_EQ(dias.fieldByName("DIA").asDateTime().date(), QDate(2026, 2, 27));
    // The button ran only while nothing was refused (the data-aware fields' texts are posted before it).
    EXPECT_EQ(gravou, 1);
}

// A memo holds what its column holds: a longer limit set on it is cut to the column's size, a shorter one kept.
TEST_F(DataTest, AMemoHoldsWhatItsColumnHolds) {
    auto* memo = new ui::DBMemo(form.get(), "DBM_Nome");
    memo->setMaxLength(500);
    memo->bind(ds.get(), "NOME");  // VARCHAR(40)
    EXPECT_EQ(memo->maxLength(), 40);
    memo->setMaxLength(10);
    EXPECT_EQ(memo->maxLength(), 10);
    memo->setMaxLength(0);
    EXPECT_EQ(memo->maxLength(), 40);
}

// Idle means idle: a grid whose drawing walks the rows (row colours) and comes back to the row it left asks for
// no further drawing once drawn.
TEST_F(DataTest, AGridWhoseDrawingWalksTheRowsIsIdleOnceDrawn) {
    auto* grade = new ui::DBGrid(form.get(), "DBGrid1");
    grade->setDataSource(ds.get());
    grade->resize(400, 300);
    int desenhadas = 0;
    grade->onDrawColumnCell = [&](ui::DBGrid&, QPainter*, const QRect&, int linha, int, bool, bool&) {
        ++desenhadas;
        const db::Bookmark marca = q->bookmark();
        q->disableControls();
        q->setRecNo(linha + 1);
        q->gotoBookmark(marca);
        q->enableControls();
    };
    showForm();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_GT(desenhadas, 0);
    struct Desenhos : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest) ++n;
            return false;
        }
    } desenhos;
    qApp->installEventFilter(&desenhos);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    qApp->removeEventFilter(&desenhos);
    EXPECT_EQ(desenhos.n, 0);
    // A walk that ends on another row is still told: the controls follow it.
    auto* nome = new ui::DBEdit(form.get(), "DBE_Nome");
    nome->bind(ds.get(), "NOME");
    q->disableControls();
    q->next();
    q->enableControls();
    EXPECT_EQ(nome->text(), "Vaca");
}

TEST_F(DataTest, CheckBoxRadioGroupLookupAndDateKeepStoredValues) {
    auto* ativo = new ui::DBCheckBox(form.get(), "DBC_Ativo", "Ativo");
    ativo->valueChecked = "S";
    ativo->valueUnchecked = "N";
    ativo->bind(ds.get(), "ATIVO");
    auto* tipo = new ui::DBRadioGroup(form.get(), "DBR_Tipo", "Tipo");
    tipo->setItems({"Abate", "Baixa", "Cria"});
    tipo->setValues({"A", "B", "C"});
    tipo->bind(ds.get(), "TIPO");
    showForm();
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(tipo->itemIndex(), 0);
    q->next();
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(tipo->itemIndex(), 1);

    EXPECT_TRUE(korva::test::tick(ativo));
    EXPECT_EQ(q->state(), db::DataSetState::Edit);
    EXPECT_EQ(q->fieldByName("ATIVO").asString(), "S");
    // The click handler runs once for a new choice (the field written first), not again for the same one.
    QStringList cliques;
    tipo->onClick = [&](QObject*) { cliques << q->fieldByName("TIPO").asString(); };
    EXPECT_TRUE(korva::test::choose(tipo, "Cria"));
    EXPECT_EQ(q->fieldByName("TIPO").asString(), "C");
    EXPECT_EQ(tipo->value(), "C");
    EXPECT_TRUE(korva::test::choose(tipo, "Cria"));
    EXPECT_EQ(cliques, QStringList{"C"});
    tipo->onClick = nullptr;
    q->cancel();
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(tipo->itemIndex(), 1);

    // Lookup combo: the list query's rows, key written to the bound field.
    db::Query lista;
    lista.setSql("SELECT 'A' CODIGO, 'Abate' DESCRICAO FROM DUAL UNION ALL SELECT 'C', 'Cria' FROM DUAL");
    lista.open();
    db::DataSource dsLista(&lista);
    auto* combo = new ui::DBLookupComboBox(form.get(), "DBL_Tipo");
    combo->setListSource(&dsLista, "CODIGO", "DESCRICAO");
    combo->bind(ds.get(), "TIPO");
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), -1);  // "B" is not in the list
    q->first();
    EXPECT_EQ(combo->currentText(), "Abate");
    emit combo->activated(1);
    EXPECT_EQ(q->fieldByName("TIPO").asString(), "C");
    EXPECT_EQ(combo->keyValue().toString(), "C");
    q->cancel();
    delete combo;  // the list source dies with this scope

    // Date edit: <= 0 is empty.
    ui::DateEdit data(form.get(), "DE_Data");
    data.setDateValue(0);
    EXPECT_TRUE(data.isEmpty());
    data.setDateValue(45000);
    EXPECT_EQ(data.date(), QDate(2023, 3, 15));
    EXPECT_EQ(data.text(), "15/03/2023");
}

TEST_F(DataTest, DBGridFollowsTheQueryBothWaysAndEditsCells) {
    auto* grid = new ui::DBGrid(form.get(), "DBGrid1");
    grid->setDataSource(ds.get());
    grid->addColumn("ID", "Código", 50);
    grid->addColumn("NOME", "Nome", 120);
    const int valorCol = grid->addColumn("VALOR", "Valor", 80);
    grid->setColumnWidth(valorCol, 0);  // width 0 hides
    EXPECT_TRUE(grid->isColumnHidden(valorCol));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Nome");
    showForm();

    q->last();
    EXPECT_EQ(grid->currentIndex().row(), 4);
    grid->setCurrentIndex(grid->model()->index(1, 1));  // a click on the second row
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Vaca");

    // A scroll refused by the query's handler keeps the grid on the query's row.
    q->beforeScroll = [](db::Query&) { ui::silentAbort(); };
    grid->setCurrentIndex(grid->model()->index(3, 1));
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    q->beforeScroll = nullptr;

    // Editing a cell edits the field of that row.
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(2, 1), "Leitão", Qt::EditRole));
    EXPECT_EQ(q->recNo(), 3);
    EXPECT_EQ(q->state(), db::DataSetState::Edit);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Leitão");
    q->post();
    grid->setReadOnly(true);
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 1), "X", Qt::EditRole));

    // Enter moves to the next visible column, wrapping to the first.
    grid->setSelectedIndex(1);
    grid->enterInGrid();
    EXPECT_EQ(grid->selectedIndex(), 0);

    // Multi-select keeps the rows in the order they were selected; title clicks reach the handler.
    grid->setMultiSelect(true);
    grid->selectRow(3);
    grid->selectRow(0);
    grid->selectRow(3);
    ASSERT_EQ(grid->selectedRows().size(), 2);
    q->gotoBookmark(grid->selectedRows()[0]);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 4);
    grid->selectAll();
    EXPECT_EQ(grid->selectedRows().size(), 5);
    // The data closed and opened again (a new search): none of its rows is picked.
    q->close();
    q->open();
    EXPECT_TRUE(grid->selectedRows().isEmpty());
    EXPECT_FALSE(grid->isRowSelected(0));
    int titleClicked = -1;
    grid->onTitleClick = [&](ui::DBGrid&, int column) { titleClicked = column; };
    emit grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(titleClicked, 1);
    EXPECT_EQ(ui::className(grid), "TDBGrid");
}

// A box over a field the data set keeps read-only looks read-only, so that typing is not silently lost;
// it takes typing again once the field does.
TEST_F(DataTest, ABoxOverAReadOnlyFieldLooksReadOnly) {
    auto* column = new QVBoxLayout(form.get());
    auto* nome = ui::labelled(ui::addRow(column), "Nome", new ui::DBEdit(form.get(), "DBE_Nome"));
    ui::labelledEdit(ui::addRow(column), form.get(), "E_Depois", "Depois");
    nome->bind(ds.get(), "NOME");
    showForm();
    q->fieldByName("NOME").setReadOnly(true);
    q->next();  // the controls show the new row
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_EQ(nome->palette().color(QPalette::Base), nome->palette().color(QPalette::Window));
    q->fieldByName("NOME").setReadOnly(false);
    q->next();
    EXPECT_FALSE(nome->isReadOnly());
}

// Tab, Shift+Tab and Ctrl+Tab take the focus out of a grid with rows, on a page too, where Ctrl+Tab would
// otherwise change page; the arrows walk its cells.
TEST_F(DataTest, TabLeavesAGridWithRows) {
    auto* pages = new ui::PageControl(form.get(), "PageControl1");
    ui::TabSheet* page = pages->addPage("TabSheet1", "Itens");
    pages->addPage("TabSheet2", "Outros");
    auto* column = new QVBoxLayout(page);
    auto* antes = new ui::Edit(page, "E_Antes");
    auto* grid = new ui::DBGrid(page, "DBGrid1");
    auto* view = new ui::GridView(page, "cxGridDBTableView1");
    auto* depois = new ui::Edit(page, "E_Depois");
    for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(grid), static_cast<QWidget*>(view),
                       static_cast<QWidget*>(depois)})
        column->addWidget(w);
    (new QVBoxLayout(form.get()))->addWidget(pages);
    grid->setDataSource(ds.get());
    view->setDataSource(ds.get());
    showForm();

    struct Case {
        QWidget* grid;
        const char* key;
        QWidget* lands;
    };
    for (const Case& c : {Case{grid, "Tab", view}, Case{grid, "Shift+Tab", antes}, Case{grid, "Ctrl+Tab", view},
                          Case{grid, "Ctrl+Shift+Tab", antes}, Case{view, "Tab", depois},
                          Case{view, "Shift+Tab", grid}, Case{view, "Ctrl+Tab", depois}}) {
        SCOPED_TRACE(std::string(c.grid->objectName().toStdString()) + " " + c.key);
        ASSERT_TRUE(korva::test::pressKey(c.grid, "Right"));
        ASSERT_TRUE(korva::test::pressKey(c.grid, c.key));
        EXPECT_EQ(QApplication::focusWidget(), c.lands);
        EXPECT_EQ(pages->currentIndex(), 0);
    }
    ASSERT_TRUE(korva::test::pressKey(grid, "Down"));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    const int coluna = grid->currentIndex().column();
    ASSERT_TRUE(korva::test::pressKey(grid, "Left"));
    EXPECT_EQ(grid->currentIndex().column(), coluna - 1);
}

// A look-up cell's button: a click on it runs the handler on the row clicked, a click beside it does not,
// and a read-only column's button does nothing. The cell's editor leaves the button uncovered.
TEST_F(DataTest, DBGridCellButtonsRunOnTheirRowOnlyWhileTheColumnIsEditable) {
    auto* grid = new ui::DBGrid(form.get(), "DBGrid1");
    grid->setGeometry(0, 0, 300, 200);
    grid->setDataSource(ds.get());
    grid->addColumn("ID", "Código", 50);
    const int nome = grid->addColumn("NOME", "Nome", 140);
    grid->setColumnButton(nome, ui::DBGrid::CellButton::Ellipsis);
    showForm();
    QStringList clicados;
    grid->onColumnButtonClick = [&](ui::DBGrid&, int coluna) {
        clicados << QString("%1:%2").arg(coluna).arg(q->fieldByName("NOME").asString());
    };
    auto clica = [&](QPoint ponto) { click(grid->viewport(), ponto); };
    const QModelIndex porco = grid->model()->index(2, nome);
    const QRect botao = grid->cellButtonRect(porco);
    ASSERT_FALSE(botao.isEmpty());
    EXPECT_TRUE(grid->cellButtonRect(grid->model()->index(2, 0)).isEmpty());
    clica(botao.center());
    clica(grid->visualRect(grid->model()->index(3, nome)).topLeft() + QPoint(3, 3));  // the text, not the button
    EXPECT_EQ(clicados, QStringList{"1:Porco"});
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Frango");

    grid->edit(porco);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_LT(editor->geometry().right(), botao.left());
    grid->postEditor();

    grid->setColumnReadOnly(nome, true);
    clica(botao.center());
    EXPECT_EQ(clicados.size(), 1);
}

// A release of the mouse over the cells or over the titles runs onMouseUp, once per release: after a drag
// of a title's edge has resized a column, the handler may set a column's width back, and a width set
// through the grid leaves the widths the user dragged the other columns to.
TEST_F(DataTest, DBGridMouseUpRunsAfterAReleaseOverTheCellsOrTheTitles) {
    auto* grid = new ui::DBGrid(form.get(), "DBGrid1");
    grid->setGeometry(0, 0, 400, 200);
    grid->setDataSource(ds.get());
    grid->addColumn("ID", "Código", 50);
    const int nome = grid->addColumn("NOME", "Nome", 40);
    grid->addColumn("VALOR", "Valor", 60);
    showForm();
    QList<Qt::MouseButton> soltos;
    grid->onMouseUp = [&](ui::DBGrid& g, Qt::MouseButton b) {
        soltos << b;
        g.setColumnWidth(nome, 40);
    };
    QHeaderView* titulos = grid->horizontalHeader();
    auto mouse = [&](QEvent::Type tipo, QPoint em, Qt::MouseButtons botoes) {
        QMouseEvent e(tipo, QPointF(em), titulos->viewport()->mapToGlobal(QPointF(em)), Qt::LeftButton, botoes,
                      Qt::NoModifier);
        QApplication::sendEvent(titulos->viewport(), &e);
    };
    // Drags the right edge of a column's title by dx.
    auto arrasta = [&](int coluna, int dx) {
        const QPoint borda(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) - 1, titulos->height() / 2);
        mouse(QEvent::MouseButtonPress, borda, Qt::LeftButton);
        mouse(QEvent::MouseMove, borda + QPoint(dx, 0), Qt::LeftButton);
        EXPECT_GT(grid->columnWidth(coluna), coluna == nome ? 40 + dx / 2 : 50 + dx / 2) << "the drag resized the column";
        mouse(QEvent::MouseButtonRelease, borda + QPoint(dx, 0), Qt::NoButton);
    };
    arrasta(0, 60);
    const int codigo = grid->columnWidth(0);
    EXPECT_GT(codigo, 80);
    arrasta(nome, 70);
    EXPECT_EQ(grid->columnWidth(nome), 40);
    EXPECT_EQ(grid->columnWidth(0), codigo);
    click(grid->viewport(), grid->visualRect(grid->model()->index(1, 2)).center());
    EXPECT_EQ(soltos, (QList<Qt::MouseButton>{Qt::LeftButton, Qt::LeftButton, Qt::LeftButton}));
}

// A masked cell takes what its mask allows and stores its literals, or nothing when left without a digit;
// a pick-list cell whose value is not among the choices keeps it until a choice is made.
TEST_F(DataTest, DBGridMaskedCellsAndPickListsKeepWhatTheCellHolds) {
    auto* grid = new ui::DBGrid(form.get(), "DBGrid1");
    grid->setDataSource(ds.get());
    const int grupo = grid->addColumn("GRUPO", "Grupo", 80);
    const int nome = grid->addColumn("NOME", "Nome", 80);
    grid->column(grupo).editMask = "0000000 0";
    grid->column(nome).pickItems = grid->column(nome).pickValues = QStringList{"Boi", "Vaca"};
    grid->column(nome).immediatePost = false;
    grid->applyColumns();
    showForm();
    QStyleOptionViewItem opcao;
    QAbstractItemDelegate* d = grid->itemDelegate();
    struct Caso {
        const char* digitado;
        QString guardado;
    };
    for (const Caso& c : {Caso{"12345678", "1234567 8"}, Caso{"12ab", "12"}, Caso{"", ""}}) {
        SCOPED_TRACE(c.digitado);
        const QModelIndex celula = grid->model()->index(0, grupo);
        std::unique_ptr<QWidget> editor(d->createEditor(grid->viewport(), opcao, celula));
        auto* linha = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(linha, nullptr);
        linha->clear();
        linha->setCursorPosition(0);
        linha->insert(c.digitado);
        d->setModelData(linha, grid->model(), celula);
        EXPECT_EQ(q->fieldByName("GRUPO").asString(), c.guardado);
    }
    q->cancel();
    // "Porco" is not offered: opening its cell and leaving it keeps it; a choice replaces it.
    const QModelIndex porco = grid->model()->index(2, nome);
    grid->setCurrentIndex(porco);
    std::unique_ptr<QWidget> lista(d->createEditor(grid->viewport(), opcao, porco));
    d->setEditorData(lista.get(), porco);
    d->setModelData(lista.get(), grid->model(), porco);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Porco");
    EXPECT_EQ(grid->model()->data(porco, Qt::DisplayRole).toString(), "Porco");
    auto* combo = qobject_cast<QComboBox*>(lista.get());
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    d->setModelData(combo, grid->model(), porco);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Vaca");
    EXPECT_NE(q->state(), db::DataSetState::Browse);  // posted with the row, not by the choice
}

TEST_F(DataTest, GridsReadOnlyTheRowsTheyShow) {
    tdb->host().executeNative("CREATE TABLE T_MUITOS (ID INTEGER, NOME VARCHAR(20))");
    tdb->host().executeNative(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) "
        "INSERT INTO T_MUITOS SELECT x, 'Linha ' || x FROM c");
    db::Query muitos;
    muitos.setSql("SELECT ID, NOME FROM T_MUITOS ORDER BY ID");
    muitos.open();
    ASSERT_EQ(muitos.recordCount(), 100000);
    db::DataSource dsMuitos(&muitos);

    auto* grid = new ui::DBGrid(form.get(), "DBGrid1");
    auto* view = new ui::GridView(form.get(), "cxGrid1DBTableView1");
    grid->setGeometry(0, 0, 250, 300);
    view->setGeometry(250, 0, 250, 300);
    ui::QueryRows::setReadLogging(true);
    ui::QueryRows::resetReadLog();
    grid->setDataSource(&dsMuitos);
    view->setDataSource(&dsMuitos);
    showForm();
    grid->grab();
    view->grab();
    const QSet<int> first = ui::QueryRows::rowsRead(muitos);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_LT(first.size(), 100);
    for (int r : first) EXPECT_LT(r, 100);
    EXPECT_EQ(grid->model()->rowCount(), 100000);

    // Scrolling the query moves both grids; they read only the rows around the new position.
    ui::QueryRows::resetReadLog();
    muitos.setRecNo(70000);
    grid->grab();
    view->grab();
    EXPECT_EQ(grid->currentIndex().row(), 69999);
    EXPECT_EQ(view->currentIndex().row(), 69999);
    const QSet<int> second = ui::QueryRows::rowsRead(muitos);
    EXPECT_TRUE(second.contains(69999));
    EXPECT_LT(second.size(), 100);
    for (int r : second) EXPECT_GT(r, 69800);
    EXPECT_EQ(grid->model()->data(grid->model()->index(69999, 1), Qt::DisplayRole).toString(), "Linha 70000");
    ui::QueryRows::setReadLogging(false);
    delete grid;  // the query and its source die with this scope
    delete view;
}

TEST_F(DataTest, GridViewColumnsThatDoNotSortAndThatEditManyLines) {
    auto* view = new ui::GridView(form.get(), "cxGridDBTableView1");
    view->setDataSource(ds.get());
    const int sel = view->addColumn("SEL", "");
    const int nome = view->addColumn("NOME", "Nome");
    view->setCheckColumn(sel);
    view->column(sel).sortable = false;
    view->column(nome).multiLine = true;
    int ordenadas = 0;
    view->onSortingChanged = [&](ui::GridView&, int, Qt::SortOrder) { ++ordenadas; };
    showForm();
    emit view->horizontalHeader()->sectionClicked(sel);
    EXPECT_EQ(ordenadas, 0);
    emit view->horizontalHeader()->sectionClicked(nome);
    EXPECT_EQ(ordenadas, 1);

    QStyleOptionViewItem opcao;
    const QModelIndex celula = view->model()->index(0, nome);
    std::unique_ptr<QWidget> editor(view->itemDelegate()->createEditor(view->viewport(), opcao, celula));
    auto* texto = qobject_cast<QPlainTextEdit*>(editor.get());
    ASSERT_NE(texto, nullptr);
    view->itemDelegate()->setEditorData(texto, celula);
    EXPECT_EQ(texto->toPlainText(), "Boi");
    texto->setPlainText("Boi\nGordo");
    view->itemDelegate()->setModelData(texto, view->model(), celula);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Boi\nGordo");
}

TEST_F(DataTest, ChangingADefaultColumnKeepsTheChangeOverAReopen) {
    auto* view = new ui::GridView(form.get(), "cxGridDBTableView1");
    view->setDataSource(ds.get());
    auto* grid = new ui::DBGrid(form.get(), "DBGrid1");
    grid->setDataSource(ds.get());
    showForm();
    const int ativo = view->columnOfField("ATIVO");
    ASSERT_EQ(view->columnCount(), 7);
    view->setColumnVisible(ativo, false);
    view->setCheckColumn(view->columnOfField("SEL"));
    grid->setColumnVisible(grid->columnOfField("TIPO"), false);
    ui::GridColumn& nome = grid->column(grid->columnOfField("NOME"));
    EXPECT_THROW(view->column(7), std::out_of_range);

    // A grid still on its default columns follows a field hidden while the query is open.
    auto* outra = new ui::DBGrid(form.get(), "DBGrid2");
    outra->setDataSource(ds.get());
    q->fieldByName("GRUPO").setVisible(false);
    EXPECT_EQ(outra->columnCount(), 6);
    EXPECT_EQ(outra->columnOfField("GRUPO"), -1);
    EXPECT_GE(view->columnOfField("GRUPO"), 0) << "declared columns stay as declared";
    q->fieldByName("GRUPO").setVisible(true);

    q->close();
    q->open();
    EXPECT_TRUE(view->isColumnHidden(ativo));
    EXPECT_EQ(view->model()->data(view->model()->index(1, view->columnOfField("SEL")), Qt::CheckStateRole).toInt(),
              Qt::Checked);
    EXPECT_TRUE(grid->isColumnHidden(grid->columnOfField("TIPO")));
    EXPECT_EQ(nome.fieldName, "NOME");
}

TEST_F(DataTest, GridViewFooterCheckColumnGroupingAndDisplayedRows) {
    auto* view = new ui::GridView(form.get(), "cxGridDBTableView1");
    view->setDataSource(ds.get());
    const int id = view->addColumn("ID", "Código");
    view->addColumn("NOME", "Nome");
    const int valor = view->addColumn("VALOR", "Valor");
    const int sel = view->addColumn("SEL", "Sel");
    const int grupo = view->addColumn("GRUPO", "Grupo");
    view->setCheckColumn(sel);
    view->addFooterSummary(id, ui::SummaryKind::Count, "Total:,0");
    view->addFooterSummary(valor, ui::SummaryKind::Sum, "Total:,0");
    showForm();

    EXPECT_EQ(view->footerText(id), "Total:5");
    EXPECT_EQ(view->footerText(valor), "Total:1.347");  // 1347,25 rounded by the format

    // Check-box column: stored "1"/"0", a click writes and posts at once.
    QAbstractItemModel* m = view->model();
    EXPECT_EQ(m->data(m->index(0, sel), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m->data(m->index(1, sel), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(m->setData(m->index(0, sel), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(q->state(), db::DataSetState::Browse);
    EXPECT_EQ(q->recNo(), 1);
    EXPECT_EQ(q->fieldByName("SEL").asString(), "1");
    EXPECT_TRUE(q->updatesPending());

    // A change of a value updates the footer.
    q->edit();
    q->fieldByName("VALOR").setAsFloat(1000.5);
    q->post();
    EXPECT_EQ(view->footerText(valor), "Total:1.113");

    // The view's filter and grouping set the rows it displays, in display order.
    view->rowFilter = [](ui::GridView& v, int row) {
        return v.queryModel()->query() && ui::QueryRows::value(*v.queryModel()->query(), row, 2).toDouble() >= 1;
    };
    view->refreshView();
    EXPECT_EQ(view->displayedRowCount(), 4);
    EXPECT_EQ(view->footerText(id), "Total:4");
    view->setColumnVisible(grupo, false);
    view->groupBy("GRUPO");
    QStringList shown;
    for (int i = 0; i < view->displayedRowCount(); ++i) shown << view->displayedText(i, "Nome");
    EXPECT_EQ(shown, QStringList({"Boi", "Vaca", "Novilha", "Porco"}));
    EXPECT_EQ(view->model()->data(view->model()->index(0, 0)).toString(), "GRUPO : Bovino");

    // Focusing a row moves the query; the focused-record event reports it.
    int focused = -1;
    view->onFocusedRecordChanged = [&](ui::GridView&, int, int row) { focused = row; };
    view->setCurrentIndex(view->model()->index(view->queryModel()->modelRow(2), 1));
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Porco");
    EXPECT_EQ(focused, 2);

    // Per-cell colours come from the handler.
    view->onCustomDrawCell = [](ui::GridView&, int row, int, ui::CellStyle& s) {
        if (row == 0) s.background = Qt::yellow;
    };
    EXPECT_EQ(m->data(m->index(view->queryModel()->modelRow(0), 1), Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::yellow));

    // Sorting: with a handler the window orders the query itself.
    int sorted = -1;
    view->onSortingChanged = [&](ui::GridView&, int column, Qt::SortOrder) { sorted = column; };
    emit view->horizontalHeader()->sectionClicked(valor);
    EXPECT_EQ(sorted, valor);

    // Multi-select over displayed rows.
    view->setMultiSelect(true);
    view->selectAllRows();
    EXPECT_EQ(view->selectedCount(), 4);
    view->invertSelection();
    EXPECT_EQ(view->selectedCount(), 0);
}

// The filter row under the titles: typed texts narrow the displayed rows, column by column, by what the cells
// show; the strip itself never sorts; hiding the row or changing the columns drops the texts.
TEST_F(DataTest, GridViewFilterRowNarrowsTheDisplayedRowsByWhatTheCellsShow) {
    auto* view = new ui::GridView(form.get(), "cxGridDBTableView1");
    view->setDataSource(ds.get());
    const int sel = view->addColumn("SEL", "");
    const int nome = view->addColumn("NOME", "Nome");
    const int tipo = view->addColumn("TIPO", "Tipo");
    const int grupo = view->addColumn("GRUPO", "Grupo");
    const int valor = view->addColumn("VALOR", "Valor");
    view->setCheckColumn(sel);
    view->column(tipo).pickItems = {"Alfa", "Beta", "Gama"};
    view->column(tipo).pickValues = {"A", "B", "C"};
    view->column(valor).filterable = false;
    view->addFooterSummary(nome, ui::SummaryKind::Count);
    int ordenadas = 0;
    view->onSortingChanged = [&](ui::GridView&, int, Qt::SortOrder) { ++ordenadas; };
    showForm();
    EXPECT_EQ(view->filterEditor(nome), nullptr);
    const int alturaTitulos = view->horizontalHeader()->height();

    view->setFilterRowVisible(true);
    QApplication::processEvents();
    ASSERT_NE(view->filterEditor(nome), nullptr);
    EXPECT_GT(view->horizontalHeader()->height(), alturaTitulos);
    EXPECT_TRUE(view->filterEditor(nome)->isEnabled());
    EXPECT_FALSE(view->filterEditor(valor)->isEnabled());
    // Each box lies under its own title, at the bottom of the header.
    QHeaderView* h = view->horizontalHeader();
    const QRect caixa = view->filterEditor(grupo)->geometry();
    EXPECT_EQ(caixa.left(), h->sectionViewportPosition(grupo));
    EXPECT_EQ(caixa.width(), h->sectionSize(grupo));
    EXPECT_EQ(caixa.bottom(), h->height() - 1);

    auto mostrados = [&] {
        QStringList l;
        for (int i = 0; i < view->displayedRowCount(); ++i) l << view->displayedText(i, "Nome");
        return l;
    };
    struct Caso {
        QList<QPair<int, QString>> textos;
        QStringList linhas;
    } casos[] = {
        {{{nome, "O"}}, {"Boi", "Porco", "Frango", "Novilha"}},  // whatever the case
        {{{nome, "o"}, {grupo, "bov"}}, {"Boi", "Novilha"}},     // every filled box must match
        {{{tipo, "beta"}}, {"Vaca", "Novilha"}},                 // the choice shown, not the stored letter
        {{{sel, "1"}}, {"Vaca"}},                                // a check column by its stored value
        {{{nome, "zebu"}}, {}},
        {{}, {"Boi", "Vaca", "Porco", "Frango", "Novilha"}},
    };
    for (const Caso& c : casos) {
        view->clearFilters();
        for (const auto& [coluna, texto] : c.textos) {
            view->filterEditor(coluna)->setFocus();
            type(view->filterEditor(coluna), texto);
        }
        EXPECT_EQ(mostrados(), c.linhas) << c.linhas.join(",").toStdString();
        EXPECT_EQ(view->footerText(nome), QString::number(c.linhas.size()));
        // The current row is one the grid shows (the first shown when the typed text hid it).
        if (!c.linhas.isEmpty()) {
            EXPECT_TRUE(c.linhas.contains(q->fieldByName("NOME").asString())) << q->fieldByName("NOME").asString().toStdString();
        }
    }
    q->last();
    view->setColumnFilter(nome, "oi");
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Boi");
    view->clearFilters();

    // The program's own filter applies as well.
    view->clearFilters();
    view->setColumnFilter(grupo, "Bovino");
    EXPECT_EQ(view->filterEditor(grupo)->text(), "Bovino");
    view->rowFilter = [](ui::GridView& v, int row) {
        return ui::QueryRows::value(*v.queryModel()->query(), row, 2).toDouble() >= 100;
    };
    view->refreshView();
    EXPECT_EQ(mostrados(), QStringList({"Boi", "Novilha"}));
    view->rowFilter = nullptr;

    // A click on the strip does not sort; a click on the title does.
    click(h->viewport(), QPoint(h->sectionViewportPosition(nome) + 5, h->height() - 3));
    EXPECT_EQ(ordenadas, 0);
    click(h->viewport(), QPoint(h->sectionViewportPosition(nome) + 5, 3));
    EXPECT_EQ(ordenadas, 1);

    // Hiding the row drops its texts; so does a new set of columns.
    view->setFilterRowVisible(false);
    EXPECT_EQ(view->filterEditor(grupo), nullptr);
    EXPECT_EQ(view->displayedRowCount(), 5);
    EXPECT_EQ(view->horizontalHeader()->height(), alturaTitulos);
    view->setFilterRowVisible(true);
    EXPECT_TRUE(view->filterEditor(grupo)->text().isEmpty());
    view->setColumnFilter(nome, "Boi");
    EXPECT_EQ(view->displayedRowCount(), 1);
    view->setColumns({});
    EXPECT_EQ(view->displayedRowCount(), 5);
}
