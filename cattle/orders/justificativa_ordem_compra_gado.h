#pragma once
// Justificativa Ordem de Compra Gado: the reason for cancelling an order, written on the order record.
#include "platform/ui/form.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBMemo;
class Button;
}  // namespace ui

class TF_JustificativaOrdemCompraGado : public ui::Form {
    Q_OBJECT
  public:
    TF_JustificativaOrdemCompraGado(QWidget* owner, db::Query& ordem);
    ~TF_JustificativaOrdemCompraGado() override;
    ui::DBMemo* DBMemo1;
    ui::Button* B_Sair;

  private:
    db::Query& ordem_;
    db::DataSource* ds_;
};
