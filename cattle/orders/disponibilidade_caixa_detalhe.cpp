#include "cattle/orders/disponibilidade_caixa_detalhe.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

// The bands over the cash grid's titles: each band a caption over a run of columns, following the
// columns' widths and the grid's horizontal scroll.
class FaixasGrade : public QWidget {
  public:
    struct Faixa {
        QString nome, legenda;
        int primeira, ultima;
    };
    FaixasGrade(QWidget* parent, ui::GridView* grade, const QList<Faixa>& faixas) : QWidget(parent), grade_(grade) {
        for (const Faixa& f : faixas) {
            auto* l = new QLabel(f.legenda, this);
            l->setObjectName(f.nome);
            l->setAlignment(Qt::AlignCenter);
            l->setFrameShape(QFrame::StyledPanel);
            rotulos_.append({l, f.primeira, f.ultima});
        }
        setFixedHeight(fontMetrics().height() + 8);
        connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { posiciona(); });
        connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { posiciona(); });
    }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        posiciona();
    }
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        posiciona();
    }

  private:
    void posiciona() {
        const QHeaderView* h = grade_->horizontalHeader();
        // The grid's titles start after its frame (and the row header, when shown).
        const int x0 = grade_->geometry().x() - geometry().x() + h->geometry().x();
        for (const auto& r : rotulos_) {
            const int inicio = h->sectionViewportPosition(r.primeira);
            const int fim = h->sectionViewportPosition(r.ultima) + h->sectionSize(r.ultima);
            r.rotulo->setGeometry(x0 + inicio, 0, fim - inicio, height());
        }
    }
    struct Rotulo {
        QLabel* rotulo;
        int primeira, ultima;
    };
    ui::GridView* grade_;
    QList<Rotulo> rotulos_;
};

const char* const kFormatoValor = "##,###,##0.00";

}  // namespace

TF_DisponibilidadeCaixaDetalhe::TF_DisponibilidadeCaixaDetalhe(QWidget* owner)
    : TF_Consult_Form5(owner, "F_DisponibilidadeCaixaDetalhe") {
    setCaption("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis");
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    ToolButton1->setVisible(false);
    auto* col = qobject_cast<QVBoxLayout*>(layout());
    auto* linha = new QHBoxLayout;
    cxDatalInicioVigencia = ui::labelled(linha, "Data Base", new ui::DateEdit(this, "cxDatalInicioVigencia"));
    cxDatalInicioVigencia->setFixedWidth(100);
    linha->addStretch();
    cxGrid1 = new ui::GridView(this, "cxGrid1");
    Q_AlcadaCompraDiaria = new db::Query(db::defaultDatabase());
    Q_AlcadaCompraDiaria->objectName = "Q_AlcadaCompraDiaria";
    // The first seven business days from the base date, each with the day's sums (zeros on days without a
    // row). The days are counted as numbers: ADD_MONTHS(D, 0) gives them back as dates.
    Q_AlcadaCompraDiaria->setSql(
        "WITH RECURSIVE DIAS(D) AS (SELECT :DATA_BASE FROM DUAL UNION ALL SELECT D + 1 FROM DIAS "
        " WHERE D + 1 <= korva_fin.pkg_financeiro.dia_util(:CODIGO_EMPRESA, :DATA_BASE + 30)) "
        "SELECT ADD_MONTHS(DIAS.D, 0) \"data\", NVL(SUM(A.CAIXA_PREVISTO), 0) \"caixa_previsto\", "
        " NVL(SUM(A.VALOR_COMPRADO), 0) \"valor_comprado\", NVL(SUM(A.VALOR_FATURADO), 0) \"valor_faturado\", "
        " NVL(SUM(A.VALOR_COMPRADO), 0) + NVL(SUM(A.VALOR_FATURADO), 0) \"valor_total\", "
        " NVL(SUM(A.REALIZADO), 0) \"realizado\", NVL(SUM(A.CAIXA_DISPONIVEL), 0) \"caixa_disponivel\" "
        "FROM DIAS LEFT JOIN KORVA_PEC.ALCADA_COMPRA_DIARIA A ON A.DATA = DIAS.D AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "WHERE korva.dias_uteis(:CODIGO_EMPRESA, DIAS.D, DIAS.D) = 1 GROUP BY DIAS.D ORDER BY DIAS.D LIMIT 7");
    DS_AlcadaCompraDiaria = new db::DataSource(Q_AlcadaCompraDiaria);
    cxGrid1->setDataSource(DS_AlcadaCompraDiaria);
    cxGrid1->setEditing(false);
    cxGrid1->addColumn("data", "Data", 80);
    const QList<std::pair<const char*, const char*>> valores = {
        {"caixa_previsto", "Caixa Previsto"}, {"valor_comprado", "Valor Negociado"},
        {"valor_faturado", "Valor Faturado"}, {"valor_total", "Total"},
        {"realizado", "Liquidado"},           {"caixa_disponivel", "Caixa Disponível"}};
    for (const auto& [campo, legenda] : valores)
        cxGrid1->addFooterSummary(cxGrid1->addColumn(campo, legenda, 115), ui::SummaryKind::Sum, kFormatoValor);
    // "Valor a Pagar" over what is negotiated, billed and their total; the other bands without a caption.
    faixas = new FaixasGrade(this, cxGrid1,
                             {{"cxGrid1Faixa1", "", 0, 1},
                              {"cxGrid1FaixaValorPagar", "Valor a Pagar", 2, 4},
                              {"cxGrid1Faixa3", "", 5, 5},
                              {"cxGrid1Faixa4", "", 6, 6}});
    if (col) {
        col->addLayout(linha);
        col->addWidget(faixas);
        col->addWidget(cxGrid1, 1);
    }
    Q_AlcadaCompraDiaria->afterOpen = [valores](db::Query& q) {
        q.fieldByName("data").setDataType(db::FieldType::Date);
        for (const auto& v : valores) q.fieldByName(v.first).setDisplayFormat(kFormatoValor);
    };
    vCodigoEmpresa = EmpresaAtual().toDouble();
    cxDatalInicioVigencia->setDate(DataHoraServidor().date());
    cxDatalInicioVigencia->onChange = [this](QObject*) { cxDatalInicioVigenciaPropertiesEditValueChanged(); };
    // The seven days and every column in sight.
    resize(830, 380);
    finishCreate();
}

TF_DisponibilidadeCaixaDetalhe::~TF_DisponibilidadeCaixaDetalhe() {
    runDestroy();
    cxGrid1->setDataSource(nullptr);
    delete DS_AlcadaCompraDiaria;
    delete Q_AlcadaCompraDiaria;
}

void TF_DisponibilidadeCaixaDetalhe::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    Q_AlcadaCompraDiaria->close();
    Q_AlcadaCompraDiaria->paramByName("CODIGO_EMPRESA").setAsFloat(vCodigoEmpresa);
    Q_AlcadaCompraDiaria->paramByName("DATA_BASE").setAsDate(cxDatalInicioVigencia->date());
    Q_AlcadaCompraDiaria->open();
}

void TF_DisponibilidadeCaixaDetalhe::cxDatalInicioVigenciaPropertiesEditValueChanged() {
    const QDate hoje = DataHoraServidor().date();
    if (cxDatalInicioVigencia->date().isValid() && cxDatalInicioVigencia->date() < hoje) {
        ui::showMessage("A Data Base não pode ser menor que a data de hoje!", ui::MessageKind::Information);
        cxDatalInicioVigencia->setDate(hoje);
    }
}
