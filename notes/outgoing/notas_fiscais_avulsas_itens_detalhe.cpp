#include "notes/outgoing/notas_fiscais_avulsas_itens_detalhe.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/notas_entrada_item_base.h"
#include "notes/outgoing/campos_item_saida.h"
#include "notes/outgoing/natureza_item_saida.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

QHash<QString, QString> TF_NotasFiscaisAvulsasItensDetalhe::colunasItem() {
    return {{"SITUACAO_TRIBUTARIA_ICMS", "CODIGO_SITUACAO_TRIBUTARIA"},
            {"ALIQUOTA_REDUCAO", "REDUCAO_BASE_ICMS"},
            {"ALIQUOTA_REDUCAO_ICMS_ST", "REDUCAO_BASE_ICMS_ST"},
            {"VALOR_DESONERACAO_ICMS", "VALOR_DESONERACAO"},
            {"ID_CIDADE_CLIENTE", "ID_CIDADE"},
            {"ENTIDADE_CLIENTE", "ID_ENTIDADE"},
            {"ID_CNAE_CLIENTE", "ID_CNAE"},
            // Columns a stand-alone item does not have.
            {"ALIQUOTA_ICMS", ""},
            {"BASE_CALCULO", ""},
            {"ANULACAO_PROPORCIONAL", ""},
            {"CODIGO_TIPO_TRIBUTACAO_ICMS", ""},
            {"BASE_CALCULO_ICMS_ST_RETIDO", ""},
            {"ALIQUOTA_ICMS_ST_RETIDO", ""},
            {"ALIQUOTA_RED_ICMS_ST_RETIDO", ""},
            {"VALOR_ICMS_ST_RETIDO", ""}};
}

TF_NotasFiscaisAvulsasItensDetalhe::TF_NotasFiscaisAvulsasItensDetalhe(QWidget* owner, db::DataSource* itens,
                                                                       IDetalheItensSaida& detalhe)
    : TF_DetailGrid5(owner, "F_NotasFiscaisAvulsasItensDetalhe"), itens_(itens), detalhe_(detalhe) {
    setCaption(QString::fromUtf8("Detalhes Item Saída - Serviços"));
    B_Novo->setVisible(false);
    PanelItem = new ui::Panel(this, "PanelItem");
    Corpo->addWidget(PanelItem);
    QVBoxLayout* c = colunaDe(PanelItem);
    QHBoxLayout* l = ui::addRow(c);
    for (auto [nome, rotulo, coluna] : {std::tuple{"DBEdit9", "Produto", "CODIGO_PRODUTO"},
                                        {"DBEdit11", "Unidade", "CODIGO_UNIDADE_MEDIDA"},
                                        {"DBEditQuantidade", "Quantidade", "QUANTIDADE"},
                                        {"DBEditPeso", "Peso", "PESO"},
                                        {"DBEditValorUnitario", "Valor Unitário", "VALOR_UNITARIO"},
                                        {"DBEditValorTotal", "Valor Total", "VALOR_TOTAL"}})
        campoItem(l, PanelItem, itens, nome, QString::fromUtf8(rotulo), coluna)->setEnabled(false);
    l = ui::addRow(c);
    textoItem(l, PanelItem, itens, "DBTextDescricao", "DESCRICAO");
    DBEditNCM = campoItem(l, PanelItem, itens, "DBEditNCM", "NCM", "CODIGO_NCM");

    const GrupoTributacao g = montaGrupoTributacao(this, Corpo, itens, detalhe, "DBEdit15",
                                                   QString::fromUtf8("Código Natureza Operação"),
                                                   "CODIGO_NATUREZA_OPERACAO", "b_natureza");
    GroupTributacao = g.grupo;
    DBEdit15 = g.natureza;
    b_natureza = g.botao;
    DBTextNatureza = g.nome;
    PageControl1 = g.paginas;

    TPainelTributosItem::Configuracao cfg;
    cfg.item = itens;
    cfg.detalhe = &detalhe;
    cfg.colunas = colunasItem();
    // An empty or unregistered ICMS situation is refused on leaving it.
    cfg.exigeSituacaoIcms = true;
    // Its desoneration is not the billing items' rule by method; that rule is not built here yet.
    cfg.desoneracaoPorMetodo = false;
    Painel = new TPainelTributosItem(this, PageControl1, cfg);
    for (ui::DBEdit* e : {Painel->EdtAnulacao, Painel->DBEditBaseRetido, Painel->DBEditAliquotaRetido,
                          Painel->DBEditReducaoRetido, Painel->DBEditValorRetido})
        e->setVisible(false);
    Painel->gbSemAproveitamento->setVisible(false);
    for (QWidget* w : Painel->TabIPI->findChildren<QWidget*>()) w->setEnabled(false);
    TabOutros = PageControl1->addPage("TabOutros", "Outros Impostos");
    l = ui::addRow(colunaDe(TabOutros));
    DBEditInss = campoItem(l, TabOutros, itens, "DBEditInss", "INSS", "INSS");
    DBEditIrrf = campoItem(l, TabOutros, itens, "DBEditIrrf", "IRRF", "IRRF");
    DBEditIss = campoItem(l, TabOutros, itens, "DBEditIss", "ISS", "ISS");

    // Where this item's rules differ from the billing item's: leaving the base only recomputes the ICMS
    // value, and the reduction recomputes no base.
    Painel->DBEdit19->onExit = [this](QObject*) { Painel->calculaICMS(); };
    Painel->DBEdit21->onExit = [this](QObject*) {
        if (produto() && Painel->pnlMonofasico->isVisibleTo(this) &&
            TPainelTributosItem::monofasicaPorCodigo(Painel->t("SITUACAO_TRIBUTARIA_ICMS")))
            Painel->calcularICMSMonofasico();
        else
            Painel->calculaICMS();
    };
    Painel->DBEdit30->onEnter = [this](QObject*) {
        const double r = Painel->n("ALIQUOTA_REDUCAO");
        old_reducao_base_icms = r > 0 ? r : 0;
    };
    Painel->DBEdit30->onExit = [this](QObject*) { reducaoExit(); };
    // ICMS ST with the ST base reduction, less the item's ICMS as stored.
    for (ui::DBEdit* e : {Painel->DBEdit22, Painel->DBEdit41, Painel->DBEdit42})
        e->onExit = [this](QObject*) {
            if (Painel->n("ALIQUOTA_ICMS_ST") <= 0) return;
            const double base = Painel->n("BASE_CALCULO_ICMS_ST");
            Painel->v("VALOR_ICMS_ST", (base - Painel->n("ALIQUOTA_REDUCAO_ICMS_ST") * base / 100) *
                                               Painel->n("ALIQUOTA_ICMS_ST") / 100 -
                                           Painel->n("VALOR_ICMS_NFE"));
        };
    DBEdit15->onExit = [this](QObject*) { DBEdit15Exit(); };
    criaPainelContaContabil();
    finishCreate();
}

db::Query& TF_NotasFiscaisAvulsasItensDetalhe::item() const { return *itens_->dataSet(); }
bool TF_NotasFiscaisAvulsasItensDetalhe::emEdicao() const {
    const db::DataSetState e = item().state();
    return e == db::DataSetState::Edit || e == db::DataSetState::Insert;
}
bool TF_NotasFiscaisAvulsasItensDetalhe::produto() const {
    return item().fieldByName("TIPO").value().toString() == "P";
}

void TF_NotasFiscaisAvulsasItensDetalhe::configurarDief(const QString& operacao, const QString& tipoNatureza,
                                                        double valorImposto) {
    Painel->configurarDief(operacao, tipoNatureza, valorImposto);
}

void TF_NotasFiscaisAvulsasItensDetalhe::prc_liberadoIBSCBS(db::DataSource*, int, int) {
    Painel->IBSCBS->prc_liberadoIBSCBS(nullptr, false, false);
}

QWidget* TF_NotasFiscaisAvulsasItensDetalhe::editNatureza() { return DBEdit15; }

void TF_NotasFiscaisAvulsasItensDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    Painel->FormShow();
    old_reducao_base_icms = Painel->n("ALIQUOTA_REDUCAO");
    // Only product items carry monophasic ICMS.
    if (!produto() || item().fieldByName("SEQUENCIAL_PRODUTO").isNull())
        Painel->exibirTributacaoMonofasica(false);
    mostraContaContabil();
}

void TF_NotasFiscaisAvulsasItensDetalhe::reducaoExit() {
    const double r = Painel->n("ALIQUOTA_REDUCAO");
    if (r == old_reducao_base_icms) return;
    if (Painel->pnlMonofasico->isVisibleTo(this) &&
        TPainelTributosItem::monofasicaPorCodigo(Painel->t("SITUACAO_TRIBUTARIA_ICMS")))
        Painel->calcularICMSMonofasico();
    else
        Painel->calcularDesoneracao();
    old_reducao_base_icms = r > 0 ? r : 0;
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit15Exit() {
    if (!emEdicao() || DBEdit15->text().trimmed().isEmpty()) return;
    struct Fim {
        TPainelTributosItem* p;
        ~Fim() { p->habilitarDIFAL(); }
    } fim{Painel};
    const NaturezaSaida n =
        validaNaturezaSaida(detalhe_, DBEdit15, item().fieldByName("CODIGO_NATUREZA_OPERACAO").value(),
                            item().fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
    item().fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(n.nome);
    Painel->configurarDief(n.operacao, n.tipo, item().fieldByName("VALOR_ICMS_ST").asFloat());
}
