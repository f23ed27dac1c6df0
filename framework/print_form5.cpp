/*
 * Exports query rows to a workbook or to text and a report to PDF, for the windows built on this
 * form. exportar_excel guesses each cell's type from its text, while exportar_excel2 and
 * exportar_excel_filtro_fields share exportaPlanilha, which goes by the field's declared type.
 * These three rewind the query first; exportar_csv_filtro_fields starts wherever the cursor
 * stands. Each of them leaves the query at its end, so a caller must reposition it before a CSV
 * export that follows another one. exportar_relatorio instead passes the query and the report to a
 * modal dialog.
 */
#include "framework/print_form5.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "framework/relatorio_exportar.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/exports.h"
#include "platform/report/render.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/language.h"
#include "platform/ui/prompter.h"

TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {

const QString kExportado = QStringLiteral("Relatório exportado com sucesso");

// An existing file is replaced only when the user agrees.
bool podeGravar(const QString& caminho) {
    // A path that does not exist yet needs no question. Any answer other than mrYes counts as a
    // refusal, and the callers then return without writing or reporting anything.
    if (!QFileInfo::exists(caminho)) return true;
    return ui::ask(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                   ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Warning) == ui::mrYes;
}

// A field as the spreadsheet writer takes it: numbers, integers and dates typed, the rest as shown. A
// number column has a number in every row (an absent value is 0, so sums over the sheet hold); a date
// without a value stays an empty cell rather than a day of 1899.
QVariant valorPlanilha(db::Field& f) {
    // Nulls are settled before the type switch. The empty QVariant is returned for null dates and
    // also for null fields of the types the switch sends to its default, such as text.
    if (f.isNull()) {
        if (f.dataType() == db::FieldType::Float) return 0.0;
        if (f.dataType() == db::FieldType::Integer) return 0;
        return {};
    }
    switch (f.dataType()) {
        case db::FieldType::Float:
            return f.asFloat();
        case db::FieldType::Integer:
            return f.asInteger();
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            return f.asDateTime();
        default:
            return f.displayText();
    }
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* owner, const QString& name) : FormularioRelatorio(owner, name) {
    enterKey = ui::EnterKey::NextControl;
    B_Visualiza->setHint(QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime->setHint(QStringLiteral("Imprimir o relatório"));
    B_Exportar = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                     QStringLiteral("Exportar"));
    B_Envia = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                  QStringLiteral("Enviar E-mail"));
    // Both extra buttons keep their place on the bar but start hidden, so a derived window that
    // offers exporting or sending has to make them visible.
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);
    B_Sair->setHint(QStringLiteral("Fechar a janela"));
    ToolButton1 = new QFrame(ToolBar1);
    ui::initComponent(ToolButton1, QStringLiteral("ToolButton1"), "TToolButton");
    ToolButton1->setFrameShape(QFrame::VLine);
    // B_Exportar and B_Envia go in even while hidden, so they appear between B_Imprime and the
    // separator once shown.
    for (QWidget* w : {static_cast<QWidget*>(B_Visualiza), static_cast<QWidget*>(B_Imprime),
                       static_cast<QWidget*>(B_Exportar), static_cast<QWidget*>(B_Envia),
                       static_cast<QWidget*>(ToolButton1), static_cast<QWidget*>(B_Sair)})
        adicionaBotao(w);

    // The keys below are the names the buttons were created with, so renaming a button means
    // changing its key here too. Each list holds the Portuguese, Spanish and English text in that
    // order, and a new entry must keep it.
    siLang_F_Print_Form5 = new ui::Language(this, QStringLiteral("siLang_F_Print_Form5"));
    siLang_F_Print_Form5->addCaption(QStringLiteral("B_Visualiza"), {"&Visualiza", "&Visualiza", "&View"});
    siLang_F_Print_Form5->addHint(QStringLiteral("B_Visualiza"), {"Exibir o relatório em vídeo",
                                                                  "Mostrar el informe en pantalla",
                                                                  "Show the report on screen"});
    siLang_F_Print_Form5->addCaption(QStringLiteral("B_Imprime"), {"&Imprime", "&Imprime", "&Print"});
    siLang_F_Print_Form5->addHint(QStringLiteral("B_Imprime"),
                                  {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    siLang_F_Print_Form5->addCaption(QStringLiteral("B_Exportar"), {"E&xportar", "E&xportar", "&Export"});
    siLang_F_Print_Form5->addHint(QStringLiteral("B_Exportar"), {"Exportar", "Exportar", "Export"});
    siLang_F_Print_Form5->addCaption(QStringLiteral("B_Envia"), {"&Envia", "&Envía", "&Send"});
    siLang_F_Print_Form5->addHint(QStringLiteral("B_Envia"), {"Enviar E-mail", "Enviar correo", "Send e-mail"});
    siLang_F_Print_Form5->addCaption(QStringLiteral("B_Sair"), {"&Sair", "&Salir", "E&xit"});
    siLang_F_Print_Form5->addHint(QStringLiteral("B_Sair"),
                                  {"Fechar a janela", "Cerrar la ventana", "Close the window"});
}

void TF_Print_Form5::Preview(QObject*, report::BandReport& Report) { VisualizaRelatorio(Report); }

double TF_Print_Form5::larguraColuna(double largura, const QString& texto, bool cabecalho) {
    // The extra room is added only when the text is longer than the current width. From 8.43, a
    // header of 9 characters gives 9 + 3 = 12; a value of 12 then leaves it at 12, and one of 13
    // gives 13 + 10 = 23. A header of 8 characters keeps 8.43.
    if (largura < texto.length()) return texto.length() + (cabecalho ? 3 : 10);
    return largura;
}

void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas) {
    if (!podeGravar(caminho)) return;
    // Zero or a negative count means all fields, and a count above the number of fields is cut
    // down to it: 12 asked of a query with 8 gives 8, so field(i) stays in range.
    const int colunas = NumeroTotalColunas <= 0 ? Q_Registro.fieldCount()
                                                : std::min(NumeroTotalColunas, Q_Registro.fieldCount());
    report::Table tabela;
    {
        ui::HourglassCursor ampulheta;
        const double larguraInicial = 8.43;
        Q_Registro.first();
        for (; !Q_Registro.eof(); Q_Registro.next()) {
            // Labels and starting widths are collected while the first row is read, which is why
            // widths[i] exists by the time a value may widen it. A query without rows therefore
            // yields a table with no labels.
            const bool primeira = tabela.rows.isEmpty();
            QVariantList linha;
            for (int i = 0; i < colunas; ++i) {
                db::Field& f = Q_Registro.field(i);
                if (primeira) {
                    tabela.labels << f.displayLabel();
                    tabela.widths << larguraColuna(larguraInicial, f.displayLabel(), true);
                }
                const QString texto = f.editText();
                // A null value has no say in the width, so a column of nulls keeps the width its
                // header gave it.
                if (!f.isNull()) tabela.widths[i] = larguraColuna(tabela.widths[i], texto, false);
                double numero = 0;
                QDateTime data;
                // The number test comes first, so a text that reads as both is written as a
                // number. The declared field type plays no part here, unlike in valorPlanilha.
                if (db::strToFloat(texto, &numero))
                    linha << numero;
                else if (db::strToDateTime(texto, &data))
                    linha << data;
                else
                    linha << texto;
            }
            tabela.rows << linha;
        }
    }
    report::exportXlsx(tabela, caminho);
    ui::showMessage(kExportado, ui::MessageKind::Information);
}

void TF_Print_Form5::exportaPlanilha(db::Query& Q_Registro, const QString& caminho,
                                     const std::function<bool(db::Field&)>& usa) {
    // The try block covers reading the rows as well as writing the file, so a std::exception from
    // either ends in the same message and the method returns before offering to open the sheet.
    try {
        report::Table tabela;
        QList<int> campos;
        // The chosen positions are fixed once, before the rows are read. Every row then has one
        // value per label in the same order, and the labels are present even when the query is
        // empty.
        for (int i = 0; i < Q_Registro.fieldCount(); ++i)
            if (usa(Q_Registro.field(i))) {
                campos << i;
                tabela.labels << Q_Registro.field(i).displayLabel();
            }
        for (Q_Registro.first(); !Q_Registro.eof(); Q_Registro.next()) {
            QVariantList linha;
            for (int i : campos) linha << valorPlanilha(Q_Registro.field(i));
            tabela.rows << linha;
        }
        report::exportXlsx(tabela, caminho);
    } catch (const std::exception&) {
        ui::showMessage(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                       "Office ou OpenOffice."),
                        ui::MessageKind::Information);
        return;
    }
    if (ui::prompter().message(ui::MessageKind::Confirmation, QStringLiteral(".:: Processo Concluído ::."),
                               QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                               ui::Buttons::YesNo) == ui::mrYes)
        abrir_planilha(caminho);
}

void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho) {
    exportaPlanilha(Q_Registro, caminho, [](db::Field&) { return true; });
}

void TF_Print_Form5::exportar_excel_filtro_fields(db::Query& Q_Registro, const QString& pFields,
                                                  const QString& caminho) {
    // The commas around the label make it match as a whole entry: "Valor" is not found in ",Valor
    // Total,". The list needs its outer commas too, as "Data,Valor" would match neither label.
    // Case counts, and the columns follow the query's order, not the list's. Holding pFields by
    // reference is fine because the filter is used only during this call.
    exportaPlanilha(Q_Registro, caminho,
                    [&pFields](db::Field& f) { return pFields.contains(u',' + f.displayLabel() + u','); });
}

void TF_Print_Form5::exportar_csv_filtro_fields(db::Query& DataSet, const QString& caminho,
                                                const QString& pJsonArrayStr) {
    try {
        QJsonParseError erro{};
        const QJsonDocument json = QJsonDocument::fromJson(pJsonArrayStr.toUtf8(), &erro);
        if (erro.error != QJsonParseError::NoError) throw std::runtime_error(erro.errorString().toStdString());
        if (!json.isArray()) throw std::runtime_error("o texto não é uma lista JSON");
        report::Table tabela;
        QList<db::Field*> campos;
        const QStringList nomes = DataSet.fieldNames();
        for (const QJsonValue& elemento : json.array()) {
            // An element that is not an object turns into an empty one here and so fails the key
            // check below, which ends the whole export.
            const QJsonObject o = elemento.toObject();
            if (!o.contains(QLatin1String("campo")) || !o.contains(QLatin1String("descricao")))
                throw std::runtime_error("elemento sem \"campo\" ou \"descricao\"");
            const QString campo = o.value(QLatin1String("campo")).toString();
            const int indice = int(nomes.indexOf(campo));  // the exact name
            // A field the query lacks is skipped together with its title, which keeps labels and
            // campos in step. The columns follow the array's order, and a field named twice is
            // written twice.
            if (indice < 0) continue;
            campos << &DataSet.field(indice);
            tabela.labels << o.value(QLatin1String("descricao")).toString();
        }
        // There is no first() here: the caller decides the starting row, and a query already at
        // its end gives no data rows.
        for (; !DataSet.eof(); DataSet.next()) {
            QVariantList linha;
            for (db::Field* f : campos) linha << f->editText();
            tabela.rows << linha;
        }
        report::exportCsv(tabela, caminho);
    } catch (const std::exception& e) {
        // Every std::exception, the ones thrown above included, leaves as a single runtime_error
        // with the common prefix, so the caller is the one who has to show it.
        throw std::runtime_error(("Erro ao Gerar Arquivo!\r" + ui::exceptionText(e)).toStdString());
    }
}

void TF_Print_Form5::exportar_pdf(report::BandReport& ppRelatorio, const QString& caminho) {
    if (!podeGravar(caminho)) return;
    report::OutputOptions saida;
    saida.device = report::Device::PdfFile;
    saida.fileName = caminho;
    report::output(ppRelatorio.run(), saida);
    ui::showMessage(kExportado, ui::MessageKind::Information);
}

void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, report::BandReport* ppRelatorio,
                                        int NumeroTotalColunas) {
    // The dialog lives in a global pointer, so only one can be open at a time. Libera deletes it
    // and resets the pointer when showModal returns and also when something throws.
    F_RelatorioExportar = new TF_RelatorioExportar();
    struct Libera {
        ~Libera() {
            delete F_RelatorioExportar;
            F_RelatorioExportar = nullptr;
        }
    } libera;
    // The dialog gets plain pointers and must have them before showModal, which returns only after
    // it closes. The query and the report stay the caller's and have to outlive this call.
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->showModal();
}

void TF_Print_Form5::abrir_planilha(const QString& arquivo) {
    if (!AbreArquivo(arquivo))
        ui::prompter().message(ui::MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                               QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                              "Verifique se algum destes softwares estão instalado!"));
}
