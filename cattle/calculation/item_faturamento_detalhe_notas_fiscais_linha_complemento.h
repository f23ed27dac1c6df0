#pragma once
// "Detalhes do Acerto - Notas Fiscais - Espécie Complementadas": one species line of a complement or own
// note of a settlement (species, heads, unit value, total), on the note editor's species lines.
#include "framework/detail_grid5.h"

class TF_ItemFaturamentoDetalheNotasFiscais;

namespace db {
class Query;
}

namespace ui {
class DBEdit;
class DBText;
class Label;
class SpeedButton;
}  // namespace ui

class TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(TF_ItemFaturamentoDetalheNotasFiscais& nota);

    ui::DBEdit *DBEditEspecie, *DBEditQuantidade, *DBEditValorUnitario, *DBEditValorTotal;
    ui::DBText* DBTextDescricao;
    ui::Label* lblValorUnitario;
    ui::SpeedButton* b_especie;

    // The note's own-note category is a complement category.
    bool categoriaComplemento = false;

    void FormShow() override;
    void FormCloseQuery(bool& canClose);
    void B_GravaClick() override;
    void DBEditEspecieExit();
    void b_especieClick();
    void DBEditQuantidadeExit();
    void DBEditValorUnitarioExit();
    void CalculaValorTotalEspecie(db::Query& especie);
    bool ValidaQuantidadeEspecie();

    // The species of the settlement's lots (early-slaughter incentive 0), then the company's early-slaughter
    // species (1); filtered to `especie` and opened unless it is 0. The caller owns the query.
    db::Query* qPesquisaEspecie(double especie);

  private:
    db::Query& linha() const;
    TF_ItemFaturamentoDetalheNotasFiscais& nota_;
};
