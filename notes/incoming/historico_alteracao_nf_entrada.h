#pragma once
// "Histórico de alterações Efetuadas...": the recorded field changes of one incoming note, in the order they
// were made; a column title re-sorts the list by that column.
#include "framework/form.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBGrid;
}

class TF_HistoricoAlteracaoNFEntrada : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_HistoricoAlteracaoNFEntrada(QWidget* owner = nullptr);
    ~TF_HistoricoAlteracaoNFEntrada() override;

    db::Query* Q_Historico = nullptr;
    db::DataSource* DS_Historico = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    void setSequencialNota(double seq) { SequencialNota_ = seq; }
    void FormShow() override;
    void DBGrid1TitleClick(int column);

private:
    double SequencialNota_ = 0;
};
