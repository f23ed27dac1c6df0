#pragma once
// An item of a customer return.
#include "notes/incoming/notas_entrada_item_base.h"

class TF_NotasEntradaDetalheItemDevolucao : public TF_NotasEntradaItemBase {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItemDevolucao(QWidget* owner, db::DataSource* ds);
    ui::DBEdit *DBEditCFOP = nullptr, *DBEditICMS = nullptr, *DBEditValorICMS = nullptr, *DBEditIPI = nullptr,
               *DBEditValorIPI = nullptr, *DBEditPIS = nullptr, *DBEditValorPIS = nullptr, *DBEditCOFINS = nullptr,
               *DBEditValorCOFINS = nullptr;
    ui::DBText *DBTextBaseCredito = nullptr, *DBTextTipoCredito = nullptr;
};

extern TF_NotasEntradaDetalheItemDevolucao* F_NotasEntradaDetalheItemDevolucao;
