#pragma once
// Detalhes Disponibilidade Caixa para os próximos 7 dias úteis: the company's purchase cash of the next
// seven business days from a base date.
#include "framework/consult_form5.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DateEdit;
class GridView;
}  // namespace ui

class TF_DisponibilidadeCaixaDetalhe : public TF_Consult_Form5 {
    Q_OBJECT
  public:
    explicit TF_DisponibilidadeCaixaDetalhe(QWidget* owner = nullptr);
    ~TF_DisponibilidadeCaixaDetalhe() override;

    double vCodigoEmpresa = 0;
    ui::DateEdit* cxDatalInicioVigencia;
    ui::GridView* cxGrid1;
    // The band captions over the grid's titles.
    QWidget* faixas;
    db::Query* Q_AlcadaCompraDiaria;
    db::DataSource* DS_AlcadaCompraDiaria;

    void B_LocalizaClick() override;
    void cxDatalInicioVigenciaPropertiesEditValueChanged();
};
