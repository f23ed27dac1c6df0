#pragma once
// Detalhe das Ordens de Compra de Matéria Prima: the editor of one cattle purchase order. Its header
// controls are bound to the browser's order record; its tabs hold the items, the payment forms, the
// advances and the payee accounts. The state operations (close, cancel, approve and their undo) are called
// by its own buttons and by the browser, which creates it hidden for them.
#include <QDate>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

#include "framework/detail_grid5.h"

namespace db {
class Query;
class DataSource;
class UpdateSql;
}  // namespace db

namespace ui {
class DBCheckBox;
class PopupMenu;
class MenuItem;
class CheckBox;
class Memo;
class NumericEdit;
class DBEdit;
class DBDateEdit;
class DBText;
class DBRadioGroup;
class DBGrid;
class GridView;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

class QBoxLayout;
class QGridLayout;
class TF_OrdemCompraDetalhePrioridadeMonitoramento;
class QTemporaryDir;
class TF_OrdemCompraItens;
class TF_OrdemCompraAdiantamento;

// What an advance fixes of its payable.
struct TituloAdiantamento {
    double empresa = 0, empresaLocal = 0, fornecedor = 0, valor = 0, especie = 0, empenho = 0;
    QDate vencimento;
    QString numeroTitulo;
    int compraGadoAprovada = 0;
};

class TF_OrdemCompraDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_OrdemCompraDetalhe(QWidget* owner = nullptr);
    ~TF_OrdemCompraDetalhe() override;

    bool v_modifica = false;
    bool v_atualizando_situacao = false;
    bool vLiberandoFaturamento = false;
    double v_id_modifica_oc = 0;
    // The percentage of the payment line when the grid's focused column last changed.
    static double percentualAnterior;

    // Header.
    ui::DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdt_Procedencia,
        *DBEdtNumeroTAC;
    ui::Label *LabelAssessor, *LabelPecuarista, *LabelPropriedade, *LabelSituacao;
    ui::DBDateEdit *MovrenDBDateTimeEdit1, *MovrenDBDateTimeEdit2;
    ui::DBRadioGroup *MovrenDBRadioGroup1, *cxDBRadioGroup1;
    ui::SpeedButton *SpeedButton25, *SpeedButton28, *SpeedButton38, *btnModificar;
    ui::SpeedButton *SpeedButton12, *SpeedButton9, *SpeedButton10, *b_transportadora;
    ui::PageControl* PageControl2;
    ui::TabSheet *TabSheet2, *TabSheet5, *tabContaBancaria;
    // Items.
    ui::DBGrid* DBGridItens;
    ui::SpeedButton *SpeedButton6, *SpeedButton11, *SpeedButton13;
    // Payment forms.
    ui::DBGrid* view_FormaPagamento;
    ui::SpeedButton *SpeedButton15, *SpeedButton16, *btnDisponibilidadeCaixa;
    // The payment grid's pop-up: Ins adds a payment form and Ctrl+Del deletes one, as the buttons do.
    ui::PopupMenu* PopupMenu5 = nullptr;
    ui::MenuItem *Adiciona5 = nullptr, *Exclui5 = nullptr;
    // Advances.
    ui::DBGrid* DBGrid15;
    // The advances grid's pop-up: add, alter and delete as the advance buttons do.
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem *Adiciona2 = nullptr, *Modifica2 = nullptr, *Exclui2 = nullptr;
    ui::Label *LabelTotalAdiantamento, *LabelTotalSim;
    ui::SpeedButton *SpeedButton18, *SpeedButton19, *SpeedButton20, *SpeedButton7;
    ui::SpeedButton* SpeedButton8 = nullptr;  // the receipt of the current advance
    void SpeedButton8Click();
    // Reception link, receiving party, slaughter destination and responsible, signature card.
    ui::Panel *pnlOrdemRecebimento, *pnlCartaoAssinatura, *PNL_ResponsavelAbate;
    ui::DBEdit *DBEditOrdemRecebimento, *edtPecuaristaReceb, *edtPropriedadeReceb, *DBEDT_ResponsavelAbate;
    ui::SpeedButton *b_vincularOrdemRecebimento, *bVisualizarCartaoAssinatura;
    ui::Label* lblCartaoAssinatura;
    // Opens a file with the desktop's program (tests replace it).
    static std::function<void(const QString& arquivo)> AbreArquivo;
    // Payee accounts.
    ui::DBGrid* DBGridContas;
    ui::SpeedButton *btn_NovoContaBancaria, *btn_ExcluiContaBancaria;

    db::Query *Q_Parametros, *Q_Funcionario, *Q_Item_Ordem_Compra_Gado, *Q_Forma_Pagamento, *Q_Adiantamento,
        *Q_Total_Adiantamento, *Q_AcertoContasBancarias, *Q_LoteAbate;
    db::DataSource *DS_Item_Ordem_Compra_Gado, *DS_Forma_Pagamento, *DS_Adiantamento,
        *DS_AcertoContasBancarias;
    db::UpdateSql *UpdItem, *UpdForma_Pagamento, *UpdAdiantamento, *UpdContas;
    TF_OrdemCompraAdiantamento* F_OrdemCompraAdiantamento = nullptr;

    // The advance's payable inserted into the payables list's data set and completed by the user in the
    // payable's detail window; the key the window held (stored only when the user saved).
    double GeraTituloPagar(const TituloAdiantamento& a);

    void FormCreate() override;
    void FormShow() override;
    void FormClose();

    // State operations on the order record `table`.
    bool Fechar(db::Query& table);
    bool Cancelar(db::Query& table);
    bool Calcular(db::Query& table);
    bool Aprovar(db::Query& table);
    QString situacao_ordem_compra(double idOrdem);
    void atualizarSituacao();
    void AtivaBotoes(db::Query& table);
    void AtivaQuery();
    bool habilitaBotaoInclui() const;
    bool validaNumeroMonitoramento();
    bool validaProcedenciaDocumentacao(db::Query& d);
    bool autorizarAlteracaoValorNegociado();
    bool permiteModificarOrdem() { return autorizarAlteracaoValorNegociado(); }
    void SpeedButton25Click();
    void SpeedButton28Click();
    void SpeedButton38Click();
    void btnModificarClick();

    // Reception link and receiving party.
    bool habilitaVinculoRecebimento(bool mostraMensagem);
    void vinculaOrdemRecebimento(double idOrdem, const QVariant& idOrdemRecebimento);
    void b_vincularOrdemRecebimentoClick();
    void DBEditOrdemRecebimentoExit();
    void edtPecuaristaRecebExit();
    void edtPropriedadeRecebExit();
    void DBEdt_ProcedenciaExit();
    void atualizaCartaoAssinatura();
    void visualizaCartaoAssinatura();
    void DBEDT_ResponsavelAbateExit();
    void configuraResponsavelAbate(const QString& tipoAbate);
    // Header exits.
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit4Exit();
    // Header look-ups: the chosen code goes into the field and the field's exit handler runs.
    void SpeedButton12Click();  // advisers
    void SpeedButton9Click();   // ranchers
    void SpeedButton10Click();  // the rancher's properties not blocked
    void b_transportadoraClick();
    void DBEdit5Enter();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void MovrenDBRadioGroup1Click();
    // The purchase cash of the next business days from the current payment line's date.
    void btnDisponibilidadeCaixaClick();

    // Items.
    void SpeedButton6Click();
    void SpeedButton11Click();
    void SpeedButton13Click();
    void Q_Item_Ordem_Compra_GadoAfterInsert(db::Query& q);
    void Q_Item_Ordem_Compra_GadoBeforePost(db::Query& q);
    // The order's discount table follows its species once an item post is accepted.
    void Q_Item_Ordem_Compra_GadoAfterPost(db::Query& q);
    void incluirTabelaDescontoEspecie(const QVariant& especie);
    void removerTabelaDescontoEspecie(double item, const QVariant& especie);
    // Close step: lots whose stored net weight differs from the formula are updated on Yes.
    void atualizaPesosDivergentes();
    void CalculaTotais();
    void atualizaValorParcelas(bool releCaixa);

    // Payment forms.
    void SpeedButton15Click();
    void SpeedButton16Click();
    void Q_Forma_PagamentoAfterInsert(db::Query& q);
    void Q_Forma_PagamentoBeforePost(db::Query& q);
    void Q_Forma_PagamentoAfterPost(db::Query& q);
    void calculaValorParcela();
    // A payment form chosen (button or typed code) for the current line.
    void escolheFormaPagamento(double codigo, bool recalcula);
    void escolheEspecieTitulo(const QString& codigo);
    void view_FormaPagamentoFocusedItemChanged(const QString& campoAnterior);

    // Advances and payee accounts.
    void Ativa_Adiantamento();
    void mostraAcaoTitulo(db::Query& adiantamentos);
    void SpeedButton18Click(QObject* sender);
    void SpeedButton7Click();
    void Q_AdiantamentoAfterInsert(db::Query& q);
    void Q_AdiantamentoBeforePost(db::Query& q);
    void Q_AdiantamentoAfterPost(db::Query& q);
    void Q_AdiantamentoBeforeDelete(db::Query& q);
    bool ValidaContaFavorecido(const QString& agencia, const QString& conta, const QString& chavePix,
                               const QString& tipoChave, int tipoConta, double banco, double codEntidade);
    void btn_NovoContaBancariaClick();
    void btn_ExcluiContaBancariaClick();
    void Q_AcertoContasBancariasAfterInsert(db::Query& q);
    void Q_AcertoContasBancariasBeforePost(db::Query& q);

    db::Query& ordem() const;
    double idOrdem() const;

    // --- Slaughter lots and their price lines (page "Lotes Abate"; defined in ordem_compra_lotes.cpp).
    ui::TabSheet* TabSheetLotes = nullptr;
    ui::DBGrid *cxGrid2DBTableView1 = nullptr, *cxGrid1DBBandedTableView1 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *b_LiberaFaturamento = nullptr;
    // lblFunrural: the order's Funrural rate; lblValorFunrural: the lot's Funrural value.
    ui::Label *lblTotalGeral = nullptr, *lblFunrural = nullptr, *lblValorFunrural = nullptr, *lblBonus = nullptr,
              *lblValorLiquido = nullptr;
    db::Query *Q_LoteAbatePreco = nullptr, *Q_TotalLoteAbatePreco = nullptr;
    db::DataSource *DS_LoteAbate = nullptr, *DS_LoteAbatePreco = nullptr;
    db::UpdateSql* UpdLoteAbatePreco = nullptr;
    bool login_alteracao_LoteAbatePreco = false, permite_alterar_precos_lote = false, liberado_faturamento = false;
    double total_lote_abate_preco = 0, quantidade_anterior = 0, quantidade_inicial = 0;
    double v_aliquota_funrural = 0;  // the order's Funrural rate in percent; 0 until the rancher's is known
    // Lot value with Funrural and bonuses of the lot in focus.
    double lote_total_geral = 0, lote_valor_funrural = 0, lote_bonus = 0, lote_valor_liquido = 0;
    void criaPaginaLotesAbate();
    void abreLotesAbate();
    void abrePrecosLote();
    void Q_LoteAbatePrecoBeforePost(db::Query& q);
    void Q_LoteAbatePrecoAfterPost(db::Query& q);
    void Q_LoteAbatePrecoAfterScroll(db::Query& q);
    void cxGrid2DBTableView1FocusedRecordChanged();
    void SpeedButton1Click();
    void b_LiberaFaturamentoClick();
    void bloqueiaColunasPrecoLote();
    void calculaValorLote();
    double idLoteAtual() const;
    // Printing from the lot page: the slaughter list of the current lot, the settlement report of the
    // chosen lots, the settlement browser (defined in ordem_compra_lotes_impressao.cpp).
    ui::SpeedButton *SpeedButton3 = nullptr, *SpeedButton5 = nullptr, *btnAcerto = nullptr;
    ui::CheckBox* chkReciboUnico = nullptr;
    void criaImpressaoLotes(QBoxLayout* barra);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton5Click();
    void btnAcertoClick();
    // The lots a settlement print of `lote` covers: those of its settlements (not cancelled), else itself.
    QList<double> lotesDoAcerto(double lote) const;
    void gravaPendenciasLote();
    // The lot list's columns, a price row's recomputation while edited, its look-ups, lot cancel and return,
    // the weighing commands and the order's discount tables (ordem_compra_lotes_edicao.cpp).
    ui::SpeedButton *SpeedButton2 = nullptr, *SpeedButton4 = nullptr, *btnCancelaLote = nullptr, *btnRetornaLote = nullptr;
    // The lot list's pop-up: "Visualizar Tudo" shows or hides the weighing button after the billing login
    // (its shortcut is the company's PARAMETROS.FUNCAO key name).
    ui::PopupMenu* PopupMenuLotes = nullptr;
    ui::MenuItem* Visualizar1 = nullptr;
    ui::MenuItem* Detalhe1 = nullptr;  // "&Detalhe": the slaughter schedule
    ui::TabSheet* tabTabelaDesconto = nullptr;
    ui::DBGrid* tbvTabelaDesconto = nullptr;
    ui::SpeedButton *btnIncluirTabelaDesconto = nullptr, *btnAlterarTabelaDesconto = nullptr;
    db::Query* Q_TabelaDesconto = nullptr;
    double id_lote_abate = 0;
    void criaEdicaoLotes(QBoxLayout* barra);
    void AtualizaPesoLiquido();
    double calculaValorFunrural();
    // A price cell was entered (the field's name): the row's heads, net weight, total and Funrural follow.
    void precoCelulaAlterada(const QString& campo);
    // The total steps of the price row being edited: its total and Funrural value from its cells.
    void totalDaLinha();
    void escolheClassificacao();
    void escolheTipificacao();
    void escolheQualidade();
    bool LancarLoteAbatePreco(double idOrdemCompra);
    void AtivaBotoesLote();
    void btnCancelaLoteClick();
    void btnRetornaLoteClick();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void abreTabelaDesconto();
    void btnIncluirTabelaDescontoClick();
    void btnAlterarTabelaDescontoClick();
    // The lots' "Acerto" page beside the contract pages, the price pages by weight type, the lot row's writes,
    // "&Grava" with the pending rows, the bonus programme and the Funrural labels (ordem_compra_lotes_gravacao.cpp).
    ui::TabSheet* TabSheetAcerto = nullptr;
    ui::PageControl* PageControlPrecosLote = nullptr;
    ui::TabSheet *TabSheetPesoMorto = nullptr, *TabSheetPesoVivo = nullptr;
    ui::DBCheckBox* DBCheckBox5 = nullptr;
    ui::Label *Label75 = nullptr, *lblINSS = nullptr, *lblTituloBonus = nullptr, *lblTituloValorLiquido = nullptr,
              *lblDescricaoFunrural = nullptr;
    void criaGravacaoLotes();
    void colunasLotes();
    // The lot list's EU column, editable only on the lots of an EU-qualified property.
    void colunaUeDoLote();
    void colunasAcerto();
    // The price grid's columns by the page's weight type and the order's contract.
    void colunasPrecosLote();
    void PageControlPrecosLoteChange();
    void cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged();
    void Q_LoteAbateAfterPost(db::Query& q);
    void B_GravaClick() override;
    void mostraProgramaBonus();
    // The contract prices of the page "Preço Contratual" computed again (ordem_compra_contratos.cpp).
    void atualizaPrecosContratos();
    // Negotiation terms: the Funrural rate, the futures negotiation, the commission value, the order's
    // live-weight figures and the live-weight negotiation per lot (ordem_compra_negociacao.cpp).
    ui::Label *lblSituacaoMercadoFuturo = nullptr, *lb_Comissao = nullptr;
    ui::Memo* memoJustificativaMercadoFuturo = nullptr;
    ui::DBEdit* DBE_Comissao = nullptr;
    ui::NumericEdit *edtPesoOrigem = nullptr, *edtRendimentoNegociado = nullptr,
                    *edtLucroLote = nullptr, *edtReducaoCusto = nullptr;
    ui::DBGrid* gridLoteAbateNegociacao = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabGeral = nullptr, *TabPesoVivo = nullptr, *TabPesoVivoLote = nullptr;
    // The live-weight negotiation per lot is read again when its page is reached.
    void PageControl1Change();
    // Show step: the live-weight pages and price pages offered, the contract-price page, the first pages.
    void mostraPaginasLotes();
    ui::SpeedButton* bNegociacaoPesoVivoLote = nullptr;
    db::Query* Q_LoteAbateNegociacao = nullptr;
    bool digita_comissao = false;
    void criaPaginaNegociacao();
    void atualizaAliquotaFunrural();
    void HabilitaNegociacaoMercadoFuturo(bool AHabilitar);
    void DigitaValorComissao();
    void HabilitaValorComissao(bool habilita);
    void liberaDadosNegociacao(bool libera);
    void calculaNegociacaoPesoVivo();
    void abreLoteAbateNegociacao();
    void bNegociacaoPesoVivoLoteClick();
    void Q_LoteAbateNegociacaoBeforePost(db::Query& q);
    void Q_LoteAbateNegociacaoAfterPost(db::Query& q);
    // The order's prices per species against the origination price table, built on the "Preços Negociados"
    // page (QNegociacaoEspecie, DBGridPrecosNegociados).
    ui::SpeedButton* cxButtonAlteraPrecoNegociado = nullptr;
    void criaNegociacaoEspecie(QWidget* pagina, QBoxLayout* col);
    void cxButtonAlteraPrecoNegociadoClick();
    // The order's farm-monitoring requests (ordem_compra_monitoramento_pagina.cpp).
    ui::TabSheet* tabMonitoramento = nullptr;
    ui::DBGrid *gridMonitoramento = nullptr, *gridHistoricoMonitoramento = nullptr;
    ui::SpeedButton *btnIntegracaoNicePlanet = nullptr, *btnSolicitacaoReceb = nullptr, *bNovaSolicitacao = nullptr,
                    *btnAtualizaSolicitacao = nullptr;
    db::Query *Q_OrdemCompraMonitoramento = nullptr, *Q_Monitoramento = nullptr;
    TF_OrdemCompraDetalhePrioridadeMonitoramento* F_PrioridadeMonitoramento = nullptr;
    void criaPaginaMonitoramento();
    void abreMonitoramento();
    void btnIntegracaoNicePlanetClick(QObject* Sender);
    void btnAtualizaSolicitacaoClick();
    void AtualizaBotoesMonitoramento();
    // The slaughter schedule of the lot's day (ordem_compra_altera_escala_abate.cpp).
    ui::SpeedButton* btnEscalaAbate = nullptr;
    void abreEscalaAbate();
    // Contract prices, hedge, the settlement release and the sales contracts (ordem_compra_contratos.cpp).
    ui::TabSheet *tabContratos = nullptr, *TabSheet1 = nullptr;
    ui::PageControl* pgContratos = nullptr;
    ui::Label *lblContrato = nullptr, *lblVigencia = nullptr, *lblFornecedor = nullptr, *lblDiasMedia = nullptr,
              *lblMediaIndicadores = nullptr, *lblPesoAplicadoIndicadores = nullptr, *lblMediaHedge = nullptr,
              *lblPesoAplicadoContrato = nullptr, *lblValorFatAcerto = nullptr;
    ui::DBGrid *gridIndicadores = nullptr, *gridContratoHedge = nullptr, *gridContratoVenda = nullptr;
    ui::SpeedButton *btnAddContrato = nullptr, *btnExcluirContrato = nullptr, *btnLiberarAcerto = nullptr;
    db::Query *Q_Indice = nullptr, *Q_ContratoHedge = nullptr, *Q_ContratoVenda = nullptr;
    void criaPaginaContratos();
    void pgContratosChange();
    void btnAddContratoClick();
    void btnExcluirContratoClick();
    void btnLiberarAcertoClick();
    // The sales contract's value shown with its currency's mask.
    static QString formataValorContrato(double valor, const QString& mascara);

    // --- Remaining look-ups, receptions and ICMS guides, monitoring numbers, commission value, the
    //     payment grid's look-ups and the locks by situation and mode (ordem_compra_detalhe_complementos.cpp).
    ui::SpeedButton *b_moeda = nullptr, *bPesquisaOrdemRecebimento = nullptr, *btnPecuaristaReceb = nullptr,
                    *btnPropriedadeReceb = nullptr, *b_destino_abate = nullptr, *BTN_ResponsavelAbate = nullptr;
    ui::Panel* pnlNumeroMonitoramento = nullptr;
    // The order's switches, two to a column, beside the negotiation, freight and slaughter types.
    QGridLayout* gradeMarcas = nullptr;
    ui::DBEdit* DBEdtNumeroTACReceb = nullptr;
    ui::TabSheet *TabSheet9 = nullptr, *TbS_GuiaRecolhimentoICMS = nullptr, *tabApiIntegracao = nullptr;
    ui::DBEdit* edtIdOrdemCompraIntegracao = nullptr;
    ui::DBGrid *DBGridRecebimento = nullptr, *DBGridGadoRecebido = nullptr, *DBGridGuia = nullptr;
    db::Query *Q_Recebimento = nullptr, *Q_GadoRecebido = nullptr, *Qr_OrdemComprasGuia = nullptr;
    db::DataSource *DS_Recebimento = nullptr, *DS_GadoRecebido = nullptr, *DS_Guia = nullptr;
    // Order switches and the validity, billing and negotiated-prices displays.
    ui::DBCheckBox *DBCheckBox1 = nullptr, *DBCheckBox2 = nullptr, *DBCheckBox4 = nullptr,
                   *DBCheckBoxEtiquetaCouro = nullptr, *DBCheckRastreado = nullptr;
    ui::DBRadioGroup* cxDBRadioGroupNegociacao = nullptr;
    ui::Label *lblValidadeOc = nullptr, *lblSituacaoFaturamento = nullptr;
    ui::DBText* DBTextValidade = nullptr;
    ui::Panel *pnlSituacaoFaturamento = nullptr, *pnlPrecoNegociadoDiasPrazo = nullptr;
    ui::TabSheet* TabSheetPrecosNegociados = nullptr;
    ui::DBGrid* DBGridPrecosNegociados = nullptr;
    db::Query* QNegociacaoEspecie = nullptr;
    db::DataSource* DS_NegociacaoEspecie = nullptr;
    // Reopens the order's negotiated prices; the term panel follows the price table's term pricing.
    void abrePrecosNegociados();
    // The futures negotiation's group: the order's flag, its situation label and the refusal's justification
    // (lblSituacaoMercadoFuturo, memoJustificativaMercadoFuturo, declared with the negotiation terms).
    ui::Panel* gbNegociacaoMercadoFuturo = nullptr;
    // The slaughter type's panel: open only while the order has no cattle slaughtered.
    ui::Panel* pnlTipoAbate = nullptr;
    ui::DBCheckBox* DBCheckBoxMercadoFuturo = nullptr;
    void criaComplementos();
    void destroiComplementos();
    void b_moedaClick();
    void bPesquisaOrdemRecebimentoClick();
    void btnPecuaristaRecebClick();
    void btnPropriedadeRecebClick();
    void b_destino_abateClick();
    void BTN_ResponsavelAbateClick();
    // Sets digita_comissao from the adviser's commission type (a fixed value is typed on the order).
    void atualizaDigitaComissao();
    void view_FormaPagamentoCodigoPropertiesButtonClick();
    void view_FormaPagamentoEspeciePropertiesButtonClick();
    void B_NovoClick() override;
    void habilitaCabecalho(bool habilita);
    void bloquearEdicaoAlcadaCompra();
    // After an approval or its undo: the item, header and date locks of the approval control.
    void travaAposAprovacao();
    // The order's first lot is in a closed settlement that is not cancelled.
    bool primeiroLoteAcertado();
    bool validarLoteEncerradoComNegociacaoOC();
    // With table prices in use an item needs the order's negotiated prices first.
    bool precosNegociadosInformados();
    void mostraBotaoLiberacao(bool libera);
    void aplicaGlifos(const QString& situacao, bool modNulo, double mod);
    void aplicaModo();
    // A control the way the window was reached keeps locked (a consultation, a settlement's order).
    bool travadoPeloModo(QWidget* w) const;
    // The negotiation terms the order's approval closed (AtivaBotoes).
    QSet<QWidget*> travasAprovacao_;
    QList<QWidget*> travasDoAcerto() const;
    // The slaughter type is open only while the order has no cattle slaughtered.
    void habilitaTipoAbate();
    void somenteConsulta();  // every input off but the exit
    void configuraMonitoramento();
    void abreRecebimentos();
    void abreGadoRecebido();
    void abreGuiasICMS();
    void PageControl2Change();
    // Reaching the lots page: the order saved, the lots read again, the price columns closed.
    void entraPaginaLotes();
    // Show-step tail: billing configuration, closed schedule, guides, monitoring, commission, slaughter
    // type and the daily purchase limit.
    void mostraSituacaoCompleta();
    void confereRancher();

    // --- Remaining negotiation terms (ordem_compra_negociacao.cpp): the items' commission per species, the
    //     slaughter type and negotiation kind, the buyer, the item colouring and the accessory-expense switch.
    QString vAssessorAnterior;  // adviser code of the last commission pass
    ui::SpeedButton* SpeedButton14 = nullptr;  // buyer look-up
    ui::DBText* DBTextComprador = nullptr;
    ui::DBCheckBox* DBCheckDesconsideraDespesaAcessoria = nullptr;
    void atualizaComissaoItens();
    void cxDBRadioGroup1Click();
    void cxDBRadioGroupNegociacaoClick();
    void SpeedButton14Click();
    void DBEdit7Exit();
    void habilitaDesconsideraDespesa(double idOrdemCompra);
    bool AgruparPorIdade() const;
    // The negotiated prices per species are locked: consultation or settlement mode, an order under the approval
    // control once closed, approved, received or cancelled, or an order no longer pending under the daily limit.
    bool precoNegociadoTravado() const;
    void criaTermosNegociacao();

  private:
    void transicao(const QString& rotina, double id);
    void escolheNoCampo(QWidget* edit, const QString& sql, const char* campo,
                        void (TF_OrdemCompraDetalhe::*saida)());
    QString textoLogItem() const;
    void editaItem(const std::function<void(TF_OrdemCompraItens&)>& acao);
    // The reception-link panel is offered (configuration UTILIZA_ORDEM_RECEBIMENTO = 1).
    bool mostraVinculo_ = false;
    bool trocandoForma_ = false;
    std::unique_ptr<QTemporaryDir> pastaCartao_;
    // Grid sources and update objects the pages build with no field of their own: the window owns them
    // (registerDataSet only lists queries, and grids and queries only point at these).
    std::vector<std::unique_ptr<db::DataSource>> fontesPaginas_;
    std::vector<std::unique_ptr<db::UpdateSql>> atualizacoesPaginas_;
    db::DataSource* fontePagina(db::Query* q);
    db::UpdateSql* atualizacaoPagina();
    void preencheComprador();
    void abreFilhas();
    void gravaCabecalhoSeInserindo();
};

extern TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe;

// The module's look-up dialog in word search on the second column; the chosen row's first column, null
// when the user left it.
QVariant PesquisaPrimeiraColuna(const QString& sql);
// The same with the column returned and the column the words are searched in (1-based).
QVariant PesquisaColuna(const QString& sql, int coluna, int campoBusca = 2);
// The look-up of an owner's rural properties whose latest block entry is not a block.
QString PropriedadesNaoBloqueadas(double idEntidade);
// A panel's row laid out without margins: the panel is no taller than its fields.
template <class L>
L* semMargens(L* layout) {
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
