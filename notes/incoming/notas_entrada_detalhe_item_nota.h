#pragma once
// "Detalhe dos Itens  da Nota de Entrada": one item of a supplier's note as its electronic note describes it (a
// service or description item): description, unit, quantity, weight, unit value and NCM, and its ICMS, IPI,
// PIS/COFINS and IBS/CBS. Taxes are computed from the item total, unrounded; the total follows the weight for
// the unit "KG" and the quantity otherwise.
#include "notes/incoming/notas_entrada_item_base.h"

class TF_NotasEntradaDetalheItemNota : public TF_NotasEntradaItemBase {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItemNota(QWidget* owner, db::DataSource* ds);

    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr,
               *DBEdit11 = nullptr, *DBEdit12 = nullptr;
    ui::DBText *DBText1 = nullptr, *DBText2 = nullptr, *DBText13 = nullptr, *txtCfop = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *b_classificacao_fiscal = nullptr;
    ui::PageControl* pcTrbutacao = nullptr;
    ui::TabSheet *tbsIcms = nullptr, *tbsIpi = nullptr, *tbsPisCofins = nullptr;
    ui::DBEdit *DBEdit9 = nullptr, *DBEdit6 = nullptr, *DBEdit7 = nullptr, *dbeValorIcms = nullptr,
               *Edt_IcmsDiferido = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;
    ui::DBEdit *DBEdit10 = nullptr, *DBEdit8 = nullptr, *dbeValorIpi = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;
    ui::DBEdit *dbeBaseCreditoPisCofins = nullptr, *dbeTipoCreditoPisCofins = nullptr,
               *dbeSituacaoTributariaPisCofins = nullptr, *dbeBaseCalculoPisCofins = nullptr, *dbeAliquotaPis = nullptr,
               *dbeAliquotaCofins = nullptr, *dbeCreditoPresumidoPisCofins = nullptr, *dbeValorPis = nullptr,
               *dbeValorCofins = nullptr;
    ui::SpeedButton *btnBaseCreditoPisCofins = nullptr, *btnTipoCreditoPisCofins = nullptr,
                    *btnSituacaoTributariaPisCofins = nullptr;

    double vTotal_old = 0, vTotal_new = 0;

    void FormShow() override;
    void pcTrbutacaoChange();
    void QuantidadeEnter();
    void QuantidadeExit();
    void UnidadeExit();
    void ClassificacaoExit();
    void DBEdit9Exit();
    void DBEdit10Exit();
    void AliquotaIcmsExit();
    void DBEdit8Exit();
    void dbeSituacaoTributariaPisCofinsExit();
    void VerificaTipoTributacaoPisCofins(const QString& situacao);
    void dbeBaseCreditoPisCofinsExit();
    void dbeTipoCreditoPisCofinsExit();

private:
    double total() const;
};

extern TF_NotasEntradaDetalheItemNota* F_NotasEntradaDetalheItemNota;
