#pragma once
// "Relação de Canhotos Motorista": per load and driver, the electronic outgoing notes of a period with a
// stub area: a replica of the note's receipt stub to be signed on delivery (pending stubs), or a frame
// where the returned paper stub is glued (registered stubs). The e-document console runs it without
// showing it, for the load and day of a selected note.
#include <memory>

#include "framework/print_form5.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

namespace db {
class Query;
class DataSource;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class NumericEdit;
class MaskEdit;
class CheckBox;
class Label;
}  // namespace ui

class TF_RRelacaoCanhotoMotorista : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RRelacaoCanhotoMotorista(QWidget* owner = nullptr);
    ~TF_RRelacaoCanhotoMotorista() override;

    ui::DBLookupComboBox* cmbEmpresa = nullptr;
    ui::NumericEdit* edtRomaneio = nullptr;
    ui::SpeedButton* btnRomaneio = nullptr;
    ui::Label* txtRomaneio = nullptr;
    ui::MaskEdit* edtDataInicial = nullptr;
    ui::MaskEdit* edtDataFinal = nullptr;
    ui::NumericEdit* edtEspecie = nullptr;
    ui::SpeedButton* btnEspecie = nullptr;
    ui::Label* txtExpecie = nullptr;
    ui::CheckBox* ckbCanhosPendentes = nullptr;

    db::Query* Q_Empresa = nullptr;
    db::Query* Q_Relatorio = nullptr;
    db::DataSource* DS_Empresa = nullptr;
    report::BandReport ppRelatorio;

    void carregaFShow();
    // tela 0: the criteria of the window, viewed or printed by Sender; otherwise the given company, load
    // and dates (dd/MM/yyyy), pending stubs, previewed.
    void VisualizaImprimeCanhoto(int tela, QObject* Sender, int codigo_empresa = 0, int sequencial_romenio = 0,
                                 const QString& dt_ini = {}, const QString& dt_fim = {});
    void B_VisualizaClick(QObject* Sender) override { VisualizaImprimeCanhoto(0, Sender); }
    void B_ImprimeClick(QObject* Sender) override { VisualizaImprimeCanhoto(0, Sender); }
    void btnRomaneioClick();
    void edtRomaneioExit();
    void btnEspecieClick();
    void edtEspecieExit();

    static QString sqlRelatorio();

private:
    void montaLayout();
    std::unique_ptr<report::QueryPipeline> pipeline_;
    bool logoCarregado_ = false;
};

extern TF_RRelacaoCanhotoMotorista* F_RRelacaoCanhotoMotorista;
