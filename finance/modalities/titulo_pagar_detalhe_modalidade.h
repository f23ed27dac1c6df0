#pragma once
// The payment modality of a payable: one row of the detail's modality data set (value, paying bank and
// payment type), edited through the record-editor protocol and saved with the title.
#include <functional>

#include "framework/detail_grid2.h"

namespace db {
class DataSource;
}
namespace ui {
class DBEdit;
class DBText;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
public:
    // `modalidades`: the detail window's data source of its modality rows.
    TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner, db::DataSource* modalidades);
    ui::DBEdit *DBEditValor = nullptr, *DBEditBanco = nullptr, *DBEditModalidade = nullptr, *DBEditDescricao = nullptr;
    ui::DBText* DBTextBanco = nullptr;
    ui::SpeedButton* B_CadastraBancos = nullptr;
    void FormShow() override;
    // The bank registry of the module the window is built into ("Cadastrar Bancos"); hidden without one.
    static std::function<void()> CadastraBancos;
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;
