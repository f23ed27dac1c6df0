#pragma once
// "Impressão de Documentos": documents whose layout and data are registered in the database
// (KORVA.MODELO_DOCUMENTO). The user picks one of the models of his groups, fills the parameter controls
// built for it and views or prints: a report model (kind 'R') through its stored report template, any
// other model as one filled copy of its word-processing file per row of its data. The same window works
// without being shown for the consoles' commitment term.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "framework/print_form5.h"
#include "platform/report/document.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class Edit;
class GroupBox;
class Label;
class SpeedButton;
}  // namespace ui

class TF_ImprimeDocumento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_ImprimeDocumento(QWidget* owner = nullptr);
    ~TF_ImprimeDocumento() override;

    ui::Edit* edtDocumento = nullptr;
    ui::SpeedButton* btnDocumento = nullptr;
    ui::Label* lblDocumento = nullptr;
    ui::GroupBox* gbParametros = nullptr;
    db::Query* Q_Reports = nullptr;

    // Where a report model's document goes: the preview (view) or the printer (print) unless a caller
    // routes it elsewhere; `imprimir` tells which road produced it.
    std::function<void(const report::Document&, bool imprimir)> saida;

    // Turns a word-processing copy into a PDF for printing: the PDF's path, empty when the machine has no
    // converter. By default the office suite's headless converter, found at run time.
    using ConversorPdf = std::function<QString(const QString& documento)>;
    static void DefineConversorPdf(ConversorPdf conversor);
    // Turns a template of an older format (.doc, .rtf) into a DOCX beside it before the merge: the DOCX's
    // path, empty when the machine has no converter. By default the same office suite's converter.
    static void DefineConversorEditavel(ConversorPdf conversor);

    // Parameter values by name (value as text; a list's lines separated by line breaks).
    using Parametros = QList<QPair<QString, QString>>;
    void ImprimeDocumentoSemTela(double ID, const Parametros& Params, QObject* Sender);
    void VisualizaDocumentoSemTela(double ID, const Parametros& Params, QObject* Sender);
    // The consoles' hook: the print road with the window's own B_Visualiza as sender.
    void ImprimeDocumentoSemTela(double ID, const Parametros& Params) { ImprimeDocumentoSemTela(ID, Params, B_Visualiza); }

    // The document of a report model with the parameters bound by name, without the user's model groups
    // (the e-document printing window's CT-e documents). A missing or non-report model, a stored query that
    // is not one SELECT, or a template in another format raises.
    static report::Document RelatorioDoModelo(double ID, const Parametros& parametros);

    void btnDocumentoClick();
    void edtDocumentoExit();
    void CriaParametros(double ID);
    void LimpaParametros();
    void PesquisaParametroClick(QObject* Sender);
    void PesquisaListaClick(QObject* Sender);
    void ParametroExit(QObject* Sender);
    QString ComandoPesquisa(double ID, const QString& nome);
    void CriaConsultas(QChar tipo, double ID);
    void AtribuiParametros(QChar tipo, double ID);
    void LiberaConsultas(double ID);
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void FechaEditores();

    // The folder the word-processing copies are written to (private to the user).
    QString DiretorioTemp() const;
    // The copies of the last word-processing run, in order.
    const QStringList& DocumentosGerados() const { return documentos_; }
    // The data set built for a statement ("RBqry_" + NOME), null when none.
    db::Query* consulta(const QString& nome) const;

private:
    void roda(QObject* Sender, bool imprimir);
    void VisualizaRelatorio(double ID);
    void ImprimeRelatorio(double ID);
    void VisualizaEditor(QObject* Sender, double ID);
    void ImprimeEditor(QObject* Sender, double ID);
    // Writes the template and one filled copy per row of the top-level data sets; false after a warning.
    bool MesclaDocumentos(const QString& editor, double ID);
    // The program of the model's file; empty after the message that there is none.
    QString VerificaEditor();
    void avisoModelo(const QString& editor, const QString& segundaLinha = {});
    void semTela(double ID, const Parametros& Params, QObject* Sender, bool imprimir);
    double codigo() const;
    QWidget* controle(const QString& nome) const;
    report::Document relatorio(double ID);

    QString NovoDocumento, AntigoDocumento;
    QString diretorio_;
    QStringList documentos_;
    struct Consulta {
        QString nome;
        std::unique_ptr<db::Query> query;
        std::unique_ptr<db::DataSource> fonte;
    };
    std::vector<Consulta> consultas_;
};

extern TF_ImprimeDocumento* F_ImprimeDocumento;
