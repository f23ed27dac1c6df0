#pragma once
// The list of requested notes that produced no NF-e text, with a tip on the usual cause (a postal code not
// registered, or one without its city). Created by the NF-e preparation, filled, shown modally, released.
#include <QString>
#include <array>

#include "platform/ui/form.h"

class QTableWidget;
namespace ui {
class Button;
class Label;
class Memo;
class Panel;
}  // namespace ui

using TMnota = std::array<std::array<QString, 4>, 200>;

class TF_NFe_Msg : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_NFe_Msg(QWidget* owner = nullptr);

    ui::Label* lblMensagem = nullptr;
    QTableWidget* grdNotas = nullptr;
    ui::Button* btnDica = nullptr;
    ui::Button* btnOK = nullptr;
    ui::Panel* pnlDica = nullptr;
    ui::Memo* mmDica = nullptr;

    // Puts the second, third and fourth text of the first mtx_linha rows into the grid's three columns.
    void preencher_grid(const TMnota& mtx_nota, qint16 mtx_linha);

    void FormShow();
    void btnDicaClick();
};
