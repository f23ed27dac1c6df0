#pragma once
// "Detalhes Nota Fiscal": edits one outgoing note of the list over the list's own note row (it has no note
// query of its own): body, item list of the note's origin, transport, values with tax lines and discounts,
// and referenced documents. The identity of the note is shown, not edited. It owns the item, tax-line,
// discount and total queries, the rules run when an item or a discount is posted, and the routines the item
// editors call (ICMS computation, rounding, NCM check, tax-line generation, IBS/CBS totals).
#include <functional>
#include <memory>

#include "framework/detail_grid5.h"
#include "notes/outgoing/editores_nota_saida.h"

class TF_NotasFiscais;
class TF_PesquisaGlobal5;

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class GroupBox;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

// The IBS/CBS recalculation of an open item editor: the data source whose field changed, then 0 and 0.
using TProcRecalcIBSCBS = std::function<void(db::DataSource*, int, int)>;

class TF_NotasFiscaisDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_NotasFiscaisDetalhe(TF_NotasFiscais& lista);
    ~TF_NotasFiscaisDetalhe() override;

    TF_NotasFiscais& lista() const { return lista_; }

    // --- Fields the item editors read and set ---
    QString v_calculo_faturamento;
    QString Log_Korva;
    bool alterou_tributacao = false;
    int valida_cfop = 0;
    double NFE_transferencia_icms = 0;
    int v_devolucao = 0;
    TProcRecalcIBSCBS vRecalculaIBSCBS;

    // --- Queries ---
    db::Query *Q_Parametros = nullptr, *Q_ModalidadeFrete = nullptr, *Q_UF = nullptr, *Q_NotaSaidaDocumentos = nullptr,
              *qrNotaRef = nullptr;
    db::DataSource *DS_ModalidadeFrete = nullptr, *DS_NotaSaidaDocumentos = nullptr;
    db::Query *Q_Item_Saida = nullptr, *Q_Item_Servico = nullptr, *Q_Item_Devolucao = nullptr, *Q_Item_Gado = nullptr;
    db::DataSource *DS_Item_Saida = nullptr, *DS_Item_Servico = nullptr, *DS_Item_Devolucao = nullptr,
                   *DS_Item_Gado = nullptr;
    db::UpdateSql *Upd_Item_Saida = nullptr, *Upd_Item_Servico = nullptr, *Upd_Item_Devolucao = nullptr,
                  *Upd_Item_Gado = nullptr;
    db::Query *Q_Tributacao_Saida = nullptr, *Q_Desconto_Nota = nullptr, *Q_Totais = nullptr;
    db::DataSource *DS_Tributacao_Saida = nullptr, *DS_Desconto_Nota = nullptr, *DS_Totais = nullptr;
    db::UpdateSql *Upd_Tributacao_Saida = nullptr, *Upd_Desconto_Nota = nullptr;

    // --- Controls ---
    ui::Panel *PanelCabecalho = nullptr, *PanelPropriedade = nullptr, *pnlPropriedade = nullptr,
              *pnlNotaReferencia = nullptr, *pnlCupomFiscal = nullptr, *pnlIBSCBS = nullptr;
    ui::DBEdit *DBEditNota = nullptr, *DBEditEspecie = nullptr, *DBEditSerie = nullptr, *DBEditDestinatario = nullptr,
               *DBEditNomeDestinatario = nullptr, *DBEditEmpresa = nullptr, *DBEditNomeEmpresa = nullptr,
               *DBEditUF = nullptr, *DBEditNomeUF = nullptr, *DBEditSituacao = nullptr, *DBEditPropriedade = nullptr,
               *DBEditCategoria = nullptr, *DBEditDescricaoCategoria = nullptr, *DBEditChaveAcesso = nullptr;
    ui::Label* LabelDestinatario = nullptr;
    ui::SpeedButton *b_empresa = nullptr, *b_destinatario = nullptr, *b_propriedade = nullptr, *b_categoria = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabCorpo = nullptr, *TabItensSaida = nullptr, *TabItensServico = nullptr, *TabItensDevolucao = nullptr,
                 *TabItensGado = nullptr, *TabTransporte = nullptr, *TabValores = nullptr, *TabDocumentos = nullptr;
    ui::DBEdit *DBEditEspecieReferenciada = nullptr, *DBEditSerieReferenciada = nullptr,
               *DBEditNumeroReferenciada = nullptr, *DBEditEmissaoReferenciada = nullptr, *DBEditECF = nullptr,
               *DBEditNomeECF = nullptr, *DBEditCupom = nullptr, *DBEditDataCupom = nullptr, *DBEditMoeda = nullptr,
               *DBEditDescricaoMoeda = nullptr, *DBEditDataSaida = nullptr, *DBEditDataEmissao = nullptr,
               *DBEditDespesas = nullptr;
    ui::SpeedButton *B_Nota_Referencia = nullptr, *b_ecf = nullptr, *b_moeda = nullptr, *b_transportadora = nullptr;
    ui::GroupBox* GroupBoxLivro = nullptr;
    ui::DBMemo *DBMemoCorpo = nullptr, *DBMemoObservacoes = nullptr, *DBMemoLivro = nullptr;
    ui::DBEdit *DBEditTransportadora = nullptr, *DBEditFrete = nullptr, *DBEditAliquotaFrete = nullptr,
               *DBEditIcmsFrete = nullptr;
    ui::Label* LabelFrete = nullptr;
    ui::DBLookupComboBox* DBLookupModalidadeFrete = nullptr;
    ui::DBGrid *GridItensSaida = nullptr, *GridItensServico = nullptr, *GridItensDevolucao = nullptr,
               *GridItensGado = nullptr, *GridTributacao = nullptr, *GridDescontos = nullptr, *GridDocumentos = nullptr;
    ui::SpeedButton *B_Modifica = nullptr, *b_modifica_item = nullptr, *b_modifica_item_devolucao = nullptr,
                    *b_modifica_item_gado = nullptr;
    ui::DBEdit *DBEditTotalProdutos = nullptr, *DBEditTotalNota = nullptr, *DBEditDescontos = nullptr,
               *DBEditIPI = nullptr, *DBEditTotalIBS = nullptr, *DBEditTotalCBS = nullptr;
    ui::SpeedButton *B_Adiciona_Tributacao = nullptr, *B_Modifica_Tributacao = nullptr, *B_Exclui_Tributacao = nullptr,
                    *B_Modifica_Desconto = nullptr;

    // --- The child editors, made once by the makers the editor units registered (null when none) ---
    std::unique_ptr<IEditorNotaSaida> F_NotasFiscaisFaturamentoItensDetalhe, F_NotasFiscaisAvulsasItensDetalhe,
        F_NotasFiscaisDevolucaoItensDetalhe, F_NotasFiscaisGadoItensDetalhe, F_NotasFiscaisTributacaoDetalhe;

    // --- Routines of the window ---
    void FormShow() override;
    void Grava() override;
    void B_GravaClick() override;
    void FormClose();
    bool Usuario_Autorizado_Alterar_Notas() const;
    void CalculoIcms(bool atualizaBase, bool atualizaValor, double& valorIcms, double& despesasItem,
                     double& valorDesconto, double& baseIcms, double& reducaoIcms, double& aliquotaIcms,
                     double tipoTributacao, double valorIpi, double valorFrete, double despesasNota,
                     double totalProdutos, double valorMercadoria, double descontos);
    // The whole number nearest to valor × 10^casas (halves to the even one), divided by 10^casas.
    static double ArredondaValores(int casas, double valor);
    QString obrigaNaturezaReceitaNTributada(const QString& situacaoPisCofins) const;
    void validaNCM(const QString& ncm);
    void GerarTributacao(double nota);
    void AtualizaTotaisIBSCBS();
    void validaCategoria();
    void validaUnidadeMedida(double idNotaDevolucao);

    // Header exits and lookups.
    void CategoriaExit();
    void TransportadoraExit();
    void MoedaExit();
    void ECFExit();
    void NumeroReferenciadaExit();
    void B_Nota_ReferenciaClick();

    // Item lists (opening an editor) and the rules of their posts.
    void B_ModificaClick();
    void b_modifica_itemClick();
    void b_modifica_item_devolucaoClick();
    void b_modifica_item_gadoClick();
    void Q_Item_SaidaBeforePost();
    void Q_Item_SaidaAfterPost();
    void Q_Item_ServicoBeforePost();
    void Q_Item_ServicoAfterPost();
    void Q_Item_DevolucaoBeforePost();
    void Q_Item_DevolucaoAfterPost();
    void Q_Item_GadoAfterPost();

    // Tax lines and discounts.
    void B_Adiciona_TributacaoClick();
    void B_Modifica_TributacaoClick();
    void B_Exclui_TributacaoClick();
    void Q_Tributacao_SaidaAfterInsert();
    void Q_Tributacao_SaidaBeforePost();
    void B_Modifica_DescontoClick();
    void GridDescontosKeyPress(QChar& key);
    void Q_Desconto_NotaBeforePost();
    void Q_Desconto_NotaAfterPost();

    // The note row (the list's MainTable); the configuration's dates of the reform (null date when not set).
    db::Query& nota() const;
    static QDate dataConfiguracao(const QString& coluna);

private:
    void montaCabecalho();
    void montaCorpo();
    void montaItens();
    void montaTransporte();
    void montaValores();
    void preparaItens();
    void abreItens();
    void abreTributacao();
    // The tax-line buttons: only where lines are kept by hand; "Modifica" and "Exclui" only on a stored line
    // (the IBS/CBS lines are sums of the items).
    void habilitaTributacao();
    bool tributacaoManual_ = false;
    void habilitaCampos(bool habilita);
    void salvaNotaEmEdicao();
    void abreEditor(IEditorNotaSaida* editor, db::Query& itens, bool salvaNota, bool totais);
    void verificaDeferimentoSt(db::Query& q);
    void campoAlterado(db::DataSource* ds, const QString& campo, const QStringList& valores);
    void preencheReferenciada(const QVariantList& linha);
    TF_PesquisaGlobal5& pesquisa();
    void ligaPesquisa(ui::DBEdit* edit, ui::SpeedButton* botao, std::function<QString()> sql, int resultado, int padrao,
                      const char* coluna, std::function<void()> saida);
    TF_NotasFiscais& lista_;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisaPropria_;
    bool itensPreparados_ = false;
    QString ramo_;
    double totalCalculado_ = -1;
};

extern TF_NotasFiscaisDetalhe* F_NotasFiscaisDetalhe;
