#pragma once
// "Detalhes Item Entrada - Devolução": one item of a customer return entering with an incoming note. Product,
// unit, quantity, weight and unit value come from the return and are shown read-only; the user fixes the CFOP,
// the ICMS, ICMS ST, IPI and PIS/COFINS situations, rates, bases and values, insurance and freight. The
// recalculation follows the company's line of business (a meat-packer or soap maker bases the ICMS on the
// state's reference value when the price is below it) and the note's PIS/COFINS rules; nothing in it is
// rounded. The IBS/CBS tab is there, its rule does not run for a return item.
#include "notes/incoming/notas_entrada_item_base.h"

namespace ui {
class Panel;
}

class TF_NotasEntradaDetalheItemDevolucao : public TF_NotasEntradaItemBase {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItemDevolucao(QWidget* owner, db::DataSource* ds);

    ui::Panel* Panel1 = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit7 = nullptr, *DBEdit3 = nullptr, *DBEdit2 = nullptr, *DBEdit4 = nullptr;
    ui::DBText *DBText1 = nullptr, *DBText2 = nullptr;
    ui::SpeedButton* b_produto = nullptr;
    ui::DBEdit *DBEditCFOP = nullptr, *DBEditSeguro = nullptr, *DBEditFrete = nullptr, *DBEdit5 = nullptr;
    ui::SpeedButton* btn_cfop = nullptr;
    ui::PageControl* PageControl2 = nullptr;
    ui::TabSheet *TabSheet3 = nullptr, *TabSheet4 = nullptr, *TabSheet5 = nullptr, *TabSheet6 = nullptr;
    ui::DBEdit *DBEdtSTributariaICMS = nullptr, *DBEdtAliquotaICMS = nullptr, *DBEdtReducaoICMS = nullptr,
               *DBEdtBCICMS = nullptr, *DBEdtValorICMS = nullptr, *edtIcmsDiferido = nullptr;
    ui::SpeedButton* btn_STributaria = nullptr;
    ui::DBEdit *DBEdtBCICMSST = nullptr, *DBEdtAliquotaICMSST = nullptr, *DBEdtReducaoICMSST = nullptr,
               *DBEdtValorICMSST = nullptr;
    ui::DBEdit *DBEditSTributariaIPI = nullptr, *DBEdtAliquotaIPI = nullptr, *DBEdtBCIPI = nullptr,
               *DBEdtValorImpostoIPI = nullptr;
    ui::SpeedButton* Btn_STributariaIPI = nullptr;
    ui::DBEdit *DBEdit49 = nullptr, *DBEdit50 = nullptr, *DBEdit51 = nullptr, *DBEdit52 = nullptr, *DBEdit53 = nullptr,
               *DBEdit56 = nullptr, *DBEdit54 = nullptr, *DBEdit57 = nullptr;
    ui::DBText *DBText14 = nullptr, *DBText15 = nullptr, *DBText16 = nullptr;
    ui::SpeedButton *b_base_credito = nullptr, *b_tipo_credito = nullptr, *b_sit_pis_cofins = nullptr;

    // Values of the edited fields when their edit was entered.
    QVariant quantidade_old, peso_old, cfop_old, sit_icms_old, aliquota_icms_old, reducao_icms_old, sit_ipi_old,
        aliquota_ipi_old, aliquota_st_old, reducao_st_old, seguro_old, frete_old, base_icms_old;
    QString ramoAtividade;

    void FormShow() override;
    void Valor_Total();
    void ConfiguraTributacaoDevolucao(const QString& icms, const QString& ipi, const QString& pis, const QString& cofins);
    void CalculaValoresDevolucao(bool icms, bool st, bool ipi, bool pis, bool cofins);

    void ProdutoExit();
    void CfopExit();
    void IcmsSituacaoExit();
    void IpiSituacaoExit();
    void PisCofinsSituacaoExit();
    void BaseCreditoExit();
    void TipoCreditoExit();

private:
    // ICMS, ST and IPI after a situation or rate change, with or without the set-up first.
    void recalculaImpostos(bool configura);
    void configuraDaLinha();
    bool suframa(const QDate& emissao) const;
};

extern TF_NotasEntradaDetalheItemDevolucao* F_NotasEntradaDetalheItemDevolucao;
