#pragma once
// "Detalhes Item": the editor of one cattle item of a cattle return note (description, unit, quantity, unit
// value, the ICMS and IPI situations and the nature of operation); the note detail copies the saved row to
// the note's matching service item.
#include "framework/detail_grid5.h"

class IDetalheItensSaida;

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBEdit;
class DBText;
class SpeedButton;
}  // namespace ui

class TF_NotasFiscaisGadoItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_NotasFiscaisGadoItensDetalhe(QWidget* owner, db::DataSource* itens, IDetalheItensSaida& detalhe);

    ui::DBEdit *DBEditDescricao = nullptr, *DBEditUnidade = nullptr, *DBEditQuantidade = nullptr,
               *DBEditValorUnitario = nullptr, *DBEditSituacaoIcms = nullptr, *DBEditSituacaoIpi = nullptr,
               *DBEditNatureza = nullptr;
    ui::SpeedButton *b_unidade = nullptr, *b_situacao_icms = nullptr, *b_situacao_ipi = nullptr,
                    *b_natureza = nullptr;
    ui::DBText *DBTextNotaEntrada = nullptr, *DBTextUnidade = nullptr, *DBTextTotal = nullptr,
               *DBTextSituacaoIcms = nullptr, *DBTextSituacaoIpi = nullptr, *DBTextNatureza = nullptr;

    void FormShow() override;
    void totalExit();
    void DBEditNaturezaExit();
    void b_naturezaClick();

  private:
    db::Query& item() const;
    bool emEdicao() const;
    db::DataSource* itens_;
    IDetalheItensSaida& detalhe_;
};
