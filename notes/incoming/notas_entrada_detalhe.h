#pragma once
// "Detalhes Nota Entrada": the editor of one incoming note chosen in the notes list. Its header controls edit
// the list's note query; its own queries hold what hangs off the note (goods, service, species and return
// items, tax lines and other taxes, payables, cost distribution); saving posts the list's note row, which runs
// the list's posting checks, and applies it in one transaction.
#include <QVariant>

#include "framework/detail_grid2.h"
#include "notes/incoming/notas_entrada_item_base.h"

class QLabel;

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
class DBText;
class Edit;
class GridView;
class GroupBox;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_NotasEntrada;
class TF_NotasEntradaDetalheItem;
class TF_NotasEntradaDetalheItemNota;
class TF_NotasEntradaDetalheItemEspecie;
class TF_NotasEntradaDetalheItemDevolucao;
class TF_NotasEntradaDetalheTributacao;
class TF_NotasEntradaDetalheOutraTributacao;
class TF_NotasEntradaDetalheCusto;
class TF_Consulta_Divergencia_Detalhe;

class TF_NotasEntradaDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_NotasEntradaDetalhe(TF_NotasEntrada& lista);
    ~TF_NotasEntradaDetalhe() override;

    TF_NotasEntrada& lista() const { return lista_; }

    // Tabs.
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet10 = nullptr, *TabSheet7 = nullptr,
                 *TabSheet8 = nullptr, *TabSheet4 = nullptr, *TabSheet3 = nullptr, *TabSheet5 = nullptr,
                 *TabSheet6 = nullptr, *TabSheet9 = nullptr;
    // Header.
    ui::DBEdit *DBEditCategoria = nullptr, *DBEditParte = nullptr, *DBEdit5 = nullptr, *DBEdtModeloDocumento = nullptr,
               *DBEdit4 = nullptr, *DBEdit44 = nullptr, *DBEditEspecie = nullptr, *DBEditDocumento = nullptr,
               *DBEditComplemento = nullptr, *DBEdit_ChaveAcessoNFe = nullptr, *DBEditEmissao = nullptr,
               *DBEditEntrada = nullptr, *DBEditUF = nullptr, *DBEditEmpenho = nullptr, *DBEditObjetoCusto = nullptr,
               *DBEditSenha = nullptr, *DBEditSituacao = nullptr, *DBEditUFDestino = nullptr;
    ui::DBText *DBTextCategoria = nullptr, *DBTextParte = nullptr, *DBTextEmpresa = nullptr, *DBTextModelo = nullptr,
               *DBTextEmpenho = nullptr, *DBTextObjetoCusto = nullptr;
    ui::Label *lbParte = nullptr, *lbEmpenho = nullptr, *lbUFDestino = nullptr;
    ui::SpeedButton *b_categoria = nullptr, *b_fornecedor = nullptr, *b_empresa = nullptr,
                    *B_ModeloDocumento = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
    ui::Panel *PanelValores = nullptr, *PanelEmpenho = nullptr, *PanelTransportadora = nullptr,
              *PanelComplementoInferior = nullptr, *PanelEnergia = nullptr, *PanelReforma = nullptr,
              *PanelTimbrado = nullptr;
    ui::GroupBox* GroupComplemento = nullptr;
    ui::DBEdit *DBEditTotalProdutos = nullptr, *DBEditDescontos = nullptr, *DBEditFrete = nullptr,
               *DBEditDespesas = nullptr, *DBEditValorIPI = nullptr, *DBEditValorServico = nullptr,
               *DBEditSubstituicaoICMS = nullptr, *DBEditValorTotal = nullptr, *DBEditTotalIBS = nullptr,
               *DBEditTotalCBS = nullptr;
    ui::DBLookupComboBox* DBLookupModalidadeFrete = nullptr;
    ui::DBEdit *DBEditTransportadora = nullptr, *DBEditPlaca = nullptr, *DBEditUFPlaca = nullptr,
               *DBEditModalidadeTransporte = nullptr, *DBEditOrdemCompra = nullptr, *DBEditPesoBruto = nullptr,
               *DBEditPesoLiquido = nullptr, *DBEditEspecieVolumes = nullptr, *DBEditTipoLigacao = nullptr,
               *DBEditGrupoTensao = nullptr, *DBEditPropriedade = nullptr, *DBEditNumeroTimbrado = nullptr;
    ui::SpeedButton *SpeedButton10 = nullptr, *b_modalidade = nullptr, *SpeedButton5 = nullptr, *SpeedButton8 = nullptr,
                    *SpeedButton9 = nullptr, *btnCidadeOrigem = nullptr, *btnCidadeDestino = nullptr;
    ui::DBEdit *DBEditOrigemFrete = nullptr, *DBEditDestinoFrete = nullptr, *DBEditIndice = nullptr;
    ui::DBMemo *DBMemoObservacoes = nullptr, *DBMemoObservacaoLivro = nullptr;
    ui::GridView* DBGridDivergencias = nullptr;
    ui::SpeedButton* b_baixar = nullptr;
    // Item lists.
    ui::DBGrid *DBGridItens = nullptr, *DBGridItens2 = nullptr, *DBGridServico = nullptr, *DBGridEspecie = nullptr,
               *DBGridDevolucao = nullptr;
    ui::SpeedButton *b_modifica_item = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr,
                    *SpeedButton3 = nullptr, *b_modifica_item_devolucao = nullptr;
    // Taxes.
    ui::GroupBox *GroupTributacao = nullptr, *GroupOutrosImpostos = nullptr;
    ui::DBGrid *DBGridTributacao = nullptr, *DBGridOutrosImpostos = nullptr;
    ui::SpeedButton *b_update_tributacao = nullptr, *b_adiciona_outros_impostos = nullptr,
                    *b_modifica_outros_impostos = nullptr, *b_del_tributacao = nullptr;
    // Cost distribution.
    ui::DBGrid* DBGridCusto = nullptr;
    ui::SpeedButton *b_AdicionaCusto = nullptr, *b_ModificaCusto = nullptr, *b_ExcluiCusto = nullptr;
    ui::Panel* PanelTabela = nullptr;
    ui::Edit* edtTabelaRateio = nullptr;
    ui::SpeedButton *btnTabelaRateio = nullptr, *btnIncluirTabela = nullptr;
    ui::Label* lbTabelaRateio = nullptr;
    ui::DBText *DBTextValorNota = nullptr, *DBTextDistribuido = nullptr, *DBTextADistribuir = nullptr;

    // Queries.
    db::Query *Q_Parametros = nullptr, *Q_Item_Entrada = nullptr, *Q_ItemNotaServico = nullptr,
              *Q_ItemEspecieNota = nullptr, *Q_Item_Devolucao = nullptr, *Q_ItemNFe = nullptr,
              *Q_Grid_Tributacao = nullptr, *Q_Outra_Tributacao = nullptr, *Q_Titulo_Pagar = nullptr,
              *Q_Vencimentos_Nota = nullptr, *Q_DistribuicaoCusto = nullptr, *Q_Total_Custo = nullptr,
              *qrNotaRef = nullptr, *Q_UF = nullptr, *Q_UF_Destino = nullptr, *qryTipoLigacao = nullptr,
              *qryGrupoTensao = nullptr, *Q_ModalidadeFrete = nullptr, *Q_ContaContabil = nullptr,
              *Q_Divergencias = nullptr;
    db::DataSource *DS_Item_Entrada = nullptr, *DS_ItemNotaServico = nullptr, *DS_ItemEspecieNota = nullptr,
                   *DS_Item_Devolucao = nullptr, *ds_grid_tributacao = nullptr, *DS_Outra_Tributacao = nullptr,
                   *DS_Vencimentos_Nota = nullptr, *DS_DistribuicaoCusto = nullptr, *DS_Total_Custo = nullptr,
                   *DS_ModalidadeFrete = nullptr, *DS_Divergencias = nullptr;

    // Sub-windows, created with the editor.
    TF_NotasEntradaDetalheItem* itemEditor = nullptr;
    TF_NotasEntradaDetalheOutraTributacao* outraTributacao = nullptr;
    TF_NotasEntradaDetalheCusto* custoEditor = nullptr;
    TF_Consulta_Divergencia_Detalhe* divergencias = nullptr;
    TF_NotasEntradaDetalheItemNota* itemNotaEditor = nullptr;
    TF_NotasEntradaDetalheItemEspecie* especieEditor = nullptr;
    TF_NotasEntradaDetalheItemDevolucao* devolucaoEditor = nullptr;
    TF_NotasEntradaDetalheTributacao* tributacaoEditor = nullptr;

    // Window state.
    int numero_antigo = 0;
    bool alterou_tributacao = false;
    int plano_contas_unificado = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    int v_devolucao = 0;
    double vnotaTransferenciaICMS = 0, V_PossuiRegimeEspecial = 0;
    double dif_mercadoria = 0;
    double new_descontos = 0, old_descontos = 0;
    bool v_AlterouQuery = false, v_ConfirmaAlteracao = false;
    TProcRecalcIBSCBS vRecalculaIBSCBS;
    QString Log_Korva, Usuario;
    bool notaSuprimento = false;

    void FormShow() override;
    void B_GravaClick() override;
    // The new button is hidden but its key still answers: a refused note ("D") is kept as it is.
    void B_NovoClick() override;
    void FormCloseQuery(bool& canClose);
    void PageControl1Change();
    void CategoriaExit();
    // Refuses a company or category the user may not use (a typed code, or one changed at the save).
    void validaEmpresaCategoria(bool empresa, bool categoria);

    // Layout by category and origin.
    void MostraFolders();
    void regrasOrigem();
    // Header rules.
    void ExibeChaveAcesso();
    void Valida_UF_Destino();
    void ConfiguraNotaEnergia();
    void verifica_conta_contabil(double codigo_empenho);
    void validaNcm(const QString& ncm);
    bool validar_emissao_compra();
    bool usuario_autorizado_alterar_notas();
    void SetarNotaSuprimento(int v_nota_suprimento);
    void ParteExit();
    void ModeloExit();
    void EmpenhoExit();
    void ObjetoCustoExit();
    void TransportadoraExit();
    void ModalidadeTransporteExit();
    void PropriedadeExit();
    void CidadeExit(bool origem);
    void IndiceExit();
    void TimbradoExit();
    void b_baixarClick();
    // Totals.
    void Valor_Total();
    void AtualizaTotaisReforma(int tipo);
    void totalNota();
    void CalculaValores();
    // Puts the return's freight on the edited note; returns the return's freight update, run inside the save.
    std::function<void()> AtualizaValorNota();
    void GeraTributacaoGadoAvulsa();
    void rateioValor();
    void SOMAICMSST();
    void incluirTabelaRateio();
    // Lists.
    void modificaItem(int lista);
    void b_update_tributacaoClick();
    void b_adiciona_outros_impostosClick();
    void b_modifica_outros_impostosClick();
    void b_del_tributacaoClick();
    void habilitaTributacao();
    void b_AdicionaCustoClick();
    void b_ModificaCustoClick();
    void b_ExcluiCustoClick();
    void reabreTotais();
    bool ValidaRateioCusto();
    // Entry-date lock from the payables and stock items.
    void travaDataEntrada();

    // The note row (the list's note query).
    db::Query& nota() const;
    // Saves the note through the editor's save and puts it back in edit.
    void gravaNota();
    // The same with `bloco` (a routine call that commits on its own, given the note's sequential as
    // `parametro`) run inside the save: its commit is the save's, so the header and what the routine writes
    // from it (the discount's spread, the tax lines) are stored together or not at all.
    void gravaNotaCom(const QString& bloco, const QString& parametro);
    // The same with `depois` (writes that follow from the stored header) run inside the save.
    void gravaNotaCom(const std::function<void()>& depois);
    // Whether the configured reform start has been reached.
    static bool reformaVigente(const char* coluna);

private:
    void criaCabecalho();
    void criaListas();
    void criaConsultas();
    void reabre(db::Query* q);
    void reabreTributacao();
    void antesDeGravarItem(db::Query& q);
    void antesDeGravarServico(db::Query& q);
    void antesDeGravarEspecie(db::Query& q);
    void antesDeGravarDevolucao(db::Query& q);
    void aposGravarItem(db::Query& q);
    void ganchosValor(db::DataSource* ds, const QStringList& campos);
    void validaDiferimento(db::Query& q);
    bool permiteAlterarCusto(bool excluir);
    TF_NotasEntrada& lista_;
    QList<db::UpdateSql*> atualizacoes_;
    QStringList tiposDivergencia_;  // the kind of each divergence row, in the list's order
};

extern TF_NotasEntradaDetalhe* F_NotasEntradaDetalhe;
