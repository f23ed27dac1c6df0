/*
 * Lists the recorded accounting inconsistencies in a grid and prints the same rows as a report.
 * One query feeds both: the grid through DS_Inconsistencia, the report through the pipeline
 * Q_Relatorio. The constructor creates them in order of dependence, query, source, grid, pipeline,
 * report, and calls finishCreate last. FormCreate prepares the company and period texts, and
 * RelatorioBeforePrint copies them into the header when B_ImprimeClick runs the report.
 */
#include "framework/processar_contabilizacao_inconsistencia.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/render.h"
#include "platform/ui/grids.h"
#include "platform/ui/prompter.h"

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner, "F_ProcessarContabilizacaoInconsistencia") {
    setCaption("Inconsistências Contábeis");
    // The flag is added to those the base already set; passing it alone would drop them.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);
    B_Imprime = new ui::SpeedButton(ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
    B_Imprime->setFixedSize(ToolBarBase::kLarguraBotao, ToolBarBase::kAlturaBotao);
    ToolBar1->adiciona(B_Imprime);
    B_Imprime->onClick = [this](QObject* s) { B_ImprimeClick(s); };

    Q_Inconsistencia = std::make_unique<db::Query>(db::defaultDatabase());
    // The alias descricao holds the first 250 characters of the error for the grid column, while
    // i.* still brings the full descricao_erro that the report prints.
    Q_Inconsistencia->setSql("select i.*, substr(i.descricao_erro, 1, 250) descricao\n"
                             "  from korva_fis.inconsistencia_contabilizacao i\n"
                             " order by i.data, i.especie");
    registerDataSet(Q_Inconsistencia.get());
    DS_Inconsistencia = std::make_unique<db::DataSource>(Q_Inconsistencia.get());

    cxGrid1 = new ui::GridView(this, "cxGrid1");
    cxGrid1->setDataSource(DS_Inconsistencia.get());
    const int empresa = cxGrid1->addColumn("CODIGO_EMPRESA", "Empresa", 60);
    cxGrid1->addColumn("DATA", "Data", 75);
    cxGrid1->addColumn("CHAVE", "Chave", 120);
    cxGrid1->addColumn("ESPECIE", "Espécie", 70);
    cxGrid1->addColumn("DOCUMENTO", "Documento", 90);
    cxGrid1->addColumn("DESCRICAO", "Descrição", 400);
    cxGrid1->addFooterSummary(empresa, ui::SummaryKind::Count, "Total:,0");
    corpo->addWidget(cxGrid1);

    // The pipeline must exist before montaRelatorio, which stores its raw pointer in the report.
    Q_Relatorio = std::make_unique<report::QueryPipeline>(Q_Inconsistencia.get(), "Q_Relatorio");
    montaRelatorio();
    finishCreate();
}

// runDestroy comes first, while all members are still alive. The grid is a child widget, deleted
// by the QWidget base only after the unique_ptr members are gone, so it would otherwise keep a
// pointer to a destroyed source.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    runDestroy();
    // The grid lets go of the source before the query and the source go.
    cxGrid1->setDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio() {
    Relatorio = std::make_unique<report::BandReport>("Relatorio");
    report::BandReport& r = *Relatorio;
    r.pipeline = Q_Relatorio.get();
    r.documentTitle = "Relação Inconsistências Contabilização";
    r.beforePrint = [this](report::BandReport& s) { RelatorioBeforePrint(s); };

    report::Band& cabecalho = r.pageHeader();
    cabecalho.height = 30;
    report::Element& titulo = cabecalho.addLabel("ppLabelTitulo", 0, 0, 197, 7, "Relação Inconsistências Contabilização");
    titulo.font.sizePt = 14;
    titulo.font.bold = true;
    titulo.align = report::Align::Center;
    cabecalho.addLabel("ppLabelEmpresa", 0, 10, 18, 5, "Empresa:").font.bold = true;
    // This label and pplbPeriodo are left empty and filled by name in RelatorioBeforePrint, so
    // their names must stay the same in both places.
    cabecalho.addLabel("pplbEmpresa", 19, 10, 120, 5, {});
    cabecalho.addLabel("ppLabelPeriodo", 140, 10, 17, 5, "Período:").font.bold = true;
    cabecalho.addLabel("pplbPeriodo", 158, 10, 39, 5, {});
    cabecalho.addLine("ppLineCabecalho", 0, 17, 197);
    struct Coluna {
        const char* nome;
        const char* titulo;
        const char* campo;
        double left, width;
    };
    // Each column starts one unit after the previous one ends: CHAVE covers 56 to 91 and DOCUMENTO
    // starts at 92. The description follows at 118 and with its width of 79 ends at 197, the
    // length of the lines. Widening one column means moving all those to its right.
    static const Coluna colunas[] = {{"CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 0, 15},
                                     {"ESPECIE", "Espécie", "ESPECIE", 16, 18},
                                     {"DATA", "Data", "DATA", 35, 20},
                                     {"CHAVE", "Chave", "CHAVE", 56, 35},
                                     {"DOCUMENTO", "Documento", "DOCUMENTO", 92, 25}};
    for (const Coluna& c : colunas) {
        cabecalho.addLabel(QString("ppLabel") + c.nome, c.left, 19, c.width, 5, c.titulo).font.bold = true;
        report::Element& e = r.detail().addDBText(QString("ppDB") + c.nome, c.left, 0.5, c.width, 4.5, c.campo,
                                                  QString(c.campo) == "DATA" ? "dd/mm/yyyy" : QString());
        e.font.sizePt = 8;
    }
    cabecalho.addLabel("ppLabelDescricao", 118, 19, 79, 5, "Descrição").font.bold = true;
    cabecalho.addLine("ppLineColunas", 0, 25, 197);
    r.detail().height = 5;
    // The error text can be long, so it is a memo that wraps and stretches instead of being held
    // to a height of 4.5.
    report::Element& descricao = r.detail().addDBMemo("ppDBDESCRICAO_ERRO", 118, 0.5, 79, 4.5, "DESCRICAO_ERRO");
    descricao.stretch = true;
    descricao.wordWrap = true;
    descricao.font.sizePt = 8;

    report::Band& rodape = r.pageFooter();
    rodape.height = 10;
    rodape.addLine("ppLineRodape", 0, 1, 197);
    rodape.addLabel("ppLabelEmissao", 0, 3, 16, 5, "Emissão:");
    rodape.addSysData("ppSystemDataHora", 17, 3, 50, 5, report::SysVar::DateTime);
    rodape.addLabel("ppLabelPagina", 170, 3, 12, 5, "Pag.:");
    rodape.addSysData("ppSystemPagina", 183, 3, 14, 5, report::SysVar::PageNumber);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble()).toUpper();
    // Today comes from the server's clock, not the workstation's, and serves as both ends of the
    // period.
    const QString hoje = db::formatDateTime(db::formatSettings().shortDateFormat, DataHoraServidor());
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    // The report goes to a printer the user picks in the printer dialog; cancelling it prints nothing.
    ui::PrinterChoice escolha;
    escolha.printer = report::defaultPrinter();
    // The printer is chosen before the report runs, so a cancelled dialog costs no pass over the
    // query.
    if (!ui::choosePrinter(escolha)) return;
    const report::Document completo = Relatorio->run();
    report::OutputOptions saida;
    saida.device = report::Device::Printer;
    saida.printer = report::printOptions(escolha, completo.title);
    report::output(completo, saida);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::BandReport& sender) {
    sender.element("pplbEmpresa").text = sEmpresaContabil;
    sender.element("pplbPeriodo").text = sPeriodoContabil;
}
