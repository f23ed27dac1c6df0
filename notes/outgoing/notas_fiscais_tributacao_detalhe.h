#pragma once
// "Detalhe Tributação de Impostos": the record editor of one tax line of an outgoing note (per nature of
// operation and tax, the taxed, exempt, "other" or substituted amount with base, rate and tax debited),
// opened by the note detail on its tax-line query to add or correct a line by hand.
#include <QString>

#include "framework/detail_grid5.h"

class IDetalheItensSaida;

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBEdit;
class DBRadioGroup;
class DBText;
class Label;
class SpeedButton;
}  // namespace ui

// The condition that tax `T` (a KORVA_FIS.TIPO_IMPOSTO row) is an outgoing tax of the country of company
// :EMPRESA. The company names its country by the country's id, the country's taxes are kept under its code:
// the lookup offers by it and the tax line's check accepts by it, so what is offered is never refused.
QString condicaoImpostoSaidaDoPais();

class TF_NotasFiscaisTributacaoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_NotasFiscaisTributacaoDetalhe(QWidget* owner, db::DataSource* linhas, IDetalheItensSaida& detalhe);

    ui::DBEdit *DBEditNatureza = nullptr, *DBEditImposto = nullptr, *DBEditBase = nullptr,
               *DBEditAliquota = nullptr, *DBEditValor = nullptr, *DBEditObservacoes = nullptr,
               *DBEditAliquotaCorresp = nullptr;
    ui::SpeedButton *b_natureza = nullptr, *b_imposto = nullptr;
    ui::DBText *DBTextNatureza = nullptr, *DBTextImposto = nullptr;
    ui::Label* LabelBase = nullptr;
    ui::DBRadioGroup* MovrenDBRadioGroup2 = nullptr;

    void FormShow() override;
    void HabilitaDesabilita();
    void calcularImpostoDebitado();
    void MovrenDBRadioGroup2Click();
    void b_naturezaClick();
    void DBEditNaturezaExit();
    void b_impostoClick();
    void DBEditImpostoExit();
    void B_GravaClick() override;

  private:
    db::Query& linha() const;
    db::DataSource* linhas_;
    IDetalheItensSaida& detalhe_;
};
