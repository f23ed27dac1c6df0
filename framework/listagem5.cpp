#include "framework/listagem5.h"

#include "platform/db/query.h"
#include "platform/ui/grids.h"

namespace {

using db::FieldType;

db::Query* dadosDe(db::DataSource* ds) { return ds ? ds->dataSet() : nullptr; }

FieldType tipoCampo(db::Query* dados, const QString& campo) {
    db::Field* f = dados && !campo.isEmpty() ? dados->findField(campo) : nullptr;
    return f ? f->dataType() : FieldType::Unknown;
}

// Every column, aligned by its field's type.
QList<ColunaListagem> colunas(const ui::QueryModel& modelo, db::Query* dados, bool soVisiveis,
                              const QList<FieldType>& aDireita) {
    QList<ColunaListagem> lista;
    for (ColunaListagem c : ColunasDaGrade(modelo)) {
        if (soVisiveis && !c.visivel) continue;
        const bool direita = aDireita.contains(tipoCampo(dados, c.campo));
        c.alinhamentoTitulo = c.alinhamentoDado = direita ? report::Align::Right : report::Align::Left;
        lista << c;
    }
    return lista;
}

// Data grids right-justify numbers; the table views also texts and date-times, as they always did.
const QList<FieldType> kNumeros{FieldType::Integer, FieldType::Float, FieldType::Currency};
const QList<FieldType> kTabela{FieldType::String, FieldType::Integer, FieldType::Float, FieldType::Currency,
                               FieldType::DateTime};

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
}

void TF_Listagem5::CriaRelatorioBandas(ui::GridView& cxGridBDTV) {
    db::Query* dados = dadosDe(cxGridBDTV.dataSource());
    criaColunas(dados, colunas(*cxGridBDTV.queryModel(), dados, true, kTabela), *ColumnHeaderBand1,
                *DetailBand1);
}
