#pragma once
// "Titulo Pagar Detalhe Anexos Nota Entrada": the files stored with an incoming note and with the payables
// of that note (directly, through its due dates or as payment forms of its cattle settlement), read only;
// a click on a file name opens a private copy of it.
#include "framework/form.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBGrid;
}

class TF_Titulo_Pagar_Detalhe_Anexos;

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    // `anexos` keeps the private folder the copies go to.
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TF_Titulo_Pagar_Detalhe_Anexos* anexos);
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    db::Query* Q_NotaEntradaAnexos = nullptr;
    db::DataSource* DS_NotaEntradaAnexos = nullptr;
    ui::DBGrid* cxGridAnexos = nullptr;

    // Opens the current row's file (the note's own or a payable's); the copy's path, empty when refused.
    QString cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();

private:
    TF_Titulo_Pagar_Detalhe_Anexos* anexos_;
};
