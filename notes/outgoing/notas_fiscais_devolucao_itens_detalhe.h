#pragma once
// "Detalhes Itens Devolução - Faturamento": the editor of one item of an outgoing return note (goods sent
// back to a supplier that came in on an incoming note). Goods, quantities, values and the IPI taken over are
// shown only; the user works on the taxes of the return through the item tax panel, configured with this
// item's columns: every rounding is the database's (halves away from zero), the monophasic rates come from
// the fuel table, the DIFAL from the incoming notes' routines, and the ICMS stated on the NF-e and the
// exclusion of ICMS from the PIS/COFINS base under a supplier's injunction are handled here.
#include "framework/detail_grid5.h"

class IDetalheItensSaida;
class TPainelTributosItem;

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class DBText;
class GroupBox;
class PageControl;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_NotasFiscaisDevolucaoItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_NotasFiscaisDevolucaoItensDetalhe(QWidget* owner, db::DataSource* itens, IDetalheItensSaida& detalhe);

    ui::Panel* PanelMaterial = nullptr;
    ui::DBEdit *DBEditNCM = nullptr, *DBEditCfop = nullptr, *DBEditIcmsDestacado = nullptr,
               *DBEditIpiDevolvido = nullptr, *DBEditPercDevolvido = nullptr;
    ui::SpeedButton* b_cfop = nullptr;
    ui::DBText* DBTextCfop = nullptr;
    ui::DBCheckBox* chkGeraEstorno = nullptr;
    // The fuel's destination share and the reason of its ad-rem reduction, in the monophasic panel.
    ui::DBEdit* DBEditPercentualDestino = nullptr;
    ui::DBRadioGroup* rgMotivoReducaoAdRem = nullptr;
    ui::GroupBox* GroupTributacao = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    TPainelTributosItem* Painel = nullptr;

    // Set by the opener before each opening: the category's undue-debit reversal flag.
    double Gera_Estorno_Debito_Indevido_Devolucao = 0;
    bool V_TributacaoMonofasica = false;
    double v_aliquota_adrem_icms = 0, v_indice_mistura = 0;
    double Valor_Icms_Destacado_Nfe_Old = 0;
    // The two ad-rem rates and the destination share as their edits were entered.
    double old_adRemICMSReten = 0, old_adRemICMSRet = 0, PercentualDestino_Old = 0;

    static QHash<QString, QString> colunasItem();

    void configurarDief(const QString& operacao, const QString& tipoNatureza, double valorImposto);
    void prc_liberadoIBSCBS(db::DataSource* origem, int, int);

    void FormShow() override;
    // `valor` rounded to `casas` places by the database (halves away from zero).
    double arredondar(int casas, double valor) const;
    // The return's own classification of the situations (no revenue nature; the ICMS ST values are kept
    // when their edits are closed), ending with the PIS/COFINS bases under a supplier's injunction.
    void verifica_situacao(const QString& icms, const QString& pis);
    void exibirTributacaoMonofasica(bool mostra);
    void habilitarCamposMonofasicos(const QString& sufixo);
    void calcularICMSMonofasico();
    void calculaICMS();
    void atualizarIcmsDestacado();
    void habilitarIcmsDestacado(int tipoTributacao);
    void calculaICMSST();
    int liminarExcluirIcmsBasePis(double fornecedor) const;
    void recalcularBasePisCofins();
    void situacaoIcmsExit();
    void situacaoPisExit();
    void reducaoExit();
    void carregarParametrosMonofasicos();
    void CalcularDIFAL();
    void btnCalculoDifalClick();
    void ipiDevolvidoExit();
    void calcularPercentualDevolvido();
    void DBEditCfopExit();
    double sequencialProduto(double material) const;

  private:
    db::Query& item() const;
    bool emEdicao() const;
    double n(const char* c) const;
    void v(const char* c, const QVariant& valor);
    db::DataSource* itens_;
    IDetalheItensSaida& detalhe_;
};
