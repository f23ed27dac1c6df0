#pragma once
// "Histórico de alterações Efetuadas...": the recorded field changes of one outgoing note, by date, table
// and field; a column title re-sorts the list by that column.
#include "framework/form5.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBGrid;
}

class TF_HistoricoAlteracaoNFSaida : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_HistoricoAlteracaoNFSaida(QWidget* owner = nullptr);
    ~TF_HistoricoAlteracaoNFSaida() override;

    db::Query* Q_Historico = nullptr;
    db::DataSource* DS_Historico = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    double SequencialNota() const { return FSequencialNota; }
    void setSequencialNota(double seq) { FSequencialNota = seq; }
    void FormShow() override;

private:
    double FSequencialNota = 0;
};
