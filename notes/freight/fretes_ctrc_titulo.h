#pragma once
// "Informações para o Título": the data of the documents the freight package makes for a bill when it is
// printed or released: the payable side (title, or incoming note when an affiliated company pays) and the
// receivable side. Proposes from the sales parameters and the cargo nature, locks what the cargo nature
// fixes, checks accounts and due dates; OK copies everything into the bill list's title data.
#include <functional>

#include "framework/filter.h"

namespace db {
class Params;
class Query;
}
namespace ui {
class DateEdit;
class Edit;
class GroupBox;
class Label;
class Memo;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_Fretes_CTRC;

class TF_Fretes_CTRC_Titulo : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Fretes_CTRC_Titulo(TF_Fretes_CTRC* lista);
    ~TF_Fretes_CTRC_Titulo() override;

    int plano_contas_unificado = 0;
    ui::Panel *Panel1 = nullptr, *Panel2 = nullptr;
    ui::GroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    ui::Edit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    ui::SpeedButton *SpeedButton17 = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr,
                    *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;
    ui::Label *Label2 = nullptr, *Label4 = nullptr, *Label6 = nullptr, *Label10 = nullptr, *Label11 = nullptr,
              *Label13 = nullptr, *LabelVencimentoPagar = nullptr;
    ui::Memo *Memo1 = nullptr, *Memo2 = nullptr;
    ui::DateEdit *Vencimento_Pagar = nullptr, *Vencimento_Receber = nullptr;
    db::Query *Q_Parametro_Receber = nullptr, *Q_FreteCTRC = nullptr, *Q_NaturezaCarga = nullptr,
              *Q_ContaContabil = nullptr;

    void FormShow();
    void B_OKClick() override;
    void B_CancelaClick() override;
    void CustoExit(ui::Edit* campo, ui::Label* descricao);
    void EspecieExit();
    void ContaExit(ui::Edit* campo, ui::Label* descricao, char tipo);
    void VencimentoExit(ui::DateEdit* campo);
    void verifica_conta_contabil(char tipo, ui::Edit* conta);
    // The cargo nature's `inclui_titulo_pagar` (read by the list after the dialog closes).
    bool incluiTituloPagar() const;

    // The lookups of a side ('P' payable, 'R' receivable): its cost objects, its accounts or commitments.
    void pesquisaCusto(char tipo);
    void pesquisaConta(char tipo);

  private:
    void pesquisa(ui::Edit* campo, const QString& sql, const db::Params& valores, int resultado, int descricao,
                  const std::function<void()>& saida);
    TF_Fretes_CTRC* lista_;
};
