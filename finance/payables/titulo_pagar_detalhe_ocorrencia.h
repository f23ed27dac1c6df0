#pragma once
// One occurrence of a payable: a kind, its complement and an observation, on the detail window's
// occurrence data set. Kinds that change the title are applied by the database when the row is stored.
#include "framework/detail_grid2.h"
#include "framework/form5.h"

namespace db {
class Query;
}
namespace ui {
class DBEdit;
class DBDateEdit;
class DBMemo;
class DBText;
class MaskEdit;
class Memo;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe* detalhe);
    ui::DBDateEdit* MovrenDBDateTimeEdit1 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;
    ui::SpeedButton* b_ocorrencia = nullptr;
    ui::DBText* DBText3 = nullptr;
    ui::MaskEdit* MovrenMaskEdit1 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    void FormShow() override;
    void DBEdit1Exit();
    void b_ocorrenciaClick();
    void B_NovoClick() override;

private:
    void semPermissao(const QString& descricao);
    TF_Titulo_Pagar_Detalhe* detalhe_;
    db::Query* q_;
    QVariant tipoAplicado_;
};

extern TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia;

// The whole observation of an occurrence, read only.
class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* owner);
    ui::Memo* mObservacao = nullptr;
};
