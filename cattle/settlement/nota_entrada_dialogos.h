#pragma once
// The small windows the incoming cattle note editor opens on one of its lines: the descriptive-line
// editor, the species line, the ICMS/IPI and other tax lines, the open advance payables to link, the
// purchase reference of the rural promissory note and the note's settlement row. Their controls edit the
// editor's queries; the editor's protocol posts and stores them (the advance dialog and the lot links of
// the settlement row write at once).
#include <QString>
#include <QVariant>
#include <functional>

#include "framework/detail_grid2.h"
#include "framework/detail_grid5.h"

class QBoxLayout;

namespace db {
class DataSource;
}
namespace ui {
class DBEdit;
class DBGrid;
class DBRadioGroup;
class Edit;
class Label;
class TabSheet;
}  // namespace ui

class TF_NotaEntradaDetalhe;

// Binds a new data edit named `nome` to `coluna` of `ds` in the window's body with its caption.
ui::DBEdit* CampoDetalhe(TDetailGridBase& janela, db::DataSource* ds, const QString& nome, const QString& rotulo,
                         const QString& coluna);

// A look-up button beside `edit` in `linha`: the module look-up on `sql()` (only while the button is
// enabled; `porPalavra` for the word search); the chosen value goes to the edit's column and `saida` runs.
// F3 in the edit presses it.
ui::SpeedButton* BotaoPesquisa(ui::Form& dono, QBoxLayout* linha, const QString& nome, ui::DBEdit* edit,
                               std::function<QString()> sql, int campoResultado, bool porPalavra,
                               std::function<void()> saida, int campoPadrao = 1, int operadorPadrao = 1);
// A labelled field with its look-up button, on a row of its own of a line dialog.
ui::DBEdit* CampoPesquisa(TDetailGridBase& janela, db::DataSource* ds, const QString& nome, const QString& rotulo,
                          const QString& coluna, std::function<QString()> sql, bool porPalavra, std::function<void()> saida);

class TF_NotaEntradaDetalheItem : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotaEntradaDetalheItem(TF_NotaEntradaDetalhe* editor);
    ui::DBEdit *EdtDescricao, *EdtQuantidade, *EdtValorUnitario, *EdtUnidade, *EdtPeso, *EdtValorTotal,
        *EdtSituacao, *EdtReducao, *EdtAliquota, *EdtSituacaoIpi, *EdtAliquotaIpi, *EdtSituacaoPis, *EdtAliquotaPis,
        *EdtAliquotaCofins, *EdtBaseCredito, *EdtTipoCredito, *EdtBasePis, *EdtCredPresumido, *EdtValorPis,
        *EdtValorCofins, *EdtClassificacao;
    ui::TabSheet* PaginaIcms;  // the "ICMS" page of "Tributação", shown first
    void FormShow() override;
    // Leaving price, reduction, ICMS rate, quantity or weight recomputes the line's value.
    void recalculaValor();
    void SituacaoIcmsExit();
    void SituacaoIpiExit();
    void HabilitaPisCofins();

  private:
    TF_NotaEntradaDetalhe* editor_;
};

class TF_NotaEntradaDetalheItemEspecie : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotaEntradaDetalheItemEspecie(TF_NotaEntradaDetalhe* editor);
    ui::DBEdit *EdtEspecie, *EdtQuantidade, *EdtValorUnitario, *EdtValorTotal, *EdtSituacao, *EdtAliquota,
        *EdtSituacaoPis, *EdtAliquotaPis, *EdtAliquotaCofins, *EdtBaseCredito, *EdtTipoCredito, *EdtCredPresumido,
        *EdtReducao, *EdtBasePis, *EdtValorPis, *EdtValorCofins;
    ui::TabSheet* PaginaIcms;  // the "ICMS" page of "Tributação", shown first
    void FormShow() override;
    void recalculaValor();
    void AjustaPisCofins();
    // Leaving a code field shows its description.
    void EspecieExit();
    void DescricoesExit();

  private:
    TF_NotaEntradaDetalhe* editor_;
};

class TF_NotaEntradaDetalheTributacao : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_NotaEntradaDetalheTributacao(TF_NotaEntradaDetalhe* editor);
    ui::DBRadioGroup *RgImposto, *RgTributacao;
    ui::DBEdit *EdtBase, *EdtAliquota, *EdtValor, *EdtAliquotaCorresp;
    void FormShow() override;
    void ajustaCampos();
    void AliquotaExit();

  private:
    TF_NotaEntradaDetalhe* editor_;
};

class TF_NotaEntradaDetalheOutraTributacao : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotaEntradaDetalheOutraTributacao(TF_NotaEntradaDetalhe* editor);
    ui::DBEdit *EdtCodigo, *EdtBase, *EdtAliquota, *EdtValor;
    void FormShow() override;
    void CodigoExit();
    void ValorExit();

  private:
    TF_NotaEntradaDetalhe* editor_;
};

class TF_NotaEntradaDetalheTituloAdiantamento : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_NotaEntradaDetalheTituloAdiantamento(TF_NotaEntradaDetalhe* editor);
    ~TF_NotaEntradaDetalheTituloAdiantamento() override;
    db::Query* Q_Titulo_Adiantamento = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton* B_Adiciona = nullptr;
    void abre(const QVariant& cgc, const QVariant& empresa);
    void B_AdicionaClick();

  private:
    TF_NotaEntradaDetalhe* editor_;
    db::DataSource* ds_ = nullptr;
    QVariant cgc_, empresa_;
};

class TF_NotaEntradaDetalheCompraReferente : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_NotaEntradaDetalheCompraReferente(TF_NotaEntradaDetalhe* editor);
    ui::Edit* EdtCompra = nullptr;
    ui::SpeedButton *B_OK = nullptr, *B_Cancela = nullptr;

  private:
    TF_NotaEntradaDetalhe* editor_;
};

// "Detalhes do Acerto": the settlement row of a hand-typed automatic note, its producer notes and lots.
class TF_NotaEntradaAcerto : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotaEntradaAcerto(TF_NotaEntradaDetalhe* editor);
    ~TF_NotaEntradaAcerto() override;
    ui::DBEdit *EdtOrdem, *EdtPropriedade, *EdtIcmsOrigem, *EdtBruto, *EdtFunrural, *EdtAdiantamento, *EdtLiquido,
        *EdtNotaProdutor, *EdtAliquotaFunrural, *EdtDespesa;
    ui::Label *LblFunrural, *LblAliquotaFunrural;
    ui::SpeedButton *B_NotaProdutor, *B_LimpaNotaProdutor, *B_IncluirLote, *B_ExcluirLote;
    ui::TabSheet* PaginaGeral;
    db::Query* Q_AcertoLote = nullptr;
    ui::DBGrid* GridLotes = nullptr;
    void FormShow() override;
    // Appends a producer note number chosen in the lookup (numbers already listed are not offered).
    void NotaProdutorLookup();
    void LimpaNotaProdutor();
    void IncluirLote();
    void ExcluirLote();
    // Ctrl+Shift+F12: shows or hides the Funrural rate and the expense after a billing login by a user
    // holding the right.
    void VisualizaDadosReais();

  private:
    void gravaPendente();
    TF_NotaEntradaDetalhe* editor_;
    db::DataSource* ds_ = nullptr;
};

// The note's recoverable origin ICMS from the producer notes of the settlement's order and property
// (only those listed, when `notasProdutor` lists any), per species of the note's lines.
double IcmsRecuperavelOrigem(double nota, double ordem, double propriedade, double entidade,
                             const QString& notasProdutor);
