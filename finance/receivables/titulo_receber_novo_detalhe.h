#pragma once
// "Detalhes do Título a Receber": the modal editor of one receivable title, bound to the current row of the
// receivables list's query. The header's coded fields with their lookups and exit checks; the twelve tabs
// of related data (instructions, slips, negotiation, write-off history, conversions, credit bureau, profit
// and loss, observation lines, comments, commissions, cancelled write-offs); the locks that follow the
// title's origin, load and approval state; the approval of manual titles; the installment generator.
#include <QList>
#include <QPointer>
#include <QString>

#include "framework/detail_grid2.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class Button;
class CheckBox;
class DBDateEdit;
class DBLookupComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class DBText;
class Edit;
class Label;
class MenuItem;
class PageControl;
class PopupMenu;
class SpeedButton;
class TabSheet;
}  // namespace ui

class QRadioButton;
class TF_Titulo_Receber_Novo;
class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TF_GerarParcelasContasReceber;
class TF_Acompanhamento_Titulo_Receber;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* lista);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    TF_Titulo_Receber_Novo* lista() const { return lista_; }

    // Header.
    ui::DBEdit *DBE_NumeroTitulo, *DBE_Cliente, *DBE_Empenho, *DBE_Banco, *DBE_Empresa, *DBE_Especie,
        *DBE_Agente, *DBE_EspecieCobranca, *DBE_Local, *DBE_Emitente, *DBE_ObjetoCusto, *DBE_NumeroConta,
        *DBE_Cedente, *DBE_BancoCorrespondente, *DBE_ContaCorrespondente;
    ui::SpeedButton *b_cliente, *b_empenho, *b_banco, *b_empresa, *b_especie, *b_agente, *b_especie_cobranca,
        *b_local, *b_emitente, *b_objeto_custo, *b_conta, *b_moeda;
    ui::DBText *DBT_NomeCliente, *DBT_DescricaoEmpenho, *DBT_NomeBanco, *DBT_NomeEmpresa, *DBT_DescricaoEspecie,
        *DBT_NomeAgente, *DBT_DescricaoEspecieCobranca, *DBT_NomeLocal, *DBT_NomeEmitente, *DBT_DescricaoObjeto,
        *DBT_NomeConta, *DBT_Chave, *DBT_SituacaoAprovacao, *DBT_UsuarioCriacao, *DBT_UsuarioAprovacao;
    ui::Label *lblCNPJ, *lblEmpenho, *lblObjetoCusto, *lblContaCorrente, *lblSituacaoCobranca, *shpSituacaoCobranca,
        *lblAprovacao, *lblEmissao, *lblDocumentoOrigem, *lblCifraValor;
    ui::Panel *pnlAprovacao, *pnlCorrespondente, *pnlNotaEntrada, *pnlCotacaoDia;
    ui::DBRadioGroup* MovrenDBRadioGroup1;
    ui::SpeedButton *b_parcela, *B_EnviarAprovacao;
    ui::SpeedButton* btnCedente = nullptr;

    // "Documento" tab.
    ui::PageControl* PageControl1;
    ui::TabSheet *TabDocumento, *TabInstrucoes, *TabBoleto, *TabNegociacao, *TabHistorico, *TabConversao,
        *TabSerasa, *TabLucrosPerdas, *TabObservacoes, *TabComentarios, *TabComissao, *TabHistCancelamento;
    ui::DBDateEdit *MovrenDBDateTimeEdit1, *MovrenDBDateTimeEdit3, *MovrenDBDateTimeEdit2, *DBE_DataDesconto;
    ui::DBEdit *DBE_Valor, *DBE_Multa, *DBE_MoraDiaria, *DBE_Desconto, *DBE_Abatimento, *DBE_NumeroTituloBanco,
        *DBE_Moeda, *DBE_ValorAtualizado, *DBE_CotacaoDia, *DBE_Despesas;
    ui::DBEdit *DBE_NumeroTituloBancoCorrespondente, *DBE_NotaSaida, *DBE_EspecieNota, *DBE_SerieNota,
        *DBE_NotaEntrada, *DBE_EspecieEntrada, *DBE_SerieEntrada, *DBE_ValorFechamentoCambio, *DBE_CotacaoEmissao;
    ui::DBDateEdit *DBE_DataBaixaPerda, *DBE_DataFechamentoCambio;
    ui::DBMemo* DBM_Observacao;

    // Tabs' data.
    db::Query* Q_Cotacao;  // a new title's exchange rate and today's quotation of its index
    db::Query *Q_Instrucao, *Q_Comentario, *Q_Baixa, *Q_ConfigKorva, *Q_Resumo, *Q_Bordero, *Q_Conversao, *Q_Origem, *Q_Destino,
        *Q_OrigemSerasa, *Q_BoletoSerasa, *Q_Observacao, *Q_Comissao, *Q_Comissao_Transferida,
        *Q_HistCancelamentoBaixa, *Q_Boletos, *Q_ContaContabil, *Q_ParametrosFin, *QParametroVenda;
    db::UpdateSql *UPD_Instrucao, *UPD_Comentario, *UPD_Observacao;
    db::DataSource *DS_Instrucao, *DS_Comentario, *DS_Baixa, *DS_Observacao, *DS_Boletos, *DS_Comissao,
        *DS_HistCancelamentoBaixa, *DS_Origem, *DS_Destino, *DS_Bordero;
    ui::DBGrid *DBGrid2, *gridComentarios, *gridBaixa, *gridObservacao, *gridBoletos;
    // "Conversão": the origin titles of the title's conversions and the titles the last one made, each with
    // the sum of its values.
    ui::GridView *gridOrigem, *gridDestino;
    ui::SpeedButton *b_add_instrucao, *b_mod_Instrucao, *b_del_instrucao, *b_add_adiciona, *b_Mod_Comentario,
        *b_exclui_comentario, *b_add_obs, *b_mod_obs, *b_del_obs;
    // The instruction grid's pop-up menu: each item presses its button when that is enabled.
    ui::PopupMenu* PopupMenuInstrucao;
    ui::MenuItem *Adiciona1, *Exclui1;
    ui::SpeedButton *btnVisualiza, *btnEnvia, *btnAtualizar, *btnComplementar, *btnSubstituir;
    // "Serasa/PEFIN": the notice's originating titles, its slip, and the slip's preview.
    ui::GridView* gridOrigemSerasa = nullptr;
    ui::DBGrid* gridBoletoSerasa = nullptr;
    ui::SpeedButton* btnVisualizaBoletoSerasa = nullptr;
    ui::Label *lblLiquidadoN, *lblLiquidadoE1, *lblLiquidadoE2, *lblMoedaNacional;
    ui::Label* lblMoedaEstrangeira;
    // The amounts below the write-off history: the title's values and the liquidated totals.
    ui::DBText *DBT_Original, *DBT_EmAberto, *DBT_Atualizado, *DBT_LiquidadoN, *DBT_LiquidadoE1, *DBT_LiquidadoE2,
        *DBT_TotalEstrangeiro, *DBT_AtualizadoEstrangeiro, *DBT_LiquidadoEstrangeiro, *DBT_AbertoEstrangeiro,
        *DBT_CotacaoHoje, *DBT_ValorCambio;
    db::DataSource* DS_Resumo;
    ui::Panel *pnlMoedaNacional, *pnlMoedaEstrangeira, *pnlCotacao, *pnlComissaoTransferida;
    ui::Label* lblComissaoTransferida;
    QRadioButton *rbFactoring, *rbBanco;
    // "Negociação": the bordero, its factoring and its bank.
    ui::DBText *DBT_Bordero, *DBT_DataBordero, *DBT_Carteira, *DBT_QtdTitulos, *DBT_Factoring, *DBT_TaxaFactoring,
        *DBT_CustoRegistro, *DBT_BancoBordero, *DBT_ContaBordero, *DBT_ProdutoFinanceiro, *DBT_ValorBruto, *DBT_TaxaBanco,
        *DBT_Juros, *DBT_Tarifa, *DBT_Recompra, *DBT_OutrasTaxas, *DBT_ValorLiquido;
    ui::CheckBox* chkRetornadoCarteira;
    ui::DBDateEdit* DBE_DataLucroPerda;
    ui::DBLookupComboBox* DBL_IndiceLucroPerda;
    ui::DBEdit* DBE_ValorLucroPerda;
    db::Query* Q_Indices;
    db::DataSource* DS_Indices;

    // State.
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    double mora = 0, multa = 0;
    bool PesquisarConta = false;
    double NewCodBanco = 0, OldCodBanco = 0, old_banco = 0, new_banco = 0, old_conta = 0, new_conta = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false, vErroHomologacao = false, vMostrouTelaImpressaoBoleto = false;

    TF_Titulo_Receber_Novo_Detalhe_Instrucao* instrucao() const { return instrucao_; }
    TF_GerarParcelasContasReceber* gerarParcelas() const { return parcelas_; }
    const QList<QPointer<TF_Acompanhamento_Titulo_Receber>>& acompanhamentos() const { return acompanhamentos_; }

    // Window.
    void FormShow() override;
    void FormClose();
    void B_GravaClick() override;
    void gravaTitulo();
    void B_NovoClick() override;
    void B_SairClickDetalhe();
    void b_parcelaClick();
    void B_EnviarAprovacaoClick();
    void PageControl1Change();
    void VerificaSituacaoNota(double p_sequencial_titulo_receber);
    // The commission and cancelled write-off lists follow the list's current row.
    void reabreComissoes();
    // Whether the sales-return wizard is driving the title.
    bool modoDevolucao() const;
    // A view of the title: every control locked but "Sair" (also after the show and each tab change), no
    // save, and closing drops whatever the show put into the row.
    void consultaSomenteLeitura(bool on) { somenteLeitura_ = on; }
    bool somenteLeitura() const { return somenteLeitura_; }

    // Operations.
    void DesabilitaEdicao();
    void LiberaEdicaoTitulo(bool libera);
    bool ExisteInstrucaoCampo(const QString& campo);
    void HabilitaDesconto(bool habilita);
    void HabilitaEmpresaLocal(bool habilita);
    void AjustaDataDesconto();
    void AjustaCampoEmissao();
    void AtualizaBotaoAprovacao();
    void CorSituacaoAprovacao();
    void FocaPrimeiroCampoEditavel();
    void RestringeBoletoAutorizado();
    void TravaCampos();
    void ExibePaineisMoeda(bool exibe);
    void AtualizaSituacaoCobranca();
    double UltimaSituacaoComentario();

    // Header fields.
    void ClienteExit();
    void CedenteExit();
    void EmitenteExit();
    void AgenteExit();
    void EmpenhoExit();
    void ObjetoCustoExit();
    void verifica_conta_contabil(const QVariant& conta);
    void EmpresaExit();
    void LocalExit();
    void EspecieExit();
    void EspecieCobrancaExit();
    void ValorExit();
    void MoedaExit();
    void DescontoEnter();
    void DescontoExit();
    void VencimentoOriginalExit();
    void BancoEnter();
    void BancoExit();
    void NumeroContaChange();
    void NumeroContaExit();
    void ValidaContaCorrente();
    void LimpaContaCorrente();
    void OrigemChange();
    void mostraDocumentoOrigem(const QString& origem);
    double CotacaoIndiceHoje(const QVariant& indice);
    QString CifraIndice(const QVariant& indice);
    // Lookups: each opens the global lookup on its query, writes the code and runs the field's exit.
    void pesquisaCliente();
    void pesquisaEmitente();
    void pesquisaAgente();
    void pesquisaEmpenho();
    void pesquisaObjetoCusto();
    void pesquisaEmpresa(bool local);
    void pesquisaEspecie();
    void pesquisaEspecieCobranca();
    void pesquisaMoeda();
    void pesquisaBanco();
    // True when an account was chosen.
    bool pesquisaContaCorrente();

    // Tabs.
    void b_add_instrucaoClick();
    void b_mod_InstrucaoClick();
    void b_del_instrucaoClick();
    void DBGrid2DblClick();
    void RecarregaTituloReceber(quint8 modo);
    void b_add_adicionaClick();
    void b_Mod_ComentarioClick();
    void b_exclui_comentarioClick();
    void b_add_obsClick();
    void b_mod_obsClick();
    void b_del_obsClick();
    void IndiceLucroPerdaExit();

    // The "Boleto" tab's slip actions (boleto_acoes_titulo.cpp). In batch mode (the list's slip batch)
    // btnNovoBoletoClick issues the slips of every marked title without one.
    void btnVisualizaBoletoClick();
    void btnNovoBoletoClick();
    void btnEnviaClick();
    // The assignor's lookup: a customer with an entity, whose code goes into CODIGO_CEDENTE.
    void btnCedenteClick();
    // The notice's slip, printed on a temporary receivable that is deleted afterwards (also on failure).
    void btnVisualizaBoletoSerasaClick();
    void btnComplementarClick();
    void btnSubstituirBoletoClick();
    // The slip grid read again for the list's current title.
    void reabreBoletos();
    void novoBoletoLote();
    // The substitute ("S") or complementary ("C") slip window for the list's current title; afterwards (also
    // when it fails) the title is edited again with its open value refreshed and shown again.
    void abreBoletoComplementar(const QString& origem, const QString& titulo);

  private:
    // A title without slips: asks whether to generate one (and does); true when it had none.
    bool oferecerNovoBoleto(double chave);
    // The slip tab's and the notice tab's grids: columns, captions and money formats.
    void montaGradesBoletos();
    void criaConsultas();
    void eventosInstrucao();
    void eventosComentario();
    void eventosObservacao();
    void reabreAbas();
    void layoutResumo();
    db::Query& titulo() const;
    bool editando() const;
    TF_Titulo_Receber_Novo* lista_;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* instrucao_ = nullptr;
    TF_GerarParcelasContasReceber* parcelas_ = nullptr;
    QList<QPointer<TF_Acompanhamento_Titulo_Receber>> acompanhamentos_;
    TF_Acompanhamento_Titulo_Receber* acompanhamentoAtual_ = nullptr;
    bool bound_ = false;
    bool mostrando_ = false;
    bool somenteLeitura_ = false;
    void travaConsulta();
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;
