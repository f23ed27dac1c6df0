#pragma once
// Itens da Compra de Gado: the editor of one item line of a purchase order (species, breed, head count,
// average weight, unit price, payment form, adviser's commission, justification).
#include "framework/detail_grid5.h"

namespace db {
class DataSource;
}
namespace ui {
class DBEdit;
class DBMemo;
class DBRadioGroup;
class Label;
class SpeedButton;
}  // namespace ui

class TF_OrdemCompraItens : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_OrdemCompraItens(QWidget* owner, db::DataSource* itens);

    ui::DBEdit *DBEdit5, *DBEdit1, *DBEdit2, *DBEdit3, *DBEditValorUnitario, *DBEdit6;
    ui::DBText *DBText1, *DBText2;  // the breed's and the species' names beside their codes
    ui::Label *Label7, *lblJustificativa;
    ui::DBRadioGroup* rdgFormaPagamento;
    ui::DBMemo* mmJustificativa;
    ui::SpeedButton *b_raca, *SpeedButton12;
    // The adviser's commission type of the current order.
    int idEspecieComissao = 0, utiliza = 0, permite_alterar_aliquota = 0;

    void FormShow() override;
    void DBEdit1Exit();
    void DBEdit5Exit();
    void b_racaClick();
    void SpeedButton12Click();
};

extern TF_OrdemCompraItens* F_OrdemCompraItens;

// The adviser's commission type: `utiliza` 1 when it is a percentage per species.
struct TComissaoEspecie {
    int idEspecieComissao = 0;
    int utiliza = 0;
    int permite_alterar_aliquota = 0;
};
void ComissaoEspecie(const QString& codigoAssessor, TComissaoEspecie& comissao);
// The commission rate of a type for a species; raises when the type has none for it.
double aliquotaComissaoEspecie(int idTipoComissao, double idEspecieGado);
