#pragma once
// "Conhecimento de Transportes Rodoviário de Cargas": the road freight bills of one company and period by
// situation. It opens the bill editor on its own list query (whose before-post rules live here), deletes
// pending bills, has the freight package make each bill's payable and receivable documents when printing
// or releasing for emission, prints the bills on the pre-printed form, cancels, returns to pending and
// releases for alteration, and opens the load manifest of the selected bills.
#include <QDateTime>
#include <functional>

#include "framework/entry_grid2.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace report {
class TextPrinter;
struct OutputOptions;
}  // namespace report
namespace ui {
class CheckBox;
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class SpeedButton;
}  // namespace ui

class TF_Fretes_CTRC_Detalhe;

class TF_Fretes_CTRC : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Fretes_CTRC(QWidget* owner = nullptr);
    ~TF_Fretes_CTRC() override;

    db::Query *Q_Fretes = nullptr, *Q_Empresa = nullptr, *Q_Parametros = nullptr, *Q_Verifica_Coligada = nullptr,
              *Q_Terceiros = nullptr, *Q_LiberaCTRC = nullptr, *Q_Imprime = nullptr, *Q_PropriedadeRural = nullptr,
              *Q_Relatorio = nullptr;
    db::UpdateSql* upd_Fretes = nullptr;
    db::DataSource *DS_Fretes = nullptr, *DS_Empresa = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::DateEdit *MovrenDateTimeEdit1 = nullptr, *MovrenDateTimeEdit2 = nullptr;
    ui::CheckBox *cbPendentes = nullptr, *cbImpressos = nullptr, *cbCancelados = nullptr;
    ui::SpeedButton *B_Visualiza = nullptr, *B_Cancela = nullptr, *B_Libera = nullptr, *SpeedButton1 = nullptr,
                    *SpeedButton2 = nullptr, *b_liberar_emissao = nullptr;
    report::TextPrinter *RDprint1 = nullptr, *RDprint = nullptr;

    int editar_frete = 0;
    // The company the list opens on when the opener works in one (the load whose bills were just made);
    // null: the session's company.
    QVariant empresa_inicial;
    int Imprimir = 0;
    // Title data, filled by the title dialog and handed to the freight package.
    QString objeto_custo, observacao, empenho_pagar;
    QDateTime vencimento_pagar, vencimento_receber;
    QString objeto_custo_receber, especie_cobranca_receber, observacao_receber, empenho_receber;

    void FormShow() override;
    void FiltrarTipo();
    void AtualizaBotoes();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_VisualizaClick();
    void B_CancelaClick();
    void B_LiberaClick();
    void b_liberar_emissaoClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ExcluirFretes();
    // Mode 0 when printing (bills marked 'I'), 1 when releasing for emission. False when it stopped at a
    // company without a title supplier.
    bool GerarNotaFretes(int modo, bool coligada, bool terceiros);
    // One page per selected bill, in selection order; the list is filtered again at the end.
    void ImprimeSelecionados();
    // The freight-bill page of the bill under the cursor.
    void ImprimeFrete();
    // The manifest report of the bill under the cursor on RDprint (opened and closed by the caller).
    void ImprimeManifesto();

    // Where the printed pages go (the printer; tests send them elsewhere).
    static report::OutputOptions& SaidaImpressora();
    // Text colour of a row by its situation.
    static QColor CorSituacao(const QString& situacao, bool selecionada);
    // The remarks line of the printed page (at most 390 characters).
    static QString TextoObservacao(db::Query& frete);

    // The rule that failed last before a post: the editor focuses this control and brings its page up.
    std::function<void(const QString& controle)> focaCampo;
    // The editor of the current command (null outside one).
    TF_Fretes_CTRC_Detalhe* editor() const { return editor_; }

  private:
    void beforePost(db::Query& q);
    // Reads both payer queries for the bill under the cursor and asks for the title data when needed;
    // false when the command stops.
    bool DadosTitulo(bool& coligada, bool& terceiros);
    void LePagador(const QVariant& id, bool& coligada, bool& terceiros);
    // False (with a message naming them) when selected bills differ from the current one in their payer.
    bool PagadoresIguais();
    bool parametro(const char* coluna, int valor) const;
    bool selecionados();
    void executaBloco(const QString& rotina);
    TF_Fretes_CTRC_Detalhe* editor_ = nullptr;
};

extern TF_Fretes_CTRC* F_Fretes_CTRC;

// Registers "F_Fretes_CTRC" and "F_ManifestoCarga" for opening by name and gives the invoiced-notes window
// its freight commands.
void RegistraJanelasFretes();
