#pragma once
// Every payable an incoming note produced, with its due date, value and open and paid amounts (read only).
#include "framework/form5.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBGrid;
}

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner);
    ~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() override;
    int pb_Sequencial_Nota_Entrada = 0;
    db::Query* Q_VencimentosNotaEntrada = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    void FormShow() override;

private:
    db::DataSource* ds_ = nullptr;
};
