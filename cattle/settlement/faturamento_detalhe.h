#pragma once
// Detalhes do Faturamento de Entrada: the settlement document of one cattle purchase order (the current
// row of the billing main window). It lists the order's settlements and the notes of the selected one,
// creates, changes and deletes settlements through the settlement detail window, closes and re-opens
// them, and turns every post of a settlement row into its incoming cattle note (posting).
//
// Posting protocol of the settlement detail window (the caller of a settlement save):
//   1. gerando_acerto := true; situacao_acerto := "N" (no note yet) or "A" (the note exists);
//      ValorCalculado := the Funrural rate used; NumeroLote := the chosen slaughter lot;
//   2. Q_Acerto->post()   -> Q_AcertoAfterPost writes the settlement row, its note, items, taxes, advance
//      links, payment lines, payable corrections and the ICMS paid at origin, all in the transaction the
//      caller holds (or one posting starts); nothing is committed there;
//   3. Q_Acerto->applyUpdates() (finds nothing left) and Database::commit() when a transaction is active;
//      on any error the caller rolls back (the whole save disappears) and clears gerando_acerto.
// GravaAcerto runs these steps for a caller that wants them in one call.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "cattle/settlement/notas_acerto.h"
#include "framework/detail_grid5.h"

namespace db {
class Database;
class DataSource;
class Query;
class UpdateSql;
}  // namespace db

namespace ui {
class CheckBox;
class DateEdit;
class DBGrid;
class DBEdit;
class DBLookupComboBox;
class GroupBox;
class Label;
class MenuItem;
class NumericEdit;
class PopupMenu;
class SpeedButton;
}  // namespace ui

class TF_FaturamentoDetalhe;
class IImplementsEdoc;

// What the settlement document reads of the settlement detail window (built with the settlement
// calculation). The detail window's unit installs a factory; until then the document works out these
// values from the database itself and opens no detail window.
class IItemFaturamentoDetalhe {
  public:
    virtual ~IItemFaturamentoDetalhe() = default;
    // Opens the detail window on a new row / on the current row of Q_Acerto (modal).
    virtual void NovoRegistro(db::Query& qAcerto) = 0;
    virtual void AlteraRegistro(db::Query& qAcerto) = 0;
    // Q_Estado: the state (UF) of the property.
    virtual QString UFPropriedade(double idPropriedade) = 0;
    // Q_ForaDoEstado / Q_CalculaAcerto: ICMS rate out of the company's state / of the calculation.
    virtual double AliquotaIcmsForaEstado() = 0;
    virtual double AliquotaIcmsCalculo() = 0;
    // Q_OcorrenciaAcerto posted when being edited.
    virtual void PostaOcorrencias() = 0;
    // Q_FormaPagamento reopened for its current note link, back on the row it was on.
    virtual void ReabreFormasPagamento() = 0;
    // Q_LotesAbatidos: the current slaughter lot (the shortcut "Recalcular" reads it); 0 when none.
    virtual double LoteAbatidoAtual() = 0;
    // Notes typed for a settlement whose notes are issued by the rancher (Edit1..Edit6, NumEdit1/2,
    // CheckBox2); empty texts are not copied.
    struct NotasTerceiros {
        QString nota, especie, serie;
        QString totalNota, totalComplemento;
        bool complemento = false;
        QString notaComplemento, especieComplemento, serieComplemento;
    };
    virtual NotasTerceiros NotasPessoaJuridica() = 0;
    // Q_AcertoNotaFiscal: the incoming note of the selected note of the settlement; 0 when none.
    virtual double NotaEntradaAtual() { return 0; }
};
using CriaItemFaturamentoDetalheFn = std::function<std::unique_ptr<IItemFaturamentoDetalhe>(TF_FaturamentoDetalhe&)>;

// Series, kind and number of a new incoming note.
struct TNotaEntrada {
    QString serie;
    QString especie;
    double numero_nota = 0;
};

// The purchase order's header that both settlement windows show, read-only and bound to the billing main
// window's current order: number, assessor, rancher, property with city, state and distances, opening,
// closing, situation and approval.
struct CabecalhoOrdemFaturamento {
    ui::GroupBox* caixa = nullptr;
    ui::DBEdit* codigoPropriedade = nullptr;
    ui::SpeedButton *assessor = nullptr, *pecuarista = nullptr, *propriedade = nullptr;  // always disabled
};
CabecalhoOrdemFaturamento MontaCabecalhoOrdemFaturamento(ui::Form* janela);

class TF_FaturamentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_FaturamentoDetalhe(QWidget* owner = nullptr);
    ~TF_FaturamentoDetalhe() override;

    // --- Working state shared with the detail, parameters, calculation and note windows -----------------
    QString situacao_acerto;
    QString situacao_outroacerto;
    double nota_entrada = 0;
    double nota_entrada_complemento = 0;
    bool gerando_acerto = false;
    double ValorRandomico = 0;  // kept for the windows that read it; not drawn (see FormShow)
    double ValorCalculado = 0;
    double NumeroLote = 0;
    double id_acerto = 0;
    double acerto_forma_pagamento = 0;
    double conta_lotes = 0;
    double desconto_pf = 0, adiantamento = 0, adiantamento_compra = 0;
    int exclusao = 0;
    QString vMetodoPisCofins;
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    bool regime_especial = false;

    // --- Queries -------------------------------------------------------------------------------------
    db::Query *Q_Acerto, *Q_Parametros, *Q_FormaPagamentoOC, *Q_ExibeNF, *Q_NotaEntrada, *Q_NotaEntradaParametro,
        *Q_CodSEFAZ, *Q_PgtoSEFAZ, *Q_Entidade, *Q_Parametro, *Q_Funcionario, *Q_VenParametros,
        *Q_TempAdiantamentoNotaEntrada, *Q_ValidaICMSNFP, *Q_Devolucoes, *Q_CalculaItensNota,
        *Q_CalculaItensNotaValorUnitario, *Q_EspecieNFP, *Q_AcertoTitulos, *Q_Transacao;
    // The batch last added to a settlement, as it was before the add: whether it went in whole.
    db::Query* Q_SituacaoLote;
    db::DataSource *DS_Acerto, *DsExibeNF, *DS_CodSEFAZ, *DS_PgtoSEFAZ;
    db::UpdateSql* Upd_Acerto;

    // --- Controls ------------------------------------------------------------------------------------
    ui::SpeedButton *B_Encerrar, *SpeedButton15, *B_Bonus;
    ui::SpeedButton *SpeedButton4, *SpeedButton5, *SpeedButton6, *SpeedButton8, *SpeedButton3, *btnEnviaEmailPecuarista,
        *Btn_GeraEstorno, *spbCategoriaEntrada;
    ui::SpeedButton *SpeedButton10, *SpeedButton11, *SpeedButton12;  // the header's look-ups, always disabled
    ui::NumericEdit* edtCategoriaEntrada;
    ui::Label* lblDescricaoCategoria;
    ui::DBLookupComboBox* DBLKPgtoSEFAZ;
    ui::DBEdit* dbeDescricaoMeioPagamento;
    ui::DateEdit *cxDateEdit1, *cxDateEdit2;
    ui::CheckBox* CheckBox1;
    ui::DBEdit* DBEdit3;
    ui::DBGrid *DBGrid1, *DBGridDevolucoes;
    ui::Label *lblEncerrados, *lblNaoEncerrados, *lblCancelados, *lblEstornados;
    ui::Label *lblNaoEmitidas, *lblEmitidas, *lblCanceladas, *lblDenegadas, *lblEstornadas;
    LegendaNotas legendaNotas;  // the legend's colours, which the notes grid draws its rows in
    ui::PopupMenu* PopupMenuAcerto;
    ui::MenuItem *Atalhos1, *AdicionaAcerto1, *ModificaAcerto1, *ExcluiAcerto1, *Imprime1, *Parametros1;
    int imagemEstorno = 0;  // Btn_GeraEstorno: 0 generate, 1 undo

    // The settlement detail window (through its port); null until its unit installs the factory.
    IItemFaturamentoDetalhe* F_ItemFaturamentoDetalhe() const { return detalhe_.get(); }
    static CriaItemFaturamentoDetalheFn CriaItemFaturamentoDetalhe;

    // Windows opened from here that other units provide; empty ones are not offered.
    static std::function<void(TF_FaturamentoDetalhe&)> AbreParametrosAcerto;       // Parâmetros para o Acerto
    static std::function<void(TF_FaturamentoDetalhe&)> AbreDocumentosFinanceiros;  // Imprime Documentos Financeiros
    static std::function<void(TF_FaturamentoDetalhe&)> GeraDevolucaoAcerto;        // return notes of a settlement
    static std::function<void(TF_FaturamentoDetalhe&)> GeraEstornoAcerto;         // reversal notes
    static std::function<void(TF_FaturamentoDetalhe&)> DesfazEstornoAcerto;
    static std::function<void(TF_FaturamentoDetalhe&)> EnviaEmailPecuarista;
    // Print (0), cancel (1) and details (2) of the return note of the notes list's current row.
    static std::function<void(TF_FaturamentoDetalhe&, int operacao)> OperacaoNotaDevolucao;
    // The e-document console of a company (criarTelaEdoc with carrier 0 by default); the window lets go of
    // it once it has been shown, which releases a console the factory made.
    static std::function<std::shared_ptr<IImplementsEdoc>(double empresa)> CriaConsoleEdoc;
    // The order detail ("&Detalhes"): the purchase-order browser's reopening protocol by default.
    static std::function<void(TF_FaturamentoDetalhe&)> AbreDetalheOrdem;

    // --- Window ---------------------------------------------------------------------------------------
    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void Q_AcertoAfterOpen();
    void Q_AcertoAfterScroll();
    void Q_AcertoAfterInsert(db::Query& q);
    void Q_AcertoBeforePost(db::Query& q);
    void Q_AcertoAfterPost(db::Query& q);
    void Q_AcertoBeforeDelete(db::Query& q);
    void Q_AcertoAfterDelete();
    void cxDateEdit1Exit();
    void B_GravaClick() override;
    void SpeedButton4Click(QObject* sender);
    void SpeedButton8Click();
    void SpeedButton1Click();
    void Atalhos1Click();
    void Btn_GeraEstornoClick();
    void B_EncerrarClick();
    void SpeedButton15Click();
    void B_BonusClick();
    void edtCategoriaEntradaExit();
    void spbCategoriaEntradaClick();
    void DBLKPgtoSEFAZExit();

    void AtivaQueryAcerto();
    void HabilitaBotoes();
    void AtualizaBotaoEncerrar();
    void AtualizaBotaoEstorno();
    void ExcluiAcerto();
    bool VerificaAdiantamentoAcertos();
    // Row colour of the settlements grid (invalid: the grid's own).
    QColor corLinhaAcerto() const;

    // --- Maintenance (Novo / Altera / Exclui Acerto) ----------------------------------------------------
    void ManutencaoAcerto(QObject* sender);
    void ValidaFormaPagamentoOrdem(double idOrdem);
    bool ValidaEmpenhoTransferencia(double codigoEmpenho);

    // --- Posting ----------------------------------------------------------------------------------------
    // Runs the detail window's save protocol (see the top of this file) for the current row of Q_Acerto,
    // which the caller left in insert or edit state.
    void GravaAcerto(const QString& modo, double aliquotaFunrural, double lote);
    // Removes a note created by a save and what hangs on it (the removal block; no commit).
    void ExcluiNotaAcerto(double nota, double complemento, double ordem);

    // --- Services of other windows -----------------------------------------------------------------------
    double TotalNotasPessoaJuridica(double p_id_acerto);
    double BuscaAliquotaFunrural();
    bool ValidaValorTitulosPagar(double ID_Acerto, bool Alertar);
    static double Redonda(quint8 casas, double VR);
    void RelacionaTituloReceberNotaSaida(double notaSaida, double tituloReceber);
    void DescricaoGrupoEspecieNotaSaida(const QString& unidade, QString& descricao, double notaSaida);
    bool ApuracaoAbateFechada(double idAcerto);
    void GeraTributacaoNotaEntrada(double notaEntrada, double empresa);
    void GeraTributacaoDevolucaoSaida(double notaSaida);
    void MarcaAcertoEstornado(int tipo, double idAcerto);
    void BloqueiaTabela(const QString& tabela);
    double ProximoNumeroNF();
    // The settlement's occurrence balance: credits less debits, a credit whose type makes a complement note
    // counting nothing. Needs no open window: the payment-form line editor takes its balance from here too.
    static double ValorOcorrencia(double ID_Acerto);
    int VerificaDestacaFunrural();
    double ValorDevolucaoAcerto(double idAcerto);
    double ValorOcorrenciaNFComplementoDebito(double ID_Acerto);
    double vValorsugeridoNFComplemento(double idAcerto);
    bool TituloBaixadoAcerto(double ID_Acerto, bool Alertar);
    bool VerificarAcertoPessoaJuridica();
    TNotaEntrada proximoNumeroNotaEntradaEspecieSerie();
    void CalculaTFSA(double p_sequencial_nota_entrada, double p_codigo_empresa);
    void BuscaPgtoSefazCategoria(double categoria, QString& codigo, QString& descricao);
    void BuscaPgtoSefazNota(double notaEntrada, QString& codigo, QString& descricao);
    bool ValidaCategoriaEntrada();
    double VerificaContabilizaCategoria();
    double CategoriaContabiliza() { return VerificaContabilizaCategoria(); }
    static bool ValidaCodFormaPgtoSefaz(const QString& vCodPgto, const QString& vNomePgto);
    void inserirObservacoesNota(db::Query& dataSet);
    // --- Closing and dispatch --------------------------------------------------------------------------
    void validaDocumentos();
    bool VerificarNotasAutorizadas(double idAcerto, bool mensagem);
    bool VerificaAlcadaCompra();
    void EnviaAcertoPecuarista(const QString& idAcerto, const QString& operacao);
    bool DataAbateFechadaSigsif(double idAcerto) { return ApuracaoAbateFechada(idAcerto); }

    // The inputs of the billing panel as posting reads them.
    double categoriaEntrada() const;
    QString codigoPgtoSefaz() const;
    QString descricaoPgtoSefaz() const;
    // The current order of the billing main window.
    double ordemAtual() const;
    double empresaAtual() const;
    // Reopens the company's cattle parameters for the order.
    void abreParametros();

  private:
    struct ValoresNota {
        double despesas = 0, total = 0, produtos = 0, icms = 0, descontos = 0;
    };
    ValoresNota valoresNota(db::Query& q, bool existente, double debito);
    // Posting steps.
    void lancaNotaNova(db::Query& q, double debito, int financeiro);
    void lancaNotaExistente(db::Query& q, double debito);
    void geraItensNotaNova(db::Query& q);
    void geraItensNotaExistente(db::Query& q);
    void abreCalculoItens(db::Query& calc, db::Query& q, bool notaNova);
    void InsereItensNota(db::Query& calc);
    void lancaAdiantamentosEFormas(db::Query& q, int financeiro);
    void corrigeTitulos(db::Query& q, int financeiro);
    void lancaIcmsOrigem(db::Query& q);
    int geraFinanceiro();
    void tributacaoFaturamento(double nota);
    QString ufPropriedade(double idPropriedade);
    QString ufEmpresa() const;
    void abreFormaPagamentoOC(const QString& formaCalculo);
    void encerraAcerto(double idAcerto);
    QVariant parametro(const QString& campo) const;
    double parametroNum(const QString& campo) const;

    std::unique_ptr<IItemFaturamentoDetalhe> detalhe_;
};

extern TF_FaturamentoDetalhe* F_FaturamentoDetalhe;

// Reopens a purchase order from a settlement window: the purchase-order browser, hidden, lists only that
// order (of the company and production line given) and opens its detail in alter mode. The settlement
// document first reads the company's parameters into the browser; the situation settlement does not.
void AbreOrdemCompraFaturamento(QWidget* dono, const QVariant& empresa, const QVariant& linha, double ordem,
                                bool comParametros);
