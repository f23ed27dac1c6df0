#include "cattle/orders/colunas_grade.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <climits>
#include <functional>

#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"
#include "platform/ui/query_rows.h"

void mostraColunas(ui::DBGrid& grade, db::Query& q, const QList<ColunaGrade>& colunas) {
    for (int i = 0; i < q.fieldCount(); ++i) {
        db::Field& f = q.field(i);
        const ColunaGrade* c = nullptr;
        for (const ColunaGrade& k : colunas)
            if (f.fieldName() == QString::fromUtf8(k.campo)) c = &k;
        if (c) f.setDisplayLabel(QString::fromUtf8(c->titulo));
        f.setVisible(c != nullptr);
    }
    for (const ColunaGrade& c : colunas)
        if (const int i = grade.columnOfField(QString::fromUtf8(c.campo)); i >= 0 && c.largura > 0)
            grade.setColumnWidth(i, c.largura);
}

void mostraColunasAoAbrir(ui::DBGrid& grade, db::Query& q, const QList<ColunaGrade>& colunas) {
    q.afterOpen = [antes = std::move(q.afterOpen), g = QPointer<ui::DBGrid>(&grade), colunas](db::Query& aberta) {
        if (antes) antes(aberta);
        if (g) mostraColunasNaOrdem(*g, aberta, colunas);
    };
    if (q.active()) mostraColunasNaOrdem(grade, q, colunas);
}

void mostraColunasNaOrdem(ui::DBGrid& grade, db::Query& q, const QList<ColunaGrade>& colunas) {
    mostraColunas(grade, q, colunas);
    ui::QueryModel& m = *grade.queryModel();
    QVector<ui::GridColumn> declaradas;
    for (const ColunaGrade& c : colunas) {
        const QString campo = QString::fromUtf8(c.campo);
        if (!q.findField(campo)) continue;
        ui::GridColumn g;
        if (const int i = m.columnOfField(campo); i >= 0) g = m.shownColumn(i);
        g.fieldName = campo;
        g.caption = QString::fromUtf8(c.titulo);
        if (c.largura > 0) g.width = c.largura;
        declaradas << g;
    }
    m.setColumns(declaradas);
    grade.applyColumns();
}

namespace {

// Labels kept over runs of the grid's columns as they are resized, hidden, declared again or scrolled; a
// label with a text function reads it again whenever the grid's rows change.
class Faixas : public QWidget {
public:
    struct Rotulo {
        QLabel* rotulo;
        QString primeiro, ultimo;
        std::function<QString()> texto;
    };

    Faixas(ui::DBGrid& grade, QWidget* pai, const QString& nome) : QWidget(pai), grade_(grade) {
        setObjectName(grade.objectName() + nome);
        setFixedHeight(fontMetrics().height() + 8);
        QHeaderView* h = grade.horizontalHeader();
        auto depois = [this] { coloca(); };
        connect(h, &QHeaderView::sectionResized, this, depois);
        connect(h, &QHeaderView::sectionMoved, this, depois);
        connect(h, &QHeaderView::sectionCountChanged, this, depois);
        connect(h, &QHeaderView::geometriesChanged, this, depois);
        connect(grade.verticalHeader(), &QHeaderView::geometriesChanged, this, depois);
        connect(grade.horizontalScrollBar(), &QScrollBar::valueChanged, this, depois);
        QAbstractItemModel* m = grade.model();
        connect(m, &QAbstractItemModel::modelReset, this, depois);
        connect(m, &QAbstractItemModel::headerDataChanged, this, depois);
        connect(m, &QAbstractItemModel::dataChanged, this, depois);
        connect(m, &QAbstractItemModel::rowsInserted, this, depois);
        connect(m, &QAbstractItemModel::rowsRemoved, this, depois);
    }

    void adiciona(const QString& texto, const QString& primeiro, const QString& ultimo, Qt::Alignment alinhamento,
                  QFrame::Shadow sombra, std::function<QString()> leitura = {}) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(objectName() + QString::number(rotulos_.size()));
        l->setAlignment(alinhamento | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(sombra);
        l->setContentsMargins(2, 0, 2, 0);
        rotulos_ << Rotulo{l, primeiro, ultimo, std::move(leitura)};
    }

    void coloca() {
        QHeaderView* h = grade_.horizontalHeader();
        // Section positions count from the grid's viewport, which may not start where the strip does.
        const int origem = grade_.viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
        for (const Rotulo& r : rotulos_) {
            if (r.texto) r.rotulo->setText(r.texto());
            const int de = grade_.columnOfField(r.primeiro), ate = grade_.columnOfField(r.ultimo);
            int esquerda = INT_MAX, direita = INT_MIN;
            if (de >= 0 && ate >= 0)
                for (int v = h->visualIndex(de); v <= h->visualIndex(ate); ++v) {
                    const int c = h->logicalIndex(v);
                    if (h->isSectionHidden(c)) continue;
                    esquerda = qMin(esquerda, h->sectionViewportPosition(c));
                    direita = qMax(direita, h->sectionViewportPosition(c) + h->sectionSize(c));
                }
            // Only the part in view, so that a long run's title stays readable while it is scrolled.
            esquerda = qMax(esquerda, 0);
            direita = qMin(direita, grade_.viewport()->width());
            r.rotulo->setVisible(esquerda < direita);
            if (esquerda < direita) r.rotulo->setGeometry(origem + esquerda, 0, direita - esquerda, height());
        }
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        coloca();
    }
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        coloca();
    }

private:
    ui::DBGrid& grade_;
    QList<Rotulo> rotulos_;
};

}  // namespace

QWidget* faixasGrade(ui::DBGrid& grade, QWidget* pai, const QList<FaixaGrade>& faixas) {
    auto* w = new Faixas(grade, pai, "Faixas");
    for (const FaixaGrade& f : faixas)
        w->adiciona(QString::fromUtf8(f.titulo), QString::fromUtf8(f.primeiro), QString::fromUtf8(f.ultimo),
                    Qt::AlignHCenter, QFrame::Raised);
    return w;
}

QWidget* somasGrade(ui::DBGrid& grade, QWidget* pai, const QList<SomaGrade>& somas) {
    auto* w = new Faixas(grade, pai, "Somas");
    for (const SomaGrade& s : somas) {
        const QString campo = QString::fromUtf8(s.campo), formato = QString::fromUtf8(s.formato);
        w->adiciona({}, campo, campo, Qt::AlignRight, QFrame::Sunken, [&grade, campo, formato] {
            db::Query* q = grade.dataSource() ? grade.dataSource()->dataSet() : nullptr;
            db::Field* f = q && q->active() ? q->findField(campo) : nullptr;
            if (!f) return QString();
            double soma = 0;
            for (int r = 0; r < ui::QueryRows::count(*q); ++r) soma += ui::QueryRows::value(*q, r, f->index()).toDouble();
            return db::formatFloat(formato, soma);
        });
    }
    return w;
}
