#pragma once
// "Layout Nota Fiscal": the print layouts of fiscal notes kept as report templates in
// KORVA_FIS.LAYOUT_NOTA_FISCAL, found by their description; the detail window edits a layout's description
// and opens the designer "Gerador de Relatórios" on its template, with the note, item and IVA-retention
// pipelines as data. SetCustomForm defines a user paper form on the printer the notes print on.
#include <QMap>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "framework/detail_grid5.h"
#include "framework/entry_grid5.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace report {
class BandReport;
class Document;
class QueryPipeline;
}  // namespace report
namespace ui {
class DBEdit;
class DBGrid;
class Memo;
}  // namespace ui

// The designer: the template's text (the data-only report format), a preview over the first note, and the
// save question on closing.
class TF_GeradorRelatorios : public ui::Form {
    Q_OBJECT
  public:
    TF_GeradorRelatorios(QWidget* owner, const QString& nome, const QString& modelo,
                         std::function<report::Document(const QString&)> visualiza);
    ui::Memo* Memo1 = nullptr;
    ui::SpeedButton *B_Visualizar, *B_Fechar;
    bool modificado() const;
    QString modelo() const;
    // Set when the user chose to save: the template to store.
    std::function<void(const QString&)> salva;
    void B_VisualizarClick();

  private:
    QString original_;
    std::function<report::Document(const QString&)> visualiza_;
};

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_LayoutNotaFiscalDetalhe(QWidget* owner);
    ~TF_LayoutNotaFiscalDetalhe() override;

    ui::DBEdit* EdtDescricao = nullptr;
    ui::SpeedButton* B_AbrirArquivo = nullptr;
    db::Query *ppQ_Reports, *Q_NotaFiscal, *Q_ItemNota, *Q_Imprime_Comprovante_Retencao;
    std::unique_ptr<report::BandReport> CurrentReport;
    std::unique_ptr<report::QueryPipeline> RBpp_NotaFiscal, RBpp_ItemNota, RBpp_Imprime_Comprovante_Retencao;

    void FormShow() override;
    void B_AbrirArquivoClick();
    // The report of a template over the note `idNotaFiscal` (the first NF-e when 0) and the IVA retention
    // receipt `idComprovante` (the first receipt when 0).
    report::Document Documento(const QString& modelo, double idNotaFiscal = 0, double idComprovante = 0);
    // A template for a layout that has none yet.
    static QString ModeloInicial(const QString& nome);

    // How the designer runs (modal by default; tests take it over through the modal driver).
    static std::function<void(TF_GeradorRelatorios&)>& executor();

  private:
    void AtualizaQuerysReport();
    void DestroiFonteDados();
};

class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_LayoutNotaFiscal(QWidget* owner = nullptr);
    ~TF_LayoutNotaFiscal() override;

    ui::DBGrid* DBGrid1 = nullptr;
    TF_LayoutNotaFiscalDetalhe* detalhe() const { return detalhe_; }

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

    // `SetCustomForm`: defines (or redefines) the user form `nome` of `largura` × `altura` centimetres on
    // the printer the notes print on and selects it (its paper number is its place in the form list).
    // Without a printer nothing happens.
    void SetCustomForm(const QString& nome, int largura, int altura);

    // The forms defined on the current printer (millimetres), the one selected last ("" when none) and its
    // paper number.
    static QMap<QString, QSizeF> formularios();
    static QString formularioAtual();
    static int papelAtual();
    // What the system answers of its current printer: its name and the forms it lists before ours (the
    // form list starts with them); no answer when the system has no printer. By default the system's
    // default printer and the paper sizes it supports.
    struct Impressora {
        QString nome;
        int formularios = 0;
    };
    static std::function<std::optional<Impressora>()>& impressora();
    // A note about to be printed on the printer's selected form: every page takes the form's size (as the
    // printer's paper); nothing changes while no form is selected.
    static void aplicaFormulario(report::Document& documento);

  private:
    TF_LayoutNotaFiscalDetalhe* detalhe_ = nullptr;
};

extern TF_LayoutNotaFiscal* F_LayoutNotaFiscal;
extern TF_LayoutNotaFiscalDetalhe* F_LayoutNotaFiscalDetalhe;
