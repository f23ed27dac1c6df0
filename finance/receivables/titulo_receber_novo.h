#pragma once
// "Títulos a Receber": the receivables browse with its title detail, as far as the note windows use it.
// A caller sets `avulsa` and `vSeqNotaSaida` when the titles belong to a stand-alone note, reopens
// Q_Titulo_Receber with its five parameters and runs "&Novo" or "Altera", which open the title detail
// modally; a title posted then is linked to the note.
#include <functional>

#include "framework/detail_grid2.h"
#include "framework/entry_grid2.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class DBEdit;
class DBRadioGroup;
}  // namespace ui

class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
  public:
    explicit TF_Titulo_Receber_Novo(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    // Whether the stand-alone note window exists (it installs the answer): only then a title posted with
    // `avulsa` is linked to its note.
    static std::function<bool()> NotaAvulsaAberta;
    bool avulsa = false;
    double vSeqNotaSaida = 0;
    db::Query* Q_Empresa = nullptr;
    db::Query* Q_Titulo_Receber = nullptr;
    db::DataSource* DS_Titulo_Receber = nullptr;
    db::UpdateSql* Upd_Titulo_Receber = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    // Defaults of a new title: id, company, local company, origin 'D', manual, approval 'P'.
    void Q_Titulo_ReceberAfterInsert(db::Query& q);
    // Resolves the species typed by code and checks value and due date.
    void Q_Titulo_ReceberBeforePost(db::Query& q);
    // Links the title to the stand-alone note (or, without `avulsa`, to the invoiced note's order and note).
    void Q_Titulo_ReceberAfterPost(db::Query& q);
};

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* browse);
    ui::DBRadioGroup* MovrenDBRadioGroup1 = nullptr;  // origin of the title
    ui::DBEdit *DBEditNumero = nullptr, *DBEditValor = nullptr, *DBEditVencimento = nullptr, *DBEditEspecie = nullptr;
};
