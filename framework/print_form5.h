#pragma once
// The newer base of the report parameter windows: the same tool bar and click guard, plus the exports
// derived windows use (query rows to a spreadsheet or to semicolon-separated text, a report to PDF) and
// the export dialog.
#include <functional>

#include "framework/print_form.h"

namespace db {
class Query;
class Field;
}  // namespace db
namespace report {
class BandReport;
}
namespace ui {
class Language;
}

class TF_Print_Form5 : public FormularioRelatorio {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* owner = nullptr, const QString& name = QStringLiteral("F_Print_Form5"));

    ui::SpeedButton* B_Exportar = nullptr;
    ui::SpeedButton* B_Envia = nullptr;
    QFrame* ToolButton1 = nullptr;
    ui::Language* siLang_F_Print_Form5 = nullptr;

    // Nothing of its own; derived windows call it first.
    void FormShow() {}

    // For derived windows; the base reads none of them.
    db::Query* MainTable = nullptr;
    report::BandReport* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    // Shows the report in the preview window (modal).
    void Preview(QObject* Sender, report::BandReport& Report);

    // The first `NumeroTotalColunas` fields (0: all) to a workbook; texts that read as numbers or dates
    // are written as such. Asks before replacing an existing file.
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Every field to a spreadsheet (numbers, integers and dates typed, the rest as shown); replaces.
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    // The fields whose display labels `pFields` lists (",Label,Other,") to a spreadsheet.
    void exportar_excel_filtro_fields(db::Query& Q_Registro, const QString& pFields, const QString& caminho);
    // The fields a JSON array names ([{"campo": field, "descricao": title}]) to semicolon-separated text,
    // from the current row to the end.
    void exportar_csv_filtro_fields(db::Query& DataSet, const QString& caminho, const QString& pJsonArrayStr);
    // The report to a PDF file. Asks before replacing an existing file.
    void exportar_pdf(report::BandReport& ppRelatorio, const QString& caminho);
    // The export dialog over the query and the report.
    void exportar_relatorio(db::Query* Q_Registro, report::BandReport* ppRelatorio, int NumeroTotalColunas);

    // Column widths of `exportar_excel`: the header widens a column to its length + 3, a longer value to
    // its length + 10; nothing narrows a column. Starts at the spreadsheet's 8.43.
    static double larguraColuna(double largura, const QString& texto, bool cabecalho);

private:
    void exportaPlanilha(db::Query& Q_Registro, const QString& caminho, const std::function<bool(db::Field&)>& usa);
    void abrir_planilha(const QString& arquivo);
};

extern TF_Print_Form5* F_Print_Form5;
