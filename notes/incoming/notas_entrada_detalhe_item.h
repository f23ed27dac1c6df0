#pragma once
// "Detalhes Item Entrada - Suprimentos": a goods item.
#include "notes/incoming/notas_entrada_item_base.h"

class TF_NotasEntradaDetalheItem : public TF_NotasEntradaItemBase {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItem(QWidget* owner, db::DataSource* ds);
    ~TF_NotasEntradaDetalheItem() override;

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabGeral = nullptr, *TabICMSST = nullptr;
    ui::DBEdit *DBEditMaterial = nullptr, *DBEditAlmoxarifado = nullptr, *edtCodigoFabricante = nullptr;
    ui::SpeedButton *b_material = nullptr, *b_almoxarifado = nullptr;
    ui::DBEdit *DBEditQuantidadeUnd = nullptr, *DBEditValorTotal = nullptr, *DBEditCFOP = nullptr;
    ui::DBEdit *DBEditICMS = nullptr, *DBEditValorICMS = nullptr, *DBEditReducaoICMS = nullptr,
               *DBEditAliquotaInterna = nullptr;
    ui::DBEdit *DBEditIPI = nullptr, *DBEditValorIPI = nullptr;
    ui::DBEdit *DBEditPIS = nullptr, *DBEditValorPIS = nullptr, *DBEditCOFINS = nullptr, *DBEditValorCOFINS = nullptr;
    ui::DBText *DBTextBaseCredito = nullptr, *DBTextTipoCredito = nullptr;
    ui::DBEdit* DBEditNotaRemessa = nullptr;
    ui::CheckBox* ckbAplicacaoDireta = nullptr;
    ui::DBRadioGroup* rgFormatoICMSSTRetido = nullptr;
    ui::DBEdit *DBEditBaseST = nullptr, *DBEditAliquotaST = nullptr, *DBEditValorST = nullptr;
    ui::DBEdit* DBEditOperacaoSTDief = nullptr;
    // The item's lot quantities in the material's unit (field QUANTIDADE).
    db::Query* Q_LoteTotal = nullptr;

    // The DIEF operation applies except to an import or export operation ("EI").
    void configurarDief(const QString& p_operacao, const QString& p_localOperacao, double p_valorImposto);
};

extern TF_NotasEntradaDetalheItem* F_NotasEntradaDetalheItem;
