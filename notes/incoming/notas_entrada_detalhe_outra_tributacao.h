#pragma once
// "Detalhes Imposto": a further tax or withholding of an incoming note, typed by hand.
#include "framework/detail_grid2.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBCheckBox;
class DBEdit;
class DBText;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_NotasEntradaDetalhe;

class TF_NotasEntradaDetalheOutraTributacao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheOutraTributacao(TF_NotasEntradaDetalhe& nota, db::DataSource* ds);

    ui::DBEdit *DBEditNatureza = nullptr, *DBEditImposto = nullptr, *DBEditCodigoRetencao = nullptr,
               *DBEditBase = nullptr, *DBEditAliquota = nullptr, *DBEditValor = nullptr;
    ui::DBText *DBTextNatureza = nullptr, *DBTextImposto = nullptr, *DBTextRetencao = nullptr;
    ui::SpeedButton *btnNatureza = nullptr, *b_imposto = nullptr, *b_CodigoRetencao = nullptr;
    ui::Panel* PanelRetencao = nullptr;
    ui::DBCheckBox* MovrenDBCheckBox1 = nullptr;

    void FormShow() override;
    void ImpostoExit();
    void NaturezaExit();
    void RetencaoExit();
    void BaseExit();
    void AliquotaExit();
    // The checks before a line is posted (the other-tax list's before-post step).
    void validaAntesGravar(db::Query& q);
    // The country of the note's company.
    int codigoPais() const;

private:
    db::Query& linha() const;
    TF_NotasEntradaDetalhe& nota_;
    db::DataSource* ds_;
    bool novaLinha_ = false;
};
