#pragma once
// "Valores não retidos por Processos Administrativos/Judiciais": the suspension processes invoked for one goods
// item and one kind of social-security withholding ('P' principal, 'A' additional), the amount not withheld
// under each, and their total. Rows are written as soon as they are posted or deleted.
#include "framework/form5.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class DBGrid;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5 {
    Q_OBJECT
public:
    // The one order of the arguments for every caller: owner, item, kind, company.
    TF_Nota_Entrada_Detalhe_Item_Processos(QWidget* owner, qint64 pSequencialItemEntrada, const QString& pTipo,
                                           double pCodigoEmpresa);
    ~TF_Nota_Entrada_Detalhe_Item_Processos() override;

    double FCodigoEmpresa = 0;
    QString FTipo;
    double FSequencialItemEntrada = 0;

    ui::DBGrid* grdProcessosItemEntrada = nullptr;
    ui::SpeedButton *b_add_obj_custo_empenho = nullptr, *b_exc_obj_custo_empenho = nullptr;
    ui::Label* lblTotalRetido = nullptr;  // footer sum of "Valor Retido"
    db::Query* qryItemProcesso = nullptr;
    db::DataSource* dsItemProcesso = nullptr;
    db::UpdateSql* updItemProcesso = nullptr;

    void FormShow() override;
    void B_SairClick(QObject* sender) override;
    void b_add_obj_custo_empenhoClick();
    void b_exc_obj_custo_empenhoClick();
    // The process lookup for the current row: only the suspensions of the list's company are offered.
    void pesquisaProcesso();
    // The total not withheld over every row (a pending edit is posted first).
    double valorTotalDosProcessos();

private:
    void postaPendente();
    void mostraTotal();
    void antesDeGravar(db::Query& q);
};
