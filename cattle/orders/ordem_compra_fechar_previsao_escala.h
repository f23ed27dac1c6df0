#pragma once
// Fechar Previsão de Abate: closes or reopens the slaughter forecast of a production line for one day.
#include <QDate>

#include "platform/ui/form.h"

namespace ui {
class DateEdit;
class SpeedButton;
}  // namespace ui

class TF_OrdemCompraFecharPrevisaoEscala : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_OrdemCompraFecharPrevisaoEscala(QWidget* owner = nullptr);
    QDate vDataAbate;
    double vIdLinhaProducao = 0;
    ui::DateEdit* edtDataAbate;
    ui::SpeedButton *btnFechar, *B_Sair;
    void btnFecharClick();
};
