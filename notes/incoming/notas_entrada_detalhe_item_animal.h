#pragma once
// A cattle-species item.
#include "notes/incoming/notas_entrada_item_base.h"

class TF_NotasEntradaDetalheItemEspecie : public TF_NotasEntradaItemBase {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItemEspecie(QWidget* owner, db::DataSource* ds);
    ui::DBEdit *DBEditCFOP = nullptr, *DBEditValorTotal = nullptr;
};

extern TF_NotasEntradaDetalheItemEspecie* F_NotasEntradaDetalheItemEspecie;
