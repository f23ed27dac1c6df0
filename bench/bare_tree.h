/*
 * Takes a one-time snapshot of a live widget tree as plain values, then rebuilds it from stock Qt
 * widgets each time a timing is asked for. The constructor walks the window recursively with read
 * and fills a tree of Node records; makeAndPaint walks that tree with make, under a fresh
 * top-level widget. The records hold no pointer to the source window, so it may change or close
 * afterwards. Table contents sit behind a shared pointer, which the records and the models made
 * from them use without copying the cells.
 */
#pragma once
// The baseline of a window's opening: the widgets of a shown window as plain Qt makes them — the same kinds,
// texts, items, places, visibility and table cells, with no layout, no lookup by name, no data layer and no
// handlers — made, shown and painted. What the framework adds to opening a window is its time beyond this.
#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <memory>
#include <vector>

#include "bench/paired.h"

namespace bench {

class BareTree {
public:
    // Reads the tree of `window`, shown (untimed).
    explicit BareTree(QWidget& window) : size_(window.size()) { read(window, root_, true); }

    // Seconds to make the copy, show it and paint it once; the copy is taken down after the timing.
    double makeAndPaint() const {
        // Declared outside the timed lambda so that the tree outlives it and its destruction is
        // not measured.
        std::unique_ptr<QWidget> top;
        const double t = seconds([&] {
            top = std::make_unique<QWidget>();
            top->resize(size_);
            // Starts at the root's children: the root's own kind, text and position are not
            // reproduced, and a plain widget of the same size stands in for it.
            for (const Node& n : root_.children) make(n, top.get());
            top->show();
            // Delivers the events that showing has queued; grab then forces a full render into a
            // pixmap, whether or not the screen has repainted.
            QApplication::processEvents();
            benchmark::DoNotOptimize(top->grab().size());
        });
        // Destroys the copy and drains the events left behind, so that this work does not fall
        // into the next timing.
        top.reset();
        QApplication::processEvents();
        return t;
    }

    // The root is subtracted because it is the window itself: a label beside a group holding two
    // check boxes counts 5 nodes and gives 4. Hidden widgets are included.
    int widgets() const { return count(root_) - 1; }

private:
    enum class Kind { Plain, Label, Line, Text, Push, Tool, Check, Radio, Combo, Group, Tabs, Table };
    struct Table {
        int rows = 0, columns = 0;
        QStringList headers;
        std::vector<QString> cells;  // row by row
        // Stays empty when the view read is not a QTableView; the copy then keeps its default
        // column widths.
        std::vector<int> widths;
    };
    struct Node {
        Kind kind = Kind::Plain;
        QRect geometry;
        // The widget's own hidden flag, not whether it can be seen on screen.
        bool visible = true;
        QString text;
        QStringList items;
        // Set for Kind::Table and null for the other kinds.
        std::shared_ptr<const Table> table;
        std::vector<Node> children;
    };

    // The cells of a table as a plain model shows them.
    class Model : public QAbstractTableModel {
    public:
        explicit Model(std::shared_ptr<const Table> t) : t_(std::move(t)) {}
        int rowCount(const QModelIndex& = {}) const override { return t_->rows; }
        int columnCount(const QModelIndex& = {}) const override { return t_->columns; }
        QVariant data(const QModelIndex& i, int role) const override {
            if (role != Qt::DisplayRole) return {};
            // Row-major lookup: with 3 columns, row 2, column 1 reads cells[7].
            return t_->cells[size_t(i.row()) * size_t(t_->columns) + size_t(i.column())];
        }
        QVariant headerData(int s, Qt::Orientation o, int role) const override {
            if (role != Qt::DisplayRole || o != Qt::Horizontal || s >= t_->headers.size()) return {};
            return t_->headers[s];
        }

    private:
        std::shared_ptr<const Table> t_;
    };

    static int count(const Node& n) {
        int c = 1;
        for (const Node& k : n.children) c += count(k);
        return c;
    }

    static void read(QWidget& w, Node& n, bool top) {
        n.geometry = w.geometry();
        // isHidden rather than isVisible: a child that is unseen just because its parent is hidden
        // stays marked visible, and the hidden parent conceals it in the copy too.
        n.visible = top || !w.isHidden();
        if (auto* v = qobject_cast<QAbstractItemView*>(&w); v && v->model()) {
            n.kind = Kind::Table;
            auto t = std::make_shared<Table>();
            const QAbstractItemModel* m = v->model();
            // Counts top-level rows, so a tree's nested rows are not copied. List and tree views
            // also become Kind::Table and are rebuilt as a QTableView.
            t->rows = m->rowCount();
            t->columns = m->columnCount();
            t->cells.reserve(size_t(t->rows) * size_t(t->columns));
            for (int c = 0; c < t->columns; ++c) t->headers << m->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < t->rows; ++r)
                for (int c = 0; c < t->columns; ++c) t->cells.push_back(m->index(r, c).data().toString());
            if (auto* tv = qobject_cast<QTableView*>(v))
                for (int c = 0; c < t->columns; ++c) t->widths.push_back(tv->columnWidth(c));
            n.table = std::move(t);
            return;  // its scroll bars and viewport are the view's own
        }
        if (auto* l = qobject_cast<QLabel*>(&w)) {
            n.kind = Kind::Label;
            n.text = l->text();
        } else if (auto* e = qobject_cast<QLineEdit*>(&w)) {
            n.kind = Kind::Line;
            n.text = e->text();
            return;
        } else if (auto* te = qobject_cast<QTextEdit*>(&w)) {
            n.kind = Kind::Text;
            n.text = te->toPlainText();
            return;
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(&w)) {
            n.kind = Kind::Text;
            n.text = pe->toPlainText();
            // Returning here leaves the editor's inner widgets unread, since the rebuilt editor
            // creates its own; reading them would duplicate them.
            return;
        } else if (auto* c = qobject_cast<QCheckBox*>(&w)) {
            n.kind = Kind::Check;
            n.text = c->text();
        } else if (auto* r = qobject_cast<QRadioButton*>(&w)) {
            n.kind = Kind::Radio;
            n.text = r->text();
        } else if (auto* tb = qobject_cast<QToolButton*>(&w)) {
            n.kind = Kind::Tool;
            n.text = tb->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(&w)) {
            // Must follow the check box, radio and tool button tests: those classes also derive
            // from QAbstractButton and would otherwise be recorded as push buttons.
            n.kind = Kind::Push;
            n.text = b->text();
        } else if (auto* cb = qobject_cast<QComboBox*>(&w)) {
            n.kind = Kind::Combo;
            for (int i = 0; i < cb->count(); ++i) n.items << cb->itemText(i);
            return;  // its line edit and list are the box's own
        } else if (auto* g = qobject_cast<QGroupBox*>(&w)) {
            n.kind = Kind::Group;
            n.text = g->title();
        } else if (auto* bar = qobject_cast<QTabBar*>(&w)) {
            n.kind = Kind::Tabs;
            for (int i = 0; i < bar->count(); ++i) n.items << bar->tabText(i);
            return;
        }
        // Child order is also stacking order, and make keeps it, so overlapping siblings cover
        // each other as in the window.
        for (QObject* o : w.children()) {
            auto* k = qobject_cast<QWidget*>(o);
            if (!k || k->isWindow()) continue;  // a dialog the window owns is not part of its opening
            n.children.emplace_back();
            // The reference to the new child stays valid through the recursion, which appends to
            // that child's own vector and not to this one.
            read(*k, n.children.back(), false);
        }
    }

    static void make(const Node& n, QWidget* parent) {
        QWidget* w = nullptr;
        switch (n.kind) {
        case Kind::Plain: w = new QWidget(parent); break;
        case Kind::Label: w = new QLabel(n.text, parent); break;
        case Kind::Line: w = new QLineEdit(n.text, parent); break;
        case Kind::Text: w = new QPlainTextEdit(n.text, parent); break;
        case Kind::Push: w = new QPushButton(n.text, parent); break;
        case Kind::Tool: {
            auto* b = new QToolButton(parent);
            b->setText(n.text);
            w = b;
            break;
        }
        case Kind::Check: w = new QCheckBox(n.text, parent); break;
        case Kind::Radio: w = new QRadioButton(n.text, parent); break;
        case Kind::Combo: {
            auto* c = new QComboBox(parent);
            c->addItems(n.items);
            w = c;
            break;
        }
        case Kind::Group: w = new QGroupBox(n.text, parent); break;
        case Kind::Tabs: {
            auto* bar = new QTabBar(parent);
            for (const QString& t : n.items) bar->addTab(t);
            w = bar;
            break;
        }
        case Kind::Table: {
            auto* v = new QTableView(parent);
            auto* m = new Model(n.table);
            // setModel does not take ownership, so the view is made the model's parent and deletes
            // it along with itself.
            m->setParent(v);
            v->setModel(m);
            // Runs after setModel because the columns, and so their widths, exist once the model
            // is set.
            for (size_t c = 0; c < n.table->widths.size(); ++c) v->setColumnWidth(int(c), n.table->widths[c]);
            w = v;
            break;
        }
        }
        // Positions are relative to the parent and no layout will adjust them, so the recorded
        // rectangle is final.
        w->setGeometry(n.geometry);
        for (const Node& k : n.children) make(k, w);
        // Children made before the top is shown appear with it unless explicitly hidden, so the
        // hidden ones need this call.
        if (!n.visible) w->hide();
    }

    QSize size_;
    Node root_;
};

}  // namespace bench
