#pragma once
// "Detalhes da Nota Fiscal de Saída Manual": the modal editor of one stand-alone outgoing note, over the
// browser's current header row (F_Nota_Avulsa->Q_Nota_Saida). The header and its category layout, the
// items and the note totals, tax lines, receivables, divergences, containers and referenced documents,
// and the closing, reopening and cancelling of the note. Every action that hangs rows on the note first
// stores the header (a new note is written by the first such action and gets its number then).
#include <QDate>
#include <QVariant>
#include <functional>

#include "framework/detail_grid2.h"

class TF_Nota_Avulsa;
class TF_Nota_Avulsa_Detalhe_Item;
class TF_Nota_Avulsa_Detalhe_Tributacao;
class TF_Nota_Avulsa_Detalhe_Container;
class QBoxLayout;

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class CheckBox;
class DBCheckBox;
class DBLookupComboBox;
class PopupMenu;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class GroupBox;
class PageControl;
class Panel;
class TabSheet;
}  // namespace ui

class TF_Nota_Avulsa_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe(TF_Nota_Avulsa* browser);
    ~TF_Nota_Avulsa_Detalhe() override;

    TF_Nota_Avulsa* browser() const { return browser_; }

    // Window state.
    double OldCategoria = 0, NewCategoria = 0, pesagemAnterior = 0;
    QString serie_inicial, especie_inicial;
    double nota_inicial = 0;
    int utiliza_nfe = 0, tipo_ambiente = 0, valida_cfop = 0;
    double NOTA_SERVICO_ELETRONICA = 0, NFE_PRODUTOR_RURAL = 0, NFE_transferencia_icms = 0;
    int vObrigatorioTituloReceber = 0, vCategoria = 0;
    QDate Data_Inicio_Reforma_Tributaria;
    // Set by the browser for a note made by a stock transfer: only number and observations are typed.
    bool restricaoTransferencia = false;

    // Header controls.
    ui::DBEdit *DBEdit17 /* category */, *DBEdit4 /* species */, *DBEdit5 /* series */, *DBEditNota,
        *DBEditComplemento, *DBEditPedido, *DBEditEmissaoPedido, *DBEditCliente, *DBEditPropriedade, *DBEditChave, *DBEditAtividade;
    ui::SpeedButton *b_categoria= nullptr, *b_cliente= nullptr, *b_propriedade= nullptr,
                    *b_transportadora = nullptr, *b_gta_uf = nullptr, *b_condicao = nullptr,
                    *b_especie_cobranca = nullptr, *b_indice = nullptr, *b_pedido = nullptr,
                    *b_porto = nullptr, *b_atividade = nullptr, *b_local_entrega = nullptr, *b_ecf = nullptr,
                    *B_Nota_Referencia = nullptr, *b_pesagem = nullptr;
    ui::Panel* pnlPropriedade = nullptr;         // the rural property's label, field, button and description
    ui::DBCheckBox* DBCheckBoxManual = nullptr;  // "Nota Impressa Manualmente"
    ui::Panel *pnlAtividade, *pnlSeloFiscal, *pnlIBSCBS, *pnlCupomFiscal, *pnlNotaReferenciada, *pnlEmbarque,
        *PanelCabecalho;
    ui::GroupBox *GroupBox2 /* "Nota Referenciada" */, *GroupGTA;
    ui::DBEdit *DBEditTotalProdutos, *DBEdit24 /* accessory expenses */, *DBEditDescontoValor, *DBEditValorTotal,
        *DBEditECF, *DBEditCupom, *DBEditDataCupom, *DBEditNotaReferenciada, *DBEditEspecieReferenciada,
        *DBEditSerieReferenciada, *DBEditTransportadora, *DBEditEspecieVolumes, *DBEditPlaca, *DBEditUfPlaca,
        *DBEditVolumes, *DBEditPesoLiquido, *DBEditPesoBruto, *DBEditPesagem, *DBEditPorto, *DBEditSelo, *DBEditLocalEntrega, *DBEditGtaUf;
    ui::DBMemo *DBMemoObservacoes, *DBMemoObservacoesAdicionais;
    ui::DBRadioGroup* RadioFinalidade = nullptr;
    ui::SpeedButton *b_conferir_nota, *B_Cancela;
    ui::MenuItem* Fechar1 = nullptr;
    // Line menus of the receivables and tax-line grids (the items grid takes the window's Adiciona1..Exclui1).
    ui::PopupMenu *PopupMenu3 = nullptr, *PopupMenu4 = nullptr;
    ui::MenuItem *Adiciona2 = nullptr, *Modifica2 = nullptr, *Exclui2 = nullptr, *Adiciona3 = nullptr,
                 *Modifica3 = nullptr, *Exclui3 = nullptr, *Reprocessa1 = nullptr;
    ui::DBLookupComboBox* ComboTipoFrete = nullptr;  // freight modality of the note's NF-e layout

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabCorpo, *TabTransporte, *TabItens, *TabTitulos, *TabTributacao, *TabDivergencias, *TabDocumentos,
        *TabContainer;
    ui::DBGrid *GridItens, *GridTitulos, *GridTributacao, *GridDivergencias, *GridDocumentos, *GridContainer;
    ui::SpeedButton *b_add_item, *b_modifica_item, *b_exclui_item, *b_add_titulo, *b_modifica_titulo,
        *b_exclui_titulo, *B_Adiciona_Trib, *B_Modifica_Trib, *B_Exclui_Trib, *b_ReprocessaTributacao,
        *bAdicionaDocumentosReferenciados, *bExcluiDocumentosReferenciados, *b_AddContainer, *b_ModificaContainer,
        *b_ExcluiContainer;

    // Data.
    db::Query *Q_Item_Servico, *Q_Titulo_Receber, *Q_Tributacao, *Q_Divergencias, *Q_NotaSaidaDocumentos,
        *Q_Container, *Q_Parametros, *Q_UF, *Q_ModalidadeFrete;
    db::DataSource *DS_Item_Servico, *DS_Titulo_Receber, *DS_Tributacao, *DS_Divergencias, *DS_NotaSaidaDocumentos,
        *DS_Container, *DS_ModalidadeFrete;
    db::UpdateSql *Upd_Item_Servico, *UPD_Tributacao, *UPD_Container;

    TF_Nota_Avulsa_Detalhe_Item* itemEditor() const { return item_; }
    TF_Nota_Avulsa_Detalhe_Tributacao* tributacaoEditor() const { return tributacao_; }

    // Window.
    void FormShow() override;
    void FormClose();
    void B_NovoClick() override;
    void B_GravaClick() override;
    void PageControl1Change();
    // The tax-line menu offers what the tax-line buttons allow.
    void PopupMenu4Popup();
    // The coupon fields are typed only while the note's electronic document is not authorised.
    void HabilitaCupomFiscal();
    // Makes a page active without the actions of a page change.
    void ativaAba(ui::TabSheet* aba);
    void AtivaDesativaTela(bool Status);
    // Every input control and menu entry on (true) or off (false), for the browser's opening rules.
    void HabilitaEdicao(bool habilita);
    // A note made by a stock transfer: number, body and additional observations, carrier fields, "Sair" and
    // "Grava".
    void LiberaTransferencia();
    void habilita_campos_transportadora();
    void HabilitaCliente();
    // Shows or hides the controls together with the labels that caption them.
    void mostraComRotulo(const QList<QWidget*>& controles, bool visivel);
    // The client field and its lookup button together.
    void habilitaCampoCliente(bool habilita);
    // The receivable window's own defaults have run: the note's company, client, origin, species and // currency.
    void NovoTituloReceberAfterInsert(db::Query& q);
    // Stores the header and puts it back in edit (the save the item, receivable and tab actions start with).
    void GravaIntermediaria();

    // Layout by category and numbering.
    bool CategoriaInformaOS(double categoria);
    bool NotaExigeGTA(double notaSaida);
    void AjustaPainelIBSCBS();
    void AjustaLayoutCategoria();
    void DBEdit17Enter();
    void DBEdit17Exit();
    void SugereNumeroNota();
    void TravaNumeracao(bool aposTrocaCategoria);

    // Header exits.
    void ClienteExit();
    void TransportadoraExit();
    void PedidoExit();
    void NotaReferenciadaExit();
    void AtividadeExit();
    void ECFExit();
    void LocalEntregaExit();
    void PortoExit();
    void GtaUfExit();
    // A changed weighing brings its weights and plate; a cancelled one is cleared.
    void PesagemExit();
    void CondicaoPagamentoExit();
    void EspecieCobrancaExit();
    void IndiceExit();
    void PropriedadeExit();
    // The referenced note chosen among the client's electronic notes of the current company.
    void B_Nota_ReferenciaClick();

    // When F3 in a header field presses its lookup button.
    enum class QuandoF3 { Sempre, Habilitado, Edicao, EdicaoHabilitado, Visivel };

    // Tax lines.
    void reabreTributacao();
    void GerarTributacaoNota(int reprocesso);
    void B_Adiciona_TribClick();
    void B_Modifica_TribClick();
    void B_Exclui_TribClick();
    void b_ReprocessaTributacaoClick();
    void Q_TributacaoAfterInsert();
    void Q_TributacaoAfterScroll();
    void Q_TributacaoBeforePost();
    // The nature-of-operation kind the note's states require ('DE', 'EI' or 'FE'); refuses the others.
    // The kind of nature of operation the note's states allow: 'DE' inside the company's state, 'EI' for a
    // recipient abroad, 'FE' otherwise.
    // The referenced fiscal coupon: the search of the PDV's coupons (and coupon-like notes) from the coupon
    // date, and the typed coupon number that finds its one coupon.
    ui::SpeedButton* b_cupom = nullptr;
    void b_cupomClick();
    void DBEditCupomExit();
    QString sqlCupons() const;
    void referenciaCupom(const QVariant& idNota);
    QString TipoNaturezaPorEstado();
    void ValidaNaturezaPorEstado(const QString& tipoNatureza, QWidget* foco, const std::function<void()>& focar = {});

    // Items and totals.
    void b_add_itemClick(int acao);  // 0 add, 1 modify, 2 delete
    void AoGravarItem(quint8);
    void RateiaDesconto();
    void Calcula_Valores();
    static QVariant SeIgual(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d);
    void itemCombustivel();
    void Q_Item_ServicoAfterOpen();
    void Q_Item_ServicoAfterInsert();
    void Q_Item_ServicoBeforePost();
    void Q_Item_ServicoAfterPost();
    void Q_Item_ServicoBeforeDelete();
    double paisEmpresa();

    // Receivables.
    void b_add_tituloClick();
    void b_modifica_tituloClick();
    void b_exclui_tituloClick();
    void Q_Titulo_ReceberAfterOpen();
    void Total_Titulo();

    // Closing, reopening, cancelling.
    void b_conferir_notaClick();
    void Verifica_Divergencias();
    bool NFeTrasmitidaForaSistema();
    void AutorizaNFeForaSistema();
    void B_CancelaClick();
    void cancelarNfeSistema(int idNotaFiscal, const QDateTime& data_cancelamento);

    // Containers and referenced documents.
    void b_AddContainerClick();
    void b_ModificaContainerClick();
    void b_ExcluiContainerClick();
    void Q_ContainerAfterInsert();
    void Q_ContainerAfterOpen();
    void Q_ContainerBeforePost();
    void bAdicionaDocumentosReferenciadosClick();
    void bExcluiDocumentosReferenciadosClick();

    bool emEdicao() const;
    db::Query& nota() const;

  private:
    // A lookup button beside `edit`: it moves the focus to the field (when `foca`), asks `abre` for a value
    // and, when one comes back, writes it into the field and runs `saida`.
    ui::SpeedButton* botaoPesquisa(QBoxLayout* linha, const QString& nome, ui::DBEdit* edit, QuandoF3 f3,
                                   bool foca, std::function<QVariant()> abre, std::function<void()> saida);
    // The module lookups as a button's `abre`: the first one binds the parameters named after the note's
    // columns; the second one searches preset on column `campo` with operator `operador`.
    std::function<QVariant()> porPesquisa(const QString& sql, int resultado, bool porPalavra);
    std::function<QVariant()> porPesquisa2(const QString& sql, int resultado, int campo, int operador);
    void montaCabecalho();
    void montaAbas();
    void montaMenus();
    void reabre(db::Query& q);
    TF_Nota_Avulsa* browser_;
    TF_Nota_Avulsa_Detalhe_Item* item_ = nullptr;
    TF_Nota_Avulsa_Detalhe_Tributacao* tributacao_ = nullptr;
    TF_Nota_Avulsa_Detalhe_Container* container_ = nullptr;
    QList<QWidget*> entradas_;
    bool mudandoAba_ = false;  // the input controls HabilitaEdicao switches
};

extern TF_Nota_Avulsa_Detalhe* F_Nota_Avulsa_Detalhe;
