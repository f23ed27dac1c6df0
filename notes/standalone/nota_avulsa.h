#pragma once
#include <QPointer>
// "Nota Fiscal de Saída Manual": the browse window of stand-alone outgoing notes (KORVA_MAT.NOTA_SAIDA with
// ORIGEM 'M') and the owner of the note's header row. Its main query is the data set the note editor
// edits, so a note's defaults, the checks before it is posted, its numbering by category and what follows
// its save live in this window's data-set events. The settlement creates it hidden to show or print the
// return note of a settlement.
#include <functional>

#include "framework/entry_grid2.h"

class IImplementsEdoc;
class TF_Nota_Avulsa_Detalhe;
class TF_Nota_Faturada;

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class CheckBox;
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class SpeedButton;
class MenuItem;
}  // namespace ui

class TF_Nota_Avulsa : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa(QWidget* owner = nullptr);
    ~TF_Nota_Avulsa() override;

    // Company choice, filter boxes, period.
    db::Query* Q_Empresa = nullptr;
    db::DataSource* DS_Empresa = nullptr;
    ui::DBLookupComboBox* combo_empresas = nullptr;
    ui::CheckBox *CkbAbertas = nullptr, *CkbDivergentes = nullptr, *CkbEmEmissao = nullptr, *CkbEmitidas = nullptr,
                 *CkbCanceladas = nullptr, *CkbDenegadas = nullptr;
    ui::DateEdit *ADTDataInicial = nullptr, *ADTDataFinal = nullptr;
    ui::SpeedButton *B_Localiza = nullptr, *b_eDoc = nullptr;
    ui::MenuItem *Localiza1 = nullptr, *eDoc1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    // The header rows.
    db::Query* Q_Nota_Saida = nullptr;
    db::DataSource* DS_Nota_Saida = nullptr;
    db::UpdateSql* Upd_Nota_Saida = nullptr;
    db::Query *Q_Parametros = nullptr, *Q_NumeroNFe = nullptr, *Q_VerificaCliente = nullptr,
              *Q_buscaNumeroAtual = nullptr;
    // What the configured print routine reads: the notes of id list 3, the items and ISS lines of one note.
    db::Query *Q_NotaSaida = nullptr, *Q_Itens = nullptr, *Q_Tributacao = nullptr;

    int utiliza_nfe = 0, tipo_ambiente = 0;
    double Incide_ISS = 0;

    // The e-document console of a company (criarTelaEdoc with carrier 0 by default).
    static std::function<void(IImplementsEdoc*& console, double empresa)> CriaConsoleEdoc;

    // The selected company (the current row of Q_Empresa).
    double empresaSelecionada() const;
    QString ufEmpresaSelecionada() const;

    // Lists only the outgoing note `sequencialNota` of `empresa` (its statement wrapped as a sub-select),
    // with the company chosen and the open and divergent notes ticked (and those in emission for details).
    void AbreNota(double empresa, double sequencialNota, bool emEmissao);

    void FormShow() override;
    void FormDestroy() override;
    void FormClose();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick();
    void b_eDocClick();

    void Q_Nota_SaidaBeforeOpen();
    void Q_Nota_SaidaAfterOpen();
    void Q_Nota_SaidaAfterScroll();
    void Q_Nota_SaidaAfterInsert();
    void Q_Nota_SaidaBeforePost();
    void Q_Nota_SaidaAfterPost();
    void Q_Nota_SaidaAfterApply();
    void Q_Nota_SaidaBeforeDelete();
    // The font colour of a row's cells: the colour of the box of its situation.
    QColor CorSituacao(const QString& situacaoNota) const;

    // Species, series and number by category, with and without fiscal validity.
    void ValidarCategoria_ComValidacao();
    void ValidarCategoria_SemValidacao();
    // One more than the greatest number of the company's outgoing notes and incoming notes of origin D or
    // F in that species and series (1 when none), past a six-zero tail.
    double ProximoNumeroLivre(const QString& especie, const QString& serie);
    static double PulaFinalZeros(double numero);
    // Suggests the note's number as `como` finds it, and keeps how: the save takes it again inside its
    // write transaction when another workstation stored that number meanwhile.
    void SugereNumero(std::function<QVariant()> como);
    // The note's detail, made the first time an action needs it (a list opened to search and read does not
    // build the detail and its editors); the module-wide reference names it from then on.
    TF_Nota_Avulsa_Detalhe& detalhe();

  private:
    QPointer<TF_Nota_Avulsa_Detalhe> detalhe_;
    void abreJanela();  // what FormShow does
    void insereSituacoes();
    void abreCategoria(const QString& tipo);
    // The NF-e number the category's numbering gives now ("NS", "NSP", "NFS").
    std::function<QVariant()> numeroDaCategoria(const QString& tipo);
    // Inside the save's transaction: a number another note holds is taken again when it was the
    // suggestion, else the save is refused with a message (never the index's raw error).
    void ConfirmaNumeroNota();
    std::function<QVariant()> sugestao_;
    QVariant numeroSugerido_;
    QVariant manualGravada_;  // the note posted printed by hand, marked emitted once it is written
    QString sqlBase_;
    bool destruido_ = false;
};

extern TF_Nota_Avulsa* F_Nota_Avulsa;

// The stand-alone note window by its form name (for the host's window by name).
void RegistraJanelaNotaAvulsa();
