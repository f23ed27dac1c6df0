#pragma once
// Detalhe do Acerto: the window in which one settlement of a cattle purchase is built. It edits the current
// row of the settlement document's Q_Acerto (through its DS_Acerto) and keeps the rows that hang off the
// settlement in its own queries: the slaughter lots, the producer notes, the settlement's notes and, for the
// selected note, its payment forms, advances and occurrences, and the settlement's returns. Adding or
// removing a lot recalculates and saves the settlement at once, in one transaction with its posting.
#include <QLabel>
#include <QPainter>
#include <QString>
#include <functional>

#include "cattle/settlement/faturamento_detalhe.h"
#include "framework/detail_grid5.h"

namespace db {
class Connection;
class DataSource;
class Query;
class UpdateSql;
}  // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class CheckBox;
class Edit;
class NumericEdit;
class GroupBox;
class Label;
class MenuItem;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_ItemFaturamentoDetalhe : public TF_DetailGrid5, public IItemFaturamentoDetalhe {
    Q_OBJECT
  public:
    explicit TF_ItemFaturamentoDetalhe(TF_FaturamentoDetalhe& documento);
    ~TF_ItemFaturamentoDetalhe() override;

    // --- Window fields --------------------------------------------------------------------------------
    double deduz_adiantamento = 0;
    bool gravouJustificativa = false;
    QString situacao_pagamento;
    bool lotesNaAbertura = false;  // the lot list was not empty when the window was shown
    int geraFinanceiro = 1;        // the operation generates payables

    // --- Queries ------------------------------------------------------------------------------------
    db::Query *Q_LotesAbatidos, *Q_TipoEntidade, *Q_ContaEntidade, *Q_ContaPropriedade, *Q_ContaLotes, *Q_ContaLotesAbatidos, *Q_Estado,
        *Q_Entidade, *Q_FormaPagamento, *Q_AdiantamentosNotaEntrada, *Q_OcorrenciaAcerto, *Q_Devolucao,
        *Q_AcertoNotaFiscal, *Q_NotaFiscalProdutor, *Q_VerificaAdiantamento, *Q_NotaEntrada, *Q_DevolucaoFinanceiraDefault;
    db::DataSource *DS_LotesAbatidos, *DS_FormaPagamento, *DS_AdiantamentosNotaEntrada, *DS_OcorrenciaAcerto,
        *DS_Devolucao, *DS_AcertoNotaFiscal, *DS_NotaFiscalProdutor, *DS_DevolucaoFinanceiraDefault;
    db::UpdateSql *Upd_FormaPagamento, *UPD_OcorrenciaAcerto, *UPD_Devolucao, *UPD_AdiantamentosNotaEntrada;

    // --- Controls -----------------------------------------------------------------------------------
    ui::DBEdit *DBEditData, *DBEdit1 /* rancher */, *DBEditProprietario, *DBEdit2 /* property */, *DBEditDescricao;
    ui::SpeedButton *btnPesquisaPecuarista, *btnPesquisaPropriedade;
    ui::GroupBox *gbValorNegociado, *gbRetencoes, *gbAcerto, *GroupBoxNotas;
    ui::Label* lblAliquotaFunrural;
    QLabel* lblRessarcimento = nullptr;  // the caption beside the reimbursement
    ui::DBEdit* DBEditRessarcimento;
    QList<ui::DBEdit*> totais;  // the fourteen values of the totals panel, the reimbursement last
    ui::SpeedButton *B_CalcularTFSA, *btnFundepec;
    ui::DBGrid *DBGrid1 /* lots */, *DBGrid2 /* payment */, *DBGrid3 /* advances */, *DBGrid4 /* occurrences */,
        *DBGrid5 /* notes */, *DBGrid6 /* returns */, *DBGrid7 /* producer notes */;
    ui::PageControl *PageControlSuperior, *PageControl1;
    ui::TabSheet *TabDocumentos, *TabLotes, *TabPagamento, *TabAdiantamentos, *TabOcorrencias, *TabDevolucoes;
    ui::SpeedButton *SpeedButton4 /* add lot */, *SpeedButton6 /* remove lot */, *SpeedButton18 /* link note */,
        *SpeedButton20 /* unlink note */,
        *SpeedButton17 /* Inclui NF PJ / NFe */, *SpeedButton19 /* Exclui NF PJ / NFe */;
    ui::SpeedButton *SpeedButton1 /* Inclui Pagamento */, *SpeedButton2 /* Altera */, *SpeedButton5 /* Exclui */;
    ui::SpeedButton *SpeedButton3 /* Inclui Adiantamento */, *SpeedButton8 /* Exclui Adiantamentos */;
    ui::SpeedButton *SpeedButton7 /* Inclui Ocorrência */, *SpeedButton10 /* Exclui Ocorrência */;
    ui::SpeedButton *SpeedButton13 /* Inclui Devolução */, *SpeedButton14 /* Exclui Devolução */,
        *SpeedButton15 /* Altera Devolução, hidden */;
    ui::SpeedButton* btnDisponibilidadeCaixa;
    ui::Panel *PanelSemFinanceiro, *PanelFinanceiro;
    ui::DBLookupComboBox* cmbDevolucaoFinanceiraDefault;
    ui::MenuItem* Atalhos1;
    // The legal-person note fields of the note group (kept hidden in this window; the settlement posting reads
    // them): number, kind and series of the note, its total, the complement's check box, number, kind, series
    // and value.
    ui::Edit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
    ui::NumericEdit *NumEdit1, *NumEdit2;
    ui::CheckBox* CheckBox2;

    // --- The settlement document's port ---------------------------------------------------------------
    void NovoRegistro(db::Query& qAcerto) override;
    void AlteraRegistro(db::Query& qAcerto) override;
    QString UFPropriedade(double idPropriedade) override;
    double AliquotaIcmsForaEstado() override;
    double AliquotaIcmsCalculo() override;
    void PostaOcorrencias() override;
    void ReabreFormasPagamento() override;
    double LoteAbatidoAtual() override;
    NotasTerceiros NotasPessoaJuridica() override;
    double NotaEntradaAtual() override;

    // --- Window -----------------------------------------------------------------------------------------
    void FormShow() override;
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void B_SairClick();
    // The base save and new actions, refused while the payment forms fall short of the order's.
    void B_NovoClick() override;
    void B_GravaClick() override;
    void AtivaQuery();
    // The legal-person note fields by the settlement window's outside-notes option and the settlement's notes.
    void exibeNotaPessoaJuridica();
    void habilitaNotaComplemento();
    void habilitaTxtTotais();
    void Q_LotesAbatidosAfterOpen();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void btnPesquisaPecuaristaClick();
    void btnPesquisaPropriedadeClick();
    void Atalhos1Click();
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);

    // --- Lots ---------------------------------------------------------------------------------------------
    void SpeedButton4Click();  // add lot
    void SpeedButton6Click();  // remove lot
    void SpeedButton18Click();  // link a producer note
    void SpeedButton20Click();  // unlink the current producer note
    void SpeedButton19Click();  // Exclui NF PJ / NFe
    void entreContribuicoes(const std::function<void()>& muda, const std::function<void()>& reabre);
    void excluiAdiantamentosDoAcerto();
    void VinculaNotaFiscalProdutor(double idPropriedade, double idNotaFiscalProdutor, double idAcerto, double idOrdem);

    // --- Payment forms, advances, occurrences ------------------------------------------------------------
    void SpeedButton1Click(QObject* sender);
    void Q_FormaPagamentoAfterInsert(db::Query& q);
    void Q_FormaPagamentoBeforePost(db::Query& q);
    void ajustaColunasPagamento();
    void SpeedButton3Click();  // Inclui Adiantamento
    void SpeedButton8Click();  // Exclui Adiantamentos
    void SpeedButton7Click();  // Inclui Ocorrência
    void SpeedButton10Click(); // Exclui Ocorrência
    void Q_OcorrenciaAcertoBeforePost(db::Query& q);
    void Q_OcorrenciaAcertoAfterPost(db::Query& q);
    void pesquisaOcorrencia();
    void DBGrid4ColExit(int coluna);
    // The pen of an occurrence cell: white when selected in the focused grid, red for a debit, blue for a credit.
    void DBGrid4DrawColumnCell(QPainter* p, int linha, bool selecionada);
    // The pen of a payment-form cell: red for a line beyond its day's purchase cash while the limit is in use.
    void DBGrid2DrawColumnCell(QPainter* p, int linha);
    void PesquisaDadosFormaPagamento();
    void btnDisponibilidadeCaixaClick();
    // Fits the grid's columns to its width, each growing by its field's size.
    static void AjustaColunasGrid(ui::DBGrid* grade);

    // --- Returns ------------------------------------------------------------------------------------------
    void SpeedButton13Click();  // Inclui Devolução
    void SpeedButton14Click();  // Exclui Devolução
    void Q_DevolucaoBeforeInsert(db::Query& q);
    void Q_DevolucaoAfterInsert(db::Query& q);
    void Q_DevolucaoBeforePost(db::Query& q);
    void Q_DevolucaoAfterPost(db::Query& q);
    void DBGrid6ColExit(int coluna);
    void PesquisaEspecieDevolucao();

    // --- State contributions and TFSA ---------------------------------------------------------------
    void CalcularFundepec();
    void CalcularFundeinfra();
    void CalcularFundesa();
    void DesfazerFundepec();
    void DesfazerFundeinfra();
    void DesfazerFundesa();
    void btnFundepecClick();
    void B_CalcularTFSAClick();
    bool VerificaAcertoEncerrado();
    void HabilitaBotoes(bool habilita);

    // The editor of a payment-form line, while it is shown.
    class TF_DetalheAcertoFormaPagamento* F_DetalheAcertoFormaPagamento = nullptr;

    TF_FaturamentoDetalhe& documento() const { return doc_; }
    db::Query& acerto() const;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    bool montado_ = false;  // the controls exist (a resize may come while they are built)
    void montaCabecalho();
    void montaTotais();
    void montaAbas();
    void reabreNotas();
    void reabrePorNota();
    void fundo(const char* procedimento);
    double empresa() const;
    double idAcerto() const;
    void editaAcerto();
    // Re-reads the settlement list on the current settlement and puts it back in edit.
    void releAcerto();
    [[noreturn]] void para(const QString& mensagem, ui::TabSheet* aba = nullptr);
    void recusaSeEncerradoOuDevolucao();
    void recusaNotaDevolucaoEmitida(const QString& acao);
    void gravaDevolucao(double valor, const std::function<void()>& escreve, bool exclusao = false);

    void colunasDevolucao(bool valor);
    void recusaFormasDivergentes();
    bool formasDivergentes();
    double tipoProprietario();
    bool alcadaCompra() const;

    TF_FaturamentoDetalhe& doc_;
    bool novo_ = false;  // opened for a new settlement
    bool saindoColuna_ = false;  // a column-exit handler is moving the grid's column itself
    double devolucaoAnterior_ = 0;  // the stored value of a return line being changed
    int alcadaCompra_ = 0;  // ATIVA_ALCADA_COMPRA of the company, read on show
};

extern TF_ItemFaturamentoDetalhe* F_ItemFaturamentoDetalhe;

namespace calculo {
// Installs the settlement detail window as the settlement document's and wires the calculation's posting to
// the document's save protocol.
void registraDetalheAcerto();
}  // namespace calculo
