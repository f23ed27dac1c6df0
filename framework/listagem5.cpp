/*
 * Prints the grid of a browse window as a list report. InstalaImpressaoListagem gives both window
 * families a print callback; each calls listaGrade, which picks the report and the first grid
 * present, builds it, titles it and previews it. The CriaRelatorio variants turn the grid's query
 * model into aligned columns, and those for table views then add the footer totals. Totals take
 * their position from the detail elements, so the columns must be created first.
 */
#include "framework/listagem5.h"

#include <memory>

#include "framework/entry_grid2.h"
#include "framework/entry_grid5.h"
#include "framework/listagem.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"
#include "platform/ui/language.h"

namespace {

using db::FieldType;

db::Query* dadosDe(db::DataSource* ds) { return ds ? ds->dataSet() : nullptr; }

FieldType tipoCampo(db::Query* dados, const QString& campo) {
    db::Field* f = dados && !campo.isEmpty() ? dados->findField(campo) : nullptr;
    // No dataset, no field name or a field not found all give Unknown, which is in neither
    // alignment list, so such a column is left-aligned.
    return f ? f->dataType() : FieldType::Unknown;
}

// Every column, aligned by its field's type.
QList<ColunaListagem> colunas(const ui::QueryModel& modelo, db::Query* dados, bool soVisiveis,
                              const QList<FieldType>& aDireita) {
    QList<ColunaListagem> lista;
    for (ColunaListagem c : ColunasDaGrade(modelo)) {
        if (soVisiveis && !c.visivel) continue;
        const bool direita = aDireita.contains(tipoCampo(dados, c.campo));
        // Replaces whatever alignment ColunasDaGrade supplied, for title and data alike, so that a
        // heading sits on the same side as its values.
        c.alinhamentoTitulo = c.alinhamentoDado = direita ? report::Align::Right : report::Align::Left;
        lista << c;
    }
    return lista;
}

// Data grids right-justify numbers; the table views also texts and date-times, as they always did.
const QList<FieldType> kNumeros{FieldType::Integer, FieldType::Float, FieldType::Currency};
const QList<FieldType> kTabela{FieldType::String, FieldType::Integer, FieldType::Float, FieldType::Currency,
                               FieldType::DateTime};

// The grid's footer totals under their columns, once after the last row.
void totais(TF_Listagem5& r, ui::GridView& grade) {
    report::Band& soma = r.Report.summary();
    report::FontSpec negrito;
    negrito.sizePt = 8;
    negrito.bold = true;
    for (int i = 0; i < grade.columnCount(); ++i) {
        // The loop covers hidden columns too. One left out of the report has no detail element to
        // match, so its total is not printed.
        const QString texto = grade.footerText(i);
        if (texto.isEmpty()) continue;
        for (const auto& e : r.DetailBand1->elements()) {
            // The detail element of the same field supplies the left edge and width. The search
            // stops at the first match, so a field shown twice gets this column's total once.
            if (e->field != grade.column(i).fieldName) continue;
            report::Element& total =
                soma.addLabel(QStringLiteral("QRTotal%1").arg(i), e->left, 1, e->width, 4.5, texto);
            total.font = negrito;
            total.align = report::Align::Right;
            // Set only when a total is placed; a grid without footer texts leaves the summary
            // band's height as it was.
            soma.height = 6;
            break;
        }
    }
}

}  // namespace

TF_Listagem5::TF_Listagem5() {
    ShapeRodape->visible = false;
    QRShape2->visible = false;
    DetailBand1 = &Report.detail();
    DetailBand1->height = 4.5;
    ColumnHeaderBand1 = &Report.columnHeader();
    ColumnHeaderBand1->height = 6;
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid& Grid) {
    db::Query* dados = dadosDe(Grid.dataSource());
    criaColunas(dados, colunas(*Grid.queryModel(), dados, false, kNumeros), *ColumnHeaderBand1, *DetailBand1);
}

void TF_Listagem5::CriaRelatorio(ui::GridView& cxGridTV) {
    db::Query* dados = dadosDe(cxGridTV.dataSource());
    criaColunas(dados, colunas(*cxGridTV.queryModel(), dados, false, kTabela), *ColumnHeaderBand1, *DetailBand1);
    totais(*this, cxGridTV);
}

void TF_Listagem5::CriaRelatorioBandas(ui::GridView& cxGridBDTV) {
    db::Query* dados = dadosDe(cxGridBDTV.dataSource());
    // Only this variant asks for visible columns alone.
    criaColunas(dados, colunas(*cxGridBDTV.queryModel(), dados, true, kTabela), *ColumnHeaderBand1,
                *DetailBand1);
    totais(*this, cxGridBDTV);
}

namespace {

// The browse windows' print button: a list report of the first grid the window set, titled after the
// window, previewed and freed (also after a failure).
template <class Janela>
void listaGrade(Janela& janela, const QString& prefixo, bool listagemAntigaParaDBGrid) {
    // The older report serves only a data grid of the older windows; their table views go on to
    // TF_Listagem5 below.
    if (janela.Grid && listagemAntigaParaDBGrid) {
        auto relatorio = std::make_unique<TF_Listagem>();
        relatorio->CriaRelatorio(*janela.Grid);
        relatorio->QRLabel1->text = prefixo + janela.caption();
        relatorio->Preview();
        return;
    }
    // The order of the tests decides which grid is printed when a window has several. With none,
    // the function returns without a preview and the unique_ptr frees the report.
    auto relatorio = std::make_unique<TF_Listagem5>();
    if (janela.Grid)
        relatorio->CriaRelatorio(*janela.Grid);
    else if (janela.cxGridTV)
        relatorio->CriaRelatorio(*janela.cxGridTV);
    else if (janela.cxGridBandTV)
        relatorio->CriaRelatorioBandas(*janela.cxGridBandTV);
    else
        return;
    relatorio->QRLabel1->text = prefixo + janela.caption();
    relatorio->Preview();
}

}  // namespace

void InstalaImpressaoListagem() {
    // The newer windows take the title prefix from their translation component, so it follows the
    // chosen language; a window without one gets the fixed text.
    TF_EntryGrid5::ImprimeListagem() = [](TF_EntryGrid5& janela) {
        const QString prefixo = janela.siLang_F_EntryGrid5 ? janela.siLang_F_EntryGrid5->string(QStringLiteral("IDS_0"))
                                                           : QStringLiteral("Listagem ");
        listaGrade(janela, prefixo, false);
    };
    TF_EntryGrid2::ImprimeListagem() = [](TF_EntryGrid2& janela) {
        listaGrade(janela, QStringLiteral("Listagem "), true);
    };
}
