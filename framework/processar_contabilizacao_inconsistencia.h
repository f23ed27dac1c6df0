/*
 * Declares a window that owns its query, data source, pipeline and report, while its button and
 * grid belong to Qt's widget tree.
 */
#pragma once
// The inconsistencies that a failed online accounting posting recorded, listed (and printable) when the
// error window meets the posting's error.
#include <memory>

#include "framework/form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/report/band_report.h"

namespace ui {
class GridView;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    ui::SpeedButton* B_Imprime = nullptr;
    ui::GridView* cxGrid1 = nullptr;
    // The order of these four matters: members are destroyed from last to first, so the report
    // goes before its pipeline, and the pipeline and the source before the query they read.
    std::unique_ptr<db::Query> Q_Inconsistencia;
    std::unique_ptr<db::DataSource> DS_Inconsistencia;
    std::unique_ptr<report::DataPipeline> Q_Relatorio;
    std::unique_ptr<report::BandReport> Relatorio;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormShow() override;
    void B_ImprimeClick(QObject* sender);
    void RelatorioBeforePrint(report::BandReport& sender);
    void FormCreate() override;

private:
    void montaRelatorio();
};
