#pragma once
// "Detalhes dos Itens da Nota de Entrada": a cattle-species item of an incoming note. Species, unit, quantity
// and value come from the process that produced the note and are shown locked; the user keeps the item's
// taxation: CFOP, NCM, ICMS with its deferral, IPI, PIS/COFINS with the credit base and type, and IBS/CBS.
// The window edits the species list's current row in place; every tax value is recomputed from the item
// total by `verifica_situacao`, unrounded.
#include "notes/incoming/notas_entrada_item_base.h"

namespace ui {
class Panel;
}

class TF_NotasEntradaDetalheItemEspecie : public TF_NotasEntradaItemBase {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItemEspecie(QWidget* owner, db::DataSource* ds);

    ui::Panel* Panel1 = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit5 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit7 = nullptr;
    ui::SpeedButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    ui::DBEdit *DBEdit18 = nullptr, *DBEdit4 = nullptr;
    ui::SpeedButton* b_cfop = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabSheetICMS = nullptr, *TabSheetIPI = nullptr, *TabSheetPisCofins = nullptr;
    ui::DBEdit *DBEdit6 = nullptr, *DBEdit16 = nullptr, *DBEdit43 = nullptr, *DBEdit44 = nullptr, *DBEdit20 = nullptr,
               *Edt_IcmsDiferido = nullptr;
    ui::SpeedButton* b_STributaria = nullptr;
    ui::DBEdit *DBEdit8 = nullptr, *DBEdit38 = nullptr, *DBEdit47 = nullptr, *DBEdit48 = nullptr;
    ui::SpeedButton* b_pesquisa_st_ipi = nullptr;
    ui::DBEdit *DBEdit49 = nullptr, *DBEdit50 = nullptr, *DBEdit51 = nullptr, *DBEdit52 = nullptr, *DBEdit53 = nullptr,
               *DBEdit54 = nullptr, *DBEdit55 = nullptr, *DBEdit56 = nullptr, *DBEdit57 = nullptr;
    ui::SpeedButton *b_base_credito = nullptr, *b_tipo_credito = nullptr, *b_sit_pis_cofins = nullptr;

    QString codigo_situacao_tributaria_old, codigo_situacao_tributaria_new, sit_trib_pis_cofins_old,
        sit_trib_pis_cofins_new;

    void FormShow() override;
    void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi, const QString& situacao_pis_cofins,
                           bool pergunta, bool atualiza, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                           bool atualiza_pis_cofins);

    void CfopExit();
    void IcmsSituacaoExit();
    void IpiSituacaoExit();
    void PisCofinsSituacaoExit();
    void QuantidadeExit();
    void EspecieExit();
    void UnidadeExit();
    void BaseCreditoExit();
    void TipoCreditoExit();

private:
    // verifica_situacao with the row's own three situations.
    void recalcula(bool pergunta, bool atualiza);
};

extern TF_NotasEntradaDetalheItemEspecie* F_NotasEntradaDetalheItemEspecie;
