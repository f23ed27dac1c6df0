#pragma once
// Criteria grid filter of the newer browse windows: the user fills rows of connective, field, operator and
// one or two values; on OK they become the condition between the query's markers, the typed values bound
// as parameters, and the browse query is validated and reopened.
#include <QStringList>
#include <QVariant>

#include "platform/db/params.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"

namespace db {
class Query;
class DataSource;
class UpdateSql;
}  // namespace db

namespace ui {
class DBGrid;
class Panel;
class SpeedButton;
}  // namespace ui

// A drop-down list bound to a text field of a data source.
class TDBComboBoxFiltro : public ui::ComboBox {
    Q_OBJECT
public:
    TDBComboBoxFiltro(QWidget* parent, const QString& name);
    void bind(db::DataSource* ds, const QString& fieldName);
    // Chooses an item as the user does: the row goes into edit and the field takes the text.
    void escolhe(const QString& texto);

private:
    void mostra();
    ui::FieldLink link_;
    bool carregando_ = false;
};

class TF_FiltroGlobal2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);
    ~TF_FiltroGlobal2() override;

    ui::DBGrid* DBCtrlGrid1 = nullptr;
    TDBComboBoxFiltro* DBComboBox3 = nullptr;  // CONECTOR
    TDBComboBoxFiltro* DBComboBox1 = nullptr;  // CAMPO
    TDBComboBoxFiltro* DBComboBox2 = nullptr;  // OPERADOR
    ui::DBEdit* DBEdit1 = nullptr;             // VALOR1
    ui::DBEdit* DBEdit2 = nullptr;             // VALOR2
    ui::Panel* Panel2 = nullptr;
    ui::Panel* DBNavigator1 = nullptr;
    ui::SpeedButton* DBNavigator1_Insere = nullptr;
    ui::SpeedButton* DBNavigator1_Exclui = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    db::Query* Q_Criterio = nullptr;
    db::DataSource* DS_Criterio = nullptr;
    db::UpdateSql* Upd_Criterio = nullptr;
    db::Query* QryTeste = nullptr;

    bool OK = false;

    // Shows the dialog and, on OK, rewrites, validates and reopens the browse query.
    void Filtro(db::Query& MTable);

    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert();
    void DBComboBox2Change();
    void DBEdit1Click();
    void DBEdit2Click();

private:
    struct Criterios;
    bool montaCriterios(db::Query& MTable, Criterios& c);
    db::Params ParametersValues;
    QString CampoDefault;
};
