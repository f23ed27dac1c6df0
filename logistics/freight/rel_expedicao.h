#pragma once
// "Romaneio para Carregamento": the loads of a company and period, and for the selected ones the loading
// report (per load, shipping place and packaging type, the orders in loading order with their items,
// closed by a product summary of the place or, for first-in-first-out lines without picked boxes, a
// summary per production date), the shipping summary when several loads are selected, and a plain-text
// listing for the dot-matrix printer. The e-document console runs it without showing it.
#include <memory>

#include "framework/print_form.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/text_printer.h"

namespace db {
class Query;
class DataSource;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class DateEdit;
class CheckBox;
class DBGrid;
}  // namespace ui

class TF_Rel_Expedicao : public TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Rel_Expedicao(QWidget* owner = nullptr);
    ~TF_Rel_Expedicao() override;

    ui::DBLookupComboBox* combo_empresas = nullptr;
    ui::DateEdit* MovrenDateTimeEdit1 = nullptr;
    ui::DateEdit* MovrenDateTimeEdit2 = nullptr;
    ui::SpeedButton* b_executa = nullptr;
    ui::CheckBox* CheckBox1 = nullptr;  // "Não Expedidos"
    ui::CheckBox* CheckBox2 = nullptr;  // "Expedidos"
    ui::CheckBox* cbxResumoLinha = nullptr;
    ui::CheckBox* chkOrdenarResumo = nullptr;
    ui::CheckBox* chkPreferenciasLinha = nullptr;
    ui::CheckBox* CHK_ImprimirPorPedido = nullptr;
    ui::SpeedButton* b_seleciona = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    db::Query* Q_Empresa = nullptr;
    db::Query* Q_Romaneio = nullptr;
    db::Query* Q_Relatorio = nullptr;
    db::Query* Q_ResumoLocalEmbarque = nullptr;
    db::Query* Q_ResumoDataProducao = nullptr;
    db::Query* Q_ResumoAbate = nullptr;
    db::DataSource* DS_Empresa = nullptr;
    db::DataSource* DS_Romaneio = nullptr;
    report::BandReport ppRpt_Romaneio_Carregamento;
    report::TextPrinter RDprint1;

    void carregaFShow(QObject* Sender);
    // codigo_empresa -1: the company and period of the window; otherwise the given company and the two
    // date texts (dd/MM/yyyy).
    void executaPesquisa(QObject* Sender, int codigo_empresa = -1, const QString& dt_ini = {}, const QString& dt_fim = {});
    void combo_empresasClick();
    void b_selecionaClick();
    void B_VisualizaClick(QObject* Sender) override { B_ImprimeClick(Sender); }
    void B_ImprimeClick(QObject* Sender) override;
    void SpeedButton1Click();
    // Closes the previews left open by a print. Previews here are modal and released as they close
    // (VisualizaRelatorio), so none is left by the time a print ends.
    void QRDestroi() {}

    // The selected loads joined by "," (read by the shipping summary).
    const QString& clausulaIn() const { return clausula_in; }
    // The last loading report laid out (for the preview and for callers that keep it).
    report::Document montaRelatorio();

    static QString sqlRomaneio();
    static QString sqlRelatorio();
    static QString sqlResumoLocal(bool dataProducao);

private:
    void montaLayout();
    void montaResumos(report::Band& rodape);
    void listaSelecionados();
    // Dot-matrix helpers: they move `linha_`.
    void cabecalhoMatricial();
    void titulosMatricial();
    void rodapeMatricial();
    void quebraSeCheia();
    void resumoMatricial(const QVariant& romaneio, const QVariant& local);
    QString empresaMostrada() const;

    QString sql_original;
    QString TextoSQL;
    double habilitaPEPS = 0;
    double pedidoExpedido = 0;
    QString clausula_in;
    bool logoCarregado = false;
    int linha_ = 0;
    int pagina_ = 0;
    std::unique_ptr<report::QueryPipeline> Relatorio, pResumoLocal, pResumoData, pResumoAbate;
};

extern TF_Rel_Expedicao* F_Rel_Expedicao;
