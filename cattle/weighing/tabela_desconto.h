#pragma once
// The order's discount tables: copying the company's discount rows into an order (optional filters by
// species, class, typification and quality, one committed row at a time behind a progress bar) and the
// editor of one row of the order's copy, where only the percentage changes.
#include <memory>

#include "framework/detail_grid5.h"
#include "framework/form5.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBEdit;
class Label;
class NumericEdit;
class ProgressBar;
class SpeedButton;
}  // namespace ui

class TF_OrdemCompraDetalheInsereTabelaDesconto : public TF_Single_Form5 {
    Q_OBJECT
  public:
    // The order and its company default to the order the detail window edits.
    TF_OrdemCompraDetalheInsereTabelaDesconto(QWidget* owner = nullptr, double idOrdem = -1, double empresa = -1);
    double idOrdem = 0, empresa = 0;
    ui::NumericEdit *nedtEspecie, *nedtClassificacao, *nedtTipificacao, *nedtQualidade;
    ui::Label *lblEspecie, *lblClassificacao, *lblTipificacao, *lblQualidade, *lblEmpresa;
    ui::SpeedButton *btnEspecie, *btnClassificacao, *btnTipificacao, *btnQualidade, *btnConfirma;
    ui::ProgressBar* ProgressBar1;

    void FormShow() override;
    void btnConfirmaClick();
    void nedtEspecieExit();
    void nedtClassificacaoExit();
    void nedtTipificacaoExit();
    void nedtQualidadeExit();
    void btnClassificacaoClick();
};

class TF_TabelaDescontoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_TabelaDescontoDetalhe(QWidget* owner = nullptr);
    ~TF_TabelaDescontoDetalhe() override;
    int vCodigoEmpresa = 0;
    ui::DBEdit *edtEspecie, *edtClassificacao, *edtTipificacao, *edtQualidade, *edtPercentual;
    ui::DBEdit *edtDescEspecie, *edtDescClassificacao, *edtDescTipificacao, *edtDescQualidade, *edtEmpresa, *edtPesoInicial,
        *edtPesoFinal;
    ui::SpeedButton *btnEspecie, *btnClassificacao, *btnTipificacao, *btnQualidade;
    std::unique_ptr<db::DataSource> DS_Registro;

    // The order's discount list (the rows the editor works on), saving only the percentage with its stamp.
    static std::unique_ptr<db::Query> listaOrdem(double idOrdem);
    void FormShow() override;
    void B_NovoClick() override;
    void HabilitaChaves();
    void edtEspecieExit();
    void edtClassificacaoExit();
    void edtTipificacaoExit();
    void edtQualidadeExit();
};
