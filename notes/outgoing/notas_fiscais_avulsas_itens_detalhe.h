#pragma once
// "Detalhes Item Saída - Serviços": the editor of the taxation of one item of a stand-alone outgoing note.
// The goods are shown only; the user works on the nature of operation, the ICMS, desoneration, monophasic,
// ICMS ST, PIS/COFINS, other taxes, DIFAL and IBS/CBS through the item tax panel, configured with this item's
// columns.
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
