#pragma once
// "Liquidação de Títulos": writes off receivables. This is the part the sales-return wizard uses: the
// client's open titles listed, the chosen ones (all when none is chosen) settled at the base date for
// their open value.
#include "framework/form.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class ComboBox;
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class Edit;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo() override;

    bool devolucao = false;
    bool devolucao_integral = false;

    db::Query *Q_Empresa = nullptr, *Q_Local = nullptr, *Q_Titulo = nullptr;
    db::DataSource *DS_Empresa = nullptr, *DS_Local = nullptr, *DS_Titulo = nullptr;
    ui::DBLookupComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox3 = nullptr;
    ui::DateEdit* DataBase = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;  // search mode; item 2 "Cliente"
    ui::Edit *Edit2 = nullptr, *Edit_Mes = nullptr;
    ui::Label* Label2 = nullptr;
    ui::SpeedButton *b_cliente = nullptr, *B_Pesquisa = nullptr, *B_Liquidar = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    void FormShow() override;
    void ComboBox1Change();
    void B_PesquisaClick();
    // Settles the selected titles (every listed one when none is selected) in one transaction.
    void B_LiquidarClick();
};

extern TF_Recebimento_Titulo* F_Recebimento_Titulo;
