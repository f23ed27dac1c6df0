#pragma once
// "Detalhes Item Saída - Serviços": the editor of the taxation of one item of a stand-alone outgoing note.
// The goods are shown only; the user works on the nature of operation, the ICMS, desoneration, monophasic,
// ICMS ST, PIS/COFINS, other taxes, DIFAL and IBS/CBS through the item tax panel, configured with this item's
// columns.
#include <memory>

#include "framework/detail_grid5.h"

class IDetalheItensSaida;
class TPainelTributosItem;

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBEdit;
class DBRadioGroup;
class DBText;
class Label;
class GroupBox;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_NotasFiscaisAvulsasItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_NotasFiscaisAvulsasItensDetalhe(QWidget* owner, db::DataSource* itens, IDetalheItensSaida& detalhe);

    ui::Panel* PanelItem = nullptr;
    ui::DBEdit *DBEditNCM = nullptr, *DBEdit15 = nullptr, *DBEditInss = nullptr, *DBEditIrrf = nullptr,
               *DBEditIss = nullptr;
    ui::SpeedButton* b_natureza = nullptr;
    ui::DBText* DBTextNatureza = nullptr;
    ui::GroupBox* GroupTributacao = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabOutros = nullptr;
    TPainelTributosItem* Painel = nullptr;
    double old_reducao_base_icms = 0;

    static QHash<QString, QString> colunasItem();

    void configurarDief(const QString& operacao, const QString& tipoNatureza, double valorImposto);
    void prc_liberadoIBSCBS(db::DataSource* origem, int, int);
    // The nature-of-operation edit (the detail focuses it when it refuses the item's nature).
    QWidget* editNatureza();

    void FormShow() override;
    void DBEdit15Exit();
    void reducaoExit();

    // Accounting (notas_fiscais_avulsas_itens_contabil.cpp): the item's credit account and, when that account
    // needs a cost centre, its cost object, shown in Pn_ContaContabil.
    ui::Panel* Pn_ContaContabil = nullptr;
    ui::DBEdit* Edt_ObjetoCusto = nullptr;
    ui::SpeedButton* SpB_ObjetoCusto = nullptr;
    std::shared_ptr<db::Query> Qr_Contabiliza_Saida_Grupo, Qr_Contabiliza_Saidas_Avulsa;
    int V_PlanoContasUnificado = 0;
    QString V_SaidaVendaObjetoCusto;
    double V_CategoriaGrupofamilia = 0, V_ContaDebitoCteSubstituto = 0;
    // Builds the panel and the two account queries (from the constructor).
    void criaPainelContaContabil();
    // Reads the accounting settings, hides the panel and, unless the item is raw material, resolves the
    // account (from FormShow).
    void mostraContaContabil();
    void carregarContaContabil();
    void SpB_ObjetoCustoClick();
    void Edt_ObjetoCustoExit();
    bool painelContaVisivel() const;
    QWidget* editObjetoCusto();

    // --- The item's situations, ICMS-group defaults and desoneration ---
    ui::DBRadioGroup *MovrenDBRadioGroup1 = nullptr, *RadioModalidadeIcms = nullptr,
                     *RadioModalidadeIcmsSt = nullptr;
    ui::Label* LabelProduto = nullptr;
    // The enabling and clearing by the ICMS, ICMS ST and PIS/COFINS situations.
    void verifica_situacao(const QString& icms, const QString& ipi, const QString& pis);
    // The deferral and base reduction proposed by the item's ICMS group line.
    void exitProduto(bool exit);
    void situacaoIcmsExit();
    void situacaoPisExit();
    void calcularDesoneracao();
    double valorBaseDesoneracao();

  private:
    db::Query& item() const;
    bool emEdicao() const;
    bool produto() const;
    bool transferenciaIcms() const;
    bool devolve() const;
    void aposSituacoes(const QString& icms, double reducao);
    db::DataSource* itens_;
    IDetalheItensSaida& detalhe_;
};
