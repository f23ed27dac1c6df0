#pragma once
#include <functional>
// The small windows of the invoiced-note browser: cancelling a note, the first form number before
// printing, the confirmation when an order's value does not match its titles, the bulk change of the body
// observation, the volumes editor, and the freight-bill windows the browser starts. All of them work on
// the browser through F_Nota_Faturada.
#include "framework/detail_grid2.h"
#include "framework/filter.h"

namespace db {
class DataSource;
}
namespace ui {
class Button;
class CheckBox;
class DBGrid;
class Edit;
class Label;
class Memo;
class NumericEdit;
class RadioGroup;
}  // namespace ui

class TF_Nota_Faturada;

class TF_Nota_Fiscal_Cancela : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Nota_Fiscal_Cancela(QWidget* owner);
    ~TF_Nota_Fiscal_Cancela() override;
    ui::Edit* Edit1 = nullptr;  // "Motivo do Cancelamento"
    ui::CheckBox* CheckBox1 = nullptr;
    db::Query* Q_Nota = nullptr;
    void FormShow();
    void B_OKClick() override;
    void FormClose();
};

class TF_Numero_Nota : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Numero_Nota(QWidget* owner);
    ui::NumericEdit* Edit1 = nullptr;
    bool ok = false;
    void FormShow();
    void B_OKClick() override;
    void B_CancelaClick() override;
};

class TF_Faturamento_Mensagem : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Mensagem(QWidget* owner);
    ui::Label *Label1 = nullptr, *Label2 = nullptr;
    ui::Button *B_Sim = nullptr, *B_Nao = nullptr;
    bool confirma = false;
};

class TF_AtualizaObservacaoNota : public TFilter {
    Q_OBJECT
  public:
    explicit TF_AtualizaObservacaoNota(QWidget* owner);
    ui::Memo* Memo1 = nullptr;
    ui::RadioGroup* RadioGroup1 = nullptr;  // "Sobrepor", "Acrescentar"
    void FormShow();
    void B_OKClick() override;
};

class TF_Nota_Faturada_Volumes : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Faturada_Volumes(TF_Nota_Faturada* browser);
    ui::DBGrid* DBGrid1 = nullptr;
    void FormShow() override;
};

// The freight-bill windows ("Gerar CTRC" and the "CTRC" options) live with the freight bills, which install
// these when their module starts; unset, the freight button does nothing.
extern std::function<void()> AbreGerarFrete;
extern std::function<void(QWidget* dono)> AbreOpcoesCTRC;
