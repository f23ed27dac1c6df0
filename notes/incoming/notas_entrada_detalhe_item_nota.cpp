#include "notes/incoming/notas_entrada_detalhe_item_nota.h"

#include "platform/ui/data_controls.h"

TF_NotasEntradaDetalheItemNota* F_NotasEntradaDetalheItemNota = nullptr;

TF_NotasEntradaDetalheItemNota::TF_NotasEntradaDetalheItemNota(QWidget* owner, db::DataSource* ds)
    : TF_NotasEntradaItemBase(owner, "F_NotasEntradaDetalheItemNota", ds) {
    setCaption("Detalhes Item Nota");
    DBEditDescricao = campo("DBEditDescricao", QString::fromUtf8("Descrição"), "DESCRICAO");
    DBEditValorTotal = campo("DBEditValorTotal", "Valor Total", "VALOR_TOTAL_ITEM");
    finishCreate();
}
