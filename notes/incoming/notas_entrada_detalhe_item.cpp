#include "notes/incoming/notas_entrada_detalhe_item.h"

#include <QVBoxLayout>

#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

TF_NotasEntradaDetalheItem* F_NotasEntradaDetalheItem = nullptr;

TF_NotasEntradaDetalheItem::TF_NotasEntradaDetalheItem(QWidget* owner, db::DataSource* ds)
    : TF_NotasEntradaItemBase(owner, "F_NotasEntradaDetalheItem", ds) {
    setCaption("Detalhes Item Entrada - Suprimentos");
    DBEditMaterial = campo("DBEditMaterial", "Material", "CODIGO_MATERIAL");
    b_material = new ui::SpeedButton(this, "b_material", "...", "Consulta Material");
    DBEditAlmoxarifado = campo("DBEditAlmoxarifado", "Almoxarifado", "CODIGO_ALMOXARIFADO");
    b_almoxarifado = new ui::SpeedButton(this, "b_almoxarifado", "...", "Consulta Almoxarifado");
    edtCodigoFabricante = new ui::DBEdit(this, "edtCodigoFabricante");
    edtCodigoFabricante->setReadOnly(true);
    Corpo->addWidget(edtCodigoFabricante);
    DBEditQuantidadeUnd = campo("DBEditQuantidadeUnd", "Quantidade", "QUANTIDADE_UND");
    DBEditValorTotal = campo("DBEditValorTotal", "Valor Total", "VALOR_TOTAL");
    DBEditCFOP = campo("DBEditCFOP", "CFOP", "CODIGO_NATUREZA_OPERACAO");
    DBEditICMS = campo("DBEditICMS", "ICMS %", "ICMS");
    DBEditValorICMS = campo("DBEditValorICMS", "Valor ICMS", "VALOR_ICMS_NFE");
    DBEditReducaoICMS = campo("DBEditReducaoICMS", "Redução ICMS", "REDUCAO_ICMS");
    DBEditAliquotaInterna = campo("DBEditAliquotaInterna", "Alíquota Interna", "ALIQUOTA_ICMS_INTERNO");
    DBEditIPI = campo("DBEditIPI", "IPI %", "IPI");
    DBEditValorIPI = campo("DBEditValorIPI", "Valor IPI", "VALOR_IPI_NFE");
    DBEditPIS = campo("DBEditPIS", "PIS %", "ALIQUOTA_PERCENTUAL_PIS");
    DBEditValorPIS = campo("DBEditValorPIS", "Valor PIS", "VALOR_PIS_NFE");
    DBEditCOFINS = campo("DBEditCOFINS", "COFINS %", "ALIQUOTA_PERCENTUAL_COFINS");
    DBEditValorCOFINS = campo("DBEditValorCOFINS", "Valor COFINS", "VALOR_COFINS_NFE");
    DBTextBaseCredito = texto("DBTextBaseCredito", "DESCRICAO_BASE_CREDITO");
    DBTextTipoCredito = texto("DBTextTipoCredito", "DESCRICAO_TIPO_CREDITO");
    DBEditNotaRemessa = campo("DBEditNotaRemessa", "Nota Remessa", "SEQUENCIAL_NOTA_SAIDA");
    ckbAplicacaoDireta = new ui::CheckBox(this, "ckbAplicacaoDireta", QString::fromUtf8("Aplicação Direta"));
    Corpo->addWidget(ckbAplicacaoDireta);
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1);
    TabGeral = PageControl1->addPage("TabGeral", "Geral");
    TabICMSST = PageControl1->addPage("TabICMSST", "ICMS ST");
    auto* st = new QVBoxLayout(TabICMSST);
    rgFormatoICMSSTRetido = new ui::DBRadioGroup(TabICMSST, "rgFormatoICMSSTRetido", "Formato ICMS ST Retido");
    rgFormatoICMSSTRetido->setItems({"Retido Anteriormente", QString::fromUtf8("Apurado na Entrada")});
    rgFormatoICMSSTRetido->setValues({"1", "2"});
    rgFormatoICMSSTRetido->bind(ds, "FORMATO_ICMS_ST_RETIDO");
    st->addWidget(rgFormatoICMSSTRetido);
    auto stCampo = [&](const char* nome, const char* coluna) {
        auto* e = new ui::DBEdit(TabICMSST, nome);
        e->bind(ds, coluna);
        st->addWidget(e);
        return e;
    };
    DBEditBaseST = stCampo("DBEditBaseST", "BASE_CALCULO_ICMS_ST");
    DBEditAliquotaST = stCampo("DBEditAliquotaST", "ALIQUOTA_ICMS_ST");
    DBEditValorST = stCampo("DBEditValorST", "VALOR_ICMS_ST");
    DBEditOperacaoSTDief = stCampo("DBEditOperacaoSTDief", "OPERACAO_ST_DIEF");
    Q_LoteTotal = new db::Query();
    Q_LoteTotal->objectName = "Q_LoteTotal";
    // Lot quantities are kept with the validity batches; an item without batches totals 0.
    Q_LoteTotal->setSql("SELECT NVL(SUM(QUANTIDADE), 0) AS QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA_LOTE\n"
                        " WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA");
    finishCreate();
}

TF_NotasEntradaDetalheItem::~TF_NotasEntradaDetalheItem() {
    runDestroy();
    if (F_NotasEntradaDetalheItem == this) F_NotasEntradaDetalheItem = nullptr;
    delete Q_LoteTotal;
}

void TF_NotasEntradaDetalheItem::configurarDief(const QString& p_operacao, const QString& p_localOperacao,
                                                double p_valorImposto) {
    Q_UNUSED(p_operacao);
    Q_UNUSED(p_valorImposto);
    const bool exterior = p_localOperacao.trimmed() == "EI";
    DBEditOperacaoSTDief->setEnabled(!exterior);
    if (exterior && DBEditOperacaoSTDief->field() && !DBEditOperacaoSTDief->field()->isNull())
        DBEditOperacaoSTDief->field()->clear();
}
