#pragma once
// The follow-up dialogs of a receivable: "Acompanhamento de Cobrança" enters or changes one collection
// comment of the title editor's comment list (the comment, an optional next follow-up date, an optional new
// collection situation); "Observação Instrução" shows an instruction's full observation.
#include "framework/detail_grid5.h"
#include "framework/filter.h"

namespace db {
class DataSource;
}
namespace ui {
class CheckBox;
class DBDateEdit;
class DBLookupComboBox;
class DBMemo;
}  // namespace ui

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Acompanhamento_Titulo_Receber(QWidget* owner);
    ~TF_Acompanhamento_Titulo_Receber() override;

    ui::DBMemo* DBRichEdit1 = nullptr;
    ui::CheckBox* cbProxAcompanhamento = nullptr;
    ui::DBDateEdit* DBEDATA_PROX_OCORRENCIA = nullptr;
    ui::CheckBox* chkModificarSituacaoCobranca = nullptr;
    ui::DBLookupComboBox* dblcbSituacaoCobranca = nullptr;
    db::Query* Q_Situacao = nullptr;
    db::DataSource* DS_Situacao = nullptr;

    void FormShow() override;
    void cbProxAcompanhamentoClick();
    void chkModificarSituacaoCobrancaClick();

  private:
    void liga();
    db::DataSource* ligado_ = nullptr;
    db::DataSource* ds_ = nullptr;
};

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    Q_OBJECT
  public:
    TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* owner, db::DataSource* instrucoes);
    ui::DBMemo* DBMemo1 = nullptr;
};
