#pragma once
// "Detalhes Divergências": the divergences stored against an incoming note, the kind 'O' in red. The note
// editor creates and releases it with itself.
#include "framework/form.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBGrid;
}

class TF_Consulta_Divergencia_Detalhe : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consulta_Divergencia_Detalhe(QWidget* owner = nullptr);
    ~TF_Consulta_Divergencia_Detalhe() override;

    db::Query* Q_Divergencia = nullptr;
    db::DataSource* DS_Divergencia = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    void abre(double sequencialNota);
    // The text colour of a divergence row by its kind.
    static QColor corTipo(const QString& tipo);
};
