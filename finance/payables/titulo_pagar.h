#pragma once
// Payables: the browser over KORVA_FIN.TITULO_PAGAR and its detail window, as far as the documents that
// create their own payables use them (the incoming cattle notes): the caller opens the browser hidden,
// inserts and fills a payable or locates one, and shows the detail window modally, where the due date and
// the value are completed and saved.
#include "framework/detail_grid2.h"
#include "framework/entry_grid5.h"

namespace db {
class DataSource;
}
namespace ui {
class DBEdit;
class DBRadioGroup;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget* owner);
    ~TF_Titulo_Pagar_Detalhe() override;
    bool AtivaOuDesativa = false;
    bool v_nota_entrada_fechado = false;
    ui::DBRadioGroup* RG_Origem = nullptr;
    ui::DBEdit *DBEditVencimento, *DBEditValor, *DBEditNumero;
    void FormShow() override;

  private:
    db::DataSource* ds_ = nullptr;
};

class TF_Titulo_Pagar : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar(QWidget* owner);
    ~TF_Titulo_Pagar() override;
    db::Query* Q_Empresa = nullptr;
    db::Query* Q_TituloPagar = nullptr;  // the browse query (MainTable)
    QString SQL_INICIAL_Filtro;
    bool titulo = false;
    TF_Titulo_Pagar_Detalhe* detalhe() const { return detalhe_; }
    void B_AlteraClick() override;

  private:
    TF_Titulo_Pagar_Detalhe* detalhe_ = nullptr;
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;
