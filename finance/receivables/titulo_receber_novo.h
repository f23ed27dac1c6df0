#pragma once
// The receivables list ("Títulos a Receber"): the browse window that owns the dataset a receivable title
// lives on. Its query's insert defaults, posting rules and after-post links are the title record's rules;
// the title editor edits its current row. Around that: the filter bar that rewrites the query by sections,
// the marks, the comma-separated export, the printed list, the one-title report stored for approval, the
// slip inconsistencies and, when it closes, the link of the installments created from it to the caller's
// outgoing note. The sales windows create it hidden, set its parameters, open the query and drive its
// buttons and editor.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

#include "framework/entry_grid2.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace report {
class Document;
}
namespace ui {
class Button;
class CheckBox;
class ComboBox;
class DateEdit;
class DBLookupComboBox;
class Edit;
class GridView;
class Panel;
class SpeedButton;
}  // namespace ui
class QRadioButton;

class TF_Titulo_Receber_Novo_Detalhe;
class TF_Titulo_Receber_Inconsistencias;

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    // Components.
    db::Query* Q_Titulo_Receber = nullptr;  // MainTable
    db::UpdateSql* UPD_Titulo_Receber = nullptr;
    db::DataSource* DS_Titulo_Receber = nullptr;
    db::Query* Q_Empresa = nullptr;
    db::DataSource* DS_Empresa = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::ComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    ui::Edit* Word_Search = nullptr;
    ui::Panel* pnlPeriodo = nullptr;
    ui::DateEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    QRadioButton *RadioMaiuscula = nullptr, *RadioMinuscula = nullptr, *RadioIdentico = nullptr;
    ui::CheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    ui::CheckBox* ToggleSwitchFiltros = nullptr;
    ui::SpeedButton *B_Pesquisa = nullptr, *b_exportar = nullptr, *b_Boleto = nullptr;
    ui::GridView* view_TituloReceber = nullptr;
    ui::Button *b_SelecionarTodos = nullptr, *b_DesmarcarTodos = nullptr, *b_InverterSelecao = nullptr;

    // Window state.
    QString sql_anterior;
    bool vSelecao = false;
    QString OrdenacaoCxGrid;
    bool avulsa = false;
    double vSeqNotaSaida = 0;
    QString CALCULO_FATURAMENTO;
    QString ImprimeVisualiza;
    QDate ImpressaoBoletoDataBase;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    int BoletosNovos = 0;
    double id_adiantamento_fornecedor = 0;

    // The title's editor and the inconsistencies window, each made the first time an action needs it: a list
    // opened to search and read does not build them.
    TF_Titulo_Receber_Novo_Detalhe* detalhe();
    TF_Titulo_Receber_Inconsistencias* inconsistencias();

    // Buttons.
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_PesquisaClick();
    // Grid mode (sorting by the server) or the grid's own sorting, after the filter switch.
    void modoGrade(bool servidor);
    void b_exportarClick();
    void ComboBox1Change();
    void CliqueCheck(ui::CheckBox* clicado);
    void DBLookupComboBox1Click();
    void view_TituloReceberSortingChanged(const QStringList& camposOrdenados, const QList<bool>& descendentes);
    void MarcaTodosTitulos(int marca);
    void InverteSelecaoTitulos();
    int QuantidadeSelecionados();
    int QuantidadeSemBoleto();
    void GeradoButtonClick();

    // The title record's events on the list query.
    void Q_Titulo_ReceberAfterInsert(db::Query& q);
    void Q_Titulo_ReceberBeforePost(db::Query& q);
    void fixaMarca(db::Query& q);
    void Q_Titulo_ReceberAfterPost(db::Query& q);
    void Q_Titulo_ReceberAfterEdit(db::Query& q);
    void Q_Titulo_ReceberBeforeOpen(db::Query& q);
    void Q_Titulo_ReceberAfterOpen(db::Query& q);

    // Services other windows call.
    void GeraRelatorio(int GeraArquivo, const QDateTime& Data, double Chave);
    // The one-title report of GeraRelatorio, laid out for the title (empty when it has no row).
    report::Document RelatorioTitulo(const QDateTime& Data, double Chave);
    // The printed list of the current rows.
    report::Document RelatorioListagem();
    void InsereInconsistencia(const QString& msg, double sequencial_titulo_receber);
    // "&Boleto": the slips of the marked titles (boleto_acoes_titulo.cpp).
    void b_BoletoClick();
    void VinculaTitulosNotaPedido(double sequencialNotaSaida, double sequencialPedido);
    // Views of one title that change nothing: the editor with every control locked but "Sair", and the
    // list of that title alone, locked the same way. Both show modally and release the window.
    static void ConsultaTituloSomenteLeitura(QWidget* dono, double empresa, double chave);
    static void ConsultaListaSomenteLeitura(QWidget* dono, double empresa, double chave);

    // Whether the stand-alone notes window exists (that window installs the answer); with `avulsa` a title
    // posted then is linked to the list's note.
    static std::function<bool()> NotaAvulsaAberta;
    // Opens the titles of `empresa` (0: every company) for `chave` (-1: none) in the situations asked.
    void Abre(const QVariant& empresa, const QVariant& chave, const QString& aberto = "S",
              const QString& liquidado = "N", const QString& vencido = "N");

    // The operators the filter's "==" placeholder may take; nothing else reaches the SQL text.
    static const QStringList& operadores();

  private:
    // The list opened for one title (all situations), for the read-only views.
    void abreConsulta(double empresa, double chave);
    // The list's show keeps the one title and locks every control but "Sair".
    bool somenteLeitura_ = false;
    void composicaoFiltro(db::Query& q);
    void aplicaOrdenacao(db::Query& q);
    void normalizaBoletoGerado();
    void vinculaNota(db::Query& q);
    void verificaAdiantamento(db::Query& q);
    void regraEmissao(db::Query& q);
    void regrasPlanoContas(db::Query& q);
    void regrasEntidades(db::Query& q);
    TF_Titulo_Receber_Novo_Detalhe* detalhe_ = nullptr;
    TF_Titulo_Receber_Inconsistencias* inconsistencias_ = nullptr;
    bool reposting_ = false;
};

extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;
