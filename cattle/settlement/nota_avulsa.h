#pragma once
// "Nota Fiscal de Saída Manual" as the settlement's notes list uses it: opened on one outgoing note of a
// company (the return note of a settlement) to show it, or held hidden as the context its print routine
// reads.
#include "framework/entry_grid5.h"

namespace ui {
class CheckBox;
class DBGrid;
class DBLookupComboBox;
}  // namespace ui

class TF_Nota_Avulsa : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa(QWidget* owner = nullptr);
    ~TF_Nota_Avulsa() override;

    db::Query* Q_Empresa = nullptr;
    db::DataSource* DS_Empresa = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::CheckBox *CkbAbertas = nullptr, *CkbDivergentes = nullptr, *CkbEmEmissao = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    // Lists only the outgoing note `sequencialNota` of `empresa` (its statement wrapped as a sub-select),
    // with the company chosen and the open and divergent notes ticked (and those in emission for details).
    void AbreNota(double empresa, double sequencialNota, bool emEmissao);
};

extern TF_Nota_Avulsa* F_Nota_Avulsa;
