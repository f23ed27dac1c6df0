#pragma once
// The record editor of one payable title. It has no title query of its own: its controls are bound to the
// list's DS_TituloPagar and it saves through the list's cached updates. Beside the title it keeps the
// title's cost lines, payment modalities, occurrences, attachments and histories, each on its own data
// set, and creates the windows that edit them.
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <vector>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "framework/detail_grid2.h"
#include "platform/db/dates.h"

namespace db {
class DataSource;
class Database;
class UpdateSql;
}  // namespace db
namespace report {
class Document;
}
namespace ui {
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class Edit;
class GroupBox;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Modalidade;
class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar_Detalhe_Anexos;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar* lista);
    ~TF_Titulo_Pagar_Detalhe() override;

    // Fields set by the openers and the window itself.
    bool AtivaOuDesativa = false;
    bool v_nota_entrada_fechado = false;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool gerou_parcela = false;
    int oldOrigem = -1;
    QString sql_baixa;

    // Header.
    ui::Panel* Panel1 = nullptr;
    ui::DBRadioGroup* RG_Origem = nullptr;
    ui::DBEdit *DBEdit20 = nullptr, *DBEdit13 = nullptr, *DBEdit15 = nullptr, *DBEdit1 = nullptr, *DBEdit2 = nullptr,
               *DBEdit18 = nullptr, *dbdtDocumento = nullptr, *DBEditChave = nullptr;
    ui::SpeedButton *b_Empresa = nullptr, *B_Local = nullptr, *B_Especie = nullptr, *b_Fornecedor = nullptr,
                    *B_Contrato = nullptr, *b_Matricula = nullptr;
    ui::DBText *DBTextEmpresa = nullptr, *DBTextLocal = nullptr, *DBTextEspecie = nullptr, *DBTextFornecedor = nullptr;
    ui::SpeedButton* b_parcela = nullptr;

    // Pages.
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr, *tbFavorecido = nullptr, *TabSheet4 = nullptr,
                 *TabSheet3 = nullptr, *TabSheet5 = nullptr, *tabAnexos = nullptr, *TabSheet6 = nullptr,
                 *TabSheet7 = nullptr, *tbs_Conversao = nullptr, *tabTitulosAdiantamento = nullptr,
                 *tbHistoricoCancelamentoBaixa = nullptr, *tbsHistoricoAprovacao = nullptr;

    // "Documento".
    ui::DBDateEdit *DBDateEdit1 = nullptr, *DBDateEdit2 = nullptr, *DBDateEdit3 = nullptr, *DBDateEdit4 = nullptr;
    ui::Label* LabelEmissao = nullptr;
    ui::DBEdit *DBEdit4 = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr, *DBEdit12 = nullptr,
               *DBEdit14 = nullptr, *DBEdit16 = nullptr, *dbMultaPerc = nullptr, *dbMoraPerc = nullptr,
               *MovrenDBCalcEdit4 = nullptr, *DBEdit10 = nullptr, *DBEdit11 = nullptr,
               *dbEdtTaxaBoleto = nullptr, *DBEdit3 = nullptr, *DBEditLiquido = nullptr;
    ui::DBLookupComboBox* DBComboBox1 = nullptr;
    db::Query* Q_TipoDesconto = nullptr;
    ui::SpeedButton *b_indice = nullptr, *b_Banco = nullptr;
    ui::Panel* pnlFechamentoCambio = nullptr;
    ui::DBDateEdit* cxDBDateEdit1 = nullptr;
    ui::DBMemo *edmObservacao = nullptr, *edmObservacaoPagEletronico = nullptr;
    ui::Label *LabelCotacao = nullptr, *lblOrdemVenda = nullptr;
    ui::Label* lblCGCFavorecido = nullptr;
    ui::DBEdit* edtCGCFavorecido = nullptr;
    ui::Panel* pnlOrdemVenda = nullptr;
    ui::DBEdit* edtOrdemExp = nullptr;
    ui::SpeedButton* btnOrdemVenda = nullptr;

    // "Favorecido".
    ui::DBEdit* edtFavorecido = nullptr;
    ui::SpeedButton* btnFavorecido = nullptr;

    // "Distribuição Financeira".
    db::Query* Q_Custo_Titulo_Pagar = nullptr;
    db::DataSource* DS_Custo_Titulo_Pagar = nullptr;
    db::UpdateSql* Upd_Custo_Titulo_Pagar = nullptr;
    db::Query* Q_Total_Custo = nullptr;
    db::DataSource* DS_Total_Custo = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    ui::SpeedButton *b_adiciona = nullptr, *b_modifica = nullptr, *b_exclui = nullptr;
    ui::Label *LabelValorTitulo = nullptr, *LabelDistribuido = nullptr, *LabelADistribuir = nullptr;
    ui::Panel* PanelTabela = nullptr;
    ui::Edit* Edit2 = nullptr;
    ui::SpeedButton *SpeedButton4 = nullptr, *SpeedButton5 = nullptr;
    ui::Label* Label44 = nullptr;

    // "Modalidade Pagamento".
    db::Query* Q_Titulo_Modalidade = nullptr;
    db::DataSource* DS_Titulo_Modalidade = nullptr;
    db::UpdateSql* Upd_Titulo_Modalidade = nullptr;
    db::Query* Q_Total_Modalidade = nullptr;
    ui::DBGrid* DBGrid3 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;

    // "Histórico Pagamento": the payments, the settled totals by currency and their captions.
    db::Query* Q_Baixa = nullptr;
    db::Query* Q_ConfigKorva = nullptr;
    db::Query* Q_Resumo = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton* b_imprimir = nullptr;
    ui::Panel *pnlLegenda = nullptr, *pnlNacional = nullptr, *pnlCotacao = nullptr, *pnlEstrangeira = nullptr;
    ui::Label *lblNacional = nullptr, *lblEstrangeira = nullptr, *lblLiquidado1E = nullptr, *lblLiquidado2E = nullptr,
              *lblOriginal = nullptr, *lblAtualizado = nullptr, *lblLiquidadoN = nullptr, *lblEmAberto = nullptr;
    ui::Label *ValorOriginal = nullptr, *ValorAtualizado = nullptr, *ValorLiquidadoN = nullptr, *ValorLiquidado1E = nullptr,
              *ValorLiquidado2E = nullptr, *ValorEmAberto = nullptr, *CotacaoOriginal = nullptr, *CotacaoAtualizada = nullptr,
              *CotacaoEmAberto = nullptr, *EstrangeiraOriginal = nullptr, *EstrangeiraAtualizada = nullptr,
              *EstrangeiraLiquidadaN = nullptr, *EstrangeiraLiquidada1 = nullptr, *EstrangeiraLiquidada2 = nullptr, *EstrangeiraEmAberto = nullptr;

    // "Nota Entrada" / "Compensação": the compensation totals of an advance and the titles it paid.
    db::Query* Q_Total = nullptr;
    db::Query* Q_TipoBaixa = nullptr;
    ui::Panel* pnlTotais = nullptr;
    ui::GroupBox *gbNotaEntrada = nullptr, *gbTipoBaixa = nullptr;
    ui::DBGrid* grdTipoBaixa = nullptr;
    ui::Label *ValorAdiantamento = nullptr, *ValorCompensado = nullptr, *ValorRessarcido = nullptr, *ValorSaldo = nullptr;

    // "Conversão", "Títulos de Adiantamento", "Histórico Cancelamento PagFor", "Histórico Aprovação".
    db::Query *Q_Conversao = nullptr, *Q_ConversaoOrigem = nullptr, *Q_ConversaoDestino = nullptr;
    ui::DBGrid *grdConversaoOrigem = nullptr, *grdConversaoDestino = nullptr;
    ui::Label* lblConversao = nullptr;
    db::Query* Q_TitulosAdiantamento = nullptr;
    ui::DBGrid* grdTitulosAdiantamento = nullptr;
    ui::Label* lblTotalPago = nullptr;
    db::Query* Q_HistoricoCancelamentoPagFor = nullptr;
    ui::DBGrid* grdHistoricoCancelamentoPagFor = nullptr;
    db::Query *Q_Parametros = nullptr, *Q_HistoricoAprovacao = nullptr;
    ui::DBGrid* grdHistoricoAprovacao = nullptr;

    // "Ocorrências" and "Hist. Cancelamento Baixa".
    db::Query* Q_HistoricoOcorrencia = nullptr;
    db::DataSource* DS_HistoricoOcorrencia = nullptr;
    db::UpdateSql* Upd_HistoricoOcorrencia = nullptr;
    ui::DBGrid* DBGrid4 = nullptr;
    ui::SpeedButton *b_add_ocorrencia = nullptr, *b_del_ocorrencia = nullptr;
    db::Query* Q_HistoricoCancelamento = nullptr;
    ui::DBGrid* grdHistorico = nullptr;

    // "Anexos".
    db::Query* Q_TituloPagarAnexos = nullptr;
    db::DataSource* DS_TituloPagarAnexos = nullptr;
    db::UpdateSql* Upd_TituloPagarAnexos = nullptr;
    ui::DBGrid* cxGridAnexos = nullptr;
    ui::SpeedButton *B_AdicionaAnexos = nullptr, *B_ModificaAnexos = nullptr, *B_ExcluiAnexos = nullptr,
                    *B_AbreAnexo = nullptr;

    // "Nota Entrada".
    db::Query* Q_NotaEntrada = nullptr;
    ui::DBGrid* cxGrid2 = nullptr;
    ui::SpeedButton *SpeedButton6 = nullptr, *B_AnexosNotaEntrada = nullptr;

    // Queries of the field rules.
    db::Query* Q_ValorAtualizado = nullptr;
    db::Query* Q_Cotacao = nullptr;

    // The list whose data set the window edits.
    TF_Titulo_Pagar* lista() const { return lista_; }
    db::Query& titulo() const;

    // Saving.
    void Gravar(db::Query& q);
    // Reopens the cost totals of the title.
    void abreTotalCusto();
    void Grava() override;
    void B_GravaClick() override;
    void B_NovoClick() override;
    void b_parcelaClick();
    void FormShow() override;
    void FormClose(bool& podeFechar);

    // Control states.
    void AtivaDesativaControle();
    void habilita_origem_previsao();
    void desabilita_origem_avulso();
    void RG_OrigemEnter();
    void RG_OrigemClick();
    void RG_OrigemChange();
    void AtualizaDataEmissao();
    void RecarregaTitulo();
    // The item index of an origin code in the group (-1 when the group has no such item).
    int indiceOrigem(const QString& codigo) const;
    QString NomeArquivoValido(const QString& texto) const;

    // Field rules.
    void Calcula_Valor_Liquido();
    double ValorLiquidoCalculado(const QDate& hoje = db::serverToday());
    static double ArredondaValor(double valor);
    // The statements that store, alter and delete a title of the list.
    static void preparaGravacao(db::UpdateSql& gravacao);
    double CotacaoIndice(const QVariant& indice);
    QString CifraMoeda(const QVariant& indice);
    void VerificaEmpresaPermitida(const QVariant& empresa, QWidget* controle);
    void AplicaLocalCobrancaUsuario();
    void AtualizaFechamentoCambio();
    void MostraOrdemVenda();
    // The payee's tax-number caption ("CNPJ" or "CPF") and edit mask, by its kind of person.
    void MascaraFavorecido();
    // The checks of a cost line before it is saved: the user's cost objects, commitment and object
    // together, the commitment's group; and, under the unified chart, the account's objects and the account.
    void verificaLinhaCusto(db::Query& linha);
    void verificaLinhaCustoUnificado(db::Query& linha);
    // The title's cost lines are kept on its incoming note (a note typed after costs moved to notes).
    bool custoDaNota();
    static QDate dataCustoNota();
    static QString LimpaNumeroTitulo(const QString& texto);
    void DBEdit20Exit();
    void DBEdit13Exit();
    void DBEdit15Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit18Exit();
    void DBEdit10Exit();
    void DBEdit4Exit();
    void DBEdit7Exit();
    void DBDateEdit2Exit();
    void DBDateEdit3Exit();
    void DBEdit8Exit();
    void dbMultaPercExit();
    void dbMoraPercExit();
    void DBEdit12Exit();
    void DBEdit16Exit();
    void MovrenDBCalcEdit4Exit();
    void dbEdtTaxaBoletoExit();
    void edtFavorecidoExit();
    void edtOrdemExpExit();
    void b_EmpresaClick();
    void B_LocalClick();
    void B_EspecieClick();
    void b_FornecedorClick();
    void b_BancoClick();
    void b_indiceClick();
    void B_ContratoClick();
    void b_MatriculaClick();
    void btnFavorecidoClick();
    void btnOrdemVendaClick();

    // Cost apportionment.
    bool PermiteAlterarDistribuicao(int acao);
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void GeraCustoTituloPagar();
    void Verifica_Rateio();
    // A distribution table: looked up (also F3 in its edit), then its lines added to the title's.
    void SpeedButton4Click();
    void SpeedButton5Click();
    void abreCustos();

    // Histories and summaries.
    void MostraPaineisMoeda(bool estrangeira);
    void b_imprimirClick();
    // The payment history as printed (the header, one line per payment, the summary, the footer).
    report::Document HistoricoPagamento();

    // Payment modalities.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    double TotalPagoSemModalidade();
    void abreModalidades();

    // Occurrences.
    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();

    // Attachments.
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    void B_AbreAnexoClick();
    void anexoDevolucao(bool novo);
    // Before an attachment is added or altered the title in edit is saved and left in edit.
    void salvaTituloParaAnexo();
    void reabreAnexos();

    void PageControl1Change();
    void SpeedButton6Click();
    void B_AnexosNotaEntradaClick();
    void cxGridAnexosDBTVDblClick();

    TF_Titulo_Pagar_Detalhe_Custo* custo() const { return custo_; }
    TF_Titulo_Pagar_Detalhe_Modalidade* modalidade() const { return modalidade_; }
    TF_GerarParcelasContasPagar* parcelas() const { return parcelas_; }
    TF_Titulo_Pagar_Detalhe_Ocorrencia* ocorrencia() const { return ocorrencia_; }
    TF_Titulo_Pagar_Detalhe_Anexos* anexos() const { return anexos_; }

private:
    bool emEdicao() const;
    void removeNotasDoTitulo();
    bool removeNotas_ = false;
    bool listaVisivel() const;
    void cores();
    void criaHistoricos();
    void abreHistoricos();
    void mostraResumo();
    bool liquidado1Oculto_ = false;
    void travaTitulo();
    void abreSatelites();
    void habilita(std::initializer_list<QWidget*> controles, bool ligado);
    // The company of an existing title is fixed in a replicated installation, free otherwise.
    void regraReplicacao();
    // The edits built read-only, made so again when the window closes.
    std::vector<QPointer<QLineEdit>> somenteLeitura_;
    db::DataSource* fonte(db::Query* q);
    std::vector<std::unique_ptr<db::DataSource>> fontes_;
    TF_Titulo_Pagar* lista_;
    db::DataSource* ds_ = nullptr;
    TF_Titulo_Pagar_Detalhe_Custo* custo_ = nullptr;
    TF_Titulo_Pagar_Detalhe_Modalidade* modalidade_ = nullptr;
    // What the modality window and the handlers of the modality rows see of this detail (its own names
    // for the rows, the closed-note flag and the rounding are taken by this window's members).
    class Modalidades;
    std::unique_ptr<Modalidades> modalidades_;
    TF_GerarParcelasContasPagar* parcelas_ = nullptr;
    TF_Titulo_Pagar_Detalhe_Ocorrencia* ocorrencia_ = nullptr;
    TF_Titulo_Pagar_Detalhe_Anexos* anexos_ = nullptr;
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;
