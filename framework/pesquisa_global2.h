#pragma once
// Module-wide lookup dialogs with a search by field, operator and value: the caller's SQL is wrapped with
// the search and ordering markers, the typed value is always a bound parameter, and the chosen row's
// field is returned (Null when the user cancels).
#include <QVariant>

#include "platform/ui/form.h"

class QHBoxLayout;
class QRadioButton;
class QVBoxLayout;

namespace db {
class Query;
class DataSource;
class Params;
}  // namespace db

namespace ui {
class ComboBox;
class DBGrid;
class Edit;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
}  // namespace ui

enum pgStyle { pgSingle, pgWordSearch };

// The SQL lines of a lookup: the caller's SQL wrapped, then the markers (and an initial ordering).
QStringList LinhasPesquisa(const QString& sql, const QString& orderField);
// Replaces the search condition at the markers by "<column> <predicate>" with the value bound; the case
// mode is "&Maiúsculas", "Mi&núsculas" or "&Idêntico".
void AplicaPesquisa(db::Query& q, const QString& campo, const QString& operador, const QString& modoCaixa,
                    const QString& texto);
// Orders a lookup's query by a column, always ascending.
void OrdenaPesquisaTitulo(db::Query& q, QString campo);

// What the field-and-operator lookups share.
class TPesquisaBase : public ui::Form {
    Q_OBJECT
public:
    // geracao: 2, 5 or the later ones (the table view is added by the dialog that uses one).
    TPesquisaBase(QWidget* owner, const QString& name, int geracao, bool comGrade = true);
    ~TPesquisaBase() override;

    ui::DBGrid* DBGrid1 = nullptr;
    db::DataSource* DataSource1 = nullptr;
    db::Query* Query = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;
    ui::ComboBox* ComboBox2 = nullptr;
    ui::Edit* Word_Search = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    ui::SpeedButton* B_Pesquisa = nullptr;  // second generation
    ui::SpeedButton* B_Localiza = nullptr;  // later generations
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::SpeedButton* B_Tabela = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem *Pesquisar1 = nullptr, *OK1 = nullptr, *Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Localizar1 = nullptr;
    QVBoxLayout* Corpo = nullptr;

    int ResultField = 1;
    bool WordSearch = true;

    // The search (B_Pesquisa / B_Localiza / Pesquisar1 / Enter in Word_Search).
    virtual void Pesquisa();
    void DBGrid1TitleClick(int column);
    void DBGrid1DblClick();
    void Word_SearchChange();
    bool modoPesquisa() const { return modoPesquisa_; }

protected:
    // valores: values of the caller's named parameters, bound as the list opens and kept through the
    // searches and orderings.
    QVariant abre(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                  const QString& orderField, const db::Params* valores = nullptr);
    void preparaLista(int defaultField, int defaultOperator, pgStyle style);
    QString modoCaixa() const;
    virtual void reabre();
    void ocultaRowid();
    int geracao_;
    bool modoPesquisa_ = false;
    QHBoxLayout* barra_ = nullptr;
};

class TF_PesquisaGlobal2 : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    // The same over SQL with named parameters, given their values (bound, never spliced into the text).
    QVariant Open(const QString& SQL, const db::Params& Valores, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
