#pragma once
// The two print paths of the incoming-notes list that no control reaches: the print dialog that completes the
// note's customer, rural property and carrier before the configured print routine runs, and the single-note
// report with its destination company.
#include <memory>

#include "framework/filter.h"
#include "framework/print_form.h"
#include "framework/relatorio_default.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBEdit;
class Edit;
class Label;
class SpeedButton;
}  // namespace ui

class TF_NotasEntrada;

// "Impressão".
class TF_Nota_Entrada_Impressao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Impressao(TF_NotasEntrada& lista);

    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr;
    ui::Edit* Edit_Propriedade = nullptr;
    ui::Label *Lb_Cliente = nullptr, *Lb_Propriedade = nullptr, *Lb_Transportadora = nullptr;
    ui::SpeedButton *b_Cliente = nullptr, *b_propriedade = nullptr, *b_transportadora = nullptr;
    // The print settings the list keeps for its print routine.
    double propriedade = 0;
    QString tipoCliente;

    void FormShowImpressao();
    void DBEdit1Exit();
    void Edit_PropriedadeExit();
    void DBEdit2Exit();
    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    db::Query& nota() const;
    QString metodo_;
    TF_NotasEntrada& lista_;
};

// "Nota de Entrada": the single-note report.
class TF_Relatorio_Nota_Entrada_Unica : public TF_Relatorio_Default {
public:
    TF_Relatorio_Nota_Entrada_Unica(db::Query& nota);
    ~TF_Relatorio_Nota_Entrada_Unica() override;
    QString EmpresaDestino;
    db::Query* Q_Item_Entrada = nullptr;

private:
    db::Query& nota_;
};

class TF_RelNotasEntradaUnica : public TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_RelNotasEntradaUnica(TF_NotasEntrada& lista);

    ui::Edit *NotaEntradaID = nullptr, *EmpresaOrigemID = nullptr, *EmpresaOrigemRazaoSocial = nullptr,
             *EmpresaDestinoID = nullptr, *EmpresaDestinoRazaoSocial = nullptr;
    ui::SpeedButton* BtnPesquisaEmpresaDestino = nullptr;

    void FormShowUnica();
    void EmpresaDestinoIDExit();
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    // The report as it prints with the dialog's values.
    std::unique_ptr<TF_Relatorio_Nota_Entrada_Unica> criaRelatorio();

private:
    TF_NotasEntrada& lista_;
};
