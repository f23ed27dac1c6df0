#include "notes/invoiced/layout_nota_fiscal.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "edoc/manager/impressao_formulario.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/band_report.h"
#include "platform/report/document.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/render.h"
#include "platform/report/report_template.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_LayoutNotaFiscal* F_LayoutNotaFiscal = nullptr;
TF_LayoutNotaFiscalDetalhe* F_LayoutNotaFiscalDetalhe = nullptr;

namespace {

// Each printer's user forms as this process defined them, in the order the spooler lists them.
QHash<QString, QList<QPair<QString, QSizeF>>>& listas() {
    static QHash<QString, QList<QPair<QString, QSizeF>>> l;
    return l;
}

// The printer the form was selected on.
QString& impressoraAtual() {
    static QString i;
    return i;
}

QString& atual() {
    static QString a;
    return a;
}

int& papel() {
    static int p = 0;
    return p;
}

db::Query* consulta(const QString& sql) {
    auto* q = new db::Query();
    q->setSql(sql);
    return q;
}

}  // namespace

// --- Custom paper form -----------------------------------------------------------------------------

std::function<std::optional<TF_LayoutNotaFiscal::Impressora>()>& TF_LayoutNotaFiscal::impressora() {
    static std::function<std::optional<Impressora>()> consulta = []() -> std::optional<Impressora> {
        const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
        if (padrao.isNull()) return std::nullopt;
        return Impressora{padrao.printerName(), int(padrao.supportedPageSizes().size())};
    };
    return consulta;
}

void TF_LayoutNotaFiscal::SetCustomForm(const QString& nome, int largura, int altura) {
    const std::optional<Impressora> resposta = impressora() ? impressora()() : std::nullopt;
    if (!resposta) return;  // a system without printers: nothing to define the form on
    auto& l = listas()[resposta->nome];
    for (int i = 0; i < l.size(); ++i)
        if (l[i].first == nome) {
            l.removeAt(i);
            break;
        }
    const int quantidade = resposta->formularios + int(l.size());
    l.append({nome, QSizeF(largura * 10.0, altura * 10.0)});
    impressoraAtual() = resposta->nome;
    atual() = nome;
    papel() = quantidade + 1;
}

QMap<QString, QSizeF> TF_LayoutNotaFiscal::formularios() {
    QMap<QString, QSizeF> m;
    for (const auto& f : listas().value(impressoraAtual())) m.insert(f.first, f.second);
    return m;
}

QString TF_LayoutNotaFiscal::formularioAtual() { return atual(); }

void TF_LayoutNotaFiscal::aplicaFormulario(report::Document& documento) {
    const auto formulario = formularios().find(atual());
    if (atual().isEmpty() || formulario == formularios().end()) return;
    for (int i = 0; i < documento.pageCount(); ++i) {
        report::Page& pagina = documento.page(i);
        pagina.widthMm = formulario->width();
        pagina.heightMm = formulario->height();
    }
}
int TF_LayoutNotaFiscal::papelAtual() { return papel(); }

// --- Browse window ---------------------------------------------------------------------------------

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(QWidget* owner) : TF_EntryGrid5(owner, "F_LayoutNotaFiscal") {
    F_LayoutNotaFiscal = this;
    setCaption("Layout Nota Fiscal");
    B_Localiza->setVisible(false);
    B_Print->setVisible(false);
    MainTable->setSql("SELECT l.*\n  FROM korva_fis.layout_nota_fiscal l");
    UPD_MainTable->insertSQL.setText(
        "INSERT INTO KORVA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO)\n"
        "VALUES (:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO)");
    UPD_MainTable->modifySQL.setText(
        "UPDATE KORVA_FIS.LAYOUT_NOTA_FISCAL SET DESCRICAO = :DESCRICAO\n"
        " WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    UPD_MainTable->deleteSQL.setText(
        "DELETE FROM KORVA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    MainTable->afterInsert = [](db::Query& q) {
        q.fieldByName("ID_LAYOUT_NOTA_FISCAL").setValue(ProximoSequencial("KORVA_FIS.SQ_LAYOUT_NOTA_FISCAL"));
    };
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->addColumn("ID_LAYOUT_NOTA_FISCAL", "Código", 60);
    DBGrid1->addColumn("DESCRICAO", "Descrição", 300);
    DBGrid1->setReadOnly(true);
    DBGrid1->onDblClick = [this](QObject*) { B_AlteraClick(); };
    Corpo->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    detalhe_ = new TF_LayoutNotaFiscalDetalhe(this);
    finishCreate();
}

TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal() {
    runDestroy();
    delete detalhe_;
    if (F_LayoutNotaFiscal == this) F_LayoutNotaFiscal = nullptr;
    delete DBGrid1;
}

void TF_LayoutNotaFiscal::FormShow() {
    TF_EntryGrid5::FormShow();
    MainTable->close();
    MainTable->open();
}

void TF_LayoutNotaFiscal::B_NovoClick() { detalhe_->NovoRegistro(*MainTable); }

void TF_LayoutNotaFiscal::B_AlteraClick() {
    if (MainTable->isEmpty()) return;
    detalhe_->AlteraRegistro(*MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick() {
    if (MainTable->isEmpty()) return;
    int retorno = 0;
    detalhe_->ExcluiRegistro(*MainTable, true, retorno);
}

// --- Detail window and designer --------------------------------------------------------------------

std::function<void(TF_GeradorRelatorios&)>& TF_LayoutNotaFiscalDetalhe::executor() {
    static std::function<void(TF_GeradorRelatorios&)> e;
    return e;
}

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner, "F_LayoutNotaFiscalDetalhe") {
    F_LayoutNotaFiscalDetalhe = this;
    setCaption("Detalhes Layout Nota Fiscal");
    auto* linha = ui::addRow(Corpo);
    EdtDescricao = ui::labelled(linha, "Descrição", new ui::DBEdit(this, "EdtDescricao"), 1);
    EdtDescricao->setMaxLength(40);
    EdtDescricao->setCharCase(ui::CharCase::Upper);
    B_AbrirArquivo = new ui::SpeedButton(this, "B_AbrirArquivo", "A&brir Arquivo");
    linha->addWidget(B_AbrirArquivo);
    B_AbrirArquivo->onClick = [this](QObject*) { B_AbrirArquivoClick(); };
    ppQ_Reports = consulta("SELECT * FROM KORVA_FIS.LAYOUT_NOTA_FISCAL L\nWHERE L.DESCRICAO = :NOME");
    Q_NotaFiscal = new db::Query();
    Q_ItemNota = new db::Query();
    // The receipt's figures are the sums of its invoices; the words write the retained total.
    Q_Imprime_Comprovante_Retencao = consulta(
        "SELECT R.NUMERO_COMPROVANTE NUMERO, R.DATA_PAGAMENTO, F.RAZAO_SOCIAL NOME_FORNECEDOR, F.CGC RUC,\n"
        "       R.DATA_COMPROVANTE,\n"
        "       KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(R.ID_RELACIONAMENTO_RETENCAO_IVA) TITULOS,\n"
        "       NVL(T.VALOR_TRANSACAO, 0) VALOR_TRANSACAO, NVL(T.IVA_INCLUIDO, 0) IVA_INCLUIDO,\n"
        "       NVL(T.VALOR_TRANSACAO, 0) + NVL(T.IVA_INCLUIDO, 0) TOTAL,\n"
        "       NVL(T.RETENCAO_5, 0) RETENCAO_5, NVL(T.RETENCAO_10, 0) RETENCAO_10,\n"
        "       NVL(T.RETENCAO_5, 0) + NVL(T.RETENCAO_10, 0) TOTAL_RETENCAO,\n"
        "       KORVA.EXTENSO_ESPANHOL(NVL(T.RETENCAO_5, 0) + NVL(T.RETENCAO_10, 0), R.CODIGO_INDICE) TOTAL_EXTENSO,\n"
        "       P.ID_LAYOUT_COMPROVANTE, P.PERCENTUAL_RETENCAO_5, P.PERCENTUAL_RETENCAO_10, I.CIFRA\n"
        "  FROM KORVA_FIS.RELACIONAMENTO_RETENCAO_IVA R\n"
        "  LEFT JOIN (SELECT ID_RELACIONAMENTO_RETENCAO_IVA, SUM(VALOR_TRANSACAO) VALOR_TRANSACAO,\n"
        "                    SUM(IVA_INCLUIDO) IVA_INCLUIDO, SUM(RETENCAO_5) RETENCAO_5, SUM(RETENCAO_10) RETENCAO_10\n"
        "               FROM KORVA_FIS.TITULO_RETENCAO_IVA GROUP BY ID_RELACIONAMENTO_RETENCAO_IVA) T\n"
        "    ON T.ID_RELACIONAMENTO_RETENCAO_IVA = R.ID_RELACIONAMENTO_RETENCAO_IVA\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = R.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVA_FIS.PARAMETRO_RETENCAO_IVA P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = R.CODIGO_INDICE\n"
        " WHERE R.ID_RELACIONAMENTO_RETENCAO_IVA = :ID_RELACIONAMENTO_RETENCAO_IVA");
    FirstTabField = EdtDescricao;
    finishCreate();
}

TF_LayoutNotaFiscalDetalhe::~TF_LayoutNotaFiscalDetalhe() {
    runDestroy();
    DestroiFonteDados();
    CurrentReport.reset();
    if (F_LayoutNotaFiscalDetalhe == this) F_LayoutNotaFiscalDetalhe = nullptr;
    for (db::Query* q : {ppQ_Reports, Q_NotaFiscal, Q_ItemNota, Q_Imprime_Comprovante_Retencao}) delete q;
}

void TF_LayoutNotaFiscalDetalhe::FormShow() {
    if (MainTable && !EdtDescricao->field()) EdtDescricao->bind(new db::DataSource(MainTable), "DESCRICAO");
    TF_DetailGrid5::FormShow();
}

void TF_LayoutNotaFiscalDetalhe::DestroiFonteDados() {
    RBpp_NotaFiscal.reset();
    RBpp_ItemNota.reset();
    RBpp_Imprime_Comprovante_Retencao.reset();
}

void TF_LayoutNotaFiscalDetalhe::AtualizaQuerysReport() {
    // The console's note and item queries, parameters by position with their names and types.
    TImpressaoFormulario console({}, {}, {});
    for (auto [destino, origem] : {std::pair{Q_NotaFiscal, &console.Q_NotaFiscal}, {Q_ItemNota, &console.Q_ItemNota}}) {
        destino->close();
        destino->setSql(origem->sql().text());
        // The same text gives the same names by position; the types follow.
        for (int i = 0; i < origem->params().count() && i < destino->params().count(); ++i)
            destino->params()[i].setDataType(origem->params()[i].dataType());
    }
    RBpp_NotaFiscal = std::make_unique<report::QueryPipeline>(Q_NotaFiscal, "RBpp_NotaFiscal");
    RBpp_ItemNota = std::make_unique<report::QueryPipeline>(Q_ItemNota, "RBpp_ItemNota");
    RBpp_Imprime_Comprovante_Retencao =
        std::make_unique<report::QueryPipeline>(Q_Imprime_Comprovante_Retencao, "RBpp_Imprime_Comprovante_Retencao");
}

QString TF_LayoutNotaFiscalDetalhe::ModeloInicial(const QString& nome) {
    QString modelo = QStringLiteral(R"({
  "format": "korva-report",
  "page": {"width": 210, "height": 297, "landscape": false, "margins": 6.35},
  "pipeline": "RBpp_NotaFiscal",
  "bands": {
    "title": {"height": 10, "elements": [
      {"kind": "label", "name": "Titulo", "left": 10, "top": 2, "width": 190, "height": 6, "text": "%1"}]},
    "detail": {"height": 8, "elements": [
      {"kind": "field", "name": "Numero", "left": 10, "top": 2, "width": 40, "height": 5,
       "pipeline": "RBpp_NotaFiscal", "field": "NUMERO_DOCUMENTO"}],
      "subReports": [{"name": "Itens", "pipeline": "RBpp_ItemNota", "bands": {"detail": {"height": 5, "elements": [
        {"kind": "field", "name": "Produto", "left": 10, "top": 0, "width": 120, "height": 5,
         "pipeline": "RBpp_ItemNota", "field": "DESCRICAO_PRODUTO"}]}}}]}
  }
}
)");
    QString texto = nome;
    texto.replace('\\', "\\\\").replace('"', "\\\"");
    return modelo.arg(texto);
}

report::Document TF_LayoutNotaFiscalDetalhe::Documento(const QString& modelo, double idNotaFiscal, double idComprovante) {
    if (idNotaFiscal == 0)
        idNotaFiscal = db::defaultDatabase()->connection().scalar("SELECT MIN(ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL").toDouble();
    for (db::Query* q : {Q_NotaFiscal, Q_ItemNota}) {
        q->close();
        q->paramByName("id_nota_fiscal").setValue(idNotaFiscal);
        q->open();
    }
    if (idComprovante == 0)
        idComprovante = db::defaultDatabase()->connection().scalar(
            "SELECT MIN(ID_RELACIONAMENTO_RETENCAO_IVA) FROM KORVA_FIS.RELACIONAMENTO_RETENCAO_IVA").toDouble();
    Q_Imprime_Comprovante_Retencao->close();
    Q_Imprime_Comprovante_Retencao->paramByName("ID_RELACIONAMENTO_RETENCAO_IVA").setValue(idComprovante);
    Q_Imprime_Comprovante_Retencao->open();
    CurrentReport = std::make_unique<report::BandReport>("CurrentReport");
    report::loadTemplate(*CurrentReport, modelo, [this](const QString& nome) -> report::DataPipeline* {
        if (nome.compare("RBpp_NotaFiscal", Qt::CaseInsensitive) == 0) return RBpp_NotaFiscal.get();
        if (nome.compare("RBpp_ItemNota", Qt::CaseInsensitive) == 0) return RBpp_ItemNota.get();
        if (nome.compare("RBpp_Imprime_Comprovante_Retencao", Qt::CaseInsensitive) == 0)
            return RBpp_Imprime_Comprovante_Retencao.get();
        return nullptr;
    });
    return CurrentReport->run();
}

void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick() {
    // 1. A new layout is saved first, so that its template has a row to be stored in.
    if (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert) {
        Grava();
        MainTable->edit();
    }
    const QString nome = MainTable->fieldByName("DESCRICAO").asString().trimmed();
    if (nome.isEmpty()) {
        ui::showMessage("É necessário preencher o campo Descrição! Por favor, verifique!", ui::MessageKind::Error);
        throw ui::Abort();
    }
    // 3-5.
    CurrentReport.reset();
    DestroiFonteDados();
    AtualizaQuerysReport();
    // 6.
    ppQ_Reports->close();
    ppQ_Reports->paramByName("NOME").setValue(nome);
    ppQ_Reports->open();
    const QString modelo = ppQ_Reports->isEmpty() || ppQ_Reports->fieldByName("LAYOUT").isNull()
                               ? QString()
                               : ppQ_Reports->fieldByName("LAYOUT").asString();
    // 7.
    TF_GeradorRelatorios designer(this, nome, modelo.isEmpty() ? ModeloInicial(nome) : modelo,
                                  [this](const QString& m) { return Documento(m); });
    const QVariant id = ppQ_Reports->isEmpty() ? MainTable->fieldByName("ID_LAYOUT_NOTA_FISCAL").value()
                                               : ppQ_Reports->fieldByName("ID_LAYOUT_NOTA_FISCAL").value();
    // A saved template is committed at once, whatever the designer does afterwards.
    designer.salva = [id](const QString& texto) {
        db::Database* base = db::defaultDatabase();
        base->connection().execute(
            "UPDATE KORVA_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :LAYOUT WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL",
            {{"LAYOUT", texto}, {"OLD_ID_LAYOUT_NOTA_FISCAL", id}});
        if (base->inTransaction()) base->commit();
    };
    db::Database* base = db::defaultDatabase();
    if (!base->inTransaction()) base->startTransaction();
    try {
        if (executor())
            executor()(designer);
        else
            designer.showModal();
        if (base->inTransaction()) base->commit();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        throw;
    }
}

TF_GeradorRelatorios::TF_GeradorRelatorios(QWidget* owner, const QString& nome, const QString& modelo,
                                           std::function<report::Document(const QString&)> visualiza)
    : ui::Form(owner, "F_GeradorRelatorios"), original_(modelo), visualiza_(std::move(visualiza)) {
    setCaption("Gerador de Relatórios");
    setWindowState(Qt::WindowMaximized);
    auto* col = new QVBoxLayout(this);
    auto* barra = ui::addRow(col);
    B_Visualizar = new ui::SpeedButton(this, "B_Visualizar", "&Visualizar");
    B_Fechar = new ui::SpeedButton(this, "B_Fechar", "&Fechar");
    barra->addWidget(new ui::Label(this, "Lb_Nome", nome));
    barra->addStretch();
    barra->addWidget(B_Visualizar);
    barra->addWidget(B_Fechar);
    Memo1 = new ui::Memo(this, "Memo1");
    Memo1->setText(modelo);
    col->addWidget(Memo1, 1);
    B_Visualizar->onClick = [this](QObject*) { B_VisualizarClick(); };
    B_Fechar->onClick = [this](QObject*) { closeForm(); };
    onCloseQuery = [this](ui::Form&, bool& pode) {
        if (!modificado()) return;
        const int r = ui::ask("Deseja salvar as alterações?", ui::Buttons::YesNoCancel, ui::mrNone, {},
                              ui::MessageKind::Confirmation);
        if (r == ui::mrCancel) {
            pode = false;
            return;
        }
        if (r == ui::mrYes && salva) {
            salva(this->modelo());
            original_ = this->modelo();
        }
    };
    finishCreate();
}

bool TF_GeradorRelatorios::modificado() const { return Memo1->text() != original_; }
QString TF_GeradorRelatorios::modelo() const { return Memo1->text(); }

void TF_GeradorRelatorios::B_VisualizarClick() {
    if (!visualiza_) return;
    try {
        report::printOrPreview(visualiza_(modelo()), false);
    } catch (const report::TemplateError& e) {
        ui::showMessage(QString::fromUtf8(e.what()), ui::MessageKind::Error);
    }
}
