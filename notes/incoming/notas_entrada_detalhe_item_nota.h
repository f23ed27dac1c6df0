#pragma once
// "Detalhes Item Nota": a service or description item.
#include "notes/incoming/notas_entrada_item_base.h"

class TF_NotasEntradaDetalheItemNota : public TF_NotasEntradaItemBase {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItemNota(QWidget* owner, db::DataSource* ds);
    ui::DBEdit *DBEditDescricao = nullptr, *DBEditValorTotal = nullptr;
};

extern TF_NotasEntradaDetalheItemNota* F_NotasEntradaDetalheItemNota;
