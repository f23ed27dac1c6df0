#pragma once
// "Notas Entrada": the incoming-notes module's main window. Lists the closed, cancelled and denied notes of the
// permitted companies by company, period and situation; holds the note query that the note editor edits and
// whose posting checks guard every save of a note header; opens the note's e-document console, correction
// letters, events and change history; exports or shows the ticked notes' XML or DANFE.
#include <QDate>
#include <memory>

#include "framework/entry_grid2.h"

class QCheckBox;

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace report {
class TextPrinter;
}
namespace ui {
class CheckBox;
class DateEdit;
class DBLookupComboBox;
class GridView;
class MenuItem;
class SpeedButton;
class Button;
}  // namespace ui

class TF_NotasEntradaDetalhe;

class TF_NotasEntrada : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_NotasEntrada(QWidget* owner = nullptr);
    ~TF_NotasEntrada() override;

    db::Query* Q_Nota_Entrada = nullptr;
    db::DataSource* DS_Nota_Entrada = nullptr;
    db::UpdateSql* Upd_Nota_Entrada = nullptr;
    db::Query* qryGrid = nullptr;
    db::DataSource* dsGrid = nullptr;
    db::UpdateSql* updGrid = nullptr;
    db::Query* Q_Empresa = nullptr;
    db::DataSource* DSEmpresa = nullptr;
    db::Query* Q_Observacoes = nullptr;
    db::DataSource* DS_Observacoes = nullptr;
    db::UpdateSql* Update_Observacoes = nullptr;
    db::Query* Q_Categoria = nullptr;
    db::Query* Q_ConfigKorva = nullptr;
    db::Query* Q_NotaEntradaParametro = nullptr;
    db::Query* Q_ParametrosNFe = nullptr;
    std::unique_ptr<report::TextPrinter> RDprint;

    ui::DBLookupComboBox* Combo_Empresa = nullptr;
    ui::DateEdit *MovrenDateTimeEdit1 = nullptr, *MovrenDateTimeEdit2 = nullptr;
    ui::CheckBox *CkbCanceladas = nullptr, *CkbDenegadas = nullptr, *CkbFechadas = nullptr;
    ui::SpeedButton* b_executa = nullptr;
    ui::SpeedButton *BtneDoc = nullptr, *btnCartaCorrecao = nullptr, *btnHistorico = nullptr, *btnEventos = nullptr,
                    *btnExportar = nullptr, *btnVisualizar = nullptr;
    ui::Button *btnSelecionarTodos = nullptr, *btnDesmarcarTodos = nullptr, *btnInverterSelecao = nullptr;
    ui::GridView* cxDBTNotas = nullptr;
    ui::MenuItem *eDoc1 = nullptr, *CartaCorreo1 = nullptr, *Histrico1 = nullptr, *ExecutaConsulta1 = nullptr,
                 *AtivarFiltros1 = nullptr, *DesativarFiltrosDinmicos1 = nullptr;

    bool v_AprovacaoTituloPagar = false;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void B_AlteraClick() override;
    void B_FiltroClick() override;
    void B_PrintClick() override;
    void b_executaClick();
    void BtneDocClick();
    void btnCartaCorrecaoClick();
    void btnEventosClick();
    void btnHistoricoClick();
    void btnExportarClick();
    void btnVisualizarClick();
    void btnSelecionarTodosClick() { selecionar(1); }
    void btnDesmarcarTodosClick() { selecionar(0); }
    void btnInverterSelecaoClick() { selecionar(2); }
    void AtivarFiltros1Click() { filtrosDinamicos(true); }
    void DesativarFiltrosDinmicos1Click() { filtrosDinamicos(false); }
    // Operations no control reaches: the configured print of the note, the cancellation of the cached row and
    // the single-note report.
    void b_imprime_notaClick();
    void b_cancela_notaClick();
    void BtnImprime1Click();

    void Q_Nota_EntradaBeforePost(db::Query& q);
    void Q_Nota_EntradaAfterPost(db::Query& q);

    // The key and the selection text of the grid's shown row `linha`.
    QVariant chaveMostrada(int linha) const;
    QString marcaMostrada(int linha) const;
    // The number of shown rows ticked in the grid.
    int quantidadeSelecionada() const;
    // The company of the filter (0: every permitted company).
    int empresaFiltro() const;
    // The company of an action on the current note: the filter's, or the note's own under "<Todas>".
    int empresaDaNota() const;
    // Moves the note query to the grid's current note; false when the list is empty.
    bool moveNotaAtual();
    bool gradeVazia() const;
    // The colour of a situation text (the three boxes' font colours; an invalid colour for any other text).
    QColor corSituacao(const QString& situacao) const;

    // The note's detail, made the first time an action needs it: a list opened to search and read does not
    // build the detail and its editors.
    TF_NotasEntradaDetalhe* detalhe();

private:
    void selecionar(int modo);
    void filtrosDinamicos(bool ativa);
    // Column filtering (the grid's filter row) and sorting, on or off on every column.
    void configuraFiltros(bool ativa);
    void parametrosConsulta(db::Query& q);
    bool exportaSelecionadas();
    TF_NotasEntradaDetalhe* detalhe_ = nullptr;
};

extern TF_NotasEntrada* F_NotasEntrada;
