#include "notes/incoming/notas_entrada_detalhe_item_animal.h"

#include "platform/ui/data_controls.h"

TF_NotasEntradaDetalheItemEspecie* F_NotasEntradaDetalheItemEspecie = nullptr;

TF_NotasEntradaDetalheItemEspecie::TF_NotasEntradaDetalheItemEspecie(QWidget* owner, db::DataSource* ds)
    : TF_NotasEntradaItemBase(owner, "F_NotasEntradaDetalheItemEspecie", ds) {
    setCaption(QString::fromUtf8("Detalhes Item Espécie"));
    DBEditCFOP = campo("DBEditCFOP", "CFOP", "CODIGO_NATUREZA_OPERACAO");
    DBEditValorTotal = campo("DBEditValorTotal", "Valor Total", "VALOR_TOTAL");
    finishCreate();
}
