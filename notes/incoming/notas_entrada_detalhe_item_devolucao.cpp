#include "notes/incoming/notas_entrada_detalhe_item_devolucao.h"

#include "platform/ui/data_controls.h"

TF_NotasEntradaDetalheItemDevolucao* F_NotasEntradaDetalheItemDevolucao = nullptr;

TF_NotasEntradaDetalheItemDevolucao::TF_NotasEntradaDetalheItemDevolucao(QWidget* owner, db::DataSource* ds)
    : TF_NotasEntradaItemBase(owner, "F_NotasEntradaDetalheItemDevolucao", ds) {
    setCaption(QString::fromUtf8("Detalhes Item Devolução"));
    DBEditCFOP = campo("DBEditCFOP", "CFOP", "CODIGO_NATUREZA_OPERACAO");
    DBEditICMS = campo("DBEditICMS", "ICMS %", "ALIQUOTA_ICMS");
    DBEditValorICMS = campo("DBEditValorICMS", "Valor ICMS", "VALOR_ICMS_NFE");
    DBEditIPI = campo("DBEditIPI", "IPI %", "ALIQUOTA_IPI");
    DBEditValorIPI = campo("DBEditValorIPI", "Valor IPI", "VALOR_IPI_NFE");
    DBEditPIS = campo("DBEditPIS", "PIS %", "ALIQUOTA_PIS");
    DBEditValorPIS = campo("DBEditValorPIS", "Valor PIS", "VALOR_PIS_NFE");
    DBEditCOFINS = campo("DBEditCOFINS", "COFINS %", "ALIQUOTA_COFINS");
    DBEditValorCOFINS = campo("DBEditValorCOFINS", "Valor COFINS", "VALOR_COFINS_NFE");
    DBTextBaseCredito = texto("DBTextBaseCredito", "DESCRICAO_BASE_CREDITO");
    DBTextTipoCredito = texto("DBTextTipoCredito", "DESCRICAO_TIPO_CREDITO");
    finishCreate();
}
