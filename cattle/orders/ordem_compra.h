#pragma once
// Ordens de Compra de Matéria Prima: the cattle purchase orders of a production line as boxes on a 29-day
// slaughter calendar. The window owns the order record (`MainTable`) that the detail window edits; every
// save of an order passes the checks of MainTableBeforePost.
#include <QDate>
#include <QIcon>
#include <functional>

#include "framework/entry_grid5.h"

namespace db {
class Query;
class DataSource;
}  // namespace db

namespace ui {
class DBLookupComboBox;
class DateEdit;
class Panel;
class Planner;
class SpeedButton;
}  // namespace ui

class TF_OrdemCompraPesquisa;

// The state taxpayer registry as the save checks ask it (the registry window TF_SEFAZ): 0 active, 1 not
// active, -1 not verified, 9 communication failed. Tests put a double in its place.
using ConsultaCNPJFn = std::function<int(double empresa, const QString& cnpj, const QString& uf)>;

class TF_OrdemCompra : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_OrdemCompra(QWidget* owner = nullptr);
    ~TF_OrdemCompra() override;

    // Mode letter the detail window reads: "O" shown normally, "F" opened from a settlement.
    QString form;
    bool EntrouPrevisoes = false;
    bool reposicionar_calendario = false;

    db::Query *Q_Empresa, *Q_Parametro_Compra, *Q_Parametros, *Q_Permissao, *Q_VerificaSituacao,
        *QPrecoOriginacao, *Q_ContratoMP;
    // Pictures of the situation buttons; the detail window copies them.
    QIcon ImageFechar, ImageCancelar, ImageAprovar, ImageCalcular, ImageRetorna, ImageAvanca;
    db::DataSource* DS_Empresa;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DateEdit* cxDatePeriodo;
    ui::Planner* DBPlanner2;
    ui::SpeedButton *b_enviar, *btnReprogramar, *btnFecharPrevisao;
    ui::SpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
    ui::Panel* PanelLegenda;
    TF_OrdemCompraPesquisa* F_OrdemCompraPesquisa = nullptr;

    static ConsultaCNPJFn ConsultaCNPJ;

    // A settlement reopens its order: the browser is created hidden, filtered to the received order of the
    // settlement's company and line, and the detail window opens on it in mode "F". False when the order
    // is not received (nothing opens).
    static bool ReabreOrdemAcerto(QWidget* owner, double empresa, double linhaProducao, double idOrdem);

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void B_LocalizaClick() override;
    void B_NovoClick() override { abreDetalhe(0); }
    void B_AlteraClick() override { abreDetalhe(1); }
    void B_ExcluiClick() override { abreDetalhe(2); }
    void B_PrintClick() override;
    void MainTableAfterOpen() override;

    void AtivaBotoes(db::Query& table);
    void ReposicionarCalendario();
    bool VerificaExisteEscalaAbate();
    bool VerificaExisteAbate();
    bool ValidaPropriedade(double propriedade, double proprietario);
    bool validarOCTerceiro();
    bool ValidaSeExistenciaAcerto();
    bool ValidaNecessidadeAtualizaRecebimento();
    bool ValidaNecessidadeAtualizaNotaFiscal();
    void validaFormaPagamento(double idOrdemCompra);
    bool ValidaPlanejamentos();
    bool validarParametrizacaoAprovacaoPrecoAcimaTabela();
    void fecharOrdemCompraGado();
    bool VerificaSituacao(int validarRecebimento);
    void InsereLog(const QString& tipo, double ordemCompra);
    // The stored situation of an order, "PE" when blank.
    QString situacaoGuardada(double id);
    void gerarAnexoParaAprovacao();
    void gravaPDFOrdemCompra(double idOrdemCompraGado);

    void MainTableBeforePost(db::Query& q);
    void MainTableAfterInsert(db::Query& q);
    void MainTableBeforeDelete(db::Query& q);
    void MainTableAfterScroll(db::Query& q);
    void SpeedButton1Click();  // close / undo close
    void SpeedButton2Click();  // cancel / undo cancel
    void SpeedButton4Click();  // approve / undo approval
    void DBPlanner2ItemMove(const QVariant& key, const QDate& toDay);
    void focaCalendario();
    void btnFecharPrevisaoClick();
    void btnReprogramarClick();
    void b_enviarClick();
    void B_Pesquisa_PrincipalClick();

    // Rebuilds the calendar boxes from MainTable.
    void carregaCalendario();
    double empresa() const;
    double linhaProducao() const;
    double ordemAtual() const;
    int parametroCompra(const QString& campo) const;
    int parametro(const QString& campo) const;

  private:
    void mostraERecarrega(ui::Form& dialogo);
    void abreDetalhe(int acao);
    void abreParametros();
    void focaDetalhe(const char* nome);
};

extern TF_OrdemCompra* F_OrdemCompra;

// Registers the purchase-order windows by form name (idempotent).
void RegistraJanelasOrdemCompra();
