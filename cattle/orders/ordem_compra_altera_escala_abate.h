#pragma once
// Altera Escala de Abate: the lots of one slaughter day of a company's production line, in their
// slaughter sequence, with the heads penned per category and the day's totals. A new lot joins the end of
// the day for the order of the detail window; a lot without pens may be deleted; a lot moves earlier or
// later while the day's schedule is neither exported nor closed by its first weighing.
#include <QDate>

#include "framework/entry_grid5.h"

namespace db {
class Query;
}
namespace ui {
class ComboBox;
class DateEdit;
class Label;
}  // namespace ui
class TF_OrdemCompraDetalhe;

class TF_OrdemCompraAlteraEscalaAbate : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_OrdemCompraAlteraEscalaAbate(TF_OrdemCompraDetalhe* detalhe);
    ~TF_OrdemCompraAlteraEscalaAbate() override;

    ui::DBGrid* DBGrid1 = nullptr;
    ui::ComboBox* DBLookupComboBox1 = nullptr;
    ui::DateEdit* MovrenDateTimeEdit1 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton3 = nullptr;
    ui::Label *lblTotalBoi = nullptr, *lblTotalVaca = nullptr, *lblTotalGeral = nullptr, *lblTotalPrevisto = nullptr;
    db::Query* Q_Empresa = nullptr;  // owned

    void FormCreate() override;
    void FormShow() override;
    void B_LocalizaClick() override;
    void B_NovoClick() override;
    void B_ExcluiClick() override;
    void MainTableAfterOpen() override;
    void MainTableAfterPost() override;
    void MainTableAfterDelete() override;
    void SpeedButton1Click();
    void SpeedButton3Click();
    void AtivaBotoes();
    void Reposiciona_Registro(double idLote);

    double linhaProducao() const;
    double linhaMovimento() const;
    double empresaLinha() const;

  private:
    void MainTableAfterInsert();
    int proximaSequenciaAbate();
    void ajustarDataEscala();
    void Grava();
    TF_OrdemCompraDetalhe* detalhe_;
    bool exportada_ = false;
};
