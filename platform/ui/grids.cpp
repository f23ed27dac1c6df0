/*
 * Draws and drives two table views, DBGrid and GridView, each over its own QueryModel on a
 * db::Query. A new current row in the view asks the model to move the query; the query's moves
 * come back through followQuery, which raises syncing_ so that the echo is not taken for a user's
 * move. Model rows and query rows are numbered apart, and queryRow and modelRow convert between
 * them. DBGrid remembers picked rows as bookmarks. GridView filters, sorts and groups in rebuild,
 * which hands the model a row map that the footer and the displayed... methods then follow.
 */
#include "platform/ui/grids.h"
#include "platform/ui/grid_bands.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <QPlainTextEdit>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOption>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/db/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/query_rows.h"

namespace ui {

// ---------------------------------------------------------------- DBGrid

namespace {
// A cell's button: square at the right edge, never more than half the cell.
QRect buttonRect(const QRect& cell) {
    // A cell 100 wide and 20 high gets a button 22 wide; one only 30 wide gets 15, which leaves
    // half for the text. QRect::right() is the last pixel inside, hence the + 1 in the next line.
    const int largura = qMin(cell.height() + 2, cell.width() / 2);
    return QRect(cell.right() - largura + 1, cell.top(), largura, cell.height());
}
}  // namespace

// Paints DBGrid's cells with their draw handler and buttons, and chooses the editor that suits the
// column. Painting and clicking both take the button's place from buttonRect, so the picture and
// the area that reacts stay the same.
class DBGridDelegate : public QStyledItemDelegate {
public:
    explicit DBGridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opcao(option);
        initStyleOption(&opcao, index);
        // The handler sees the whole cell, since the rectangle is narrowed for the button only
        // further down. When it reports the cell as drawn, the button is not painted either.
        if (grid_->onDrawColumnCell && !ownerDraw(p, opcao, index)) return;
        const bool comBotao = grid_->columnButton(index.column()) != DBGrid::CellButton::None;
        const QRect botao = comBotao ? buttonRect(option.rect) : QRect();
        // The text ends where the button begins; otherwise a long value would run on beneath it.
        if (comBotao) opcao.rect.setRight(botao.left() - 1);
        grid_->style()->drawControl(QStyle::CE_ItemViewItem, &opcao, p, grid_);
        if (!comBotao) return;
        QStyleOptionButton b;
        b.rect = botao;
        b.state = QStyle::State_Raised;
        if (grid_->columnButtonEnabled(index.column())) b.state |= QStyle::State_Enabled;
        if (grid_->columnButton(index.column()) == DBGrid::CellButton::Ellipsis) {
            b.text = "...";
        } else {
            b.icon = grid_->style()->standardIcon(QStyle::SP_FileDialogContentsView);
            b.iconSize = botao.size() - QSize(4, 4);
        }
        grid_->style()->drawControl(QStyle::CE_PushButton, &b, p, grid_);
    }

    // The draw handler starts from the pen, brush and font the cell would be drawn with; what it sets there is
    // what the cell's text, background and font are then drawn with. False when the handler drew the cell.
    bool ownerDraw(QPainter* p, QStyleOptionViewItem& opcao, const QModelIndex& index) const {
        const bool selected = opcao.state & QStyle::State_Selected;
        const QPalette::ColorGroup grupo = !(opcao.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (opcao.state & QStyle::State_Active) ? QPalette::Normal
                                                                                  : QPalette::Inactive;
        // These are the colours the style would choose by itself. They are kept to compare with
        // the painter afterwards, so that only what the handler really changed goes into the
        // option.
        const QColor texto = opcao.palette.color(grupo, selected ? QPalette::HighlightedText : QPalette::Text);
        const QBrush fundo = selected ? opcao.palette.brush(grupo, QPalette::Highlight)
                             : opcao.backgroundBrush.style() != Qt::NoBrush ? opcao.backgroundBrush
                                                                            : opcao.palette.brush(grupo, QPalette::Base);
        bool defaultDrawing = true;
        p->save();
        p->setPen(texto);
        p->setBrush(fundo);
        p->setFont(opcao.font);
        const int row = grid_->model_->queryRow(index.row());
        guard(grid_, [&] {
            grid_->onDrawColumnCell(*grid_, p, opcao.rect, row, index.column(), selected, defaultDrawing);
        });
        // Read before restore(), which throws away all that the handler set on the painter.
        const QColor caneta = p->pen().color();
        const QBrush pincel = p->brush();
        const QFont fonte = p->font();
        p->restore();
        if (!defaultDrawing) return false;
        if (caneta != texto) {
            // Both text roles are set, so the handler's colour shows whether or not the row is
            // selected.
            opcao.palette.setColor(grupo, QPalette::Text, caneta);
            opcao.palette.setColor(grupo, QPalette::HighlightedText, caneta);
        }
        if (pincel != fundo) {
            // A selected cell is filled from the Highlight brush and any other from
            // backgroundBrush, so the new brush has to go where the style will look for it.
            if (selected)
                opcao.palette.setBrush(grupo, QPalette::Highlight, pincel);
            else
                opcao.backgroundBrush = pincel;
        }
        if (fonte != opcao.font) opcao.font = fonte;
        return true;
    }
    // A column with a button keeps it visible and clickable beside the cell's editor.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        if (grid_->columnButton(index.column()) != DBGrid::CellButton::None)
            editor->setGeometry(editor->geometry().adjusted(0, 0, -buttonRect(option.rect).width(), 0));
    }
    // Lookup columns are edited with a drop-down list of their choices; a column with an edit mask takes
    // only what the mask allows.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const GridColumn& col = grid_->model_->column(index.column());
        if (col.pickValues.isEmpty()) {
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto* linha = qobject_cast<QLineEdit*>(editor); linha && !col.editMask.isEmpty())
                linha->setInputMask(MaskEdit::toQtMask(col.editMask, nullptr));
            return editor;
        }
        auto* combo = new QComboBox(parent);
        // The list shows pickItems and carries pickValues as data; the two run in parallel.
        // QList::value gives an empty text when there are fewer items than values.
        for (int i = 0; i < col.pickValues.size(); ++i) combo->addItem(col.pickItems.value(i), col.pickValues[i]);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // findData gives -1 for a value that is not in the list, which leaves the combo
            // without a choice. setModelData relies on that to leave such a value alone.
            combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A value outside the list stays as it is until a choice is made.
            if (combo->currentIndex() >= 0) model->setData(index, combo->currentData(), Qt::EditRole);
            return;
        }
        // A masked cell left without a digit or letter is empty, not its literals.
        if (auto* linha = qobject_cast<QLineEdit*>(editor); linha && !linha->inputMask().isEmpty()) {
            // An untouched date mask still returns its slashes. Without the test for a letter or
            // digit, merely opening and leaving the cell would write those separators to the
            // field.
            const QString texto = linha->text();
            const bool digitado = std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isLetterOrNumber(); });
            model->setData(index, digitado ? texto.trimmed() : QString(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    DBGrid* grid_;
};

namespace {
// Tab and Shift+Tab leave a grid for the next or previous control, as they leave any field: the cells are
// walked with the arrows. Ctrl+Tab leaves it too (a page control around it would take it to change page).
class TabLeavesGrid : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & Qt::ControlModifier) || (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab))
            return false;
        const bool back = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
        // The same key is sent again without Ctrl, because Qt moves the focus only on a plain Tab
        // or Shift+Tab. The copy comes through this filter too, but without Ctrl it is let past,
        // so there is no loop.
        QKeyEvent plain(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(watched, &plain);
        return true;
    }
};

// Settings shared by both grids. It has to run after a view's final horizontal header is in place,
// since it sets that header up: a QHeaderView made by hand is not clickable until told so, and
// GridView's title clicks depend on it.
void setUpView(QTableView* v) {
    v->setTabKeyNavigation(false);
    v->installEventFilter(new TabLeavesGrid(v));
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height follows the font the view has at this moment, with 6 pixels to spare; a font
    // set later does not change it.
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->horizontalHeader()->setSectionsClickable(true);
    v->horizontalHeader()->setHighlightSections(false);
    v->setWordWrap(false);
}
}  // namespace

DBGrid::DBGrid(QWidget* parent, const QString& name) : QTableView(parent), model_(new QueryModel(this)) {
    initComponent(this, name, "TDBGrid");
    setModel(model_);
    setUpView(this);
    setItemDelegate(new DBGridDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    connect(model_, &QueryModel::currentRowChanged, this, &DBGrid::followQuery);
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::applyColumns);
    // The rows picked are the rows of the data as it was opened: once it is closed (a new search, a
    // refresh) they name nothing any more, and a search's new rows start with none picked.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        db::Query* q = model_->query();
        // A reset with the query still open, such as a change of columns, keeps the picked rows.
        if (!q || !q->active()) selected_.clear();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The handler is looked up at the click, so it can be set or replaced at any time after
        // construction.
        if (onTitleClick) guard(this, [&] { onTitleClick(*this, column); });
    });
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (onCellClick) guard(this, [&] { onCellClick(*this, index.column()); });
    });
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would stay with the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // selectRow, selectAll and clearSelectedRows update selected_ themselves and raise
                // syncing_ while they change the view, so that their changes are not booked a
                // second time here.
                if (!multiSelect_ || syncing_) return;
                db::Query* q = model_->query();
                if (!q) return;
                for (const QModelIndex& i : deselected.indexes()) {
                    // The selection lists single cells, one for each column of a row. Column 0
                    // stands for the row, so a grid of five columns books each row once and not
                    // five times.
                    if (i.column() != 0) continue;
                    selected_.removeAll(QueryRows::bookmark(*q, model_->queryRow(i.row())));
                }
                for (const QModelIndex& i : selected.indexes()) {
                    if (i.column() != 0) continue;
                    const db::Bookmark b = QueryRows::bookmark(*q, model_->queryRow(i.row()));
                    if (b && !selected_.contains(b)) selected_ << b;
                }
            });
}

// Takes a row of the query, not of the view. A closed query or an unknown field gives an empty
// text.
QString DBGrid::rowText(int queryRow, const QString& fieldName) const {
    db::Query* q = model_->query();
    const db::Field* f = q && q->active() ? q->findField(fieldName) : nullptr;
    return f ? QueryRows::text(*q, queryRow, f->index()) : QString();
}

int DBGrid::addColumn(const QString& fieldName, const QString& caption, int width) {
    const int i = model_->addColumn(fieldName, caption, width);
    applyColumns();
    return i;
}

// Puts the stored widths back on all columns, over what the user dragged. Width 0 hides a column
// just as visible = false does, and a negative width leaves the view's own.
void DBGrid::applyColumns() {
    const auto& cols = model_->columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnHidden(i, !cols[i].visible || cols[i].width == 0);
        if (cols[i].width > 0) QTableView::setColumnWidth(i, cols[i].width);
    }
}

void DBGrid::setColumnVisible(int i, bool visible) {
    column(i).visible = visible;
    applyColumns();
}

// Only this column: the widths the user gave the others by dragging stay.
void DBGrid::setColumnWidth(int i, int width) {
    column(i).width = width;
    setColumnHidden(i, !column(i).visible || width == 0);
    if (width > 0) QTableView::setColumnWidth(i, width);
}

void DBGrid::setColumnCaption(int i, const QString& caption) {
    column(i).caption = caption;
    model_->columnChanged(i);
}

void DBGrid::setColumnReadOnly(int i, bool ro) {
    column(i).readOnly = ro;
    model_->columnChanged(i);
}

void DBGrid::setReadOnly(bool ro) {
    model_->readOnly = ro;
    if (model_->columnCount() > 0) model_->columnChanged(0);
}

void DBGrid::setRowSelect(bool on) { setSelectionBehavior(on ? SelectRows : SelectItems); }

// Picks are whole rows, so switching on forces row selection. Switching off forgets the picks but
// leaves row selection as it is; setRowSelect(false) brings single cells back.
void DBGrid::setMultiSelect(bool on) {
    multiSelect_ = on;
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
    if (on) setSelectionBehavior(SelectRows);
    if (!on) selected_.clear();
}

// Keeps the current row and changes only the column; without a current cell it starts from the
// first row.
void DBGrid::setSelectedIndex(int column) {
    const QModelIndex i = currentIndex();
    setCurrentIndex(model_->index(i.isValid() ? i.row() : 0, column));
}

// Moves to the next visible column of the same row and wraps at the end. With three columns, the
// first hidden, the step from column 2 tries 0, skips it and stops at 1. The loop makes at most
// one round, so it ends even with all columns hidden.
void DBGrid::enterInGrid() {
    const int cols = model_->columnCount();
    if (cols == 0) return;
    int c = selectedIndex();
    for (int n = 0; n < cols; ++n) {
        c = (c + 1) % cols;
        if (!isColumnHidden(c)) break;
    }
    setSelectedIndex(c);
}

void DBGrid::postEditor() {
    if (state() != EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    // Commit comes before close: closing alone would drop what was typed. NoHint keeps the view
    // from opening the editor of a neighbouring cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Picks are compared by bookmark, not by row number, so callers give the query's row and the
// bookmark is made here.
bool DBGrid::isRowSelected(int queryRow) const {
    db::Query* q = model_->query();
    return q && selected_.contains(QueryRows::bookmark(*q, queryRow));
}

// With `add` false the row is taken out of the picks rather than replacing them. Adding a row that
// is already picked does nothing, and so does a row without a bookmark.
void DBGrid::selectRow(int queryRow, bool add) {
    db::Query* q = model_->query();
    if (!q) return;
    const db::Bookmark b = QueryRows::bookmark(*q, queryRow);
    if (!b) return;
    syncing_ = true;
    const QModelIndex i = model_->index(model_->modelRow(queryRow), 0);
    if (add && !selected_.contains(b)) {
        selected_ << b;
        selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } else if (!add) {
        selected_.removeAll(b);
        selectionModel()->select(i, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    syncing_ = false;
}

void DBGrid::selectAll() {
    db::Query* q = model_->query();
    if (!q || !multiSelect_) return;
    // The picks are gathered straight from the query's rows, because the selection handler is
    // silenced while the view selects its own.
    for (int r = 0; r < QueryRows::count(*q); ++r) {
        const db::Bookmark b = QueryRows::bookmark(*q, r);
        if (!selected_.contains(b)) selected_ << b;
    }
    syncing_ = true;
    QTableView::selectAll();
    syncing_ = false;
}

void DBGrid::clearSelectedRows() {
    selected_.clear();
    syncing_ = true;
    clearSelection();
    syncing_ = false;
}

// Only columns that have a button are held in buttons_. The button exists only as paint and the
// model knows nothing of it, so the view has to be told to redraw.
void DBGrid::setColumnButton(int column, CellButton kind) {
    if (kind == CellButton::None)
        buttons_.remove(column);
    else
        buttons_.insert(column, kind);
    viewport()->update();
}

QRect DBGrid::cellButtonRect(const QModelIndex& index) const {
    if (!index.isValid() || columnButton(index.column()) == CellButton::None) return {};
    return buttonRect(visualRect(index));
}

// Asked when painting and again on a click, so a button drawn as disabled does not react either.
bool DBGrid::columnButtonEnabled(int column) const {
    return isEnabled() && !model_->readOnly && !model_->column(column).readOnly;
}

void DBGrid::mouseReleaseEvent(QMouseEvent* e) {
    // Worked out before the base class handles the release, since that may run onCellClick, which
    // can change the grid. Off the cells the index is invalid, cellButtonRect is empty, and the &&
    // stops before column -1 is looked up.
    const QModelIndex index = indexAt(e->pos());
    const bool botao = e->button() == Qt::LeftButton && cellButtonRect(index).contains(e->pos()) &&
                       columnButtonEnabled(index.column());
    QTableView::mouseReleaseEvent(e);
    // The press made the row current; the query stands on it when the handler runs.
    if (botao && onColumnButtonClick && currentIndex().row() == index.row())
        guard(this, [&] { onColumnButtonClick(*this, index.column()); });
    if (onMouseUp) guard(this, [&] { onMouseUp(*this, e->button()); });
}

// A release over the column titles. A drag that resized a column has set its width by then: the title
// bar only ends the drag on the release.
bool DBGrid::eventFilter(QObject* watched, QEvent* e) {
    if (watched == horizontalHeader()->viewport() && e->type() == QEvent::MouseButtonRelease && onMouseUp) {
        const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
        guard(this, [&] { onMouseUp(*this, b); });
    }
    // The release is only watched, not used up: the base class's answer decides, and the header
    // still gets the event to end its drag.
    return QTableView::eventFilter(watched, e);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    if (onDblClick) guard(this, [this] { onDblClick(this); });
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // followQuery is moving the cell after the query, so there is neither a column exit to report
    // nor a query to move.
    if (syncing_) return;
    if (previous.isValid() && current.column() != previous.column() && onColExit)
        guard(this, [&] { onColExit(*this, previous.column()); });
    // A step within the same row has no effect on the query; going on would make it move to where
    // it already stands.
    if (!current.isValid() || (previous.isValid() && current.row() == previous.row())) return;
    db::Query* q = model_->query();
    // A refused move, for instance when the record cannot be posted, sends the view back to the
    // row the query is still on.
    if (q && !model_->moveQueryTo(model_->queryRow(current.row()))) followQuery(model_->modelRow(QueryRows::current(*q)));
}

void DBGrid::followQuery(int modelRow) {
    if (syncing_) return;
    syncing_ = true;
    // The column is kept, so a move of the query does not throw the cell back to the first one.
    // Without a current cell column() is -1, hence the qMax.
    const int column = qMax(0, currentIndex().column());
    if (modelRow >= 0 && modelRow < model_->rowCount()) {
        const QModelIndex i = model_->index(modelRow, column);
        // With multiple selection only the current cell moves and the picked rows stay marked.
        // Otherwise the new row replaces the selection; NoUpdate in the inner choice is zero and
        // merely adds no Rows flag.
        selectionModel()->setCurrentIndex(
            i, multiSelect_ ? QItemSelectionModel::NoUpdate
                            : QItemSelectionModel::ClearAndSelect |
                                  (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
        scrollTo(i);
    }
    syncing_ = false;
}

// ---------------------------------------------------------------- GridView

namespace {
// Paints the summary line under a GridView. It holds no data: texts come from footerText and
// places from the header at each paint, so a repaint is enough after a column changes.
class FooterBar : public QWidget {
public:
    explicit FooterBar(GridView* g) : QWidget(g), g_(g) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        QHeaderView* h = g_->horizontalHeader();
        for (int c = 0; c < g_->columnCount(); ++c) {
            if (g_->isColumnHidden(c)) continue;
            const QString t = g_->footerText(c);
            if (t.isEmpty()) continue;
            const QRect r(h->sectionViewportPosition(c) + g_->viewport()->x(), 0, h->sectionSize(c), height());
            p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignRight, t);
        }
    }

private:
    GridView* g_;
};

// Gives -1, 0 or 1, with null below any value and two nulls equal, so empty fields gather at the
// start of an ascending sort. The texts are compared only when QVariant finds no order between the
// two values.
int compareValues(const QVariant& a, const QVariant& b) {
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less) return -1;
    if (o == QPartialOrdering::Greater) return 1;
    if (o == QPartialOrdering::Equivalent) return 0;
    return QString::localeAwareCompare(a.toString(), b.toString());
}
}  // namespace

// Multi-line columns are edited in a plain-text editor, where Enter starts a new line.
class GridViewDelegate : public QStyledItemDelegate {
public:
    GridViewDelegate(QueryModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The column is checked first, so shownColumn is not asked for one the model does not
        // have. The base delegate fills and reads the QPlainTextEdit through its user property, so
        // no other override is needed.
        if (index.column() < model_->columnCount() && model_->shownColumn(index.column()).multiLine)
            return new QPlainTextEdit(parent);
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    QueryModel* model_;
};

// The column titles with the filter row beneath them: the header grows by one strip of text boxes, one per
// column, kept over their sections as columns are resized, moved, hidden or scrolled. Clicks on the strip
// never reach the titles (no sorting or resizing from there).
class GridFilterHeader : public QHeaderView {
public:
    explicit GridFilterHeader(GridView* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
        // The boxes are plain child widgets that no layout holds, so each change to the sections
        // has to end in place(). A changed number of sections needs sync(), which also makes or
        // removes boxes.
        connect(this, &QHeaderView::sectionResized, this, [this] { place(); });
        connect(this, &QHeaderView::sectionMoved, this, [this] { place(); });
        connect(this, &QHeaderView::geometriesChanged, this, [this] { place(); });
        connect(this, &QHeaderView::sectionCountChanged, this, [this] { sync(); });
    }
    bool shown() const { return shown_; }
    void setShown(bool on) {
        if (on == shown_) return;
        shown_ = on;
        // shown_ must be set by now: sync() reads it to decide between one box per column and
        // none.
        sync();
        updateGeometry();
        viewport()->update();
    }
    QLineEdit* editor(int column) const { return shown_ ? edits_.value(column) : nullptr; }
    // The one source for the row's height: sizeHint, place, paintSection and inStrip all use it,
    // so space, boxes, titles and clicks agree. A font 16 pixels high gives 26.
    int strip() const { return shown_ ? fontMetrics().height() + 10 : 0; }
    // The band row above the titles: lower than a title, so a click in the middle of the header falls on one.
    int bandStrip() const { return bands_.isEmpty() ? 0 : fontMetrics().height() + 4; }
    void setBands(const QVector<QPair<QString, int>>& bands) {
        bands_ = bands;
        updateGeometry();
        viewport()->update();
    }
    // Walks the bands adding up their spans. With spans 2 and 3, column 3 is past the first band
    // (columns 0 and 1) and inside the second (2 to 4); column 5 lies under none.
    QString bandOf(int column) const {
        int first = 0;
        for (const auto& [caption, span] : bands_) {
            if (column >= first && column < first + span) return caption;
            first += span;
        }
        return {};
    }

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        s.rheight() += strip() + bandStrip();
        return s;
    }

    // Makes one box per column, each showing its column's text and locked unless the column is filterable.
    void sync() {
        // Boxes are added and removed only at the end of the list, so a box's place in it stays
        // equal to the column number its textChanged handler captured.
        const int n = shown_ ? grid_->model_->columnCount() : 0;
        while (edits_.size() > n) delete edits_.takeLast();
        while (edits_.size() < n) {
            const int column = int(edits_.size());
            auto* e = new QLineEdit(viewport());
            e->setObjectName(QString("FiltroColuna%1").arg(column));
            e->setClearButtonEnabled(true);
            connect(e, &QLineEdit::textChanged, this,
                    [this, column](const QString& text) { grid_->setColumnFilter(column, text); });
            edits_ << e;
        }
        for (int c = 0; c < edits_.size(); ++c) {
            // Without the blocker, setText would come back through setColumnFilter and rebuild the
            // grid once for each box whose text changes.
            const QSignalBlocker block(edits_[c]);
            edits_[c]->setText(grid_->filters_.value(c));
            edits_[c]->setEnabled(grid_->model_->shownColumn(c).filterable);
        }
        place();
    }

    void place() {
        const int h = strip();
        for (int c = 0; c < edits_.size(); ++c) {
            QLineEdit* e = edits_[c];
            // For a moment there can be more boxes than sections, while the model and the header
            // are changing; those without a section are hidden.
            if (isSectionHidden(c) || c >= count()) {
                e->hide();
                continue;
            }
            e->setGeometry(sectionViewportPosition(c), height() - h, sectionSize(c), h);
            e->show();
        }
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        // The title is squeezed between the two extra rows. With a band row of 20, a filter row of
        // 26 and a header 66 high, it gets the 20 pixels starting at y 20.
        QHeaderView::paintSection(p, rect.adjusted(0, bandStrip(), 0, -strip()), logicalIndex);
    }
    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        if (bands_.isEmpty()) return;
        QPainter p(viewport());
        int first = 0;
        for (const auto& [caption, span] : bands_) {
            // The extremes mark a band with no visible column yet: left stays above right and the
            // band is skipped below. Otherwise the cell runs from its leftmost to its rightmost
            // visible column.
            int left = INT_MAX, right = INT_MIN;
            for (int c = first; c < first + span && c < count(); ++c) {
                if (isSectionHidden(c) || sectionSize(c) == 0) continue;
                left = std::min(left, sectionViewportPosition(c));
                right = std::max(right, sectionViewportPosition(c) + sectionSize(c));
            }
            // Advanced before the skip, so a band with all its columns hidden still uses up its
            // span and the next band starts at the right column.
            first += span;
            if (left >= right) continue;
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = QRect(left, 0, right - left, bandStrip());
            opt.text = caption;
            opt.textAlignment = Qt::AlignCenter;
            opt.position = QStyleOptionHeader::Middle;
            opt.sortIndicator = QStyleOptionHeader::None;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
    }
    void resizeEvent(QResizeEvent* e) override {
        QHeaderView::resizeEvent(e);
        place();
    }
    // The filter row and the band row take no clicks: a title is sorted by a click on the title itself.
    bool inStrip(const QMouseEvent* e) const {
        // y counts from the top of the header: the band row is the first bandStrip() pixels and
        // the filter row the last strip() pixels.
        return (shown_ && e->position().y() >= height() - strip()) || e->position().y() < bandStrip();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (inStrip(e)) return e->accept();
        QHeaderView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (inStrip(e)) return e->accept();
        QHeaderView::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (inStrip(e)) return e->accept();
        QHeaderView::mouseDoubleClickEvent(e);
    }

private:
    GridView* grid_;
    // Indexed by the logical column and empty while the filter row is hidden. The boxes are
    // children of the header's viewport, and sync() deletes the surplus ones itself.
    QList<QLineEdit*> edits_;
    bool shown_ = false;
    QVector<QPair<QString, int>> bands_;
};

void setGridBands(GridView& grid, const QVector<QPair<QString, int>>& bands) {
    // GridFilterHeader has no Q_OBJECT, so qobject_cast cannot find it. On a grid with some other
    // header the call does nothing.
    if (auto* h = dynamic_cast<GridFilterHeader*>(grid.horizontalHeader())) h->setBands(bands);
}

QString gridBandOf(const GridView& grid, int column) {
    auto* h = dynamic_cast<const GridFilterHeader*>(grid.horizontalHeader());
    return h ? h->bandOf(column) : QString();
}

int gridBandHeight(const GridView& grid) {
    auto* h = dynamic_cast<const GridFilterHeader*>(grid.horizontalHeader());
    return h ? h->bandStrip() : 0;
}

GridView::GridView(QWidget* parent, const QString& name) : QTableView(parent), model_(new QueryModel(this)) {
    initComponent(this, name, "TcxGridDBTableView");
    // Made and installed before the model is set and the signals are connected: setUpView
    // configures this header, and the reset handler below uses header_ without a test.
    header_ = new GridFilterHeader(this);
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(new GridViewDelegate(model_, this));
    setUpView(this);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Looks up onCustomDrawCell at each call, so a handler set after construction is used as well.
    model_->cellStyle = [this](int row, int column, CellStyle& s) {
        if (onCustomDrawCell) onCustomDrawCell(*this, row, column, s);
    };
    connect(model_, &QueryModel::currentRowChanged, this, &GridView::followQuery);
    connect(model_, &QueryModel::rowsChanged, this, &GridView::rebuild);
    connect(model_, &QAbstractItemModel::dataChanged, this, &GridView::updateFooter);
    // After a reset the columns may be different ones, so their widths and visibility, the filter
    // boxes and the footer are all brought up to date.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        for (int i = 0; i < model_->columnCount(); ++i) applyColumn(i);
        header_->sync();
        updateFooter();
    });
    // Scrolling moves the sections without resizing any, so the header's own connections would
    // leave the filter boxes behind.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, header_, [this] { header_->place(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column < 0 || column >= model_->columnCount() || !model_->shownColumn(column).sortable) return;
        // A first click on a title sorts upwards, a second on the same title downwards, a third
        // upwards again; another title starts upwards.
        const Qt::SortOrder order =
            column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        sortBy(column, order);
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (onCellClick) guard(this, [&] { onCellClick(*this, model_->queryRow(index.row()), index.column()); });
    });
}

GridView::~GridView() = default;

void GridView::setDataSource(db::DataSource* ds) {
    model_->setDataSource(ds);
    rebuild();
}

int GridView::addColumn(const QString& fieldName, const QString& caption, int width) {
    const int i = model_->addColumn(fieldName, caption, width);
    for (int k = 0; k < model_->columnCount(); ++k) applyColumn(k);
    header_->sync();
    return i;
}

void GridView::setColumns(const QVector<GridColumn>& columns) {
    model_->setColumns(columns);
    for (int k = 0; k < model_->columnCount(); ++k) applyColumn(k);
    // Another set of columns: the texts typed for the old ones no longer mean anything.
    if (!filters_.isEmpty()) clearFilters();
    // Also needed when there was no filter to clear: the boxes still have to follow the new
    // columns and their `filterable`.
    header_->sync();
}

// Without configured columns there is nothing to apply and the view keeps its own settings. Width
// 0 leaves the width alone here, whereas in DBGrid it hides the column.
void GridView::applyColumn(int i) {
    const GridColumn& c = model_->columns().isEmpty() ? GridColumn() : model_->columns()[i];
    if (model_->columns().isEmpty()) return;
    setColumnHidden(i, !c.visible);
    if (c.width > 0) setColumnWidth(i, c.width);
}

// The first column with that caption wins; -1 when there is none.
int GridView::columnOfCaption(const QString& caption) const {
    for (int i = 0; i < model_->columnCount(); ++i)
        if (model_->columnCaption(i) == caption) return i;
    return -1;
}

void GridView::setColumnCaption(int i, const QString& c) {
    column(i).caption = c;
    model_->columnChanged(i);
}

void GridView::setColumnVisible(int i, bool v) {
    column(i).visible = v;
    applyColumn(i);
    // The filter boxes and the footer texts stand at the sections' places, so both have to follow
    // when a column appears or goes.
    header_->place();
    if (footer_) footer_->update();
}

void GridView::setColumnEditable(int i, bool e) {
    column(i).readOnly = !e;
    model_->columnChanged(i);
}

void GridView::setColumnFocusable(int i, bool f) {
    column(i).focusable = f;
    model_->columnChanged(i);
}

void GridView::setCheckColumn(int i, const QString& checked, const QString& unchecked) {
    GridColumn& c = column(i);
    c.checkBox = true;
    c.checkedValue = checked;
    c.uncheckedValue = unchecked;
    model_->columnChanged(i);
}

// --- footer ---

void GridView::addFooterSummary(int column, SummaryKind kind, const QString& displayFormat) {
    summaries_.append({column, kind, displayFormat});
    // The bar is made with the first summary. A grid without summaries has none, so code that uses
    // footer_ tests it first.
    if (!footer_) {
        footer_ = new FooterBar(this);
        footer_->show();
        updateGeometries();
    }
    updateFooter();
}

// The first summary added for a column is the one used. It runs over the displayed rows, so rows
// that are filtered out or lie in a collapsed group do not count. The result is cached until
// updateFooter, since each paint of the bar asks again.
double GridView::footerValue(int column) const {
    if (auto it = footerCache_.constFind(column); it != footerCache_.constEnd()) return *it;
    db::Query* q = model_->query();
    for (const Summary& s : summaries_) {
        if (s.column != column) continue;
        const int n = displayedRowCount();
        if (s.kind == SummaryKind::Count) {
            footerCache_.insert(column, n);
            return n;
        }
        const int fi = model_->fieldIndex(column);
        if (!q || fi < 0) return 0;
        double sum = 0, mn = 0, mx = 0;
        int counted = 0;
        for (int i = 0; i < n; ++i) {
            const QVariant v = QueryRows::value(*q, displayedQueryRow(i), fi);
            // Nulls stay out of the figures but not out of Count: 10, null and 20 give a count of
            // 3, a sum of 30 and an average of 15. With no values at all the result is 0.
            if (v.isNull() || !v.isValid()) continue;
            const double d = v.toDouble();
            // The first value seeds both ends; starting from 0 would make 0 the minimum of 5 and
            // 8.
            if (counted == 0) mn = mx = d;
            sum += d;
            mn = std::min(mn, d);
            mx = std::max(mx, d);
            ++counted;
        }
        double result = 0;
        switch (s.kind) {
            case SummaryKind::Sum: result = sum; break;
            case SummaryKind::Average: result = counted ? sum / counted : 0; break;
            case SummaryKind::Min: result = mn; break;
            case SummaryKind::Max: result = mx; break;
            case SummaryKind::Count: break;
        }
        footerCache_.insert(column, result);
        return result;
    }
    return 0;
}

QString GridView::footerText(int column) const {
    for (const Summary& s : summaries_) {
        if (s.column != column) continue;
        const double v = footerValue(column);
        return s.format.isEmpty() ? db::floatToStr(v) : db::formatFloat(s.format, v);
    }
    return {};
}

void GridView::updateFooter() {
    // The cache goes first, or the repaint would show the old figures.
    footerCache_.clear();
    if (footer_) footer_->update();
}

void GridView::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    if (footer_) {
        const int h = fontMetrics().height() + 8;
        // Reserves the strip at the bottom for the footer. The left and top margins are passed on
        // unchanged because the table's headers live in them.
        setViewportMargins(viewportMargins().left(), viewportMargins().top(), 0, h);
        // Read after the margins are set, since they move the viewport's lower edge and the bar
        // goes directly below it.
        const QRect vp = viewport()->geometry();
        footer_->setGeometry(frameWidth(), vp.bottom() + 1, width() - 2 * frameWidth(), h);
    }
}

// --- display order ---

void GridView::rebuild() {
    // Changing the row map or moving the query below can send signals that lead back here; the
    // inner call is dropped. The Reset object lowers the flag on each way out, early return and
    // exception included.
    if (rebuilding_) return;
    rebuilding_ = true;
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{rebuilding_};
    db::Query* q = model_->query();
    // With an onSortingChanged handler the order is the handler's affair, and the rows are taken
    // as the query delivers them.
    const bool clientSort = sortColumn_ >= 0 && !onSortingChanged;
    displayed_.clear();
    if (!q || !q->active() || (groupField_.isEmpty() && !clientSort && !rowFilter && filters_.isEmpty())) {
        // Nothing to filter, sort or group: without a row map the model's rows follow the query
        // directly.
        if (model_->hasRowMap()) model_->setRowMap(std::nullopt);
        updateFooter();
        followQuery(q ? model_->modelRow(QueryRows::current(*q)) : -1);
        return;
    }
    QVector<int> rows;
    const int n = QueryRows::count(*q);
    for (int r = 0; r < n; ++r) {
        bool keep = true;
        if (rowFilter) guard(this, [&] { keep = rowFilter(*this, r); });
        if (keep && !filters_.isEmpty()) keep = passesFilters(r);
        if (keep) rows << r;
    }
    if (clientSort) {
        const int fi = model_->fieldIndex(sortColumn_);
        if (fi >= 0)
            std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
                const int c = compareValues(QueryRows::value(*q, a, fi), QueryRows::value(*q, b, fi));
                // Descending tests c > 0 instead of negating the ascending test: equal rows must
                // compare as false both ways, or std::stable_sort's rules are broken.
                return sortOrder_ == Qt::AscendingOrder ? c < 0 : c > 0;
            });
    }
    QVector<int> map;
    QStringList captions;
    db::Field* gf = groupField_.isEmpty() ? nullptr : q->findField(groupField_);
    if (gf) {
        const int fi = gf->index();
        // Sorting by group comes second and is stable, so within each group the rows keep the
        // order of the column sort. Groups run upwards whatever sortOrder_ says.
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return compareValues(QueryRows::value(*q, a, fi), QueryRows::value(*q, b, fi)) < 0;
        });
        QVariant last;
        bool first = true;
        for (int r : rows) {
            const QVariant v = QueryRows::value(*q, r, fi);
            // `first` is needed because a null group value compares equal to the still empty
            // `last`; that group would otherwise get no heading.
            if (first || compareValues(v, last) != 0) {
                captions << gf->displayLabel() + " : " + QueryRows::displayText(*q, r, fi);
                // Headings go into the map as negative numbers, query rows as they are. Rows 4 and
                // 7 in the first group and 2 in the second give -1, 4, 7, -2, 2; with the first
                // group collapsed, -1, -2, 2.
                map << -int(captions.size());
                last = v;
                first = false;
            }
            if (!collapsed_.contains(int(captions.size()) - 1)) map << r;
        }
    } else {
        map = rows;
    }
    for (int r : map)
        if (r >= 0) displayed_ << r;
    model_->setRowMap(map, captions);
    for (int g = 0; g < captions.size(); ++g) {
        // Group g has the heading -1 - g, so group 1 is looked up as -2. Its row is stretched over
        // all columns to hold the caption.
        const int row = int(map.indexOf(-1 - g));
        if (row >= 0) setSpan(row, 0, 1, model_->columnCount());
    }
    // A row the filter row hides cannot stay the current one (an action would reach a row nobody sees): the
    // first row shown becomes current, as a click on it would make it.
    if (!filters_.isEmpty() && !displayed_.isEmpty() && !displayed_.contains(QueryRows::current(*q)) &&
        q->state() == db::DataSetState::Browse)
        model_->moveQueryTo(displayed_.first());
    updateFooter();
    followQuery(model_->modelRow(QueryRows::current(*q)));
}

void GridView::refreshView() { rebuild(); }

// --- filter row ---

void GridView::setFilterRowVisible(bool on) {
    // The filters go with the row, or rows would stay hidden with nothing on the screen to tell
    // why.
    if (!on && !filters_.isEmpty()) clearFilters();
    header_->setShown(on);
    // The header's height has changed, and the table has to lay out its viewport anew around it.
    updateGeometries();
}

bool GridView::filterRowVisible() const { return header_->shown(); }

void GridView::setColumnFilter(int column, const QString& text) {
    if (column < 0 || column >= model_->columnCount()) return;
    // An empty text is removed rather than stored, because rebuild takes an empty filters_ to mean
    // that nothing is filtered.
    if (text.isEmpty()) filters_.remove(column);
    else filters_.insert(column, text);
    // Serves typing and calls from code alike. When the user types, the box already holds the text
    // and is left alone; otherwise it is filled with its signal blocked, so it does not call back
    // here.
    if (QLineEdit* e = header_->editor(column); e && e->text() != text) {
        const QSignalBlocker block(e);
        e->setText(text);
    }
    rebuild();
}

void GridView::clearFilters() {
    filters_.clear();
    header_->sync();
    rebuild();
}

QLineEdit* GridView::filterEditor(int column) const { return header_->editor(column); }

// A row has to match the filters of all columns, each as part of the cell's text regardless of
// case: "sil" finds both "Silva" and "BRASIL". A column without a field does not filter.
bool GridView::passesFilters(int queryRow) const {
    for (auto it = filters_.constBegin(); it != filters_.constEnd(); ++it)
        if (model_->fieldIndex(it.key()) >= 0 &&
            !model_->cellText(queryRow, it.key()).contains(it.value(), Qt::CaseInsensitive))
            return false;
    return true;
}

void GridView::groupBy(const QString& fieldName) {
    groupField_ = fieldName;
    // Groups are collapsed by position, not by value, so under another field the old numbers would
    // close unrelated groups.
    collapsed_.clear();
    clearSpans();
    rebuild();
}

void GridView::expandAll() {
    collapsed_.clear();
    clearSpans();
    rebuild();
}

void GridView::collapseAll() {
    db::Query* q = model_->query();
    if (!q) return;
    // There can be no more groups than rows, so numbering up to the row count covers them all
    // without working out the groups first.
    for (int g = 0; g < QueryRows::count(*q); ++g) collapsed_.insert(g);
    clearSpans();
    rebuild();
}

void GridView::sortBy(int column, Qt::SortOrder order) {
    sortColumn_ = column;
    sortOrder_ = order;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
    if (onSortingChanged) {
        // The handler takes the place of the client sort, which rebuild skips while a handler is
        // set, so there is nothing to rebuild here.
        guard(this, [&] { onSortingChanged(*this, column, order); });
        return;
    }
    rebuild();
}

// Counts data rows only: with a row map the group headings are left out, because displayed_ does
// not hold them.
int GridView::displayedRowCount() const {
    return model_->hasRowMap() ? int(displayed_.size()) : model_->rowCount();
}

int GridView::displayedQueryRow(int i) const {
    if (!model_->hasRowMap()) return model_->queryRow(i);
    // A position outside the displayed rows gives -1.
    return i >= 0 && i < displayed_.size() ? displayed_[i] : -1;
}

QVariant GridView::displayedValue(int i, int column) const {
    db::Query* q = model_->query();
    const int fi = model_->fieldIndex(column);
    return q && fi >= 0 ? QueryRows::value(*q, displayedQueryRow(i), fi) : QVariant();
}

QString GridView::displayedText(int i, int column) const {
    db::Query* q = model_->query();
    const int fi = model_->fieldIndex(column);
    return q && fi >= 0 ? QueryRows::displayText(*q, displayedQueryRow(i), fi) : QString();
}

QString GridView::displayedText(int i, const QString& caption) const {
    return displayedText(i, columnOfCaption(caption));
}

// --- selection ---

void GridView::setMultiSelect(bool on) {
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
    setSelectionBehavior(SelectRows);
}

QList<int> GridView::selectedQueryRows() const {
    QList<int> modelRows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) modelRows << i.row();
    // The selection model lists rows in no promised order; sorting gives them as they stand on the
    // screen, from the top down.
    std::sort(modelRows.begin(), modelRows.end());
    QList<int> out;
    for (int m : modelRows)
        if (model_->queryRow(m) >= 0) out << model_->queryRow(m);
    return out;
}

void GridView::selectAllRows() { QTableView::selectAll(); }

void GridView::selectNone() { clearSelection(); }

void GridView::invertSelection() {
    QItemSelection all(model_->index(0, 0), model_->index(model_->rowCount() - 1, model_->columnCount() - 1));
    // Group headings are toggled along with the rows; selectedQueryRows leaves them out by their
    // negative query row.
    selectionModel()->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

// --- focus ---

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || (previous.isValid() && current.row() == previous.row())) return;
    db::Query* q = model_->query();
    const int row = model_->queryRow(current.row());
    // A group heading can be the current row of the view, but it has no record, so the query stays
    // where it is.
    if (!q || row < 0) return;
    if (!model_->moveQueryTo(row)) {
        followQuery(model_->modelRow(QueryRows::current(*q)));
        return;
    }
    // The view already stands on this row, so the call is for reporting the new focused record. If
    // the query's move has reported it already, focusedQueryRow_ matches and the handler does not
    // run twice.
    followQuery(current.row());
}

void GridView::followQuery(int modelRow) {
    if (syncing_) return;
    syncing_ = true;
    // When the view is already on the row, the selection and the scroll position are left
    // untouched.
    if (modelRow >= 0 && modelRow < model_->rowCount() && currentIndex().row() != modelRow) {
        const QModelIndex i = model_->index(modelRow, qMax(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(i, selectionMode() == ExtendedSelection
                                                 ? QItemSelectionModel::NoUpdate
                                                 : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(i);
    }
    // Lowered before the handler runs, so a handler that moves the query again is followed by the
    // view.
    syncing_ = false;
    const int row = model_->queryRow(modelRow);
    if (row != focusedQueryRow_) {
        const int previous = focusedQueryRow_;
        // Stored before the call, so a nested call compares with the new row and reports only a
        // further change.
        focusedQueryRow_ = row;
        if (onFocusedRecordChanged) guard(this, [&] { onFocusedRecordChanged(*this, previous, row); });
    }
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    if (onDblClick) guard(this, [this] { onDblClick(this); });
}

// Only widens: a column gets the largest of its present width, its title's width and its values'
// width, the last capped at `widest`. At 80 wide, with a title needing 60, values 150 and a cap of
// 120, it becomes 120; at 200 wide it stays.
void widenColumnsToValues(QTableView& view, int widest, int rows) {
    QAbstractItemModel* m = view.model();
    if (!m) return;
    const QFontMetrics fm = view.fontMetrics();
    QHeaderView* h = view.horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (view.isColumnHidden(c)) continue;
        int valores = 0;
        // Only the first `rows` rows are measured, which bounds the work on a long result; a
        // longer value further down can still be cut off.
        for (int r = 0; r < std::min(m->rowCount(), rows); ++r)
            valores = std::max(valores, fm.horizontalAdvance(m->index(r, c).data().toString()) + 12);
        const int largura = std::max({view.columnWidth(c), h->sectionSizeHint(c), std::min(valores, widest)});
        if (largura != view.columnWidth(c)) view.setColumnWidth(c, largura);
    }
}

}  // namespace ui
